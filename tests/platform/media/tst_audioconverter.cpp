/*
 * Checks the conversion between WAV files and AMR-NB files through AudioConverter, using tones
 * built by WavFiles inside a TestHome folder. Encoding takes the samples in frames of 160 and
 * writes a 6-byte magic followed by one 32-byte record per whole frame, so every expected output
 * size here is 6 + 32 × frames. Decoding returns 1 when it writes a WAV with a 48-byte header, and
 * returns 0, leaving no file, when the input lacks the magic or cannot be opened. The last test
 * ties AudioWav::read, which gives a clip's length, to the number of frames the encoder emits.
 */
#include "TestHome.h"
#include "WavFiles.h"

#include "platform/media/AudioConverter.h"

#include <QDir>
#include <QFile>
#include <QTest>

// WAV <-> AMR-NB on opencore-amr: the byte layout the server and the players rely on.
class TestAudioConverter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void encodesWholeFramesOnly_data();
    void encodesWholeFramesOnly();
    void skipsChunksBeforeData();
    void decodesFiftyFramesIntoHeaderedWav();
    void decodedToneKeepsItsShape();
    void refusesFilesWithoutMagic_data();
    void refusesFilesWithoutMagic();
    void stopsAtDamagedTail();
    void readerAndEncoderAgreeOnTheLength_data();
    void readerAndEncoderAgreeOnTheLength();

private:
    // Joins a bare file name onto the TestHome folder; the rows of a data-driven test reuse the
    // same names.
    QString path(const QString &name) const { return m_home.path() + QLatin1Char('/') + name; }
    TestHome m_home;
};

void TestAudioConverter::encodesWholeFramesOnly_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("bytes");
    // 1000 / 160 gives 6 whole frames (960 samples) with 40 left over, so the output is 6 + 6 × 32
    // = 198 bytes.
    QTest::newRow("1000 samples: 6 frames, 40 dropped") << 1000 << true << 198;
    QTest::newRow("one frame exactly") << 160 << true << 38;
    // With no whole frame the call fails, yet the output still holds the 6-byte magic, as the size
    // check below requires.
    QTest::newRow("fewer than a frame: magic only") << 159 << false << 6;
    QTest::newRow("no samples") << 0 << false << 6;
    // 480000 samples make 3000 frames, so the output is 6 + 3000 × 32 = 96006 bytes.
    QTest::newRow("60 s") << 480000 << true << 96006;
}

void TestAudioConverter::encodesWholeFramesOnly()
{
    QFETCH(int, samples);
    QFETCH(bool, success);
    QFETCH(int, bytes);
    m_home.writeFile(QStringLiteral("in.wav"), WavFiles::tone(samples));
    QCOMPARE(AudioConverter::encodeWavToAmr(path("in.wav"), path("out.amr")), success);
    const QByteArray amr = m_home.readFile(QStringLiteral("out.amr"));
    QCOMPARE(amr.size(), bytes);
    // The first six bytes are the magic; when a frame follows, the seventh byte is that frame's
    // first byte.
    QCOMPARE(amr.left(7).toHex(' '),
             (bytes > 6 ? QByteArray("23 21 41 4d 52 0a 3c") : QByteArray("23 21 41 4d 52 0a")));
    // Steps through the 32-byte frames from just past the magic and requires each one to start
    // with the same header byte.
    for (int offset = 6; offset < amr.size(); offset += 32)
        QCOMPARE(quint8(amr.at(offset)), quint8(0x3c));
}

void TestAudioConverter::skipsChunksBeforeData()
{
    // A "LIST" chunk of odd length (padded) between the format and the data.
    QByteArray wav = WavFiles::tone(320);
    // Chunk id, little-endian length 3, three bytes of body, then one pad byte so the next chunk
    // starts on an even offset.
    const QByteArray list = QByteArray("LIST") + QByteArray::fromHex("03000000") + QByteArray("abc") + '\0';
    // Inserted at offset 36, where the tone's data chunk is taken to begin, so the converter has
    // to skip the LIST chunk to reach the samples.
    wav.insert(36, list);
    m_home.writeFile(QStringLiteral("list.wav"), wav);
    QVERIFY(AudioConverter::encodeWavToAmr(path("list.wav"), path("list.amr")));
    // 320 samples are two frames: 6 + 2 × 32 bytes.
    QCOMPARE(m_home.readFile(QStringLiteral("list.amr")).size(), 6 + 2 * 32);

    // A recording whose header was never patched still has its samples.
    QByteArray unpatched = WavFiles::tone(480);
    // Zeroes the four bytes at offset 40, the data chunk's size field in this layout; the encoder
    // must still find all 480 samples, which is three frames.
    unpatched.replace(40, 4, QByteArray(4, '\0'));
    m_home.writeFile(QStringLiteral("unpatched.wav"), unpatched);
    QVERIFY(AudioConverter::encodeWavToAmr(path("unpatched.wav"), path("unpatched.amr")));
    QCOMPARE(m_home.readFile(QStringLiteral("unpatched.amr")).size(), 6 + 3 * 32);

    // Keeps only the first 36 bytes, a header with no data chunk at all, which the encoder
    // refuses.
    m_home.writeFile(QStringLiteral("nodata.wav"), wav.left(36));
    QVERIFY(!AudioConverter::encodeWavToAmr(path("nodata.wav"), path("nodata.amr")));
    // A missing input fails and does not create the output file.
    QVERIFY(!AudioConverter::encodeWavToAmr(path("missing.wav"), path("missing.amr")));
    QVERIFY(!QFile::exists(path("missing.amr")));
}

void TestAudioConverter::decodesFiftyFramesIntoHeaderedWav()
{
    m_home.writeFile(QStringLiteral("fifty.wav"), WavFiles::tone(50 * 160));
    QVERIFY(AudioConverter::encodeWavToAmr(path("fifty.wav"), path("fifty.amr")));
    // decodeAmrToWav reports success as 1.
    QCOMPARE(AudioConverter::decodeAmrToWav(path("fifty.amr"), path("back.wav")), 1);
    const QByteArray wav = m_home.readFile(QStringLiteral("back.wav"));
    // 8000 samples of 2 bytes each plus the 48-byte header: 16000 + 48 = 16048 bytes.
    QCOMPARE(wav.size(), 16048);
    // The whole 48-byte header is pinned byte for byte, so any change in its layout or in either
    // size field fails here.
    QCOMPARE(wav.left(48).toHex(' ').toUpper(),
             QByteArray("52 49 46 46 A8 3E 00 00 57 41 56 45 66 6D 74 20 14 00 00 00 01 00 01 00 40 1F 00 00 "
                        "80 3E 00 00 02 00 10 00 00 00 00 00 64 61 74 61 80 3E 00 00"));
}

void TestAudioConverter::decodedToneKeepsItsShape()
{
    // Speech coding is lossy, but a loud tone comes back loud and a silent clip stays quiet.
    m_home.writeFile(QStringLiteral("loud.wav"), WavFiles::tone(8000, 10000));
    // With 0 as the second argument, the tone is the silent clip of the same length.
    m_home.writeFile(QStringLiteral("quiet.wav"), WavFiles::tone(8000, 0));
    for (const char *name : {"loud", "quiet"}) {
        const QString n = QString::fromLatin1(name);
        QVERIFY(AudioConverter::encodeWavToAmr(path(n + ".wav"), path(n + ".amr")));
        QCOMPARE(AudioConverter::decodeAmrToWav(path(n + ".amr"), path(n + ".out.wav")), 1);
    }
    auto rms = [this](const QString &name) {
        const QByteArray wav = m_home.readFile(name);
        double sum = 0;
        // Skips the 48-byte header the decoder writes and counts the 16-bit samples after it.
        const int count = int((wav.size() - 48) / 2);
        for (int i = 0; i < count; ++i) {
            const double v = qFromLittleEndian<qint16>(wav.constData() + 48 + 2 * i);
            sum += v * v;
        }
        // qMax keeps a header-only file from dividing by zero; such a file measures 0.
        return std::sqrt(sum / qMax(1, count));
    };
    // A tone written at 10000 must decode with an RMS above 3000, and the silent clip must stay
    // under 50; on failure the measured value is printed.
    QVERIFY2(rms("loud.out.wav") > 3000, qPrintable(QString::number(rms("loud.out.wav"))));
    QVERIFY2(rms("quiet.out.wav") < 50, qPrintable(QString::number(rms("quiet.out.wav"))));
}

void TestAudioConverter::refusesFilesWithoutMagic_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("web page") << QByteArray("<html>not found</html>");
    QTest::newRow("short") << QByteArray("#!AM");
    // This magic shares its first five bytes with the narrow-band one, so only a check of all six
    // bytes, newline included, can reject it.
    QTest::newRow("wide-band magic") << QByteArray("#!AMR-WB\n");
    QTest::newRow("empty") << QByteArray();
}

void TestAudioConverter::refusesFilesWithoutMagic()
{
    QFETCH(QByteArray, content);
    m_home.writeFile(QStringLiteral("bad.amr"), content);
    // A refusal returns 0 and leaves no WAV behind; a missing input is refused the same way.
    QCOMPARE(AudioConverter::decodeAmrToWav(path("bad.amr"), path("bad.wav")), 0);
    QVERIFY(!QFile::exists(path("bad.wav")));
    QCOMPARE(AudioConverter::decodeAmrToWav(path("absent.amr"), path("absent.wav")), 0);
    QVERIFY(!QFile::exists(path("absent.wav")));
}

void TestAudioConverter::stopsAtDamagedTail()
{
    m_home.writeFile(QStringLiteral("three.wav"), WavFiles::tone(3 * 160));
    QVERIFY(AudioConverter::encodeWavToAmr(path("three.wav"), path("three.amr")));
    QByteArray amr = m_home.readFile(QStringLiteral("three.amr"));
    // Three frames make 6 + 96 = 102 bytes; dropping 10 leaves 92, which is two whole frames plus
    // 22 bytes of the third.
    m_home.writeFile(QStringLiteral("cut.amr"), amr.left(amr.size() - 10));
    // The damaged last frame is dropped and the call still succeeds.
    QCOMPARE(AudioConverter::decodeAmrToWav(path("cut.amr"), path("cut.wav")), 1);
    // Two frames decode to 320 samples, which is 640 bytes after the 48-byte header.
    QCOMPARE(m_home.readFile(QStringLiteral("cut.wav")).size(), 48 + 2 * 320);
    m_home.writeFile(QStringLiteral("magiconly.amr"), amr.left(6));
    QCOMPARE(AudioConverter::decodeAmrToWav(path("magiconly.amr"), path("magiconly.wav")), 1);
    // A magic with no frames still yields a header-only WAV of 48 bytes.
    QCOMPARE(m_home.readFile(QStringLiteral("magiconly.wav")).size(), 48);
}

void TestAudioConverter::readerAndEncoderAgreeOnTheLength_data()
{
    QTest::addColumn<quint32>("headerSays");
    QTest::addColumn<int>("samplesBehind");
    QTest::addColumn<int>("frames");
    // A header never patched (the recorder was cut off) says 0: the samples behind it count.
    QTest::newRow("says 0, 3 frames behind") << 0u << 480 << 3;
    QTest::newRow("says 0, nothing behind") << 0u << 0 << 0;
    // The header claims more bytes than follow, so only the 480 samples present count: three
    // frames.
    QTest::newRow("overstates") << 100000u << 480 << 3;
    // When the header claims less, the header wins: 320 bytes are 160 samples, one frame, even
    // though 480 samples follow.
    QTest::newRow("understates") << 320u << 480 << 1;
    // An all-ones size is not taken as a length, so the 800 samples behind it, five frames, are
    // used.
    QTest::newRow("streaming size") << 0xffffffffu << 800 << 5;
}

void TestAudioConverter::readerAndEncoderAgreeOnTheLength()
{
    QFETCH(quint32, headerSays);
    QFETCH(int, samplesBehind);
    QFETCH(int, frames);
    m_home.writeFile(QStringLiteral("clip.wav"),
                     WavFiles::header(headerSays) + WavFiles::toneSamples(samplesBehind));
    // What the players read (and show as the clip's seconds)...
    const AudioWav::Format format = AudioWav::read(path("clip.wav"));
    // Each frame is 160 samples of 2 bytes, which is 320 bytes.
    QCOMPARE(format.dataBytes, qint64(frames) * 320);
    // At 0.02 s a frame, three frames read as 0.06 s.
    QCOMPARE(format.seconds(), frames * 0.02);
    // ...is what the converter encodes.
    QCOMPARE(AudioConverter::encodeWavToAmr(path("clip.wav"), path("clip.amr")), frames > 0);
    QCOMPARE(m_home.readFile(QStringLiteral("clip.amr")).size(), 6 + frames * 32);
    // Whole files only, no part left beside them.
    const QStringList parts = QDir(m_home.path()).entryList({QStringLiteral("*.part")}, QDir::Files);
    QVERIFY2(parts.isEmpty(), qPrintable(parts.join(' ')));
}

QTEST_MAIN(TestAudioConverter)
#include "tst_audioconverter.moc"
