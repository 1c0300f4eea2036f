/*
 * Tests how VideoSurface places a frame and how it repaints. The first case sets a gravity and a
 * backdrop, checks pictureRect, and samples the centre and a band pixel from a grab of a white
 * parent. It also checks that paintedFrames counts one frame once, even after a repaint. The
 * second case logs the rect of each paint event through an event filter. It shows that a new frame
 * of the same size repaints only the picture, while a frame of another size repaints the whole
 * surface.
 */
#include "platform/ui/VideoSurface.h"

#include <QtTest>

// The surface paints a 200 x 100 frame into 100 x 100: fitted with bands above and below, or
// filling (cropped left and right); the bands show the backdrop.
class TestVideoSurface : public QObject
{
    Q_OBJECT
private slots:
    void paintsByGravityOnItsBackdrop_data();
    void paintsByGravityOnItsBackdrop();
    void sameSizedFramesRepaintOnlyThePicture();
};

void TestVideoSurface::paintsByGravityOnItsBackdrop_data()
{
    QTest::addColumn<VideoSurface::Gravity>("gravity");
    QTest::addColumn<QColor>("backdrop");
    QTest::addColumn<QRectF>("picture");
    QTest::addColumn<QColor>("band");
    // Fit halves the frame to 100 x 50 and centres it vertically, so its top is (100 - 50) / 2 =
    // 25.
    QTest::newRow("fit on black") << VideoSurface::Gravity::Fit << QColor(Qt::black) << QRectF(0, 25, 100, 50)
                                  << QColor(Qt::black);
    // With a transparent backdrop, the bands show the white parent behind the surface.
    QTest::newRow("fit on clear") << VideoSurface::Gravity::Fit << QColor(Qt::transparent)
                                  << QRectF(0, 25, 100, 50) << QColor(Qt::white);
    // Fill matches the frame's height of 100, so the picture is 200 wide and centred: its left is
    // (100 - 200) / 2 = -50.
    QTest::newRow("fill") << VideoSurface::Gravity::Fill << QColor(Qt::black) << QRectF(-50, 0, 200, 100)
                          << QColor(Qt::red);
}

void TestVideoSurface::paintsByGravityOnItsBackdrop()
{
    QFETCH(VideoSurface::Gravity, gravity);
    QFETCH(QColor, backdrop);
    QFETCH(QRectF, picture);
    QFETCH(QColor, band);
    QWidget parent;
    parent.setAutoFillBackground(true);
    parent.setPalette(QPalette(Qt::white));
    parent.resize(100, 100);
    auto *surface = new VideoSurface(&parent);
    surface->setGeometry(0, 0, 100, 100);
    surface->setBackdrop(backdrop);
    surface->setGravity(gravity);
    QImage frame(200, 100, QImage::Format_RGB32);
    frame.fill(Qt::red);
    surface->setImage(frame);
    QCOMPARE(surface->pictureRect(), picture);
    const QImage shown = parent.grab().toImage();
    QCOMPARE(shown.pixelColor(50, 50), QColor(Qt::red));
    // (50, 10) lies above y 25 in the Fit rows, so it is band; in the Fill row it lies inside the
    // picture, so it is red.
    QCOMPARE(shown.pixelColor(50, 10), band);
    QCOMPARE(surface->paintedFrames(), 1);
    // A repaint without a new frame does not count as one.
    parent.grab();
    QCOMPARE(surface->paintedFrames(), 1);
}

namespace {
// Notes the region of each paint a widget gets.
struct PaintLog : QObject
{
    QList<QRect> regions;
    // Returning false lets every paint still reach the surface.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent *>(event)->rect());
        return false;
    }
};
} // namespace

void TestVideoSurface::sameSizedFramesRepaintOnlyThePicture()
{
    VideoSurface surface;
    surface.resize(100, 200);
    surface.show();
    // Waiting for exposure lets the first paint happen before the filter is installed, so the
    // first logged region comes from setImage.
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    PaintLog log;
    surface.installEventFilter(&log);
    QImage frame(100, 50, QImage::Format_RGB32);
    frame.fill(Qt::red);
    surface.setImage(frame);
    QTRY_COMPARE(log.regions.size(), 1);
    QCOMPARE(log.regions.last(), QRect(0, 0, 100, 200));
    frame.fill(Qt::green);
    surface.setImage(frame);
    QTRY_COMPARE(log.regions.size(), 2);
    // A same-sized frame repaints only the picture's rect, centred in 200: (200 - 50) / 2 = 75.
    QCOMPARE(log.regions.last(), QRect(0, 75, 100, 50));
    QCOMPARE(surface.grab().toImage().pixelColor(50, 100), QColor(Qt::green));
    // A frame of another size clears the old picture's place too.
    surface.setImage(QImage(100, 100, QImage::Format_RGB32));
    QTRY_COMPARE(log.regions.size(), 3);
    // The new 100 x 100 frame changes the picture's rect, so the whole surface is repainted.
    QCOMPARE(log.regions.last(), QRect(0, 0, 100, 200));
}

QTEST_MAIN(TestVideoSurface)
#include "tst_videosurface.moc"
