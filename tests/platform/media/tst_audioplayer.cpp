/*
 * Checks AudioPlayer on local WAV files: the duration it reads from the header, the play and stop
 * cycle, repositioning, and refusing files it cannot read. Output goes to a CommandAudioOutput
 * from AudioStandIns, which init installs before each test and cleanup removes; a test ends
 * playback itself by calling finish() on that output. Clips made of whole 160-sample frames are
 * also round-tripped through AudioConverter, so the duration can be checked on decoded files too.
 */
#include "TestHome.h"
#include "WavFiles.h"

#include "platform/media/AudioConverter.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/AudioStandIns.h"

#include <QSignalSpy>
#include <QTest>

// Playing a local WAV: duration from the header, the end reported by the device (a stand-in).
class TestAudioPlayer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void durationFromHeader_data();
    void durationFromHeader();
    void playsUntilTheEnd();
    void stopAndReposition();
    void unreadableFilesPlayNothing_data();
    void unreadableFilesPlayNothing();

private:
    QString path(const QString &name) const { return m_home.path() + QLatin1Char('/') + name; }
    TestHome m_home;
};

void TestAudioPlayer::init()
{
    AudioStandIns::install();
}

void TestAudioPlayer::cleanup()
{
    AudioStandIns::uninstall();
}

void TestAudioPlayer::durationFromHeader_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<bool>("decoded");
    QTest::addColumn<double>("seconds");
    // 45600 samples at 8000 a second last 5.7 s; that is 285 whole frames, so the decoded row
    // keeps the same length.
    QTest::newRow("recorded 5.7 s") << 45600 << false << 5.7;
    QTest::newRow("recorded 0.5 s") << 4000 << false << 0.5;
    QTest::newRow("decoded 5.7 s") << 45600 << true << 5.7;
    // 8000 samples are 50 frames and decode back to exactly 1.0 s.
    QTest::newRow("decoded 50 frames") << 8000 << true << 1.0;
}

void TestAudioPlayer::durationFromHeader()
{
    QFETCH(int, samples);
    QFETCH(bool, decoded);
    QFETCH(double, seconds);
    m_home.writeFile(QStringLiteral("clip.wav"), WavFiles::tone(samples));
    QString file = path("clip.wav");
    if (decoded) {
        QVERIFY(AudioConverter::encodeWavToAmr(file, path("clip.amr")));
        QCOMPARE(AudioConverter::decodeAmrToWav(path("clip.amr"), path("decoded.wav")), 1);
        file = path("decoded.wav");
    }
    AudioPlayer player(file);
    QVERIFY(player.isValid());
    QCOMPARE(player.duration(), seconds);
}

void TestAudioPlayer::playsUntilTheEnd()
{
    m_home.writeFile(QStringLiteral("clip.wav"), WavFiles::tone(16000));
    AudioPlayer player(path("clip.wav"));
    QSignalSpy ended(&player, &AudioPlayer::finishedPlaying);
    QVERIFY(player.prepareToPlay());
    QVERIFY(player.play());
    QVERIFY(player.isPlaying());
    CommandAudioOutput *output = AudioStandIns::lastOutput();
    QVERIFY(output && output->isPlaying());
    QCOMPARE(output->path(), path("clip.wav"));
    // Ends playback as the device would; the player must then stop and emit finishedPlaying once,
    // with true.
    output->finish();
    QVERIFY(!player.isPlaying());
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.at(0).at(0).toBool(), true);
    // Played again, from the start.
    QVERIFY(player.play());
    QCOMPARE(output->startedAtMs(), 0);
}

void TestAudioPlayer::stopAndReposition()
{
    m_home.writeFile(QStringLiteral("clip.wav"), WavFiles::tone(16000));
    AudioPlayer player(path("clip.wav"));
    QSignalSpy ended(&player, &AudioPlayer::finishedPlaying);
    // A position set before play() reaches the output as a start offset in milliseconds.
    player.setCurrentTime(1.5);
    QVERIFY(player.play());
    CommandAudioOutput *output = AudioStandIns::lastOutput();
    QCOMPARE(output->startedAtMs(), 1500);
    player.stop();
    QVERIFY(!player.isPlaying());
    QVERIFY(!output->isPlaying());
    // An end that arrives after stop() must not emit finishedPlaying.
    output->finish();
    QCOMPARE(ended.size(), 0);
    // 16000 samples last 2 s, so a time past the end is clamped to 2.0.
    player.setCurrentTime(9);
    QCOMPARE(player.currentTime(), 2.0);
    player.setCurrentTime(0);
    QVERIFY(player.play());
    QCOMPARE(output->startedAtMs(), 0);
}

void TestAudioPlayer::unreadableFilesPlayNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    // Empty content means no file is written, so the player opens a path that does not exist.
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("AMR, not WAV") << QByteArray("#!AMR\n<<<<");
    // Only the first 36 bytes of a header, with no data chunk.
    QTest::newRow("header only, no data chunk") << WavFiles::header(0).left(36);
}

void TestAudioPlayer::unreadableFilesPlayNothing()
{
    QFETCH(QByteArray, content);
    if (!content.isEmpty())
        m_home.writeFile(QStringLiteral("bad.wav"), content);
    AudioPlayer player(path("bad.wav"));
    QVERIFY(!player.isValid());
    // An invalid player reports a duration of zero and refuses every playback call.
    QCOMPARE(player.duration(), 0.0);
    QVERIFY(!player.prepareToPlay());
    QVERIFY(!player.play());
    QVERIFY(!player.isPlaying());
}

QTEST_MAIN(TestAudioPlayer)
#include "tst_audioplayer.moc"
