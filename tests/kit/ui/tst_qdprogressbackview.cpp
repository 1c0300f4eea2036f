/*
 * Qt Test cases for a circular progress view and for a shared full-screen progress overlay built
 * on it. The first test paints the view into an image and samples one pixel in each half of the
 * circle to see where the sector has been filled. The other two tests work on the single overlay
 * that `sharedProgressBackView` returns. They check that showing it twice attaches it once, that
 * dismissing and showing again keeps its colours, progress and text, and that it lays out against
 * a 375 x 667 window. The overlay outlives each test's window, so every test that shows it
 * dismisses it before returning.
 */
#include "kit/ui/QDProgressBackView.h"

#include "../../platform/ui/SampleScreen.h"

#include "platform/ui/Label.h"

#include "Shots.h"

#include <QImage>
#include <QtTest>

class TestQDProgressBackView : public QObject
{
    Q_OBJECT
private slots:
    void sectorGrowsClockwiseFromTwelve_data();
    void sectorGrowsClockwiseFromTwelve();
    void sharedOverlayIsOneViewAndKeepsItsState();
    void layoutFollowsTheScreen();
};

// Each row gives a progress fraction and whether the right and the left sample points should be
// painted in the progress colour. Half progress fills only the right half, because the sector
// starts at twelve o'clock and grows clockwise.
void TestQDProgressBackView::sectorGrowsClockwiseFromTwelve_data()
{
    QTest::addColumn<double>("progress");
    QTest::addColumn<bool>("rightFilled");
    QTest::addColumn<bool>("leftFilled");
    QTest::newRow("empty") << 0.0 << false << false;
    QTest::newRow("right half") << 0.5 << true << false;
    QTest::newRow("full") << 1.0 << true << true;
}

void TestQDProgressBackView::sectorGrowsClockwiseFromTwelve()
{
    QFETCH(double, progress);
    QFETCH(bool, rightFilled);
    QFETCH(bool, leftFilled);
    QDProgressView view;
    view.resize(60, 60);
    view.setTrackBackColor(Qt::white);
    view.setProgressColor(Qt::red);
    view.setProgress(progress);
    // The expected radius for a 60-pixel square view is 27.5. The sample points at x 15 and x 45
    // lie 15 pixels from the centre at 30, so they fall well inside the circle.
    QCOMPARE(view.radius(), 27.5);
    const QImage image = view.grab().toImage();
    // Sample points on the right and the left half of the circle.
    QCOMPARE(image.pixelColor(45, 30) == QColor(Qt::red), rightFilled);
    QCOMPARE(image.pixelColor(15, 30) == QColor(Qt::red), leftFilled);
    // Where no sector has been drawn, the track's back colour must show, so the left point is
    // white whenever it is not red.
    QCOMPARE(image.pixelColor(15, 30) == QColor(Qt::white), !leftFilled);
}

void TestQDProgressBackView::sharedOverlayIsOneViewAndKeepsItsState()
{
    Window window;
    showSampleScreen(window);
    QDProgressBackView *overlay = QDProgressBackView::sharedProgressBackView();
    // A second call must return the same pointer, because there is only one overlay.
    QCOMPARE(QDProgressBackView::sharedProgressBackView(), overlay);
    overlay->setBackgroundColor(QColor(0, 0, 0, 100));
    overlay->setTrackColor(QColor(255, 255, 255, 200));
    overlay->setProColor(QColor(0xe6, 0x00, 0x44));
    overlay->setProgressCount(1.0 / 3);
    overlay->setProgressText("2/3");
    overlay->progressShow();
    overlay->progressShow(); // a second showing adds nothing
    QCOMPARE(window.overlays().count(overlay), 1);
    QCOMPARE(window.findChildren<QDProgressBackView *>().size(), 1);
    QVERIFY(overlay->isVisible());
    Shots::save(&window, "ui", "progress-overlay");

    // After dismissal the overlay is hidden and no longer a child of the window, but the pointer
    // stays valid and is reused by the next show.
    overlay->progressDismiss();
    QVERIFY(!overlay->isVisible());
    QVERIFY(!window.findChildren<QDProgressBackView *>().contains(overlay));
    overlay->progressShow();
    // The values set before the dismissal survive it, so showing the overlay again needs no new
    // setup.
    QCOMPARE(overlay->progreeLable()->text(), QString("2/3"));
    QCOMPARE(overlay->progressView()->progress(), 1.0 / 3);
    QCOMPARE(overlay->progressView()->progressColor(), QColor(0xe6, 0x00, 0x44));
    overlay->progressDismiss();
}

void TestQDProgressBackView::layoutFollowsTheScreen()
{
    Window window;
    window.show();
    QDProgressBackView *overlay = QDProgressBackView::sharedProgressBackView();
    overlay->progressShow();
    QCOMPARE(overlay->geometry(), QRect(0, 0, 375, 667));
    // The 60 x 60 progress view is centred in the 375 x 667 overlay. (375 - 60) / 2 = 157.5 and
    // (667 - 60) / 2 = 303.5, which `qRound` turns into 158 and 304.
    QCOMPARE(overlay->progressView()->geometry(), QRect(qRound(157.5), qRound(303.5), 60, 60));
    const QRect label = overlay->progreeLable()->geometry();
    QCOMPARE(label.size(), QSize(50, 25));
    // `QRect::bottom()` is top + height - 1, so adding 1 puts the label directly under the
    // progress view with no gap.
    QCOMPARE(label.top(), overlay->progressView()->geometry().bottom() + 1);
    QCOMPARE(overlay->progreeLable()->font().pixelSize(), 16);
    overlay->progressDismiss();
}

QTEST_MAIN(TestQDProgressBackView)
#include "tst_qdprogressbackview.moc"
