/*
 * Checks BottomScrollerSuperView, a horizontally paging scroll view of BottomView pages, and
 * QDTabbarNounView, which pairs one with a QDTopMenuView. Pager builds a 375 x 400 pager over
 * CountingPage pages, whose load counters show which pages have been set up. A ReportLog records
 * every selection callback as a (new, old) pair. Tests move the pager by animated
 * setContentOffset, finger drags or title taps, then check loads, which pages are on the pager,
 * the memory cache, the reports and the menu blend. Animations are off by default; where the
 * scroll may still be moving, tests wait with qWaitFor, QTRY or waitForRest.
 */
#include "PagerTestSupport.h"
#include "Shots.h"
#include "Waits.h"

#include "kit/menu/QDTopMenuView.h"
#include "kit/pager/BottomScrollerSuperView.h"
#include "kit/pager/QDTabbarNounView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QTest>

using namespace PagerTestSupport;

namespace {

// One selection callback: the page now chosen and the one before it (null on the first report);
// the defaulted == lets QCOMPARE compare whole lists.
struct Report
{
    BottomView *view;
    BottomView *oldView;
    bool operator==(const Report &) const = default;
};

// Serves as pager delegate, as super delegate (the pages' superController) and as container
// delegate; both callbacks append to one list, so tests see their order but not which callback
// fired.
class ReportLog : public QObject, public BottomScrollerSuperViewDelegate, public QDTabbarNounViewDelegate
{
public:
    QList<Report> reports;
    void selectScrollView(BottomView *view, BottomView *oldView) override
    {
        reports.append(Report{view, oldView});
    }
    void backSelectScrollView(BottomView *view, BottomView *oldView) override
    {
        reports.append(Report{view, oldView});
    }
};

// The first eight records take the fixed names, later ones fall back to a "第N页" name; "ID" is the
// index, which each page later shows through bottomDict.
QList<QVariantMap> records(int count)
{
    static const QStringList names{QStringLiteral("主题"),     QStringLiteral("问答"),
                                   QStringLiteral("大众评分"), QStringLiteral("教学视频"),
                                   QStringLiteral("娱乐视频"), QStringLiteral("资讯"),
                                   QStringLiteral("院校"),     QStringLiteral("资料")};
    QList<QVariantMap> out;
    for (int i = 0; i < count; ++i)
        out.append({{QStringLiteral("Name"), names.value(i, QStringLiteral("第%1页").arg(i))},
                    {QStringLiteral("ID"), i}});
    return out;
}

// A pager of counting pages as a screen builds it, 375 x 400.
struct Pager
{
    // Declared before view, so it is built first and destroyed last, outliving the pager that
    // points to it as its delegate.
    ReportLog owner;
    BottomScrollerSuperView view{QRect(0, 0, 375, 400)};
    QList<CountingPage *> pages;

    // Names, pages, delegates and the menu are all set before show and initWithViews, which does
    // the first set-up and sends the first report.
    explicit Pager(int count, QDTopMenuView *menu = nullptr)
    {
        QList<BottomView *> list;
        for (int i = 0; i < count; ++i) {
            pages.append(new CountingPage);
            list.append(pages.last());
        }
        view.setViewNameArray(records(count));
        view.setViewArray(list);
        view.setBottomDelegate(&owner);
        view.setSuperDelegate(&owner);
        view.setMenuView(menu);
        view.show();
        view.initWithViews();
    }
    void restOn(int page)
    {
        // Animated scroll to page * 375, then waits until the offset animation has finished so the
        // rest handling has run.
        view.setContentOffset(QPointF(page * 375.0, 0), true);
        QVERIFY(QTest::qWaitFor([this] { return !view.isAnimatingOffset(); }));
    }
    QList<int> loads() const
    {
        QList<int> out;
        for (const CountingPage *page : pages)
            out << page->loads;
        return out;
    }
};

} // namespace

class TestBottomScrollerSuperView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }
    void startSetsUpTheFirstTwoPages();
    void restingSetsUpTheNeighbours();
    void dragSetsUpAPageWhenItComesOnScreen();
    void pagesOutOfSightLeaveThePagerButStayCached();
    void springBackReportsTheSamePage();
    void titleTapScrollsAndReportsOnce();
    void droppedCachePagesLoadAgain();
    void menuBlendsWhileDragging();
    void containerBuildsMenuAndPager();
    void leftEdgeSwipeGoesBackOnlyFromTheFirstPage_data();
    void leftEdgeSwipeGoesBackOnlyFromTheFirstPage();
    void grab();
};

void TestBottomScrollerSuperView::startSetsUpTheFirstTwoPages()
{
    Pager pager(3);
    // Page 0 is shown and page 1 is set up as its neighbour; page 2 stays untouched until
    // something brings it near.
    QCOMPARE(pager.loads(), (QList<int>{1, 1, 0}));
    QVERIFY(pager.pages[0]->isShow() && pager.pages[1]->isShow());
    QVERIFY(!pager.pages[2]->isShow());
    QVERIFY(pager.view.isOnPager(0) && pager.view.isOnPager(1));
    QVERIFY(!pager.view.isOnPager(2));
    QCOMPARE(pager.owner.reports, (QList<Report>{{pager.pages[0], nullptr}}));
    QCOMPARE(pager.view.selectView(), pager.pages[0]);
    QCOMPARE(pager.view.contentSize(), QSizeF(3 * 375, 400));
    QVERIFY(pager.view.isPagingEnabled());
    for (int i = 0; i < 3; ++i) {
        // Tags run 200 + index, and each page sits at index * 375.
        QCOMPARE(View::tag(pager.pages[i]), 200 + i);
        QCOMPARE(pager.pages[i]->geometry(), QRect(i * 375, 0, 375, 400));
        QCOMPARE(pager.pages[i]->bottomDict().value(QStringLiteral("ID")).toInt(), i);
        QCOMPARE(pager.pages[i]->superController(), &pager.owner);
    }
    // The cache holds exactly the two pages set up so far.
    QCOMPARE(pager.view.memCache().count(), 2);
}

void TestBottomScrollerSuperView::restingSetsUpTheNeighbours()
{
    Pager pager(3);
    pager.owner.reports.clear();
    pager.restOn(1);
    // Page 2 is set up as page 1's neighbour before it was ever on screen.
    QCOMPARE(pager.loads(), (QList<int>{1, 1, 1}));
    QVERIFY(pager.view.isOnPager(2));
    // Resting on page 1 sends one report: page 1 new, page 0 old.
    QCOMPARE(pager.owner.reports, (QList<Report>{{pager.pages[1], pager.pages[0]}}));
    QCOMPARE(pager.view.selectView(), pager.pages[1]);
}

void TestBottomScrollerSuperView::dragSetsUpAPageWhenItComesOnScreen()
{
    Pager pager(4);
    pager.owner.reports.clear();
    // One drag from page 0 on past page 1, held: page 2 comes on screen and is set up at once.
    drag(&pager.view, {370, 200}, {-660, 0}, false);
    QVERIFY(pager.view.isScroll());
    QTRY_VERIFY(pager.view.contentOffset().x() > 400);
    QVERIFY(pager.view.contentOffset().x() < 750);
    QCOMPARE(pager.pages[2]->loads, 1);
    QCOMPARE(pager.pages[3]->loads, 0);
    QVERIFY(pager.owner.reports.isEmpty());
    // Releases at 370 - 660 = -290; which page paging lands on is read back, and exactly one
    // report names it with page 0 as the old page.
    QTest::mouseRelease(&pager.view, Qt::LeftButton, {}, {-290, 200});
    QVERIFY(waitForRest(&pager.view));
    QTRY_VERIFY(!pager.view.isScroll());
    const int page = pager.view.currentPageNumber();
    QCOMPARE(pager.view.contentOffset().x(), page * 375.0);
    QCOMPARE(pager.owner.reports.size(), 1);
    QCOMPARE(pager.owner.reports.first(), (Report{pager.pages[page], pager.pages[0]}));
    QCOMPARE(pager.view.selectView(), pager.pages[page]);
}

void TestBottomScrollerSuperView::pagesOutOfSightLeaveThePagerButStayCached()
{
    Pager pager(4);
    pager.restOn(1);
    // A jump with no animation to offset 500, between pages 1 and 2, so the next rest scrolls page
    // 0 out of sight.
    pager.view.setContentOffset(QPointF(500, 0)); // on the way to page 2
    pager.restOn(2);
    // Page 0 scrolled out of sight while it was a neighbour: off the pager, still cached.
    QVERIFY(!pager.view.isOnPager(0));
    QVERIFY(pager.view.memCache().contains(0));
    QCOMPARE(pager.view.viewArray().at(0), pager.pages[0]);
    pager.restOn(1);
    QVERIFY(pager.view.isOnPager(0));
    QCOMPARE(pager.loads(), (QList<int>{1, 1, 1, 1}));
}

void TestBottomScrollerSuperView::springBackReportsTheSamePage()
{
    Pager pager(3);
    pager.owner.reports.clear();
    // A 40 drag springs back to page 0, yet a report is still sent, naming page 0 as both new and
    // old.
    drag(&pager.view, {200, 200}, {-40, 0});
    QVERIFY(waitForRest(&pager.view));
    QTRY_COMPARE(pager.owner.reports.size(), 1);
    QCOMPARE(pager.view.contentOffset().x(), 0.0);
    QCOMPARE(pager.owner.reports.first(), (Report{pager.pages[0], pager.pages[0]}));
    QVERIFY(!pager.view.isScroll());
}

void TestBottomScrollerSuperView::titleTapScrollsAndReportsOnce()
{
    ReportLog screen;
    QList<BottomView *> pages;
    for (int i = 0; i < 8; ++i)
        pages.append(new CountingPage);
    // The container builds the menu and pager itself; initviews sends the first report with no old
    // page.
    QDTabbarNounView container(QRect(0, 0, 375, 430), records(8), pages);
    container.setDelegate(&screen);
    container.show();
    container.initviews();
    QCOMPARE(screen.reports, (QList<Report>{{pages[0], nullptr}}));
    screen.reports.clear();

    // Tapping title 5 scrolls the pager to 5 * 375 and sets up pages 4 to 6 around it; page 7
    // stays unloaded. holdsFor then checks that no second report follows within 100 ms.
    container.topView()->didPressedMenuItem(container.topView()->item(5));
    BottomScrollerSuperView *pager = container.bottomScrollerView();
    QTRY_COMPARE(pager->contentOffset().x(), 5 * 375.0);
    QTRY_COMPARE(screen.reports.size(), 1);
    QCOMPARE(screen.reports.first(), (Report{pages[5], pages[0]}));
    for (int i : {4, 5, 6}) {
        QCOMPARE(static_cast<CountingPage *>(pages[i])->loads, 1);
        QVERIFY(pager->isOnPager(i));
    }
    QCOMPARE(static_cast<CountingPage *>(pages[7])->loads, 0);
    QCOMPARE(container.topView()->selItem(), container.topView()->item(5));
    QVERIFY(Waits::holdsFor(100, [&] { return screen.reports.size() == 1; }));
}

void TestBottomScrollerSuperView::droppedCachePagesLoadAgain()
{
    Pager pager(3);
    pager.restOn(1);
    // Empties the cache, as a memory warning would.
    pager.view.memCache().removeAllObjects(); // memory ran short
    pager.restOn(2);
    // Page 2 was dropped: seen again, it is set up and loads again; page 1 too, at rest.
    QCOMPARE(pager.pages[2]->loads, 2);
    QCOMPARE(pager.pages[1]->loads, 2);
    QCOMPARE(pager.pages[0]->loads, 1);
}

void TestBottomScrollerSuperView::menuBlendsWhileDragging()
{
    // The test owns the menu through owner; Pager is declared later and so destroyed first, while
    // the menu it references still exists.
    auto *menu = new QDTopMenuView(QRect(0, 0, 375, 30));
    menu->setTitleArray(records(3));
    menu->setSelectedColor(QColor(168, 20, 4));
    menu->initWithTitleButtons();
    std::unique_ptr<QDTopMenuView> owner(menu);
    Pager pager(3, menu);

    // A 190 drag to the left from x 300, held. Progress is offset / 375, e.g. 150 / 375 = 0.4,
    // which gives title 0 rate 0.6, title 1 rate 0.4 and an underline x that has moved 0.4 of the
    // way from a.x - 10 toward b.x - 10.
    drag(&pager.view, {300, 200}, {-190, 0}, false);
    QTRY_VERIFY(pager.view.contentOffset().x() > 110);
    const qreal progress = pager.view.contentOffset().x() / 375.0;
    QVERIFY(progress > 0.3 && progress < 0.7);
    QCOMPARE(menu->item(0)->rate(), 1 - progress);
    QCOMPARE(menu->item(1)->rate(), progress);
    const QRectF a = menu->frames().at(0);
    const QRectF b = menu->frames().at(1);
    QCOMPARE(menu->shadowFrame().x(), a.x() - 10 + progress * (b.x() - a.x()));
    // Releases at 300 - 190 = 110. After rest, the menu selects the page paging landed on.
    QTest::mouseRelease(&pager.view, Qt::LeftButton, {}, {110, 200});
    QVERIFY(waitForRest(&pager.view));
    QTRY_VERIFY(!pager.view.isScroll());
    const int page = pager.view.currentPageNumber();
    QCOMPARE(menu->selItem(), menu->item(page));
    QCOMPARE(menu->item(page)->rate(), 1.0);

    // An animated scroll (a title tap) does not slide the menu: only drags do.
    const QRectF underline = menu->shadowFrame();
    pager.restOn(2);
    QCOMPARE(menu->shadowFrame(), underline);
}

void TestBottomScrollerSuperView::containerBuildsMenuAndPager()
{
    ReportLog screen;
    QList<BottomView *> pages{new CountingPage, new CountingPage};
    // Placed at y 64 and 320 x 504. Defaults are read first, then menu height 36 and selected size
    // 17 are set before initviews builds anything. The menu takes the top 36 rows and the pager
    // the remaining 504 - 36 = 468.
    QDTabbarNounView container(QRect(0, 64, 320, 504), records(2), pages);
    QCOMPARE(container.titleSizeSelected(), 15.0);
    QCOMPARE(container.titleColorSelected(), QColor(168, 20, 4));
    QCOMPARE(container.menuBGColor(), QColor(244, 244, 244));
    container.setMenuHeight(36);
    container.setTitleSizeSelected(17);
    container.setDelegate(&screen);
    container.initviews();

    QDTopMenuView *menu = container.topView();
    QCOMPARE(menu->geometry(), QRect(0, 0, 320, 36));
    QCOMPARE(menu->selectedSize(), 17.0);
    QCOMPARE(menu->normalSize(), 15.0);
    QCOMPARE(View::backgroundColor(menu), QColor(244, 244, 244));
    QCOMPARE(menu->itemCount(), 2);
    QCOMPARE(container.bottomScrollerView()->geometry(), QRect(0, 36, 320, 468));
    QCOMPARE(container.bottomScrollerView()->menuView(), menu);
    QCOMPARE(pages[1]->bottomDict().value(QStringLiteral("Name")).toString(), QStringLiteral("问答"));
    QCOMPARE(pages[0]->superController(), &screen);
    QCOMPARE(screen.reports, (QList<Report>{{pages[0], nullptr}}));
}

void TestBottomScrollerSuperView::leftEdgeSwipeGoesBackOnlyFromTheFirstPage_data()
{
    // Columns: drag start x, starting page, whether the navigation stack pops back, and the pager
    // offset expected when it does not.
    QTest::addColumn<int>("startX");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("popped");
    QTest::addColumn<qreal>("offsetAfter");
    QTest::newRow("edge, first page: back") << 5 << 0 << true << 0.0;
    QTest::newRow("edge, second page: pages") << 5 << 1 << false << 0.0;
    QTest::newRow("away from the edge, first page") << 100 << 0 << false << 0.0;
}

void TestBottomScrollerSuperView::leftEdgeSwipeGoesBackOnlyFromTheFirstPage()
{
    QFETCH(int, startX);
    QFETCH(int, page);
    QFETCH(bool, popped);
    QFETCH(qreal, offsetAfter);
    // A window with a navigation stack, so the pushed screen holding the pager can be popped by
    // the swipe.
    Window window;
    auto *root = new ViewController;
    auto *nav = new NavigationController(root);
    window.setRootViewController(nav);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *screen = new ViewController;
    nav->pushViewController(screen, false);
    auto *pager = new BottomScrollerSuperView(QRect(0, 100, 375, 400), screen->view());
    pager->setViewNameArray(records(3));
    pager->setViewArray({new CountingPage, new CountingPage, new CountingPage});
    pager->show();
    pager->initWithViews();
    pager->setContentOffset(QPointF(375.0 * page, 0));
    // Popping may destroy the screen together with the pager, so the pointer is watched and
    // waitForRest runs only while the pager is alive.
    QPointer<BottomScrollerSuperView> alive(pager);

    // A 250 drag to the right. From x 5 on page 0 it pops the screen. From x 5 on page 1 it pages
    // back to offset 0. From x 100 on page 0 it neither pops nor moves.
    drag(pager, {startX, 200}, {250, 0});
    QVERIFY(!alive || waitForRest(pager));
    QTRY_COMPARE(nav->viewControllers().size(), popped ? 1 : 2);
    if (!popped)
        QCOMPARE(pager->contentOffset().x(), offsetAfter);
}

void TestBottomScrollerSuperView::grab()
{
    // For each width: saves the container at rest, in the middle of a held drag, and after a tap
    // on title 4 once the pager reaches 4 * width.
    for (int width : {375, 320}) {
        ReportLog screen;
        QList<BottomView *> pages;
        for (int i = 0; i < 8; ++i)
            pages.append(new CountingPage);
        QDTabbarNounView container(QRect(0, 0, width, 420), records(8), pages);
        container.setDelegate(&screen);
        container.show();
        container.initviews();
        Shots::save(&container, "kit", QStringLiteral("tabbarnoun_%1").arg(width));
        drag(container.bottomScrollerView(), {width - 20, 200}, {-width / 2, 0}, false);
        Shots::save(&container, "kit", QStringLiteral("tabbarnoun_%1_dragging").arg(width));
        QTest::mouseRelease(container.bottomScrollerView(), Qt::LeftButton, {}, {width / 2 - 20, 200});
        waitForRest(container.bottomScrollerView());
        container.topView()->didPressedMenuItem(container.topView()->item(4));
        QTRY_COMPARE(container.bottomScrollerView()->contentOffset().x(), 4.0 * width);
        Shots::save(&container, "kit", QStringLiteral("tabbarnoun_%1_tapped").arg(width));
    }
}

QTEST_MAIN(TestBottomScrollerSuperView)
#include "tst_bottomscrollersuperview.moc"
