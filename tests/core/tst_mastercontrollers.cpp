/*
 * Checks two controllers built on the base screen. MasterForMyController turns the navigation bar
 * back on, opaque, when it is pushed over a screen that hid it. MasterWithPublicController adds a
 * back scroller whose content is one point taller than its frame. Each test shows its controller
 * tree in a window. cleanup puts back the ScreenMetrics size changed by the scroller rows.
 */
#include "ShellTestKit.h"
#include "TestHome.h"

#include "core/base/MasterForMyController.h"
#include "core/base/MasterWithPublicController.h"
#include "kit/ui/Palette.h"
#include "platform/ui/Animations.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/ScrollView.h"

#include <QTest>

using namespace ShellTestKit;

// The two thin bases over the base screen: the personal-centre screens and the scrolling page.
class TestMasterControllers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }
    void cleanup() { ScreenMetrics::reset(); }

    void personalCentreScreenBringsBackAnOpaqueBar();
    void scrollingPageIsOnePointTallerThanItsFrame_data();
    void scrollingPageIsOnePointTallerThanItsFrame();

private:
    TestHome m_home;
};

void TestMasterControllers::personalCentreScreenBringsBackAnOpaqueBar()
{
    auto *root = new PublicController;
    auto *nav = new NavigationController(root);
    auto window = showInWindow(nav);
    // The screen underneath hid the bar and let it show through.
    nav->setNavigationBarHidden(true);
    nav->navigationBar()->setTranslucent(true);

    auto *screen = new MasterForMyController;
    // Pushed without animation, so the bar's state can be checked right away.
    nav->pushViewController(screen, false);
    QVERIFY(screen->isViewLoaded());
    // The push reverses both settings made above: the bar shows again and is no longer
    // translucent.
    QVERIFY(!nav->isNavigationBarHidden());
    QVERIFY(!nav->navigationBar()->isTranslucent());
    QCOMPARE(View::backgroundColor(screen->view()), Palette::pageGrey);
    // Content starts below the bar.
    QCOMPARE(screen->view()->mapTo(window.get(), QPoint(0, 0)).y(),
             nav->navigationBar()->mapTo(window.get(), QPoint(0, 0)).y() + nav->navigationBar()->height());
}

void TestMasterControllers::scrollingPageIsOnePointTallerThanItsFrame_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QSizeF>("content");
    // The frame is 64 shorter than the screen (667 - 64 = 603, 568 - 64 = 504), and the content is
    // one point taller than the frame: 604 and 505.
    QTest::newRow("375") << QSize(375, 667) << QRect(0, 0, 375, 603) << QSizeF(375, 604);
    QTest::newRow("320") << QSize(320, 568) << QRect(0, 0, 320, 504) << QSizeF(320, 505);
}

void TestMasterControllers::scrollingPageIsOnePointTallerThanItsFrame()
{
    QFETCH(QSize, screen);
    QFETCH(QRect, frame);
    QFETCH(QSizeF, content);
    ScreenMetrics::setSize(screen);
    auto *page = new MasterWithPublicController;
    auto *nav = new NavigationController(page);
    auto window = showInWindow(nav);
    ScrollView *scroller = page->backScrollerView();
    QVERIFY(scroller);
    QCOMPARE(scroller->parentWidget(), page->view());
    QCOMPARE(scroller->geometry(), frame);
    QCOMPARE(scroller->contentSize(), content);
    QVERIFY(scroller->isVisible());
    // The page view and the scroller have different backgrounds: the Style background beneath, and
    // page grey on the scroller.
    QCOMPARE(View::backgroundColor(page->view()), MasterWithPublicController::Style::background);
    QCOMPARE(View::backgroundColor(scroller), Palette::pageGrey);
}

QTEST_MAIN(TestMasterControllers)
#include "tst_mastercontrollers.moc"
