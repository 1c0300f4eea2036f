/*
 * Checks MyPageVC's own chrome and gestures at tab 4: the skin picture header with no navigation
 * bar, the skin button gated by sign-in and the stored skin right, the chosen colour being stored
 * and announced, edge swipes against tab swipes, and the drawer button. The last test signs out
 * through account safety and checks that no badge, level or request of the user is left behind.
 * init gives each test a new Scope and skin index 0. signIn and storeSkinRight write the session
 * and rights, and removing their files stands for signing out or losing the right.
 */
#include "../core/DrawerFixture.h"
#include "../core/ShellTestKit.h"
#include "TestHome.h"

#include "account/AccountSafeController.h"
#include "account/LoginViewController.h"
#include "core/drawer/CeBianLanTableCell.h"
#include "core/skin/KAlertView.h"
#include "core/skin/SkinTheme.h"
#include "kit/form/ScrollerCell.h"
#include "kit/ui/MyButton.h"
#include "kit/ui/QDAlerterView.h"
#include "net/session/MyMessageObject.h"
#include "personal/MyPageVC.h"
#include "personal/VKMyCellView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Delay.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/scroll/TableViewCell.h"

using namespace ShellTestKit;
using namespace DrawerFixture;

namespace {
// True only when the shell has presented login inside a navigation controller.
bool loginPresented(const TabShell &tabs)
{
    auto *nav = qobject_cast<NavigationController *>(tabs.shell->presentedViewController());
    return nav && qobject_cast<LoginViewController *>(nav->topViewController());
}

// Whether the menu's "动态消息" row shows its "new" badge.
bool newsBadgeShown(MyPageVC *me)
{
    // Lets queued events run first, so the row reflects updates already posted.
    QCoreApplication::processEvents();
    auto *row = qobject_cast<VKMyCellView *>(me->table()->cellForRow(IndexPath{0, 0}));
    return row && row->badgeLabel() && row->badgeLabel()->isVisible();
}

// The alert with the message on screen (not on its way out), or nullptr.
AlertView *shownAlert(QWidget *window, const QString &message)
{
    // Skips alerts that are being dismissed, so an earlier alert with the same message on its way
    // out is never returned.
    for (AlertView *alert : window->findChildren<AlertView *>())
        if (alert->message() == message && !alert->isDismissing())
            return alert;
    return nullptr;
}

// Whether the drawer's "动态消息" row shows its "new" mark.
bool drawerMarkShown(MyPageVC *me)
{
    // rowCell(me, 0) is the drawer's first row; anything that is not a CeBianLanTableCell counts
    // as no mark.
    auto *row = qobject_cast<CeBianLanTableCell *>(rowCell(me, 0));
    return row && !row->iconNew()->isHidden();
}
} // namespace

class TestMyPageVC : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void init()
    {
        m_scope = std::make_unique<Scope>();
        SkinTheme::colorSelectedAtIndex(0);
    }
    void cleanup() { m_scope.reset(); }

    void headerShowsTheSkinPictureWithoutANavigationBar_data();
    void headerShowsTheSkinPictureWithoutANavigationBar();
    void skinButtonWhileSignedOutOffersSignIn();
    void lockedSkinRightShowsTheToastOnly();
    void unlockedSkinRightShowsTheChooser();
    void chosenColourIsStoredAndAnnounced();
    void edgeSwipesOpenTheDrawerOtherSwipesMoveTheTab_data();
    void edgeSwipesOpenTheDrawerOtherSwipesMoveTheTab();
    void drawerButtonAndOwnHomePage();
    void signingOutLeavesNoBadgeLevelOrRequestOfTheUser();

private:
    std::unique_ptr<Scope> m_scope;
};

void TestMyPageVC::headerShowsTheSkinPictureWithoutANavigationBar_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<int>("headerHeight");
    // Header picture height per width: 150 at the default size, 118 at the narrow one.
    QTest::newRow("375") << ScreenMetrics::defaultSize << 150;
    QTest::newRow("320") << ScreenMetrics::narrowSize << 118;
}

void TestMyPageVC::headerShowsTheSkinPictureWithoutANavigationBar()
{
    QFETCH(QSizeF, screen);
    QFETCH(int, headerHeight);
    ScreenMetrics::setSize(screen);
    signIn();
    // Skin index 2 after init's 0, so the header picture must follow the selection: mybg_2.png.
    SkinTheme::colorSelectedAtIndex(2);
    TabShell tabs = showTab(4);
    QCOMPARE(tabs.shell->selectedIndex(), 4);
    auto *me = tabs.root<MyPageVC>();
    QCOMPARE(me->title(), QStringLiteral("我的"));
    QVERIFY(tabs.nav->isNavigationBarHidden());
    QCOMPARE(me->headerImage()->imageName(), QStringLiteral("mybg_2.png"));
    QCOMPARE(me->headerImage()->geometry(), QRect(0, 0, int(screen.width()), headerHeight));
    QCOMPARE(me->skinButton()->title(), QString(QChar(0x02DC)));
    // 44 by 44 buttons at both top corners, 20 down; at 375 wide the skin button starts at x 331.
    QCOMPARE(me->skinButton()->geometry(), QRect(int(screen.width()) - 44, 20, 44, 44));
    QCOMPARE(me->drawerButton()->geometry(), QRect(0, 20, 44, 44));
    shot(tabs.window.get(), QStringLiteral("tab_me_%1").arg(int(screen.width())));
}

void TestMyPageVC::skinButtonWhileSignedOutOffersSignIn()
{
    signIn();
    TabShell tabs = showTab(4);
    QVERIFY(QFile::remove(WriteHelper::loginUserFilePath())); // signed out since
    // Even an unlocked right gives way to sign-in when no user is stored.
    storeSkinRight(true, 1);
    auto *me = tabs.root<MyPageVC>();
    tap(me->skinButton());
    QVERIFY(loginPresented(tabs));
    QVERIFY(!me->themeWind()->isVisible());
}

void TestMyPageVC::lockedSkinRightShowsTheToastOnly()
{
    signIn();
    // A locked right needing level 5: the toast names that level and no chooser opens.
    storeSkinRight(false, 5);
    TabShell tabs = showTab(4);
    auto *me = tabs.root<MyPageVC>();
    tap(me->skinButton());
    QVERIFY(!me->themeWind()->isVisible());
    const QList<QDAlerterView *> toasts = tabs.window->findChildren<QDAlerterView *>();
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first()->lableTitle()->text(), QStringLiteral("提示"));
    QCOMPARE(toasts.first()->lableMessage()->text(), QStringLiteral("未解锁该功能,5级可解锁该功能!"));
    QCOMPARE(toasts.first()->time(), 0.5);
    shot(tabs.window.get(), "tab_me_skin_locked");
    QPointer<QDAlerterView> toast = toasts.first();
    // Advancing the delay by the toast's 0.5 s and then delivering deferred deletes must destroy
    // it, so the toast removes itself after its time.
    Delay::fastForward(0.5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!toast);

    // No stored rights at all count as locked too.
    QVERIFY(QFile::remove(AccountRights::filePath()));
    tap(me->skinButton());
    QVERIFY(!me->themeWind()->isVisible());
}

void TestMyPageVC::unlockedSkinRightShowsTheChooser()
{
    signIn();
    storeSkinRight(true, 3);
    TabShell tabs = showTab(4);
    auto *me = tabs.root<MyPageVC>();
    tap(me->skinButton());
    KAlertView *chooser = me->themeWind();
    QVERIFY(chooser->isVisible());
    // The chooser reports its choice back to the page and is placed on the shell's view.
    QCOMPARE(chooser->delegate(), me);
    QCOMPARE(chooser->parentWidget(), tabs.shell->view());
    shot(tabs.window.get(), "tab_me_skin_chooser");
    tap(chooser->cancelBtn());
    QVERIFY(!chooser->isVisible());
    // Cancel keeps init's skin, whose colour is e60044.
    QCOMPARE(SkinTheme::bgColorHex(), QStringLiteral("e60044"));
}

void TestMyPageVC::chosenColourIsStoredAndAnnounced()
{
    signIn();
    TabShell tabs = showTab(4);
    auto *me = tabs.root<MyPageVC>();
    NotificationRecorder changes(QStringLiteral("themeSkinNot"));
    // Calls the delegate method directly, as choosing item 3 in the chooser would.
    me->alertViewAtIndex(me->themeWind(), 3);
    QCOMPARE(SkinTheme::bgColorHex(), QStringLiteral("2b71b8"));
    QCOMPARE(SkinTheme::mybg(), QStringLiteral("mybg_3.png"));
    QCOMPARE(SkinTheme::sdbg(), QStringLiteral("sdbg_3.png"));
    // Exactly one themeSkinNot post, sent by the page, along with the stored colour and both
    // pictures of index 3.
    QCOMPARE(changes.posts.size(), 1);
    QCOMPARE(changes.posts.first().sender(), me);
}

void TestMyPageVC::edgeSwipesOpenTheDrawerOtherSwipesMoveTheTab_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("posted");
    QTest::addColumn<int>("opened");
    // Leftward swipes open the drawer from x 66 but not from 67, where they post "left" instead; a
    // rightward swipe opens it from 30 but posts "right" from 100.
    QTest::newRow("rightwards from the edge") << QPoint(30, 450) << QPoint(250, 450) << "" << 1;
    QTest::newRow("leftwards from the edge") << QPoint(60, 450) << QPoint(5, 450) << "" << 1;
    QTest::newRow("rightwards elsewhere") << QPoint(100, 450) << QPoint(330, 450) << "right" << 0;
    QTest::newRow("leftwards from x 66") << QPoint(66, 450) << QPoint(2, 450) << "" << 1;
    QTest::newRow("leftwards from x 67") << QPoint(67, 450) << QPoint(2, 450) << "left" << 0;
    QTest::newRow("leftwards elsewhere") << QPoint(300, 450) << QPoint(100, 450) << "left" << 0;
}

void TestMyPageVC::edgeSwipesOpenTheDrawerOtherSwipesMoveTheTab()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, posted);
    QFETCH(int, opened);
    signIn();
    TabShell tabs = showTab(4);
    NotificationRecorder swipes(QStringLiteral("changeVC"));
    // The menu under the finger replays a held-back press where the pointer last was: rest it at
    // the start first, as a real pointer would be.
    QWidget *page = tabs.root<MyPageVC>()->view();
    QCursor::setPos(page->window()->windowHandle()->screen(), page->mapToGlobal(from));
    QCoreApplication::processEvents();
    drag(page, from, to);
    // log().opened counts drawer openings; the recorder catches the changeVC posts and their
    // direction.
    QCOMPARE(log().opened, opened);
    QCOMPARE(swipes.posts.size(), posted.isEmpty() ? 0 : 1);
    if (!posted.isEmpty())
        QCOMPARE(swipes.posts.first().object.toString(), posted);
}

void TestMyPageVC::drawerButtonAndOwnHomePage()
{
    signIn();
    TabShell tabs = showTab(4);
    auto *me = tabs.root<MyPageVC>();
    tap(me->drawerButton());
    QCOMPARE(log().opened, 1);
    QTRY_VERIFY(isOpen(me));
    // The head button in the drawer opens the user's home page with the navigation bar hidden.
    TouchChecks::tap(drawerOf(me)->sidebarVC()->btnhead());
    auto *page = dynamic_cast<Destination *>(tabs.nav->topViewController());
    QVERIFY(page);
    QVERIFY(page->isHiddenNavBarWithSuper());
}

void TestMyPageVC::signingOutLeavesNoBadgeLevelOrRequestOfTheUser()
{
    // A stored session as start-up finds it: the user in memory too.
    signIn(QStringLiteral("42"));
    QVERIFY(WriteHelper::writeUserInfosToFileWithDictionary(
        {{QStringLiteral("UserID"), QStringLiteral("42")},
         {QStringLiteral("Name"), QStringLiteral("塔墨同学")}}));
    MyMessageObject::MySelfInfoUserID(QStringLiteral("42"));
    // Level 7 from the scope, so the drawer shows "LV 7" before signing out.
    m_scope->setLevel(7);
    TabShell tabs = showTab(4);
    auto *me = tabs.root<MyPageVC>();
    // The news badge is seen while signed in, so its absence later means something.
    QTRY_VERIFY(newsBadgeShown(me));
    open(me, me->drawerButton());
    CreateSideBarView *drawer = drawerOf(me);
    QTRY_COMPARE(drawer->sidebarVC()->Level()->text(), QStringLiteral("LV 7"));
    QTRY_VERIFY(drawerMarkShown(me));
    tap(drawer->sidebarVC()->closeButton());
    QTRY_VERIFY(drawer->sidebarVC()->isHidden());

    // 账号与安全 → the sign-out row → "退出".
    QCoreApplication::processEvents();
    // Row 4,0 opens account safety.
    tap(me->table()->cellForRow(IndexPath{4, 0}));
    AccountSafeController *safety = nullptr;
    QTRY_VERIFY((safety = qobject_cast<AccountSafeController *>(tabs.nav->topViewController())));
    // Waits for the push to finish before tapping inside the new page.
    QTRY_VERIFY(!tabs.nav->isInTransition());
    tap(safety->anQuanTuiChuCell()->mybutton());
    AlertView *confirm = nullptr;
    QTRY_VERIFY((confirm = shownAlert(tabs.window.get(), QStringLiteral("确认退出？"))));
    // Button 1 of the "确认退出？" alert confirms the sign-out.
    tap(confirm->buttonAtIndex(1));
    QTRY_COMPARE(tabs.nav->topViewController(), me);
    // Back on the me page with no stored user ID.
    QVERIFY(!WriteHelper::getUserIDWithCurrentLoginer());

    // Nobody's badge or level, and nothing asked in the name of the user who left.
    QTRY_VERIFY(!newsBadgeShown(me));
    // Outstanding replies are handled before the record is cleared, so the check below sees only
    // what the signed-out page sends.
    QTRY_VERIFY(Waits::repliesHandled());
    m_scope->server().clearRequests();
    open(me, me->drawerButton());
    // The drawer shows LV 0, no message flag and no mark, and the drawer's own level reads "0".
    QCOMPARE(drawer->sidebarVC()->Level()->text(), QStringLiteral("LV 0"));
    QVERIFY(!drawer->sidebarVC()->messageBl());
    QVERIFY(!drawerMarkShown(me));
    QCOMPARE(drawer->Level(), QStringLiteral("0"));
    // Reopening the drawer sends none of the four actions within 300 ms.
    QVERIFY(m_scope->nothingSentFor(RequestMatch::actions({"1020", "1101", "1300", "1350"}), 300));
    QVERIFY(!newsBadgeShown(me));
}

QTEST_MAIN(TestMyPageVC)
#include "tst_mypagevc.moc"
