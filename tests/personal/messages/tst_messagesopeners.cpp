/*
 * Checks that the application's real entry points reach the messages hub and the settings screen:
 * the drawer rows behind a tab root, the personal tab's table rows, and a system-message push.
 * init builds a fresh Scope, installs the application's screen makers and signs user "10086" in,
 * and cleanup drops the Scope so no test sees another's state. Each test taps through the window,
 * then waits with QTRY for the navigation stack's top controller to change before checking its
 * type.
 */
#include "../../core/DrawerFixture.h"
#include "../../core/ShellTestKit.h"

#include "AppScreens.h"
#include "core/push/PushHandler.h"
#include "core/shell/TabRootController.h"
#include "net/session/MyMessageObject.h"
#include "personal/MyPageVC.h"
#include "personal/messages/MyMessageViewController.h"
#include "personal/settings/AppSettingVC.h"
#include "platform/kits/Kits.h"
#include "platform/kits/PushKit.h"
#include "platform/services/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/NavigationController.h"

#include <QCursor>
#include <QScreen>
#include <QWindow>

using namespace ShellTestKit;
using namespace DrawerFixture;

// The messages hub and the settings as the application opens them: the drawer's rows of a tab
// root and the system-message push.
class TestMessagesOpeners : public QObject
{
    Q_OBJECT
private slots:
    // Set once for the whole run, so pushes and alerts are not held up by transitions.
    void initTestCase() { Animations::setEnabled(false); }
    void init()
    {
        // The Scope is made first so the install, sign-in and level below apply to this test's
        // fresh one.
        m_scope = std::make_unique<Scope>();
        // The drawer's own makers record; the personal centre's are the application's.
        AppScreens::install();
        signIn(QStringLiteral("10086"));
        // The drawer test expects this ID as the UserID of the hub's "1300" request, so the
        // session and MyMessageObject are given the same value.
        MyMessageObject::MySelfInfoUserID(QStringLiteral("10086"));
        m_scope->setLevel(3);
    }
    void cleanup() { m_scope.reset(); }

    void drawerRowsOpenTheRealScreens_data();
    void drawerRowsOpenTheRealScreens();
    void meTabRowsOpenTheRealScreens_data();
    void meTabRowsOpenTheRealScreens();
    void systemMessagePushOpensTheHub();

private:
    std::unique_ptr<Scope> m_scope;
};

// Row "messages" taps the drawer's row 0; row "settings" taps its settings entry instead.
void TestMessagesOpeners::drawerRowsOpenTheRealScreens_data()
{
    QTest::addColumn<bool>("settings");
    QTest::newRow("messages") << false;
    QTest::newRow("settings") << true;
}

void TestMessagesOpeners::drawerRowsOpenTheRealScreens()
{
    QFETCH(bool, settings);
    // A tab root as every tab has it: the drawer behind its left bar button.
    auto *root = new TabRootController;
    auto *nav = new NavigationController(root);
    std::unique_ptr<MyWindow> window = showInWindow(nav);
    root->SetNavStateTitle(QStringLiteral("首页"), "N", "", false);
    if (settings)
        tapSettings(root);
    else
        tapRow(root, 0);
    // The push follows the tap through the event loop, so the top controller is polled until it is
    // no longer the root.
    QTRY_VERIFY(nav->topViewController() != root);
    ViewController *top = nav->topViewController();
    if (settings) {
        QVERIFY(qobject_cast<AppSettingVC *>(top));
        return;
    }
    QVERIFY(qobject_cast<MyMessageViewController *>(top));
    // The hub asks "1300" once it is shown; the test waits for that request and then checks that
    // the last one carries the signed-in user.
    QTRY_VERIFY(!m_scope->server().requestsFor(QStringLiteral("1300")).isEmpty());
    QCOMPARE(m_scope->server().requestsFor(QStringLiteral("1300")).last().param(),
             (QVariantMap{{"UserID", "10086"}}));
}

// Section 0 row 0 is the messages row and section 4 row 1 the settings row of the personal table.
void TestMessagesOpeners::meTabRowsOpenTheRealScreens_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("settings");
    QTest::newRow("动态消息") << 0 << 0 << false;
    QTest::newRow("软件设置") << 4 << 1 << true;
}

void TestMessagesOpeners::meTabRowsOpenTheRealScreens()
{
    QFETCH(int, section);
    QFETCH(int, row);
    QFETCH(bool, settings);
    TabShell tabs = showTab(4);
    auto *me = tabs.root<MyPageVC>();
    // Scrolled without animation so the row has a cell on screen; cellForRow can return null for a
    // row without one, which the check below catches.
    me->table()->scrollToRow(IndexPath{section, row}, TableView::ScrollPosition::None, false);
    QWidget *cell = me->table()->cellForRow(IndexPath{section, row});
    QVERIFY(cell);
    // The menu's scroller replays a held-back press where the pointer last was: it rests over the row.
    QCursor::setPos(cell->window()->windowHandle()->screen(), cell->mapToGlobal(cell->rect().center()));
    // Lets the cursor move be handled before the tap, so the scroller's replayed press lands on
    // this row.
    QCoreApplication::processEvents();
    TouchChecks::tap(cell);
    QTRY_VERIFY(tabs.nav->topViewController() != me);
    if (settings)
        QVERIFY(qobject_cast<AppSettingVC *>(tabs.nav->topViewController()));
    else
        QVERIFY(qobject_cast<MyMessageViewController *>(tabs.nav->topViewController()));
}

void TestMessagesOpeners::systemMessagePushOpensTheHub()
{
    Kits::reset();
    Reachability::shared().setOverride(true);
    TabShell tabs = showTab(0);
    PushHandler handler;
    // The handler must be connected before delivery, or the push below reaches nothing.
    handler.connectPushKit();
    Kits::pushStandIn().deliver(
        {{"aps", QVariantMap{{"alert", "塔墨维"}}}, {"customContent", QVariantMap{{"ActionCode", 101}}}});
    const QList<AlertView *> alerts = tabs.window->findChildren<AlertView *>();
    // Exactly one alert is expected; its button 1 is the one that opens the hub, which is pushed
    // onto the shown tab's stack.
    QCOMPARE(alerts.size(), 1);
    QVERIFY(Touch::tap(alerts.first()->buttonAtIndex(1)));
    QTRY_VERIFY(qobject_cast<MyMessageViewController *>(tabs.nav->topViewController()));
}

QTEST_MAIN(TestMessagesOpeners)
#include "tst_messagesopeners.moc"
