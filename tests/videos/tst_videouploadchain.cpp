/*
 * Runs VideoUploadChain end to end against a local server. The steps are recording through the
 * recorder kit, the composer that publishes, the frame uploads, the scan request 4550, the clip
 * upload and the publish request 6015. Each test builds a chain with makeChain, whose progress
 * sink logs every line value with the milliseconds since the chain was made, and whose publish
 * callback counts publishes. recordInto answers the recorder with a clip and waits for the pushed
 * composer; publishFrom then fills it in and sends it. The server can hold uploads, fail one, or
 * answer with chosen codes, so tests finish frames in set orders and check state, scan list,
 * toasts and parameters.
 */
#include "../core/ShellTestKit.h"
#include "../platform/media/MjpegAvi.h"
#include "ServerFixture.h"
#include "VideoChainKit.h"
#include "VideoTestKit.h"
#include "Waits.h"

#include "composer/PostStepBar.h"
#include "composer/PostedViewController.h"
#include "kit/form/QDTextView.h"
#include "platform/kits/KitCallLog.h"
#include "platform/kits/Kits.h"
#include "platform/kits/MediaKits.h"
#include "platform/media/RecordClipScreen.h"
#include "platform/media/VideoProbe.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/Animations.h"
#include "platform/ui/NavigationController.h"
#include "videos/EntertainmentVideoView.h"
#include "videos/VideoPageVC.h"
#include "videos/VideoUploadChain.h"
#include "videos/videoTypeCollectionView.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTimer>

using namespace ShellTestKit;
using namespace VideoTestKit;
using VideoChainKit::LongClipProbe;
using VideoChainKit::uploads;

namespace {
// The toast expected both after a failed frame upload and after a reply code the chain does not
// list.
const QString kNetworkError = QStringLiteral("上传错误,请在网络流畅的情况下重试");
// Five upper-case hex groups of 8-4-4-4-12, matched against an upload name once its frame suffix
// is removed.
const QRegularExpression
    kUuid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));

QStringList uploadedNames(LocalServer &server)
{
    QStringList names;
    for (const RecordedRequest &request : uploads(server))
        names << request.fieldText(QStringLiteral("name"));
    return names;
}

QVariantList scanListSent(LocalServer &server)
{
    // Only the first 4550 request is read; an empty list when no scan was sent.
    const QList<RecordedRequest> scans = server.requestsFor(QStringLiteral("4550"));
    return scans.isEmpty() ? QVariantList()
                           : scans.first().param().value(QStringLiteral("ScanList")).toList();
}

bool monotone(const QList<double> &values)
{
    // is_sorted accepts equal neighbours, so repeated values pass and only a drop in the line
    // fails.
    return std::is_sorted(values.cbegin(), values.cend());
}

QString listed(const QList<double> &values)
{
    // Space-separated values, for failure messages and the log.
    QStringList texts;
    for (double v : values)
        texts << QString::number(v);
    return texts.join(QLatin1Char(' '));
}
} // namespace

class TestVideoUploadChain : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shortClipUploadsOneFrame();
    void threeFramesAtTheirTimesAndPublished();
    void longClipFrameTimes();
    void lineRepaintsAtMostEvery100ms();
    void framesFinishingOutOfOrder();
    void scanRejection();
    void frameFailureDropsLaterSuccesses();
    void unlistedCodeEndsTheUpload_data();
    void unlistedCodeEndsTheUpload();
    void busyWhileUploading();
    void recorderCallbacks();
    void taskScreenForm();
    void videosTabRunsTheChain_data();
    void videosTabRunsTheChain();

private:
    QString makeClip(const QString &name, int halfSeconds);
    PostedViewController *recordInto(VideoUploadChain *chain, const QString &clip);
    void publishFrom(PostedViewController *composer, const QString &title, const QList<int> &labelRows);
    VideoUploadChain *makeChain();
    LocalServer &server() { return m_fixture->server(); }
    QStringList toasts() { return toastTexts(m_window.get()); }

    std::unique_ptr<ServerFixture> m_fixture;
    std::unique_ptr<MyWindow> m_window;
    NavigationController *m_nav = nullptr;
    // Each value handed to the progress sink, from 0 to 1.
    QList<double> m_values;
    // Runs in step with m_values: the elapsed milliseconds of m_clock when each value arrived.
    QList<qint64> m_paintTimes;
    QElapsedTimer m_clock;
    // Each show (false) or hide (true) passed to the progress sink.
    QList<bool> m_hidden;
    // Counts calls of the chain's publish callback.
    int m_published = 0;
};

void TestVideoUploadChain::initTestCase()
{
    Animations::setEnabled(false);
}

void TestVideoUploadChain::init()
{
    m_fixture = std::make_unique<ServerFixture>();
    server().setSamplesFolder(QFINDTESTDATA("../../testserver/samples"));
    // The signed-in user is sent as UserID "7" in the publish request.
    signIn(QStringLiteral("7"));
    Kits::reset();
    KitCallLog::shared().clear();
    // A fixed clock, so the upload folder the tests compare stays the same on every run.
    VideoUploadChain::setClock([] { return QDateTime(QDate(2026, 1, 5), QTime(10, 30)); });
    // The navigation starts with a single root, so a pushed composer makes the count two, as
    // recordInto waits for.
    m_nav = new NavigationController(new ViewController);
    m_window = showInWindow(m_nav);
    m_values.clear();
    m_paintTimes.clear();
    m_hidden.clear();
    m_published = 0;
}

void TestVideoUploadChain::cleanup()
{
    m_window.reset();
    // Tests install probes that live on their own stack, so the global probe is cleared before
    // they go. An empty function returns the chain to its normal clock.
    VideoProbe::setInstance(nullptr);
    VideoUploadChain::setClock({});
    m_fixture.reset();
}

QString TestVideoUploadChain::makeClip(const QString &name, int halfSeconds)
{
    return VideoChainKit::makeColourClip(m_fixture->home().documents(), name, halfSeconds);
}

VideoUploadChain *TestVideoUploadChain::makeChain()
{
    auto *chain = new VideoUploadChain(m_nav);
    chain->setNavigationController(m_nav);
    // Paint times count from here, the creation of the chain.
    m_clock.start();
    chain->setProgressSink({[this](bool hidden) { m_hidden << hidden; },
                            [this](double v) {
                                m_values << v;
                                m_paintTimes << m_clock.elapsed();
                            }});
    chain->setOnPublished([this] { ++m_published; });
    return chain;
}

PostedViewController *TestVideoUploadChain::recordInto(VideoUploadChain *chain, const QString &clip)
{
    // The recorder answers with the clip and a thumbnail path formed by appending .jpg to it.
    Kits::videoRecorderStandIn().setRecordAnswer(clip, clip + QStringLiteral(".jpg"));
    if (!chain->start())
        return nullptr;
    // Gives nullptr when the chain refuses to start or the composer is not pushed in time.
    if (!QTest::qWaitFor([&] { return m_nav->viewControllers().size() == 2; }))
        return nullptr;
    return qobject_cast<PostedViewController *>(m_nav->topViewController());
}

void TestVideoUploadChain::publishFrom(PostedViewController *composer, const QString &title,
                                       const QList<int> &labelRows)
{
    VideoChainKit::publishFrom(composer, title, labelRows);
}

void TestVideoUploadChain::shortClipUploadsOneFrame()
{
    // Five half seconds make a 2.5 s clip, short enough that only one frame is uploaded.
    const QString clip = makeClip(QStringLiteral("short.avi"), 5); // 2.5 s
    VideoUploadChain *chain = makeChain();
    publishFrom(recordInto(chain, clip), {}, {});
    QTRY_COMPARE(server().requestsFor(QStringLiteral("4550")).size(), 1);

    const QList<RecordedRequest> frames = uploads(server());
    QCOMPARE(frames.size(), 1);
    const RecordedRequest &frame = frames.first();
    const QString name = frame.fieldText(QStringLiteral("name"));
    // chopped(5) drops "1.jpg", which leaves the base name that must be a UUID.
    QVERIFY2(kUuid.match(name.chopped(5)).hasMatch(), qPrintable(name));
    QVERIFY(name.endsWith(QLatin1String("1.jpg")));
    QCOMPARE(frame.fieldText(QStringLiteral("folder")), QStringLiteral("/funvideo/202601/05"));
    QCOMPARE(frame.fieldText(QStringLiteral("space")), QStringLiteral("tamorvel"));
    QCOMPARE(frame.files.size(), 1);
    QCOMPARE(frame.files.first().fieldName, QStringLiteral("file"));
    // FF D8 is the JPEG start-of-image marker, so the frame arrives as a JPEG.
    QVERIFY(frame.files.first().bytes.startsWith("\xFF\xD8"));

    const QVariantList expected{
        QVariantMap{{"dir", "/funvideo/202601/05"}, {"name", name}, {"IsCantDelete", "1"}}};
    QCOMPARE(server().requestsFor(QStringLiteral("4550")).first().param(),
             (QVariantMap{{QStringLiteral("ScanList"), expected}}));

    // Then the clip and the publishing; the line fills to 0.75 with the frame, to 1 with the clip.
    QTRY_COMPARE(m_published, 1);
    // The clip goes up last, under the frames' base name with .mp4.
    QCOMPARE(uploadedNames(server()).last(), name.chopped(5) + QStringLiteral(".mp4"));
    QVERIFY2(monotone(m_values), qPrintable(listed(m_values)));
    QCOMPARE(m_values.first(), 0.0);
    QVERIFY(m_values.contains(0.75));
    QCOMPARE(m_values.last(), 1.0);
    // The line is shown once at the start and hidden once at the end.
    QCOMPARE(m_hidden, (QList<bool>{false, true}));
    QCOMPARE(chain->state(), VideoUploadChain::State::Idle);
}

void TestVideoUploadChain::threeFramesAtTheirTimesAndPublished()
{
    // This reply gives row 0 ID 3, row 1 ID 5, row 2 ID 12 and row 3 ID 7, so the LabelID below
    // can be traced.
    server().setReply(QStringLiteral("6003"),
                      LocalServer::successReply(QVariantMap{
                          {"FunVideoLabelUpdateDate", "2016-05-12 08:00:00"},
                          {"LabelList", QVariantList{QVariantMap{{"ID", 3}, {"Name", "舞蹈"}},
                                                     QVariantMap{{"ID", 5}, {"Name", "美术"}},
                                                     QVariantMap{{"ID", 12}, {"Name", "素描"}},
                                                     QVariantMap{{"ID", 7}, {"Name", "表演"}}}}}));
    const QString clip = makeClip(QStringLiteral("three.avi"), 6); // 3 s
    VideoUploadChain *chain = makeChain();
    // Tapped out of list order: 表演, 舞蹈, 素描.
    publishFrom(recordInto(chain, clip), QStringLiteral("Sunday dance"), {3, 0, 2});
    QTRY_COMPARE(m_published, 1);
    QVERIFY(toasts().contains(QStringLiteral("上传成功!")));

    // Frames at 1 s, 1.5 s and 2 s: the third, fourth and fifth half-second.
    const QStringList names = uploadedNames(server());
    const QString name = names.first().chopped(5);
    // Three frames and then the clip.
    QCOMPARE(names.size(), 4);
    const QString folder = QStringLiteral("/funvideo/202601/05");
    const QString dir = server().uploadsFolder() + QStringLiteral("/tamorvel") + folder + QLatin1Char('/');
    // The colour clip should show these colours at 1 s, 1.5 s and 2 s. A 40-per-channel margin
    // allows for JPEG colour loss.
    const QList<QColor> atTimes{Qt::blue, Qt::yellow, Qt::magenta};
    for (int i = 0; i < 3; ++i) {
        const QImage stored(dir + name + QStringLiteral("%1.jpg").arg(i + 1));
        QCOMPARE(stored.size(), QSize(480, 480));
        const QColor centre = stored.pixelColor(240, 240);
        const QColor want = atTimes.at(i);
        QVERIFY2(qAbs(centre.red() - want.red()) < 40 && qAbs(centre.green() - want.green()) < 40 &&
                     qAbs(centre.blue() - want.blue()) < 40,
                 qPrintable(QStringLiteral("frame %1 is %2").arg(i + 1).arg(centre.name())));
    }
    // The stored .mp4 is the same size as the local clip, so the clip is uploaded as it was
    // recorded.
    QCOMPARE(QFileInfo(dir + name + QStringLiteral(".mp4")).size(), QFileInfo(clip).size());

    const QVariantMap sent = server().requestsFor(QStringLiteral("6015")).first().param();
    // Rows 3, 0 and 2 are IDs 7, 3 and 12, sent as "3,12,7", in reply order. MediaLength is 3000
    // for the 3 s clip, and frame 1 is the cover.
    const QVariantMap expected{
        {"LabelID", "3,12,7"},
        {"VideoTitle", "Sunday dance"},
        {"UserID", "7"},
        {"MediaLength", "3000"},
        {"CoverImageType", "1"},
        {"ali_CoverImageHeight", "480"},
        {"ali_coverImageWidth", "480"},
        {"ali_CoverImageUri", folder + "/" + name + "1.jpg"},
        {"ali_dir", folder},
        {"ali_filesize", QString::number(QFileInfo(clip).size())},
        {"ali_mimeType", "video/mp4"},
        {"ali_name", name},
        {"ali_uri", folder + "/" + name + ".mp4"},
        {"ali_VideoHeight", "480"},
        {"ali_VideoWidth", "480"},
    };
    QCOMPARE(sent, expected);
    // Only the spelling with a lower-case c is sent for the cover width; this pins that key.
    QVERIFY(!sent.contains(QStringLiteral("ali_CoverImageWidth")));
    QVERIFY(monotone(m_values));
    QVERIFY(m_values.contains(0.75));
    QCOMPARE(m_values.last(), 1.0);
}

void TestVideoUploadChain::longClipFrameTimes()
{
    // The probe answers for the clip in place of reading it; MediaLength below comes back as
    // 180000.
    LongClipProbe probe(180);
    VideoProbe::setInstance(&probe);
    const QString clip = makeClip(QStringLiteral("long.avi"), 2);
    VideoUploadChain *chain = makeChain();
    publishFrom(recordInto(chain, clip), {}, {});
    QTRY_COMPARE(server().requestsFor(QStringLiteral("4550")).size(), 1);
    // The first frame (0) is read for the video's size.
    QCOMPARE(probe.asked(), (QList<qint64>{0, 1000, 90000, 179000}));
    QTRY_COMPARE(m_published, 1);
    QCOMPARE(server().requestsFor(QStringLiteral("6015")).first().param().value("MediaLength").toString(),
             QStringLiteral("180000"));
}

void TestVideoUploadChain::lineRepaintsAtMostEvery100ms()
{
    // A clip of 24 MB reports its upload in many small steps; the line takes at most one every
    // 100 ms, besides the start, the frames' end and the clip's end.
    LongClipProbe probe(12);
    VideoProbe::setInstance(&probe);
    const QString clip = m_fixture->home().documents() + QStringLiteral("/Video/big.mp4");
    QDir().mkpath(QFileInfo(clip).absolutePath());
    QFile file(clip);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A 1 MiB block, rewritten at every fourth byte for each of the 24 blocks, so the file is 24 *
    // 1024 * 1024 = 25165824 bytes.
    QByteArray block(1024 * 1024, '\0');
    for (int i = 0; i < 24; ++i) {
        for (qsizetype b = 0; b < block.size(); b += 4)
            block[b] = char(i + b);
        file.write(block);
    }
    file.close();
    VideoUploadChain *chain = makeChain();
    publishFrom(recordInto(chain, clip), {}, {});
    // The 24 MB upload gets 20 seconds instead of the default wait.
    QTRY_COMPARE_WITH_TIMEOUT(m_published, 1, 20000);
    QVERIFY(monotone(m_values));
    QCOMPARE(m_values.last(), 1.0);
    // This test reads its clock as each value arrives, which a busy machine may delay by a slice of
    // its scheduler after the line took the time: one gap may look short by that much, but the steps
    // as a whole still come no more often than one every 100 ms.
    QList<qint64> steps;
    for (qsizetype i = 1; i < m_values.size(); ++i) {
        // Values of 0.75 and 1.0 come when the frames and the clip finish, so they are not held to
        // the 100 ms rule.
        const bool milestone = m_values.at(i) == 0.75 || m_values.at(i) == 1.0;
        if (milestone)
            continue;
        steps << m_paintTimes.at(i);
        // Each gap gets 50 ms of slack for a late reading of the clock.
        QVERIFY2(m_paintTimes.at(i) - m_paintTimes.at(i - 1) >= 50,
                 qPrintable(QStringLiteral("%1 after %2 ms")
                                .arg(m_values.at(i))
                                .arg(m_paintTimes.at(i) - m_paintTimes.at(i - 1))));
    }
    QVERIFY(steps.size() > 2);
    // n steps span n - 1 gaps. For example, 10 steps must span at least 9 * 100 - 50 = 850 ms.
    QVERIFY2((steps.size() - 1) * 100 <= steps.constLast() - steps.constFirst() + 50,
             qPrintable(QStringLiteral("%1 steps in %2 ms")
                            .arg(steps.size())
                            .arg(steps.constLast() - steps.constFirst())));
    qInfo("line values: %s", qPrintable(listed(m_values)));
    QCOMPARE(server().requestsFor(QStringLiteral("6015")).first().param().value("ali_filesize").toString(),
             QString::number(24 * 1024 * 1024));
}

void TestVideoUploadChain::framesFinishingOutOfOrder()
{
    // Held uploads finish only when released, so the test decides the order in which frames
    // complete.
    server().setHoldUploads(true);
    VideoUploadChain *chain = makeChain();
    publishFrom(recordInto(chain, makeClip(QStringLiteral("order.avi"), 6)), {}, {});
    // Six half seconds make a 3 s clip, so three frames are waiting.
    QTRY_COMPARE(server().heldUploads().size(), 3);
    int step = 0;
    for (const QString &frame : {QStringLiteral("3.jpg"), QStringLiteral("1.jpg"), QStringLiteral("2.jpg")}) {
        // No scan is sent until every frame has finished.
        QVERIFY(server().requestsFor(QStringLiteral("4550")).isEmpty());
        QVERIFY(server().releaseUpload(frame));
        ++step;
        // The chain's scan list gains one entry for each finished frame.
        QTRY_COMPARE(chain->scanList().size(), step);
    }
    QTRY_COMPARE(server().requestsFor(QStringLiteral("4550")).size(), 1);
    QStringList order;
    for (const QVariant &entry : scanListSent(server()))
        order << entry.toMap().value("name").toString().right(5) + "/" +
                     entry.toMap().value("IsCantDelete").toString();
    // Entries follow the order the frames finished. Only 1.jpg, the cover frame named in the
    // publish request, is marked "1".
    QCOMPARE(order, (QStringList{"3.jpg/0", "1.jpg/1", "2.jpg/0"}));
    server().setHoldUploads(false);
    // With holds off, the clip may already be held or may have passed straight through. So either
    // the release succeeds or publishing has happened.
    QTRY_VERIFY(server().releaseUpload(QStringLiteral(".mp4")) || m_published == 1);
    QTRY_COMPARE(m_published, 1);
    // The scan is still sent only once for the whole upload.
    QCOMPARE(server().requestsFor(QStringLiteral("4550")).size(), 1);
}

void TestVideoUploadChain::scanRejection()
{
    // Code 10101 on the scan brings the message about content that may break the rules, in place
    // of the network error.
    server().setReply(QStringLiteral("4550"), LocalServer::codeReply(QStringLiteral("10101")));
    VideoUploadChain *chain = makeChain();
    publishFrom(recordInto(chain, makeClip(QStringLiteral("bad.avi"), 6)), {}, {});
    QTRY_VERIFY(toasts().contains(QStringLiteral("上传失败，可能包含违规内容!")));
    QCOMPARE(chain->state(), VideoUploadChain::State::Idle);
    QCOMPARE(m_hidden.last(), true);
    // After the rejection, no scan, page reload, publish or media upload follows within the given
    // span.
    QVERIFY(m_fixture->nothingSentFor(
        RequestMatch::actions({"4550", "6010", "6015"}) | RequestMatch::path("/media/upload"), 300));
    const QStringList names = uploadedNames(server());
    // All three frames went up, but the clip never did.
    QCOMPARE(names.size(), 3);
    QVERIFY(std::none_of(names.cbegin(), names.cend(), [](const QString &n) { return n.endsWith(".mp4"); }));
    QVERIFY(server().requestsFor(QStringLiteral("6015")).isEmpty());
}

void TestVideoUploadChain::frameFailureDropsLaterSuccesses()
{
    server().setHoldUploads(true);
    // Frame 2 fails with status 500 while frames 1 and 3 stay held.
    server().setUploadFault(QStringLiteral("2.jpg"), LocalServer::Fault::Status500);
    VideoUploadChain *chain = makeChain();
    publishFrom(recordInto(chain, makeClip(QStringLiteral("fail.avi"), 6)), {}, {});
    QTRY_VERIFY(toasts().contains(kNetworkError));
    QCOMPARE(chain->state(), VideoUploadChain::State::Idle);
    QCOMPARE(m_hidden.last(), true);
    // The two held frames are the ones still waiting after frame 2 failed.
    QTRY_COMPARE(server().heldUploads().size(), 2);
    QVERIFY(server().releaseUpload(QStringLiteral("1.jpg")));
    QVERIFY(server().releaseUpload(QStringLiteral("3.jpg")));
    // Their later success, after the failure, must not restart the chain or send anything.
    QVERIFY(m_fixture->nothingSentFor(
        RequestMatch::actions({"4550", "6010", "6015"}) | RequestMatch::path("/media/upload"), 400));
    QVERIFY(server().requestsFor(QStringLiteral("4550")).isEmpty());
    QVERIFY(chain->scanList().isEmpty());
    QCOMPARE(chain->state(), VideoUploadChain::State::Idle);
}

void TestVideoUploadChain::unlistedCodeEndsTheUpload_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("scan") << QStringLiteral("4550");
    QTest::newRow("publish") << QStringLiteral("6015");
}

void TestVideoUploadChain::unlistedCodeEndsTheUpload()
{
    QFETCH(QString, action);
    // Code 10002 is not one the chain lists, at either the scan or the publish step.
    server().setReply(action, LocalServer::codeReply(QStringLiteral("10002")));
    VideoUploadChain *chain = makeChain();
    publishFrom(recordInto(chain, makeClip(QStringLiteral("odd.avi"), 6)), {}, {});
    QTRY_VERIFY(toasts().contains(kNetworkError));
    QCOMPARE(chain->state(), VideoUploadChain::State::Idle);
    QCOMPARE(m_hidden.last(), true);
    QCOMPARE(m_published, 0);

    // The next upload starts from 0 and runs through.
    server().setReply(action, LocalServer::successReply());
    m_values.clear();
    // Wait until the toast has gone and the composer is off the stack, so the retry starts as a
    // new upload.
    QTRY_VERIFY(toasts().isEmpty() && m_nav->viewControllers().size() == 1);
    publishFrom(recordInto(chain, makeClip(QStringLiteral("next.avi"), 6)), {}, {});
    QTRY_COMPARE(m_published, 1);
    QCOMPARE(m_values.first(), 0.0);
    QVERIFY(monotone(m_values));
    QCOMPARE(m_values.last(), 1.0);
}

void TestVideoUploadChain::busyWhileUploading()
{
    server().setHoldUploads(true);
    VideoUploadChain *chain = makeChain();
    publishFrom(recordInto(chain, makeClip(QStringLiteral("busy.avi"), 6)), {}, {});
    // The frames are held, so the chain is still in its Frames state.
    QTRY_COMPARE(server().heldUploads().size(), 3);
    QCOMPARE(Kits::videoRecorderStandIn().recordCount(), 1);
    // A second start while uploading is refused with a waiting toast, and the recorder is not
    // opened again.
    QVERIFY(!chain->start());
    QVERIFY(toasts().contains(QStringLiteral("正在上传视频，请稍候")));
    QCOMPARE(Kits::videoRecorderStandIn().recordCount(), 1);
    QCOMPARE(chain->state(), VideoUploadChain::State::Frames);
}

void TestVideoUploadChain::recorderCallbacks()
{
    VideoUploadChain *chain = makeChain();
    // Cancel: nothing pushed, nothing sent.
    QVERIFY(chain->start());
    QTRY_COMPARE(chain->state(), VideoUploadChain::State::Idle);
    QCOMPARE(m_nav->viewControllers().size(), 1);
    // The single recorder.record log line must carry these recorder settings.
    const QStringList calls = KitCallLog::shared().linesStartingWith(QStringLiteral("recorder.record"));
    QCOMPARE(calls.size(), 1);
    QVERIFY2(
        calls.first().contains(QStringLiteral("min=2 max=180 size=480x480 bitrate=400000 thumbQuality=0.3 "
                                              "combine=1 progress=1 beautySwitch=1 beauty=0.7 flashSwitch=1 "
                                              "tint=0,0.8,0.667 bottom=120 guide=1 camera=0")),
        qPrintable(calls.first()));

    // A kept pack: its combined clip goes to the album, nothing is uploaded.
    const QString clip = makeClip(QStringLiteral("pack.avi"), 4);
    // The recording maker returns the clip as the combined video of the pack.
    Kits::videoRecorderStandIn().setRecordingMaker(
        [clip](const VideoRecordSettings &, QString &video, QString &) {
            video = clip;
            return true;
        });
    Kits::videoRecorderStandIn().setPackAnswer(QStringLiteral("pack-1"));
    QVERIFY(chain->start());
    QTRY_COMPARE(PhotoAlbum::savedVideos().size(), 1);
    QCOMPARE(chain->state(), VideoUploadChain::State::Idle);
    QVERIFY(uploads(server()).isEmpty());

    // A record screen that cannot be shown is logged and changes nothing.
    Kits::videoRecorderStandIn().setPresentFailure(QStringLiteral("no camera"));
    // The warning is expected, and it is the only trace of the failed screen.
    QTest::ignoreMessage(QtWarningMsg, "exception:no camera");
    QVERIFY(chain->start());
    QCOMPARE(chain->state(), VideoUploadChain::State::Idle);

    // Leaving the composer without publishing ends the upload before it began.
    PostedViewController *composer = recordInto(chain, clip);
    QVERIFY(composer);
    QCOMPARE(chain->state(), VideoUploadChain::State::Composing);
    // Popping the composer without animation stands for the user leaving it.
    m_nav->popViewController(false);
    QTRY_COMPARE(chain->state(), VideoUploadChain::State::Idle);
    QVERIFY(m_fixture->nothingSentFor(
        RequestMatch::actions({"4550", "6010", "6015"}) | RequestMatch::path("/media/upload"), 200));
    // No kit key reaches the log.
    for (const QString &line : KitCallLog::shared().lines())
        QVERIFY2(!line.contains(QStringLiteral("tamor-recorder")) &&
                     !line.contains(QStringLiteral("tamor-cloud")),
                 qPrintable(line));
}

void TestVideoUploadChain::taskScreenForm()
{
    // Built without makeChain, so there is no progress sink or publish callback; the chain still
    // publishes and shows its toast.
    auto *chain = new VideoUploadChain(m_nav);
    chain->setNavigationController(m_nav);
    // shortVideo(300) reaches the recorder as a 300-second maximum, as lastSettings shows.
    chain->setRecorderSettings(VideoRecordSettings::shortVideo(300));
    publishFrom(recordInto(chain, makeClip(QStringLiteral("task.avi"), 6)), QStringLiteral("homework"), {});
    QTRY_COMPARE(server().requestsFor(QStringLiteral("6015")).size(), 1);
    QTRY_VERIFY(toasts().contains(QStringLiteral("上传成功!")));
    QCOMPARE(chain->state(), VideoUploadChain::State::Idle);
    QCOMPARE(Kits::videoRecorderStandIn().lastSettings().maxDuration, 300.0);
    QCOMPARE(server().requestsFor(QStringLiteral("6015")).first().param().value("VideoTitle").toString(),
             QStringLiteral("homework"));
}

void TestVideoUploadChain::videosTabRunsTheChain_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("375") << QSize(375, 667);
    QTest::newRow("320") << QSize(320, 568);
}

void TestVideoUploadChain::videosTabRunsTheChain()
{
    // As in the demo: the record screen lists the takes of the settings' folder; one is picked,
    // titled and labelled, the line under the labels fills and the selected label's page reloads.
    QFETCH(QSize, screen);
    ScreenMetrics::setSize(QSizeF(screen));
    const QString w = QString::number(screen.width());
    // showTab builds its own window, so the one from init is dropped first.
    m_window.reset();
    // Two takes in the folder, so the record screen lists two rows.
    makeClip(QStringLiteral("take-2.5s.avi"), 5);
    const QString take = makeClip(QStringLiteral("take-3s.avi"), 6);
    // The recorderClips kit key points the record screen at the takes' folder.
    AppConfig::instance().setKitKey(QStringLiteral("recorderClips"), QFileInfo(take).absolutePath());
    RecordClipScreen::install();
    AccountRights::write(R"({"RoleList":[{"RoleType":40,"IsUnLock":1,"UnLockNeedLevel":3}]})");
    TabShell tabs = showTab(1);
    auto *videos = tabs.root<VideoPageVC>();
    EntertainmentVideoView *list = videos->entertainmentVideView();
    QTRY_VERIFY(list->selectedPage() && list->progressLine());
    QTRY_VERIFY(Waits::repliesHandled());
    // Counted after the first loads are handled, so exactly one more 6010 later is the reload
    // after publishing.
    const int pages = int(server().requestsFor(QStringLiteral("6010")).size());
    server().setHoldUploads(true);

    tap(videos->rightBarButton());
    auto *recorder = qobject_cast<RecordClipScreen *>(tabs.shell->presentedViewController());
    QVERIFY(recorder);
    QCOMPARE(recorder->rows().size(), 2);
    QTRY_COMPARE(recorder->readRows(), 2);
    Shots::save(tabs.window.get(), "videos", "record-screen-" + w);
    // Row 1 is the 3 s take, as the composer's video path confirms.
    tap(recorder->rows().at(1));
    QTRY_COMPARE(tabs.nav->viewControllers().size(), 2);
    auto *composer = qobject_cast<PostedViewController *>(tabs.nav->topViewController());
    QVERIFY(composer);
    QCOMPARE(composer->videoDict().value("video").toString(), take);
    // Label rows 2 and 0 come out as LabelID "1,3" below.
    publishFrom(composer, QStringLiteral("my drawing"), {2, 0});
    QTRY_COMPARE(server().heldUploads().size(), 3);
    QTRY_COMPARE(tabs.nav->viewControllers().size(), 1);
    QVERIFY(list->progressLine()->isVisible());
    // The frames' bytes are out: three quarters, however long their answers take.
    QTRY_COMPARE(list->progressLine()->value(), 750);
    Shots::save(tabs.window.get(), "videos", "upload-progress-" + w);
    tap(videos->rightBarButton());
    // Tapping the record button while busy gives the waiting toast and presents no recorder.
    QVERIFY(toastTexts(tabs.window.get()).contains(QStringLiteral("正在上传视频，请稍候")));
    QVERIFY(!tabs.shell->presentedViewController());
    for (const QString &frame : {QStringLiteral("1.jpg"), QStringLiteral("2.jpg"), QStringLiteral("3.jpg")})
        QVERIFY(server().releaseUpload(frame));
    // With the frames released, only the clip is still held, and the line is at 1000 before the
    // clip's reply.
    QTRY_COMPARE(server().heldUploads().size(), 1);
    QTRY_COMPARE(list->progressLine()->value(), 1000);
    QVERIFY(server().releaseUpload(QStringLiteral(".mp4")));
    // The success replaces the waiting message if that still shows: one message on screen.
    QTRY_COMPARE(toastTexts(tabs.window.get()), QStringList{QStringLiteral("上传成功!")});
    QVERIFY(!list->progressLine()->isVisible());
    // After success, the list reloads page 1 of label "0" with 20 items.
    QTRY_COMPARE(server().requestsFor(QStringLiteral("6010")).size(), pages + 1);
    QCOMPARE(params(server(), QStringLiteral("6010")).last(),
             QStringLiteral(R"({"LabelID":"0","PageIndex":"1","ShowIndexNum":"20"})"));
    const QVariantMap published = server().requestsFor(QStringLiteral("6015")).first().param();
    QCOMPARE(published.value("VideoTitle").toString(), QStringLiteral("my drawing"));
    QCOMPARE(published.value("LabelID").toString(), QStringLiteral("1,3"));
    QCOMPARE(published.value("UserID").toString(), QStringLiteral("7"));
    // The size set by this test is undone, because cleanup here does not reset it.
    ScreenMetrics::reset();
}

QTEST_MAIN(TestVideoUploadChain)
#include "tst_videouploadchain.moc"
