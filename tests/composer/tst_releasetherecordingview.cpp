#include "../platform/ui/SampleScreen.h"
#include "Shots.h"
#include "TestHome.h"
#include "Touch.h"

#include "composer/ReleaseTheRecordingView.h"
#include "kit/ui/QDAlerterView.h"
#include "platform/media/AudioCapture.h"
#include "platform/media/AudioSession.h"
#include "platform/media/AudioStandIns.h"
#include "platform/media/AudioWav.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Delay.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QRegion>
#include <QScopeGuard>
#include <QTest>

namespace {
// Stands in as the panel's delegate: each clip path the panel hands over through clickComplete is
// appended, so a test can count hand-overs and see which file went.
class Host : public QObject, public ReleaseTheRecordingDelegate
{
public:
    void clickComplete(const QString &path) override { paths.append(path); }
    QStringList paths;
};
} // namespace

// The composer's voice panel over a screen: taps through the window, time on the layer's clock,
// sound from the stand-in microphone.
class TestReleaseTheRecordingView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void clipIsNamedByItsStartTime();
    void levelBar_data();
    void levelBar();
    void finishingEarlyKeepsRecording();
    void finishingHandsTheClipOver();
    void stopsByItselfAt300Seconds();
    void clearDataResetsWhatTheUserSees();
    void noAudioFolderRecordsNothing();
    void noMicrophoneSaysSoAndGoesBackToTheStart_data();
    void noMicrophoneSaysSoAndGoesBackToTheStart();
    void inputLostLaterKeepsTheSecondsTaken();
    void noMicrophoneMessageReadsClearOfThePicture_data();
    void noMicrophoneMessageReadsClearOfThePicture();
    void looksAt375And320();

private:
    // Passes seconds on the layer's clock, feeding the microphone at the level all along.
    void pass(double seconds, double dB = -30)
    {
        // The tick count is rounded, so a time that is not a whole number of ticks lands on the
        // nearest tick; the input is looked up on every tick and skipped while there is none, so
        // time also passes when no input was ever opened.
        for (int i = 0; i < qRound(seconds / ReleaseTheRecordingView::kMeterTick); ++i) {
            if (BufferAudioInput *input = AudioStandIns::lastInput())
                input->feedLevel(ReleaseTheRecordingView::kMeterTick, dB);
            Delay::fastForward(ReleaseTheRecordingView::kMeterTick);
        }
    }
    ReleaseTheRecordingView *makePanel()
    {
        const QSizeF size = ScreenMetrics::size();
        // The panel spans the screen width and the screen height less 64, and sits in the top
        // controller's view; the level-bar and button checks measure against this height.
        auto *panel = new ReleaseTheRecordingView(QRectF(0, 0, size.width(), size.height() - 64),
                                                  m_nav->topViewController()->view());
        panel->setDelegate(&m_host);
        panel->show();
        return panel;
    }
    // Returns the first AlertView under the window, or null when none is up; tests rely on null to
    // see that an alert has gone.
    AlertView *alert() const { return m_window->findChild<AlertView *>(); }
    QStringList toasts() const
    {
        // Only visible alerters count, so a tip that has already gone is not reported.
        QStringList texts;
        for (QDAlerterView *tip : m_window->findChildren<QDAlerterView *>())
            if (tip->isVisible())
                texts << tip->lableMessage()->text();
        return texts;
    }
    QStringList audioFiles() const
    {
        // Bare file names in Documents/Audio under the test home, part files of a running take
        // included.
        return QDir(m_home->documents() + QStringLiteral("/Audio")).entryList(QDir::Files);
    }

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<Window> m_window;
    NavigationController *m_nav = nullptr;
    Host m_host;
};

void TestReleaseTheRecordingView::initTestCase()
{
    // With animations off, shows and hides take effect at once, so visibility can be checked right
    // after a tap.
    Animations::setEnabled(false);
    // The fixed clock makes the clip name predictable: its time printed as year, month, day, hour,
    // minute and second is the file name checked in clipIsNamedByItsStartTime.
    ReleaseTheRecordingView::setClock([] { return QDateTime(QDate(2016, 3, 3), QTime(14, 5, 9)); });
}

void TestReleaseTheRecordingView::init()
{
    m_home = std::make_unique<TestHome>();
    AudioStandIns::install();
    AudioSession::sharedInstance().reset();
    m_window = std::make_unique<Window>();
    m_nav = showSampleScreen(*m_window);
    m_host.paths.clear();
}

void TestReleaseTheRecordingView::cleanup()
{
    m_window.reset();
    AudioStandIns::uninstall();
    m_home.reset();
}

void TestReleaseTheRecordingView::clipIsNamedByItsStartTime()
{
    ReleaseTheRecordingView *panel = makePanel();
    QCOMPARE(panel->playButton()->title(), QStringLiteral("开始录音"));
    QVERIFY(Touch::tap(panel->playButton()));
    QCOMPARE(panel->playButton()->title(), QStringLiteral("完成录制"));
    const QString expected = m_home->documents() + QStringLiteral("/Audio/20160303140509.wav");
    QCOMPARE(panel->audioPath(), expected);
    // Starting sets the shared session up in this order: play-and-record category, active, speaker
    // output.
    QCOMPARE(AudioSession::sharedInstance().calls(),
             QStringList({"category:PlayAndRecord", "active:1", "speaker:1"}));
    QVERIFY(AudioStandIns::lastInput()->isRunning());
    // While it records the take is a part file beside its name: a kill leaves no clip whose
    // header says nothing was recorded. Finished, the name holds the whole take.
    pass(1.2);
    // After 1.2 s the final name does not exist yet; the only file is the part file, carrying the
    // final name, an extra part and the .part ending.
    QVERIFY(!QFile::exists(expected));
    QCOMPARE(audioFiles().size(), 1);
    QVERIFY(audioFiles().first().startsWith(QStringLiteral("20160303140509.wav.")));
    QVERIFY(audioFiles().first().endsWith(QStringLiteral(".part")));
    QVERIFY(Touch::tap(panel->playButton()));
    // The finishing tap leaves only the final name; 1.2 s of 8000 samples a second at two bytes
    // each is 19200 data bytes, written as 12 * 1600.
    QCOMPARE(audioFiles(), QStringList{QStringLiteral("20160303140509.wav")});
    QCOMPARE(AudioWav::read(expected).dataBytes, 12 * 1600);
}

void TestReleaseTheRecordingView::levelBar_data()
{
    // Heights climb by 7 a row as the level rises; -120 stands for silence and gives a hidden bar,
    // and -3 keeps the height set by the ticks before it.
    QTest::addColumn<double>("dB");
    QTest::addColumn<int>("height");
    // -1: the bar keeps the height it had.
    QTest::newRow("silence") << -120.0 << 0;
    QTest::newRow("-50") << -50.0 << 7;
    QTest::newRow("-35") << -35.0 << 14;
    QTest::newRow("-27") << -27.0 << 21;
    QTest::newRow("-22") << -22.0 << 28;
    QTest::newRow("-17") << -17.0 << 35;
    QTest::newRow("-12") << -12.0 << 42;
    QTest::newRow("-7") << -7.0 << 49;
    QTest::newRow("-3 leaves it") << -3.0 << -1;
}

void TestReleaseTheRecordingView::levelBar()
{
    QFETCH(double, dB);
    QFETCH(int, height);
    ReleaseTheRecordingView *panel = makePanel();
    QVERIFY(Touch::tap(panel->playButton()));
    // A first 0.3 s at -22 sets a known height of 28, so the -3 row can show that the height is
    // kept rather than reset.
    pass(0.3, -22);
    QCOMPARE(panel->blueView()->height(), 28);
    pass(0.3, dB);
    const int expected = height < 0 ? 28 : height;
    // A zero height means the bar is hidden rather than drawn empty.
    QCOMPARE(panel->blueView()->isVisible(), expected > 0);
    if (expected > 0)
        QCOMPARE(panel->blueView()->height(), expected);
    // It grows upwards from 55 above the panel's centre.
    if (expected > 0)
        QVERIFY(qAbs(panel->blueView()->geometry().bottom() + 1 - (panel->height() / 2.0 - 55)) <= 0.5);
}

void TestReleaseTheRecordingView::finishingEarlyKeepsRecording()
{
    ReleaseTheRecordingView *panel = makePanel();
    QVERIFY(Touch::tap(panel->playButton()));
    // Half a second is too short: the finishing tap only raises an alert, while the recording, the
    // panel and the delegate stay as they were.
    pass(0.5);
    QVERIFY(Touch::tap(panel->playButton()));
    QVERIFY(alert());
    QCOMPARE(alert()->title(), QStringLiteral("提示"));
    QCOMPARE(alert()->message(), QStringLiteral("录音时长过短,请继续录制"));
    QCOMPARE(alert()->buttonTitleAtIndex(0), QStringLiteral("OK"));
    QVERIFY(panel->recorder()->isRecording());
    QVERIFY(panel->isVisible());
    QVERIFY(m_host.paths.isEmpty());
    QVERIFY(Touch::tap(alert()->buttonAtIndex(0)));
    QTRY_VERIFY(!alert());

    // Still counting: a little later the finish goes through.
    pass(0.7);
    // 0.5 + 0.7 = 1.2 s shows as 1", whole seconds, and now the finish is accepted.
    QCOMPARE(panel->leftLbl()->text(), QStringLiteral("1\""));
    QVERIFY(Touch::tap(panel->playButton()));
    QCOMPARE(m_host.paths.size(), 1);
}

void TestReleaseTheRecordingView::finishingHandsTheClipOver()
{
    ReleaseTheRecordingView *panel = makePanel();
    QVERIFY(Touch::tap(panel->playButton()));
    pass(1.2);
    QCOMPARE(panel->leftLbl()->text(), QStringLiteral("1\""));
    QVERIFY(Touch::tap(panel->playButton()));
    QVERIFY(!alert());
    // A long enough finish hands over exactly one path, the panel's own, hides the panel and
    // returns it to the start title with the recorder stopped.
    QCOMPARE(m_host.paths, QStringList{panel->audioPath()});
    QVERIFY(!panel->isVisible());
    QCOMPARE(panel->playButton()->title(), QStringLiteral("开始录音"));
    QVERIFY(!panel->recorder()->isRecording());
    // A WAV holding the 1.2 s fed: 8000 samples a second of 16 bits.
    QFile wav(panel->audioPath());
    QVERIFY(wav.open(QIODevice::ReadOnly));
    QCOMPARE(wav.read(4), QByteArray("RIFF"));
    // 44 bytes of header plus at least one second of 16-bit samples at 8000 a second, 16000 bytes;
    // the 1.2 s fed would be 19200.
    QVERIFY(wav.size() >= 44 + 16000);
    // The level bar rests at 11.
    QCOMPARE(panel->blueView()->height(), 11);
}

void TestReleaseTheRecordingView::stopsByItselfAt300Seconds()
{
    ReleaseTheRecordingView *panel = makePanel();
    QVERIFY(Touch::tap(panel->playButton()));
    // The right label shows the 300-second limit from the start.
    QCOMPARE(panel->rightLbl()->text(), QStringLiteral("300\""));
    pass(150);
    QCOMPARE(panel->leftLbl()->text(), QStringLiteral("150\""));
    // 150 of 300 seconds gives a progress of 0.5.
    QCOMPARE(panel->progress(), 0.5);
    // Another 151 s would reach 301; the count stops at 300 with progress 1.0 and recording
    // stopped, yet the button keeps its finish title, so the take is handed over only by the tap
    // after the alert.
    pass(151);
    QCOMPARE(panel->curCount(), 300);
    QCOMPARE(panel->leftLbl()->text(), QStringLiteral("300\""));
    QCOMPARE(panel->progress(), 1.0);
    QVERIFY(!panel->recorder()->isRecording());
    QCOMPARE(panel->playButton()->title(), QStringLiteral("完成录制"));
    QVERIFY(alert());
    QCOMPARE(alert()->message(), QStringLiteral("已达到最大录音时间,请点击完成录制!"));
    QCOMPARE(alert()->buttonTitleAtIndex(0), QStringLiteral("确定"));
    QVERIFY(Touch::tap(alert()->buttonAtIndex(0)));
    QTRY_VERIFY(!alert());
    QVERIFY(m_host.paths.isEmpty());
    QVERIFY(Touch::tap(panel->playButton()));
    QCOMPARE(m_host.paths, QStringList{panel->audioPath()});
}

void TestReleaseTheRecordingView::clearDataResetsWhatTheUserSees()
{
    ReleaseTheRecordingView *panel = makePanel();
    QVERIFY(Touch::tap(panel->playButton()));
    pass(3.0);
    // The timer is stopped before clearData; the counter, progress and title then go back to the
    // start state.
    panel->stopTimer();
    panel->clearData();
    QCOMPARE(panel->leftLbl()->text(), QStringLiteral("0\""));
    QCOMPARE(panel->progress(), 0.0);
    QCOMPARE(panel->playButton()->title(), QStringLiteral("开始录音"));
    // The clip stays on disk; the next start makes a new one.
    QVERIFY(QFile::exists(panel->audioPath()));
    // With the timer stopped, more passing time leaves the counter at 0".
    pass(2.0);
    QCOMPARE(panel->leftLbl()->text(), QStringLiteral("0\""));
}

void TestReleaseTheRecordingView::noAudioFolderRecordsNothing()
{
    // A file where the folder should be.
    m_home->writeFile(QStringLiteral("Documents/Audio"), "x");
    ReleaseTheRecordingView *panel = makePanel();
    // The panel must log this warning when it cannot record; QTest fails the test if the expected
    // message never comes.
    QTest::ignoreMessage(QtWarningMsg, "发生错误，请重新录制");
    QVERIFY(Touch::tap(panel->playButton()));
    // No recorder is made, and any input that was opened is not running.
    QVERIFY(!panel->recorder());
    QVERIFY(!AudioStandIns::lastInput() || !AudioStandIns::lastInput()->isRunning());
    pass(2.0);
    QCOMPARE(panel->leftLbl()->text(), QStringLiteral("0\""));
    // The next tap starts over rather than handing over nothing.
    QVERIFY(Touch::tap(panel->playButton()));
    QCOMPARE(panel->playButton()->title(), QStringLiteral("开始录音"));
    QVERIFY(m_host.paths.isEmpty());
}

void TestReleaseTheRecordingView::noMicrophoneSaysSoAndGoesBackToTheStart_data()
{
    // Two ways to lose the microphone: refused before the tap, or opened and interrupted after
    // half a second.
    QTest::addColumn<bool>("refusedAtStart");
    QTest::newRow("no microphone") << true;
    QTest::newRow("the input fails once opened") << false;
}

void TestReleaseTheRecordingView::noMicrophoneSaysSoAndGoesBackToTheStart()
{
    QFETCH(bool, refusedAtStart);
    AudioStandIns::setInputAvailable(!refusedAtStart);
    ReleaseTheRecordingView *panel = makePanel();
    QVERIFY(Touch::tap(panel->playButton()));
    if (!refusedAtStart) {
        pass(0.5);
        AudioStandIns::lastInput()->interrupt();
    }
    // The toast is waited for, since it need not be up when the tap or interrupt returns.
    QTRY_COMPARE(toasts(), QStringList{QStringLiteral("无法录音,请检查麦克风")});
    // Back where it was before the tap: no clock running, no file, the start button.
    QCOMPARE(panel->playButton()->title(), QStringLiteral("开始录音"));
    pass(3.0);
    QCOMPARE(panel->leftLbl()->text(), QStringLiteral("0\""));
    QCOMPARE(panel->progress(), 0.0);
    // At rest the level bar shows 11, the same height a finished take leaves.
    QCOMPARE(panel->blueView()->height(), 11);
    // Even the row that recorded half a second leaves no file, part file included; the listing
    // goes into the failure message.
    QVERIFY2(audioFiles().isEmpty(), qPrintable(audioFiles().join(' ')));
    QVERIFY(!alert());
    QVERIFY(m_host.paths.isEmpty());

    // With the microphone back the next tap records.
    AudioStandIns::setInputAvailable(true);
    QVERIFY(Touch::tap(panel->playButton()));
    QCOMPARE(panel->playButton()->title(), QStringLiteral("完成录制"));
    pass(1.2);
    QCOMPARE(panel->leftLbl()->text(), QStringLiteral("1\""));
    QVERIFY(Touch::tap(panel->playButton()));
    QCOMPARE(m_host.paths, QStringList{panel->audioPath()});
}

void TestReleaseTheRecordingView::inputLostLaterKeepsTheSecondsTaken()
{
    ReleaseTheRecordingView *panel = makePanel();
    QVERIFY(Touch::tap(panel->playButton()));
    pass(2.2);
    QCOMPARE(panel->leftLbl()->text(), QStringLiteral("2\""));
    AudioStandIns::lastInput()->interrupt();
    // The clock stops where the sound stopped; the take is finished by the button.
    pass(3.0);
    QCOMPARE(panel->leftLbl()->text(), QStringLiteral("2\""));
    QCOMPARE(panel->playButton()->title(), QStringLiteral("完成录制"));
    // Losing the input mid-take shows no toast and keeps the finish title, unlike a loss at the
    // start.
    QVERIFY(toasts().isEmpty());
    QVERIFY(Touch::tap(panel->playButton()));
    QVERIFY(!alert());
    QCOMPARE(m_host.paths, QStringList{panel->audioPath()});
    // The file keeps the 2.2 s fed before the interrupt: 2 * 16000 + 3200 = 35200 bytes at 16000
    // bytes a second.
    QCOMPARE(AudioWav::read(panel->audioPath()).dataBytes, 2 * 16000 + 3200);
}

void TestReleaseTheRecordingView::looksAt375And320()
{
    // Each size rebuilds the window and sample screen after the metrics change, because makePanel
    // reads ScreenMetrics; replacing m_window also destroys the previous panel.
    for (const QSize size : {QSize(375, 667), QSize(320, 568)}) {
        ScreenMetrics::setSize(QSizeF(size));
        m_window = std::make_unique<Window>();
        m_nav = showSampleScreen(*m_window);
        ReleaseTheRecordingView *panel = makePanel();
        Shots::save(m_window.get(), "composer", QStringLiteral("voice-panel-idle-%1").arg(size.width()));
        QVERIFY(Touch::tap(panel->playButton()));
        // At -17 the bar stands at 35 in the recording shot.
        pass(12.0, -17);
        Shots::save(m_window.get(), "composer", QStringLiteral("voice-panel-recording-%1").arg(size.width()));
        QVERIFY(panel->rect().contains(panel->playButton()->geometry()));
        // The button's lower edge sits 30 above the panel's bottom at both widths.
        QCOMPARE(panel->playButton()->geometry().bottom() + 1, panel->height() - 30);
        QCOMPARE(panel->leftLbl()->text(), QStringLiteral("12\""));
        panel->stopTimer();
    }
    // Restores the default size for the tests that follow.
    ScreenMetrics::reset();
}

void TestReleaseTheRecordingView::noMicrophoneMessageReadsClearOfThePicture_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::newRow("375") << ScreenMetrics::defaultSize;
    QTest::newRow("320") << ScreenMetrics::narrowSize;
}

// Read from the window's picture: the message's box, which stands where the microphone is drawn,
// shows one even colour around its words (nothing of the picture through it), the message keeps
// one line and no part of the microphone sticks out around the box; it is back once the message
// has gone.
void TestReleaseTheRecordingView::noMicrophoneMessageReadsClearOfThePicture()
{
    QFETCH(QSizeF, screen);
    // The fixture is rebuilt after the size is set, since init makes the window from the metrics
    // in force; the scope guard restores the size even when a check returns early.
    cleanup();
    ScreenMetrics::setSize(screen);
    auto reset = qScopeGuard([] { ScreenMetrics::reset(); });
    init();
    AudioStandIns::setInputAvailable(false);
    ReleaseTheRecordingView *panel = makePanel();
    // The microphone image's rectangle in window coordinates, used to show that the message box
    // lies over it.
    const QRect microphone(Touch::windowPoint(panel->audioImage(), QPoint(0, 0)),
                           panel->audioImage()->size());
    QVERIFY(Touch::tap(panel->playButton()));
    QTRY_COMPARE(toasts(), QStringList{QStringLiteral("无法录音,请检查麦克风")});
    QDAlerterView *tip = m_window->findChild<QDAlerterView *>();
    BoxView *box = tip->showAlerterView();
    const QRect boxArea(Touch::windowPoint(box, QPoint(0, 0)), box->size());
    QVERIFY(boxArea.intersects(microphone));
    const QImage picture = m_window->grab(boxArea).toImage();
    QRegion words;
    for (Label *label : {tip->lableTitle(), tip->lableMessage()})
        words += label->geometry().adjusted(-2, -2, 2, 2);
    // The reference colour is read 4 pixels below the box's top at its middle; every pixel at
    // least 6 from the edges and outside the words grown by 2 pixels must match its grey level
    // within 3.
    const QRgb even = picture.pixel(box->width() / 2, 4);
    int stray = 0;
    for (int y = 6; y < picture.height() - 6; ++y)
        for (int x = 6; x < picture.width() - 6; ++x)
            if (!words.contains(QPoint(x, y)) && qAbs(qGray(picture.pixel(x, y)) - qGray(even)) > 3)
                ++stray;
    QCOMPARE(stray, 0);
    // Staying under 1.5 line spacings of its font means the message keeps to one line.
    QVERIFY(tip->lableMessage()->height() < 1.5 * QFontMetricsF(tip->lableMessage()->font()).lineSpacing());
    Shots::save(m_window.get(), "composer", QStringLiteral("no-microphone-%1").arg(int(screen.width())));
    // While the message is up, the microphone image and level bar are hidden, so none of them
    // shows around the box.
    QVERIFY(!panel->audioImage()->isVisible());
    QVERIFY(!panel->blueView()->isVisible());
    // Just over one second later the toast has gone and both come back.
    Delay::fastForward(1.01);
    QVERIFY(toasts().isEmpty());
    QTRY_VERIFY(panel->audioImage()->isVisible());
    QVERIFY(panel->blueView()->isVisible());
}

QTEST_MAIN(TestReleaseTheRecordingView)
#include "tst_releasetherecordingview.moc"
