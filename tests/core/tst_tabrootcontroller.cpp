/*
 * Drives TabRootController's side drawer through the DrawerFixture and ShellTestKit helpers.
 * showRoot puts a root in a NavigationController inside a window, so the left bar button opens the
 * drawer. Each test then taps drawer rows, the head, settings or the sign button. It checks what
 * was pushed, a Destination with a kind and a detail, or what was presented, a login stack. init
 * makes a fresh Scope for each test and cleanup drops it; the Scope owns the server and the user
 * level. init also resets the web base so row 3's address is predictable. Signed out, rows 1 to 4,
 * the head and the sign button offer sign-in, while messages and settings do not.
 */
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
// Only window is owned here; root and nav are plain pointers into what was handed to showInWindow,
// so they are used only while window lives.
struct Shown
{
    TabRootController *root;
    NavigationController *nav;
    std::unique_ptr<MyWindow> window;
};

// A plain tab root in its stack, with the drawer's left bar button.
Shown showRoot()
{
    auto *root = new TabRootController;
    auto *nav = new NavigationController(root);
    // Aggregate initialisation moves the window returned by showInWindow straight into Shown.
    Shown shown{root, nav, showInWindow(nav)};
    root->SetNavStateTitle(QStringLiteral("t"), "N", "", false);
    return shown;
}

Destination *top(const Shown &shown)
{
    // Null whenever the top screen is not a Destination; the tests check this with QVERIFY before
    // reading kind or detail.
    return dynamic_cast<Destination *>(shown.nav->topViewController());
}

bool loginPresented(const Shown &shown)
{
    // Sign-in counts only when it is presented modally inside its own NavigationController with a
    // LoginViewController on top.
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
        // Each test gets a new Scope, and cleanup resets it, so no level, sign-in or recorded
        // request carries into the next test.
        m_scope = std::make_unique<Scope>();
        AppConfig::instance().setWebBase(QStringLiteral("http://web.example"));
    }
    void cleanup() { m_scope.reset(); }

    void drawerIsMadeOnLoadAndOpenedFromTheLeftButton();
    void withoutADrawerNothingOpens();
    void rowsOpenTheirScreensWhenSignedIn_data();
    void rowsOpenTheirScreensWhenSignedIn();
    void rowsBehindTheSignInCheckOfferSignIn_data();
    void rowsBehindTheSignInCheckOfferSignIn();
    void rowsOutsideTheMenuOpenNothing();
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
    // Loading the root creates the drawer once: the log holds this root as its only owner and one
    // user type, "0".
    QCOMPARE(log().owners, QList<CreateSideBarViewDelegate *>{shown.root});
    QCOMPARE(log().userTypes, QStringList{"0"});
    QVERIFY(shown.root->sideBarView());
    tap(shown.root->leftBarButton());
    // The open count rises at once, but the drawer's open state is polled because it settles
    // later.
    QCOMPARE(log().opened, 1);
    QTRY_VERIFY(isOpen(shown.root));
    // The drawer's close glyph shuts it; the right bar button opens nothing.
    tap(drawerOf(shown.root)->sidebarVC()->closeButton());
    QTRY_VERIFY(!isOpen(shown.root));
    // The right bar button leaves the open count at 1.
    tap(shown.root->rightBarButton());
    QCOMPARE(log().opened, 1);
}

void TestTabRootController::withoutADrawerNothingOpens()
{
    // An empty factory means no drawer is made when the root loads.
    TabRootController::setSideBarFactory({});
    Shown shown = showRoot();
    QVERIFY(!shown.root->sideBarView());
    tap(shown.root->leftBarButton()); // nothing to open, nothing breaks
    // The row-3 address is still built without a drawer: web base, path, then userLv=0 because no
    // level was set.
    QCOMPARE(shown.root->drawerRowAddress(3),
             QStringLiteral("http://web.example/mobileweb/jurisdiction/jurisdiction.html?userLv=0"));
}

void TestTabRootController::rowsOpenTheirScreensWhenSignedIn_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("detail");
    // Columns are the row, the expected destination kind and its detail; the test replaces SERVER
    // in detail with the scope server's URL.
    QTest::newRow("messages") << 0 << "messages"
                              << "";
    QTest::newRow("points shop") << 1 << "integralMall"
                                 << "0 SERVER/MobileWeb/integral/shop.html";
    // Rows 1 and 2 share a kind; their detail starts with 0 for the shop and 1 for the rules,
    // followed by the page path.
    QTest::newRow("points rules") << 2 << "integralMall"
                                  << "1 SERVER/MobileWeb/integral/rule.html";
    // The level of 7 set in the test shows up here as userLv=7.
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
    // The level is set before the root is shown and the drawer opened.
    m_scope->setLevel(7);
    Shown shown = showRoot();
    open(shown.root);
    // The level comes with the drawer's points reply.
    QTRY_COMPARE(drawerOf(shown.root)->Level(), QStringLiteral("7"));
    // The tap waits for the level to arrive because row 3's address includes it.
    TouchChecks::tap(rowCell(shown.root, row));
    QVERIFY(top(shown));
    QCOMPARE(top(shown)->kind, kind);
    QCOMPARE(top(shown)->detail,
             QString(detail).replace(QStringLiteral("SERVER"), m_scope->server().serverUrl()));
    // A row handles its tap by exactly one push on top of the root and no modal screen.
    QCOMPARE(shown.nav->viewControllers().size(), 2);
    QVERIFY(!shown.nav->presentedViewController());
    QTRY_VERIFY(!isOpen(shown.root));
}

void TestTabRootController::rowsBehindTheSignInCheckOfferSignIn_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("offersSignIn");
    QTest::addColumn<bool>("pushes");
    // Signed out, only row 0 pushes; rows 1 to 4 present sign-in and push nothing.
    QTest::newRow("messages open without it") << 0 << false << true;
    QTest::newRow("points shop") << 1 << true << false;
    QTest::newRow("points rules") << 2 << true << false;
    QTest::newRow("level rights") << 3 << true << false;
    QTest::newRow("invitation") << 4 << true << false;
}

void TestTabRootController::rowsBehindTheSignInCheckOfferSignIn()
{
    QFETCH(int, row);
    QFETCH(bool, offersSignIn);
    QFETCH(bool, pushes);
    Shown shown = showRoot();
    tapRow(shown.root, row);
    QTRY_COMPARE(loginPresented(shown), offersSignIn);
    // The root alone, or the root plus one pushed screen.
    QCOMPARE(shown.nav->viewControllers().size(), pushes ? 2 : 1);
    QTRY_VERIFY(!isOpen(shown.root));
}

void TestTabRootController::rowsOutsideTheMenuOpenNothing()
{
    // No drawer row passes these; the owner's handler still ignores them (called as the drawer
    // would, since no tap can reach them).
    Shown shown = showRoot();
    // 5 is one past the last row (0 to 4), and -1 is below the first.
    shown.root->clickCellTag(5);
    shown.root->clickCellTag(-1);
    QVERIFY(!shown.nav->presentedViewController());
    QCOMPARE(shown.nav->viewControllers().size(), 1);
}

void TestTabRootController::headOpensTheUsersHomePage()
{
    Shown shown = showRoot();
    // Signed out, the head offers sign-in first and pushes nothing.
    tapHead(shown.root);
    QTRY_VERIFY(loginPresented(shown));
    QCOMPARE(shown.nav->viewControllers().size(), 1);
    // Dismissing without animation lets the signed-in tap start from a bare stack.
    shown.nav->dismissViewController(false);

    // The id and name are set so that the detail can be checked as id/name, which gives "42/小明".
    signIn(QStringLiteral("42"));
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(QStringLiteral("42"));
    MyMessageObject::MySelfInfoUser()->setMySelfName(QStringLiteral("小明"));
    tapHead(shown.root);
    QVERIFY(top(shown));
    QCOMPARE(top(shown)->kind, QStringLiteral("personalHome"));
    QCOMPARE(top(shown)->detail, QStringLiteral("42/小明"));
    QVERIFY(!top(shown)->isHiddenNavBarWithSuper()); // only the home and me tabs ask for it
}

void TestTabRootController::settingsNeedNoSignIn()
{
    Shown shown = showRoot();
    // No signIn call comes before this, yet settings still pushes.
    tapSettings(shown.root);
    QVERIFY(top(shown));
    QCOMPARE(top(shown)->kind, QStringLiteral("settings"));
}

void TestTabRootController::signInButtonWhileSignedOut()
{
    Shown shown = showRoot();
    tapSignButton(shown.root);
    QTRY_VERIFY(loginPresented(shown));
    QTRY_VERIFY(!isOpen(shown.root)); // the drawer closed first
    shown.nav->dismissViewController(false);
    // Signed in, the same button signs in for the day and offers nothing.
    signIn();
    tapSignButton(shown.root);
    // Signed in, the tap sends a request; requestsFor("1015") picks that request out of the
    // server's record.
    QVERIFY(m_scope->server().waitForRequests(1));
    QTRY_VERIFY(!m_scope->server().requestsFor(QStringLiteral("1015")).isEmpty());
    // The signed-in tap presents nothing.
    QVERIFY(!shown.nav->presentedViewController());
}

void TestTabRootController::unsetScreensOpenNothing()
{
    // With every drawer screen unset, rows, head and settings still close the drawer but push
    // nothing.
    DrawerScreens::shared() = DrawerScreens{};
    signIn();
    Shown shown = showRoot();
    for (int row = 0; row <= 4; ++row) {
        tapRow(shown.root, row);
        // Each tap must close the drawer before the next row is tapped.
        QTRY_VERIFY(!isOpen(shown.root));
    }
    tapHead(shown.root);
    QTRY_VERIFY(!isOpen(shown.root));
    tapSettings(shown.root);
    QTRY_VERIFY(!isOpen(shown.root));
    QCOMPARE(shown.nav->viewControllers().size(), 1);
}

void TestTabRootController::emptyPageShowsTheTip()
{
    Shown shown = showRoot();
    // The root shows no content, so the empty-state tip is visible as soon as it is shown.
    QVERIFY(shown.root->nocontTipsView()->isVisible());
}

QTEST_MAIN(TestTabRootController)
#include "tst_tabrootcontroller.moc"
