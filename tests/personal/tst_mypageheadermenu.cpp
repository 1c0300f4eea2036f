/*
 * Drives the me tab's header and menu against a local server. Each test signs in through meSignIn,
 * shows tab 4, and then checks MyPageVC's header labels, counters, badges and pushed pages. init
 * gives every test a new Scope and swaps the personal page makers for makers that return recording
 * Destination pages. cleanup drops the Scope and assigns back the makers copied in initTestCase,
 * so one test's makers never reach the next. Replies are awaited with QTRY_*, and checks that
 * nothing was sent first clear the recorded requests and then watch a short window.
 */
#include "../core/DrawerFixture.h"
#include "../core/ShellTestKit.h"
#include "Waits.h"

#include "account/LoginViewController.h"
#include "core/shell/HomeEntryScreens.h"
#include "core/skin/SkinTheme.h"
#include "kit/form/RoundImageView.h"
#include "kit/ui/QDAlerterView.h"
#include "net/session/MyMessageObject.h"
#include "personal/MyAttentionVC.h"
#include "personal/MyPageVC.h"
#include "personal/PersonalInfoVC.h"
#include "personal/PersonalPages.h"
#include "personal/VKMyCellHeadView.h"
#include "personal/VKMyCellView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using namespace ShellTestKit;
using namespace DrawerFixture;

namespace {

// True only when the shell has presented a navigation controller whose top page is the login
// screen, which is how the menu asks a signed-out user to sign in.
bool meLoginPresented(const TabShell &tabs)
{
    auto *nav = qobject_cast<NavigationController *>(tabs.shell->presentedViewController());
    return nav && qobject_cast<LoginViewController *>(nav->topViewController());
}

// Gathers the message text of every QDAlerterView under the window, so a toast can be found by its
// text whatever else is on screen.
QStringList meToasts(QWidget *window)
{
    QStringList texts;
    for (QDAlerterView *tip : window->findChildren<QDAlerterView *>())
        texts << tip->lableMessage()->text();
    return texts;
}

// Reads the three header counters in index order; newsBadge shows index 0 taking AttUserCount, 1
// ToAttUserCount and 2 CollCount, so a reply of 4, 3 and 0 reads {"4", "3", "0"}.
QStringList meCounters(MyPageVC *me)
{
    QStringList values;
    for (int i = 0; i < 3; ++i)
        values << me->headView()->counterValue(i)->text();
    return values;
}

// Signs in as sign-in does: the user's ID, the stored profile and the current user object.
void meSignIn()
{
    signIn(QStringLiteral("10086"));
    QVERIFY(WriteHelper::writeUserInfosToFileWithDictionary({{"UserID", "10086"}, {"Name", "林小画"}}));
    MyMessageObject::MySelfInfoUserID(QStringLiteral("10086"));
}

// The menu is a scroll view: its scroller replays a held-back press at the pointer position the
// application last processed. A test finger sets the pointer without that move being processed
// first (a real pointer's is), so it rests over the row before tapping.
void meTap(QWidget *widget)
{
    QCursor::setPos(widget->window()->windowHandle()->screen(), widget->mapToGlobal(widget->rect().center()));
    QCoreApplication::processEvents();
    tap(widget);
}

VKMyCellView *meRow(MyPageVC *me, int section, int row)
{
    // Null when the table gives back no VKMyCellView for that index path; menuRowsOpenTheirScreens
    // verifies the cell before tapping it.
    return qobject_cast<VKMyCellView *>(me->table()->cellForRow(IndexPath{section, row}));
}

// The personal pages' makers that the menu opens, recording which one opened.
void installMeDestinations()
{
    PersonalPages &pages = PersonalPages::shared();
    pages.ownAlbum = [] { return new Destination("ownAlbum", {}); };
    pages.userCircles = [](const QString &id) { return new Destination("userCircles", id); };
    pages.ownVideos = [] { return new Destination("ownVideos", {}); };
    pages.createdCircles = [] { return new Destination("createdCircles", {}); };
    pages.accountSafety = [] { return new Destination("accountSafety", {}); };
    pages.favourites = [] { return new Destination("favourites", {}); };
    HomeEntryScreens &entries = HomeEntryScreens::shared();
    entries.profileEditor = [] { return new Destination("profileEditor", {}); };
    // The flag is recorded as the page's detail, "mine" or "all", which menuRowsOpenTheirScreens
    // compares.
    entries.activityList = [](bool mine) { return new Destination("activityList", mine ? "mine" : "all"); };
}

} // namespace

class TestMyPageHeaderMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Animations::setEnabled(false);
        // Copies of the shared makers, taken once before any init replaces them, so that cleanup
        // can assign them back after each test.
        m_pages = PersonalPages::shared();
        m_entries = HomeEntryScreens::shared();
    }
    void init()
    {
        // A new Scope for each test; the previous one was destroyed in cleanup.
        m_scope = std::make_unique<Scope>();
        // Skin index 0, so the signed-out background is expected to be mybg_0.png.
        SkinTheme::colorSelectedAtIndex(0);
        installMeDestinations();
    }
    void cleanup()
    {
        m_scope.reset();
        // Puts back the makers that installMeDestinations replaced, so the recording makers do not
        // outlive the test.
        PersonalPages::shared() = m_pages;
        HomeEntryScreens::shared() = m_entries;
    }

    void headerLayout_data();
    void headerLayout();
    void signedOutSeesDefaultsAndSendsNothing();
    void aLevelReplyAfterSigningOutIsDropped();
    void signedInFillsHeaderFromProfileAndReplies();
    void levelIsAskedOnCreationAndEveryAppearance();
    void newsBadge_data();
    void newsBadge();
    void failedRepliesToast_data();
    void failedRepliesToast();
    void menuRowsOpenTheirScreens_data();
    void menuRowsOpenTheirScreens();
    void profileRowOpensTheEditor();
    void signedOutMenuAsksForSignInButSettings();
    void countersOpenFollowsFansFavourites_data();
    void countersOpenFollowsFansFavourites();
    void headTapOpensOwnHomePage();

private:
    std::unique_ptr<Scope> m_scope;
    PersonalPages m_pages;
    HomeEntryScreens m_entries;
};

void TestMyPageHeaderMenu::headerLayout_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("head");
    // Picture height and head size per screen width: 150 and 68 at the default size, 118 and 54 at
    // the narrow one.
    QTest::newRow("375") << ScreenMetrics::defaultSize << 150 << 68;
    QTest::newRow("320") << ScreenMetrics::narrowSize << 118 << 54;
}

void TestMyPageHeaderMenu::headerLayout()
{
    QFETCH(QSizeF, screen);
    QFETCH(int, picture);
    QFETCH(int, head);
    ScreenMetrics::setSize(screen);
    meSignIn();
    TabShell tabs = showTab(4);
    auto *me = tabs.root<MyPageVC>();
    VKMyCellHeadView *header = me->headView();
    const int width = int(screen.width());
    // The header is the picture plus 50 for the counter row; at 375 wide that gives QRect(0, 0,
    // 375, 200).
    QCOMPARE(header->geometry(), QRect(0, 0, width, picture + 50));
    QCOMPARE(header->headImage()->width(), head);
    // QRect::bottom() is one pixel inside the lower edge, so the +1 puts the head's lower edge
    // exactly on the picture's, at 150 for the default size.
    QCOMPARE(header->headImage()->geometry().bottom() + 1, picture);
    // The counters split the width into thirds; at 375 wide the last one is (250, 156, 125, 44), 6
    // below the picture and ending at the header's foot.
    QCOMPARE(header->counterButton(2)->geometry(),
             QRectF(2 * width / 3.0, picture + 6, width / 3.0, 44).toRect());
    // The table runs from the header's foot down to 49 above the screen's bottom: at 375 wide it
    // starts at y 200 and is the screen height less 249.
    QCOMPARE(me->table()->geometry(),
             QRect(0, picture + 50, width, int(screen.height()) - picture - 50 - 49));
    QCOMPARE(me->table()->style(), TableView::Style::Grouped);
    QCOMPARE(header->leftButton()->tag(), 100);
    QCOMPARE(header->rightButton()->tag(), 200);
    // The counters fill only once the counters reply arrives, hence QTRY; with no reply set, the
    // server's reply gives 12, 6 and 5.
    QTRY_COMPARE(meCounters(me), QStringList({"12", "6", "5"}));
    shot(tabs.window.get(), QStringLiteral("tab_me_header_%1").arg(width));
}

void TestMyPageHeaderMenu::signedOutSeesDefaultsAndSendsNothing()
{
    // The shell opens the me tab for a signed-in user only: sign out while it is shown.
    meSignIn();
    TabShell tabs = showTab(4);
    auto *me = tabs.root<MyPageVC>();
    VKMyCellHeadView *header = me->headView();
    QTRY_COMPARE(meCounters(me), QStringList({"12", "6", "5"}));
    QTRY_COMPARE(header->levelLabel()->text(), QStringLiteral("Lv 2"));
    // Signing out here means removing the stored login file; the push and pop below make the page
    // appear again with no user.
    QVERIFY(QFile::remove(WriteHelper::loginUserFilePath()));
    // Cleared so the check below sees only requests made after signing out.
    m_scope->server().clearRequests();
    tabs.nav->pushViewController(new Destination("other", {}), false);
    tabs.nav->popViewController(false);
    // None of the four actions may go out within 300 ms of the signed-out appearance.
    QVERIFY(m_scope->nothingSentFor(RequestMatch::actions({"1020", "1101", "1300", "1350"}), 300));
    // The header falls back to its defaults: placeholder name, Lv 1, 0 points, zero counters, the
    // default head and the skin-0 picture.
    QCOMPARE(header->titleLabel()->text(), QStringLiteral("用户名称"));
    QCOMPARE(header->levelLabel()->text(), QStringLiteral("Lv 1"));
    QCOMPARE(header->pointsLabel()->text(), QStringLiteral("积分：0"));
    QCOMPARE(meCounters(me), QStringList({"0", "0", "0"}));
    QCOMPARE(header->counterCaption(1)->text(), QStringLiteral(" 粉丝"));
    QCOMPARE(header->counterGlyph(1)->text(), QStringLiteral("j "));
    QCOMPARE(header->headImage()->imageName(), QStringLiteral("defaultHead.png"));
    QCOMPARE(header->backgroundImage()->imageName(), QStringLiteral("mybg_0.png"));
}

void TestMyPageHeaderMenu::aLevelReplyAfterSigningOutIsDropped()
{
    meSignIn();
    // The level action answers 600 ms late, so its reply lands after the sign-out below.
    m_scope->server().setFault(QStringLiteral("1101"), LocalServer::Fault::Slow);
    m_scope->server().setSlowDelay(600);
    TabShell tabs = showTab(4);
    auto *me = tabs.root<MyPageVC>();
    VKMyCellHeadView *header = me->headView();
    // Waits until the level request has gone out, while its reply is still held back.
    QTRY_VERIFY(!m_scope->server().requestsFor(QStringLiteral("1101")).isEmpty());
    // The user signs out while the level is still on its way.
    QVERIFY(QFile::remove(WriteHelper::loginUserFilePath()));
    tabs.nav->pushViewController(new Destination("other", {}), false);
    tabs.nav->popViewController(false);
    // The slow level reply has come and been read (or dropped) before the header is looked at.
    QTRY_VERIFY(Waits::repliesHandled());
    // The appearance while signed out asks for no level.
    QVERIFY(m_scope->nothingSentFor(RequestMatch::action("1101"), 200));
    // The late reply does not bring back the old user's level or points.
    QCOMPARE(header->levelLabel()->text(), QStringLiteral("Lv 1"));
    QCOMPARE(header->pointsLabel()->text(), QStringLiteral("积分：0"));
}

void TestMyPageHeaderMenu::signedInFillsHeaderFromProfileAndReplies()
{
    meSignIn();
    // The profile now has an empty HeadImagePath; the name is still taken from it.
    QVERIFY(WriteHelper::writeUserInfosToFileWithDictionary(
        {{"UserID", "10086"}, {"Name", "林小画"}, {"HeadImagePath", ""}}));
    TabShell tabs = showTab(4);
    auto *me = tabs.root<MyPageVC>();
    VKMyCellHeadView *header = me->headView();
    // The name comes from the stored profile at once, but the level and points come with the
    // reply, so only they are awaited.
    QCOMPARE(header->titleLabel()->text(), QStringLiteral("林小画"));
    QTRY_COMPARE(header->levelLabel()->text(), QStringLiteral("Lv 2"));
    QCOMPARE(header->pointsLabel()->text(), QStringLiteral("积分：120"));
    // The blue points stand on a light badge as wide as their text, beside the level badge.
    Label *points = header->pointsLabel();
    const qreal textWidth = QFontMetricsF(points->font()).horizontalAdvance(points->text());
    // The badge may add at most 12 pixels of padding around the text.
    QVERIFY(points->width() >= textWidth && points->width() <= textWidth + 12);
    const QImage drawn = header->grab(QRect(points->mapTo(header, QPoint()), points->size())).toImage();
    // The pixel at x 1 on the middle row is the badge's own background, light (gray above 220), so
    // a badge is drawn behind the text.
    QVERIFY(qGray(drawn.pixel(1, drawn.height() / 2)) > 220);
    QTRY_COMPARE(meCounters(me), QStringList({"12", "6", "5"}));
    const RecordedRequest counters = m_scope->server().requestsFor("1300").constFirst();
    // Both requests carry the signed-in user's ID and nothing else.
    QCOMPARE(counters.param(), QVariantMap({{"UserID", "10086"}}));
    QCOMPARE(m_scope->server().requestsFor("1101").constFirst().param(), QVariantMap({{"UserID", "10086"}}));
}

void TestMyPageHeaderMenu::levelIsAskedOnCreationAndEveryAppearance()
{
    meSignIn();
    // Created with no window: construction alone asks for the level once, and the counters wait
    // until the page is shown.
    auto *me = new MyPageVC; // not shown yet: only the creation's request
    QTRY_COMPARE(m_scope->server().requestsFor("1101").size(), 1);
    QCOMPARE(m_scope->server().requestsFor("1300").size(), 0);
    auto *nav = new NavigationController(me);
    auto window = showInWindow(nav);
    // Showing the page adds one of each: 2 level requests and 1 counters request.
    QTRY_COMPARE(m_scope->server().requestsFor("1101").size(), 2);
    QTRY_COMPARE(m_scope->server().requestsFor("1300").size(), 1);
    QTRY_COMPARE(me->headView()->levelLabel()->text(), QStringLiteral("Lv 2"));
    // Another appearance: the header starts from what is stored and asks again.
    nav->pushViewController(new Destination("other", {}), false);
    nav->popViewController(false);
    // Right after popping back, the stored Lv 2 is shown at once, while the counters read zeros
    // until the new reply.
    QCOMPARE(me->headView()->levelLabel()->text(), QStringLiteral("Lv 2"));
    QCOMPARE(meCounters(me), QStringList({"0", "0", "0"}));
    // Each appearance asks again: 3 level and 2 counters requests by now.
    QTRY_COMPARE(m_scope->server().requestsFor("1101").size(), 3);
    QTRY_COMPARE(m_scope->server().requestsFor("1300").size(), 2);
    QTRY_COMPARE(meCounters(me), QStringList({"12", "6", "5"}));
}

void TestMyPageHeaderMenu::newsBadge_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("dynamic");
    QTest::addColumn<bool>("shown");
    // The badge shows when NewSystemInfo or NewThemeDynamic is non-zero and hides when both are 0.
    QTest::newRow("dynamic news") << 0 << 2 << true;
    QTest::newRow("system news") << 1 << 0 << true;
    QTest::newRow("none") << 0 << 0 << false;
}

void TestMyPageHeaderMenu::newsBadge()
{
    QFETCH(int, system);
    QFETCH(int, dynamic);
    QFETCH(bool, shown);
    meSignIn();
    // The counter values differ from the server's usual 12, 6, 5, so meCounters proves that this
    // reply was used.
    m_scope->server().setReply("1300", LocalServer::successReply(QVariantMap{{"NewSystemInfo", system},
                                                                             {"NewThemeDynamic", dynamic},
                                                                             {"ToAttUserCount", 3},
                                                                             {"AttUserCount", 4},
                                                                             {"CollCount", 0}}));
    TabShell tabs = showTab(4);
    auto *me = tabs.root<MyPageVC>();
    QTRY_COMPARE(meCounters(me), QStringList({"4", "3", "0"}));
    // The model's vk_HaveNew flag for the first row follows the same rule as the badge.
    QCOMPARE(me->menu().at(0).at(0).vk_HaveNew, shown);
    VKMyCellView *row = meRow(me, 0, 0);
    QVERIFY(row);
    QCOMPARE(row->titleLabel()->text(), QStringLiteral("动态消息"));
    QCOMPARE(row->badgeLabel() && row->badgeLabel()->isVisible(), shown);
    if (shown) {
        QCOMPARE(row->badgeLabel()->text(), QStringLiteral("new"));
        QCOMPARE(row->badgeLabel()->geometry(), QRect(120, 12, 40, 20));
        // Reused for a row without news, the badge hides; news again shows the same badge.
        Label *badge = row->badgeLabel();
        // Refreshing the cell with section 1 row 0, a row without news, reuses it the way the
        // table would for another row.
        row->refreshData(me->menu().at(1).at(0));
        QVERIFY(!badge->isVisible());
        row->refreshData(me->menu().at(0).at(0));
        // Exactly one child Label is that badge: news again reuses it rather than adding a second.
        QCOMPARE(row->findChildren<Label *>().count(badge), 1);
        QVERIFY(badge->isVisible());
        shot(tabs.window.get(), "tab_me_news_badge");
    }
}

void TestMyPageHeaderMenu::failedRepliesToast_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("level");
    // Each row makes one action fail: toast is the message expected and level is where the header
    // ends.
    QTest::newRow("1101 refused") << "1101" << LocalServer::codeReply("20000")
                                  << "获取数据失败，请在良好的网络环境下重试"
                                  << "Lv 1";
    QTest::newRow("1101 empty object")
        << "1101" << LocalServer::successReply(QVariantMap()) << "获取数据失败，请在良好的网络环境下重试"
        << "Lv 1";
    // A failed counters reply leaves the level reply intact, so the level still reaches Lv 2; a
    // failed level reply leaves Lv 1.
    QTest::newRow("1300 null value") << "1300" << LocalServer::successReply()
                                     << "加载失败，请在好网络环境下重试"
                                     << "Lv 2";
}

void TestMyPageHeaderMenu::failedRepliesToast()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, reply);
    QFETCH(QString, toast);
    QFETCH(QString, level);
    meSignIn();
    m_scope->server().setReply(action, reply);
    TabShell tabs = showTab(4);
    auto *me = tabs.root<MyPageVC>();
    QTRY_VERIFY(meToasts(tabs.window.get()).contains(toast));
    QTRY_COMPARE(me->headView()->levelLabel()->text(), level);
}

void TestMyPageHeaderMenu::menuRowsOpenTheirScreens_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("detail");
    // Detail is empty for every row except activities, whose maker records "mine".
    QTest::newRow("messages") << 0 << 0 << "动态消息"
                              << "messages"
                              << "";
    QTest::newRow("album") << 1 << 1 << "个人相册"
                           << "ownAlbum"
                           << "";
    QTest::newRow("circles") << 2 << 0 << "我的艺圈"
                             << "userCircles"
                             << "";
    QTest::newRow("videos") << 2 << 1 << "我的视频"
                            << "ownVideos"
                            << "";
    QTest::newRow("created circles") << 3 << 0 << "我创建的圈子"
                                     << "createdCircles"
                                     << "";
    QTest::newRow("activities") << 3 << 1 << "我参与的活动"
                                << "activityList"
                                << "mine";
    QTest::newRow("account") << 4 << 0 << "账号与安全"
                             << "accountSafety"
                             << "";
    QTest::newRow("settings") << 4 << 1 << "软件设置"
                              << "settings"
                              << "";
}

void TestMyPageHeaderMenu::menuRowsOpenTheirScreens()
{
    QFETCH(int, section);
    QFETCH(int, row);
    QFETCH(QString, title);
    QFETCH(QString, kind);
    QFETCH(QString, detail);
    meSignIn();
    TabShell tabs = showTab(4);
    auto *me = tabs.root<MyPageVC>();
    // Brings the row into view without animating, so that a cell exists for later sections and the
    // tap lands on it.
    me->table()->scrollToRow(IndexPath{section, row}, TableView::ScrollPosition::None, false);
    VKMyCellView *cell = meRow(me, section, row);
    QVERIFY(cell);
    QCOMPARE(cell->titleLabel()->text(), title);
    // meTap rather than tap: the menu replays a held-back press where the pointer rests.
    meTap(cell);
    auto *page = dynamic_cast<Destination *>(tabs.nav->topViewController());
    QVERIFY(page);
    // The kind names the maker that built the page on top; for activities the detail shows the
    // maker was asked for the user's own list.
    QCOMPARE(page->kind, kind);
    QCOMPARE(page->detail, detail);
}

void TestMyPageHeaderMenu::profileRowOpensTheEditor()
{
    meSignIn();
    TabShell tabs = showTab(4);
    auto *me = tabs.root<MyPageVC>();
    // The profile row pushes PersonalInfoVC itself.
    meTap(meRow(me, 1, 0));
    QVERIFY(qobject_cast<PersonalInfoVC *>(tabs.nav->topViewController()));
}

void TestMyPageHeaderMenu::signedOutMenuAsksForSignInButSettings()
{
    meSignIn();
    TabShell tabs = showTab(4);
    auto *me = tabs.root<MyPageVC>();
    // Signed out after the page was shown, so the rows are still those built for the signed-in
    // user.
    QVERIFY(QFile::remove(WriteHelper::loginUserFilePath()));
    meTap(meRow(me, 1, 1));
    // The album row presents login and pushes nothing, leaving the me page alone on the stack.
    QVERIFY(meLoginPresented(tabs));
    QCOMPARE(tabs.nav->viewControllers().size(), 1);
    // Login is dismissed before settings is tried, because settings opens even when signed out.
    tabs.shell->dismissViewController(false);
    me->table()->scrollToRow(IndexPath{4, 1}, TableView::ScrollPosition::None, false);
    meTap(meRow(me, 4, 1));
    auto *page = dynamic_cast<Destination *>(tabs.nav->topViewController());
    QVERIFY(page);
    QCOMPARE(page->kind, QStringLiteral("settings"));
}

void TestMyPageHeaderMenu::countersOpenFollowsFansFavourites_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("action");
    QTest::newRow("follows") << 0 << "关注"
                             << "3008";
    QTest::newRow("fans") << 1 << "粉丝"
                          << "3010";
    // Favourites has no list action; its empty action tells the test to expect a favourites page
    // instead.
    QTest::newRow("favourites") << 2 << ""
                                << "";
}

void TestMyPageHeaderMenu::countersOpenFollowsFansFavourites()
{
    QFETCH(int, counter);
    QFETCH(QString, title);
    QFETCH(QString, action);
    meSignIn();
    TabShell tabs = showTab(4);
    auto *me = tabs.root<MyPageVC>();
    tap(me->headView()->counterButton(counter));
    if (action.isEmpty()) {
        auto *page = dynamic_cast<Destination *>(tabs.nav->topViewController());
        QVERIFY(page);
        QCOMPARE(page->kind, QStringLiteral("favourites"));
        return;
    }
    auto *list = qobject_cast<MyAttentionVC *>(tabs.nav->topViewController());
    QVERIFY(list);
    QCOMPARE(list->title(), title);
    // The opened list sends its own action exactly once.
    QTRY_COMPARE(m_scope->server().requestsFor(action).size(), 1);
}

void TestMyPageHeaderMenu::headTapOpensOwnHomePage()
{
    meSignIn();
    TabShell tabs = showTab(4);
    auto *me = tabs.root<MyPageVC>();
    tap(me->headView()->headImage());
    auto *page = dynamic_cast<Destination *>(tabs.nav->topViewController());
    QVERIFY(page);
    QCOMPARE(page->kind, QStringLiteral("personalHome"));
    // The detail begins with the signed-in ID followed by a slash.
    QVERIFY(page->detail.startsWith(QStringLiteral("10086/")));
    QVERIFY(page->isHiddenNavBarWithSuper());
    tabs.nav->popViewController(false);
    // The picture outside the head opens the same page.
    tap(me->headView()->backgroundImage(), QPoint(250, 100));
    QVERIFY(dynamic_cast<Destination *>(tabs.nav->topViewController()));
}

QTEST_MAIN(TestMyPageHeaderMenu)
#include "tst_mypageheadermenu.moc"
