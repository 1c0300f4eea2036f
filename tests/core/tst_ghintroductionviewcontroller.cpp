/*
 * Drives GHIntroductionViewController, the paged intro screen, through its layout, scroll-driven
 * fades, the gestures that enter the app and the first-use marker it writes. showPager builds the
 * controller with empty cover names and one background per page, wraps it in a
 * NavigationController with the bar hidden, and shows it in a window. Every test then works on the
 * returned Pager. Animations are switched off once for the whole run. Each test gets its own
 * TestHome from init, which cleanup drops before resetting ScreenMetrics.
 */
#include "../platform/ui/scroll/ScrollTestSupport.h"
#include "ShellTestKit.h"
#include "Shots.h"
#include "TestHome.h"

#include "core/intro/GHIntroductionViewController.h"
#include "core/intro/GouView.h"
#include "core/shell/QDTabBarController.h"
#include "net/session/CacheController.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PlistIO.h"
#include "platform/ui/Animations.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/ScrollView.h"

using namespace ShellTestKit;

namespace {
// Background image names, one per page. showPager takes a prefix of this list.
const QStringList kBackgrounds = {"UI_2_720x1280", "UI_3_720x1280"};

// Holds what a test needs: the intro and the navigation controller as raw pointers, kept next to
// the window that shows them.
struct Pager
{
    GHIntroductionViewController *intro;
    NavigationController *nav;
    std::unique_ptr<MyWindow> window;
};

// pages sets how many empty cover names are passed. kBackgrounds.mid(0, max(pages, 1)) gives at
// least one background and at most the two names the list holds, so asking for more than two pages
// still yields two backgrounds.
Pager showPager(int pages = 2)
{
    QStringList covers;
    for (int i = 0; i < pages; ++i)
        covers << QString();
    auto *intro = new GHIntroductionViewController(covers, kBackgrounds.mid(0, std::max(pages, 1)));
    auto *nav = new NavigationController(intro);
    nav->setNavigationBarHidden(true);
    return {intro, nav, showInWindow(nav)};
}
} // namespace

class TestGHIntroductionViewController : public QObject
{
    Q_OBJECT
private slots:
    // Turned off so that alpha and offset changes already hold their final values when each check
    // reads them.
    void initTestCase() { Animations::setEnabled(false); }
    void init() { m_home = std::make_unique<TestHome>(); }
    void cleanup()
    {
        m_home.reset();
        ScreenMetrics::reset();
    }

    void buildsBackgroundsDotsButtonAndBox();
    void backgroundsCrossFadeWhileScrolling();
    void lastPageShowsEnterAndBoxThenHidesThemAgain();
    void swipePastTheLastPageEnters_data();
    void swipePastTheLastPageEnters();
    void draggingPastTheLastPageEnters();
    void aQuickFlickTurnsThePage_data();
    void aQuickFlickTurnsThePage();
    void hiddenEnterButtonAndBoxTakeNoTaps();
    void enteringWithTheBoxTickedWritesTheMarker();
    void enteringUntickedWritesNoMarker();
    void aSinglePageShowsTheButtonAndCanBeDragged();
    void grabPages_data();
    void grabPages();

private:
    std::unique_ptr<TestHome> m_home;
};

void TestGHIntroductionViewController::buildsBackgroundsDotsButtonAndBox()
{
    Pager p = showPager();
    GHIntroductionViewController *intro = p.intro;
    const int W = int(ScreenMetrics::W()), H = int(ScreenMetrics::H());
    const QList<ImageView *> backgrounds = intro->backgroundViews();
    QCOMPARE(backgrounds.size(), 2);
    QCOMPARE(backgrounds[0]->imageName(), kBackgrounds[0]);
    QCOMPARE(View::tag(backgrounds[0]), 2); // added last, so on top
    QCOMPARE(View::tag(backgrounds[1]), 1);
    const QList<QWidget *> stacking = View::subviews(intro->view());
    // Later subviews draw above earlier ones. So background tag 2 lies over tag 1, and the paging
    // scroll view lies over both.
    QVERIFY(stacking.indexOf(backgrounds[0]) > stacking.indexOf(backgrounds[1]));
    QVERIFY(stacking.indexOf(intro->pagingScrollView()) > stacking.indexOf(backgrounds[0]));
    QCOMPARE(backgrounds[0]->geometry(), QRect(0, 0, W, H));

    QCOMPARE(intro->numberOfPagesInPagingScrollView(), 2);
    // The content is one screen width per page, and paging snaps to whole widths.
    QCOMPARE(intro->pagingScrollView()->contentSize(), QSizeF(2 * W, H));
    QVERIFY(intro->pagingScrollView()->isPagingEnabled());
    // The dots sit 40 above the bottom, full width and 20 high. For example, with H = 667 the rect
    // is (0, 627, W, 20).
    QCOMPARE(intro->pageControl()->geometry(), QRect(0, H - 40, W, 20));
    QCOMPARE(intro->pageControl()->numberOfPages(), 2);
    QVERIFY(qAbs(intro->pageControl()->pageIndicatorTintColor().alphaF() - 0.3) < 0.01);

    Button *enter = intro->enterButton();
    QCOMPARE(enter->title(), QStringLiteral("进入塔墨"));
    // The enter button starts fully transparent. It is centred horizontally, and its top sits 40
    // above four fifths of the height: with H = 667 that is qRound(533.6 - 40) = 494.
    QCOMPARE(View::alpha(enter), 0.0);
    QCOMPARE(enter->box().borderWidth, 1.0);
    QCOMPARE(enter->box().cornerRadius, 5.0);
    QCOMPARE(enter->geometry().center().x(), W / 2);
    QCOMPARE(enter->y(), qRound(H * 4.0 / 5 - 40));
    QVERIFY(intro->hasEnterButtonInView(intro->view()));

    GouView *box = intro->chooseBtn();
    // The box is 90 wide, centred and then moved 5 to the right, and sits 80 above the four-fifths
    // line, which is 40 above the enter button. With W = 375 its x is (375 - 90) / 2 + 5 = 147.5,
    // rounded by toRect.
    QCOMPARE(box->geometry(), QRectF((W - 90) / 2.0 + 5, H * 4.0 / 5 - 80, 90, 30).toRect());
    QCOMPARE(View::alpha(box), 0.0);
    QCOMPARE(box->label()->text(), QStringLiteral("不再显示"));
    QCOMPARE(box->imageView()->imageName(), QStringLiteral("打勾_1.png"));
    // The 15x15 tick image is centred vertically in the 30-high box: (30 - 15) / 2 = 7.5.
    QCOMPARE(box->imageView()->geometry(), QRectF(0, 7.5, 15, 15).toRect());
    // imgBl starts true, with the first tick image showing. Taps on the box toggle it.
    QVERIFY(intro->imgBl());
}

void TestGHIntroductionViewController::backgroundsCrossFadeWhileScrolling()
{
    Pager p = showPager();
    const qreal W = ScreenMetrics::W();
    // The top background's alpha is 1 - offset / W, so halfway gives 0.5. The current dot stays at
    // 0 until the next page is reached.
    p.intro->pagingScrollView()->setContentOffset({W / 2, 0});
    QCOMPARE(View::alpha(p.intro->backgroundViews()[0]), 0.5);
    QCOMPARE(p.intro->pageControl()->currentPage(), 0);
    p.intro->pagingScrollView()->setContentOffset({W * 0.75, 0});
    // At 0.75 W the fade gives 1 - 0.75 = 0.25, while the background beneath stays fully opaque.
    QCOMPARE(View::alpha(p.intro->backgroundViews()[0]), 0.25);
    QCOMPARE(View::alpha(p.intro->backgroundViews()[1]), 1.0);
    // A scroll that comes to rest on the next page in one step (a slow machine paints few frames)
    // leaves nothing of the page before showing through.
    p.intro->pagingScrollView()->setContentOffset({W, 0});
    QCOMPARE(View::alpha(p.intro->backgroundViews()[0]), 0.0);
    QCOMPARE(View::alpha(p.intro->backgroundViews()[1]), 1.0);
    // Scrolling back from page two brings back the same value. The fade depends only on the
    // offset, not on the direction of travel.
    p.intro->pagingScrollView()->setContentOffset({W * 0.75, 0});
    QCOMPARE(View::alpha(p.intro->backgroundViews()[0]), 0.25);
}

void TestGHIntroductionViewController::lastPageShowsEnterAndBoxThenHidesThemAgain()
{
    Pager p = showPager();
    GHIntroductionViewController *intro = p.intro;
    const qreal W = ScreenMetrics::W();
    intro->pagingScrollView()->setContentOffset({W, 0});
    QCOMPARE(intro->pageControl()->currentPage(), 1);
    // Both checks take the page control. At index 1 of 2 it is the last page and has no next.
    QVERIFY(intro->isLast(intro->pageControl()));
    QVERIFY(!intro->hasNext(intro->pageControl()));
    QCOMPARE(View::alpha(intro->enterButton()), 1.0);
    // Reaching the last page swaps what is shown: the enter button and box appear fully and the
    // dots disappear.
    QCOMPARE(View::alpha(intro->pageControl()), 0.0);
    QCOMPARE(View::alpha(intro->chooseBtn()), 1.0);

    // At 0.4 W, short of page two, the swap is undone.
    intro->pagingScrollView()->setContentOffset({W * 0.4, 0});
    QCOMPARE(View::alpha(intro->enterButton()), 0.0);
    QCOMPARE(View::alpha(intro->pageControl()), 1.0);
    QCOMPARE(View::alpha(intro->chooseBtn()), 0.0);
}

void TestGHIntroductionViewController::swipePastTheLastPageEnters_data()
{
    QTest::addColumn<qreal>("page");
    QTest::addColumn<qreal>("translation");
    QTest::addColumn<bool>("enters");
    // Only a leftward (negative) translation on the last page enters. A rightward one, or any
    // swipe on the first page, leaves the pager where it is.
    QTest::newRow("leftwards on the last page") << 1.0 << -60.0 << true;
    QTest::newRow("rightwards on the last page") << 1.0 << 60.0 << false;
    QTest::newRow("leftwards on the first page") << 0.0 << -60.0 << false;
}

void TestGHIntroductionViewController::swipePastTheLastPageEnters()
{
    QFETCH(qreal, page);
    QFETCH(qreal, translation);
    QFETCH(bool, enters);
    Pager p = showPager();
    p.intro->pagingScrollView()->setContentOffset({page * ScreenMetrics::W(), 0});
    // Calls the deceleration hook directly with a translation instead of sending a real gesture.
    // Entering is seen as a QDTabBarController on top of the navigation stack.
    p.intro->scrollViewWillBeginDecelerating(translation);
    QCOMPARE(qobject_cast<QDTabBarController *>(p.nav->topViewController()) != nullptr, enters);
}

void TestGHIntroductionViewController::draggingPastTheLastPageEnters()
{
    Pager p = showPager();
    ScrollView *pages = p.intro->pagingScrollView();
    pages->setContentOffset({ScreenMetrics::W(), 0});
    // A quick leftward flick.
    Touch::flick(p.window.get(), QPoint(300, 400), QPoint(120, 400));
    // QTRY_VERIFY keeps processing events until the push happens or it times out, because the
    // flick is handled through the event loop.
    QTRY_VERIFY(qobject_cast<QDTabBarController *>(p.nav->topViewController()));
}

void TestGHIntroductionViewController::aQuickFlickTurnsThePage_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("distance");
    QTest::addColumn<bool>("quick");
    QTest::addColumn<int>("page");
    const QSizeF wide = ScreenMetrics::defaultSize, narrow = ScreenMetrics::narrowSize;
    // Quick flicks of 70 or 60 turn the page. A slow drag of 70 stays put, while a slow drag of
    // 240 turns it; 240 is past half of 375 (187.5) and 70 is not.
    QTest::newRow("short quick flick, 375") << wide << "middle" << 70 << true << 1;
    QTest::newRow("short quick flick, 320") << narrow << "middle" << 60 << true << 1;
    // The enter button and the box wait there unseen until the last page.
    QTest::newRow("over the hidden enter button") << wide << "enter" << 70 << true << 1;
    QTest::newRow("over the hidden box, 320") << narrow << "box" << 60 << true << 1;
    QTest::newRow("short slow drag stays") << wide << "middle" << 70 << false << 0;
    QTest::newRow("long slow drag turns") << wide << "middle" << 240 << false << 1;
}

void TestGHIntroductionViewController::aQuickFlickTurnsThePage()
{
    QFETCH(QSizeF, screen);
    QFETCH(QString, where);
    QFETCH(int, distance);
    QFETCH(bool, quick);
    QFETCH(int, page);
    ScreenMetrics::setSize(screen);
    Pager p = showPager();
    ScrollView *pages = p.intro->pagingScrollView();
    // Chooses the widget whose window-centre y the gesture runs along. This lets rows start over
    // the hidden enter button or box rather than empty page.
    QWidget *under = where == "enter" ? static_cast<QWidget *>(p.intro->enterButton())
                     : where == "box" ? static_cast<QWidget *>(p.intro->chooseBtn())
                                      : static_cast<QWidget *>(pages);
    const QPoint centre = Touch::windowPoint(under);
    // The gesture is centred on the screen: it starts half the distance right of the middle and
    // ends the same distance left. For example, 375 and 70 run from x 222 to 152.
    const QPoint from(int(screen.width()) / 2 + distance / 2, centre.y());
    const QPoint to = from - QPoint(distance, 0);
    if (quick)
        Touch::flick(p.window.get(), from, to);
    else
        Touch::drag(p.window.get(), from, to);
    // The offset is read only after waitForRest succeeds, so it is the page the scroll settled on,
    // a whole multiple of the screen width.
    QVERIFY(ScrollTestSupport::waitForRest(pages));
    QCOMPARE(pages->contentOffset(), QPointF(page * screen.width(), 0));
    QCOMPARE(p.intro->pageControl()->currentPage(), page);
    QCOMPARE(p.nav->viewControllers().size(), 1); // nothing entered on the way
    // And back (the button and the box show now): a quick rightward flick returns to the first page.
    if (page == 1) {
        // The return flick is the first gesture reversed, run at mid-height, where the now-visible
        // button and box sit away from the gesture's path.
        const int middle = int(screen.height()) / 2;
        Touch::flick(p.window.get(), QPoint(to.x(), middle), QPoint(from.x(), middle));
        QVERIFY(ScrollTestSupport::waitForRest(pages));
        QCOMPARE(pages->contentOffset(), QPointF(0, 0));
    }
}

void TestGHIntroductionViewController::hiddenEnterButtonAndBoxTakeNoTaps()
{
    Pager p = showPager();
    // These taps land where the still-transparent enter button and box sit on page one. Neither a
    // push nor a tick toggle follows.
    Touch::tapAt(p.window.get(), Touch::windowPoint(p.intro->enterButton()));
    Touch::tapAt(p.window.get(), Touch::windowPoint(p.intro->chooseBtn()));
    QCOMPARE(p.nav->viewControllers().size(), 1);
    QVERIFY(p.intro->imgBl());
    // On the last page they show and take taps.
    p.intro->pagingScrollView()->setContentOffset({ScreenMetrics::W(), 0});
    // After the offset reaches page two the box takes the tap and clears imgBl.
    tap(p.intro->chooseBtn());
    QVERIFY(!p.intro->imgBl());
}

void TestGHIntroductionViewController::enteringWithTheBoxTickedWritesTheMarker()
{
    Pager p = showPager();
    int blockRuns = 0;
    // blockRuns is captured by reference and must be exactly 1 after the tap, so the callback runs
    // once per enter.
    p.intro->setDidSelectedEnter([&] {
        ++blockRuns;
        // The block runs before anything is written.
        QVERIFY(!QFile::exists(CacheController::firstUseMarkerPath()));
    });
    p.intro->pagingScrollView()->setContentOffset({ScreenMetrics::W(), 0});
    tap(p.intro->enterButton());
    QCOMPARE(blockRuns, 1);
    auto *shell = qobject_cast<QDTabBarController *>(p.nav->topViewController());
    QVERIFY(shell);
    // The pushed shell opens on its first tab.
    QCOMPARE(shell->selectedIndex(), 0);
    QCOMPARE(p.nav->viewControllers().first(), p.intro); // the pager stays under the shell
    // The box is still ticked, as it starts, so entering records first use. The marker file holds
    // a one-element list written through PlistIO.
    QVERIFY(CacheController::MyIsUsedApp());
    QCOMPARE(PlistIO::read(CacheController::firstUseMarkerPath()).toList(),
             QVariantList{QStringLiteral("don't need show startImage again.")});
    // MySelectDic returns an optional. value_or gives an empty map when nothing is stored, so a
    // missing identity fails the comparisons below instead of dereferencing nothing.
    const QVariantMap identity = CacheController::MySelectDic().value_or(QVariantMap());
    QCOMPARE(identity.value("status").toString(), QStringLiteral("0"));
    QCOMPARE(identity.value("professional").toString(), QStringLiteral("1"));
}

void TestGHIntroductionViewController::enteringUntickedWritesNoMarker()
{
    Pager p = showPager();
    p.intro->pagingScrollView()->setContentOffset({ScreenMetrics::W(), 0});
    // Each tap toggles imgBl and swaps the tick image. Three taps in all leave the box unticked
    // for the enter below.
    tap(p.intro->chooseBtn());
    QVERIFY(!p.intro->imgBl());
    QCOMPARE(p.intro->chooseBtn()->imageView()->imageName(), QStringLiteral("打勾_2.png"));
    tap(p.intro->chooseBtn());
    QVERIFY(p.intro->imgBl());
    QCOMPARE(p.intro->chooseBtn()->imageView()->imageName(), QStringLiteral("打勾_1.png"));
    tap(p.intro->chooseBtn());

    // An identity chosen in between is replaced by the default one.
    CacheController::MySaveUserStatusAndProfessional({{"status", "1"}, {"professional", "3"}});
    // Entering unticked still pushes the shell, but no marker is written. The stored status "1" is
    // set back to "0".
    tap(p.intro->enterButton());
    QVERIFY(qobject_cast<QDTabBarController *>(p.nav->topViewController()));
    QVERIFY(!QFile::exists(CacheController::firstUseMarkerPath()));
    QVERIFY(!CacheController::MyIsUsedApp());
    QCOMPARE(CacheController::MySelectDic().value_or(QVariantMap()).value("status").toString(),
             QStringLiteral("0"));
}

void TestGHIntroductionViewController::aSinglePageShowsTheButtonAndCanBeDragged()
{
    // With one page the pager is already on its last page. The enter button and box show at once
    // and the dots are hidden.
    Pager p = showPager(1);
    QCOMPARE(View::alpha(p.intro->enterButton()), 1.0);
    QCOMPARE(View::alpha(p.intro->pageControl()), 0.0);
    QCOMPARE(View::alpha(p.intro->chooseBtn()), 1.0);
    // The content is one point wider than the screen, so the single page still has room to be
    // dragged.
    QCOMPARE(p.intro->pagingScrollView()->contentSize().width(), ScreenMetrics::W() + 1);
}

void TestGHIntroductionViewController::grabPages_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::newRow("375") << ScreenMetrics::defaultSize;
    QTest::newRow("320") << ScreenMetrics::narrowSize;
}

void TestGHIntroductionViewController::grabPages()
{
    // Screenshots are taken only when Shots is enabled. Otherwise every row is skipped rather than
    // failed.
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    QFETCH(QSizeF, screen);
    ScreenMetrics::setSize(screen);
    Pager p = showPager();
    const int w = int(screen.width());
    shot(p.window.get(), QStringLiteral("intro_page1_%1").arg(w));
    p.intro->pagingScrollView()->setContentOffset({screen.width() / 2, 0});
    shot(p.window.get(), QStringLiteral("intro_halfway_%1").arg(w));
    // On through the offsets a real scroll passes, as the cross-fade follows each of them.
    for (int x = int(screen.width() / 2); x < int(screen.width()); x += 5)
        p.intro->pagingScrollView()->setContentOffset({qreal(x), 0});
    // The loop stops short of the full width (at 372 for 375), so this step lands exactly on page
    // two before the shot.
    p.intro->pagingScrollView()->setContentOffset({screen.width(), 0});
    shot(p.window.get(), QStringLiteral("intro_page2_%1").arg(w));
    // Unticks the box, so the last shot shows the second tick image.
    tap(p.intro->chooseBtn());
    shot(p.window.get(), QStringLiteral("intro_page2_unticked_%1").arg(w));
}

QTEST_MAIN(TestGHIntroductionViewController)
#include "tst_ghintroductionviewcontroller.moc"
