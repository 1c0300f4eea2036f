#include "../../videos/VideoChainKit.h"
#include "TaskStage.h"

#include "activities/tasks/TaskVideoUpload.h"
#include "platform/kits/KitCallLog.h"
#include "platform/kits/Kits.h"
#include "platform/kits/MediaKits.h"
#include "platform/ui/Animations.h"
#include "videos/VideoUploadChain.h"

using namespace TaskTest;
using VideoChainKit::LongClipProbe;

namespace {
// recordFromTheTask checks that this row's MissionType is 30, so a reordered sample list fails
// early instead of tapping the wrong task.
constexpr int kRecordRow = 2; // "上传视频", MissionType 30, in the sample list
} // namespace

// The record-a-video task as a user runs it from the task list: the app's upload chain with the
// task's recorder settings, against the local server.
class TestTaskVideoUpload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void init();
    void cleanup();

    void publishesWithTheTaskSettings();
    void shortClipScansOneFrame();
    void cancelledRecorderUploadsNothing();
    void refusedWhileAnotherUploadRuns();
    void uploadOutlivesTheTaskScreen();

private:
    // Opens the task list, taps the record task and returns the composer it leads to.
    PostedViewController *recordFromTheTask(TaskStage &s, const QString &clip);
    // halfSeconds sets the clip length in half seconds, so 4 makes 2 s and 5 makes 2.5 s. The clip
    // is written to the fixture's documents folder.
    QString clip(TaskStage &s, const QString &name, int halfSeconds)
    {
        return VideoChainKit::makeColourClip(s.fixture.home().documents(), name, halfSeconds);
    }
};

void TestTaskVideoUpload::init()
{
    Kits::reset();
    KitCallLog::shared().clear();
    VideoUploadChain::setClock([] { return QDateTime(QDate(2024, 12, 5), QTime(9, 0)); });
}

void TestTaskVideoUpload::cleanup()
{
    // The probe set in a test lives on that test's stack, so the instance is cleared after each
    // test; the static clock is reset too.
    VideoProbe::setInstance(nullptr);
    VideoUploadChain::setClock({});
}

PostedViewController *TestTaskVideoUpload::recordFromTheTask(TaskStage &s, const QString &clipPath)
{
    // The answer must be set before the tap: the recorder returns this clip, with a .jpg path
    // beside it as its image.
    Kits::videoRecorderStandIn().setRecordAnswer(clipPath, clipPath + QStringLiteral(".jpg"));
    // Any failed step returns null instead of a composer.
    if (!s.open() || !s.rows(5) || s.row(kRecordRow)->taskModel().MissionType != 30)
        return nullptr;
    if (!s.tapButton(kRecordRow))
        return nullptr;
    // The composer is reached only after the recorder returns, so the pointer is read only once it
    // is on top.
    if (!QTest::qWaitFor([&] { return qobject_cast<PostedViewController *>(s.nav->topViewController()); }))
        return nullptr;
    return qobject_cast<PostedViewController *>(s.nav->topViewController());
}

void TestTaskVideoUpload::publishesWithTheTaskSettings()
{
    TaskStage s(taskUser);
    // The label list has IDs 3, 5 and 7; publishing with indexes {0,2} picks the first and third,
    // giving "3,7".
    s.fixture.server().setReply(QStringLiteral("6003"),
                                LocalServer::successReply(QVariantMap{
                                    {"FunVideoLabelUpdateDate", "2016-05-12 08:00:00"},
                                    {"LabelList", QVariantList{QVariantMap{{"ID", 3}, {"Name", "舞蹈"}},
                                                               QVariantMap{{"ID", 5}, {"Name", "美术"}},
                                                               QVariantMap{{"ID", 7}, {"Name", "表演"}}}}}));
    // The probe reports 12.3456 s, and MediaLength is expected as "12345": milliseconds with the
    // fraction dropped, not rounded up to 12346.
    LongClipProbe probe(12.3456);
    VideoProbe::setInstance(&probe);
    VideoChainKit::publishFrom(recordFromTheTask(s, clip(s, "task.avi", 4)), QStringLiteral("still life 1"),
                               {0, 2});
    // The longer timeout covers the frame and clip uploads that come before the 6015 request.
    QTRY_COMPARE_WITH_TIMEOUT(s.sent("6015").size(), 1, 10000);
    QTRY_VERIFY(s.toasts().contains(QStringLiteral("上传成功!")));

    const QVariantMap param = s.sent("6015").first().param();
    QCOMPARE(param.value("LabelID").toString(), QStringLiteral("3,7"));
    QCOMPARE(param.value("MediaLength").toString(), QStringLiteral("12345"));
    QCOMPARE(param.value("ali_mimeType").toString(), QStringLiteral("video/mp4"));
    QCOMPARE(param.value("VideoTitle").toString(), QStringLiteral("still life 1"));
    QCOMPARE(param.value("UserID").toString(), taskUser);
    // The folder comes from the fixed clock as year and month, then day; each upload's folder
    // field must match it.
    QCOMPARE(param.value("ali_dir").toString(), QStringLiteral("/funvideo/202412/05"));
    for (const RecordedRequest &upload : VideoChainKit::uploads(s.fixture.server()))
        QCOMPARE(upload.fieldText(QStringLiteral("folder")), QStringLiteral("/funvideo/202412/05"));
    // The task's recorder: up to 300 s, otherwise the app's short-video settings.
    QCOMPARE(Kits::videoRecorderStandIn().lastSettings().maxDuration, TaskVideoUpload::maxSeconds);
    const QStringList calls = KitCallLog::shared().linesStartingWith(QStringLiteral("recorder.record"));
    // The recorder is called exactly once, and that call carries the task's limits and size.
    QCOMPARE(calls.size(), 1);
    QVERIFY2(calls.first().contains(QStringLiteral("min=2 max=300 size=480x480 bitrate=400000")),
             qPrintable(calls.first()));
    // Back on the task list, which is not reloaded.
    QTRY_COMPARE(s.nav->topViewController(), static_cast<ViewController *>(s.tasks));
    // As on the task list, returning after the publish must not send a second 1901 request.
    QVERIFY(Waits::holdsFor(200, [&] { return s.sent("1901").size() == 1; }));
}

void TestTaskVideoUpload::shortClipScansOneFrame()
{
    TaskStage s(taskUser);
    // A 2.5 s clip gives a single entry in ScanList, whose name ends in 1.jpg; the uploads are
    // that frame plus the clip.
    VideoChainKit::publishFrom(recordFromTheTask(s, clip(s, "short.avi", 5)), {}, {}); // 2.5 s
    QTRY_COMPARE_WITH_TIMEOUT(s.sent("6015").size(), 1, 10000);
    QCOMPARE(s.sent("4550").size(), 1);
    const QVariantList scan = s.sent("4550").first().param().value("ScanList").toList();
    QCOMPARE(scan.size(), 1);
    const QVariantMap entry = scan.first().toMap();
    QCOMPARE(entry.value("IsCantDelete").toString(), QStringLiteral("1"));
    QCOMPARE(entry.value("dir").toString(), QStringLiteral("/funvideo/202412/05"));
    QVERIFY(entry.value("name").toString().endsWith(QLatin1String("1.jpg")));
    QCOMPARE(VideoChainKit::uploads(s.fixture.server()).size(), 2); // the frame and the clip
}

void TestTaskVideoUpload::cancelledRecorderUploadsNothing()
{
    TaskStage s(taskUser);
    // Without a take the recorder stand-in is cancelled.
    s.open();
    QVERIFY(s.rows(5));
    QVERIFY(s.tapButton(kRecordRow));
    // After the recorder's single call, the list stays on top for 300 ms with no uploads, no 4550
    // and no 6015.
    QTRY_COMPARE(Kits::videoRecorderStandIn().recordCount(), 1);
    QVERIFY(Waits::holdsFor(300, [&] {
        return s.nav->topViewController() == s.tasks &&
               VideoChainKit::uploads(s.fixture.server()).isEmpty() && s.sent("4550").isEmpty() &&
               s.sent("6015").isEmpty();
    }));
    // A cancelled take leaves no chain running.
    QVERIFY(!VideoUploadChain::anyRunning());
}

void TestTaskVideoUpload::refusedWhileAnotherUploadRuns()
{
    TaskStage s(taskUser);
    // Held uploads keep the other chain stuck mid-upload, so it is still running when the task is
    // tapped.
    s.fixture.server().setHoldUploads(true);
    // Another screen's chain (the videos tab's) is uploading.
    auto *other = new VideoUploadChain(s.nav);
    other->setNavigationController(s.nav);
    // A 6-half-second (3 s) clip with no image path; it yields three frame uploads.
    Kits::videoRecorderStandIn().setRecordAnswer(clip(s, "other.avi", 6), QString());
    QVERIFY(other->start());
    QTRY_VERIFY(qobject_cast<PostedViewController *>(s.nav->topViewController()));
    VideoChainKit::publishFrom(qobject_cast<PostedViewController *>(s.nav->topViewController()), {}, {});
    // All three held uploads are frames, so the other chain stays in its Frames state.
    QTRY_COMPARE_WITH_TIMEOUT(s.fixture.server().heldUploads().size(), 3, 10000);

    s.open();
    QVERIFY(s.rows(5));
    QVERIFY(s.tapButton(kRecordRow));
    QTRY_VERIFY(s.toasts().contains(QStringLiteral("正在上传视频，请稍候")));
    // The count stays at the other chain's single recording, so the task's tap never reached the
    // recorder.
    QCOMPARE(Kits::videoRecorderStandIn().recordCount(), 1);
    QCOMPARE(other->state(), VideoUploadChain::State::Frames);
    // The task's chain for this window is still idle.
    QCOMPARE(TaskVideoUpload::chain(s.window.get())->state(), VideoUploadChain::State::Idle);
}

void TestTaskVideoUpload::uploadOutlivesTheTaskScreen()
{
    TaskStage s(taskUser);
    // Holding uploads keeps the chain busy while the user leaves the screen.
    s.fixture.server().setHoldUploads(true);
    VideoChainKit::publishFrom(recordFromTheTask(s, clip(s, "away.avi", 6)), {}, {});
    QTRY_COMPARE_WITH_TIMEOUT(s.fixture.server().heldUploads().size(), 3, 10000);
    // The user leaves the task list while the frames upload.
    QPointer<KTaskViewController> screen = s.tasks;
    QTRY_COMPARE(s.nav->topViewController(), static_cast<ViewController *>(s.tasks));
    s.nav->popViewController(false);
    QTRY_VERIFY(!screen);
    // Releasing the three frames lets the chain move on to the clip, so only the .mp4 is left
    // held.
    for (const QString &frame : {"1.jpg", "2.jpg", "3.jpg"})
        QVERIFY(s.fixture.server().releaseUpload(frame));
    QTRY_COMPARE_WITH_TIMEOUT(s.fixture.server().heldUploads().size(), 1, 10000);
    QVERIFY(s.fixture.server().releaseUpload(".mp4"));
    QTRY_COMPARE_WITH_TIMEOUT(s.sent("6015").size(), 1, 10000);
    QTRY_VERIFY(s.toasts().contains(QStringLiteral("上传成功!")));
    // The chain ends after its toast, with no chain left running.
    QVERIFY(!VideoUploadChain::anyRunning());
}

QTEST_MAIN(TestTaskVideoUpload)
#include "tst_taskvideoupload.moc"
