/*
 * Tests FQWaterflowLayout through a MyCollectionView. HeightSource supplies section and item
 * counts, coloured cells and a height per item. Grid wires HeightSource in as data source, view
 * delegate and layout delegate, with 5-point insets and spacings, and reloads so that frames can
 * be read right after construction. The tests pin the order of placement: columns strictly take
 * turns and the shortest column is not chosen. They also pin the cell-width arithmetic, column end
 * heights, how a second section continues, rectangle queries, re-asking heights on each reload and
 * the clamp of zero columns to one.
 */
#include "kit/list/MyCollectionView.h"
#include "kit/waterfall/FQWaterflowLayout.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/CollectionViewCell.h"

#include "Shots.h"

#include <QPainter>
#include <QTest>

namespace {

// A grid of coloured tiles whose heights a test chooses per section.
class HeightSource : public QObject, public CollectionViewDataSource, public FQWaterflowLayoutDelegate
{
public:
    // One list of heights per section; the outer size is the section count and each inner size is
    // that section's item count.
    QList<QList<qreal>> heights;
    // Counts every height request, so a test can see how many times a layout pass asked.
    int heightRequests = 0;

    int numberOfSections(CollectionView *) override { return int(heights.size()); }
    int numberOfItems(CollectionView *, int section) override { return int(heights.at(section).size()); }
    CollectionViewCell *cellForItem(CollectionView *grid, const IndexPath &path) override
    {
        auto *cell = grid->dequeueReusableCell(QStringLiteral("tile"), path);
        static const QList<QColor> palette{QColor(0xef, 0x85, 0x8c), QColor(0x52, 0xc3, 0xf1),
                                           QColor(0xea, 0x53, 0x5d), QColor(0x2b, 0x71, 0xb8)};
        // Picks one of the four colours from section * 7 + row, so neighbouring tiles differ.
        cell->setBackgroundColor(palette.at((path.section * 7 + path.row) % palette.size()));
        return cell;
    }
    qreal heightForItemAtIndexPath(CollectionView *, FQWaterflowLayout *, const IndexPath &path) override
    {
        ++heightRequests;
        return heights.at(path.section).at(path.row);
    }
};

// The grids of the video lists: two columns, insets and spacings of 5.
struct Grid
{
    HeightSource source;
    MyCollectionView *view;
    FQWaterflowLayout *layout = new FQWaterflowLayout;

    // Columns default to two. reloadData at the end runs the first layout pass, so frames and
    // content size exist as soon as the constructor returns.
    Grid(int width, QList<QList<qreal>> heights, uint columns = 2)
    {
        source.heights = std::move(heights);
        layout->setNumberOfColumns(columns);
        layout->setFQWaterInsets({5, 5, 5, 5});
        layout->setInterItemRowSpacing(5);
        layout->setInterItemColumnSpacing(5);
        layout->setDelegate(&source);
        view = new MyCollectionView(QRect(0, 0, width, 480), layout);
        view->registerCellClass<CollectionViewCell>(QStringLiteral("tile"));
        view->setDataSource(&source);
        view->setDelegate(&source);
        view->reloadData();
    }
    ~Grid() { delete view; }
    QRectF frame(int section, int row) const
    {
        return layout->layoutAttributesForItem({section, row})->frame;
    }
};

} // namespace

class TestFQWaterflowLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cellsTakeTheColumnsInTurn();
    void cellWidthFollowsTheGridWidth_data();
    void cellWidthFollowsTheGridWidth();
    void emptyColumnsAddNoHeight();
    void secondSectionContinuesTheTurn();
    void rectangleQueryAndPlacedCells();
    void everyPassAsksTheHeightsAgain();
    void zeroColumnsCountAsOne();
    void grab();
};

void TestFQWaterflowLayout::cellsTakeTheColumnsInTurn()
{
    Grid grid(320, {{100, 50, 80}});
    // Cell width is (320 − 5 − 5 − 5) / 2 = 152.5, and the second column starts at 5 + 152.5 + 5 =
    // 162.5.
    QCOMPARE(grid.frame(0, 0), QRectF(5, 5, 152.5, 100));
    QCOMPARE(grid.frame(0, 1), QRectF(162.5, 5, 152.5, 50));
    // The third cell goes below the first although the second column is shorter.
    QCOMPARE(grid.frame(0, 2), QRectF(5, 110, 152.5, 80));
    // Height is 110 + 80 plus the bottom inset of 5, giving 195; the view takes the same content
    // size from its layout.
    QCOMPARE(grid.layout->contentSize(), QSizeF(320, 195));
    QCOMPARE(grid.view->contentSize(), QSizeF(320, 195));
    // A column's last Y includes the trailing 5: column 1 ends at 5 + 50 + 5 = 60.
    QCOMPARE(grid.layout->lastYValueForColumn(0), std::optional<qreal>(195));
    QCOMPARE(grid.layout->lastYValueForColumn(1), std::optional<qreal>(60));
}

void TestFQWaterflowLayout::cellWidthFollowsTheGridWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<uint>("columns");
    QTest::addColumn<qreal>("cellWidth");
    QTest::addColumn<qreal>("lastColumnX");
    // Width is (W − 10 − 5 × (n − 1)) / n. For three columns at 375 that is 355 / 3, and the last
    // column starts at 5 + 2 × (355 / 3 + 5) = 15 + 710 / 3.
    QTest::newRow("375, two columns") << 375 << 2u << 180.0 << 190.0;
    QTest::newRow("320, two columns") << 320 << 2u << 152.5 << 162.5;
    QTest::newRow("375, three columns") << 375 << 3u << 355.0 / 3 << 15 + 710.0 / 3;
    QTest::newRow("320, one column") << 320 << 1u << 310.0 << 5.0;
}

void TestFQWaterflowLayout::cellWidthFollowsTheGridWidth()
{
    QFETCH(int, width);
    QFETCH(uint, columns);
    QFETCH(qreal, cellWidth);
    QFETCH(qreal, lastColumnX);
    QList<qreal> heights(int(columns), 40.0);
    Grid grid(width, {heights}, columns);
    QCOMPARE(grid.frame(0, 0).width(), cellWidth);
    QCOMPARE(grid.frame(0, int(columns) - 1).x(), lastColumnX);
    // In every row the last column ends exactly at the right inset.
    QCOMPARE(grid.frame(0, int(columns) - 1).right(), width - 5.0);
}

void TestFQWaterflowLayout::emptyColumnsAddNoHeight()
{
    // One 30-high item in three columns: column 0 ends at 5 + 30 + 5 = 40. The other two columns
    // have no value at all, not 0, and add nothing to the content height.
    Grid grid(375, {{30}}, 3);
    QCOMPARE(grid.layout->lastYValueForColumn(0), std::optional<qreal>(40));
    QVERIFY(!grid.layout->lastYValueForColumn(1));
    QVERIFY(!grid.layout->lastYValueForColumn(2));
    QCOMPARE(grid.layout->contentSize().height(), 40.0);

    // An empty section gives zero height and no attributes for any rectangle.
    Grid empty(375, {{}});
    QCOMPARE(empty.layout->contentSize(), QSizeF(375, 0));
    QVERIFY(empty.layout->layoutAttributesForElementsInRect(QRectF(0, 0, 375, 1000)).isEmpty());
}

void TestFQWaterflowLayout::secondSectionContinuesTheTurn()
{
    Grid grid(320, {{100, 50, 80}, {20, 30}});
    // Section 0 ended in column 0, so section 1 starts in column 1, below what is there.
    QCOMPARE(grid.frame(1, 0), QRectF(162.5, 60, 152.5, 20));
    // This is the next turn, column 0, placed at its end of 195; the content height becomes 195 +
    // 30 + 5 = 230.
    QCOMPARE(grid.frame(1, 1), QRectF(5, 195, 152.5, 30));
    QCOMPARE(grid.layout->contentSize().height(), 230.0);
}

void TestFQWaterflowLayout::rectangleQueryAndPlacedCells()
{
    QList<qreal> heights;
    // Heights between 60 and 149, varied so the two columns grow unevenly.
    for (int i = 0; i < 20; ++i)
        heights << 60 + (i * 37) % 90;
    Grid grid(375, {heights});
    grid.view->show();

    const QRectF window(0, 300, 375, 100);
    QList<IndexPath> expected;
    for (int i = 0; i < 20; ++i) {
        if (grid.frame(0, i).intersects(window))
            expected << IndexPath{0, i};
    }
    QList<IndexPath> found;
    for (const auto &attributes : grid.layout->layoutAttributesForElementsInRect(window))
        found << attributes.indexPath;
    // Sorted because the layout's order for the query is not part of what is checked; only the set
    // must match the frames that intersect.
    std::sort(found.begin(), found.end());
    QCOMPARE(found, expected);

    // The grid puts its cells where the layout says.
    for (const IndexPath &path : grid.view->indexPathsForVisibleItems()) {
        const QRectF frame = grid.frame(path.section, path.row);
        // Cell geometry is the layout frame rounded by toRect.
        QCOMPARE(grid.view->cellForItem(path)->geometry(), frame.toRect());
    }
    // The first item must be among the cells created for the visible top of the grid.
    QVERIFY(grid.view->cellForItem({0, 0}));
}

void TestFQWaterflowLayout::everyPassAsksTheHeightsAgain()
{
    // Heights are not cached: reloading with three items asks exactly three more times.
    Grid grid(320, {{100, 50}});
    const int before = grid.source.heightRequests;
    grid.source.heights = {{10, 20, 30}};
    grid.view->reloadData();
    QCOMPARE(grid.source.heightRequests, before + 3);
    // Item 2 goes to column 0 below the 10-high cell, at 5 + 10 + 5 = 20. The height is the taller
    // column, 20 + 30 + 5 = 55.
    QCOMPARE(grid.frame(0, 2), QRectF(5, 20, 152.5, 30));
    QCOMPARE(grid.layout->contentSize().height(), 55.0);
}

void TestFQWaterflowLayout::zeroColumnsCountAsOne()
{
    // With columns clamped to one, the second item sits below the first at y 20 and uses the full
    // 320 − 10 = 310 width.
    Grid grid(320, {{10, 20}}, 0);
    QCOMPARE(grid.layout->numberOfColumns(), 1u);
    QCOMPARE(grid.frame(0, 1), QRectF(5, 20, 310, 20));
}

void TestFQWaterflowLayout::grab()
{
    // Only saves screenshots, so it is skipped when Shots is not enabled.
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    for (int width : {375, 320}) {
        QList<qreal> heights;
        for (int i = 0; i < 14; ++i)
            heights << 120 + (i * 53) % 110;
        Grid grid(width, {heights});
        grid.view->resize(width, 560);
        View::setBackgroundColor(grid.view, QColor(0xf7, 0xf8, 0xf8));
        grid.view->show();
        Shots::save(grid.view, "kit", QStringLiteral("waterfall_%1").arg(width));
    }
}

QTEST_MAIN(TestFQWaterflowLayout)
#include "tst_fqwaterflowlayout.moc"
