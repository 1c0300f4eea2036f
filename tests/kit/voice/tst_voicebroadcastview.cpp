#include "../../platform/ui/SampleScreen.h"
#include "Shots.h"
#include "TestHome.h"
#include "Touch.h"
#include "WavFiles.h"

#include "kit/voice/voiceBroadcastView.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/AudioStandIns.h"
#include "platform/services/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Delay.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"

#include <QFile>
#include <QTest>

namespace {
// The layer's timers re-arm after each tick, so time moves a second at a time.
void passSeconds(int n)
{
    // With n of zero or less the loop never runs and no time passes.
    for (int i = 0; i < n; ++i)
        Delay::fastForward(1.0);
}

// Delegate that only counts deleteForkClick calls in taps, so a test can check that one tap on the
// fork label reaches the delegate exactly once.
class ForkCounter : public QObject, public voiceBroadcastViewDelegate
{
public:
    void deleteForkClick() override { ++taps; }
    int taps = 0;
};
} // namespace

// The voice player bar as a host shows it, driven by taps through the window and the layer's clock.
class TestVoiceBroadcastView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void progressTicksThenIdles_data();
    void progressTicksThenIdles();
    void tapWhilePlayingStopsAndRewinds();
    void missingFileAlerts();
    void unreadableFileEndsAtFirstTick();
    void startingStopsTheOtherPlayer();
    void forkShowsOnlyWhenAsked();
    void newFrameShowsIdleButKeepsTheClip();
    void removePlayerDeletesTheClip();
    void looksAt375And320();

private:
    // Writes a tone of int(seconds * 8000) samples to Documents/Audio/<name>.wav in the test home
    // and returns the absolute path; for example, 5.7 s gives 45600 and 0.6 s gives 4800. Reusing
    // a name overwrites the earlier file.
    QString clip(const QString &name, double seconds)
    {
        const QString relative = QStringLiteral("Documents/Audio/") + name + QStringLiteral(".wav");
        m_home->writeFile(relative, WavFiles::tone(int(seconds * 8000)));
        return m_home->path() + QLatin1Char('/') + relative;
    }
    // The frame starts at (15, 80), is 100 narrower than the navigation view and is 50 high. It is
    // parented to that view, so the window owns it and cleanup destroys it. The fork flag is set
    // before show so the first layout already has the right fork visibility.
    voiceBroadcastView *makeBar(bool fork = false)
    {
        auto *bar = new voiceBroadcastView(QRectF(15, 80, m_nav->view()->width() - 100, 50), m_nav->view());
        bar->setIsShowFork(fork);
        bar->show();
        return bar;
    }

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<Window> m_window;
    // Not owned; showSampleScreen returns it and it lives as long as m_window.
    NavigationController *m_nav = nullptr;
};

void TestVoiceBroadcastView::initTestCase()
{
    // Runs once for the whole test object, before any window is built.
    Animations::setEnabled(false);
}

void TestVoiceBroadcastView::init()
{
    m_home = std::make_unique<TestHome>();
    AudioStandIns::install();
    m_window = std::make_unique<Window>();
    m_nav = showSampleScreen(*m_window);
}

void TestVoiceBroadcastView::cleanup()
{
    m_window.reset();
    AudioStandIns::uninstall();
    m_home.reset();
}

void TestVoiceBroadcastView::progressTicksThenIdles_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("label");
    // The label shows whole seconds truncated, not rounded: 5.7 s shows 5" and 0.6 s shows 0".
    QTest::newRow("5.7 s") << 5.7 << "5\"";
    QTest::newRow("2 s") << 2.0 << "2\"";
    QTest::newRow("0.6 s") << 0.6 << "0\"";
}

void TestVoiceBroadcastView::progressTicksThenIdles()
{
    QFETCH(double, seconds);
    QFETCH(QString, label);
    voiceBroadcastView *bar = makeBar();
    bar->setSoundRecordingPath(clip(QStringLiteral("77"), seconds));
    QCOMPARE(bar->lbl_audioLbl()->text(), label);
    // times() keeps the measured length as a fraction, so it is compared within a tolerance rather
    // than against the label.
    QVERIFY(qAbs(bar->times() - seconds) < 1e-9);

    QStringList heard;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(
        &observer, QStringLiteral("playAudio"), [&](const auto &) {
            heard.append(AudioStandIns::lastOutput() && AudioStandIns::lastOutput()->isPlaying() ? "after"
                                                                                                 : "before");
        });
    QVERIFY(Touch::tap(bar->btn_playAudioBtn()));
    QCOMPARE(heard, QStringList{"before"});
    QVERIFY(bar->btn_playAudioBtn()->isSelected());
    QVERIFY(AudioStandIns::lastOutput()->isPlaying());

    // Progress uses whole seconds as the denominator: for 5.7 s the five ticks give 0.2, 0.4 …
    // 1.0. For 0.6 s whole is 0 and the loop is skipped.
    const int whole = int(seconds);
    for (int tick = 1; tick <= whole; ++tick) {
        Delay::fastForward(1.0);
        QCOMPARE(bar->timerCount(), tick);
        QCOMPARE(bar->progress(), double(tick) / whole);
        QVERIFY(bar->btn_playAudioBtn()->isSelected());
    }
    // The bar only notices the end on its next tick; that tick clears selection, progress and the
    // tick count.
    AudioStandIns::lastOutput()->finish();
    Delay::fastForward(1.0);
    QVERIFY(!bar->btn_playAudioBtn()->isSelected());
    QCOMPARE(bar->progress(), 0.0);
    QCOMPARE(bar->timerCount(), 0);
    // Three more seconds with the count still at 0 show that the timer stopped rather than
    // restarted.
    passSeconds(3);
    QCOMPARE(bar->timerCount(), 0);
}

void TestVoiceBroadcastView::tapWhilePlayingStopsAndRewinds()
{
    voiceBroadcastView *bar = makeBar();
    bar->setSoundRecordingPath(clip(QStringLiteral("78"), 5.7));
    QVERIFY(Touch::tap(bar->btn_playAudioBtn()));
    passSeconds(2);
    QCOMPARE(bar->timerCount(), 2);
    // Kept so the same output object can be checked after the stop and the restart.
    CommandAudioOutput *output = AudioStandIns::lastOutput();
    QVERIFY(Touch::tap(bar->btn_playAudioBtn()));
    QVERIFY(!output->isPlaying());
    QVERIFY(!bar->btn_playAudioBtn()->isSelected());
    QCOMPARE(bar->progress(), 0.0);
    QCOMPARE(bar->playerOne()->currentTime(), 0.0);
    // Played again from the start.
    QVERIFY(Touch::tap(bar->btn_playAudioBtn()));
    // The restart reuses the rewound player, so the same output begins again at 0 ms.
    QCOMPARE(output->startedAtMs(), 0);
    QVERIFY(output->isPlaying());
}

void TestVoiceBroadcastView::missingFileAlerts()
{
    voiceBroadcastView *bar = makeBar();
    bar->setSoundRecordingPath(clip(QStringLiteral("79"), 3.2));
    // An exact compare works here because 3.2 s was written as 25600 samples.
    QCOMPARE(bar->times(), 3.2);
    // A path that does not exist shows an AlertView with this title, message and single button,
    // and leaves the earlier clip's length in place.
    bar->setSoundRecordingPath(m_home->documents() + QStringLiteral("/Audio/none.wav"));
    auto *alert = m_window->findChild<AlertView *>();
    QVERIFY(alert);
    QCOMPARE(alert->title(), QStringLiteral("提示"));
    QCOMPARE(alert->message(), QStringLiteral("音频不存在"));
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("确定"));
    // The earlier measurement stays.
    QCOMPARE(bar->times(), 3.2);
    QVERIFY(Touch::tap(alert->buttonAtIndex(0)));
    // QTRY because the alert may leave the window only after its dismissal finishes.
    QTRY_VERIFY(!m_window->findChild<AlertView *>());

    // An empty path does nothing at all.
    bar->setSoundRecordingPath(QString());
    QVERIFY(!m_window->findChild<AlertView *>());
}

void TestVoiceBroadcastView::unreadableFileEndsAtFirstTick()
{
    voiceBroadcastView *bar = makeBar();
    // Bytes that are not a WAV file give no player and a 0" label.
    m_home->writeFile(QStringLiteral("Documents/Audio/80.wav"), "not a clip");
    bar->setSoundRecordingPath(m_home->documents() + QStringLiteral("/Audio/80.wav"));
    QVERIFY(!bar->playerOne());
    QCOMPARE(bar->lbl_audioLbl()->text(), QStringLiteral("0\""));
    // A tap still selects the button even though no output is created; the first tick then returns
    // the bar to idle.
    QVERIFY(Touch::tap(bar->btn_playAudioBtn()));
    QVERIFY(bar->btn_playAudioBtn()->isSelected());
    QVERIFY(!AudioStandIns::lastOutput());
    Delay::fastForward(1.0);
    QVERIFY(!bar->btn_playAudioBtn()->isSelected());
}

void TestVoiceBroadcastView::startingStopsTheOtherPlayer()
{
    voiceBroadcastView *first = makeBar();
    first->setSoundRecordingPath(clip(QStringLiteral("81"), 4));
    voiceBroadcastView *second = makeBar();
    second->move(15, 200);
    second->setSoundRecordingPath(clip(QStringLiteral("82"), 4));
    // Handing the second bar the first bar's player is what lets starting the second stop the
    // first.
    second->setSelectPlay(first->playerOne());
    QVERIFY(Touch::tap(first->btn_playAudioBtn()));
    QVERIFY(first->playerOne()->isPlaying());
    QVERIFY(Touch::tap(second->btn_playAudioBtn()));
    QVERIFY(!first->playerOne()->isPlaying());
    QVERIFY(second->playerOne()->isPlaying());
}

void TestVoiceBroadcastView::forkShowsOnlyWhenAsked()
{
    ForkCounter counter;
    // This bar also has the delegate but is never tapped, so the single count comes only from the
    // fork bar.
    voiceBroadcastView *plain = makeBar(false);
    plain->setDelegate(&counter);
    QVERIFY(!plain->lbl_forkLbl()->isVisible());
    voiceBroadcastView *withFork = makeBar(true);
    withFork->move(15, 200);
    withFork->setDelegate(&counter);
    QVERIFY(withFork->lbl_forkLbl()->isVisible());
    // 10 left of the length label's right edge, 10 above the bar (W 275: label at 41 + 181.5).
    QCOMPARE(withFork->lbl_forkLbl()->geometry(), QRect(243, 0, 22, 22));
    QVERIFY(Touch::tap(withFork->lbl_forkLbl()));
    QCOMPARE(counter.taps, 1);
}

void TestVoiceBroadcastView::newFrameShowsIdleButKeepsTheClip()
{
    voiceBroadcastView *bar = makeBar(true);
    bar->setSoundRecordingPath(clip(QStringLiteral("83"), 3));
    QVERIFY(Touch::tap(bar->btn_playAudioBtn()));
    // Reframing while playing returns the bar to idle (0" and deselected), but it keeps the player
    // and the fork setting.
    bar->setFrame(QRectF(15, 300, 220, 50));
    QCOMPARE(bar->lbl_audioLbl()->text(), QStringLiteral("0\""));
    QVERIFY(!bar->btn_playAudioBtn()->isSelected());
    QVERIFY(bar->lbl_forkLbl()->isVisible());
    QVERIFY(bar->playerOne());
    // The audio image spans the new width of 220 and sits 10 in from the top and bottom of the
    // 50-high frame.
    QCOMPARE(bar->img_audioView()->geometry(), QRect(0, 10, 220, 30));
}

void TestVoiceBroadcastView::removePlayerDeletesTheClip()
{
    voiceBroadcastView *bar = makeBar();
    const QString path = clip(QStringLiteral("84"), 2);
    bar->setSoundRecordingPath(path);
    // Drops the player and deletes the clip file from disk.
    bar->removePlayer();
    QVERIFY(!bar->playerOne());
    QVERIFY(!QFile::exists(path));
    // A second removal with no player left must not fail.
    bar->removePlayer();
    // A new path prepares a new player.
    bar->setSoundRecordingPath(clip(QStringLiteral("85"), 2));
    QVERIFY(bar->playerOne());
}

void TestVoiceBroadcastView::looksAt375And320()
{
    // Each size sets ScreenMetrics before a local Window is built, so that window lays out at the
    // new size. The window is destroyed at the end of each pass.
    for (const QSize size : {QSize(375, 667), QSize(320, 568)}) {
        ScreenMetrics::setSize(QSizeF(size));
        Window window;
        NavigationController *nav = showSampleScreen(window);
        auto *strip = new BoxView(Qt::white, nav->view());
        strip->setGeometry(0, 70, size.width(), 70);
        // This bar sits inside a white 70-high strip rather than directly in the navigation view,
        // and it carries the fork label.
        auto *bar = new voiceBroadcastView(QRectF(15, 10, size.width() - 100, 50), strip);
        bar->setIsShowFork(true);
        bar->setSoundRecordingPath(clip(QStringLiteral("86"), 5.7));
        auto *plain = new voiceBroadcastView(QRectF(15, 150, size.width() - 100, 50), nav->view());
        plain->setSoundRecordingPath(clip(QStringLiteral("87"), 12.2));
        strip->show();
        plain->show();
        QVERIFY(Touch::tap(plain->btn_playAudioBtn()));
        passSeconds(4);
        // The screenshot is taken before the checks, so a failing size still leaves an image.
        Shots::save(&window, "voice", QStringLiteral("player-bar-%1").arg(size.width()));
        QCOMPARE(bar->lbl_audioLbl()->text(), QStringLiteral("5\""));
        QVERIFY(bar->rect().contains(bar->lbl_forkLbl()->geometry()));
        // 4 seconds of a 12.2 s clip gives 4 / 12, because progress divides by whole seconds.
        QCOMPARE(plain->progress(), 4.0 / 12);
    }
    // Restores the default size so later tests are not left at 320 wide.
    ScreenMetrics::reset();
}

QTEST_MAIN(TestVoiceBroadcastView)
#include "tst_voicebroadcastview.moc"
