/*
 * Checks AVPlayerMovieView, the full-window movie view opened from a thumbnail, with
 * ScriptedPlayback installed before each test so that player calls are recorded and readiness,
 * position and frames are driven by hand. Host builds a window with a sample screen and a
 * thumbnail button, then opens the view over it. Tests cover which source gets opened, looping at
 * the end, the zoom out of the thumbnail, tap-to-close shrinking back into it, the fitted picture
 * at two screen widths, and the player ending with the view. Animations start disabled; the zoom
 * tests enable them and cleanup turns them off again.
 */
#include "kit/video/AVPlayerMovieView.h"

#include "../../platform/ui/SampleScreen.h"

#include "platform/media/ScriptedPlayback.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/VideoSurface.h"
#include "platform/ui/Window.h"

#include "Shots.h"
#include "Touch.h"

#include <QPointer>
#include <QtTest>

namespace {
// Default clip address; the first recorded player call is expected to be "open " followed by
// exactly this string.
const QString kAddress = QStringLiteral("http://127.0.0.1:9/files/media/clip-3s-480x480.avi");

// A window with a screen and a thumbnail in its lower half; the movie view is opened the way the
// detail and test pages open it: the window's bounds, the reply's address, the thumbnail.
struct Host
{
    Window window;
    Button *thumbnail = nullptr;
    // A QPointer so tests can wait on isNull() for the view to delete itself once its closing
    // animation ends.
    QPointer<AVPlayerMovieView> view;

    Host() { showSampleScreen(window); }

    // The thumbnail rectangle set here is the one the zoom tests expect as the start and end
    // geometry of the container.
    AVPlayerMovieView *open(const QString &path = kAddress, bool network = true)
    {
        thumbnail = new Button(&window);
        thumbnail->setGeometry(40, 430, 150, 100);
        thumbnail->setBackgroundColor(QColor(60, 60, 60));
        thumbnail->show();
        view = new AVPlayerMovieView(window.rect(), path, network);
        view->setAnimationView(thumbnail);
        window.addOverlay(view, false);
        view->show();
        return view;
    }
    // The static_cast assumes the view's player came from ScriptedPlayback, which holds only while
    // install() from init() is in effect.
    ScriptedPlayback *player() const { return static_cast<ScriptedPlayback *>(view->player()); }
};

// Notes the last geometry a widget had.
struct GeometryLog : QObject
{
    QRect last;
    // Returns false so each Move and Resize still reaches the widget; last ends up holding the
    // final geometry of an animation.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            last = static_cast<QWidget *>(watched)->geometry();
        return false;
    }
};
} // namespace

class TestAVPlayerMovieView : public QObject
{
    Q_OBJECT
private slots:
    // With animations off, geometry changes apply at once, so most tests need no waiting.
    void initTestCase() { Animations::setEnabled(false); }
    void init() { ScriptedPlayback::install(); }
    // Tests change the animation switch and screen size, so both are restored for the next test.
    void cleanup()
    {
        ScriptedPlayback::uninstall();
        Animations::setEnabled(false);
        ScreenMetrics::reset();
    }

    void sources_data();
    void sources();
    void playsFromTheStartAndLoops();
    void zoomsOpenOnAClearView();
    void tapDropsThePictureAndShrinksIntoTheThumbnail();
    void failedVideoStillCloses();
    void looks_data();
    void looks();
    void playerEndsWithTheView();
};

// http and https addresses pass through unchanged and a local path becomes a file URL; file: and
// javascript: addresses given as network sources are expected to open an empty URL.
void TestAVPlayerMovieView::sources_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("network");
    QTest::addColumn<QUrl>("opened");
    QTest::newRow("http address") << kAddress << true << QUrl(kAddress);
    QTest::newRow("https address") << QStringLiteral("https://example.com/a b.mp4") << true
                                   << QUrl(QStringLiteral("https://example.com/a b.mp4"));
    QTest::newRow("local path with a space and Chinese")
        << QStringLiteral("/tmp/作品 1.mp4") << false
        << QUrl::fromLocalFile(QStringLiteral("/tmp/作品 1.mp4"));
    QTest::newRow("file address as network") << QStringLiteral("file:///etc/passwd") << true << QUrl();
    QTest::newRow("javascript address") << QStringLiteral("javascript:alert(1)") << true << QUrl();
}

void TestAVPlayerMovieView::sources()
{
    QFETCH(QString, path);
    QFETCH(bool, network);
    QFETCH(QUrl, opened);
    Host host;
    host.open(path, network);
    QCOMPARE(host.player()->source(), opened);
    // The player must report Failed exactly when the opened URL is empty.
    QCOMPARE(host.player()->status() == VideoPlayback::Status::Failed, opened.isEmpty());
}

void TestAVPlayerMovieView::playsFromTheStartAndLoops()
{
    Host host;
    host.open();
    // Playing from construction, before it is even added to the window.
    QCOMPARE(host.player()->calls(), (QStringList{"open " + kAddress, "play"}));
    // A 3 s clip played to 1.5 s. Reaching 3 s then records "seek 0" and "play", which loops it.
    // Advancing again to 3.1 s from position 0 passes the end a second time, so "play" appears
    // twice.
    host.player()->becomeReady(3);
    host.player()->advanceTo(1.5);
    host.player()->clearCalls();
    host.player()->advanceTo(3);
    QCOMPARE(host.player()->calls(), (QStringList{"seek 0", "play"}));
    QCOMPARE(host.player()->position(), 0.0);
    QVERIFY(host.player()->isPlaying());
    host.player()->advanceTo(3.1);
    QCOMPARE(host.player()->calls().count("play"), 2);
}

void TestAVPlayerMovieView::zoomsOpenOnAClearView()
{
    Animations::setEnabled(true);
    Host host;
    AVPlayerMovieView *view = host.open();
    const QRect thumb(40, 430, 150, 100);
    // Before the zoom runs, the black container sits on the thumbnail rectangle and the video
    // surface stays hidden.
    QCOMPARE(view->convertRect(), QRectF(thumb));
    QCOMPARE(view->geometry(), host.window.rect());
    QCOMPARE(view->container()->geometry(), thumb);
    QVERIFY(!view->surface()->isVisible());
    // Around the black container the screen behind stays visible.
    const QImage opening = host.window.grab().toImage();
    QCOMPARE(opening.pixelColor(thumb.center()), QColor(Qt::black));
    // A white pixel well outside the container shows that the view's own background lets the
    // screen through.
    QCOMPARE(opening.pixelColor(300, 300), QColor(Qt::white));
    QTRY_COMPARE(view->container()->geometry(), host.window.rect());
    QTRY_VERIFY(view->surface()->isVisible());
}

void TestAVPlayerMovieView::tapDropsThePictureAndShrinksIntoTheThumbnail()
{
    Host host;
    AVPlayerMovieView *view = host.open();
    host.player()->becomeReady(3);
    QImage frame(480, 480, QImage::Format_RGB32);
    frame.fill(QColor(30, 160, 90));
    host.player()->showFrame(frame);
    // Once a frame is shown, its colour must appear at this point of the window.
    QCOMPARE(host.window.grab().toImage().pixelColor(187, 333), QColor(30, 160, 90));

    Animations::setEnabled(true);
    GeometryLog log;
    view->container()->installEventFilter(&log);
    QElapsedTimer clock;
    clock.start();
    // The tap must remove the surface at once and keep playback running without a pause call. The
    // view is deleted only after at least 350 ms, ending on the thumbnail rectangle, and the
    // player dies with it.
    Touch::tapAt(&host.window, QPoint(187, 333));
    // The picture is gone at once; the sound runs on.
    QVERIFY(view->surface() == nullptr);
    QVERIFY(host.player()->isPlaying());
    QVERIFY(!host.player()->calls().contains("pause"));
    QVERIFY(host.window.grab().toImage().pixelColor(187, 333) != QColor(30, 160, 90));
    QTRY_VERIFY(host.view.isNull());
    QVERIFY2(clock.elapsed() >= 350, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(log.last, QRect(40, 430, 150, 100));
    QCOMPARE(ScriptedPlayback::aliveCount(), 0);
}

void TestAVPlayerMovieView::failedVideoStillCloses()
{
    Host host;
    // An ftp address fails at open, yet the container is still drawn black and a tap still closes
    // the view.
    host.open(QStringLiteral("ftp://example.com/a.mp4"));
    QCOMPARE(host.player()->status(), VideoPlayback::Status::Failed);
    QCOMPARE(host.window.grab().toImage().pixelColor(187, 333), QColor(Qt::black));
    Touch::tapAt(&host.window, QPoint(187, 333));
    QTRY_VERIFY(host.view.isNull());
}

void TestAVPlayerMovieView::looks_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::newRow("375") << ScreenMetrics::defaultSize;
    QTest::newRow("320") << ScreenMetrics::narrowSize;
}

void TestAVPlayerMovieView::looks()
{
    QFETCH(QSizeF, screen);
    ScreenMetrics::setSize(screen);
    Host host;
    AVPlayerMovieView *view = host.open();
    // The view covers the whole screen size set through ScreenMetrics. A 640x360 frame is fitted
    // across the middle, so the centre has its colour and y=20 falls in the black band.
    QCOMPARE(view->geometry(), QRect(QPoint(0, 0), screen.toSize()));
    QImage frame(640, 360, QImage::Format_RGB32);
    frame.fill(QColor(200, 120, 40));
    host.player()->becomeReady(3);
    host.player()->showFrame(frame);
    const QImage shown = host.window.grab().toImage();
    // Fitted: the picture across the middle, black above and below.
    QCOMPARE(shown.pixelColor(int(screen.width() / 2), int(screen.height() / 2)), QColor(200, 120, 40));
    QCOMPARE(shown.pixelColor(int(screen.width() / 2), 20), QColor(Qt::black));
    Shots::save(&host.window, "movieview", QStringLiteral("playing-%1").arg(int(screen.width())));
}

void TestAVPlayerMovieView::playerEndsWithTheView()
{
    Host host;
    host.open();
    QCOMPARE(ScriptedPlayback::aliveCount(), 1);
    // Deleting the view directly, without the closing animation, must also destroy its player.
    delete host.view;
    QCOMPARE(ScriptedPlayback::aliveCount(), 0);
}

QTEST_MAIN(TestAVPlayerMovieView)
#include "tst_avplayermovieview.moc"
