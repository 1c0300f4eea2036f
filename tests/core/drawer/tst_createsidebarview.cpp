/*
 * Tests CreateSideBarView, the drawer, against a local server, either built bare and opened with
 * showSideBarVC or made by the registered factory for a tab root inside the five-tab shell. init
 * gives each test a fresh fixture serving sample replies, reachability forced on, no user in
 * memory and a new key window; cleanup undoes these, screen size included. signIn writes the user
 * files and the in-memory ID, after which opening the drawer sends 1300, 1101 and 1300 again,
 * while a signed-out drawer sends nothing. Owner records each delegate call and whether the drawer
 * was still fully open at that moment. Animations are off for the whole run, which the direct
 * position checks after opening rely on.
 */
#include "StandInScreen.h"
#include "account/LoginViewController.h"
#include "core/drawer/CeBianLanTableCell.h"
#include "core/drawer/CreateSideBarView.h"
#include "core/drawer/SideBarStyle.h"
#include "core/drawer/SideBarView.h"
#include "core/shell/DrawerScreens.h"
#include "core/shell/MyWindow.h"
#include "core/shell/QDTabBarController.h"
#include "core/shell/StatusType.h"
#include "core/shell/TabRootController.h"
#include "core/skin/SkinTheme.h"
#include "core/web/IntegralMallWebViewController.h"
#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"
#include "platform/kits/Kits.h"
#include "platform/services/AppConfig.h"
#include "platform/services/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"

#include "ServerFixture.h"
#include "Shots.h"
#include "Touch.h"
#include "TouchChecks.h"
#include "Waits.h"

#include <QApplication>

#include <QTest>

namespace {
// The tab root's side of the drawer: records what the drawer passed on, and whether the drawer
// was still open when it did.
class Owner : public CreateSideBarViewDelegate
{
public:
    // Delegate calls in arrival order, as short strings such as "row 3" or "settings".
    QStringList calls;
    QPointer<SideBarView> drawer;
    // One entry per entry in calls, at the same index.
    QList<bool> drawerOpenAtCall;

    // Open means visible and at x 0; while drawer is unset, as after the reset in init, every
    // entry is false, so only tests that set drawer can check the open state.
    void note(const QString &call)
    {
        calls << call;
        drawerOpenAtCall << (drawer && drawer->isVisible() && drawer->x() == 0);
    }
    void clickCellTag(int row) override { note(QStringLiteral("row %1").arg(row)); }
    void sideViewsHeadClick(QWidget *) override { note(QStringLiteral("head")); }
    void sideViewsSheZhiClick() override { note(QStringLiteral("settings")); }
    void sideViewsHeadQianDaoClickLogin() override { note(QStringLiteral("login")); }
};

// The drawer takes its header name and every request's UserID from what is written here, e.g.
// 10086 appears in each Param and the name in lblUserName.
void signIn(const QString &userId, const QString &name)
{
    WriteHelper::writeUserIDToFile(userId, QStringLiteral("1"));
    WriteHelper::writeUserInfosToFileWithDictionary({{QStringLiteral("UserID"), userId},
                                                     {QStringLiteral("Name"), name},
                                                     {QStringLiteral("HeadImagePath"), QString()}});
    MyMessageObject::MySelfInfoUserID(userId);
}

using TouchChecks::tap;

// Processing events first lets a pending reload build the rows before the cell is asked for; the
// result is null if the row has no cell of this class.
CeBianLanTableCell *cellAt(TableView *table, int row)
{
    QCoreApplication::processEvents();
    return qobject_cast<CeBianLanTableCell *>(table->cellForRow(IndexPath{0, row}));
}

// Actions in the order the server recorded them, so tests can compare the exact sequence.
QStringList actions(const LocalServer &server)
{
    QStringList out;
    for (const RecordedRequest &request : server.requests())
        out << request.action();
    return out;
}

// Every AlertView under the window, so a second alert shows as a second entry and no alert gives
// an empty list.
QStringList alertMessages(QWidget *window)
{
    QStringList out;
    for (AlertView *alert : window->findChildren<AlertView *>())
        out << alert->message();
    return out;
}

void shot(QWidget *widget, const QString &name)
{
    Shots::save(widget, "startup", name);
}

// The five tabs as the application builds them, with the drawer the application makes, on the
// videos tab (whose left bar button opens the drawer).
struct Shell
{
    QDTabBarController *tabs = nullptr;
    NavigationController *nav = nullptr;
    TabRootController *root = nullptr;
    CreateSideBarView *drawer = nullptr;
};

// The factory and the screen hook must be in place before createWindController, since the tab
// roots build their drawers as they are made; index 1 selects the videos tab, and processing
// events lets that selection settle before it is read.
Shell showShell(MyWindow *window)
{
    CreateSideBarView::registerSideBarFactory();
    StandInScreen::installIntoDrawerScreens();
    Shell shell;
    shell.tabs = StatusType::createWindController();
    window->setRootViewController(shell.tabs);
    shell.tabs->changeController(1);
    QCoreApplication::processEvents();
    shell.nav = qobject_cast<NavigationController *>(shell.tabs->selectedViewController());
    shell.root = qobject_cast<TabRootController *>(shell.nav->viewControllers().first());
    // Null when the tab root has no drawer or one of another class; every test using the shell
    // checks this first.
    shell.drawer = shell.root ? dynamic_cast<CreateSideBarView *>(shell.root->sideBarView()) : nullptr;
    return shell;
}

// Removing the root controller lets the shell go before the window does, and clearing the factory
// keeps tab roots built later by other tests from getting this drawer.
void closeShell(MyWindow *window)
{
    window->setRootViewController(nullptr);
    TabRootController::setSideBarFactory({});
    StandInScreen::installIntoDrawerScreens();
}

// Opens the shell's drawer with the tab root's left bar button.
void openByButton(const Shell &shell)
{
    tap(shell.root->leftBarButton());
    QTRY_COMPARE(shell.drawer->sidebarVC()->x(), 0);
    QVERIFY(shell.drawer->sidebarVC()->isVisible());
}

// Both message-mark replies (the tab's and the drawer's) reload the menu, and a reload while a
// finger is down drops that touch, as a rebuilt list does on the phone: let them land first.
void settleReplies(const Shell &shell)
{
    // The mark is set only once the drawer's message reply is handled; the second wait then covers
    // the tab's reply too.
    QTRY_VERIFY(shell.drawer->sidebarVC()->messageBl());
    QTRY_VERIFY(Waits::repliesHandled());
}

bool signInPresented(const Shell &shell)
{
    // The login screen counts only when it is the top of a navigation controller that the tabs
    // present.
    auto *nav = qobject_cast<NavigationController *>(shell.tabs->presentedViewController());
    return nav && qobject_cast<LoginViewController *>(nav->topViewController());
}

// Values go out as strings; e.g. pointsReply(125, 2, 1, 3) leads to "积分: 125", and IsSign 1 marks
// the day as signed, giving the button tag 1.
QByteArray pointsReply(int points, int level, int isSign, int days)
{
    return LocalServer::successReply(QVariantMap{{QStringLiteral("Integral"), QString::number(points)},
                                                 {QStringLiteral("Level"), QString::number(level)},
                                                 {QStringLiteral("IsSign"), QString::number(isSign)},
                                                 {QStringLiteral("SignDayCount"), QString::number(days)}});
}
} // namespace

class TestCreateSideBarView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void signedOutDrawerShowsPlaceholderAndSendsNothing();
    void openingSignedInAsksPointsAndNewMessages();
    void dailySignInShowsTheAlertThenRefreshesPoints();
    void doubleTapOnDailySignInSendsOnce();
    void signInAlertFigures_data();
    void signInAlertFigures();
    void signedInTodayButtonDoesNothing();
    void noNetworkOpensQuietlyAndTheButtonAlerts();
    void signButtonWhileSignedOutClosesAndHandsOver();
    void rowsHeadAndSettingsReachTheOwnerBeforeClosing();
    void newMessageMarkComesAndGoes();
    void tapsWhileSlidingAreIgnored();
    void levelRowOpensTheRightsPageOfTheDrawersLevel();
    void pointsRowsOpenThePointsPages_data();
    void pointsRowsOpenThePointsPages();
    void signButtonOfATabRoot_data();
    void signButtonOfATabRoot();
    void swipeStartingOnARowClosesWithoutSelecting_data();
    void swipeStartingOnARowClosesWithoutSelecting();
    void drawerAtTheNarrowScreen();

private:
    // requests is how many requests opening should cause; zero, as for a signed-out drawer or no
    // network, skips that wait but still waits for replies already out.
    void open(CreateSideBarView &drawer, int requests);

    std::unique_ptr<ServerFixture> m_fixture;
    std::unique_ptr<MyWindow> m_window;
    Owner m_owner;
};

void TestCreateSideBarView::initTestCase()
{
    Animations::setEnabled(false);
}

void TestCreateSideBarView::init()
{
    Kits::reset();
    // Every drawer sees a network unless a test says otherwise.
    Reachability::shared().setOverride(true);
    m_fixture = std::make_unique<ServerFixture>();
    // Replies come from the sample files: the points sample gives 120 points, level 2 and 2 days,
    // and the message sample gives NewMyMsg 1.
    m_fixture->server().setSamplesFolder(ServerFixture::samplesFolder());
    MyMessageObject::MySelfInfoUserID(std::nullopt); // nobody in memory from an earlier test
    SkinTheme::ensureDefault();                      // the drawer's header picture comes from the skin
    m_window = std::make_unique<MyWindow>();
    m_window->makeKeyAndVisible();
    // Clears the calls and the drawer pointer left by the previous test.
    m_owner = Owner();
}

void TestCreateSideBarView::cleanup()
{
    QTest::qWait(20);
    m_window.reset();
    m_fixture.reset();
    Reachability::shared().setOverride(std::nullopt);
    // Undoes the size set by drawerAtTheNarrowScreen so later tests keep the default screen.
    ScreenMetrics::reset();
}

void TestCreateSideBarView::open(CreateSideBarView &drawer, int requests)
{
    drawer.showSideBarVC();
    if (requests > 0)
        QVERIFY(m_fixture->server().waitForRequests(requests));
    QTRY_VERIFY(Waits::repliesHandled());
}

void TestCreateSideBarView::signedOutDrawerShowsPlaceholderAndSendsNothing()
{
    CreateSideBarView drawer;
    drawer.setCreateSideBarDelegate(&m_owner);
    drawer.setUserType(QStringLiteral("0"));
    SideBarView *view = drawer.sidebarVC();
    QVERIFY(view->isHidden());
    // Two thirds of the screen width, parked fully off the left edge until opened; at 320 wide
    // that is 213 and x -213.
    QCOMPARE(view->width(), qRound(ScreenMetrics::W() * 2 / 3));
    QCOMPARE(view->x(), -view->width());

    open(drawer, 0);
    QCOMPARE(view->x(), 0);
    QVERIFY(view->isVisible());
    QCOMPARE(m_fixture->server().requestCount(), 0);
    QCOMPARE(view->lblUserName()->text(), QStringLiteral("未登录"));
    QCOMPARE(view->uvHead()->imageName(), QStringLiteral("defaultHead.png"));
    QCOMPARE(view->Level()->text(), QStringLiteral("LV 0"));
    QCOMPARE(view->lblJiFen()->text(), QStringLiteral("积分: 0"));
    QCOMPARE(view->lblQianDaoMsg()->text(), QStringLiteral("已连续签到0天"));
    // Tag 0 means not signed for the day; after a points reply with IsSign 1 the tag turns 1, the
    // title "ƒ 已签到" and the colour grey.
    QCOMPARE(view->btnQianDao()->title(), QStringLiteral("ƒ 签到"));
    QCOMPARE(view->btnQianDao()->titleColor(), SideBarStyle::signRed);
    QCOMPARE(view->btnQianDao()->tag(), 0);

    // Five menu rows in order, then the settings row; no "new" mark.
    QStringList titles;
    for (int row = 0; row < 5; ++row) {
        CeBianLanTableCell *cell = cellAt(view->menuTableView(), row);
        QVERIFY(cell);
        titles << cell->titleLable()->text();
        QVERIFY(cell->iconNew()->isHidden());
    }
    QCOMPARE(titles,
             (QStringList{QStringLiteral("动态消息"), QStringLiteral("积分商城"), QStringLiteral("积分规则"),
                          QStringLiteral("用户权限"), QStringLiteral("用户邀请")}));
    // The settings row lives in a table of its own, tb0, apart from the five menu rows.
    CeBianLanTableCell *settings = cellAt(view->tb0(), 0);
    QCOMPARE(settings->titleLable()->text(), QStringLiteral("软件设置"));
    QCOMPARE(settings->iconLable()->text(), QStringLiteral("l"));
    shot(m_window.get(), QStringLiteral("drawer-signed-out"));
}

void TestCreateSideBarView::openingSignedInAsksPointsAndNewMessages()
{
    signIn(QStringLiteral("10086"), QStringLiteral("塔墨同学"));
    CreateSideBarView drawer;
    drawer.setUserType(QStringLiteral("0"));
    open(drawer, 3);

    // The new-message state on opening, then the points, then the new-message state again.
    QCOMPARE(actions(m_fixture->server()),
             (QStringList{QStringLiteral("1300"), QStringLiteral("1101"), QStringLiteral("1300")}));
    for (const RecordedRequest &request : m_fixture->server().requests())
        QCOMPARE(request.param(), (QVariantMap{{QStringLiteral("UserID"), QStringLiteral("10086")}}));
    SideBarView *view = drawer.sidebarVC();
    QTRY_COMPARE(view->lblJiFen()->text(), QStringLiteral("积分: 120"));
    QCOMPARE(view->Level()->text(), QStringLiteral("LV 2"));
    // The level stays on the drawer as a string; the level-rights row later puts it into the page
    // address as userLv=2.
    QCOMPARE(drawer.Level(), QStringLiteral("2"));
    QCOMPARE(view->lblQianDaoMsg()->text(), QStringLiteral("已连续签到2天"));
    QCOMPARE(view->lblUserName()->text(), QStringLiteral("塔墨同学"));
    QTRY_VERIFY(view->messageBl());
    // Only the messages row, row 0, carries the new mark.
    QVERIFY(!cellAt(view->menuTableView(), 0)->iconNew()->isHidden());
    QVERIFY(cellAt(view->menuTableView(), 1)->iconNew()->isHidden());
    shot(m_window.get(), QStringLiteral("drawer-signed-in-badge"));
}

void TestCreateSideBarView::dailySignInShowsTheAlertThenRefreshesPoints()
{
    signIn(QStringLiteral("10086"), QStringLiteral("塔墨同学"));
    CreateSideBarView drawer;
    drawer.setUserType(QStringLiteral("0"));
    open(drawer, 3);
    // Clearing leaves only what the tap causes, and the changed points reply makes the refresh
    // visible as 125 points and a signed button.
    m_fixture->server().clearRequests();
    m_fixture->server().setReply(QStringLiteral("1101"), pointsReply(125, 2, 1, 3));

    tap(drawer.sidebarVC()->btnQianDao());
    QVERIFY(m_fixture->server().waitForRequests(2));
    // The sign-in, 1015, goes first and its success then asks for the points, 1101, again.
    QCOMPARE(actions(m_fixture->server()), (QStringList{QStringLiteral("1015"), QStringLiteral("1101")}));
    QCOMPARE(m_fixture->server().requests().first().param(),
             (QVariantMap{{QStringLiteral("UserID"), QStringLiteral("10086")}}));
    // The sample reply: "IntExp" "5,10", "SignDayCount" 3.
    QTRY_COMPARE(alertMessages(m_window.get()),
                 QStringList{QStringLiteral("恭喜你签到成功，你已连续签到3天,本次签到获得积分5分。")});
    AlertView *alert = m_window->findChild<AlertView *>();
    QCOMPARE(alert->title(), QStringLiteral("提示"));
    QCOMPARE(alert->numberOfButtons(), 1);
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("确定"));
    // The points reply then marks the day as signed.
    Button *sign = drawer.sidebarVC()->btnQianDao();
    // The tag turns only after the 1101 reply lands, hence the wait.
    QTRY_COMPARE(sign->tag(), 1);
    QCOMPARE(sign->title(), QStringLiteral("ƒ 已签到"));
    QCOMPARE(sign->titleColor(), SideBarStyle::barGrey);
    QCOMPARE(drawer.sidebarVC()->lblJiFen()->text(), QStringLiteral("积分: 125"));
    shot(m_window.get(), QStringLiteral("drawer-sign-in-alert"));
}

void TestCreateSideBarView::doubleTapOnDailySignInSendsOnce()
{
    signIn(QStringLiteral("10086"), QStringLiteral("塔墨同学"));
    CreateSideBarView drawer;
    drawer.setUserType(QStringLiteral("0"));
    open(drawer, 3);
    m_fixture->server().clearRequests();
    m_fixture->server().setReply(QStringLiteral("1101"), pointsReply(125, 2, 1, 3));
    // The first sign-in is still out when the second tap lands.
    m_fixture->server().setFault(QStringLiteral("1015"), LocalServer::Fault::Slow);
    m_fixture->server().setSlowDelay(300);

    Button *sign = drawer.sidebarVC()->btnQianDao();
    QVERIFY(Touch::doubleTap(sign));
    QVERIFY(m_fixture->server().waitForRequests(1));
    QTRY_COMPARE(alertMessages(m_window.get()),
                 QStringList{QStringLiteral("恭喜你签到成功，你已连续签到3天,本次签到获得积分5分。")});
    QTRY_COMPARE(sign->tag(), 1);
    QVERIFY(m_fixture->nothingSentFor(RequestMatch::action("1015"), 100));
    QCOMPARE(actions(m_fixture->server()), (QStringList{QStringLiteral("1015"), QStringLiteral("1101")}));
}

void TestCreateSideBarView::signInAlertFigures_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message"); // empty: no alert

    // Each row's reply carries IntExp and SignDayCount; the alert takes the day count and the
    // number before the comma in IntExp.
    const auto value = [](const QString &intExp, const QVariant &days) {
        return LocalServer::successReply(
            QVariantMap{{QStringLiteral("IntExp"), intExp}, {QStringLiteral("SignDayCount"), days}});
    };
    const QString text = QStringLiteral("恭喜你签到成功，你已连续签到%1天,本次签到获得积分%2分。");
    // "5,10" and 3 days give 5 points and 3 days in the message.
    QTest::newRow("two numbers") << value(QStringLiteral("5,10"), 3) << text.arg(3).arg(5);
    // Without a comma no points are read, so "8" gives 0.
    QTest::newRow("no comma gains nothing")
        << value(QStringLiteral("8"), QStringLiteral("4")) << text.arg(4).arg(0);
    // With a null value the count of 2 from the opening points reply stays in the message.
    QTest::newRow("null value keeps the day count")
        << QByteArray(R"({"Code":"10000","Value":null})") << text.arg(2).arg(0);
    QTest::newRow("missing value counts zeros") << QByteArray(R"({"Code":10000})") << text.arg(0).arg(0);
    // Any other code, a non-JSON body or a JSON null shows no alert and sends no refresh.
    QTest::newRow("other code") << LocalServer::codeReply(QStringLiteral("10001")) << QString();
    QTest::newRow("not json") << QByteArray("<html>busy</html>") << QString();
    QTest::newRow("json null") << QByteArray("null") << QString();
}

void TestCreateSideBarView::signInAlertFigures()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    signIn(QStringLiteral("10086"), QStringLiteral("塔墨同学"));
    CreateSideBarView drawer;
    drawer.setUserType(QStringLiteral("0"));
    open(drawer, 3); // day count 2 from the sample points reply
    // The count the null-value row expects to keep.
    QCOMPARE(drawer.SignDayCount(), 2);
    m_fixture->server().clearRequests();
    m_fixture->server().setReply(QStringLiteral("1015"), reply);

    tap(drawer.sidebarVC()->btnQianDao());
    QVERIFY(m_fixture->server().waitForRequests(1));
    // For rows expecting nothing, the wait below would pass at once, so this first checks that no
    // alert and no 1101 appear for 150 ms.
    if (message.isEmpty()) {
        Waits::holdsFor(150, [&] {
            return alertMessages(m_window.get()).isEmpty() &&
                   m_fixture->server().requestsFor(QStringLiteral("1101")).isEmpty();
        });
    }
    QTRY_COMPARE(alertMessages(m_window.get()), message.isEmpty() ? QStringList() : QStringList{message});
    // Only a successful sign-in refreshes the points.
    QTRY_COMPARE(m_fixture->server().requestsFor(QStringLiteral("1101")).size(), message.isEmpty() ? 0 : 1);
}

void TestCreateSideBarView::signedInTodayButtonDoesNothing()
{
    signIn(QStringLiteral("10086"), QStringLiteral("塔墨同学"));
    // IsSign 1 in the opening reply already marks the day as signed, so the tap must send nothing.
    m_fixture->server().setReply(QStringLiteral("1101"), pointsReply(80, 3, 1, 6));
    CreateSideBarView drawer;
    drawer.setUserType(QStringLiteral("0"));
    open(drawer, 3);
    QTRY_COMPARE(drawer.sidebarVC()->btnQianDao()->tag(), 1);
    m_fixture->server().clearRequests();
    tap(drawer.sidebarVC()->btnQianDao());
    QVERIFY(m_fixture->nothingSentFor(RequestMatch::action("1015"), 100));
    QCOMPARE(m_fixture->server().requestCount(), 0);
}

void TestCreateSideBarView::noNetworkOpensQuietlyAndTheButtonAlerts()
{
    signIn(QStringLiteral("10086"), QStringLiteral("塔墨同学"));
    // Opening then sends nothing, and the button shows an alert instead of a request while the
    // drawer stays open.
    Reachability::shared().setOverride(false);
    CreateSideBarView drawer;
    drawer.setUserType(QStringLiteral("0"));
    open(drawer, 0);
    QVERIFY(drawer.sidebarVC()->isVisible());
    tap(drawer.sidebarVC()->btnQianDao());
    QVERIFY(m_fixture->nothingSentFor(RequestMatch::action("1015"), 100));
    QCOMPARE(m_fixture->server().requestCount(), 0);
    QCOMPARE(alertMessages(m_window.get()), QStringList{QStringLiteral("未检查到网络")});
    QVERIFY(drawer.sidebarVC()->isVisible());
}

void TestCreateSideBarView::signButtonWhileSignedOutClosesAndHandsOver()
{
    CreateSideBarView drawer;
    drawer.setCreateSideBarDelegate(&m_owner);
    drawer.setUserType(QStringLiteral("0"));
    open(drawer, 0);
    tap(drawer.sidebarVC()->btnQianDao());
    // Signed out, the button hands over to the owner as a login call and closes both the drawer
    // and its backdrop, sidebarBack, sending nothing.
    QCOMPARE(m_owner.calls, QStringList{QStringLiteral("login")});
    QVERIFY(drawer.sidebarVC()->isHidden());
    QVERIFY(drawer.sidebarBack()->isHidden());
    QCOMPARE(m_fixture->server().requestCount(), 0);
}

void TestCreateSideBarView::rowsHeadAndSettingsReachTheOwnerBeforeClosing()
{
    CreateSideBarView drawer;
    drawer.setCreateSideBarDelegate(&m_owner);
    drawer.setUserType(QStringLiteral("0"));
    // Set so that note can record whether the drawer was open at each call.
    m_owner.drawer = drawer.sidebarVC();
    SideBarView *view = drawer.sidebarVC();

    // Each tap closes the drawer, so it is reopened before each row.
    for (int row = 0; row < 5; ++row) {
        open(drawer, 0);
        tap(cellAt(view->menuTableView(), row));
        QVERIFY(view->isHidden());
    }
    open(drawer, 0);
    tap(cellAt(view->tb0(), 0));
    QVERIFY(view->isHidden());
    open(drawer, 0);
    tap(view->btnhead());
    QVERIFY(view->isHidden());

    QCOMPARE(m_owner.calls,
             (QStringList{QStringLiteral("row 0"), QStringLiteral("row 1"), QStringLiteral("row 2"),
                          QStringLiteral("row 3"), QStringLiteral("row 4"), QStringLiteral("settings"),
                          QStringLiteral("head")}));
    // Every call arrived while the drawer was still open, so the owner hears of the tap before the
    // drawer closes.
    QVERIFY(!m_owner.drawerOpenAtCall.contains(false));

    // The close glyph, a leftward swipe on the drawer and one on the uncovered third close it too.
    open(drawer, 0);
    tap(view->closeButton());
    QVERIFY(view->isHidden());
    open(drawer, 0);
    // A 100 px leftward drag starting on the header label.
    const QPoint header = Touch::windowPoint(view->lblQianDaoMsg());
    Touch::drag(m_window.get(), header, header - QPoint(100, 0));
    QVERIFY(view->isHidden());
    open(drawer, 0);
    // 30 px from the right edge at mid height lies in the third the drawer leaves uncovered.
    const QPoint uncovered(int(ScreenMetrics::W()) - 30, int(ScreenMetrics::H()) / 2);
    Touch::drag(m_window.get(), uncovered, uncovered - QPoint(80, 0));
    QVERIFY(view->isHidden());
    QCOMPARE(m_owner.calls.size(), 7); // none of them reached the owner
}

void TestCreateSideBarView::newMessageMarkComesAndGoes()
{
    signIn(QStringLiteral("10086"), QStringLiteral("塔墨同学"));
    CreateSideBarView drawer;
    drawer.setUserType(QStringLiteral("0"));
    open(drawer, 3);
    QTRY_VERIFY(drawer.sidebarVC()->messageBl());
    // The message sample reply's NewMyMsg 1 is what sets the mark.
    QCOMPARE(drawer.messageDic().value(QStringLiteral("NewMyMsg")).toInt(), 1);

    // With NewMyMsg "0", reopening sends the same three requests and clears the mark on row 0, in
    // both the cell and the row data.
    m_fixture->server().setReply(
        QStringLiteral("1300"),
        LocalServer::successReply(QVariantMap{{QStringLiteral("NewMyMsg"), QStringLiteral("0")}}));
    drawer.hiddensidebarVC();
    m_fixture->server().clearRequests();
    open(drawer, 3);
    QTRY_VERIFY(!drawer.sidebarVC()->messageBl());
    QVERIFY(cellAt(drawer.sidebarVC()->menuTableView(), 0)->iconNew()->isHidden());
    QCOMPARE(drawer.sidebarVC()->tableArr().value(0).toMap().value(QStringLiteral("isNew")),
             QVariant(QStringLiteral("0")));
}

void TestCreateSideBarView::tapsWhileSlidingAreIgnored()
{
    CreateSideBarView drawer;
    drawer.setUserType(QStringLiteral("0"));
    open(drawer, 0);
    SideBarView *view = drawer.sidebarVC();
    // Still sliding in: a tap on the uncovered third changes nothing.
    const QPoint uncovered(int(ScreenMetrics::W()) - 20, int(ScreenMetrics::H()) / 2);
    // The backdrop must be what lies under the point for the taps to land on it.
    QCOMPARE(Touch::widgetAt(m_window.get(), uncovered), drawer.sidebarBack());
    // At x -10 the drawer counts as still sliding and the tap is ignored; back at 0 the same tap
    // closes it and parks it at -width.
    view->move(-10, 0);
    Touch::tapAt(m_window.get(), uncovered);
    QVERIFY(view->isVisible());
    view->move(0, 0);
    Touch::tapAt(m_window.get(), uncovered);
    QVERIFY(view->isHidden());
    QCOMPARE(view->x(), -view->width());
}

void TestCreateSideBarView::levelRowOpensTheRightsPageOfTheDrawersLevel()
{
    // The whole road: a tab root's drawer made by the registered factory, the level from the points
    // reply, the row tapped, the level-rights screen pushed on the tab's stack.
    signIn(QStringLiteral("10086"), QStringLiteral("塔墨同学"));
    CreateSideBarView::registerSideBarFactory();
    StandInScreen::installIntoDrawerScreens();
    Shell shell = showShell(m_window.get());
    QVERIFY(shell.drawer);

    openByButton(shell);
    // The three requests of a signed-in opening.
    QVERIFY(m_fixture->server().waitForRequests(3));
    QTRY_COMPARE(shell.drawer->Level(), QStringLiteral("2"));
    settleReplies(shell);
    // Row 3 is the level-rights row; its page address ends in the drawer's level, 2 here from the
    // sample reply.
    tap(cellAt(shell.drawer->sidebarVC()->menuTableView(), 3));
    QTRY_VERIFY(qobject_cast<StandInScreen *>(shell.nav->topViewController()));
    auto *page = qobject_cast<StandInScreen *>(shell.nav->topViewController());
    QCOMPARE(page->screenTitle(), QStringLiteral("用户权限"));
    QVERIFY(page->detail().endsWith(QStringLiteral("/mobileweb/jurisdiction/jurisdiction.html?userLv=2")));
    QTRY_VERIFY(shell.drawer->sidebarVC()->isHidden());
    shot(m_window.get(), QStringLiteral("drawer-row-level-rights"));
    closeShell(m_window.get());
}

void TestCreateSideBarView::pointsRowsOpenThePointsPages_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("path");
    // Row 1 opens the shop page with kind 0 and row 2 the rules page with kind 1; the shop page's
    // bar title differs from the row's own title.
    QTest::newRow("积分商城") << 1 << 0 << QStringLiteral("塔墨商城")
                              << QStringLiteral("/MobileWeb/integral/shop.html");
    QTest::newRow("积分规则") << 2 << 1 << QStringLiteral("积分规则")
                              << QStringLiteral("/MobileWeb/integral/rule.html");
}

void TestCreateSideBarView::pointsRowsOpenThePointsPages()
{
    QFETCH(int, row);
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, path);
    signIn(QStringLiteral("10086"), QStringLiteral("塔墨同学"));
    Shell shell = showShell(m_window.get());
    QVERIFY(shell.drawer);
    openByButton(shell);
    settleReplies(shell);
    tap(cellAt(shell.drawer->sidebarVC()->menuTableView(), row));

    // The built page, pushed on the tab's own stack, with its bar and the server's page.
    auto *page = qobject_cast<IntegralMallWebViewController *>(shell.nav->topViewController());
    QVERIFY(page);
    // The tab root plus the pushed page.
    QCOMPARE(shell.nav->viewControllers().size(), 2);
    QCOMPARE(page->qdNavType(), kind);
    // The page address is the configured server base followed by the path from the row.
    const QString address = AppConfig::instance().serverBase() + path;
    QCOMPARE(page->webUrl(), address);
    QVERIFY(page->navTitleViewButton());
    QCOMPARE(page->navTitleViewButton()->title(), title);
    QVERIFY(page->navTitleViewButton()->isVisible());
    QVERIFY(page->webView());
    QTRY_COMPARE(page->webView()->url(), QUrl(address));
    QTRY_VERIFY(shell.drawer->sidebarVC()->isHidden());
    QTRY_VERIFY(page->view()->isVisible());
    shot(m_window.get(), QStringLiteral("drawer-row-points-%1").arg(kind));

    // Its back glyph returns to the tab.
    QVERIFY(page->leftBarButton());
    tap(page->leftBarButton());
    QTRY_COMPARE(shell.nav->viewControllers().size(), 1);
    closeShell(m_window.get());
}

void TestCreateSideBarView::signButtonOfATabRoot_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("signed out: offers sign-in") << false;
    QTest::newRow("signed in: signs in for the day") << true;
}

void TestCreateSideBarView::signButtonOfATabRoot()
{
    QFETCH(bool, signedIn);
    if (signedIn)
        signIn(QStringLiteral("10086"), QStringLiteral("塔墨同学"));
    Shell shell = showShell(m_window.get());
    QVERIFY(shell.drawer);
    openByButton(shell);
    if (signedIn)
        QVERIFY(m_fixture->server().waitForRequests(3));
    // The tab roots' own first requests may still be on their way: let them land first.
    QTRY_VERIFY_WITH_TIMEOUT(Waits::repliesHandled(), 5000);
    // Clearing leaves only the requests the tap causes.
    m_fixture->server().clearRequests();

    tap(shell.drawer->sidebarVC()->btnQianDao());
    if (signedIn) {
        // Signed in, the button sends one 1015 and shows one alert, sends no second one within 200
        // ms, keeps the drawer open and presents nothing.
        QTRY_COMPARE(m_fixture->server().requestsFor(QStringLiteral("1015")).size(), 1);
        QTRY_COMPARE(alertMessages(m_window.get()).size(), 1);
        QVERIFY(m_fixture->nothingSentFor(RequestMatch::action("1015"), 200));
        QVERIFY(shell.drawer->sidebarVC()->isVisible());
        QVERIFY(!shell.tabs->presentedViewController());
    } else {
        // Signed out, the drawer and backdrop close, the login screen is presented, and neither
        // 1015 nor 1101 goes out within 200 ms.
        QTRY_VERIFY(shell.drawer->sidebarVC()->isHidden());
        QVERIFY(shell.drawer->sidebarBack()->isHidden());
        QTRY_VERIFY(signInPresented(shell));
        QVERIFY(m_fixture->nothingSentFor(RequestMatch::actions({"1015", "1101"}), 200));
        QVERIFY(m_fixture->server().requestsFor(QStringLiteral("1015")).isEmpty());
        shot(m_window.get(), QStringLiteral("drawer-sign-offers-sign-in"));
    }
    closeShell(m_window.get());
}

void TestCreateSideBarView::swipeStartingOnARowClosesWithoutSelecting_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("messages") << 0;
    QTest::newRow("points rules") << 2;
    // -1 stands for the settings row in tb0 rather than a menu row.
    QTest::newRow("settings") << -1;
}

void TestCreateSideBarView::swipeStartingOnARowClosesWithoutSelecting()
{
    QFETCH(int, row);
    CreateSideBarView drawer;
    drawer.setCreateSideBarDelegate(&m_owner);
    drawer.setUserType(QStringLiteral("0"));
    SideBarView *view = drawer.sidebarVC();
    open(drawer, 0);
    QWidget *cell = row < 0 ? static_cast<QWidget *>(cellAt(view->tb0(), 0))
                            : static_cast<QWidget *>(cellAt(view->menuTableView(), row));
    const QPoint start = Touch::windowPoint(cell);
    // A 90 px leftward drag starting on a row closes the drawer without the row reaching the
    // owner.
    Touch::drag(m_window.get(), start, start - QPoint(90, 0));
    QTRY_VERIFY(view->isHidden());
    QCOMPARE(m_owner.calls, QStringList());

    // A press that hardly moves is still a tap.
    open(drawer, 0);
    // A press that moves one pixel each way still counts as a tap, giving exactly one owner call.
    Touch::drag(m_window.get(), start, start + QPoint(1, 1), 2);
    QCOMPARE(m_owner.calls.size(), 1);
}

void TestCreateSideBarView::drawerAtTheNarrowScreen()
{
    // The window is dropped before the size changes so the new one is built at the narrow size.
    m_window.reset();
    ScreenMetrics::setSize(ScreenMetrics::narrowSize);
    m_window = std::make_unique<MyWindow>();
    m_window->makeKeyAndVisible();
    signIn(QStringLiteral("10086"), QStringLiteral("塔墨同学"));
    CreateSideBarView drawer;
    drawer.setUserType(QStringLiteral("0"));
    open(drawer, 3);
    // 320 × 2 / 3 is 213.33, rounded to 213.
    QCOMPARE(drawer.sidebarVC()->width(), qRound(320.0 * 2 / 3));
    // bottom() is one less than the lower edge, so adding one gives the edge: 564, which is 4 px
    // above the 568 screen height.
    QCOMPARE(drawer.sidebarVC()->tb0()->geometry().bottom() + 1, 568 - 4);
    shot(m_window.get(), QStringLiteral("drawer-signed-in-320"));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestCreateSideBarView test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_createsidebarview.moc"
