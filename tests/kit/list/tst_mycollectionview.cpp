/*
 * Checks the grid with pull-to-refresh controls: a header that answers a pull down past the top
 * and a footer that answers a pull up past the end. The owner serves as data source and refresh
 * delegate and counts the two calls, and Grid wires one up the way screens do. Each started
 * control raises its own flag on the grid. endRefresh lowers each raised flag and ends its
 * control, which the tests use as the owner's side of finishing a load.
 */
#include "../../platform/ui/scroll/ScrollTestSupport.h"

#include "kit/list/MyCollectionView.h"
#include "platform/ui/scroll/CollectionViewCell.h"
#include "platform/ui/scroll/CollectionViewFlowLayout.h"
#include "platform/ui/scroll/RefreshFooter.h"
#include "platform/ui/scroll/RefreshHeader.h"

#include <QPointer>
#include <QTest>

using namespace ScrollTestSupport;

namespace {

class Owner : public QObject, public MyCollectionViewDelegate, public CollectionViewDataSource
{
public:
    int items = 30;
    int pulls = 0;
    int dropDowns = 0;
    // pulls counts the header call and dropDowns counts the footer call.
    void CollectionPullRefreshData() override { ++pulls; }
    void CollectionTheDrop_downRefreshData() override { ++dropDowns; }
    int numberOfItems(CollectionView *, int) override { return items; }
    CollectionViewCell *cellForItem(CollectionView *view, const IndexPath &path) override
    {
        CollectionViewCell *cell = view->dequeueReusableCell(QStringLiteral("PicCell"), path);
        // Each item's hue is 37° on from the previous one, so neighbouring cells differ in
        // screenshots.
        cell->setBackgroundColor(QColor::fromHsv((path.item() * 37) % 360, 90, 230));
        return cell;
    }
};

// A grid as the screens build it: squares, two a row, always bouncing vertically.
struct Grid
{
    // Declared before grid, so the layout already exists when grid's constructor receives it; the
    // QPointer becomes null rather than dangling if the layout is deleted elsewhere.
    QPointer<CollectionViewFlowLayout> layout = new CollectionViewFlowLayout;
    MyCollectionView grid;
    explicit Grid(Owner *owner) : grid(QRect(0, 0, 375, 667), layout)
    {
        // Two 182-point squares plus the 5-point gap make 369, which fits the 375-wide grid two to
        // a row.
        layout->setItemSize({182, 182});
        layout->setMinimumLineSpacing(5);
        layout->setMinimumInteritemSpacing(5);
        // Vertical bounce lets the grid be dragged even when its content is short.
        grid.setAlwaysBounceVertical(true);
        grid.registerCellClass<CollectionViewCell>(QStringLiteral("PicCell"));
        grid.setDataSource(owner);
        grid.setMyCollectionDelegate(owner);
        grid.reloadData();
    }
};

// The owner's ending for a grid: the same two steps as for a table, on the grid's flags.
void endRefresh(MyCollectionView *grid)
{
    // Each flag is cleared before its control ends, and only raised flags are acted on, so a
    // control started without its flag is left as it is.
    if (grid->IsCollectionHeaderRefresh()) {
        grid->setIsCollectionHeaderRefresh(false);
        grid->refreshHeader()->endRefreshing();
    }
    if (grid->IsCollectionFooterRefresh()) {
        grid->setIsCollectionFooterRefresh(false);
        grid->refreshFooter()->endRefreshing();
    }
}

} // namespace

class TestMyCollectionView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keepsItsLayoutAndAttachesBothControls();
    void pullingDownAndUpCallTheDelegate();
    void flagsRiseWithoutADelegate();
    void oneEndingClearsBothFlags();
    void grabRefreshingGrid();
};

void TestMyCollectionView::keepsItsLayoutAndAttachesBothControls()
{
    Owner owner;
    Grid g(&owner);
    QCOMPARE(g.grid.collectionViewLayout(), g.layout.data());
    QCOMPARE(g.grid.geometry(), QRect(0, 0, 375, 667));
    QCOMPARE(g.grid.refreshHeader()->refreshingText(), QStringLiteral("数据加载中.."));
    QCOMPARE(g.grid.refreshFooter()->refreshingText(), QStringLiteral("加载更多数据中.."));
    QVERIFY(!g.grid.IsCollectionHeaderRefresh());
    QVERIFY(!g.grid.IsCollectionFooterRefresh());
    QCOMPARE(g.grid.myCollectionDelegate(), &owner);
}

void TestMyCollectionView::pullingDownAndUpCallTheDelegate()
{
    Owner owner;
    Grid g(&owner);
    g.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    // A 300-point drag down from near the top pulls past the header, which raises its flag and
    // calls the delegate once.
    drag(&g.grid, {180, 100}, {0, 300});
    QVERIFY(g.grid.IsCollectionHeaderRefresh());
    QCOMPARE(owner.pulls, 1);
    endRefresh(&g.grid);
    QVERIFY(waitForRest(&g.grid));

    // From the bottom limit, a drag up pulls the footer instead, and the header count must stay at
    // 1.
    g.grid.setContentOffset(g.grid.maximumContentOffset());
    drag(&g.grid, {180, 600}, {0, -300});
    QVERIFY(g.grid.IsCollectionFooterRefresh());
    QVERIFY(!g.grid.IsCollectionHeaderRefresh());
    QCOMPARE(owner.dropDowns, 1);
    QCOMPARE(owner.pulls, 1);
}

void TestMyCollectionView::flagsRiseWithoutADelegate()
{
    // No owner is set, yet starting either control from code must still raise its flag.
    MyCollectionView grid(QRect(0, 0, 375, 667), new CollectionViewFlowLayout);
    grid.refreshHeader()->beginRefreshing();
    grid.refreshFooter()->beginRefreshing();
    QVERIFY(grid.IsCollectionHeaderRefresh());
    QVERIFY(grid.IsCollectionFooterRefresh());
    QVERIFY(grid.refreshHeader()->isRefreshing());
}

void TestMyCollectionView::oneEndingClearsBothFlags()
{
    Owner owner;
    Grid g(&owner);
    // Starting both controls from code calls the delegate once for each.
    g.grid.refreshFooter()->beginRefreshing();
    g.grid.refreshHeader()->beginRefreshing();
    QCOMPARE(owner.pulls, 1);
    QCOMPARE(owner.dropDowns, 1);
    endRefresh(&g.grid);
    QVERIFY(!g.grid.refreshHeader()->isRefreshing());
    QVERIFY(!g.grid.refreshFooter()->isRefreshing());
    QVERIFY(!g.grid.IsCollectionHeaderRefresh() && !g.grid.IsCollectionFooterRefresh());
    // Ending both controls must leave no inset for either one.
    QCOMPARE(g.grid.contentInset(), QMarginsF());
}

void TestMyCollectionView::grabRefreshingGrid()
{
    Owner owner;
    Grid g(&owner);
    g.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    // The grid is scrolled to the end so the started footer is in view for the screenshot.
    g.grid.setContentOffset(g.grid.maximumContentOffset());
    g.grid.refreshFooter()->beginRefreshing();
    QVERIFY(waitForRest(&g.grid));
    shoot(&g.grid, QStringLiteral("mycollectionview_footer_refreshing"));
}

QTEST_MAIN(TestMyCollectionView)
#include "tst_mycollectionview.moc"
