#include "../../platform/ui/SampleScreen.h"
#include "Shots.h"
#include "TestHome.h"
#include "Touch.h"

#include "kit/ui/UIViewAnimation.h"
#include "kit/voice/ChatRecordVI.h"
#include "kit/voice/ChatVoiceRecorderVC.h"
#include "platform/media/AudioCapture.h"
#include "platform/media/AudioSession.h"
#include "platform/media/AudioStandIns.h"
#include "platform/services/NotificationCenter.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Delay.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/StatusOverlay.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>

namespace {
// Collects each finished take the recorder hands to its delegate, so a test can count them and
// read back the path and name that came with it.
class Host : public QObject, public VoiceRecorderBaseVCDelegate
{
public:
    void VoiceRecorderBaseVCRecordFinish(const QString &filePath, const QString &fileName) override
    {
        // One entry per call; in these tests a take refused as too short or cancelled adds
        // nothing, which the empty checks rely on.
        takes.append({filePath, fileName});
    }
    QList<QPair<QString, QString>> takes;
};

// A finger near the bottom of the screen, where the record button is.
const QPoint kButton(187, 640);
} // namespace

// The hold-to-record recorder as the comment board drives it: a finger on the window, time on the
// layer's clock, sound from the stand-in input.
class TestChatVoiceRecorderVC : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void shortTakesAreRefused_data();
    void shortTakesAreRefused();
    void levelPictures_data();
    void levelPictures();
    void countdownThenHandsOverAt120();
    void cancelZone();
    void followsOnlyTheTrackedFinger();
    void liftBeforeTheOverlayIsUpIsNotSeen();
    void refusedMicrophoneAndInterruption_data();
    void refusedMicrophoneAndInterruption();
    void badNamesStartNothing_data();
    void badNamesStartNothing();
    void looksAt375And320();

private:
    // Runs n meter ticks, feeding each tenth of a second at the level.
    void ticks(int n, double dB = -30)
    {
        // Feeds before advancing so each tick finds a tenth of sound waiting in the input; when no
        // input exists, as with a refused microphone, only the clock moves.
        for (int i = 0; i < n; ++i) {
            if (BufferAudioInput *input = AudioStandIns::lastInput())
                input->feedLevel(0.1, dB);
            // kTick is one tenth of a second here, so 20 passes of this loop advance the take by
            // 2.0 s.
            Delay::fastForward(ChatVoiceRecorderVC::kTick);
        }
    }
    // Ticks until the recorder has counted n ticks in all (a slow first paint can let the real
    // clock fire one on its own); answers how many tenths of sound were fed.
    int ticksTo(int n, double dB = -30)
    {
        int fed = 0;
        // curCount is in seconds, so dividing by kTick gives ticks; qRound absorbs floating drift,
        // e.g. 1.9999 s / 0.1 rounds to 20 instead of truncating to 19.
        while (qRound(m_recorder->curCount() / ChatVoiceRecorderVC::kTick) < n) {
            AudioStandIns::lastInput()->feedLevel(0.1, dB);
            ++fed;
            Delay::fastForward(ChatVoiceRecorderVC::kTick);
        }
        // The number of feeds can be less than n when the real clock already fired a tick, which
        // is why callers size the expected WAV from this value and not from n.
        return fed;
    }
    // "Audio/5501" is resolved against the documents folder with ".wav" added; this is the path
    // the delegate is expected to report.
    QString takePath() const { return m_home->documents() + QStringLiteral("/Audio/5501.wav"); }
    void start()
    {
        // The file name must be accepted before the finger goes down; badNamesStartNothing shows
        // that a refused name sets nothing up to follow.
        QVERIFY(m_recorder->beginRecordByFileName(QStringLiteral("Audio/5501")));
        Touch::press(m_window.get(), kButton);
    }

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<ChatVoiceRecorderVC> m_recorder;
    Host m_host;
};

void TestChatVoiceRecorderVC::initTestCase()
{
    // Animations are off so the overlay appears and leaves at once;
    // liftBeforeTheOverlayIsUpIsNotSeen turns them on for itself only.
    Animations::setEnabled(false);
}

void TestChatVoiceRecorderVC::init()
{
    m_home = std::make_unique<TestHome>();
    // The Audio folder must exist before recording, since takes are written straight into it.
    QDir().mkpath(m_home->documents() + QStringLiteral("/Audio"));
    // Installed before the recorder exists, so its input is a BufferAudioInput the tests can feed.
    AudioStandIns::install();
    // Clears recorded session calls so the list checked after start holds only this test's calls.
    AudioSession::sharedInstance().reset();
    m_window = std::make_unique<Window>();
    showSampleScreen(*m_window);
    m_recorder = std::make_unique<ChatVoiceRecorderVC>();
    m_recorder->setVrbDelegate(&m_host);
    // m_host lives across tests, so takes from the previous test are dropped here.
    m_host.takes.clear();
}

void TestChatVoiceRecorderVC::cleanup()
{
    m_recorder.reset();
    while (UIViewAnimation::count() > 0)
        UIViewAnimation::removeMaskViewAndDisplay(UIViewAnimation::topInfo());
    StatusOverlay::dismiss();
    m_window.reset();
    AudioStandIns::uninstall();
    m_home.reset();
}

void TestChatVoiceRecorderVC::shortTakesAreRefused_data()
{
    QTest::addColumn<int>("tenths");
    QTest::addColumn<bool>("kept");
    // Rows sit on both sides of the 2.0 s minimum: 19 tenths is refused, 20 is kept, a tap with no
    // ticks is refused and 350 tenths is well inside the limit.
    QTest::newRow("1.9 s") << 19 << false;
    QTest::newRow("2.0 s") << 20 << true;
    QTest::newRow("a tap") << 0 << false;
    QTest::newRow("35 s") << 350 << true;
}

void TestChatVoiceRecorderVC::shortTakesAreRefused()
{
    QFETCH(int, tenths);
    QFETCH(bool, kept);
    // Asking for 5 s is not honoured: after start the recorder reports 120 s.
    m_recorder->setMaxRecordTime(5);
    start();
    QCOMPARE(m_recorder->maxRecordTime(), 120);
    // Starting a take sets the session in this order: the play-and-record category, activation,
    // then the speaker.
    QCOMPARE(AudioSession::sharedInstance().calls(),
             (QStringList{"category:PlayAndRecord", "active:1", "speaker:1"}));
    // Start pushes exactly one overlay, whose display view is the recorder's view, a 160 by 160
    // square centered at (188, 334).
    QCOMPARE(UIViewAnimation::count(), 1);
    QCOMPARE(UIViewAnimation::topInfo()->displayView.data(), m_recorder->recorderView());
    QCOMPARE(m_recorder->recorderView()->geometry(), QRect(108, 254, 160, 160));
    // On the tap row ticksTo adds nothing, so fed stays 0 and the short-take path is checked with
    // no sound at all.
    const int fed = ticksTo(tenths);
    Touch::release(m_window.get(), kButton);
    QCOMPARE(UIViewAnimation::count(), 0);
    QVERIFY(!m_recorder->recorder()->isRecording());

    if (kept) {
        QCOMPARE(m_host.takes.size(), 1);
        QCOMPARE(m_host.takes[0].first, takePath());
        QCOMPARE(m_host.takes[0].second, QStringLiteral("Audio/5501"));
        // A 44-byte WAV header plus 1600 bytes per tenth fed: at 20 tenths that is 44 + 32000 =
        // 32044 bytes.
        QCOMPARE(QFileInfo(takePath()).size(), 44 + fed * 1600);
        QVERIFY(!StatusOverlay::current());
    } else {
        QVERIFY(m_host.takes.isEmpty());
        QVERIFY(!QFile::exists(takePath()));
        QVERIFY(StatusOverlay::current());
        QCOMPARE(StatusOverlay::current()->status(), QStringLiteral("录音时间过短!"));
        QCOMPARE(StatusOverlay::current()->look(), StatusOverlay::Look::Error);
        // The error message lasts one second of fast-forwarded time; QTRY lets its removal be
        // processed.
        Delay::fastForward(1.0);
        QTRY_VERIFY(!StatusOverlay::current());
    }
    // The end report comes later and leaves the outcome alone; the finger is no longer followed.
    QTest::qWait(0);
    QCOMPARE(m_recorder->curCount(), 0.0);
    Touch::tap(m_window.get(), kButton);
    QCOMPARE(m_host.takes.size(), kept ? 1 : 0);
}

void TestChatVoiceRecorderVC::levelPictures_data()
{
    QTest::addColumn<double>("dB");
    QTest::addColumn<QString>("picture");
    // Rows probe the band edges: -160 and -50 share the first picture, -10 and -2 share the
    // seventh, and each step between moves one picture up.
    QTest::newRow("silence") << -160.0 << "measure_volume1.png";
    QTest::newRow("-50") << -50.0 << "measure_volume1.png";
    QTest::newRow("-40") << -40.0 << "measure_volume2.png";
    QTest::newRow("-30") << -30.0 << "measure_volume3.png";
    QTest::newRow("-25") << -25.0 << "measure_volume4.png";
    QTest::newRow("-20") << -20.0 << "measure_volume5.png";
    QTest::newRow("-15") << -15.0 << "measure_volume6.png";
    QTest::newRow("-10") << -10.0 << "measure_volume7.png";
    QTest::newRow("-2") << -2.0 << "measure_volume7.png";
}

void TestChatVoiceRecorderVC::levelPictures()
{
    QFETCH(double, dB);
    QFETCH(QString, picture);
    start();
    // Before any tick the meter shows the lowest picture, whatever level the row will feed.
    QCOMPARE(m_recorder->recorderView()->trashCanYiLang()->imageName(),
             QStringLiteral("measure_volume1.png"));
    ticks(3, dB);
    QCOMPARE(m_recorder->recorderView()->trashCanYiLang()->imageName(), picture);
    // Ties the picture to levelIndex: character 14 of "measure_volume3.png" is the digit 3, and
    // levelIndex answers one less, counting from zero.
    QCOMPARE(ChatRecordVI::levelIndex(float(dB)) + 1, picture.mid(14, 1).toInt());
}

void TestChatVoiceRecorderVC::countdownThenHandsOverAt120()
{
    start();
    ChatRecordVI *view = m_recorder->recorderView();
    // 1100 ticks is 110 s of the 120 s limit; up to here the time label is blank and the countdown
    // label shows.
    int fed = ticksTo(1100);
    QVERIFY(view->timeLable()->text().isEmpty());
    QVERIFY(view->countDownLabel()->isVisible());
    QStringList shown;
    for (int second = 0; second < 10; ++second) {
        // Tick 1101 begins the last ten seconds: for second 0 the label shows 9 seconds left and
        // keeps it through tick 1110, then 8 from tick 1111, down to 0 during ticks 1191 to 1200.
        fed += ticksTo(1101 + 10 * second);
        shown.append(view->timeLable()->text());
        const QString first = view->timeLable()->text();
        fed += ticksTo(1110 + 10 * second);
        QCOMPARE(view->timeLable()->text(), first);
    }
    QCOMPARE(shown,
             (QStringList{"录音剩下:9秒", "录音剩下:8秒", "录音剩下:7秒", "录音剩下:6秒", "录音剩下:5秒",
                          "录音剩下:4秒", "录音剩下:3秒", "录音剩下:2秒", "录音剩下:1秒", "录音剩下:0秒"}));
    QVERIFY(view->timeLable()->isVisible());
    QVERIFY(m_host.takes.isEmpty());
    // The 1201st tick ends the take with the finger still down.
    AudioStandIns::lastInput()->feedLevel(0.1, -30);
    Delay::fastForward(ChatVoiceRecorderVC::kTick);
    // Tick 1201 ends the take without a lift: the delegate is called once and the overlay is gone.
    QCOMPARE(m_host.takes.size(), 1);
    QCOMPARE(UIViewAnimation::count(), 0);
    // Sound fed up to that tick is in the take.
    QCOMPARE(QFileInfo(takePath()).size(), 44 + (fed + 1) * 1600);
    // Lifting after the take already ended adds no second take.
    Touch::release(m_window.get(), kButton);
    QCOMPARE(m_host.takes.size(), 1);
}

void TestChatVoiceRecorderVC::cancelZone()
{
    start();
    ChatRecordVI *view = m_recorder->recorderView();
    ticks(30);
    // kSendBand is the height of the band at the bottom of the screen where lifting sends; its top
    // row still counts as inside, and one pixel above is the cancel zone.
    const int bandTop = int(ScreenMetrics::H() - ChatVoiceRecorderVC::kSendBand);
    Touch::move(m_window.get(), QPoint(187, bandTop));
    QVERIFY(!m_recorder->canNotSend());
    QCOMPARE(view->countDownLabel()->text(), QStringLiteral("松开发送"));
    Touch::move(m_window.get(), QPoint(187, bandTop - 1));
    // One pixel above the band switches to cancel, and the label text changes with it.
    QVERIFY(m_recorder->canNotSend());
    QCOMPARE(view->countDownLabel()->text(), QStringLiteral("松开撤销"));
    QVERIFY(view->peakMeterIV()->isVisible());
    QVERIFY(!view->trashCanIV()->isVisible());
    QVERIFY(!view->trashCanYiLang()->isVisible());
    Touch::move(m_window.get(), QPoint(187, 300));
    // Far into the cancel zone, at y 300, the trash can rocks.
    QVERIFY(view->isTrashCanRocking());
    Touch::move(m_window.get(), kButton);
    QCOMPARE(view->countDownLabel()->text(), QStringLiteral("松开发送"));
    QVERIFY(!view->peakMeterIV()->isVisible());
    QVERIFY(view->trashCanIV()->isVisible());
    Touch::move(m_window.get(), QPoint(187, 200));
    // Ten more ticks make the take 4.0 s, well over the minimum, so the discard comes from the
    // cancel zone and not from length; no file is kept and no too-short message appears.
    ticks(10);
    Touch::release(m_window.get(), QPoint(187, 200));
    QVERIFY(m_host.takes.isEmpty());
    QVERIFY(!QFile::exists(takePath()));
    QVERIFY(!StatusOverlay::current());
}

void TestChatVoiceRecorderVC::followsOnlyTheTrackedFinger()
{
    // A touch device with numbered points replaces Touch::press so a second finger can join; point
    // 0 is the one pressed on the button.
    QVERIFY(m_recorder->beginRecordByFileName(QStringLiteral("Audio/5501")));
    ChatRecordVI *view = m_recorder->recorderView();
    QPointingDevice *device = QTest::createTouchDevice();
    QTest::touchEvent(m_window.get(), device).press(0, kButton);
    ticks(25);
    // A second point pressing and moving into what would be the cancel zone changes nothing: the
    // tracked point stays at kButton.
    QTest::touchEvent(m_window.get(), device).stationary(0).press(1, QPoint(300, 300));
    QTest::touchEvent(m_window.get(), device).stationary(0).move(1, QPoint(300, 200));
    QVERIFY(!view->isTrashCanRocking());
    QCOMPARE(m_recorder->curTouchPoint(), QPointF(kButton));
    // The other finger lifts: still recording.
    QTest::touchEvent(m_window.get(), device).stationary(0).release(1, QPoint(300, 200));
    QCOMPARE(UIViewAnimation::count(), 1);
    // Only point 0 moves the take: y 400 is in the cancel zone, y 630 is back in the send zone.
    QTest::touchEvent(m_window.get(), device).move(0, QPoint(187, 400));
    QVERIFY(view->isTrashCanRocking());
    QTest::touchEvent(m_window.get(), device).move(0, QPoint(187, 630));
    QVERIFY(!view->isTrashCanRocking());
    QTest::touchEvent(m_window.get(), device).release(0, QPoint(187, 630));
    // 25 ticks is 2.5 s, past the minimum, so lifting point 0 in the send zone keeps the take.
    QCOMPARE(m_host.takes.size(), 1);
}

void TestChatVoiceRecorderVC::liftBeforeTheOverlayIsUpIsNotSeen()
{
    Animations::setEnabled(true);
    // The guard turns animations off again even when a failed check returns early from this test.
    const auto restore = qScopeGuard([] { Animations::setEnabled(false); });
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // The recorder's touch listening is seen through the observer count for "nScreenTouch", taken
    // before start.
    const int observers = center.observerCount(QStringLiteral("nScreenTouch"));
    start();
    Touch::release(m_window.get(), kButton);
    // With animations on, the overlay is still appearing when the finger lifts, and that lift does
    // not end the take.
    QCOMPARE(UIViewAnimation::count(), 1);
    // Once it is up, the next touch to end anywhere ends the take.
    QTRY_COMPARE(center.observerCount(QStringLiteral("nScreenTouch")), observers + 1);
    // Brings the take to 2.5 s so it is long enough to keep.
    ticksTo(25);
    // The tap lands at (40, 100), far above the send band, yet the take is kept and the overlay
    // removed.
    Touch::tap(m_window.get(), QPoint(40, 100));
    QTRY_COMPARE(m_host.takes.size(), 1);
    QTRY_COMPARE(UIViewAnimation::count(), 0);
}

void TestChatVoiceRecorderVC::refusedMicrophoneAndInterruption_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("no microphone") << true;
    QTest::newRow("a call comes in") << false;
}

void TestChatVoiceRecorderVC::refusedMicrophoneAndInterruption()
{
    QFETCH(bool, refused);
    AudioStandIns::setInputAvailable(!refused);
    start();
    if (!refused) {
        // On the call row 3.0 s are recorded before the interruption, yet the count afterwards is
        // 0, so that sound does not count towards the minimum.
        ticks(30);
        AudioStandIns::lastInput()->interrupt();
    }
    ticks(30);
    // In both rows the recorder counts no time while the clock keeps moving.
    QCOMPARE(m_recorder->curCount(), 0.0);
    // The overlay stays until the finger lifts; the take is then too short.
    QCOMPARE(UIViewAnimation::count(), 1);
    Touch::release(m_window.get(), kButton);
    QVERIFY(m_host.takes.isEmpty());
    QVERIFY(!QFile::exists(takePath()));
    QVERIFY(StatusOverlay::current());
    QCOMPARE(StatusOverlay::current()->status(), QStringLiteral("录音时间过短!"));
}

void TestChatVoiceRecorderVC::badNamesStartNothing_data()
{
    QTest::addColumn<QString>("name");
    // Every name is refused: one climbs out of Audio through "..", one is absolute, one has no ID
    // after the folder, one names another folder.
    QTest::newRow("climbs out") << "Audio/../tmvLoginUser";
    QTest::newRow("absolute") << "/etc/x";
    QTest::newRow("empty id") << "Audio/";
    QTest::newRow("other folder") << "Images/1";
}

void TestChatVoiceRecorderVC::badNamesStartNothing()
{
    QFETCH(QString, name);
    // Taken before the call so any delayed step the call queued would show as a larger count.
    const int pending = Delay::pendingCount();
    QVERIFY(!m_recorder->beginRecordByFileName(name));
    QCOMPARE(UIViewAnimation::count(), 0);
    QVERIFY(!m_recorder->recorder());
    QVERIFY(AudioSession::sharedInstance().calls().isEmpty());
    QCOMPARE(Delay::pendingCount(), pending);
    // Neither the documents folder nor Audio gains a file.
    QVERIFY(QDir(m_home->documents()).entryList(QDir::Files).isEmpty());
    QVERIFY(QDir(m_home->documents() + QStringLiteral("/Audio")).entryList(QDir::Files).isEmpty());
}

void TestChatVoiceRecorderVC::looksAt375And320()
{
    // Both screen sizes run in one test, each with its own window and recorder.
    for (const QSizeF size : {ScreenMetrics::defaultSize, ScreenMetrics::narrowSize}) {
        ScreenMetrics::setSize(size);
        Window window;
        window.makeKeyAndVisible();
        showSampleScreen(window);
        ChatVoiceRecorderVC recorder;
        QVERIFY(recorder.beginRecordByFileName(QStringLiteral("Audio/5502")));
        ChatRecordVI *view = recorder.recorderView();
        // The overlay is centered on the screen at either size.
        QCOMPARE(view->geometry().center(), QRect(QPoint(0, 0), size.toSize()).center());
        // The finger sits 30 points above the bottom edge, where lifting sends.
        const QPoint finger(int(size.width() / 2), int(size.height() - 30));
        Touch::press(&window, finger);
        ticks(5, -22);
        Shots::save(&window, "voice", QStringLiteral("recorder-%1").arg(size.width()));
        Touch::move(&window, QPoint(finger.x(), int(size.height() - 200)));
        Shots::save(&window, "voice", QStringLiteral("recorder-cancel-%1").arg(size.width()));
        QCOMPARE(view->countDownLabel()->text(), QStringLiteral("松开撤销"));
        Touch::move(&window, finger);
        // 1100 more ticks reach the countdown stage without reaching 120 s, so the lift that
        // follows keeps the take.
        ticks(1100);
        Shots::save(&window, "voice", QStringLiteral("recorder-countdown-%1").arg(size.width()));
        Touch::release(&window, finger);
        Shots::save(&window, "voice", QStringLiteral("recorder-kept-%1").arg(size.width()));
        QVERIFY(!StatusOverlay::current());
        // A second take ended by a plain tap shows the too-short message for the last picture;
        // dismissing it keeps the next size's pictures clear.
        QVERIFY(recorder.beginRecordByFileName(QStringLiteral("Audio/5503")));
        Touch::tap(&window, finger);
        Shots::save(&window, "voice", QStringLiteral("recorder-too-short-%1").arg(size.width()));
        QVERIFY(StatusOverlay::current());
        StatusOverlay::dismiss();
    }
    // Restores the default size and makes the member window key again, so cleanup finds the state
    // init left.
    ScreenMetrics::reset();
    m_window->makeKeyAndVisible();
}

QTEST_MAIN(TestChatVoiceRecorderVC)
#include "tst_chatvoicerecordervc.moc"
