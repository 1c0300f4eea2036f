/*
 * Checks VideoPlayerView, an embedded player with a close button and a bottom bar holding
 * play/pause, an elapsed clock, a seek slider with a buffer progress line, a total clock and a
 * full-screen button. Host opens it in kSelectFrame over a thumbnail and counts close callbacks.
 * ScriptedPlayback records player calls and drives readiness, position, buffering, stalls and
 * failure. Device orientation and the shared StatusBar are reset before each test,
 * Delay::fastForward steps the tap timers, and the last test swaps in real playback of a generated
 * MJPEG AVI.
 */
#include "kit/video/PlayerSlider.h"
#include "kit/video/VideoPlayerView.h"

#include "../../platform/media/MjpegAvi.h"
#include "../../platform/ui/SampleScreen.h"
#include "HeldClock.h"

#include "platform/media/ScriptedPlayback.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Delay.h"
#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/VideoSurface.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include "Shots.h"
#include "TestHome.h"
#include "Touch.h"

#include <QPointer>
#include <QtTest>

namespace {
// Button titles compared through title(): kPlay is expected whenever playback is not running,
// kPause while it runs, kEnterFull outside full screen and kLeaveFull inside it.
const QString kPlay = QStringLiteral("\u00A8");
const QString kPause = QStringLiteral("\u2260");
const QString kEnterFull = QStringLiteral("\u2264");
const QString kLeaveFull = QStringLiteral("\u2265");
// Default frame for open(); with it the container is 375x300 and the layout test's numbers follow
// from that width and height.
const QRectF kSelectFrame(0, 100, 375, 300);

// A window with a screen and a thumbnail button, and a player opened over it the way its callers
// open one: the frame, the clip, a black background, the thumbnail, then added to the window.
struct Host
{
    Window window;
    Button *thumbnail = nullptr;
    QPointer<VideoPlayerView> view;
    int closes = 0;

    Host() { showSampleScreen(window); }

    // Passing false for showFull makes the view enter full screen at once and hide its full-screen
    // button. The close callback is set last and only counts calls.
    VideoPlayerView *open(const QRectF &frame = kSelectFrame, bool showFull = true,
                          const QString &path = QStringLiteral("/tmp/clip.mp4"), bool network = false)
    {
        thumbnail = new Button(&window);
        thumbnail->setGeometry(20, 420, 120, 90);
        thumbnail->setBackgroundColor(QColor(60, 60, 60));
        thumbnail->show();
        view = new VideoPlayerView(frame, path, network);
        View::setBackgroundColor(view->content(), Qt::black);
        view->setIsShowFull(showFull);
        view->setAnimationView(thumbnail);
        window.addOverlay(view, false);
        view->show();
        view->setCloseView([this] { ++closes; });
        return view;
    }

    ScriptedPlayback *player() const { return static_cast<ScriptedPlayback *>(view->player()); }

    // Taps a control of the player where the user sees it, turned or not.
    void tap(QWidget *control)
    {
        // Maps the control's centre through the view, so controls drawn turned in full screen are
        // tapped where they appear on screen.
        Touch::tapAt(&window, view->mapToWindow(control, QRectF(control->rect()).center()));
    }
    // Finds the window point for a slider value. The share of the range places the thumb centre
    // between thumb/2 and width−thumb/2. For example, value 20 on 0–30 gives share 2/3, so x = t/2
    // + (235−t)·2/3 in a 235 px slider with thumb width t.
    QPoint thumbAt(double value) const
    {
        PlayerSlider *slider = view->slider();
        const double share = (value - slider->minimum()) / (slider->maximum() - slider->minimum());
        const qreal thumb = slider->thumbRect().width();
        return view->mapToWindow(
            slider, QPointF(thumb / 2 + (slider->width() - thumb) * share, slider->height() / 2.0));
    }
};
} // namespace

class TestVideoPlayerView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void clocks_data();
    void clocks();
    void sources_data();
    void sources();
    void readyPlaysAndFailedKeepsPlayDisabled();
    void controlsFollowTheLayoutTable();
    void normalLayoutAtBothWidths_data();
    void normalLayoutAtBothWidths();
    void seekingBackwardsFollowsOncePlaybackPassesTheValue();
    void pauseDragReleasePlaysAndTheNextTapPauses();
    void endOfPlayGoesBackToTheStart();
    void bufferUpdates_data();
    void bufferUpdates();
    void fullScreenFollowsTheDevice_data();
    void fullScreenFollowsTheDevice();
    void orientationOutsideFullScreenChangesNothing();
    void singleTapTogglesBarsAndDoubleTapSwitchesScaling();
    void notOfferingFullScreenEntersItAtOnce_data();
    void notOfferingFullScreenEntersItAtOnce();
    void zoomsOpenFromAndClosesIntoTheThumbnail();
    void playerAndObserversEndWithTheView();
    void playsARealClip();
};

void TestVideoPlayerView::initTestCase()
{
    Animations::setEnabled(false);
}

void TestVideoPlayerView::init()
{
    ScriptedPlayback::install();
    // Each test starts from orientation 1, which the full-screen rows treat as portrait, with the
    // status bar shown.
    Device::current().setOrientation(1);
    StatusBar::shared().setHidden(false);
}

void TestVideoPlayerView::cleanup()
{
    ScriptedPlayback::uninstall();
    Animations::setEnabled(false);
    ScreenMetrics::reset();
}

void TestVideoPlayerView::clocks_data()
{
    QTest::addColumn<double>("duration");
    QTest::addColumn<double>("elapsed");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("clock");
    // Clocks drop the fraction rather than round: 9.5 s shows 00:09 and 119.9 s shows 01:59. A 75
    // s total reads 01:15.
    QTest::newRow("9.6 s clip") << 9.6 << 9.5 << "00:09"
                                << "00:09";
    QTest::newRow("10.2 s into a longer clip") << 30.0 << 10.2 << "00:30"
                                               << "00:10";
    QTest::newRow("75 s clip") << 75.0 << 60.0 << "01:15"
                               << "01:00";
    QTest::newRow("300 s clip") << 300.0 << 119.9 << "05:00"
                                << "01:59";
}

void TestVideoPlayerView::clocks()
{
    QFETCH(double, duration);
    QFETCH(double, elapsed);
    QFETCH(QString, total);
    QFETCH(QString, clock);
    Host host;
    host.open();
    host.player()->becomeReady(duration);
    QCOMPARE(host.view->totalTime()->text(), total);
    QCOMPARE(host.view->scheduleTime()->text(), "00:00");
    host.player()->advanceTo(elapsed);
    QCOMPARE(host.view->scheduleTime()->text(), clock);
    // The slider value tracks the player's position exactly, not the truncated clock.
    QCOMPARE(host.view->slider()->value(), elapsed);
}

void TestVideoPlayerView::sources_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("network");
    QTest::addColumn<QUrl>("opened");
    QTest::newRow("local path with a space and Chinese")
        << QStringLiteral("/tmp/我的 视频.mp4") << false
        << QUrl::fromLocalFile(QStringLiteral("/tmp/我的 视频.mp4"));
    QTest::newRow("http address") << QStringLiteral("http://example.com/v/a.mp4") << true
                                  << QUrl(QStringLiteral("http://example.com/v/a.mp4"));
    QTest::newRow("ftp address") << QStringLiteral("ftp://example.com/a.mp4") << true << QUrl();
    QTest::newRow("file address as network") << QStringLiteral("file:///etc/passwd") << true << QUrl();
}

void TestVideoPlayerView::sources()
{
    QFETCH(QString, path);
    QFETCH(bool, network);
    QFETCH(QUrl, opened);
    // A failing source logs this warning while the view is being opened, so the ignore has to come
    // before open().
    if (opened.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, "AVPlayerStatusFailed");
    Host host;
    host.open(kSelectFrame, true, path, network);
    QCOMPARE(host.player()->source(), opened);
    // Only local-file rows can be checked for a lossless round trip back to the original path.
    if (!opened.isLocalFile())
        return;
    QCOMPARE(host.player()->source().toLocalFile(), path);
}

void TestVideoPlayerView::readyPlaysAndFailedKeepsPlayDisabled()
{
    {
        Host host;
        host.open();
        // Before the player is ready, play/pause is disabled and titled kPlay. Readiness then
        // enables it, starts playback and sets the slider maximum to the duration.
        QVERIFY(!host.view->playOrPause()->isEnabled());
        QCOMPARE(host.view->playOrPause()->title(), kPlay);
        host.player()->becomeReady(12);
        QVERIFY(host.view->playOrPause()->isEnabled());
        QCOMPARE(host.view->playOrPause()->title(), kPause);
        QVERIFY(host.view->isPlay());
        QCOMPARE(host.player()->calls().last(), "play");
        QCOMPARE(host.view->slider()->maximum(), 12.0);
    }
    Host host;
    host.open();
    QTest::ignoreMessage(QtWarningMsg, "AVPlayerStatusFailed");
    // After a failure, play/pause stays disabled and a tap on it must not reach the player.
    host.player()->fail();
    QVERIFY(!host.view->playOrPause()->isEnabled());
    host.tap(host.view->playOrPause());
    QVERIFY(!host.player()->calls().contains("play"));
    QCOMPARE(host.view->playOrPause()->title(), kPlay);
    // The close button still works.
    host.tap(host.view->closeButton());
    QCOMPARE(host.closes, 1);
    QTRY_VERIFY(host.view.isNull());
}

void TestVideoPlayerView::controlsFollowTheLayoutTable()
{
    Host host;
    VideoPlayerView *view = host.open();
    // The bar is 40 high at the bottom (300−40 = 260). Play takes 30 px, the clock 40 and the
    // slider starts at 70 with 375−140 = 235 px. The total clock sits at 305 and full screen at
    // 345. The progress line lies inside the slider, 8 px narrower at 227.
    QCOMPARE(view->geometry(), kSelectFrame.toRect());
    QCOMPARE(view->container()->geometry(), QRect(0, 0, 375, 300));
    QCOMPARE(view->closeButton()->geometry(), QRect(10, 10, 30, 30));
    QCOMPARE(view->downMenuView()->geometry(), QRect(0, 260, 375, 40));
    QCOMPARE(view->playOrPause()->geometry(), QRect(0, 5, 30, 30));
    QCOMPARE(view->scheduleTime()->geometry(), QRect(30, 5, 40, 30));
    QCOMPARE(view->slider()->geometry(), QRect(70, 4, 235, 32));
    QCOMPARE(view->progress()->geometry(), QRect(2, 15, 227, 2));
    QCOMPARE(view->totalTime()->geometry(), QRect(305, 5, 40, 30));
    QCOMPARE(view->fullScreen()->geometry(), QRect(345, 5, 30, 30));
    QCOMPARE(view->fullScreen()->title(), kEnterFull);
    QVERIFY(view->fullScreen()->isVisible());
    // Every frame change lays the controls out again.
    view->setFrame(QRectF(0, 0, 320, 200));
    QCOMPARE(view->downMenuView()->geometry(), QRect(0, 160, 320, 40));
    QCOMPARE(view->slider()->geometry(), QRect(70, 4, 180, 32));
    QCOMPARE(view->fullScreen()->geometry(), QRect(290, 5, 30, 30));
}

void TestVideoPlayerView::normalLayoutAtBothWidths_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::newRow("375") << ScreenMetrics::defaultSize;
    QTest::newRow("320") << ScreenMetrics::narrowSize;
}

void TestVideoPlayerView::normalLayoutAtBothWidths()
{
    QFETCH(QSizeF, screen);
    ScreenMetrics::setSize(screen);
    Host host;
    const int w = int(screen.width());
    VideoPlayerView *view = host.open(QRectF(0, 100, w, w * 0.8));
    QImage frame(480, 480, QImage::Format_RGB32);
    frame.fill(QColor(200, 120, 40));
    host.player()->showFrame(frame);
    host.player()->becomeReady(75);
    host.player()->advanceTo(31);
    host.player()->setBufferedEnd(50);
    // The bar spans the width: the total clock and the full-screen button end at the right edge.
    QCOMPARE(view->fullScreen()->geometry().right() + 1, w);
    QCOMPARE(view->totalTime()->geometry().right() + 1, w - 30);
    // 140 is the fixed width beside the slider: 30+40 on the left and 40+30 on the right.
    QCOMPARE(view->slider()->width(), w - 140);
    QCOMPARE(view->scheduleTime()->text(), "00:31");
    QCOMPARE(view->totalTime()->text(), "01:15");
    // A square picture fitted into the wider frame: black bands left and right.
    const QImage shown = host.window.grab().toImage();
    // A square frame in a w by 0.8w frame is fitted to height 0.8w and centred, which leaves bands
    // of 0.1w on each side. At 375 the bands are 37.5 px wide, so x=5 is black and y = 100+0.4w is
    // the vertical middle.
    QCOMPARE(shown.pixelColor(w / 2, 100 + int(w * 0.4)), QColor(200, 120, 40));
    QCOMPARE(shown.pixelColor(5, 100 + int(w * 0.4)), QColor(Qt::black));
    Shots::save(&host.window, "videoplayer", QStringLiteral("normal-%1").arg(w));
}

void TestVideoPlayerView::seekingBackwardsFollowsOncePlaybackPassesTheValue()
{
    Host host;
    host.open();
    host.player()->becomeReady(30);
    host.player()->advanceTo(20);
    QCOMPARE(host.view->scheduleTime()->text(), "00:20");
    host.player()->clearCalls();

    // Pressing the thumb pauses at once; releasing seeks to the released value and plays again.
    Touch::press(&host.window, host.thumbAt(20));
    QCOMPARE(host.player()->calls(), QStringList{"pause"});
    Touch::move(&host.window, host.thumbAt(14));
    Touch::move(&host.window, host.thumbAt(10));
    Touch::release(&host.window, host.thumbAt(10));
    const double released = host.view->slider()->value();
    QVERIFY2(qAbs(released - 10) < 0.5, qPrintable(QString::number(released)));
    QCOMPARE(host.player()->calls(), (QStringList{"pause", QStringLiteral("seek %1").arg(released), "play"}));
    QCOMPARE(host.view->playOrPause()->title(), kPause);
    // The clock waits until playback passes the released value, then follows it.
    QCOMPARE(host.view->scheduleTime()->text(), "00:20");
    host.player()->advanceTo(released);
    QCOMPARE(host.view->scheduleTime()->text(), "00:20");
    QCOMPARE(host.view->slider()->value(), released);
    host.player()->advanceTo(released + 1.2);
    QCOMPARE(host.view->scheduleTime()->text(), VideoPlayerView::clockText(released + 1.2));
    QCOMPARE(host.view->slider()->value(), released + 1.2);
}

void TestVideoPlayerView::pauseDragReleasePlaysAndTheNextTapPauses()
{
    Host host;
    host.open();
    host.player()->becomeReady(30);
    host.player()->advanceTo(5);
    host.tap(host.view->playOrPause());
    QVERIFY(!host.view->isPlay());
    QCOMPARE(host.view->playOrPause()->title(), kPlay);
    QVERIFY(!host.player()->isPlaying());

    // A drag made while paused still resumes playback on release, and the next tap on play/pause
    // pauses again.
    Touch::drag(&host.window, host.thumbAt(5), host.thumbAt(22), 6, 5);
    QVERIFY(host.player()->isPlaying());
    QVERIFY(host.view->isPlay());
    QCOMPARE(host.view->playOrPause()->title(), kPause);
    QVERIFY(qAbs(host.player()->position() - 22) < 0.5);
    host.player()->advanceTo(23);
    QCOMPARE(host.view->scheduleTime()->text(), "00:23");

    host.tap(host.view->playOrPause());
    QVERIFY(!host.player()->isPlaying());
    QVERIFY(!host.view->isPlay());
    QCOMPARE(host.player()->calls().last(), "pause");
}

void TestVideoPlayerView::endOfPlayGoesBackToTheStart()
{
    Host host;
    host.open();
    host.player()->becomeReady(3);
    host.player()->advanceTo(2.5);
    // Reaching the end records "seek 0" and leaves the view paused at 00:00 with the kPlay title,
    // with no restart; the movie view above loops instead.
    host.player()->advanceTo(3);
    QCOMPARE(host.view->slider()->value(), 0.0);
    QCOMPARE(host.view->scheduleTime()->text(), "00:00");
    QCOMPARE(host.view->playOrPause()->title(), kPlay);
    QVERIFY(!host.view->isPlay());
    QCOMPARE(host.player()->calls().last(), "seek 0");
    QCOMPARE(host.player()->position(), 0.0);
    // It does not start again by itself; play starts from 0.
    QVERIFY(!host.player()->isPlaying());
    host.tap(host.view->playOrPause());
    QVERIFY(host.player()->isPlaying());
    host.player()->advanceTo(1.1);
    QCOMPARE(host.view->scheduleTime()->text(), "00:01");
}

void TestVideoPlayerView::bufferUpdates_data()
{
    QTest::addColumn<bool>("userPaused");
    QTest::addColumn<bool>("stalled");
    QTest::addColumn<bool>("playedAgain");
    // Playback is resumed by a buffer update only when it was playing and had stalled; a user
    // pause is kept, with the rate left at 0. Progress is the buffered end over the duration:
    // 12/30 = 0.4.
    QTest::newRow("playing, standing still") << false << true << true;
    QTest::newRow("playing, moving") << false << false << false;
    QTest::newRow("paused by the user") << true << false << false;
}

void TestVideoPlayerView::bufferUpdates()
{
    QFETCH(bool, userPaused);
    QFETCH(bool, stalled);
    QFETCH(bool, playedAgain);
    Host host;
    host.open();
    host.player()->becomeReady(30);
    if (userPaused)
        host.tap(host.view->playOrPause());
    if (stalled)
        host.player()->stall();
    host.player()->clearCalls();
    host.player()->setBufferedEnd(12);
    QCOMPARE(host.player()->calls().contains("play"), playedAgain);
    QCOMPARE(host.player()->rate() > 0, !userPaused);
    QCOMPARE(host.view->progress()->progress(), 12.0 / 30.0);
}

void TestVideoPlayerView::fullScreenFollowsTheDevice_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<QSize>("enteredSize");
    QTest::addColumn<double>("enteredAngle");
    QTest::addColumn<int>("turnedTo");
    QTest::addColumn<QSize>("turnedSize");
    QTest::addColumn<double>("turnedAngle");
    const QSize portrait(375, 667), landscape(667, 375);
    // Each row gives the orientation held when entering full screen, then the one turned to, with
    // the expected layout size and angle. A face-up row keeps portrait at angle 0, and turning to
    // face down keeps the previous landscape layout and angle.
    QTest::newRow("upside down, then landscape left") << 2 << portrait << M_PI << 3 << landscape << M_PI_2;
    QTest::newRow("landscape right, then portrait") << 4 << landscape << -M_PI_2 << 1 << portrait << 0.0;
    QTest::newRow("landscape left, then right") << 3 << landscape << M_PI_2 << 4 << landscape << -M_PI_2;
    QTest::newRow("face up, then face up again") << 5 << portrait << 0.0 << 5 << portrait << 0.0;
    QTest::newRow("landscape left, then face down") << 3 << landscape << M_PI_2 << 6 << landscape << M_PI_2;
}

void TestVideoPlayerView::fullScreenFollowsTheDevice()
{
    QFETCH(int, held);
    QFETCH(QSize, enteredSize);
    QFETCH(double, enteredAngle);
    QFETCH(int, turnedTo);
    QFETCH(QSize, turnedSize);
    QFETCH(double, turnedAngle);
    Host host;
    VideoPlayerView *view = host.open();
    host.player()->becomeReady(30);
    Device::current().setOrientation(held);
    // Changing orientation before full screen leaves the frame untouched.
    QCOMPARE(view->frame(), kSelectFrame);

    host.tap(view->fullScreen());
    QVERIFY(view->isFull());
    QCOMPARE(view->frame().size().toSize(), enteredSize);
    QCOMPARE(view->angle(), enteredAngle);
    // Turned or not, the view covers the window.
    QCOMPARE(view->geometry(), host.window.rect());
    QVERIFY(StatusBar::shared().isHidden());
    QCOMPARE(view->fullScreen()->title(), kLeaveFull);
    // The bar runs along the bottom of the turned layout.
    QCOMPARE(view->downMenuView()->geometry().bottom() + 1, enteredSize.height());

    Device::current().setOrientation(turnedTo);
    QCOMPARE(view->frame().size().toSize(), turnedSize);
    QCOMPARE(view->angle(), turnedAngle);
    QCOMPARE(view->geometry(), host.window.rect());
    Shots::save(&host.window, "videoplayer", QStringLiteral("full-%1-%2").arg(held).arg(turnedTo));

    // The turned controls take taps where they are seen.
    host.tap(view->playOrPause());
    QVERIFY(!view->isPlay());
    // Leaving full screen restores angle 0, kSelectFrame, the shown status bar and the kEnterFull
    // title.
    host.tap(view->fullScreen());
    QVERIFY(!view->isFull());
    QCOMPARE(view->angle(), 0.0);
    QCOMPARE(view->frame(), kSelectFrame);
    QCOMPARE(view->geometry(), kSelectFrame.toRect());
    QVERIFY(!StatusBar::shared().isHidden());
    QCOMPARE(view->fullScreen()->title(), kEnterFull);
}

void TestVideoPlayerView::orientationOutsideFullScreenChangesNothing()
{
    Host host;
    VideoPlayerView *view = host.open();
    // Outside full screen, orientation changes alter neither the frame, the angle,
    // orientationQuanPing nor the status bar.
    for (int orientation : {3, 2, 4, 5}) {
        Device::current().setOrientation(orientation);
        QCOMPARE(view->frame(), kSelectFrame);
        QCOMPARE(view->angle(), 0.0);
        QCOMPARE(view->orientationQuanPing(), 0);
    }
    QVERIFY(!StatusBar::shared().isHidden());
}

void TestVideoPlayerView::singleTapTogglesBarsAndDoubleTapSwitchesScaling()
{
    Host host;
    VideoPlayerView *view = host.open();
    host.player()->becomeReady(30);
    const HeldClock held; // a slow machine's pause between two taps is not the user's
    const QPoint picture = view->mapToWindow(view->container(), QPointF(187, 120));
    // A single tap on the picture only takes effect once 0.4 s has been fast-forwarded, since a
    // second tap could still make it a double tap. It then hides the bar and close button, and a
    // second single tap shows them again.
    Touch::tapAt(&host.window, picture);
    // Nothing yet: a second tap may still come.
    QVERIFY(view->downMenuView()->isVisible());
    Delay::fastForward(0.4);
    QVERIFY(!view->downMenuView()->isVisible());
    QVERIFY(!view->closeButton()->isVisible());
    Touch::tapAt(&host.window, picture);
    Delay::fastForward(0.4);
    QVERIFY(view->downMenuView()->isVisible());
    QVERIFY(view->closeButton()->isVisible());

    // A double tap switches the surface gravity between Fit and Fill and leaves the bars as they
    // were.
    Touch::doubleTap(view->container(), QPoint(187, 120));
    Delay::fastForward(0.4);
    QCOMPARE(view->surface()->gravity(), VideoSurface::Gravity::Fill);
    QVERIFY(view->downMenuView()->isVisible());
    QVERIFY(view->closeButton()->isVisible());
    Touch::doubleTap(view->container(), QPoint(187, 120));
    Delay::fastForward(0.4);
    QCOMPARE(view->surface()->gravity(), VideoSurface::Gravity::Fit);
    QVERIFY(view->downMenuView()->isVisible());
}

void TestVideoPlayerView::notOfferingFullScreenEntersItAtOnce_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<int>("held");
    QTest::addColumn<double>("angle");
    QTest::newRow("375 portrait") << ScreenMetrics::defaultSize << 1 << 0.0;
    QTest::newRow("320 portrait") << ScreenMetrics::narrowSize << 1 << 0.0;
    QTest::newRow("375 landscape") << ScreenMetrics::defaultSize << 3 << M_PI_2;
    QTest::newRow("320 landscape") << ScreenMetrics::narrowSize << 3 << M_PI_2;
}

void TestVideoPlayerView::notOfferingFullScreenEntersItAtOnce()
{
    QFETCH(QSizeF, screen);
    QFETCH(int, held);
    QFETCH(double, angle);
    ScreenMetrics::setSize(screen);
    Device::current().setOrientation(held);
    Host host;
    // The composer's preview: the window's bounds, the local clip, no full-screen button.
    VideoPlayerView *view = host.open(host.window.rect(), false);
    QVERIFY(view->isFull());
    QVERIFY(!view->fullScreen()->isVisible());
    QVERIFY(StatusBar::shared().isHidden());
    QCOMPARE(view->angle(), angle);
    QCOMPARE(view->geometry(), host.window.rect());
    QImage frame(480, 270, QImage::Format_RGB32);
    frame.fill(QColor(40, 110, 160));
    host.player()->showFrame(frame);
    host.player()->becomeReady(75);
    host.player()->advanceTo(12.4);
    host.player()->setBufferedEnd(40);
    Shots::save(
        &host.window, "videoplayer",
        QStringLiteral("preview-%1-%2").arg(int(screen.width())).arg(held == 1 ? "portrait" : "landscape"));
    // The close button still closes it, turned or not, and the owner shows the status bar again.
    host.view->setCloseView([&host] {
        ++host.closes;
        StatusBar::shared().setHidden(false);
    });
    host.tap(view->closeButton());
    QCOMPARE(host.closes, 1);
    QVERIFY(!StatusBar::shared().isHidden());
}

void TestVideoPlayerView::zoomsOpenFromAndClosesIntoTheThumbnail()
{
    Animations::setEnabled(true);
    Host host;
    VideoPlayerView *view = host.open();
    const QRectF thumb(20, 420, 120, 90);
    // With animations on, the frame starts at the thumbnail rectangle with the surface hidden,
    // then grows to kSelectFrame.
    QCOMPARE(view->convertRect(), thumb);
    QCOMPARE(view->frame(), thumb);
    QVERIFY(!view->surface()->isVisible());
    QTRY_COMPARE(view->frame(), kSelectFrame);
    QTRY_VERIFY(view->surface()->isVisible());
    QImage frame(480, 270, QImage::Format_RGB32);
    frame.fill(QColor(200, 120, 40));
    host.player()->showFrame(frame);
    host.player()->becomeReady(20);

    QElapsedTimer clock;
    clock.start();
    // Closing calls the callback at once and removes the bar, but keeps the player until the
    // shrink ends. The view is deleted after at least 350 ms, and its player with it.
    host.tap(view->closeButton());
    QCOMPARE(host.closes, 1);
    // The controls go at once; the player stays until the zoom ends.
    QTRY_VERIFY(view->downMenuView() == nullptr);
    QVERIFY(view->player());
    QTRY_VERIFY(host.view.isNull());
    QVERIFY2(clock.elapsed() >= 350, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(ScriptedPlayback::aliveCount(), 0);
}

void TestVideoPlayerView::playerAndObserversEndWithTheView()
{
    Host host;
    host.open();
    host.player()->becomeReady(10);
    QCOMPARE(ScriptedPlayback::aliveCount(), 1);
    // Once the view is deleted, a later orientation change must no longer hide the status bar.
    delete host.view;
    QCOMPARE(ScriptedPlayback::aliveCount(), 0);
    Device::current().setOrientation(3);
    QVERIFY(!StatusBar::shared().isHidden());
}

void TestVideoPlayerView::playsARealClip()
{
    // Uninstalls ScriptedPlayback so the real backend plays a file: twenty frames at 160x90, the
    // first ten red and the rest blue, whose total clock reads 00:02.
    ScriptedPlayback::uninstall();
    TestHome home;
    QList<QColor> colours;
    for (int i = 0; i < 20; ++i)
        colours.append(i < 10 ? QColor(Qt::red) : QColor(Qt::blue));
    home.writeFile(QStringLiteral("tmp/my clip.avi"), MjpegAvi::build(colours, QSize(160, 90), 10));
    Host host;
    VideoPlayerView *view = host.open(kSelectFrame, true, home.path() + QStringLiteral("/tmp/my clip.avi"));
    QTRY_VERIFY(view->playOrPause()->isEnabled());
    QCOMPARE(view->totalTime()->text(), "00:02");
    QVERIFY(view->isPlay());
    QTRY_VERIFY(view->surface()->paintedFrames() > 3);
    // The end brings the player back to the start, paused.
    QTRY_VERIFY_WITH_TIMEOUT(!view->isPlay(), 8000);
    QCOMPARE(view->playOrPause()->title(), kPlay);
    QCOMPARE(view->scheduleTime()->text(), "00:00");
    const QImage shown = host.window.grab().toImage();
    const QColor centre = shown.pixelColor(187, 250);
    QVERIFY2(centre.blue() > 180 && centre.red() < 80, qPrintable(centre.name()));
}

QTEST_MAIN(TestVideoPlayerView)
#include "tst_videoplayerview.moc"
