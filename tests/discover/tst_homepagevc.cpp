#include "../core/DrawerFixture.h"
#include "../core/ShellTestKit.h"
#include "Shots.h"
#include "TestHome.h"

#include "discover/HomePageVC.h"
#include "platform/ui/Animations.h"
#include "platform/ui/NavigationController.h"

using namespace ShellTestKit;
using namespace DrawerFixture;

class TestHomePageVC : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void init() { m_scope = std::make_unique<Scope>(); }
    void cleanup() { m_scope.reset(); }

    void runsWithoutANavigationBar();
    void menuButtonOpensTheDrawer();
    void swipesMoveTheTabAndOpenTheDrawerFromTheEdge_data();
    void swipesMoveTheTabAndOpenTheDrawerFromTheEdge();
    void ownHomePageRestoresTheHiddenBar();
    void grab_data();
    void grab();

private:
    std::unique_ptr<Scope> m_scope;
};

void TestHomePageVC::runsWithoutANavigationBar()
{
    TabShell tabs = showTab(0);
    auto *home = tabs.root<HomePageVC>();
    QCOMPARE(home->title(), QStringLiteral("首页"));
    QVERIFY(tabs.nav->isNavigationBarHidden());
    QCOMPARE(home->view()->geometry().top(), 0);
    tabs.nav->pushViewController(new PublicController, false);
    QVERIFY(!tabs.nav->isNavigationBarHidden());
    tabs.nav->popViewController(false);
    QVERIFY(tabs.nav->isNavigationBarHidden());
}

void TestHomePageVC::menuButtonOpensTheDrawer()
{
    TabShell tabs = showTab(0);
    Button *menu = tabs.root<HomePageVC>()->menuButton();
    QCOMPARE(menu->geometry(), QRect(10, 30, 40, 40));
    QCOMPARE(menu->title(), QStringLiteral("N"));
    tap(menu);
    QCOMPARE(log().opened, 1);
}

void TestHomePageVC::swipesMoveTheTabAndOpenTheDrawerFromTheEdge_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("posted");
    QTest::addColumn<int>("opened");
    QTest::newRow("leftwards") << QPoint(300, 500) << QPoint(150, 500) << "left" << 0;
    QTest::newRow("rightwards from the edge") << QPoint(40, 500) << QPoint(250, 500) << "right" << 1;
    QTest::newRow("rightwards from the middle") << QPoint(120, 500) << QPoint(330, 500) << "right" << 0;
}

void TestHomePageVC::swipesMoveTheTabAndOpenTheDrawerFromTheEdge()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, posted);
    QFETCH(int, opened);
    TabShell tabs = showTab(0);
    NotificationRecorder swipes(QStringLiteral("changeVC"));
    drag(tabs.root<HomePageVC>()->view(), from, to);
    QCOMPARE(swipes.posts.size(), 1);
    QCOMPARE(swipes.posts.first().object.toString(), posted);
    QCOMPARE(log().opened, opened);
    QCOMPARE(tabs.shell->selectedIndex(), 0); // the everyday shell ignores the swipe
}

void TestHomePageVC::ownHomePageRestoresTheHiddenBar()
{
    signIn();
    TabShell tabs = showTab(0);
    auto *home = tabs.root<HomePageVC>();
    tapHead(home, home->menuButton());
    auto *page = dynamic_cast<Destination *>(tabs.nav->topViewController());
    QVERIFY(page);
    QVERIFY(page->isHiddenNavBarWithSuper());
}

void TestHomePageVC::grab_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::newRow("375") << ScreenMetrics::defaultSize;
    QTest::newRow("320") << ScreenMetrics::narrowSize;
}

void TestHomePageVC::grab()
{
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    QFETCH(QSizeF, screen);
    ScreenMetrics::setSize(screen);
    TabShell tabs = showTab(0);
    shot(tabs.window.get(), QStringLiteral("tab_home_%1").arg(int(screen.width())));
}

QTEST_MAIN(TestHomePageVC)
#include "tst_homepagevc.moc"
