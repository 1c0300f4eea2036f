#include "DrawerFixture.h"
#include "ShellTestKit.h"
#include "TestHome.h"

#include "account/LoginViewController.h"
#include "core/shell/TabRootController.h"
#include "kit/list/NoContentTipsView.h"
#include "net/session/MyMessageObject.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/Animations.h"
#include "platform/ui/NavigationController.h"

using namespace ShellTestKit;
using namespace DrawerFixture;

namespace {
struct Shown
{
    TabRootController *root;
    NavigationController *nav;
    std::unique_ptr<MyWindow> window;
};

Shown showRoot()
{
    auto *root = new TabRootController;
    auto *nav = new NavigationController(root);
    return {root, nav, showInWindow(nav)};
}

Destination *top(const Shown &shown)
{
    return dynamic_cast<Destination *>(shown.nav->topViewController());
}

bool loginPresented(const Shown &shown)
{
    auto *nav = qobject_cast<NavigationController *>(shown.nav->presentedViewController());
    return nav && qobject_cast<LoginViewController *>(nav->topViewController());
}
} // namespace

class TestTabRootController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void init()
    {
        m_scope = std::make_unique<Scope>();
        AppConfig::instance().setServerBase(QStringLiteral("http://app.example:83"));
        AppConfig::instance().setWebBase(QStringLiteral("http://web.example"));
    }
    void cleanup() { m_scope.reset(); }

    void drawerIsMadeOnLoadAndOpenedFromTheLeftButton();
    void withoutADrawerNothingOpens();
    void rowsOpenTheirScreensWhenSignedIn_data();
    void rowsOpenTheirScreensWhenSignedIn();
    void rowsBehindTheSignInCheckOfferSignIn_data();
    void rowsBehindTheSignInCheckOfferSignIn();
    void headOpensTheUsersHomePage();
    void settingsNeedNoSignIn();
    void signInButtonWhileSignedOut();
    void unsetScreensOpenNothing();
    void emptyPageShowsTheTip();

private:
    std::unique_ptr<Scope> m_scope;
};

void TestTabRootController::drawerIsMadeOnLoadAndOpenedFromTheLeftButton()
{
    Shown shown = showRoot();
    QCOMPARE(log().owners, QList<CreateSideBarViewDelegate *>{shown.root});
    QCOMPARE(log().userTypes, QStringList{"0"});
    QVERIFY(shown.root->sideBarView());
    shown.root->SetNavStateTitle(QStringLiteral("t"), "N", "", false);
    tap(shown.root->leftBarButton());
    QCOMPARE(log().opened, 1);
    tap(shown.root->rightBarButton());
    QCOMPARE(log().opened, 1);
}

void TestTabRootController::withoutADrawerNothingOpens()
{
    uninstall();
    Shown shown = showRoot();
    QVERIFY(!shown.root->sideBarView());
    shown.root->showSideBarVC(); // nothing to open, nothing breaks
    QCOMPARE(shown.root->drawerRowAddress(3),
             QStringLiteral("http://web.example/mobileweb/jurisdiction/jurisdiction.html?userLv=0"));
}

void TestTabRootController::rowsOpenTheirScreensWhenSignedIn_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("detail");
    QTest::newRow("messages") << 0 << "messages"
                              << "";
    QTest::newRow("points shop") << 1 << "integralMall"
                                 << "0 http://app.example:83/MobileWeb/integral/shop.html";
    QTest::newRow("points rules") << 2 << "integralMall"
                                  << "1 http://app.example:83/MobileWeb/integral/rule.html";
    QTest::newRow("level rights") << 3 << "userRights"
                                  << "http://web.example/mobileweb/jurisdiction/jurisdiction.html?userLv=7";
    QTest::newRow("invitation") << 4 << "invitation"
                                << "";
}

void TestTabRootController::rowsOpenTheirScreensWhenSignedIn()
{
    QFETCH(int, row);
    QFETCH(QString, kind);
    QFETCH(QString, detail);
    signIn();
    log().level = QStringLiteral("7");
    Shown shown = showRoot();
    shown.root->clickCellTag(row);
    QVERIFY(top(shown));
    QCOMPARE(top(shown)->kind, kind);
    QCOMPARE(top(shown)->detail, detail);
    QCOMPARE(shown.nav->viewControllers().size(), 2);
    QVERIFY(!shown.nav->presentedViewController());
}

void TestTabRootController::rowsBehindTheSignInCheckOfferSignIn_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("offersSignIn");
    QTest::addColumn<bool>("pushes");
    QTest::newRow("messages open without it") << 0 << false << true;
    QTest::newRow("points shop") << 1 << true << false;
    QTest::newRow("points rules") << 2 << true << false;
    QTest::newRow("level rights") << 3 << true << false;
    QTest::newRow("invitation") << 4 << true << false;
    QTest::newRow("no such row") << 5 << false << false;
    QTest::newRow("negative row") << -1 << false << false;
}

void TestTabRootController::rowsBehindTheSignInCheckOfferSignIn()
{
    QFETCH(int, row);
    QFETCH(bool, offersSignIn);
    QFETCH(bool, pushes);
    Shown shown = showRoot();
    shown.root->clickCellTag(row);
    QCOMPARE(loginPresented(shown), offersSignIn);
    QCOMPARE(shown.nav->viewControllers().size(), pushes ? 2 : 1);
}

void TestTabRootController::headOpensTheUsersHomePage()
{
    Shown shown = showRoot();
    shown.root->sideViewsHeadClick(nullptr);
    QVERIFY(loginPresented(shown));
    QCOMPARE(shown.nav->viewControllers().size(), 1);
    shown.nav->dismissViewController(false);

    signIn(QStringLiteral("42"));
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(QStringLiteral("42"));
    MyMessageObject::MySelfInfoUser()->setMySelfName(QStringLiteral("小明"));
    shown.root->sideViewsHeadClick(nullptr);
    QVERIFY(top(shown));
    QCOMPARE(top(shown)->kind, QStringLiteral("personalHome"));
    QCOMPARE(top(shown)->detail, QStringLiteral("42/小明"));
    QVERIFY(!top(shown)->isHiddenNavBarWithSuper()); // only the home and me tabs ask for it
}

void TestTabRootController::settingsNeedNoSignIn()
{
    Shown shown = showRoot();
    shown.root->sideViewsSheZhiClick();
    QCOMPARE(top(shown)->kind, QStringLiteral("settings"));
}

void TestTabRootController::signInButtonWhileSignedOut()
{
    Shown shown = showRoot();
    shown.root->sideViewsHeadQianDaoClickLogin();
    QVERIFY(loginPresented(shown));
    shown.nav->dismissViewController(false);
    signIn();
    QVERIFY(!shown.root->loginClick());
    shown.root->sideViewsHeadQianDaoClickLogin();
    QVERIFY(!shown.nav->presentedViewController());
}

void TestTabRootController::unsetScreensOpenNothing()
{
    DrawerScreens::shared() = DrawerScreens{};
    signIn();
    Shown shown = showRoot();
    for (int row = 0; row <= 4; ++row)
        shown.root->clickCellTag(row);
    shown.root->sideViewsHeadClick(nullptr);
    shown.root->sideViewsSheZhiClick();
    QCOMPARE(shown.nav->viewControllers().size(), 1);
}

void TestTabRootController::emptyPageShowsTheTip()
{
    Shown shown = showRoot();
    QVERIFY(shown.root->nocontTipsView()->isVisible());
}

QTEST_MAIN(TestTabRootController)
#include "tst_tabrootcontroller.moc"
