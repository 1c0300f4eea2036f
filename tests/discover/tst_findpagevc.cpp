/*
 * Tests the discover tab's controller, FindPageVC, shown as tab 3 of a TabShell whose four
 * segments each load a web page from a local test server. Each test gets a fresh Scope, with the
 * server's web and media folders, and fresh RecordingMakers from init(). cleanup() tears them down
 * and clears the global current user ID. The tests sign in or set the current user, open the tab
 * with openFind(), switch pages with tapSegment(), and then check URLs, pushed or presented
 * controllers, scroll positions or captured pixels. The free helpers wait on load results with a
 * long timeout, find what the tab presented, and grab the page's area of the window.
 */
#include "../core/DrawerFixture.h"
#include "../core/ShellTestKit.h"
#include "DiscoverTestKit.h"
#include "TestHome.h"

#include "discover/FindPageVC.h"
#include "discover/KAcademyWebView.h"
#include "discover/KImageTextWebView.h"
#include "discover/KTutoriaWebView.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/Animations.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"

#include "Transitions.h"
#include "WebPageWaits.h"

using namespace ShellTestKit;
using namespace DrawerFixture;
using namespace DiscoverTestKit;

namespace {
// The discover tab in the everyday shell, its pages served by the local server.
struct FindTab
{
    // The shell with its window, navigation controller and root, as showTab() returns it.
    TabShell tabs;
    // Null until openFind() sets it to the shell's root, cast to FindPageVC.
    FindPageVC *find = nullptr;
};

// What the tab presented (sign-in, a search), wherever in its containers it went.
ViewController *presentedOver(const FindTab &tab)
{
    // The hosts are tried innermost first: the tab, then its navigation controller, then the
    // shell. If more than one presented something, the tab's own presentation wins.
    for (ViewController *host :
         {static_cast<ViewController *>(tab.find), static_cast<ViewController *>(tab.tabs.nav),
          static_cast<ViewController *>(tab.tabs.shell)})
        if (ViewController *shown = host->presentedViewController())
            return shown;
    // Nothing presented at any level; the tests read this as "nothing opened over the tab".
    return nullptr;
}

// Six test programs on two busy cores took up to 28 s over a page of these (the program's first
// page longer still, the engine starting under it), each having gone on to the end.
constexpr int kBusyPageMs = 60000;

// Waits until a load the spy saw has finished, well or not as asked.
bool loadEnded(const QSignalSpy &finished, bool ok)
{
    // qWaitFor spins the event loop and polls the lambda until it holds or kBusyPageMs passes.
    // Every emission already in the spy counts, so callers clear it before a load whose result
    // they want to see.
    return QTest::qWaitFor(
        [&] {
            // The first argument of loadFinished is the success flag; any one finish with the
            // asked result is enough.
            return std::any_of(finished.cbegin(), finished.cend(),
                               [ok](const QList<QVariant> &args) { return args.at(0).toBool() == ok; });
        },
        kBusyPageMs);
}

// Waits until the view has finished a load of its page.
bool pageLoaded(WebView *view)
{
    // The spy only records finishes after it is made, so this must be called before the awaited
    // load ends.
    QSignalSpy finished(view, &WebView::loadFinished);
    return loadEnded(finished, true);
}

// What the window shows where the tab's page stands, between the segments and the tab bar.
QImage pageArea(const FindTab &tab)
{
    // The web view's rectangle, mapped into the window's coordinates, so that it can be cut from a
    // grab of the whole window.
    WebView *web = tab.find->webView();
    QWidget *window = tab.tabs.window.get();
    QRect area(web->mapTo(window, QPoint(0, 0)), web->size());
    // The bottom is clipped one pixel above the tab bar's top, so the bar is never part of the
    // picture. If the view would reach y 622 and the bar starts at 600, the area stops at 599.
    area.setBottom(
        std::min(area.bottom(), tab.tabs.shell->tabBarView()->mapTo(window, QPoint(0, 0)).y() - 1));
    return window->grab(area).toImage();
}

// Nothing drawn: one colour throughout.
bool isEmpty(const QImage &picture)
{
    // The first pixel is the reference: an image of any single colour, white or otherwise, counts
    // as empty.
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != first)
                return false;
    return true;
}
} // namespace

// Each private slot is one Qt test. init() and cleanup() run around every test, and the _data
// slots give the rows that QFETCH reads.
class TestFindPageVC : public QObject
{
    Q_OBJECT
private slots:
    // Off for the whole run; single tests turn them back on for their own scope with
    // Transitions::AnimationsFor.
    void initTestCase() { Animations::setEnabled(false); }
    void init()
    {
        // A new scope each test, so a fault or missing folder set by one test (setServerDown)
        // cannot reach the next.
        m_scope = std::make_unique<Scope>();
        // setServerDown() restores this same folder when the server comes back.
        m_scope->server().setWebFolder(QFINDTESTDATA("../../testserver/samples/web"));
        m_scope->server().setMediaFolder(QFINDTESTDATA("../../testserver/samples/files/media"));
        // A fresh object for every test.
        m_makers = std::make_unique<RecordingMakers>(true);
    }
    void cleanup()
    {
        // Teardown runs in reverse of init(): makers first, scope last. The user ID lives on a
        // global object set by several tests, so it is cleared here, or the next test would start
        // with it.
        m_makers.reset();
        MyMessageObject::MySelfInfoUser()->setMySelfUserID(QString());
        m_scope.reset();
    }

    void fourSegmentsUnderTheDrawerButton_data();
    void fourSegmentsUnderTheDrawerButton();
    void levelRightsOpenOnTheApplicationServer();
    void noSwipeReachesIt();
    void segmentPages_data();
    void segmentPages();
    void appearingDoesNotReload();
    void theNewsKeepTheirPlaceUnderAStory_data();
    void theNewsKeepTheirPlaceUnderAStory();
    void searchOfTheSegment_data();
    void searchOfTheSegment();
    void linkDecisions_data();
    void linkDecisions();
    void samplePageItems_data();
    void samplePageItems();
    void segmentsAt375And320_data();
    void segmentsAt375And320();
    void aSegmentWhosePageFailsShowsNoOtherPage_data();
    void aSegmentWhosePageFailsShowsNoOtherPage();

private:
    // Shows tab 3 and returns the shell together with its FindPageVC root.
    FindTab openFind();
    // Taps a segment's centre and asserts the tab switched to it at once.
    void tapSegment(FindPageVC *find, int index);
    // Breaks the server for page requests, or restores it.
    void setServerDown(bool down);

    // Owns the local server; see init() and setServerDown().
    std::unique_ptr<Scope> m_scope;
    std::unique_ptr<RecordingMakers> m_makers;
};

void TestFindPageVC::fourSegmentsUnderTheDrawerButton_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<int>("fontSize");
    // The default and the narrow screen, each with the pixel size the segment titles must use.
    QTest::newRow("375") << ScreenMetrics::defaultSize << 14;
    QTest::newRow("320") << ScreenMetrics::narrowSize << 12;
}

void TestFindPageVC::fourSegmentsUnderTheDrawerButton()
{
    QFETCH(QSizeF, screen);
    QFETCH(int, fontSize);
    // Set before the tab is shown, so its layout uses this size.
    ScreenMetrics::setSize(screen);
    TabShell tabs = showTab(3);
    auto *find = tabs.root<FindPageVC>();
    QCOMPARE(find->title(), QStringLiteral("发现"));
    SegmentedControl *segments = find->segmentedControl();
    QCOMPARE(find->navigationItem()->titleView(), segments);
    // Screen width less 160: 215 at 375, and 160 at 320.
    QCOMPARE(segments->width(), int(screen.width()) - 160);
    QCOMPARE(segments->numberOfSegments(), 4);
    QCOMPARE(segments->titleForSegment(3), QStringLiteral("图文教程"));
    QCOMPARE(segments->titleTextAttributes(SegmentedControl::State::Normal).font.pixelSize(), fontSize);
    QCOMPARE(find->leftBarButton()->title(), QStringLiteral("N"));
    // Tapping the left button must count exactly one opening in the log.
    tap(find->leftBarButton());
    QCOMPARE(log().opened, 1);
    // The screenshot is named by width, as tab_discover_375 or tab_discover_320.
    shot(tabs.window.get(), QStringLiteral("tab_discover_%1").arg(int(screen.width())));
}

void TestFindPageVC::levelRightsOpenOnTheApplicationServer()
{
    // The web base points elsewhere, yet the expected address below starts with the local server's
    // URL: the rights page ignores the web base.
    AppConfig::instance().setWebBase(QStringLiteral("http://web.example"));
    signIn();
    // The level reaches the drawer asynchronously, so the next check retries until it reads "4".
    m_scope->setLevel(4);
    TabShell tabs = showTab(3);
    auto *find = tabs.root<FindPageVC>();
    open(find);
    QTRY_COMPARE(drawerOf(find)->Level(), QStringLiteral("4"));
    TouchChecks::tap(rowCell(find, 3));
    auto *page = dynamic_cast<Destination *>(tabs.nav->topViewController());
    QVERIFY(page);
    // The level appears in the query as userLv=4.
    QCOMPARE(page->detail, m_scope->server().serverUrl() +
                               QStringLiteral("/mobileweb/jurisdiction/jurisdiction.html?userLv=4"));
}

void TestFindPageVC::noSwipeReachesIt()
{
    TabShell tabs = showTab(3);
    // Records posts of the "changeVC" notification. A rightward drag from x 20 to x 250 across the
    // page must post none and open nothing.
    NotificationRecorder swipes(QStringLiteral("changeVC"));
    drag(tabs.root<FindPageVC>()->view(), QPoint(20, 400), QPoint(250, 400));
    QVERIFY(swipes.posts.isEmpty());
    QCOMPARE(log().opened, 0);
}

FindTab TestFindPageVC::openFind()
{
    FindTab tab;
    // Tab index 3 is the discover tab in every test here.
    tab.tabs = showTab(3);
    tab.find = tab.tabs.root<FindPageVC>();
    return tab;
}

void TestFindPageVC::tapSegment(FindPageVC *find, int index)
{
    SegmentedControl *segments = find->segmentedControl();
    // The centre of the segment's own rectangle, so the tap lands on that segment at either screen
    // width.
    tap(segments, segments->segmentRect(index).center().toPoint());
    QCOMPARE(find->segment(), index);
}

void TestFindPageVC::segmentPages_data()
{
    QTest::addColumn<QString>("signedIn"); // "" nobody
    QTest::addColumn<QString>("current");  // the current user object's ID
    QTest::addColumn<QStringList>("ids");  // "UserID" of each segment's page
    // Signed in as 5 with the current user 5: every page carries UserID=5.
    QTest::newRow("a student") << "5"
                               << "5" << QStringList{"5", "5", "5", "5"};
    // Signed out, the "0" gate gives no ID; the materials read the current user object.
    QTest::newRow("signed out") << ""
                                << "7" << QStringList{"", "", "7", ""};
}

void TestFindPageVC::segmentPages()
{
    QFETCH(QString, signedIn);
    QFETCH(QString, current);
    QFETCH(QStringList, ids);
    // An empty signedIn means nobody signs in.
    if (!signedIn.isEmpty())
        signIn(signedIn);
    // The current user object is set apart from the sign-in, so the two can differ, as in the
    // signed-out row.
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(current);
    FindTab tab = openFind();
    const QStringList paths{"/mobileweb/news/news.html", "/mobileweb/academy/academyList.html",
                            "/mobileweb/data/news.html", "/mobileweb/course/course.html"};
    WebView *web = tab.find->webView();
    // The web view starts at the top of its parent, is the screen's full 375 width and is 559
    // high.
    QCOMPARE(web->geometry(), QRect(0, 0, 375, 667 - 44 - 64));
    QVERIFY(VideoPageTestKit::waitLoaded(web));
    // Visits every segment and returns to the news, so switching back is checked too. The first 0
    // is already current and is not tapped.
    for (int index : {0, 2, 1, 3, 0}) {
        if (index != tab.find->segment())
            tapSegment(tab.find, index);
        // For example, signed out at index 2: root + "/mobileweb/data/news.html?UserID=7".
        const QString address =
            DiscoverTestKit::root() + paths.at(index) + QStringLiteral("?UserID=") + ids.at(index);
        // pageUrl() answers at once; the view's URL is retried, since its load is asynchronous.
        QCOMPARE(tab.find->pageUrl(index).toString(QUrl::FullyEncoded), address);
        QTRY_COMPARE(web->url().toString(QUrl::FullyEncoded), address);
        // The search glyph hides on the news.
        QCOMPARE(tab.find->rightBarButton()->isHidden(), index == 0);
        // The button keeps the same title on every segment.
        QCOMPARE(tab.find->rightBarButton()->title(), QStringLiteral("Ô"));
    }
}

void TestFindPageVC::appearingDoesNotReload()
{
    FindTab tab = openFind();
    WebView *web = tab.find->webView();
    // Only loads that start after the first page has loaded are watched.
    QVERIFY(VideoPageTestKit::waitLoaded(web));
    QSignalSpy started(web, &WebView::loadStarted);
    // Covering and uncovering the tab, then leaving for tab 0 and coming back, must start no load
    // within 300 ms.
    tab.tabs.nav->pushViewController(new PublicController, false);
    tab.tabs.nav->popViewController(false);
    tab.tabs.shell->changeController(0);
    tab.tabs.shell->changeController(3);
    QVERIFY(Waits::holdsFor(300, [&] { return started.isEmpty(); }));
}

void TestFindPageVC::theNewsKeepTheirPlaceUnderAStory_data()
{
    // Whether the narrow screen is used.
    QTest::addColumn<bool>("narrow");
    QTest::newRow("375") << false;
    QTest::newRow("320") << true;
}

// The user scrolls the news down, opens a story and comes back "<": the news show where they were
// left, not from their top.
void TestFindPageVC::theNewsKeepTheirPlaceUnderAStory()
{
    QFETCH(bool, narrow);
    if (narrow)
        ScreenMetrics::setSize(ScreenMetrics::narrowSize);
    // Animations on for this test only, so the push and the back run as a user sees them.
    const Transitions::AnimationsFor moving(true);
    signIn(QStringLiteral("5"));
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(QStringLiteral("5"));
    FindTab tab = openFind();
    QWidget *window = tab.tabs.window.get();
    WebView *web = tab.find->webView();
    QVERIFY(VideoPageTestKit::waitLoaded(web));
    // Runs a script in the page and returns its result.
    const auto value = [web](const QString &script) { return WebPageWaits::valueOf(web, script); };
    // Notes when the page last scrolled, and waits until it has been drawn: the engine routes a
    // finger by what its frames show.
    value(QStringLiteral("window.lastScroll = performance.now();"
                         "window.addEventListener('scroll', function () {"
                         "  window.lastScroll = performance.now(); }, true);"
                         "requestAnimationFrame(function () {"
                         "  requestAnimationFrame(function () { window.drawn = true; }); }); true"));
    // Up to 10 s for the two animation frames that set window.drawn.
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("window.drawn === true")).toBool(), 10000);
    const auto scrollY = [&value] { return value(QStringLiteral("window.scrollY")).toDouble(); };
    // At rest once no scroll event has come for more than 600 ms.
    const auto atRest = [&value] {
        return value(QStringLiteral("performance.now() - window.lastScroll > 600")).toBool();
    };

    // The view's rectangle in window coordinates, where touches are given.
    const QRect shown(web->mapTo(window, QPoint(0, 0)), web->size());
    // The finger starts 40 px above the view's bottom and moves 200 px up, scrolling the page
    // down.
    const QPoint low(shown.center().x(), shown.bottom() - 40);
    Touch::drag(window, low, low - QPoint(0, 200));
    // Over 50 px scrolled and settled, so momentum cannot move the page after place is read.
    QTRY_VERIFY_WITH_TIMEOUT(scrollY() > 50 && atRest(), 10000);
    const double place = scrollY();

    // A story shown whole below the top of the view.
    QRect story;
    // Tries item-0 to item-6 and keeps the first whose rectangle lies wholly inside the view and
    // more than 20 px below its top.
    for (int item = 0; item < 7 && story.isEmpty(); ++item) {
        const QRect at = WebPageWaits::elementInWindow(web, QStringLiteral("item-%1").arg(item));
        if (shown.contains(at) && at.top() > shown.top() + 20)
            story = at;
    }
    QVERIFY(!story.isEmpty());
    Touch::tapAt(window, story.center());
    NavigationController *nav = tab.tabs.nav;
    // Up to 20 s for a story page to be pushed.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<KTutoriaWebView *>(nav->topViewController()), 20000);
    auto *page = qobject_cast<KTutoriaWebView *>(nav->topViewController());
    // The back button is only tapped after the push has ended and the page has appeared.
    QTRY_VERIFY_WITH_TIMEOUT(!nav->isInTransition() && page->isAppeared(), 5000);

    tap(page->leftBarButton());
    QTRY_VERIFY_WITH_TIMEOUT(nav->topViewController() == tab.find && !nav->isInTransition(), 5000);
    QTRY_VERIFY(tab.find->isAppeared());
    // For 300 ms the position must equal place exactly: a reload or a jump to the top would change
    // it.
    QVERIFY(Waits::holdsFor(300, [&] { return scrollY() == place; }));
}

void TestFindPageVC::searchOfTheSegment_data()
{
    QTest::addColumn<int>("segment");
    // Rows "1" to "3"; the news segment is left out, since its button is hidden (see
    // segmentPages).
    for (int segment : {1, 2, 3})
        QTest::addRow("%d", segment) << segment;
}

void TestFindPageVC::searchOfTheSegment()
{
    QFETCH(int, segment);
    FindTab tab = openFind();
    tapSegment(tab.find, segment);
    tap(tab.find->rightBarButton());
    // The search comes as a navigation controller, wherever in the containers it was presented;
    // its top controller carries the kind and the segment number.
    auto *presented = qobject_cast<NavigationController *>(presentedOver(tab));
    QVERIFY(presented);
    auto *search = dynamic_cast<Opened *>(presented->topViewController());
    QVERIFY(search);
    QCOMPARE(search->kind, QStringLiteral("search"));
    QCOMPARE(search->detail, QString::number(segment));
}

void TestFindPageVC::linkDecisions_data()
{
    QTest::addColumn<int>("segment");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("host"); // "" the application server's
    QTest::addColumn<QString>("link"); // path and query
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("tail");  // after the JSON
    QTest::addColumn<QString>("opens"); // what opens: a page kind, "login", "loads" (in the tab), "" nothing
    QTest::addColumn<QString>("detail");
    const QString news = QStringLiteral("/mobileweb/news/x.html?NewsId=77&UserID=5");
    // Asks for the link to open in a new page.
    const QByteArray newTab = R"({"NewTab":"1"})";
    // News and tutorial links both push a story page whose news ID is the link's NewsId, 77.
    QTest::newRow("news") << 0 << true << "" << news << newTab << ""
                          << "tutoria"
                          << "77";
    QTest::newRow("tutorial") << 3 << true << "" << news << newTab << ""
                              << "tutoria"
                              << "77";
    // A news link from the academy segment still opens an academy page, with an empty school ID.
    QTest::newRow("academy, no school ID") << 1 << true << "" << news << newTab << ""
                                           << "academy"
                                           << "";
    // The school ID comes from the link's SchoolID, 4.
    QTest::newRow("academy") << 1 << true << ""
                             << "/mobileweb/academy/academy.html?SchoolID=4&UserID=5" << newTab << ""
                             << "academy"
                             << "4";
    // The image-and-text page gets the link as it was before the callback was added.
    QTest::newRow("material: the page before the callback")
        << 2 << true << ""
        << "/mobileweb/data/news_Detail.html?MethID=3&type=1" << newTab << ""
        << "imageText"
        << "/mobileweb/data/news_Detail.html?MethID=3&type=1";
    QTest::newRow("material without &param= opens nothing")
        << 2 << true << ""
        << "/mobileweb/data/news_Detail.html?x=1" << newTab << "%%"
        << ""
        << "";
    // Signed out, a story link presents a sign-in over the tab and pushes nothing.
    QTest::newRow("signed out") << 0 << false << "" << news << newTab << ""
                                << "login"
                                << "";
    // A page the server has: one it answers with an empty "not found" leaves the tab's page shown.
    QTest::newRow("NewTab 0 loads in the tab")
        << 0 << true << "" << QStringLiteral("/mobileweb/news/news_detail.html?NewsId=77&UserID=5")
        << QByteArray(R"({"NewTab":"0"})") << ""
        << "loads"
        << "";
    // The tail adds another encoded closing brace after the JSON; the advert must still be read
    // and open the business ID 301.
    QTest::newRow("an advert cut at the first }}")
        << 0 << false << ""
        << "/mobileweb/news/news.html?a=1"
        << QByteArray(R"({"Action":"100","Adver":{"EventType":"1","BusinessType":"9","BusinessID":"301"}})")
        << "&more=%7D"
        << "personalHome"
        << "301";
    // Numbers in place of strings. The opened page's detail holds the ID and an address, separated
    // by a space.
    QTest::newRow("an advert with numbers")
        << 1 << true << ""
        << "/mobileweb/news/news.html?a=1"
        << QByteArray(R"({"Action":100,"Adver":{"EventType":1,"BusinessType":5,"BusinessID":8}})") << ""
        << "tutoria maker"
        << "8 {root}/mobileweb/news/news_detail.html";
    // Without EventType the advert opens nothing.
    QTest::newRow("an advert without EventType is cancelled")
        << 0 << true << ""
        << "/mobileweb/news/news.html?a=1"
        << QByteArray(R"({"Action":"100","Adver":{"BusinessType":"9","BusinessID":"301"}})") << ""
        << ""
        << "";
    QTest::newRow("an advert from another server opens nothing")
        << 0 << true << "localhost"
        << "/mobileweb/news/news.html?a=1"
        << QByteArray(R"({"Action":"100","Adver":{"EventType":"1","BusinessType":"9","BusinessID":"301"}})")
        << ""
        << ""
        << "";
}

void TestFindPageVC::linkDecisions()
{
    QFETCH(int, segment);
    QFETCH(bool, signedIn);
    QFETCH(QString, host);
    QFETCH(QString, link);
    QFETCH(QByteArray, json);
    QFETCH(QString, tail);
    QFETCH(QString, opens);
    QFETCH(QString, detail);
    // Expected details may name the test server's root as {root}.
    detail.replace(QStringLiteral("{root}"), DiscoverTestKit::root());
    if (signedIn) {
        signIn(QStringLiteral("5"));
        MyMessageObject::MySelfInfoUser()->setMySelfUserID(QStringLiteral("5"));
    }
    FindTab tab = openFind();
    WebView *web = tab.find->webView();
    QVERIFY(VideoPageTestKit::waitLoaded(web));
    if (segment != 0) {
        tapSegment(tab.find, segment);
        // Links are followed only once the chosen segment's page has loaded.
        QVERIFY(VideoPageTestKit::waitLoaded(web));
    }
    // Kept so that the checks below can see the tab's page was not replaced.
    const QUrl page = web->url();
    // The callback link with the JSON, then the row's tail appended after it.
    QString address = callbackLink(link, json) + tail;
    if (!host.isEmpty())
        address.replace(QStringLiteral("127.0.0.1"), host);
    followLink(web, address);
    NavigationController *nav = tab.tabs.nav;
    if (opens.isEmpty()) {
        // For 600 ms nothing may be pushed or presented, and the tab's page must stay the same.
        QVERIFY(Waits::holdsFor(600, [&] {
            return nav->topViewController() == tab.find && !presentedOver(tab) && web->url() == page;
        }));
    } else if (opens == QLatin1String("loads")) {
        // The tab's own view loads the exact address, and nothing is pushed.
        QTRY_COMPARE_WITH_TIMEOUT(web->url().toString(QUrl::FullyEncoded), address, 20000);
        QCOMPARE(nav->topViewController(), tab.find);
    } else if (opens == QLatin1String("login")) {
        QTRY_VERIFY(presentedOver(tab));
        QCOMPARE(nav->topViewController(), tab.find);
    } else if (opens == QLatin1String("tutoria")) {
        QTRY_VERIFY(dynamic_cast<KTutoriaWebView *>(nav->topViewController()));
        auto *opened = dynamic_cast<KTutoriaWebView *>(nav->topViewController());
        QCOMPARE(opened->newsID(), detail);
        // The link's own address, not decoded.
        QCOMPARE(opened->sdURL(), address);
    } else if (opens == QLatin1String("academy")) {
        QTRY_VERIFY(dynamic_cast<KAcademyWebView *>(nav->topViewController()));
        auto *opened = dynamic_cast<KAcademyWebView *>(nav->topViewController());
        QCOMPARE(opened->schoolID(), detail);
        QCOMPARE(opened->sdURL(), address);
    } else if (opens == QLatin1String("imageText")) {
        QTRY_VERIFY(dynamic_cast<KImageTextWebView *>(nav->topViewController()));
        auto *opened = dynamic_cast<KImageTextWebView *>(nav->topViewController());
        QCOMPARE(opened->webUrl().toString(QUrl::FullyEncoded), DiscoverTestKit::root() + detail);
    } else {
        // Any other kind is an Opened page. Its kind is the first word of opens, so "tutoria
        // maker" checks "tutoria", and the detail is compared whole.
        QTRY_VERIFY(dynamic_cast<Opened *>(nav->topViewController()));
        auto *opened = dynamic_cast<Opened *>(nav->topViewController());
        QCOMPARE(opened->kind, opens.section(QLatin1Char(' '), 0, 0));
        QCOMPARE(opened->detail, detail);
    }
    // Whatever opened, the tab's page stays where it was unless the link loaded in it.
    if (opens != QLatin1String("loads"))
        QCOMPARE(web->url(), page);
}

void TestFindPageVC::samplePageItems_data()
{
    QTest::addColumn<int>("segment");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("detail");
    // Each row clicks an element of a sample page by its ID and names what opens and with which
    // ID.
    QTest::newRow("a news item") << 0 << "item-1"
                                 << "news"
                                 << "2";
    QTest::newRow("a tutorial") << 3 << "item-0"
                                << "tutorial"
                                << "1";
    QTest::newRow("a school") << 1 << "item-2"
                              << "academy"
                              << "3";
    QTest::newRow("a material") << 2 << "item-0"
                                << "imageText"
                                << "1";
    // Only the first word of opens is the kind, and only the first word of the detail is compared.
    QTest::newRow("the news page's advert: an academy") << 0 << "advert"
                                                        << "academy maker"
                                                        << "1";
    QTest::newRow("the materials' advert: a teaching video") << 2 << "advert"
                                                             << "teachingVideo"
                                                             << "125";
    QTest::newRow("the tutorials' advert: a circle") << 3 << "advert"
                                                     << "circle"
                                                     << "12";
}

void TestFindPageVC::samplePageItems()
{
    QFETCH(int, segment);
    QFETCH(QString, element);
    QFETCH(QString, opens);
    QFETCH(QString, detail);
    signIn(QStringLiteral("5"));
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(QStringLiteral("5"));
    FindTab tab = openFind();
    WebView *web = tab.find->webView();
    // The first page of the program can be slow, hence pageLoaded() with the long timeout.
    QVERIFY(pageLoaded(web));
    if (segment != 0) {
        tapSegment(tab.find, segment);
        QVERIFY(pageLoaded(web));
    }
    // Clicks the element inside the page, as a finger would.
    VideoPageTestKit::clickLink(web, element);
    NavigationController *nav = tab.tabs.nav;
    // Waits until anything other than the tab is on top of the navigation stack.
    QTRY_VERIFY_WITH_TIMEOUT(nav->topViewController() != tab.find, kBusyPageMs);
    ViewController *top = nav->topViewController();
    if (opens == QLatin1String("news") || opens == QLatin1String("tutorial")) {
        auto *page = dynamic_cast<KTutoriaWebView *>(top);
        QVERIFY(page);
        QCOMPARE(page->newsID(), detail);
        // News and tutorials share one page type; isNews() tells them apart.
        QCOMPARE(page->isNews(), opens == QLatin1String("news"));
        QVERIFY(pageLoaded(page->webView()));
    } else if (opens == QLatin1String("academy")) {
        auto *page = dynamic_cast<KAcademyWebView *>(top);
        QVERIFY(page);
        QCOMPARE(page->schoolID(), detail);
        // The academy's title label is filled once its page has answered.
        QTRY_VERIFY_WITH_TIMEOUT(!page->navTitleLabel()->text().isEmpty(), kBusyPageMs);
    } else if (opens == QLatin1String("imageText")) {
        auto *page = dynamic_cast<KImageTextWebView *>(top);
        QVERIFY(page);
        // The material's ID is read from MethID in the page's query.
        QCOMPARE(QUrlQuery(page->webUrl()).queryItemValue("MethID"), detail);
        QVERIFY(pageLoaded(page->webView()));
    } else {
        auto *opened = dynamic_cast<Opened *>(top);
        QVERIFY(opened);
        QCOMPARE(opened->kind, opens.section(QLatin1Char(' '), 0, 0));
        // Opened details may hold more words after the ID; only the first is compared.
        QCOMPARE(opened->detail.section(QLatin1Char(' '), 0, 0), detail);
    }
}

void TestFindPageVC::segmentsAt375And320_data()
{
    QTest::addColumn<bool>("narrow");
    QTest::newRow("375") << false;
    QTest::newRow("320") << true;
}

void TestFindPageVC::segmentsAt375And320()
{
    QFETCH(bool, narrow);
    if (narrow)
        ScreenMetrics::setSize(ScreenMetrics::narrowSize);
    signIn(QStringLiteral("5"));
    FindTab tab = openFind();
    WebView *web = tab.find->webView();
    // The view spans the whole screen width.
    QCOMPARE(web->width(), narrow ? 320 : 375);
    QVERIFY(VideoPageTestKit::waitLoaded(web));
    // Without screenshots the test ends after the first load.
    if (!Shots::enabled())
        return;
    const int width = narrow ? 320 : 375;
    for (int index = 0; index < 4; ++index) {
        if (index != 0) {
            tapSegment(tab.find, index);
            QVERIFY(VideoPageTestKit::waitLoaded(web));
        }
        QTest::qWait(400); // the page paints some time after it reports loaded
        // Named by segment and width, as segment2_320.
        Shots::save(tab.tabs.window.get(), "discover", QStringLiteral("segment%1_%2").arg(index).arg(width));
    }
}

void TestFindPageVC::setServerDown(bool down)
{
    // Without its web folder the server answers page requests as it answers envelopes, and so
    // breaks down on them as on every other request.
    LocalServer &server = m_scope->server();
    // Both settings change together: an empty folder and a Reset fault when down, and the folder
    // with no fault when up.
    server.setWebFolder(down ? QString() : QFINDTESTDATA("../../testserver/samples/web"));
    server.setDefaultFault(down ? LocalServer::Fault::Reset : LocalServer::Fault::None);
}

void TestFindPageVC::aSegmentWhosePageFailsShowsNoOtherPage_data()
{
    QTest::addColumn<bool>("narrow");
    QTest::newRow("375") << false;
    QTest::newRow("320") << true;
}

// The materials are shown when the server goes away; the news the user taps then cannot load.
// The news segment shows nothing rather than the materials, and its page once the server is back.
void TestFindPageVC::aSegmentWhosePageFailsShowsNoOtherPage()
{
    QFETCH(bool, narrow);
    if (narrow)
        ScreenMetrics::setSize(ScreenMetrics::narrowSize);
    // Animations on here, so the switch between pages runs as a user sees it.
    const Transitions::AnimationsFor moving(true);
    FindTab tab = openFind();
    WebView *web = tab.find->webView();
    QVERIFY(pageLoaded(web));
    // One spy for the whole test, cleared before each load whose result is awaited.
    QSignalSpy finished(web, &WebView::loadFinished);
    tapSegment(tab.find, FindPageVC::Materials);
    QVERIFY(loadEnded(finished, true));
    // The view's title shows that the materials page, not another, finished loading.
    QCOMPARE(web->title(), QStringLiteral("资料"));
    // Something other than one colour is drawn in the page's area.
    QTRY_VERIFY_WITH_TIMEOUT(!isEmpty(pageArea(tab)), 10000);

    setServerDown(true);
    // Cleared, so the materials' earlier success cannot answer the failed-load wait.
    finished.clear();
    tapSegment(tab.find, FindPageVC::News);
    // The news load must end in failure.
    QVERIFY(loadEnded(finished, false));
    // For 600 ms the page area must stay one colour: the old materials page must not show through.
    QVERIFY2(Waits::holdsFor(600, [&] { return isEmpty(pageArea(tab)); }),
             "the materials show under the news");

    setServerDown(false);
    // With the server back, Materials and then News, each ending in a successful load, so the last
    // page loaded is the news.
    for (int index : {FindPageVC::Materials, FindPageVC::News}) {
        finished.clear();
        tapSegment(tab.find, index);
        QVERIFY(loadEnded(finished, true));
    }
    // The title shows that the news page is the one the view now holds.
    QCOMPARE(web->title(), QStringLiteral("新闻"));
    QTRY_VERIFY_WITH_TIMEOUT(!isEmpty(pageArea(tab)), 10000);
    if (Shots::enabled())
        Shots::save(tab.tabs.window.get(), "discover",
                    QStringLiteral("segment_after_failure_%1").arg(narrow ? 320 : 375));
}

// Builds a main() that runs every test slot of the class.
QTEST_MAIN(TestFindPageVC)
#include "tst_findpagevc.moc"
