/*
 * Tests MyPathObject's voice clip store against a local server whose media folder holds a 50-frame
 * AMR tone and an HTML page. A play call takes an address and a VoiceClip made of a kind and an
 * ID. When Documents/Audio/<kind>-<id>.wav is already there it answers 1 from that file alone.
 * Otherwise it fetches the AMR, decodes it to that WAV, removes the AMR and answers 1, or answers
 * 0 on a refused ID or address, a server fault or an undecodable body. The other tests cover the
 * helpers beneath it: writing a fetched AMR, making folders, reading file and folder sizes, and
 * taking a video still and writing it as a JPEG thumbnail. Every test gets a new fixture and home
 * from init, while the temporary media folder stays for the whole run.
 */
#include "ServerFixture.h"
#include "Waits.h"
#include "WavFiles.h"

#include "kit/voice/MyPathObject.h"
#include "platform/media/AudioConverter.h"
#include "platform/media/AudioWav.h"
#include "platform/media/VideoProbe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Answers a fixed picture for any video, and remembers what it was asked.
class StillProbe : public VideoProbe
{
public:
    // Records the address and position asked for, then answers with an 8 by 6 green image.
    void frameAt(const QUrl &source, qint64 positionMs, QObject *context, FrameDone done) override
    {
        asked = source;
        askedAt = positionMs;
        // Answering through a zero-delay timer tied to context gives the answer on a later
        // event-loop turn, and Qt drops it if context is destroyed first.
        QTimer::singleShot(0, context, [done] {
            QImage image(8, 6, QImage::Format_RGB32);
            image.fill(Qt::green);
            done(image);
        });
    }
    void durationSeconds(const QUrl &, QObject *context, DurationDone done) override
    {
        QTimer::singleShot(0, context, [done] { done(1.0); });
    }
    QUrl asked;
    // -1 marks that no frame has been asked for yet.
    qint64 askedAt = -1;
};

// Plays as the screens do and waits for the answer: 1 or 0, -1 when none came.
int playAndWait(const QString &url, const VoiceClip &clip)
{
    // The context lives only for this call, so an answer arriving after the wait ends is dropped
    // with it.
    QObject context;
    int result = -1;
    MyPathObject::playAudioMediaUrlAsync(url, clip, &context, [&](int r) { result = r; });
    // Waits at most 10 s; result stays -1 when no answer came, which no check here accepts.
    QTest::qWaitFor([&] { return result >= 0; }, 10000);
    return result;
}
} // namespace

// The voice clip store against the local server's media folder.
class TestMyPathObject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void firstPlayFetchesAndDecodesOnce();
    void refusedClipsFetchAndWriteNothing_data();
    void refusedClipsFetchAndWriteNothing();
    void notFoundIsNoData();
    void faultsAreNoData_data();
    void faultsAreNoData();
    void undecodableDownloadIsDroppedAndFetchedAgain();
    void storedAmrIsKeptAndUsed();
    void asynchronousPlayGivesTheSameResults();
    void twoPlaysOfOneClipAtOnce();
    void equalIdsOfTwoKindsAreTwoClips();
    void sampleClipsPlay_data();
    void sampleClipsPlay();
    void storeRefusals();
    void foldersAndSizes();
    void videoStills();

private:
    QString clipUrl(const QString &name) const
    {
        // Every clip lives under /media/ on the fixture's server, the path the nothingSentFor
        // checks match on.
        return m_fixture->server().serverUrl() + QStringLiteral("/media/") + name;
    }
    QString audio(const QString &name) const
    {
        // The store writes clips into the Audio folder of the fixture's documents.
        return m_fixture->home().documents() + QStringLiteral("/Audio/") + name;
    }
    // Serves a tone of frames AMR frames as media/<name>.amr.
    bool serveClip(const QString &name, int frames)
    {
        // The tone is written as WAV and encoded to AMR by the platform converter; at 160 samples
        // per frame, 50 frames is 8000 samples.
        const QString wav = m_media.filePath(name + QStringLiteral(".wav"));
        QFile source(wav);
        if (!source.open(QIODevice::WriteOnly) || source.write(WavFiles::tone(frames * 160)) < 0)
            return false;
        source.close();
        return AudioConverter::encodeWavToAmr(wav, m_media.filePath(name + QStringLiteral(".amr")));
    }

    std::unique_ptr<ServerFixture> m_fixture;
    QTemporaryDir m_media;
};

void TestMyPathObject::init()
{
    // A fixture that is not listening fails the test before any play is tried.
    m_fixture = std::make_unique<ServerFixture>(3000);
    QVERIFY(m_fixture->isListening());
    // Points the server back at the temporary folder, undoing sampleClipsPlay's switch to the
    // sample media.
    m_fixture->server().setMediaFolder(m_media.path());
    QVERIFY(serveClip(QStringLiteral("clip"), 50));
    QFile page(m_media.filePath(QStringLiteral("page.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    // A body that is not audio: served as a clip, it cannot be decoded.
    page.write("<html>moved</html>");
}

void TestMyPathObject::cleanup()
{
    m_fixture.reset();
}

void TestMyPathObject::firstPlayFetchesAndDecodesOnce()
{
    // Theme clip 9001 is fetched by a single GET for the exact media path.
    QCOMPARE(playAndWait(clipUrl(QStringLiteral("clip.amr")), VoiceClip::theme(QStringLiteral("9001"))), 1);
    QCOMPARE(m_fixture->server().requestCount(), 1);
    const RecordedRequest get = m_fixture->server().lastRequest();
    QCOMPARE(get.method, QStringLiteral("GET"));
    QCOMPARE(get.path, QStringLiteral("/media/clip.amr"));
    // 16048 bytes is a 48-byte header plus 50 frames of 320 bytes, 160 samples of 2 bytes each.
    QCOMPARE(QFileInfo(audio(QStringLiteral("theme-9001.wav"))).size(), 16048);
    QVERIFY(!QFile::exists(audio(QStringLiteral("theme-9001.amr"))));

    // The second play finds the WAV: nothing goes out, even when the address is gone.
    QCOMPARE(playAndWait(clipUrl(QStringLiteral("gone.amr")), VoiceClip::theme(QStringLiteral("9001"))), 1);
    QVERIFY(m_fixture->nothingSentFor(RequestMatch::path("/media/"), 200));
    // The count stays at the single GET from the first play.
    QCOMPARE(m_fixture->server().requestCount(), 1);
}

void TestMyPathObject::refusedClipsFetchAndWriteNothing_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("id");
    // Rows cover refused IDs (climbing out, with a slash, empty, 65 characters) and refused
    // addresses (file, ftp, empty, http with no host).
    QTest::newRow("id climbs out") << "clip.amr"
                                   << "../../Documents/tmvLoginUser";
    QTest::newRow("id with slash") << "clip.amr"
                                   << "a/b";
    QTest::newRow("empty id") << "clip.amr"
                              << "";
    QTest::newRow("id too long") << "clip.amr" << QString(65, QLatin1Char('1'));
    QTest::newRow("file address") << "file:///etc/passwd"
                                  << "9002";
    QTest::newRow("ftp address") << "ftp://127.0.0.1/clip.amr"
                                 << "9003";
    QTest::newRow("no address") << ""
                                << "9004";
    QTest::newRow("no host") << "http:///clip.amr"
                             << "9005";
}

void TestMyPathObject::refusedClipsFetchAndWriteNothing()
{
    QFETCH(QString, url);
    QFETCH(QString, id);
    // Addresses with a scheme, or empty ones, are used as given; plain names become server media
    // addresses, so on the ID rows a real clip is served and only the ID can cause the refusal.
    const QString address = url.contains(QLatin1Char(':')) || url.isEmpty() ? url : clipUrl(url);
    QCOMPARE(playAndWait(address, VoiceClip::theme(id)), 0);
    // No request reaches the media path within 100 ms.
    QVERIFY(m_fixture->nothingSentFor(RequestMatch::path("/media/"), 100));
    const QStringList left =
        QDir(m_fixture->home().documents() + QStringLiteral("/Audio")).entryList(QDir::Files);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
    // Checks the file a climbing ID would have written at the documents level.
    QVERIFY(!QFile::exists(m_fixture->home().documents() + QStringLiteral("/tmvLoginUser.wav")));
}

void TestMyPathObject::notFoundIsNoData()
{
    // The server has no absent.amr; its one request is answered, but nothing is written under
    // either name.
    QCOMPARE(playAndWait(clipUrl(QStringLiteral("absent.amr")), VoiceClip::theme(QStringLiteral("9010"))), 0);
    QCOMPARE(m_fixture->server().requestCount(), 1);
    QVERIFY(!QFile::exists(audio(QStringLiteral("theme-9010.amr"))));
    QVERIFY(!QFile::exists(audio(QStringLiteral("theme-9010.wav"))));
}

void TestMyPathObject::faultsAreNoData_data()
{
    // Each row pairs a server fault on the clip path with a way of waiting: through playAndWait or
    // by polling a direct async call.
    QTest::addColumn<LocalServer::Fault>("fault");
    QTest::addColumn<bool>("async");
    QTest::newRow("500") << LocalServer::Fault::Status500 << false;
    QTest::newRow("500, asynchronous") << LocalServer::Fault::Status500 << true;
    QTest::newRow("stalled: the deadline") << LocalServer::Fault::Stall << false;
    QTest::newRow("stalled, asynchronous") << LocalServer::Fault::Stall << true;
    QTest::newRow("cut off") << LocalServer::Fault::TruncatedBody << false;
    QTest::newRow("reset, asynchronous") << LocalServer::Fault::Reset << true;
}

void TestMyPathObject::faultsAreNoData()
{
    QFETCH(LocalServer::Fault, fault);
    QFETCH(bool, async);
    m_fixture->server().setFault(QStringLiteral("/media/clip.amr"), fault);
    QElapsedTimer timer;
    timer.start();
    int result = -1;
    QObject context;
    // The async branch waits in QTRY_VERIFY with this test's own context alive, so the callback
    // can still set result while polling.
    if (async)
        MyPathObject::playAudioMediaUrlAsync(clipUrl(QStringLiteral("clip.amr")),
                                             VoiceClip::theme(QStringLiteral("9070")), &context,
                                             [&](int r) { result = r; });
    else
        result = playAndWait(clipUrl(QStringLiteral("clip.amr")), VoiceClip::theme(QStringLiteral("9070")));
    QTRY_VERIFY(result >= 0);
    QCOMPARE(result, 0);
    // The fixture's 3 s deadline of both transports bounds a stalled fetch.
    QVERIFY2(timer.elapsed() < 6000, qPrintable(QString::number(timer.elapsed())));
    // A failed fetch leaves no AMR, WAV or partial file behind.
    QVERIFY(QDir(m_fixture->home().documents() + QStringLiteral("/Audio")).entryList(QDir::Files).isEmpty());
    m_fixture->server().clearFaults();
}

void TestMyPathObject::undecodableDownloadIsDroppedAndFetchedAgain()
{
    // The HTML page fetched as clip 9020 cannot be decoded, so the answer is 0.
    QCOMPARE(playAndWait(clipUrl(QStringLiteral("page.html")), VoiceClip::theme(QStringLiteral("9020"))), 0);
    QVERIFY(!QFile::exists(audio(QStringLiteral("theme-9020.amr"))));
    QVERIFY(!QFile::exists(audio(QStringLiteral("theme-9020.wav"))));
    // Nothing stale blocks the next try: once the server has the clip, the same ID plays.
    QCOMPARE(playAndWait(clipUrl(QStringLiteral("clip.amr")), VoiceClip::theme(QStringLiteral("9020"))), 1);
    // Two requests: the page, then the real clip, with nothing from the first try skipping the
    // fetch.
    QCOMPARE(m_fixture->server().requestCount(), 2);
}

void TestMyPathObject::storedAmrIsKeptAndUsed()
{
    // An AMR left by an earlier attempt is decoded in place of the new download.
    QDir().mkpath(m_fixture->home().documents() + QStringLiteral("/Audio"));
    // Puts the real AMR where a download for 9030 would be stored.
    QVERIFY(
        QFile::copy(m_media.filePath(QStringLiteral("clip.amr")), audio(QStringLiteral("theme-9030.amr"))));
    // The address serves only the HTML page, so a 1 here can come only from the stored AMR.
    QCOMPARE(playAndWait(clipUrl(QStringLiteral("page.html")), VoiceClip::theme(QStringLiteral("9030"))), 1);
    // Same size as a fresh decode, and the stored AMR is removed afterwards like a downloaded one.
    QCOMPARE(QFileInfo(audio(QStringLiteral("theme-9030.wav"))).size(), 16048);
    QVERIFY(!QFile::exists(audio(QStringLiteral("theme-9030.amr"))));
}

void TestMyPathObject::asynchronousPlayGivesTheSameResults()
{
    QObject context;
    QList<int> results;
    // Three plays at once: one that decodes, one the server lacks, one whose ID "../x" is refused.
    MyPathObject::playAudioMediaUrlAsync(clipUrl(QStringLiteral("clip.amr")),
                                         VoiceClip::theme(QStringLiteral("9040")), &context,
                                         [&](int r) { results.append(r); });
    MyPathObject::playAudioMediaUrlAsync(clipUrl(QStringLiteral("absent.amr")),
                                         VoiceClip::theme(QStringLiteral("9041")), &context,
                                         [&](int r) { results.append(r); });
    MyPathObject::playAudioMediaUrlAsync(clipUrl(QStringLiteral("clip.amr")),
                                         VoiceClip::theme(QStringLiteral("../x")), &context,
                                         [&](int r) { results.append(r); });
    QTRY_COMPARE(results.size(), 3);
    // Answers come in no fixed order, so they are sorted before comparing.
    std::sort(results.begin(), results.end());
    QCOMPARE(results, (QList<int>{0, 0, 1}));
    QCOMPARE(QFileInfo(audio(QStringLiteral("theme-9040.wav"))).size(), 16048);
    // Only two requests: the refused ID never reaches the server.
    QCOMPARE(m_fixture->server().requestCount(), 2);

    // Known clip: answered on a later turn of the event loop, nothing fetched.
    bool answered = false;
    MyPathObject::playAudioMediaUrlAsync(clipUrl(QStringLiteral("clip.amr")),
                                         VoiceClip::theme(QStringLiteral("9040")), &context,
                                         [&](int r) { answered = r == 1; });
    // False straight after the call and true only once the event loop runs; the unchanged request
    // count shows the WAV was used.
    QVERIFY(!answered);
    QTRY_VERIFY(answered);
    QCOMPARE(m_fixture->server().requestCount(), 2);

    // A context gone before the answer hears nothing.
    bool late = false;
    {
        // Destroyed at the end of this block, before any answer can come.
        QObject shortLived;
        MyPathObject::playAudioMediaUrlAsync(clipUrl(QStringLiteral("clip.amr")),
                                             VoiceClip::theme(QStringLiteral("9042")), &shortLived,
                                             [&](int) { late = true; });
    }
    // The fetch still goes out, as the third request.
    QTRY_COMPARE(m_fixture->server().requestCount(), 3);
    // Over 200 ms the callback is never run.
    QVERIFY(Waits::holdsFor(200, [&] { return !late; }));
}

void TestMyPathObject::twoPlaysOfOneClipAtOnce()
{
    QObject context;
    QList<int> results;
    // Two plays of one new ID, both started before either finishes.
    for (int i = 0; i < 2; ++i)
        MyPathObject::playAudioMediaUrlAsync(clipUrl(QStringLiteral("clip.amr")),
                                             VoiceClip::theme(QStringLiteral("9060")), &context,
                                             [&](int r) { results.append(r); });
    QTRY_COMPARE(results.size(), 2);
    QCOMPARE(results, (QList<int>{1, 1}));
    // Both answer 1 and the folder holds exactly one file, the WAV, with no leftover AMR or second
    // copy; its size matches a single decode.
    QCOMPARE(QDir(m_fixture->home().documents() + QStringLiteral("/Audio")).entryList(QDir::Files),
             QStringList{QStringLiteral("theme-9060.wav")});
    QCOMPARE(QFileInfo(audio(QStringLiteral("theme-9060.wav"))).size(), 16048);
}

void TestMyPathObject::equalIdsOfTwoKindsAreTwoClips()
{
    // A theme's clip and a comment's clip numbered alike: each plays its own sound.
    QVERIFY(serveClip(QStringLiteral("short"), 20));

    const VoiceClip theme = VoiceClip::theme(QStringLiteral("9090"));
    const VoiceClip comment = VoiceClip::comment(QStringLiteral("9090"));
    const VoiceClip media = VoiceClip::media(QStringLiteral("9090"));
    QCOMPARE(playAndWait(clipUrl(QStringLiteral("clip.amr")), theme), 1);
    QCOMPARE(playAndWait(clipUrl(QStringLiteral("short.amr")), comment), 1);
    QCOMPARE(playAndWait(clipUrl(QStringLiteral("short.amr")), media), 1);
    // Each kind fetched its own; none was taken for another's.
    QCOMPARE(m_fixture->server().requestCount(), 3);
    // Files are named by kind then ID, so three kinds sharing 9090 land in three files.
    QCOMPARE(QDir(m_fixture->home().documents() + QStringLiteral("/Audio")).entryList(QDir::Files),
             (QStringList{QStringLiteral("comment-9090.wav"), QStringLiteral("media-9090.wav"),
                          QStringLiteral("theme-9090.wav")}));
    // dataBytes is frames times 320: 16000 for the theme's 50-frame clip and 6400 for the 20-frame
    // ones.
    QCOMPARE(AudioWav::read(MyPathObject::playableClipPath(theme)).dataBytes, 50 * 320);
    QCOMPARE(AudioWav::read(MyPathObject::playableClipPath(comment)).dataBytes, 20 * 320);
    QCOMPARE(AudioWav::read(MyPathObject::playableClipPath(media)).dataBytes, 20 * 320);

    // Played again, each finds its own file and fetches nothing.
    QCOMPARE(playAndWait(clipUrl(QStringLiteral("gone.amr")), theme), 1);
    QCOMPARE(playAndWait(clipUrl(QStringLiteral("gone.amr")), comment), 1);
    QVERIFY(m_fixture->nothingSentFor(RequestMatch::path("/media/"), 100));
    QCOMPARE(AudioWav::read(MyPathObject::playableClipPath(theme)).dataBytes, 50 * 320);
    QCOMPARE(AudioWav::read(MyPathObject::playableClipPath(comment)).dataBytes, 20 * 320);
}

void TestMyPathObject::sampleClipsPlay_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("seconds");
    // Each sample clip with the length in seconds it should decode to.
    QTest::newRow("voice-01") << "voice-01.amr" << 3.4;
    QTest::newRow("voice-02") << "voice-02.amr" << 5.7;
    QTest::newRow("voice-03") << "voice-03.amr" << 11.8;
    QTest::newRow("voice-04") << "voice-04.amr" << 19.6;
}

void TestMyPathObject::sampleClipsPlay()
{
    // The clips the demo server serves decode to sound of about their stated length, neither
    // silent nor clipped.
    QFETCH(QString, file);
    QFETCH(double, seconds);
    m_fixture->server().setMediaFolder(ServerFixture::samplesFolder() + QStringLiteral("/files/media"));
    // The base name without .amr serves as the ID, e.g. "voice-01".
    const QString id = QFileInfo(file).baseName();
    QCOMPARE(playAndWait(clipUrl(file), VoiceClip::theme(id)), 1);
    const AudioWav::Format format =
        AudioWav::read(audio(QStringLiteral("theme-") + id + QStringLiteral(".wav")));
    // Within 0.02 s of the stated length.
    QVERIFY2(qAbs(format.seconds() - seconds) < 0.02, qPrintable(QString::number(format.seconds())));
    const QByteArray wav =
        m_fixture->home().readFile(QStringLiteral("Documents/Audio/theme-") + id + QStringLiteral(".wav"));
    double sum = 0;
    int clipped = 0;
    // Samples are 16-bit little-endian and start after a 48-byte header, so count is the number of
    // samples in the rest.
    const qsizetype count = (wav.size() - 48) / 2;
    for (qsizetype i = 0; i < count; ++i) {
        const qint16 v = qFromLittleEndian<qint16>(wav.constData() + 48 + 2 * i);
        sum += double(v) * v;
        clipped += qAbs(int(v)) > 32000;
    }
    // The root mean square of the samples must fall between 1000 and 8000, which rejects
    // near-silence and overly loud decodes.
    const double rms = std::sqrt(sum / double(count));
    QVERIFY2(rms > 1000 && rms < 8000, qPrintable(QString::number(rms)));
    // No sample exceeds 32000 in magnitude, just under the 16-bit limit of 32767.
    QCOMPARE(clipped, 0);
}

void TestMyPathObject::storeRefusals()
{
    const QString amr = audio(QStringLiteral("theme-9050.amr"));
    // Refused in turn: an empty path, empty data, then an ID of "..".
    QVERIFY(!MyPathObject::ToDetermineWhetherTheFileExists(QString(), "#!AMR\n",
                                                           VoiceClip::theme(QStringLiteral("9050"))));
    QVERIFY(!MyPathObject::ToDetermineWhetherTheFileExists(amr, QByteArray(),
                                                           VoiceClip::theme(QStringLiteral("9050"))));
    QVERIFY(!MyPathObject::ToDetermineWhetherTheFileExists(amr, "#!AMR\n",
                                                           VoiceClip::theme(QStringLiteral(".."))));
    // Makes sure Audio exists before the write that is expected to succeed.
    QVERIFY(MyPathObject::ToDetermineWhetherThePathExists(m_fixture->home().documents() +
                                                          QStringLiteral("/Audio")));
    QVERIFY(MyPathObject::ToDetermineWhetherTheFileExists(amr, "#!AMR\n",
                                                          VoiceClip::theme(QStringLiteral("9050"))));
    // The bytes are written exactly as given.
    QCOMPARE(m_fixture->home().readFile(QStringLiteral("Documents/Audio/theme-9050.amr")),
             QByteArray("#!AMR\n"));
    // Already there: kept as it is.
    QVERIFY(MyPathObject::ToDetermineWhetherTheFileExists(amr, "other",
                                                          VoiceClip::theme(QStringLiteral("9050"))));
    QCOMPARE(m_fixture->home().readFile(QStringLiteral("Documents/Audio/theme-9050.amr")),
             QByteArray("#!AMR\n"));
}

void TestMyPathObject::foldersAndSizes()
{
    const QString docs = m_fixture->home().documents();
    // An empty path is refused by both checks.
    QVERIFY(!MyPathObject::ToDetermineWhetherThePathExists(QString()));
    QVERIFY(!MyPathObject::ToDetermineWhetherTheFileExists(QString()));
    // Creates every missing level in one call.
    QVERIFY(MyPathObject::ToDetermineWhetherThePathExists(docs + QStringLiteral("/a/b/c")));
    QVERIFY(QDir(docs + QStringLiteral("/a/b/c")).exists());

    // The two file-size helpers differ on a missing file: fileSizeAtPath answers 0, getFileSize
    // answers -1, and a missing folder sizes to 0.0.
    QCOMPARE(MyPathObject::fileSizeAtPath(docs + QStringLiteral("/none")), 0);
    QCOMPARE(MyPathObject::getFileSize(docs + QStringLiteral("/none")), -1);
    QCOMPARE(MyPathObject::folderSizeAtPath(docs + QStringLiteral("/nofolder")), 0.0f);

    // 1048576 bytes is 1 MB; with the 524288-byte file three levels down the files total 1.5 MB,
    // so nested files are counted.
    m_fixture->home().writeFile(QStringLiteral("Documents/a/one.bin"), QByteArray(1048576, 'x'));
    m_fixture->home().writeFile(QStringLiteral("Documents/a/b/c/two.bin"), QByteArray(524288, 'y'));
    QCOMPARE(MyPathObject::fileSizeAtPath(docs + QStringLiteral("/a/one.bin")), 1048576);
    QCOMPARE(MyPathObject::getFileSize(docs + QStringLiteral("/a/b/c/two.bin")), 524288);
    const float mb = MyPathObject::folderSizeAtPath(docs + QStringLiteral("/a"));
    // Folders count with their own entry size too, as the listing returns them.
    QVERIFY2(mb >= 1.5f && mb < 1.52f, qPrintable(QString::number(mb)));
}

void TestMyPathObject::videoStills()
{
    StillProbe probe;
    // Registered so getImage asks this probe; it is unregistered again before the local probe goes
    // away.
    VideoProbe::setInstance(&probe);
    QImage still;
    // A bare path is asked for as a local file URL at position 0.
    MyPathObject::getImage(QStringLiteral("/videos/take.mp4"), this,
                           [&still](const QImage &image) { still = image; });
    QTRY_VERIFY(!still.isNull());
    VideoProbe::setInstance(nullptr);
    QCOMPARE(probe.asked, QUrl::fromLocalFile(QStringLiteral("/videos/take.mp4")));
    QCOMPARE(probe.askedAt, 0);
    QCOMPARE(still.size(), QSize(8, 6));

    // The still is written as JPEG under Documents/Thumbnail.
    const QString path = MyPathObject::writeImageData(still);
    QVERIFY(path.startsWith(m_fixture->home().documents() + QStringLiteral("/Thumbnail/")));
    QVERIFY(path.endsWith(QStringLiteral(".jpg")));
    QCOMPARE(QImageReader(path).format(), QByteArray("jpeg"));

    // No folder can be made where a file stands: no path.
    QDir(m_fixture->home().documents() + QStringLiteral("/Thumbnail")).removeRecursively();
    m_fixture->home().writeFile(QStringLiteral("Documents/Thumbnail"), "file");
    QVERIFY(MyPathObject::writeImageData(still).isEmpty());
}

QTEST_MAIN(TestMyPathObject)
#include "tst_mypathobject.moc"
