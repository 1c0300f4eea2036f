/*
 * Tests the circles tab, ArtCirclePageVC, inside the app shell against the local server. It covers
 * when the tab fetches the circle list under "2060", judged from the stored lists, the
 * "needRefreshEditView" flag and the sign-in state. It also covers how the three segments switch
 * between the channel container and the question and rating lists, the compose button and posting,
 * the bar's edit panel, and paging between channels. init() gives each test a fresh Scope and a
 * channel page maker that builds counting pages; a test wanting other pages installs its own
 * maker. Helpers store the sample list and bar titles, set the flag and show tab 2 ready for
 * checks.
 */
#include "../core/DrawerFixture.h"
#include "../core/ShellTestKit.h"
#include "ServerFixture.h"
#include "TestHome.h"

#include "Touch.h"
#include "Transitions.h"
#include "Waits.h"

#include "AppScreens.h"
#include "kit/list/MyTableview.h"

#include "account/AccountSetUp.h"
#include "account/LoginView.h"
#include "account/LoginViewController.h"
#include "circles/ArtCirclePageVC.h"
#include "circles/RDN_ContainerBarParam.h"
#include "circles/channel/CircleThemesPage.h"
#include "circles/channel/TrendsView.h"
#include "circles/create/ArtCircleCreateVC.h"
#include "circles/detail/ArtBriefIntroductionController.h"
#include "circles/find/ArtCircleSearchVC.h"
#include "composer/PostedViewController.h"
#include "core/base/PublicController.h"
#include "core/common/CommonHelper.h"
#include "core/shell/ThemeDetailScreens.h"
#include "core/web/SystemMessageWebView.h"
#include "kit/form/QDTextView.h"
#include "kit/share/QDShareCell.h"
#include "kit/ui/QDAlerterView.h"
#include "net/session/WriteHelper.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/services/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Label.h"
#include "platform/ui/LimitedTextField.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/ScrollView.h"
#include "themes/detail/DetailsViewController.h"
#include "themes/labels/ShaiXuanShiTu.h"
#include "themes/lists/DaZhongShiTu.h"
#include "themes/lists/WenDaShiTu.h"
#include "themes/model/QDFrame.h"

#include "platform/kits/Kits.h"
#include "platform/kits/ShareKit.h"
#include "platform/services/PlistIO.h"

#include <QJsonDocument>

namespace {

// The bar titles the signed-in sample list gives, in server order; several tests compare the bar
// with it.
const QStringList demoCircles{"推荐", "素描圈", "色彩圈", "声乐圈", "书法圈", "舞蹈圈", "播音主持圈"};

QStringList barTitles(ArtCirclePageVC *tab)
{
    QStringList out;
    // Returns an empty list until the container is built, so tests can poll it while the list
    // arrives.
    if (!tab->containerView())
        return out;
    for (RDN_ContainerBarItem *item : tab->containerView()->containerBar()->items())
        out.append(item->title());
    return out;
}

QVariantMap paramOf(const RecordedRequest &request)
{
    // Parses the request's Param field as JSON; anything that is not an object gives an empty map.
    return QJsonDocument::fromJson(request.field("Param")).toVariant().toMap();
}

// The stored circle list of the demo user, as an earlier run left it.
void storeDemoCircles(const QStringList &bar, const QStringList &later = {})
{
    // The sample reply for user "10086". A QVERIFY failure here returns from this helper only: it
    // is recorded, but the caller goes on.
    QFile sample(ServerFixture::samplesFolder() + "/2060@UserID=10086.json");
    QVERIFY(sample.open(QIODevice::ReadOnly));
    const QVariantMap reply = QJsonDocument::fromJson(sample.readAll()).toVariant().toMap();
    // The reply's Value string is saved as the club cache, then the bar titles and later titles
    // are saved as given.
    QVERIFY(RDN_ContainerView::saveClubCache(reply.value("Value").toString()));
    RDN_ContainerView::saveContainerBarTitlesArr(bar, later);
}

void setFlag(const QString &value)
{
    UserDefaults::standard().setValue("needRefreshEditView", value);
}

// Taps one segment of the bar's segmented control.
void tapSegment(SegmentedControl *segments, int index)
{
    // The segments share the width equally. On a 225-point control each is 75 wide, so index 1 is
    // tapped at x 75 + 37 = 112.
    const int w = segments->width() / segments->numberOfSegments();
    ShellTestKit::tap(segments, QPoint(w * index + w / 2, segments->height() / 2));
}

// A channel page that only counts how often the tab asked it to load.
class CountingChannelPage : public CircleChannelPage
{
    Q_OBJECT
public:
    using CircleChannelPage::CircleChannelPage;
    // Both hooks add to one count, so loads() is 1 after either a first show or a reload.
    void LoadView() override { ++m_loads; }
    void loadData() override { ++m_loads; }
    int loads() const { return m_loads; }

private:
    int m_loads = 0;
};

// The channel shown, as the counting page init() installs (nullptr when it is another page).
CountingChannelPage *countingPageShown(ArtCirclePageVC *tab)
{
    // Null when the shown channel is not a counting page, for example under another maker.
    return qobject_cast<CountingChannelPage *>(tab->viewTheme());
}

bool composeOffered(ArtCirclePageVC *tab)
{
    Button *right = tab->rightBarButton();
    // Compose counts as offered only when the right button is visible, enabled and titled "M".
    return right && right->isVisible() && right->isEnabled() && right->currentTitle() == QStringLiteral("M");
}

QStringList toasts(QWidget *window)
{
    QStringList texts;
    // Reads every alert tip under the window, hidden ones included, since findChildren does not
    // filter by visibility.
    for (QDAlerterView *tip : window->findChildren<QDAlerterView *>())
        texts << tip->lableMessage()->text();
    return texts;
}

// A channel page with the row actions a circle page offers, as buttons.
class RowsPage : public CircleChannelPage
{
public:
    RowsPage(const QRect &frame, const QString &mark, ArtCirclePageVC *tab) : CircleChannelPage(frame, mark)
    {
        // The header button opens the introduction for a fixed record whose circle ID is "5".
        add("header", [tab] {
            tab->ArtBriefIntroductionControllerClick(
                ArtCircleSearchCellModel::ArtCircleSearchCellModelWithDict(
                    {{"ClubID", "5"}, {"ClubName", "素描圈"}}));
        });
    }
    void LoadView() override { ++loads; }
    void loadData() override { ++reloads; }
    int loads = 0;
    int reloads = 0;

private:
    void add(const QString &name, std::function<void()> action)
    {
        auto *button = new Button(this);
        button->setObjectName(name);
        button->setTitle(name);
        button->setTitleColor(Qt::black);
        // The count includes the button just made, so the first button sits at y 50 and each next
        // one 40 lower.
        button->setGeometry(10, 10 + 40 * findChildren<Button *>().size(), 150, 36);
        // The button is the connection's context, so the connection ends when the button goes.
        QObject::connect(button, &Button::clicked, button, [action] { action(); });
    }
};

// The tab shown over circle lists an earlier run stored (flag "0"), once its container stands.
ShellTestKit::TabShell showStoredTab(const QStringList &bar, const QStringList &later = {},
                                     bool signedIn = false)
{
    // The flag "0" marks the stored lists as current, so the tab should show them without
    // fetching.
    if (signedIn)
        ShellTestKit::signIn("10086");
    storeDemoCircles(bar, later);
    setFlag("0");
    ShellTestKit::TabShell tabs = ShellTestKit::showTab(2);
    // The wait's result is not checked: on a timeout the tab is returned without a container, and
    // callers test that themselves.
    QTest::qWaitFor([&tabs] { return tabs.root<ArtCirclePageVC>()->containerView() != nullptr; });
    return tabs;
}

// The user leaves for the home tab and comes back.
void showAgain(ShellTestKit::TabShell &tabs)
{
    // Switching to tab 0 and back runs the tab's show path again.
    tabs.shell->changeController(0);
    tabs.shell->changeController(2);
}

// The phone widths every picture is taken at.
void addScreenRows()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::newRow("375") << ScreenMetrics::defaultSize;
    QTest::newRow("320") << ScreenMetrics::narrowSize;
}

// No circle list request arrives for ms.
bool noCircleListWithin(LocalServer &server, int ms)
{
    // Counts the requests already made before the wait, so only new ones fail the check.
    const qsizetype before = server.requestsFor("2060").size();
    return Waits::holdsFor(ms, [&server, before] { return server.requestsFor("2060").size() == before; });
}

} // namespace

using namespace ShellTestKit;
using namespace DrawerFixture;

class TestArtCirclePageVC : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void init()
    {
        // A fresh Scope per test; cleanup() resets it before the next test.
        m_scope = std::make_unique<Scope>();
        // Every test starts on counting channel pages, whichever test ran before; a test that
        // wants other pages installs their maker itself.
        ArtCirclePageVC::setChannelPageMaker([](const QRect &frame, const QString &mark, ArtCirclePageVC *) {
            return new CountingChannelPage(frame, mark);
        });
    }
    void cleanup() { m_scope.reset(); }

    void threeSegmentsAndTheDrawerButton_data();
    void threeSegmentsAndTheDrawerButton();
    void swipesMoveTheTabAndOpenTheDrawerFromTheEdge_data();
    void swipesMoveTheTabAndOpenTheDrawerFromTheEdge();
    void signedOutWithNothingStoredAsksForTheCircleList();
    void reloadRule_data();
    void reloadRule();
    void aFlaggedReloadRebuildsTheShownContainer();
    void segmentsOtherThanThemesSendNoCircleList();
    void switchingAccountsOnAnotherSegmentReloadsTheThemes_data();
    void switchingAccountsOnAnotherSegmentReloadsTheThemes();
    void questionAndRatingSegmentsShowTheirLists();
    void failedCircleListKeepsWhatIsStored_data();
    void failedCircleListKeepsWhatIsStored();
    void transportFailureShowsTheLoadTip();
    void leavingTheTabDropsTheRequestInFlight();
    void composeFollowsTheChannelAndTheSegment();
    void composeOpensTheComposer_data();
    void composeOpensTheComposer();
    void publishedThemeIsPostedInTheBackground();
    void failedPostIsOfferedAgain();
    void postReloadsTheQuestionAndRatingLists();
    void uploadBarAcrossTheTop_data();
    void uploadBarAcrossTheTop();
    void demoCirclesScrollTheBarAndFillTheEditPanel_data();
    void demoCirclesScrollTheBarAndFillTheEditPanel();
    void whileThePanelIsOpenBarButtonsAndSegmentsOnlyCloseIt();
    void panelClosedAfterEditingRebuildsTheContainer();
    void firstPositionIsTakenOnce();
    void headerOpensTheIntroduction();
    void aTappedChannelRowOpensItsThemePage();
    void pagingByHandLoadsTheNextChannel();
    void barUnderlineAndPageNameOneChannelAfterADrag_data();
    void barUnderlineAndPageNameOneChannelAfterADrag();
    void moreCirclesOpensCircleSearch();
    void createCircleAsksSignInFirst();
    void signingInShowsTheUsersOwnCircles_data();
    void signingInShowsTheUsersOwnCircles();

private:
    std::unique_ptr<Scope> m_scope;
};

void TestArtCirclePageVC::threeSegmentsAndTheDrawerButton_data()
{
    addScreenRows();
}

void TestArtCirclePageVC::threeSegmentsAndTheDrawerButton()
{
    QFETCH(QSizeF, screen);
    ScreenMetrics::setSize(screen);
    TabShell tabs = showTab(2);
    auto *circles = tabs.root<ArtCirclePageVC>();
    QCOMPARE(circles->title(), QStringLiteral("艺圈"));
    SegmentedControl *segments = circles->segmentedControl();
    QCOMPARE(circles->navigationItem()->titleView(), segments);
    // The segmented control is 150 narrower than the screen: 225 at 375, 170 at 320.
    QCOMPARE(segments->width(), int(screen.width()) - 150);
    QCOMPARE(segments->numberOfSegments(), 3);
    QCOMPARE(segments->titleForSegment(2), QStringLiteral("大众评分"));
    tap(circles->leftBarButton());
    // The drawer button opens the drawer exactly once.
    QCOMPARE(log().opened, 1);
    shot(tabs.window.get(), QStringLiteral("tab_circles_%1").arg(int(screen.width())));
}

void TestArtCirclePageVC::swipesMoveTheTabAndOpenTheDrawerFromTheEdge_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("posted");
    QTest::addColumn<int>("opened");
    // Each drag posts one "changeVC" note with its direction. Only a rightward drag starting at x
    // 66 or less opens the drawer; from 67 on it does not.
    QTest::newRow("leftwards from the edge") << QPoint(60, 400) << QPoint(5, 400) << "left" << 0;
    QTest::newRow("rightwards from the edge") << QPoint(66, 400) << QPoint(250, 400) << "right" << 1;
    QTest::newRow("rightwards just past the edge") << QPoint(67, 400) << QPoint(250, 400) << "right" << 0;
    QTest::newRow("rightwards past the edge") << QPoint(80, 400) << QPoint(300, 400) << "right" << 0;
}

void TestArtCirclePageVC::swipesMoveTheTabAndOpenTheDrawerFromTheEdge()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, posted);
    QFETCH(int, opened);
    TabShell tabs = showTab(2);
    NotificationRecorder swipes(QStringLiteral("changeVC"));
    drag(tabs.root<ArtCirclePageVC>()->view(), from, to);
    // Exactly one note per drag, whatever its direction.
    QCOMPARE(swipes.posts.size(), 1);
    QCOMPARE(swipes.posts.first().object.toString(), posted);
    QCOMPARE(log().opened, opened);
}

void TestArtCirclePageVC::signedOutWithNothingStoredAsksForTheCircleList()
{
    TabShell tabs = showTab(2);
    auto *circles = tabs.root<ArtCirclePageVC>();
    QVERIFY(m_scope->server().waitForRequests(1));
    QTRY_COMPARE(m_scope->server().requestsFor("2060").size(), 1);
    // Signed out, the request's Param is an empty JSON object.
    QCOMPARE(m_scope->server().requestsFor("2060").first().fieldText("Param"), QStringLiteral("{}"));
    // The titles of the signed-out sample list.
    QTRY_COMPARE(barTitles(circles), QStringList({"推荐", "素描圈", "色彩圈", "舞蹈圈"}));
    // The reply's "Value" is kept as received, and the flag says the lists are current.
    QVERIFY(PlistIO::readDictionary(RDN_ContainerView::clubCacheFilePath())
                .value("clubdic")
                .toString()
                .contains("ClubList"));
    QCOMPARE(UserDefaults::standard().stringValue("needRefreshEditView"), QStringLiteral("0"));
    QCOMPARE(RDN_ContainerView::readContainerBarTitlesArr().value_or(QStringList()),
             QStringList({"推荐", "素描圈", "色彩圈", "舞蹈圈"}));
    // The first channel is shown and asked to load once.
    QCOMPARE(circles->viewTheme()->getViewMark(), QStringLiteral("推荐"));
    // The shown page is a counting page made by init()'s maker, asked to load once.
    QVERIFY(countingPageShown(circles));
    QCOMPARE(countingPageShown(circles)->loads(), 1);
}

void TestArtCirclePageVC::reloadRule_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("sends");
    // Per row: signed in, flag, lists stored, and whether the tab must fetch. Flag "1" fetches
    // whatever is stored; "0" or no flag with stored lists does not; nothing stored fetches even
    // under "0".
    QTest::newRow("signed in, flag 1") << true << "1" << true << true;
    QTest::newRow("signed in, flag 0, lists stored") << true << "0" << true << false;
    QTest::newRow("signed in, no flag, lists stored") << true << "" << true << false;
    QTest::newRow("signed out, flag 1, lists stored") << false << "1" << true << true;
    QTest::newRow("signed in, flag 0, nothing stored") << true << "0" << false << true;
}

void TestArtCirclePageVC::reloadRule()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, flag);
    QFETCH(bool, stored);
    QFETCH(bool, sends);
    if (signedIn)
        signIn("10086");
    if (stored)
        storeDemoCircles({"推荐", "书法圈", "素描圈"}, {"色彩圈"});
    if (!flag.isEmpty())
        setFlag(flag);
    TabShell tabs = showTab(2);
    auto *circles = tabs.root<ArtCirclePageVC>();
    if (sends) {
        QTRY_COMPARE(m_scope->server().requestsFor("2060").size(), 1);
        // UserID is in the parameters only when signed in.
        QCOMPARE(paramOf(m_scope->server().requestsFor("2060").first()),
                 signedIn ? QVariantMap({{"UserID", "10086"}}) : QVariantMap());
        // Server order, less what the user keeps out of the bar.
        // A signed-out reload lists the circles shown to everyone.
        const QStringList kept =
            signedIn ? QStringList({"推荐", "素描圈", "声乐圈", "书法圈", "舞蹈圈", "播音主持圈"})
                     : QStringList({"推荐", "素描圈", "舞蹈圈"});
        // Stored titles limit the server's list to what the user keeps; with nothing stored, the
        // full sample list shows.
        QTRY_COMPARE(barTitles(circles), stored ? kept : demoCircles);
        // A successful fetch sets the flag back to "0".
        QCOMPARE(UserDefaults::standard().stringValue("needRefreshEditView"), QStringLiteral("0"));
    } else {
        // Nothing is fetched for 300 ms, and the bar shows exactly the stored titles.
        QVERIFY(noCircleListWithin(m_scope->server(), 300));
        QVERIFY(m_scope->server().requestsFor("2060").isEmpty());
        QCOMPARE(barTitles(circles), QStringList({"推荐", "书法圈", "素描圈"}));
    }
}

void TestArtCirclePageVC::aFlaggedReloadRebuildsTheShownContainer()
{
    TabShell tabs = showStoredTab({"推荐", "素描圈"}, {}, true);
    auto *circles = tabs.root<ArtCirclePageVC>();
    QVERIFY(circles->containerView());
    // Kept so the check below can prove the container was rebuilt rather than reused.
    QPointer<RDN_ContainerView> first = circles->containerView();
    QCOMPARE(barTitles(circles), QStringList({"推荐", "素描圈"}));

    // A circle page joined something meanwhile; the tab shows again.
    setFlag("1");
    showAgain(tabs);
    QTRY_COMPARE(m_scope->server().requestsFor("2060").size(), 1);
    QCOMPARE(paramOf(m_scope->server().requestsFor("2060").first()), QVariantMap({{"UserID", "10086"}}));
    QTRY_COMPARE(barTitles(circles), demoCircles);
    // The flagged reload built a new container.
    QVERIFY(circles->containerView() != first.data());
    QCOMPARE(UserDefaults::standard().stringValue("needRefreshEditView"), QStringLiteral("0"));

    // Shown once more with the flag at "0": nothing is asked.
    showAgain(tabs);
    QVERIFY(noCircleListWithin(m_scope->server(), 300));
}

void TestArtCirclePageVC::questionAndRatingSegmentsShowTheirLists()
{
    TabShell tabs = showStoredTab({"推荐", "素描圈"}, {}, true);
    auto *circles = tabs.root<ArtCirclePageVC>();
    auto msgTypes = [&] {
        QStringList types;
        // Requests carrying a ClubID are left out. The rest give their MsgType, in the order they
        // were sent.
        for (const RecordedRequest &r : m_scope->server().requestsFor(QStringLiteral("2003")))
            if (!r.param().contains(QStringLiteral("ClubID")))
                types << r.param().value(QStringLiteral("MsgType")).toString();
        return types;
    };
    tapSegment(circles->segmentedControl(), 1);
    auto *questions = qobject_cast<WenDaShiTu *>(circles->answerView());
    QVERIFY(questions && questions->isVisible());
    // Fills the 375 by 667 screen less 64 above and 49 below, so 554 high.
    QCOMPARE(questions->geometry(), QRectF(0, 0, 375, 667 - 64 - 49).toRect());
    QTRY_COMPARE(msgTypes(), QStringList{"1"});
    // The first page of the question list asks with an empty label list.
    QCOMPARE(m_scope->server().requestsFor(QStringLiteral("2003")).last().param().value("LabelList"),
             QVariant(QVariantList()));
    QCOMPARE(questions->shaiXuanShiTu()->zhuanYeLable()->text(), QStringLiteral("全部"));
    tapSegment(circles->segmentedControl(), 2);
    auto *ratings = qobject_cast<DaZhongShiTu *>(circles->scoreView());
    QVERIFY(ratings && ratings->isVisible());
    // Only one of the two lists shows at a time.
    QVERIFY(!questions->isVisible());
    QTRY_COMPARE(msgTypes(), (QStringList{"1", "2"}));
    // Back to the questions: the same list, no new page without a label in force.
    tapSegment(circles->segmentedControl(), 1);
    QCOMPARE(circles->answerView(), questions);
    // Returning to the questions sends no new request for 200 ms.
    QVERIFY(Waits::holdsFor(200, [&] { return msgTypes() == QStringList{"1", "2"}; }));
}

void TestArtCirclePageVC::segmentsOtherThanThemesSendNoCircleList()
{
    TabShell tabs = showStoredTab({"推荐", "素描圈"}, {}, true);
    auto *circles = tabs.root<ArtCirclePageVC>();
    QVERIFY(circles->containerView());
    tapSegment(circles->segmentedControl(), 1);
    QCOMPARE(circles->segmentIndex(), 1);
    QVERIFY(circles->answerView()->isVisible());
    QVERIFY(!circles->containerView()->isVisible());
    // The flag is raised while segment 1 shows, and showing the tab again there must not fetch.
    setFlag("1");
    showAgain(tabs);
    QVERIFY(noCircleListWithin(m_scope->server(), 300));
    tapSegment(circles->segmentedControl(), 2);
    QVERIFY(circles->scoreView()->isVisible());
    QVERIFY(!circles->answerView()->isVisible());
    QVERIFY(noCircleListWithin(m_scope->server(), 200));
    // Back on the themes, the list marked stale meanwhile reloads.
    tapSegment(circles->segmentedControl(), 0);
    QVERIFY(circles->containerView()->isVisible());
    // The fetch comes only on switching back to segment 0.
    QTRY_COMPARE(m_scope->server().requestsFor("2060").size(), 1);
    QTRY_COMPARE(UserDefaults::standard().stringValue("needRefreshEditView"), QStringLiteral("0"));
    // A current list stays as it is on the next switch.
    tapSegment(circles->segmentedControl(), 1);
    tapSegment(circles->segmentedControl(), 0);
    QVERIFY(circles->containerView()->isVisible());
    QVERIFY(noCircleListWithin(m_scope->server(), 200));
}

void TestArtCirclePageVC::switchingAccountsOnAnotherSegmentReloadsTheThemes_data()
{
    QTest::addColumn<bool>("signOut"); // else a sign-in
    QTest::newRow("signed out while on 问答") << true;
    QTest::newRow("signed in while on 问答") << false;
}

void TestArtCirclePageVC::switchingAccountsOnAnotherSegmentReloadsTheThemes()
{
    QFETCH(bool, signOut);
    const QStringList signedOutCircles{"推荐", "素描圈", "色彩圈", "舞蹈圈"};
    // before is the starting account's list, after is the list of the account switched to.
    const QStringList before = signOut ? demoCircles : signedOutCircles;
    const QStringList after = signOut ? signedOutCircles : demoCircles;
    TabShell tabs = showStoredTab(before, {}, signOut);
    auto *circles = tabs.root<ArtCirclePageVC>();
    QCOMPARE(barTitles(circles), before);
    tapSegment(circles->segmentedControl(), 1);
    QVERIFY(circles->answerView()->isVisible());
    // The account changes elsewhere (the me tab, the sign-in screen) as their paths change it.
    if (signOut)
        CommonHelper::removeLoginUserInfos();
    else
        AccountSetUp::storeSignedInUser({{"UserID", "10086"}}, "1", "1", std::nullopt);
    QTRY_VERIFY(Waits::repliesHandled());
    // Clears the earlier requests, so the next count sees only the fetch made after switching
    // back.
    m_scope->server().clearRequests();
    tapSegment(circles->segmentedControl(), 0);
    QTRY_COMPARE(m_scope->server().requestsFor("2060").size(), 1);
    QCOMPARE(paramOf(m_scope->server().requestsFor("2060").first()),
             (signOut ? QVariantMap() : QVariantMap{{"UserID", "10086"}}));
    QTRY_COMPARE(barTitles(circles), after);
    QVERIFY(circles->containerView()->isVisible());
    // The first channel of the new list is shown.
    QCOMPARE(circles->viewTheme()->getViewMark(), after.first());
    QCOMPARE(UserDefaults::standard().stringValue("needRefreshEditView"), QStringLiteral("0"));
}

void TestArtCirclePageVC::failedCircleListKeepsWhatIsStored_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("toast");
    // Two failing replies, each with the toast it gives.
    QTest::newRow("no value") << QByteArray(R"({"Code":"10000","Value":null})")
                              << "加载失败，请在好网络环境下重试";
    QTest::newRow("failure code") << QByteArray(R"({"Code":"10001","Value":""})")
                                  << "操作失败，请在好网络环境下重试";
}

void TestArtCirclePageVC::failedCircleListKeepsWhatIsStored()
{
    QFETCH(QByteArray, reply);
    signIn("10086");
    storeDemoCircles({"推荐", "素描圈"}, {});
    setFlag("1");
    m_scope->server().setReply("2060", reply);
    TabShell tabs = showTab(2);
    auto *circles = tabs.root<ArtCirclePageVC>();
    QTRY_COMPARE(m_scope->server().requestsFor("2060").size(), 1);
    // The expected toast is picked by the row's data tag.
    QTRY_VERIFY(toasts(tabs.window.get())
                    .contains(QTest::currentDataTag() == QByteArray("no value")
                                  ? QStringLiteral("加载失败，请在好网络环境下重试")
                                  : QStringLiteral("操作失败，请在好网络环境下重试")));
    // The stored titles stay as they were, and the flag stays "1" so the next show fetches again.
    // No container is built.
    QCOMPARE(RDN_ContainerView::readContainerBarTitlesArr().value_or(QStringList()),
             QStringList({"推荐", "素描圈"}));
    QCOMPARE(UserDefaults::standard().stringValue("needRefreshEditView"), QStringLiteral("1"));
    QVERIFY(!circles->containerView());
}

void TestArtCirclePageVC::transportFailureShowsTheLoadTip()
{
    // The connection is reset without a reply.
    m_scope->server().setFault("2060", LocalServer::Fault::Reset);
    TabShell tabs = showTab(2);
    auto *circles = tabs.root<ArtCirclePageVC>();
    QTRY_VERIFY(toasts(tabs.window.get()).contains(QStringLiteral("加载失败，请在好网络环境下重试")));
    QVERIFY(!circles->containerView());
    // Nothing was written to the club cache.
    QVERIFY(!PlistIO::read(RDN_ContainerView::clubCacheFilePath()).isValid());
    // Shown again, it asks again.
    m_scope->server().clearFaults();
    showAgain(tabs);
    QTRY_COMPARE(barTitles(circles), QStringList({"推荐", "素描圈", "色彩圈", "舞蹈圈"}));
}

void TestArtCirclePageVC::leavingTheTabDropsTheRequestInFlight()
{
    m_scope->server().setSlowDelay(400);
    // The reply is held 400 ms, so the tab can be left while the request is pending.
    m_scope->server().setFault("2060", LocalServer::Fault::Slow);
    TabShell tabs = showTab(2);
    auto *circles = tabs.root<ArtCirclePageVC>();
    QTRY_COMPARE(m_scope->server().requestsFor("2060").size(), 1);
    tabs.shell->changeController(0);
    // The answer comes, but nobody takes it.
    QVERIFY(Waits::holdsFor(800, [circles] { return !circles->containerView(); }));
    QVERIFY(!PlistIO::read(RDN_ContainerView::clubCacheFilePath()).isValid());
}

void TestArtCirclePageVC::composeFollowsTheChannelAndTheSegment()
{
    TabShell tabs = showStoredTab({"推荐", "素描圈", "无名圈"}, {}, true);
    auto *circles = tabs.root<ArtCirclePageVC>();
    QVERIFY(circles->containerView());
    RDN_ContainerBar *bar = circles->containerView()->containerBar();
    QVERIFY(!composeOffered(circles)); // "推荐" has ID "1"
    tap(bar->barItemWithIndex(1));
    QCOMPARE(circles->viewTheme()->getViewMark(), QStringLiteral("素描圈"));
    QCOMPARE(circles->selectedTabTitleID().value_or("<none>"), QStringLiteral("12"));
    QVERIFY(composeOffered(circles));
    tap(bar->barItemWithIndex(2)); // a name the cache does not know
    // A title the cache does not know has no ID, and then compose is not offered.
    QVERIFY(!circles->selectedTabTitleID());
    QVERIFY(!composeOffered(circles));
    tapSegment(circles->segmentedControl(), 1);
    // On segments 1 and 2, compose is offered whatever channel is selected.
    QVERIFY(composeOffered(circles));
    tapSegment(circles->segmentedControl(), 2);
    QVERIFY(composeOffered(circles));
    tapSegment(circles->segmentedControl(), 0);
    QVERIFY(!composeOffered(circles));
}

void TestArtCirclePageVC::composeOpensTheComposer_data()
{
    QTest::addColumn<int>("segment");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("publish");
    QTest::addColumn<QSizeF>("screen");
    // A theme opens the composer as kind 0 with the publish title; questions and ratings open it
    // as kind 1 with the next-step title instead.
    QTest::newRow("theme 375") << 0 << 0 << "发布" << ScreenMetrics::defaultSize;
    QTest::newRow("theme 320") << 0 << 0 << "发布" << ScreenMetrics::narrowSize;
    QTest::newRow("question 375") << 1 << 1 << "下一步" << ScreenMetrics::defaultSize;
    QTest::newRow("question 320") << 1 << 1 << "下一步" << ScreenMetrics::narrowSize;
    QTest::newRow("rating") << 2 << 1 << "下一步" << ScreenMetrics::defaultSize;
}

void TestArtCirclePageVC::composeOpensTheComposer()
{
    QFETCH(int, segment);
    QFETCH(int, kind);
    QFETCH(QString, publish);
    QFETCH(QSizeF, screen);
    ScreenMetrics::setSize(screen);
    // The channel that offers compose is stored first, so the button is there as soon as the tab
    // shows.
    storeDemoCircles({"素描圈", "推荐"}, {});
    setFlag("0");
    TabShell tabs = showTab(2);
    auto *circles = tabs.root<ArtCirclePageVC>();
    QTRY_VERIFY(composeOffered(circles));
    if (segment != 0)
        tapSegment(circles->segmentedControl(), segment);
    // Signed out: the sign-in screen, not the composer.
    tap(circles->rightBarButton());
    // Signed out, the composer is not pushed; a sign-in screen is presented, then dismissed.
    QCOMPARE(tabs.nav->viewControllers().size(), 1);
    QTRY_VERIFY(tabs.shell->presentedViewController());
    tabs.shell->dismissViewController(false);
    QTRY_VERIFY(!tabs.shell->presentedViewController());

    signIn("10086");
    tap(circles->rightBarButton());
    // Once signed in, the same tap pushes the composer.
    QTRY_COMPARE(tabs.nav->viewControllers().size(), 2);
    auto *composer = qobject_cast<PostedViewController *>(tabs.nav->viewControllers().last());
    QVERIFY(composer);
    QCOMPARE(composer->typeShow(), kind);
    QTRY_COMPARE(composer->rightBarButton()->title(), publish);
    // For kind 1, isWenDa is true only when the composer was opened from the question segment.
    if (kind == 1)
        QCOMPARE(composer->isWenDa(), segment == 1);
    Shots::save(tabs.window.get(), "circles",
                QStringLiteral("composer_segment%1_%2").arg(segment).arg(int(screen.width())));
    // One composer for the whole run.
    tap(composer->leftBarButton());
    QTRY_COMPARE(tabs.nav->viewControllers().size(), 1);
    tap(circles->rightBarButton());
    QTRY_COMPARE(tabs.nav->viewControllers().size(), 2);
    // The same composer instance comes back on the second open.
    QCOMPARE(tabs.nav->viewControllers().last(), composer);
}

// Types into the composer's text field through the window.
void typePost(PostedViewController *composer, const QString &text)
{
    // The inner text widget is tapped until it has focus, so the typed keys reach it.
    QWidget *field = composer->textView()->textView();
    Touch::tap(field);
    QTRY_VERIFY(field->hasFocus());
    QVERIFY(Touch::type(field, text));
}

void TestArtCirclePageVC::publishedThemeIsPostedInTheBackground()
{
    TabShell tabs = showStoredTab({"素描圈", "推荐"}, {}, true);
    auto *circles = tabs.root<ArtCirclePageVC>();
    QTRY_VERIFY(composeOffered(circles));
    // Cleared so the count of "2015" below sees only this post.
    m_scope->server().clearRequests();
    tap(circles->rightBarButton());
    QTRY_COMPARE(tabs.nav->viewControllers().size(), 2);
    auto *composer = qobject_cast<PostedViewController *>(tabs.nav->viewControllers().last());
    QVERIFY(composer);
    typePost(composer, QStringLiteral("sketch of today"));
    tap(composer->rightBarButton());
    // Publishing pops the composer at once, and the post is sent afterwards.
    QTRY_COMPARE(tabs.nav->viewControllers().size(), 1);

    QTRY_VERIFY(toasts(tabs.window.get()).contains(QStringLiteral("发表主题成功!")));
    const QList<RecordedRequest> themes = m_scope->server().requestsFor("2015");
    QCOMPARE(themes.size(), 1);
    const QVariantMap theme = paramOf(themes.first());
    QCOMPARE(theme.value("Content").toString(), QStringLiteral("sketch of today"));
    // "12" is the ID of the first channel, which is the one selected.
    QCOMPARE(theme.value("ClubID").toString(), QStringLiteral("12"));
    QCOMPARE(theme.value("MsgType").toString(), QStringLiteral("0"));
    QCOMPARE(theme.value("Address").toString(), QStringLiteral("地点"));
    // A theme post carries no label list.
    QVERIFY(!theme.contains("LabelList"));
    // One request under "7801" follows, with coord_type "3".
    QTRY_COMPARE(m_scope->server().requestsFor("7801").size(), 1);
    QCOMPARE(paramOf(m_scope->server().requestsFor("7801").first()).value("coord_type").toString(),
             QStringLiteral("3"));
    // Once posted, compose is offered again and the progress bar is hidden.
    QVERIFY(composeOffered(circles));
    QVERIFY(!circles->progressBar()->isVisible());
}

void TestArtCirclePageVC::failedPostIsOfferedAgain()
{
    TabShell tabs = showStoredTab({"素描圈", "推荐"}, {}, true);
    auto *circles = tabs.root<ArtCirclePageVC>();
    QTRY_VERIFY(composeOffered(circles));
    // The post's reply fails with another code.
    m_scope->server().setReply("2015", QByteArray(R"({"Code":"10001","Value":""})"));
    tap(circles->rightBarButton());
    QTRY_COMPARE(tabs.nav->viewControllers().size(), 2);
    auto *composer = qobject_cast<PostedViewController *>(tabs.nav->viewControllers().last());
    typePost(composer, QStringLiteral("once more"));
    tap(composer->rightBarButton());
    QTRY_VERIFY(toasts(tabs.window.get()).contains(QStringLiteral("操作失败，请在好网络环境下重试")));
    QTRY_VERIFY(composeOffered(circles));
    // The tip covers the bar while it shows.
    const auto tipShown = [&tabs] {
        const QList<QDAlerterView *> tips = tabs.window->findChildren<QDAlerterView *>();
        return std::any_of(tips.cbegin(), tips.cend(), [](QDAlerterView *tip) { return tip->isVisible(); });
    };
    // Waits up to 3 s for every tip to hide before tapping compose again.
    QTRY_VERIFY_WITH_TIMEOUT(!tipShown(), 3000);

    tap(circles->rightBarButton());
    QTRY_COMPARE(tabs.nav->viewControllers().size(), 2);
    // The same composer comes back with the text still typed.
    QCOMPARE(composer->textView()->textString(), QStringLiteral("once more"));
}

void TestArtCirclePageVC::postReloadsTheQuestionAndRatingLists()
{
    TabShell tabs = showStoredTab({"素描圈", "推荐"}, {}, true);
    auto *circles = tabs.root<ArtCirclePageVC>();
    auto listPages = [&] {
        QStringList types;
        for (const RecordedRequest &r : m_scope->server().requestsFor(QStringLiteral("2003")))
            if (!r.param().contains(QStringLiteral("ClubID")))
                types << r.param().value(QStringLiteral("MsgType")).toString() + "/" +
                             r.param().value(QStringLiteral("PageIndex")).toString();
        return types;
    };
    tapSegment(circles->segmentedControl(), 2);
    tapSegment(circles->segmentedControl(), 1);
    // The rating list loads first, then the questions, each on page 1.
    QTRY_COMPARE(listPages(), (QStringList{"2/1", "1/1"}));
    QTRY_VERIFY(composeOffered(circles));
    m_scope->server().clearRequests();

    auto post = std::make_shared<PostedModel>();
    post->themeText = QStringLiteral("联考前最后一次模拟，色彩怎么提高？");
    // Posts directly through releaseMessage, without opening the composer.
    circles->releaseMessage(post);
    QTRY_VERIFY(toasts(tabs.window.get()).contains(QStringLiteral("发表主题成功!")));
    // A post made while segment 1 shows carries MsgType "1".
    QCOMPARE(paramOf(m_scope->server().requestsFor("2015").first()).value("MsgType").toString(),
             QStringLiteral("1"));
    // Both lists start again from their first page, once each.
    QTRY_COMPARE(listPages().size(), 2);
    QStringList pages = listPages();
    // Sorted, since the two reloads can arrive in either order.
    pages.sort();
    QCOMPARE(pages, (QStringList{"1/1", "2/1"}));
    // No third list request follows within 200 ms.
    QVERIFY(Waits::holdsFor(200, [&] { return listPages().size() == 2; }));
}

void TestArtCirclePageVC::uploadBarAcrossTheTop_data()
{
    addScreenRows();
}

void TestArtCirclePageVC::uploadBarAcrossTheTop()
{
    QFETCH(QSizeF, screen);
    ScreenMetrics::setSize(screen);
    TabShell tabs = showStoredTab({"素描圈", "推荐"}, {}, true);
    auto *circles = tabs.root<ArtCirclePageVC>();
    QTRY_VERIFY(composeOffered(circles));
    m_scope->server().setSlowDelay(1500);
    // Requests under "4205" are held 1.5 s, so the progress bar stays up long enough to check and
    // photograph.
    m_scope->server().setFault("4205", LocalServer::Fault::Slow);
    auto post = std::make_shared<PostedModel>();
    post->mediuType = 1;
    for (int i = 0; i < 2; ++i) {
        QImage picture(300, 200, QImage::Format_RGB32);
        // Each picture gets a different fill colour.
        picture.fill(QColor(60, 90, 40 * i));
        post->pictureArr << QDImageModel::MyCommentWithQDImageModelWithImage(picture);
    }
    circles->releaseMessage(post);
    // The compose button waits for the post to finish.
    QVERIFY(!circles->rightBarButton()->isEnabled());
    QTRY_VERIFY(circles->progressBar()->isVisible());
    // A 5-point bar spans the tab's view from its left edge, at window x 0.
    QCOMPARE(circles->progressBar()->geometry(), QRect(0, 0, circles->view()->width(), 5));
    QCOMPARE(circles->progressBar()->mapTo(tabs.window.get(), QPoint(0, 0)).x(), 0);
    Shots::save(tabs.window.get(), "circles", QStringLiteral("upload_bar_%1").arg(int(screen.width())));
    // Waits up to 8 s, enough for the held uploads and the post.
    QTRY_VERIFY_WITH_TIMEOUT(toasts(tabs.window.get()).contains(QStringLiteral("发表主题成功!")), 8000);
    QVERIFY(!circles->progressBar()->isVisible());
    QVERIFY(circles->rightBarButton()->isEnabled());
}

void TestArtCirclePageVC::demoCirclesScrollTheBarAndFillTheEditPanel_data()
{
    addScreenRows();
}

void TestArtCirclePageVC::demoCirclesScrollTheBarAndFillTheEditPanel()
{
    QFETCH(QSizeF, screen);
    ScreenMetrics::setSize(screen);
    signIn("10086");
    setFlag("1");
    TabShell tabs = showTab(2);
    auto *circles = tabs.root<ArtCirclePageVC>();
    QTRY_COMPARE(barTitles(circles), demoCircles);
    RDN_ContainerBar *bar = circles->containerView()->containerBar();
    // Seven titles do not fit: each is as wide as the widest, and the row scrolls.
    QVERIFY(bar->itemsView()->contentSize().width() > bar->itemsView()->width());
    // Every item is as wide as the widest one.
    QCOMPARE(bar->barItemWithIndex(0)->width(), bar->barItemWithIndex(6)->width());
    Shots::save(tabs.window.get(), "circles", QStringLiteral("tab_%1").arg(int(screen.width())));
    // The user pulls the row to its end and picks the last circle.
    for (int pull = 0; pull < 2; ++pull) {
        // Two drags from right to left, each waited out until it stops decelerating, bring the row
        // to its end.
        drag(bar->itemsView(), QPoint(bar->itemsView()->width() - 10, 20), QPoint(10, 20));
        QTRY_VERIFY(!bar->itemsView()->isDecelerating());
    }
    tap(bar->barItemWithIndex(6));
    // The offset stays at its maximum: content width less view width.
    QTRY_COMPARE(bar->itemsView()->contentOffset().x(),
                 bar->itemsView()->contentSize().width() - bar->itemsView()->width());
    QCOMPARE(circles->viewTheme()->getViewMark(), QStringLiteral("播音主持圈"));

    tap(bar->dropButton());
    RDN_ContainerView *container = circles->containerView();
    QVERIFY(container->isEditViewOpen());
    QVERIFY(circles->showEditView());
    // Opening the panel hides the shell's tab bar.
    QVERIFY(tabs.shell->tabBarView()->isHidden());
    QCOMPARE(container->barListItems().size(), 7);
    // Three a row at 320 points, four wider.
    const int columns = screen.width() > 320 ? 4 : 3;
    // Item number columns begins the second row, 40 lower: item 4 at 375 wide, item 3 at 320.
    QCOMPARE(container->barListItems().at(columns)->y(), container->barListItems().at(0)->y() + 40);
    Shots::save(tabs.window.get(), "circles", QStringLiteral("edit_panel_%1").arg(int(screen.width())));
    tap(container->editButton());
    Shots::save(tabs.window.get(), "circles",
                QStringLiteral("edit_panel_editing_%1").arg(int(screen.width())));
}

void TestArtCirclePageVC::whileThePanelIsOpenBarButtonsAndSegmentsOnlyCloseIt()
{
    TabShell tabs = showStoredTab(demoCircles.mid(0, 3), {});
    auto *circles = tabs.root<ArtCirclePageVC>();
    QVERIFY(circles->containerView());
    tap(circles->containerView()->containerBar()->dropButton());
    // With the panel open, the drawer button only closes the panel; the drawer log stays at 0 and
    // the tab bar returns.
    tap(circles->leftBarButton());
    QVERIFY(!circles->containerView()->isEditViewOpen());
    QVERIFY(!circles->showEditView());
    QCOMPARE(log().opened, 0);
    QVERIFY(!tabs.shell->tabBarView()->isHidden());

    tap(circles->containerView()->containerBar()->dropButton());
    tapSegment(circles->segmentedControl(), 1);
    QVERIFY(!circles->containerView()->isEditViewOpen());
    // The segment tap only closed the panel: the segment stays at 0 and no answer view is made.
    QCOMPARE(circles->segmentIndex(), 0);
    QCOMPARE(circles->segmentedControl()->selectedSegmentIndex(), 0);
    QVERIFY(!circles->answerView());
}

void TestArtCirclePageVC::panelClosedAfterEditingRebuildsTheContainer()
{
    TabShell tabs = showStoredTab(demoCircles.mid(0, 4), demoCircles.mid(4));
    auto *circles = tabs.root<ArtCirclePageVC>();
    QVERIFY(circles->containerView());
    QPointer<RDN_ContainerView> first = circles->containerView();
    tap(first->containerBar()->dropButton());
    tap(first->editButton());
    tap(first->laterItems().at(0));                  // "书法圈" joins the bar
    tap(first->barListItems().at(1)->deleteBadge()); // "素描圈" leaves it
    // Closing after edits rebuilds the container, so the old one is deleted.
    tap(first->closeButton());
    QTRY_VERIFY(!first);
    // The removed title goes to the front of the later titles, and the added one joins the end of
    // the bar.
    QCOMPARE(barTitles(circles), QStringList({"推荐", "色彩圈", "声乐圈", "书法圈"}));
    QCOMPARE(RDN_ContainerView::readContainerBarLaterTitlesArr().value_or(QStringList()),
             QStringList({"素描圈", "舞蹈圈", "播音主持圈"}));
    // One page per bar title.
    QCOMPARE(circles->pages().size(), 4);
    QVERIFY(!circles->showEditView());
    // The rebuild uses the edits alone and fetches nothing.
    QVERIFY(m_scope->server().requestsFor("2060").isEmpty());
}

void TestArtCirclePageVC::firstPositionIsTakenOnce()
{
    TabShell tabs = showTab(2);
    auto *circles = tabs.root<ArtCirclePageVC>();
    QTRY_COMPARE(circles->address(), QStringLiteral("中国北京市东城区东长安街"));
    QVERIFY(circles->fristLocation());
    QCOMPARE(circles->fristMyLocation().latitude(), 39.9087);
    QVERIFY(!Kits::mapStandIn().isUpdating());
}

namespace {

// The tab with channel pages that carry the row actions; signed in as 10086 unless told.
struct RowsTab
{
    TabShell tabs;
    ArtCirclePageVC *circles = nullptr;
    RowsPage *page = nullptr;
    Button *button(const char *name) const { return page->findChild<Button *>(name); }
};

RowsTab showRowsTab(bool signedIn = true)
{
    // Replaces init()'s counting maker before the tab is built, so every channel page is a
    // RowsPage.
    ArtCirclePageVC::setChannelPageMaker([](const QRect &frame, const QString &mark, ArtCirclePageVC *tab) {
        return new RowsPage(frame, mark, tab);
    });
    if (signedIn)
        signIn("10086");
    storeDemoCircles({"素描圈", "推荐"}, {});
    setFlag("0");
    RowsTab shown;
    shown.tabs = showTab(2);
    shown.circles = shown.tabs.root<ArtCirclePageVC>();
    // Null if the shown page is not a RowsPage.
    shown.page = dynamic_cast<RowsPage *>(shown.circles->viewTheme());
    // A window that is not exposed only logs a warning, and the test goes on.
    if (!QTest::qWaitForWindowExposed(shown.tabs.window.get()))
        qWarning("window not exposed");
    QTest::qWaitFor([] { return Waits::repliesHandled(); });
    return shown;
}

} // namespace

void TestArtCirclePageVC::aTappedChannelRowOpensItsThemePage()
{
    // The channel pages and the theme page the application installs.
    AppScreens::install();
    TabShell tabs = showStoredTab({"推荐", "素描圈"}, {}, true);
    auto *circles = tabs.root<ArtCirclePageVC>();
    auto *channel = qobject_cast<CircleThemesPage *>(circles->viewTheme());
    QVERIFY(channel);
    TrendsView *trends = channel->trendsView();
    // Waits for rows and for the header refresh to end before tapping.
    QTRY_VERIFY(!trends->rows().empty() && !trends->tableView()->IsHeaderRefresh());
    QVERIFY(QTest::qWaitForWindowExposed(tabs.window.get()));
    const QString theme = trends->rows().front()->qdDataModel().QD_ThemeID.toString();
    QVERIFY(!theme.isEmpty());
    auto *cell = trends->tableView()->cellForRow(IndexPath{0, 0});
    // The cell is looked up again until it exists and is visible, since the first lookup can come
    // back null.
    QTRY_VERIFY((cell = trends->tableView()->cellForRow(IndexPath{0, 0})) && cell->isVisible());
    // The row's foot, beside its buttons, opens the theme.
    QVERIFY(Touch::tap(cell, QPoint(cell->width() - 30, cell->height() - 8)));
    QTRY_VERIFY(qobject_cast<DetailsViewController *>(tabs.nav->topViewController()));
    QTRY_COMPARE(m_scope->server().requestsFor("2012").size(), 1);
    // The theme page asks for the tapped row's theme ID.
    QCOMPARE(m_scope->server().requestsFor("2012").first().param().value("ThemeID").toString(), theme);
}

void TestArtCirclePageVC::headerOpensTheIntroduction()
{
    RowsTab shown = showRowsTab();
    tap(shown.button("header"));
    QTRY_COMPARE(shown.tabs.nav->viewControllers().size(), 2);
    auto *page = qobject_cast<ArtBriefIntroductionController *>(shown.tabs.nav->viewControllers().last());
    QVERIFY(page);
    // The introduction gets circle "5" from the header's record.
    QCOMPARE(page->acscm()->circleID, std::optional<QString>(QStringLiteral("5")));
    // The introduction asks for the circle's first members and the circle itself.
    QTRY_COMPARE(m_scope->server().requestsFor(QStringLiteral("2064")).size(), 1);
    QCOMPARE(m_scope->server().requestsFor(QStringLiteral("2064")).first().param(),
             (QVariantMap{{"ClubID", "5"}, {"PageIndex", "1"}, {"ShowIndexNum", "4"}}));
}

void TestArtCirclePageVC::pagingByHandLoadsTheNextChannel()
{
    TabShell tabs = showStoredTab({"推荐", "素描圈", "色彩圈"}, {});
    auto *circles = tabs.root<ArtCirclePageVC>();
    QVERIFY(circles->containerView());
    QVERIFY(QTest::qWaitForWindowExposed(tabs.window.get()));
    QWidget *first = circles->pages().first();
    NotificationRecorder swipes(QStringLiteral("changeVC"));
    // Drags right to left across the first page, in 16 steps.
    drag(first, QPoint(first->width() - 30, 200), QPoint(30, 200), 16);
    QTRY_COMPARE(circles->viewTheme()->getViewMark(), QStringLiteral("素描圈"));
    QVERIFY(countingPageShown(circles));
    // The newly shown page loaded exactly once.
    QCOMPARE(countingPageShown(circles)->loads(), 1);
    QCOMPARE(circles->selectedTabTitleID().value_or("<none>"), QStringLiteral("12"));
    QTRY_VERIFY(composeOffered(circles));
    // The bar's current item follows the page.
    QCOMPARE(circles->containerView()->containerBar()->currentBarItemIndex(), 1);
    // Paging the channels is not a swipe of the tab.
    QCOMPARE(swipes.posts.size(), 0);
}

void TestArtCirclePageVC::barUnderlineAndPageNameOneChannelAfterADrag_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<QString>("start"); // the channel whose title is tapped first
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("quick"); // lets go while moving, 300 ms after the press
    QTest::addColumn<QString>("channel");
    for (const QSizeF &screen : {ScreenMetrics::defaultSize, ScreenMetrics::narrowSize}) {
        const QString size = QString::number(int(screen.width()));
        // Pulled past the first page, the pages spring back to it.
        QTest::newRow(qPrintable(size + ": rightwards from the edge"))
            << screen << "推荐" << QPoint(5, 300) << QPoint(205, 300) << false << "推荐";
        QTest::newRow(qPrintable(size + ": rightwards from the middle"))
            << screen << "推荐" << QPoint(100, 300) << QPoint(300, 300) << false << "推荐";
        QTest::newRow(qPrintable(size + ": leftwards to the next"))
            << screen << "推荐" << QPoint(int(screen.width()) - 30, 300) << QPoint(30, 300) << false
            << "素描圈";
        // However quick, a drag goes one channel along, not two.
        QTest::newRow(qPrintable(size + ": quickly rightwards from 色彩圈"))
            << screen << "色彩圈" << QPoint(100, 300) << QPoint(300, 300) << true << "素描圈";
    }
}

// Whatever a drag across the channel pages does, once they rest the bar's coloured title, its
// underline and the page shown name the same channel.
void TestArtCirclePageVC::barUnderlineAndPageNameOneChannelAfterADrag()
{
    QFETCH(QSizeF, screen);
    QFETCH(QString, start);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, quick);
    QFETCH(QString, channel);
    ScreenMetrics::setSize(screen);
    const Transitions::AnimationsFor switched(true);
    TabShell tabs = showStoredTab({"推荐", "素描圈", "色彩圈"}, {});
    auto *circles = tabs.root<ArtCirclePageVC>();
    QVERIFY(circles->containerView());
    QVERIFY(QTest::qWaitForWindowExposed(tabs.window.get()));
    RDN_ContainerView *container = circles->containerView();
    ScrollView *pages = container->pagingView();
    RDN_ContainerBar *bar = container->containerBar();
    // Resting means no drag, deceleration or offset animation, and an offset that stays unchanged
    // for 200 ms.
    const auto resting = [pages] {
        const QPointF at = pages->contentOffset();
        return !pages->isDragging() && !pages->isDecelerating() && !pages->isAnimatingOffset() &&
               Waits::holdsFor(200, [&] { return pages->contentOffset() == at; });
    };
    const int first = int(barTitles(circles).indexOf(start));
    QVERIFY(first >= 0);
    // For a later start, taps its title and waits for the pages to rest on it, at offset index ×
    // page width.
    if (first > 0) {
        QVERIFY(Touch::tap(bar->barItemWithIndex(first)));
        QTRY_COMPARE(circles->viewTheme()->getViewMark(), start);
        QTRY_VERIFY(resting());
        QCOMPARE(pages->contentOffset().x(), qreal(first * pages->width()));
    }
    // quick lets go while still moving, 300 ms after the press (12 × 25 ms).
    Touch::drag(tabs.window.get(), from, to, 12, 25, quick);
    QTRY_VERIFY(resting());
    // The index of the page nearest the offset; the next check requires the offset to sit exactly
    // on it.
    const int shown = qRound(pages->contentOffset().x() / pages->width());
    QCOMPARE(pages->contentOffset().x(), qreal(shown * pages->width()));
    QCOMPARE(bar->barItemWithIndex(shown)->title(), channel);
    QCOMPARE(circles->viewTheme()->getViewMark(), channel);
    QStringList red;
    for (RDN_ContainerBarItem *item : bar->items()) {
        // Exactly one title is in the accent red: the shown channel's.
        if (item->button()->currentTitleColor() == Palette::accentRed)
            red << item->title();
    }
    QCOMPARE(red, QStringList{channel});
    const QRect under = bar->barItemWithIndex(shown)->geometry();
    // The underline's centre x lies inside the shown item.
    QTRY_VERIFY(under.contains(QPoint(bar->cursorView()->geometry().center().x(), under.center().y())));
}

void TestArtCirclePageVC::moreCirclesOpensCircleSearch()
{
    TabShell tabs = showStoredTab({"推荐", "素描圈"}, {});
    auto *circles = tabs.root<ArtCirclePageVC>();
    QVERIFY(circles->containerView());
    tap(circles->containerView()->containerBar()->dropButton());
    // The panel's more button pushes circle search.
    tap(circles->containerView()->moreButton());
    QTRY_COMPARE(tabs.nav->viewControllers().size(), 2);
    QVERIFY(qobject_cast<ArtCircleSearchVC *>(tabs.nav->viewControllers().last()));
}

void TestArtCirclePageVC::createCircleAsksSignInFirst()
{
    TabShell tabs = showStoredTab({"推荐", "素描圈"}, {});
    auto *circles = tabs.root<ArtCirclePageVC>();
    QVERIFY(circles->containerView());
    tap(circles->containerView()->containerBar()->dropButton());
    tap(circles->containerView()->createButton());
    // Signed out, create presents a sign-in screen and pushes nothing.
    QTRY_VERIFY(tabs.shell->presentedViewController());
    QCOMPARE(tabs.nav->viewControllers().size(), 1);
    tabs.shell->dismissViewController(false);
    QTRY_VERIFY(!tabs.shell->presentedViewController());

    signIn("10086");
    tap(circles->containerView()->containerBar()->dropButton());
    tap(circles->containerView()->createButton());
    QTRY_COMPARE(tabs.nav->viewControllers().size(), 2);
    auto *creation = qobject_cast<ArtCircleCreateVC *>(tabs.nav->viewControllers().last());
    QVERIFY(creation);
    // The creator opens for a new circle, not for an edit.
    QVERIFY(!creation->isEditing());
    QCOMPARE(creation->navTitleViewButton()->currentTitle(), QStringLiteral("创建圈子"));
}

void TestArtCirclePageVC::signingInShowsTheUsersOwnCircles_data()
{
    QTest::addColumn<bool>("restart");
    QTest::newRow("back on the tab") << false;
    QTest::newRow("after a restart") << true;
}

void TestArtCirclePageVC::signingInShowsTheUsersOwnCircles()
{
    QFETCH(bool, restart);
    const QStringList signedOutCircles{"推荐", "素描圈", "色彩圈", "舞蹈圈"};
    // Held on the heap so the restart case can destroy the shell and build a new one.
    auto tabs = std::make_unique<TabShell>(showStoredTab(signedOutCircles));
    auto *circles = tabs->root<ArtCirclePageVC>();
    QCOMPARE(barTitles(circles), signedOutCircles);
    // Creating a circle asks for the sign-in first; the user signs in there.
    tap(circles->containerView()->containerBar()->dropButton());
    tap(circles->containerView()->createButton());
    // This local shadows the signIn helper for the rest of the test.
    NavigationController *signIn = nullptr;
    QTRY_VERIFY((signIn = qobject_cast<NavigationController *>(tabs->shell->presentedViewController())));
    auto *login = qobject_cast<LoginViewController *>(signIn->viewControllers().value(0));
    QVERIFY(login);
    QVERIFY(Touch::type(login->loginView()->txt_PhoneNum(), QStringLiteral("13800138000")));
    QVERIFY(Touch::type(login->loginView()->txt_Password(), QStringLiteral("abc123")));
    QVERIFY(Touch::tap(login->loginView()->btn_Login()));
    QTRY_VERIFY(!tabs->shell->presentedViewController());
    // The sign-in stored user "10086".
    QCOMPARE(WriteHelper::getUserIDWithCurrentLoginer().value_or(QString()), QStringLiteral("10086"));
    if (restart) {
        tabs.reset();
        tabs = std::make_unique<TabShell>(showTab(2));
        circles = tabs->root<ArtCirclePageVC>();
    } else {
        // Closes the edit panel first if it is still open, since taps made while it is open only
        // close it.
        if (circles->showEditView())
            tap(circles->containerView()->containerBar()->dropButton());
        showAgain(*tabs);
    }
    // The tab asks for the signed-in user's circles and shows them.
    QTRY_VERIFY(!m_scope->server().requestsFor("2060").isEmpty());
    // The latest list request carries the signed-in user's ID.
    QCOMPARE(paramOf(m_scope->server().requestsFor("2060").last()), (QVariantMap{{"UserID", "10086"}}));
    QTRY_COMPARE(barTitles(circles), demoCircles);
    QCOMPARE(UserDefaults::standard().stringValue("needRefreshEditView"), QStringLiteral("0"));
}

int main(int argc, char **argv)
{
    // QApplication is built by hand here, for the widgets, before the test runs.
    QApplication app(argc, argv);
    TestArtCirclePageVC test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_artcirclepagevc.moc"
