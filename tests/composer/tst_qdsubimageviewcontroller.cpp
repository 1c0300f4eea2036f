/*
 * Checks the crop page. That covers MyScrollerView::fittedSize and the picture's shown size and
 * position, zoom clamping under Ctrl+wheel, the cut-out image handed to the delegate, and the back
 * button. Page sizes a window from ScreenMetrics, shows it, and presents a
 * QDSubImageViewController built from a picture and a crop rectangle, with a Receiver that stores
 * each delivered image. Tests set ScreenMetrics before building a Page, and cleanup resets it.
 */
#include "Shots.h"
#include "Touch.h"

#include "composer/MyScrollerView.h"
#include "composer/QDSubImageViewController.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Window.h"

#include <QPainter>
#include <QTest>
#include <QWheelEvent>

namespace {
struct Receiver : QDSubImageViewControllerDelegate
{
    QList<QImage> pictures;
    // Stores each delivered image in order, so pictures.size() counts how many times the delegate
    // was called.
    void selectImageView(const QImage &picture) override { pictures.append(picture); }
};

// A single-colour picture, so a sampled pixel's colour shows whether the picture covers that spot,
// wherever the crop falls.
QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The crop page presented over a screen of the given width.
struct Page
{
    Window window;
    ViewController *screen = new ViewController;
    QDSubImageViewController *crop;
    Receiver receiver;

    // The window is resized to ScreenMetrics::size() before it is shown, so the page lays out at
    // the width the slot chose.
    Page(const QImage &picture, QRectF cut)
    {
        window.resize(ScreenMetrics::size().toSize());
        window.setRootViewController(screen);
        window.show();
        crop = new QDSubImageViewController(picture, cut);
        crop->setQDSubDelegate(&receiver);
        screen->presentViewController(crop, false);
    }
};

// One step is an angleDelta of 120, Qt's unit for one wheel notch, and negative steps turn the
// other way. The event carries Ctrl and is sent synchronously to the centre of the target.
void ctrlWheel(QWidget *target, int steps)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &wheel);
}
} // namespace

class TestQDSubImageViewController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { Animations::setEnabled(false); }
    // Slots change ScreenMetrics, so it is reset after each one.
    void cleanup() { ScreenMetrics::reset(); }
    void pictureSize_data();
    void pictureSize();
    void zoomStaysBetweenOneAndTwo();
    void cutOutHasTheWindowsSizeInPixels_data();
    void cutOutHasTheWindowsSizeInPixels();
    void backCallsNobody();
    void grab();
};

// Traced rows: 20 x 300 first grows its narrow side to 40, giving 40 x 600, and is then scaled to
// a height of 320, giving 21.33 x 320. 1000 x 500 scales to the width, giving 320 x 160. 10 x 20
// grows to 40 x 80. 300 x 900 is capped at a height of 375, giving 125 x 375.
void TestQDSubImageViewController::pictureSize_data()
{
    QTest::addColumn<qreal>("screen");
    QTest::addColumn<QSizeF>("picture");
    QTest::addColumn<QSizeF>("shown");
    QTest::newRow("narrow and tall at 320") << 320.0 << QSizeF(20, 300) << QSizeF(320.0 * 40 / 600, 320);
    QTest::newRow("wide at 320") << 320.0 << QSizeF(1000, 500) << QSizeF(320, 160);
    QTest::newRow("tiny grows to 40") << 375.0 << QSizeF(10, 20) << QSizeF(40, 80);
    QTest::newRow("short grows to 40") << 375.0 << QSizeF(100, 20) << QSizeF(200, 40);
    QTest::newRow("tall capped by the width") << 375.0 << QSizeF(300, 900) << QSizeF(125, 375);
    QTest::newRow("fits as it is") << 375.0 << QSizeF(200, 100) << QSizeF(200, 100);
}

void TestQDSubImageViewController::pictureSize()
{
    QFETCH(qreal, screen);
    QFETCH(QSizeF, picture);
    QFETCH(QSizeF, shown);
    const QSizeF got = MyScrollerView::fittedSize(picture, screen);
    // Widths like 21.33 are fractions, so sizes are compared within 0.01 rather than exactly.
    QVERIFY2(qAbs(got.width() - shown.width()) < 0.01 && qAbs(got.height() - shown.height()) < 0.01,
             qPrintable(QStringLiteral("%1 x %2").arg(got.width()).arg(got.height())));
    // The page shows it so, centred in the crop window while smaller.
    ScreenMetrics::setSize(screen == 320 ? ScreenMetrics::narrowSize : ScreenMetrics::defaultSize);
    // The crop window is a square the width of the screen, starting at y 100.
    Page page(filled(picture.toSize(), Qt::red), QRectF(0, 100, screen, screen));
    QTRY_VERIFY(page.crop->scroller());
    const QRectF rect = page.crop->scroller()->pictureRect();
    QVERIFY(qAbs(rect.width() - shown.width()) < 0.01);
    // Centred horizontally and floored: at 320 with a width of 21.33, x = floor(149.33) = 149.
    QCOMPARE(rect.x(), std::floor((screen - shown.width()) / 2));
}

// 1000 x 500 is shown at 320 x 160 at scale 1. Ten notches in stop at 2.0, which gives 640 x 320,
// and twenty notches out stop at 1.0.
void TestQDSubImageViewController::zoomStaysBetweenOneAndTwo()
{
    ScreenMetrics::setSize(ScreenMetrics::narrowSize);
    Page page(filled(QSize(1000, 500), Qt::red), QRectF(20, 150, 280, 200));
    QTRY_VERIFY(page.crop->scroller());
    MyScrollerView *scroller = page.crop->scroller();
    // The wheel over the crop window reaches the zoomable view (sent there: a posted wheel event
    // does not travel up to the parents).
    QWidget *under = Touch::widgetAt(&page.window, Touch::windowPoint(scroller));
    // Confirms that nothing covers the scroller at its own point, so a real wheel there would
    // reach it.
    QVERIFY(under && (under == scroller || scroller->isAncestorOf(under)));
    QWidget *target = scroller;
    ctrlWheel(target, 10);
    QCOMPARE(scroller->zoomScale(), 2.0);
    QCOMPARE(scroller->pictureRect().size(), QSizeF(640, 320));
    ctrlWheel(target, -20);
    QCOMPARE(scroller->zoomScale(), 1.0);
    QCOMPARE(scroller->pictureRect().size(), QSizeF(320, 160));
}

// The last row's 60 x 60 picture is narrower than the 280-wide crop, so black shows around it.
void TestQDSubImageViewController::cutOutHasTheWindowsSizeInPixels_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRectF>("cut");
    QTest::addColumn<bool>("coveredMiddle");
    QTest::newRow("head picture") << QSize(800, 800) << QRectF(60, 200, 200, 200) << true;
    QTest::newRow("background picture") << QSize(1200, 600) << QRectF(0, 180, 320, 160) << true;
    QTest::newRow("picture smaller than the window: black around")
        << QSize(60, 60) << QRectF(20, 150, 280, 200) << true;
}

void TestQDSubImageViewController::cutOutHasTheWindowsSizeInPixels()
{
    QFETCH(QSize, picture);
    QFETCH(QRectF, cut);
    QFETCH(bool, coveredMiddle);
    ScreenMetrics::setSize(ScreenMetrics::narrowSize);
    Page page(filled(picture, QColor(20, 160, 40)), cut);
    // Waits for the page to create its determine button before tapping it.
    QTRY_VERIFY(page.crop->determineButton());
    QVERIFY(Touch::tap(page.crop->determineButton()));
    QCOMPARE(page.receiver.pictures.size(), 1);
    const QImage result = page.receiver.pictures.first();
    // The delivered image has the crop window's size, in pixels.
    QCOMPARE(result.size(), cut.size().toSize());
    // The crop frame's white border runs along the edges; the picture shows undarkened inside.
    const QColor edge = result.pixelColor(result.width() / 2, 0);
    // Samples the top edge's middle, which must be near white in all three channels.
    QVERIFY2(edge.red() > 200 && edge.green() > 200 && edge.blue() > 200, qPrintable(edge.name()));
    const QColor middle = result.pixelColor(result.width() / 2, result.height() / 2);
    if (coveredMiddle)
        QVERIFY2(qAbs(middle.green() - 160) < 12 && middle.red() < 40, qPrintable(middle.name()));
    if (picture.width() < cut.width()) {
        const QColor corner = result.pixelColor(5, 5);
        QCOMPARE(corner, QColor(Qt::black));
    }
    // Delivering the cut-out also dismisses the page.
    QTRY_VERIFY(!page.screen->presentedViewController());
}

void TestQDSubImageViewController::backCallsNobody()
{
    Page page(filled(QSize(300, 300), Qt::red), QRectF(40, 200, 295, 200));
    QTRY_VERIFY(page.crop->backButton());
    // The determine button sits at 375 - 70 = 305, so its right edge is 20 from a width of 375,
    // mirroring the back button.
    QCOMPARE(page.crop->backButton()->geometry(), QRect(20, 20, 50, 30));
    QCOMPARE(page.crop->determineButton()->geometry(), QRect(375 - 70, 20, 50, 30));
    QVERIFY(Touch::tap(page.crop->backButton()));
    QTRY_VERIFY(!page.screen->presentedViewController());
    // Leaving through the back button delivers no image.
    QVERIFY(page.receiver.pictures.isEmpty());
}

void TestQDSubImageViewController::grab()
{
    for (const QSizeF size : {ScreenMetrics::defaultSize, ScreenMetrics::narrowSize}) {
        ScreenMetrics::setSize(size);
        QImage picture(900, 600, QImage::Format_RGB32);
        picture.fill(QColor(70, 110, 170));
        {
            // The painter ends at this brace, so the circle is finished before the picture goes to
            // the Page.
            QPainter painter(&picture);
            painter.setBrush(QColor(230, 200, 80));
            painter.drawEllipse(QRect(300, 150, 300, 300));
        }
        // The crop is inset 20 on each side, 200 tall and centred vertically. For a height of 667
        // it starts at y 233.5.
        Page page(picture, QRectF(20, (size.height() - 200) / 2, size.width() - 40, 200));
        QTRY_VERIFY(page.crop->scroller());
        Shots::save(&page.window, "croppreview", QStringLiteral("page-%1").arg(size.width()));
    }
}

QTEST_MAIN(TestQDSubImageViewController)
#include "tst_qdsubimageviewcontroller.moc"
