/*
 * Tests the home page controller inside the tab shell. A per-slot Scope provides the local server,
 * the drawer log and the tap and drag helpers. Screen factories and the carousel's advert target
 * are replaced by recorders that write into a static Opened log, so taps can be checked without
 * building real screens. Replies to request 3703 are built with homeReply, wrapping inner JSON as
 * a string. Cleanup clears the reachability override before dropping the scope. The slots cover
 * bar hiding, drawer swipes, layout fractions, home data retries, sign-in gates, toast timing,
 * double-tap guarding and transition geometry.
 */
#include "../core/DrawerFixture.h"
#include "../core/ShellTestKit.h"
#include "HeldClock.h"
#include "MoveLog.h"
#include "Shots.h"
#include "TestHome.h"

#include "account/LoginViewController.h"
#include "core/shell/DiscoverPages.h"
#include "core/shell/HomeEntryScreens.h"
#include "core/shell/ShellScreens.h"
#include "discover/HomeCarousel.h"
#include "discover/HomePageVC.h"
#include "discover/HomeTileScreens.h"
#include "discover/KMenusButton.h"
#include "discover/KMoreToolsViewController.h"
#include "discover/KVolunteerViewController.h"
#include "kit/ui/QDAlerterView.h"
#include "platform/images/RemoteImageLoader.h"
#include "platform/services/Reachability.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Delay.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TouchLock.h"

#include <QJsonDocument>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace ShellTestKit;
using namespace DrawerFixture;

namespace {

// What the entry makers and the carousel's advert target were asked to open.
struct Opened
{
    // Kinds in the order their factories ran.
    QStringList screens;
    // Each advert map handed to the carousel target, in order.
    QList<QVariantMap> adverts;
};

Opened &opened()
{
    // A function-local static that outlives every slot, so installRecordingMakers clears it at
    // each init.
    static Opened log;
    return log;
}

void installRecordingMakers()
{
    opened() = Opened{};
    // Returns a factory that captures the kind by value. Each call logs that kind and returns a
    // Destination carrying it, which tests read back as its kind.
    const auto maker = [](const QString &kind) {
        return [kind]() -> ViewController * {
            opened().screens << kind;
            return new Destination(kind, {});
        };
    };
    HomeEntryScreens &entries = HomeEntryScreens::shared();
    entries.nearbyUsers = maker("nearby");
    entries.exams = maker("exams");
    entries.tasks = maker("tasks");
    // Logs myActivities or activities by the flag, but returns a Destination of kind "activities"
    // either way.
    entries.activityList = [](bool mine) -> ViewController * {
        opened().screens << (mine ? "myActivities" : "activities");
        return new Destination("activities", {});
    };
    DiscoverPages &pages = DiscoverPages::shared();
    pages.newestNews = maker("newestNews");
    pages.globalSearch = maker("globalSearch");
    // Only records; it pushes nothing, so the stack stays at the home screen.
    // aDoubleTapOpensOneScreen swaps in a pushing version.
    pages.carouselAdvert = [](ViewController *, const QVariantMap &advert) { opened().adverts << advert; };
    HomeTileScreens::shared().hotVideos = maker("hotVideos");
    HomeTileScreens::shared().hotCircles = maker("hotCircles");
}

QVariantMap advert(const QString &id, const QString &picture)
{
    // BusinessID repeats the ID. Passing an empty picture gives an advert with no picture.
    return {{"ID", id}, {"ImageUrl", picture}, {"EventType", "1"}, {"BusinessType", "3"}, {"BusinessID", id}};
}

// Value holds compact JSON text inside the outer reply, not a nested object. A tile picture, when
// given, is added only as the FunVideoList entry.
QByteArray homeReply(const QVariantList &adverts, const QString &tilePicture = QString())
{
    QVariantMap value{{"AdvertList", adverts}};
    if (!tilePicture.isEmpty())
        value.insert("FunVideoList", QVariantList{QVariantMap{{"ImageUrl", tilePicture}}});
    const QString text = QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
    return QJsonDocument::fromVariant(QVariantMap{{"Code", "10000"}, {"Value", text}}).toJson();
}

// The sign-in navigation controller may hang off the shell, the tab's navigation controller or its
// top screen, so all three are checked.
bool loginPresented(const TabShell &tabs)
{
    for (ViewController *from :
         QList<ViewController *>{tabs.shell, tabs.nav, tabs.nav->topViewController()}) {
        auto *nav = qobject_cast<NavigationController *>(from->presentedViewController());
        if (nav && qobject_cast<LoginViewController *>(nav->topViewController()))
            return true;
    }
    return false;
}

// Returns the first thing presented, checked in the same order, or null.
ViewController *presented(const TabShell &tabs)
{
    for (ViewController *from : QList<ViewController *>{tabs.shell, tabs.nav, tabs.nav->topViewController()})
        if (from->presentedViewController())
            return from->presentedViewController();
    return nullptr;
}

// The home tab appears again: a screen pushed over it and popped.
void reappear(const TabShell &tabs)
{
    // An unanimated push and pop make the home screen reappear, which the home data checks rely on
    // to trigger another request.
    tabs.nav->pushViewController(new PublicController, false);
    tabs.nav->popViewController(false);
}

} // namespace

class TestHomePageVC : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void init();
    void cleanup();

    void runsWithoutANavigationBar();
    void menuButtonOpensTheDrawer();
    void swipesMoveTheTabAndOpenTheDrawerFromTheEdge_data();
    void swipesMoveTheTabAndOpenTheDrawerFromTheEdge();
    void ownHomePageRestoresTheHiddenBar();

    void layoutFollowsTheScreen_data();
    void layoutFollowsTheScreen();
    void sampleHomeDataFillsCarouselAndTiles();
    void asksForHomeDataUntilAnAdvertCame_data();
    void asksForHomeDataUntilAnAdvertCame();
    void carouselTapOpensTheAdvertOfItsPicture();
    void carouselTapSignedOutOffersSignIn();
    void tilesOpenTheirScreens_data();
    void tilesOpenTheirScreens();
    void signedOutGatesOfferSignIn_data();
    void signedOutGatesOfferSignIn();
    void nearbyUsersOfflineShowsTheToast();
    void searchBarPresentsTheGlobalSearch();
    void tilePictureIsDimmedOnceAndAFailedOneKeepsTheColour();
    void moreToolsShowsOnlyItsBarAndGoesBack();
    void aDoubleTapOpensOneScreen_data();
    void aDoubleTapOpensOneScreen();
    void contentStaysWhileItSlidesAway();
    void grab_data();
    void grab();

private:
    std::unique_ptr<Scope> m_scope;
};

void TestHomePageVC::init()
{
    // Each slot starts from a new scope. The media folder lets sample picture addresses resolve.
    m_scope = std::make_unique<Scope>();
    m_scope->server().setMediaFolder(QFINDTESTDATA("../../testserver/samples/files/media"));
    // Reinstalled each time, which also clears the log.
    installRecordingMakers();
}

void TestHomePageVC::cleanup()
{
    // Dropped first, so one slot's online or offline setting cannot reach the next.
    Reachability::shared().setOverride(std::nullopt);
    m_scope.reset();
}

void TestHomePageVC::runsWithoutANavigationBar()
{
    TabShell tabs = showTab(0);
    auto *home = tabs.root<HomePageVC>();
    QCOMPARE(home->title(), QStringLiteral("首页"));
    QVERIFY(tabs.nav->isNavigationBarHidden());
    QCOMPARE(home->view()->geometry().top(), 0);
    tabs.nav->pushViewController(new PublicController, false);
    // Only the home screen hides the bar: a pushed screen shows it, and popping back hides it
    // again.
    QVERIFY(!tabs.nav->isNavigationBarHidden());
    tabs.nav->popViewController(false);
    QVERIFY(tabs.nav->isNavigationBarHidden());
}

void TestHomePageVC::menuButtonOpensTheDrawer()
{
    TabShell tabs = showTab(0);
    Button *menu = tabs.root<HomePageVC>()->menuButton();
    // Position in home view coordinates: 10 in from the left and 30 down, 40 by 40.
    QCOMPARE(QRect(menu->mapTo(tabs.root<HomePageVC>()->view(), QPoint()), menu->size()),
             QRect(10, 30, 40, 40));
    QCOMPARE(menu->title(), QStringLiteral("N"));
    tap(menu);
    // The drawer fixture's counter of drawer openings.
    QCOMPARE(log().opened, 1);
}

void TestHomePageVC::swipesMoveTheTabAndOpenTheDrawerFromTheEdge_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("posted");
    QTest::addColumn<int>("opened");
    // Rightwards from x 40 opens the drawer, but rightwards from x 120 only posts "right".
    // Leftwards posts "left" and never opens it.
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
    // Records the "changeVC" notification the home screen posts for a swipe.
    NotificationRecorder swipes(QStringLiteral("changeVC"));
    drag(tabs.root<HomePageVC>()->view(), from, to);
    QCOMPARE(swipes.posts.size(), 1);
    QCOMPARE(swipes.posts.first().object.toString(), posted);
    QCOMPARE(log().opened, opened);
    QCOMPARE(tabs.shell->selectedIndex(), 0); // the everyday shell ignores the swipe
    // Qualified with :: because the local int named opened hides the helper.
    QVERIFY(::opened().screens.isEmpty());    // a swipe over a tile opens nothing
}

void TestHomePageVC::ownHomePageRestoresTheHiddenBar()
{
    signIn();
    TabShell tabs = showTab(0);
    auto *home = tabs.root<HomePageVC>();
    tapHead(home, home->menuButton());
    auto *page = dynamic_cast<Destination *>(tabs.nav->topViewController());
    QVERIFY(page);
    // Tapping the menu on the user's own home page pushes a page that is asked to keep the bar
    // hidden.
    QVERIFY(page->isHiddenNavBarWithSuper());
}

void TestHomePageVC::layoutFollowsTheScreen_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<qreal>("iconTop"); // of a small tile's height
    QTest::addColumn<qreal>("iconHeight");
    // Icon top and height are fractions of a small tile's height. The two phone widths share 0.2
    // and 0.4, while the 414 by 736 screen uses 0.3 and 0.3.
    QTest::newRow("375") << ScreenMetrics::defaultSize << 0.2 << 0.4;
    QTest::newRow("320") << ScreenMetrics::narrowSize << 0.2 << 0.4;
    QTest::newRow("736 high") << QSizeF(414, 736) << 0.3 << 0.3;
}

void TestHomePageVC::layoutFollowsTheScreen()
{
    QFETCH(QSizeF, screen);
    QFETCH(qreal, iconTop);
    QFETCH(qreal, iconHeight);
    ScreenMetrics::setSize(screen);
    TabShell tabs = showTab(0);
    auto *home = tabs.root<HomePageVC>();
    const qreal w = screen.width();
    const qreal h = screen.height();
    // The banner starts at y 20 and is 0.317 of the screen tall; on 736 that is 233.3 before
    // rounding.
    QCOMPARE(home->bannerView()->geometry(), QRectF(0, 20, w, 0.317 * h).toRect());
    QCOMPARE(home->coverImageView()->geometry(), home->bannerView()->geometry());
    QCOMPARE(home->searchView()->geometry(), QRectF(10, 30, w - 20, 40).toRect());
    QCOMPARE(home->searchButton()->geometry(), QRectF(50, 0, w - 70, 40).toRect());
    QWidget *grid = home->menuGrid();
    // The grid starts 5 below the banner's bottom edge (20 + 0.317h) and fills down to 54 above
    // the screen's foot. On 736 it starts at 258.3 and is 428.7 tall.
    QCOMPARE(grid->geometry(), QRectF(0, 0.317 * h + 25, w, h - 20 - 0.317 * h - 54).toRect());
    // The nine tiles fill the grid: the large video tile top left, the circles tile spanning rows
    // 2 and 3 at the right, the more-tools tile in the bottom right corner.
    const int gw = grid->width();
    const int gh = grid->height();
    // Tags are 101 to 109, in the same order as the tiles table.
    const QRect video = home->tile(101)->geometry();
    const QRect circles = home->tile(106)->geometry();
    const QRect more = home->tile(109)->geometry();
    QCOMPARE(video.topLeft(), QPoint(0, 0));
    QVERIFY(qAbs(video.width() - (gw - 5) / 2.0) <= 1);
    // Four rows with three 5 px gaps make each row (gh - 15) / 4, so row 2 starts at (gh - 15) / 4
    // + 5 = (gh + 5) / 4. The 1 px tolerance allows for rounding.
    QVERIFY(qAbs(circles.top() - (gh + 5) / 4.0) <= 1);
    // QRect::right is inclusive, so the right edge sits at gw - 1.
    QCOMPARE(circles.right(), gw - 1);
    QCOMPARE(more.bottomRight(), QPoint(gw - 1, gh - 1));
    // Every tile's title must match the static tiles() table.
    for (const HomePageVC::Tile &tile : HomePageVC::tiles())
        QCOMPARE(home->tile(tile.tag)->title(), QString::fromUtf8(tile.title));
    // Icon bands: the small tile across it, the large one in its lower right cell.
    KMenusButton *small = home->tile(102);
    const qreal sh = small->height();
    // On a small tile the icon band spans the full width, for example from 0.2 to 0.6 of its
    // height on 375. The title takes 0.6 to 0.9.
    QCOMPARE(small->iconFrame(), QRectF(0, iconTop * sh, small->width(), iconHeight * sh));
    QCOMPARE(small->titleFrame(), QRectF(0, 0.6 * sh, small->width(), 0.3 * sh));
    KMenusButton *large = home->tile(101);
    // The large tile is split into a 2 by 2 grid of cells with a 5 px gap, and its icon sits in
    // the lower right cell, placed by the same fractions of the cell height.
    const qreal hw = (large->width() - 5) / 2.0;
    const qreal hh = (large->height() - 5) / 2.0;
    QCOMPARE(large->iconFrame(), QRectF(hw + 5, hh + 5 + iconTop * hh, hw, iconHeight * hh));
    KMenusButton *wide = home->tile(107);
    // The wide tile's title sits in the right half of its width, at the same height fractions as a
    // small tile.
    QCOMPARE(wide->titleFrame(), QRectF((wide->width() - 5) / 2.0 + 5, 0.6 * wide->height(),
                                        (wide->width() - 5) / 2.0, 0.3 * wide->height()));
}

void TestHomePageVC::sampleHomeDataFillsCarouselAndTiles()
{
    TabShell tabs = showTab(0);
    auto *home = tabs.root<HomePageVC>();
    // The sample reply carries six adverts.
    QTRY_COMPARE(home->bannerView()->pageCount(), 6);
    const RecordedRequest request = m_scope->server().requestsFor("3703").first();
    // The home request sends exactly five fields and no Param.
    QVERIFY(!request.hasField("Param"));
    QCOMPARE(request.fieldNames().size(), 5);
    // With adverts present, the cover image stays hidden.
    QVERIFY(home->coverImageView()->isHidden());
    QVERIFY(home->bannerView()->pageControl()->isVisible());
    QTRY_VERIFY(home->bannerView()->hasPicture(0));
    // The three tiles take the server's pictures in place of their colour.
    for (int tag : {101, 106, 107})
        QTRY_VERIFY(home->tile(tag)->backgroundImage().width() > 1);
    QCOMPARE(home->tile(102)->backgroundImage().width(), 1);
}

void TestHomePageVC::asksForHomeDataUntilAnAdvertCame_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("fault");
    QTest::addColumn<int>("requests"); // after the second appearance
    QTest::addColumn<bool>("cover");
    // The rows only differ in whether an advert's picture address is empty.
    const QString picture = "http://127.0.0.1:9/a.jpg";
    // A requests value of 1 means that once any advert arrives, even one without a picture, the
    // two reappearances send nothing more. A value of 2 means each reappearance asks again, for 3
    // requests in all. The cover shows whenever no advert with a picture came.
    QTest::newRow("adverts") << homeReply({advert("1", picture)}) << false << 1 << false;
    QTest::newRow("adverts without pictures") << homeReply({advert("1", "")}) << false << 1 << true;
    QTest::newRow("empty advert list") << homeReply({}) << false << 2 << true;
    QTest::newRow("no Value") << QByteArray(R"({"Code":"10000"})") << false << 2 << true;
    QTest::newRow("Value not JSON") << QByteArray(R"({"Code":"10000","Value":"<html>"})") << false << 2
                                    << true;
    QTest::newRow("failed request") << QByteArray() << true << 2 << true;
}

void TestHomePageVC::asksForHomeDataUntilAnAdvertCame()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, fault);
    QFETCH(int, requests);
    QFETCH(bool, cover);
    if (fault)
        m_scope->server().setFault("3703", LocalServer::Fault::Reset);
    else
        m_scope->server().setReply("3703", reply);
    TabShell tabs = showTab(0);
    auto *home = tabs.root<HomePageVC>();
    // The first request goes once the home tab has painted.
    QTRY_COMPARE(m_scope->server().requestsFor("3703").size(), 1);
    QTRY_VERIFY(Waits::repliesHandled());
    QTRY_COMPARE(home->coverImageView()->isVisible(), cover);
    reappear(tabs);
    QTRY_VERIFY(Waits::repliesHandled());
    reappear(tabs);
    QTRY_VERIFY(Waits::repliesHandled());
    // Maps the column to a total of 1 request, or 3: the first plus one per reappearance.
    QCOMPARE(m_scope->server().requestsFor("3703").size(), requests == 1 ? 1 : 3);
    QCOMPARE(home->coverImageView()->isVisible(), cover);
}

void TestHomePageVC::carouselTapOpensTheAdvertOfItsPicture()
{
    signIn();
    const QString media = m_scope->server().serverUrl() + "/media/";
    // Advert 2 has no picture, so the carousel gets two pages: page 0 is advert 1 and page 1 is
    // advert 3.
    m_scope->server().setReply("3703", homeReply({advert("1", media + "home-advert-1.jpg"), advert("2", ""),
                                                  advert("3", media + "home-advert-3.jpg")}));
    TabShell tabs = showTab(0);
    auto *home = tabs.root<HomePageVC>();
    HomeCarousel *carousel = home->bannerView();
    QTRY_COMPARE(carousel->pageCount(), 2);
    // (100, 60) lies inside the banner, which starts at y 20.
    tap(carousel, QPoint(100, 60));
    QCOMPARE(::opened().adverts.size(), 1);
    QCOMPARE(::opened().adverts.last().value("ID").toString(), QStringLiteral("1"));
    // The carousel moves on by itself; the second picture is the third advert's.
    Delay::fastForward(HomeCarousel::Style::autoScrollSeconds);
    QTRY_COMPARE(carousel->currentIndex(), 1);
    QCOMPARE(carousel->pageControl()->currentPage(), 1);
    tap(carousel, QPoint(100, 60));
    QCOMPARE(::opened().adverts.size(), 2);
    QCOMPARE(::opened().adverts.last().value("ID").toString(), QStringLiteral("3"));
}

void TestHomePageVC::carouselTapSignedOutOffersSignIn()
{
    TabShell tabs = showTab(0);
    HomeCarousel *carousel = tabs.root<HomePageVC>()->bannerView();
    // The sample data fills the carousel even while signed out, but a tap only presents sign-in
    // and reaches no advert.
    QTRY_VERIFY(carousel->pageCount() > 0);
    tap(carousel, QPoint(100, 60));
    QVERIFY(loginPresented(tabs));
    QVERIFY(::opened().adverts.isEmpty());
}

void TestHomePageVC::tilesOpenTheirScreens_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("screen");
    QTest::newRow("101") << 101 << "hotVideos";
    // Tags 102 and 109 push real controllers, checked by class name. The others reach the
    // recording factories and are checked by kind.
    QTest::newRow("102") << 102 << "KVolunteerViewController";
    QTest::newRow("103") << 103 << "nearby";
    QTest::newRow("104") << 104 << "exams";
    QTest::newRow("105") << 105 << "newestNews";
    QTest::newRow("106") << 106 << "hotCircles";
    QTest::newRow("107") << 107 << "activities";
    QTest::newRow("108") << 108 << "tasks";
    QTest::newRow("109") << 109 << "KMoreToolsViewController";
}

void TestHomePageVC::tilesOpenTheirScreens()
{
    QFETCH(int, tag);
    QFETCH(QString, screen);
    signIn();
    TabShell tabs = showTab(0);
    tap(tabs.root<HomePageVC>()->tile(tag));
    ViewController *top = tabs.nav->topViewController();
    if (auto *destination = dynamic_cast<Destination *>(top))
        QCOMPARE(destination->kind, screen);
    else
        QCOMPARE(QString::fromLatin1(top->metaObject()->className()), screen);
    // Exactly one screen is pushed and nothing is presented.
    QCOMPARE(tabs.nav->viewControllers().size(), 2);
    QVERIFY(!presented(tabs));
}

void TestHomePageVC::signedOutGatesOfferSignIn_data()
{
    QTest::addColumn<int>("tag"); // 0: the search bar
    QTest::addColumn<bool>("online");
    QTest::newRow("nearby") << 103 << true;
    // While signed out, sign-in is offered even offline, with no network toast first.
    QTest::newRow("nearby offline: no network check first") << 103 << false;
    QTest::newRow("tasks") << 108 << true;
    QTest::newRow("search bar") << 0 << true;
}

void TestHomePageVC::signedOutGatesOfferSignIn()
{
    QFETCH(int, tag);
    QFETCH(bool, online);
    TabShell tabs = showTab(0);
    auto *home = tabs.root<HomePageVC>();
    Reachability::shared().setOverride(online);
    // The cast gives both branches of the conditional the same QWidget pointer type.
    tap(tag ? static_cast<QWidget *>(home->tile(tag)) : home->searchButton());
    QVERIFY(loginPresented(tabs));
    QCOMPARE(tabs.nav->viewControllers().size(), 1);
    QVERIFY(::opened().screens.isEmpty());
    QVERIFY(tabs.window->findChildren<QDAlerterView *>().isEmpty());
}

void TestHomePageVC::nearbyUsersOfflineShowsTheToast()
{
    signIn();
    TabShell tabs = showTab(0);
    Reachability::shared().setOverride(false);
    const HeldClock held;
    tap(tabs.root<HomePageVC>()->tile(103));
    const QList<QDAlerterView *> toasts = tabs.window->findChildren<QDAlerterView *>();
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first()->lableMessage()->text(), QStringLiteral("请检查网络环境"));
    QCOMPARE(tabs.nav->viewControllers().size(), 1);
    QVERIFY(::opened().screens.isEmpty());
    // The toast is still up at 1.9 s and gone or hidden by 2.1 s, so its lifetime lies between the
    // two.
    Delay::fastForward(1.9);
    QVERIFY(toasts.first()->isVisible());
    Delay::fastForward(0.2);
    QTRY_VERIFY(tabs.window->findChildren<QDAlerterView *>().isEmpty() || !toasts.first()->isVisible());
}

void TestHomePageVC::searchBarPresentsTheGlobalSearch()
{
    signIn();
    TabShell tabs = showTab(0);
    tap(tabs.root<HomePageVC>()->searchButton());
    auto *nav = qobject_cast<NavigationController *>(presented(tabs));
    QVERIFY(nav);
    auto *search = dynamic_cast<Destination *>(nav->topViewController());
    QVERIFY(search);
    QCOMPARE(search->kind, QStringLiteral("globalSearch"));
    // The search is presented in its own navigation controller, not pushed onto the tab's.
    QCOMPARE(tabs.nav->viewControllers().size(), 1);
}

void TestHomePageVC::tilePictureIsDimmedOnceAndAFailedOneKeepsTheColour()
{
    // A white picture under the dimming shows 70 % white, however often it arrives.
    QTemporaryDir media;
    // A plain white picture makes the dimming readable from a single pixel.
    QImage white(40, 40, QImage::Format_RGB32);
    white.fill(Qt::white);
    QVERIFY(white.save(media.filePath("white.png")));
    m_scope->server().setMediaFolder(media.path());
    const QString picture = m_scope->server().serverUrl() + "/media/white.png";
    // Tile 101 gets the white picture and tile 106 a missing address. No adverts means the
    // reappearance asks again, so both pictures arrive twice.
    QVariantMap value{{"AdvertList", QVariantList()},
                      {"FunVideoList", QVariantList{QVariantMap{{"ImageUrl", picture}}}},
                      {"ClubList", QVariantList{QVariantMap{{"ImageUrl", picture + ".missing"}}}}};
    const QString text = QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
    m_scope->server().setReply("3703", QVariantMap{{"Code", "10000"}, {"Value", text}});
    TabShell tabs = showTab(0);
    auto *home = tabs.root<HomePageVC>();
    const QPixmap circleColour = home->tile(106)->backgroundImage();
    QTRY_VERIFY(home->tile(101)->backgroundImage().width() > 1);
    reappear(tabs); // no advert yet: the pictures come a second time
    QTRY_COMPARE(m_scope->server().requestsFor("3703").size(), 2);
    QTRY_VERIFY(Waits::repliesHandled());
    QTRY_VERIFY(RemoteImageLoader::shared().isIdle());
    const QImage tile = home->tile(101)->grab().toImage();
    const QColor middle = tile.pixelColor(tile.width() / 4, tile.height() / 4);
    // Dimmed once, 255 × 0.7 gives about 178. Dimmed twice it would give about 125.
    QVERIFY2(qAbs(middle.red() - 178) <= 3, qPrintable(middle.name()));
    // The failed fetch leaves tile 106 with the colour it started with.
    QCOMPARE(home->tile(106)->backgroundImage().toImage(), circleColour.toImage());
}

void TestHomePageVC::moreToolsShowsOnlyItsBarAndGoesBack()
{
    TabShell tabs = showTab(0);
    tap(tabs.root<HomePageVC>()->tile(109));
    auto *more = qobject_cast<KMoreToolsViewController *>(tabs.nav->topViewController());
    QVERIFY(more);
    QCOMPARE(more->navTitleViewButton()->title(), QStringLiteral("更多工具"));
    QVERIFY(!tabs.nav->isNavigationBarHidden());
    tap(more->leftBarButton());
    // The more tools screen's left bar button pops back to the home screen alone.
    QCOMPARE(tabs.nav->viewControllers().size(), 1);
}

void TestHomePageVC::aDoubleTapOpensOneScreen_data()
{
    QTest::addColumn<int>("tag"); // 0: the carousel's picture
    QTest::addColumn<QString>("screen");
    QTest::newRow("知识测练") << 104 << "exams";
    QTest::newRow("热门视频") << 101 << "hotVideos";
    // Tag 0 taps the carousel picture at (100, 60). The expected log entry is the advert ID with
    // its prefix.
    QTest::newRow("carousel picture") << 0 << "advert 1";
}

// The second tap of a hasty finger comes 60 ms after the first, while the opened screen slides
// in: it opens nothing more, neither a second copy nor whatever the sliding screens bring under
// the finger.
void TestHomePageVC::aDoubleTapOpensOneScreen()
{
    QFETCH(int, tag);
    QFETCH(QString, screen);
    signIn();
    const QString media = m_scope->server().serverUrl() + "/media/";
    m_scope->server().setReply("3703", homeReply({advert("1", media + "home-advert-1.jpg")}));
    // Pushes with animation, so the second tap lands while the screen is still sliding in, as a
    // tile's screen would.
    DiscoverPages::shared().carouselAdvert = [](ViewController *from, const QVariantMap &advert) {
        opened().screens << QStringLiteral("advert ") + advert.value("ID").toString();
        from->navigationController()->pushViewController(new Destination("advert", {}), true);
    };
    TabShell tabs = showTab(0);
    auto *home = tabs.root<HomePageVC>();
    QTRY_COMPARE(home->bannerView()->pageCount(), 1);
    Animations::setEnabled(true);
    // Turns animations back off even when a check below returns early.
    const auto instant = qScopeGuard([] { Animations::setEnabled(false); });
    if (tag)
        QVERIFY(Touch::doubleTap(home->tile(tag)));
    else
        QVERIFY(Touch::doubleTap(home->bannerView(), QPoint(100, 60)));
    // After the slide and the touch lock end, the stack must stay at two screens for 200 ms, with
    // exactly one screen logged.
    QTRY_VERIFY(!tabs.nav->isInTransition() && !TouchLock::isHeld());
    QVERIFY(Waits::holdsFor(200, [&] { return tabs.nav->viewControllers().size() == 2; }));
    QCOMPARE(::opened().screens, QStringList{screen});
    QVERIFY(!presented(tabs));
}

// The home screen has no bar; the screen it opens has one. The bar comes as the home screen
// starts to leave, but the home content slides away where it was, and the opened screen slides
// back out under its bar when it goes.
void TestHomePageVC::contentStaysWhileItSlidesAway()
{
    signIn();
    TabShell tabs = showTab(0);
    auto *home = tabs.root<HomePageVC>();
    Animations::setEnabled(true);
    const auto instant = qScopeGuard([] { Animations::setEnabled(false); });
    // Records every position the home view takes during the push.
    MoveLog homeMoves(home->view());
    tap(home->tile(104));
    QTRY_VERIFY(!tabs.nav->isInTransition());
    QVERIFY(!homeMoves.places.isEmpty());
    // The bar appears as the push starts, yet the home content keeps y 0 as it slides away.
    for (const QPoint &at : std::as_const(homeMoves.places))
        QCOMPARE(at.y(), 0);

    ViewController *exams = tabs.nav->topViewController();
    // The pushed screen sits below the 64 px bar.
    QCOMPARE(exams->view()->y(), 64);
    MoveLog examMoves(exams->view());
    homeMoves.places.clear();
    tap(tabs.nav->navigationBar()->backButton());
    QTRY_VERIFY(!tabs.nav->isInTransition());
    QCOMPARE(tabs.nav->topViewController(), home);
    QVERIFY(!examMoves.places.isEmpty());
    // On the way back, the leaving screen slides out still at y 64.
    for (const QPoint &at : std::as_const(examMoves.places))
        QCOMPARE(at.y(), 64);
    // The home view fills the navigation view again once it is back.
    QCOMPARE(home->view()->geometry(), tabs.nav->view()->rect());
}

void TestHomePageVC::grab_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::newRow("375") << ScreenMetrics::defaultSize;
    QTest::newRow("320") << ScreenMetrics::narrowSize;
}

void TestHomePageVC::grab()
{
    // Screenshots are written only when the shots folder is configured.
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    QFETCH(QSizeF, screen);
    ScreenMetrics::setSize(screen);
    TabShell tabs = showTab(0);
    auto *home = tabs.root<HomePageVC>();
    QTRY_VERIFY(home->bannerView()->hasPicture(0));
    QTRY_VERIFY(home->tile(107)->backgroundImage().width() > 1);
    // Waits for the carousel, the tile picture and all fetches, so the shot shows loaded pictures.
    QTRY_VERIFY(RemoteImageLoader::shared().isIdle());
    // Named by screen width, for example home_375 or home_320.
    Shots::save(tabs.window.get(), "home", QStringLiteral("home_%1").arg(int(screen.width())));
}

QTEST_MAIN(TestHomePageVC)
#include "tst_homepagevc.moc"
