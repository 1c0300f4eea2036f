/*
 * Checks the collection view with its flow layout and with a layout of its own. It covers where
 * items, headers and footers land for given sizes, spacings and insets, and how often the data
 * source is asked for counts, sizes and cells. It also checks that only cells in view exist and
 * are reused while scrolling, which touches select an item, and that a width change lays the grid
 * out again. Source serves as both data source and flow delegate and counts each call. Grid wires
 * a flow layout, the cell class and a Source into a sized view and loads it, so tests can read
 * frames right after changing layout properties.
 */
#include "ScrollTestSupport.h"
#include "Waits.h"

#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/CollectionViewCell.h"
#include "platform/ui/scroll/CollectionViewFlowLayout.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace ScrollTestSupport;

namespace {

class NumberCell : public CollectionViewCell
{
public:
    explicit NumberCell(const QString &id) : CollectionViewCell(id), label(new QLabel(contentView()))
    {
        setBackgroundColor(QColor(120, 170, 220));
        label->setAlignment(Qt::AlignCenter);
    }
    QLabel *label;

protected:
    void layoutContentView() override
    {
        CollectionViewCell::layoutContentView();
        // The label is resized to fill the content view on every layout pass.
        label->setGeometry(contentView()->rect());
    }
};

// Items in sections; counts what the grid asks for. As the grid's delegate it may also give
// per-item sizes to a flow layout.
class Source : public QObject, public CollectionViewDataSource, public CollectionViewDelegateFlowLayout
{
public:
    // One entry per section holding its item count; by default there is a single empty section.
    QList<int> counts{0};
    // While this stays a default, invalid QSizeF, the header callback answers nullopt.
    QSizeF headerSize;
    // While this is unset, sizeForItem answers nullopt and the layout's own itemSize applies, as
    // the tests using setItemSize show.
    std::function<QSizeF(const IndexPath &)> sizeOf;
    int countCalls = 0;
    int sizeCalls = 0;
    int cellRequests = 0;
    int headersMade = 0;
    QList<IndexPath> selected;

    int numberOfSections(CollectionView *) override { return int(counts.size()); }
    int numberOfItems(CollectionView *, int section) override
    {
        ++countCalls;
        return counts[section];
    }
    CollectionViewCell *cellForItem(CollectionView *view, const IndexPath &path) override
    {
        ++cellRequests;
        // The static_cast relies on "number" being registered as NumberCell wherever a Source is
        // used.
        auto *cell = static_cast<NumberCell *>(view->dequeueReusableCell(QStringLiteral("number"), path));
        cell->label->setText(QString::number(path.item()));
        return cell;
    }
    QWidget *viewForSupplementaryElement(CollectionView *, const QString &kind,
                                         const IndexPath &path) override
    {
        ++headersMade;
        // A new label is made on each call, so headersMade counts creations and shows whether
        // views are kept.
        return new QLabel(kind + QString::number(path.section));
    }
    std::optional<QSizeF> sizeForItem(CollectionView *, CollectionViewFlowLayout *,
                                      const IndexPath &path) override
    {
        ++sizeCalls;
        return sizeOf ? std::optional(sizeOf(path)) : std::nullopt;
    }
    std::optional<QSizeF> referenceSizeForHeader(CollectionView *, CollectionViewFlowLayout *, int) override
    {
        return headerSize.isValid() ? std::optional(headerSize) : std::nullopt;
    }
    void didSelectItem(CollectionView *, const IndexPath &path) override { selected.append(path); }
};

struct Grid
{
    // The layout is created without an owner and handed to the grid, which parents it.
    CollectionViewFlowLayout *layout = new CollectionViewFlowLayout;
    // This member is declared after layout, so layout is already built when the grid receives it.
    CollectionView grid{layout};
    Grid(Source *source, QSize size, const std::function<void(CollectionViewFlowLayout *)> &setUp = {})
    {
        // setUp runs before resize and reloadData, so the first layout pass already uses its
        // settings.
        if (setUp)
            setUp(layout);
        grid.resize(size);
        grid.registerCellClass<NumberCell>(QStringLiteral("number"));
        grid.setDataSource(source);
        grid.setDelegate(source);
        grid.reloadData();
    }
    // The frame comes from the layout's attributes, not from a cell widget, so it is available for
    // items out of view too.
    QRectF frameOf(int section, int item) { return grid.layoutAttributesForItem({section, item})->frame; }
};

// A layout of its own: one item per row, each 100 high, to show the grid only talks to the
// abstract layout.
class ListLayout : public CollectionViewLayout
{
public:
    int prepares = 0;
    void prepare() override { ++prepares; }
    QSizeF contentSize() const override
    {
        // The height is 100 for each item of section 0.
        return {qreal(collectionView()->width()), 100.0 * collectionView()->numberOfItems(0)};
    }
    QList<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const QRectF &rect) const override
    {
        QList<CollectionViewLayoutAttributes> found;
        // Rows touched by the rect run from top/100 to bottom/100, clamped to the item range; for
        // example, 0 to 667 gives rows 0 to 6.
        const int last = std::min(collectionView()->numberOfItems(0) - 1, int(rect.bottom() / 100));
        for (int i = std::max(0, int(rect.top() / 100)); i <= last; ++i)
            found.append(*layoutAttributesForItem({0, i}));
        return found;
    }
    std::optional<CollectionViewLayoutAttributes>
    layoutAttributesForItem(const IndexPath &path) const override
    {
        return CollectionViewLayoutAttributes{CollectionViewLayoutAttributes::Category::Cell,
                                              {},
                                              path,
                                              QRectF(0, path.row * 100.0, collectionView()->width(), 100)};
    }
};

} // namespace

class TestCollectionView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fullLinesSpreadToTheWidth();
    void shortLinesSpreadAndLoneItemsCentre();
    void itemSizesAreAskedOncePerLayout();
    void itemsAreCentredInTallerLines();
    void headersAndFootersTakeTheirPlace();
    void horizontalGridsLayOutColumns();
    void onlyItemsInViewAreBuilt();
    void tappingAnItemSelectsIt();
    void ownLayoutsPlugIn();
    void widthChangeLaysOutAgain();
    void grabGrid();
};

void TestCollectionView::fullLinesSpreadToTheWidth()
{
    // Two items a row in a 355-wide grid: side (355 - 10) / 2 with a minimum gap of 5 gives
    // a gap of 10 between them, flush with both edges.
    Source source;
    source.counts = {5};
    Grid g(&source, {355, 600});
    // side is 172.5, so item 1 starts at 182.5, and five items make three lines of height 3 *
    // 172.5 + 2 * 5 = 527.5.
    const qreal side = (355 - 10) * 0.5;
    g.layout->setItemSize({side, side});
    g.layout->setMinimumInteritemSpacing(5);
    g.layout->setMinimumLineSpacing(5);
    QCOMPARE(g.frameOf(0, 0), QRectF(0, 0, side, side));
    QCOMPARE(g.frameOf(0, 1), QRectF(side + 10, 0, side, side));
    QCOMPARE(g.frameOf(0, 2), QRectF(0, side + 5, side, side));
    QCOMPARE(g.grid.contentSize(), QSizeF(355, 3 * side + 2 * 5));
}

void TestCollectionView::shortLinesSpreadAndLoneItemsCentre()
{
    // Three squares of (375 - 30) / 3 with a minimum gap of 2.5: full lines spread to 15; a
    // last line of two spreads to both edges, a lone last item sits in the middle.
    Source source;
    source.counts = {5};
    // side is 115; three items leave 30 spare points, split into two gaps of 15.
    const qreal side = (375 - 30) / 3.0;
    Grid g(&source, {375, 600}, [side](CollectionViewFlowLayout *layout) {
        layout->setItemSize({side, side});
        layout->setMinimumInteritemSpacing(2.5);
        layout->setMinimumLineSpacing(10);
    });
    QCOMPARE(g.frameOf(0, 1).left(), side + 15);
    QCOMPARE(g.frameOf(0, 3), QRectF(0, side + 10, side, side));
    // The last line of two spreads to both edges: item 3 sits at 0 and item 4 at 375 - 115 = 260.
    QCOMPARE(g.frameOf(0, 4), QRectF(375 - side, side + 10, side, side));
    source.counts = {4};
    g.grid.reloadData();
    // A lone last item is centred at (375 - 115) / 2 = 130, which is side + 15.
    QCOMPARE(g.frameOf(0, 3), QRectF(side + 15, side + 10, side, side));
}

void TestCollectionView::itemSizesAreAskedOncePerLayout()
{
    Source source;
    source.counts = {300};
    source.sizeOf = [](const IndexPath &) { return QSizeF(100, 100); };
    Grid g(&source, {375, 667});
    // The first layout asks for each of the 300 sizes once and for the item count once.
    QCOMPARE(source.sizeCalls, 300);
    QCOMPARE(source.countCalls, 1);
    // Scrolling through the whole content asks for no further sizes.
    for (qreal y = 0; y < g.grid.maximumContentOffset().y(); y += 40)
        g.grid.setContentOffset({0, y});
    g.grid.resize(375, 500); // a height change does not change the lines
    QCOMPARE(source.sizeCalls, 300);
    g.grid.reloadData();
    // A reload asks for all 300 sizes again.
    QCOMPARE(source.sizeCalls, 600);
}

void TestCollectionView::itemsAreCentredInTallerLines()
{
    Source source;
    source.counts = {3};
    source.sizeOf = [](const IndexPath &path) { return QSizeF(100, path.item() == 1 ? 80 : 40); };
    Grid g(&source, {375, 667}, [](CollectionViewFlowLayout *layout) {
        // The inset order shown by the checks is left 10, top 20, right 10, bottom 5.
        layout->setSectionInset({10, 20, 10, 5});
    });
    // In an 80-tall line, a 40-tall item sits (80 - 40) / 2 = 20 below the line's top, which is 20
    // below the inset.
    QCOMPARE(g.frameOf(0, 0).top(), 20 + 20.0);
    QCOMPARE(g.frameOf(0, 1).top(), 20.0);
    QCOMPARE(g.frameOf(0, 0).left(), 10.0);
    QCOMPARE(g.frameOf(0, 2).right(), 365.0);
    // The height is the top inset, the tallest item and the bottom inset: 20 + 80 + 5 = 105.
    QCOMPARE(g.grid.contentSize().height(), 20 + 80 + 5.0);
}

void TestCollectionView::headersAndFootersTakeTheirPlace()
{
    Source source;
    source.counts = {4, 4};
    source.headerSize = {0, 30};
    Grid g(&source, {375, 667});
    g.layout->setItemSize({180, 100});
    g.layout->setFooterReferenceSize({0, 12});
    QCOMPARE(g.frameOf(0, 0).top(), 30.0);
    // 30 + 210 + 12 + 30 = 282: the header, then two lines of 180-wide items (two a row) at 100
    // each with a 10 gap, then the footer and the next header.
    QCOMPARE(g.frameOf(1, 0).top(), 30 + 210 + 12 + 30.0);
    QWidget *header = g.grid.supplementaryView(CollectionView::sectionHeaderKind(), {1, 0});
    QVERIFY(header);
    // Section 1's header sits at 30 + 210 + 12 = 252 and spans the full width.
    QCOMPARE(header->geometry(), QRect(0, 252, 375, 30));
    QVERIFY(g.grid.supplementaryView(CollectionView::sectionFooterKind(), {0, 0}));
    // Four views are built because both headers and both footers lie within the first 667 points.
    QCOMPARE(source.headersMade, 4);
    g.grid.setContentOffset({0, 10});
    QCOMPARE(source.headersMade, 4); // kept while in view
}

void TestCollectionView::horizontalGridsLayOutColumns()
{
    Source source;
    source.counts = {5};
    Grid g(&source, {300, 210});
    // Lines become columns: the 210 height fits two 100-tall items with a 10 gap.
    g.layout->setScrollDirection(Qt::Horizontal);
    g.layout->setItemSize({80, 100});
    g.layout->setMinimumLineSpacing(10);
    g.layout->setMinimumInteritemSpacing(10);
    QCOMPARE(g.frameOf(0, 0), QRectF(0, 0, 80, 100));
    QCOMPARE(g.frameOf(0, 1), QRectF(0, 110, 80, 100)); // down the column first
    QCOMPARE(g.frameOf(0, 2), QRectF(90, 0, 80, 100));
    // Five items fill three columns: 80 * 3 plus two gaps of 10 is 260.
    QCOMPARE(g.grid.contentSize(), QSizeF(80 * 3 + 20, 210));
}

void TestCollectionView::onlyItemsInViewAreBuilt()
{
    Source source;
    source.counts = {1000};
    Grid g(&source, {375, 667}, [](CollectionViewFlowLayout *layout) {
        layout->setItemSize({100, 100});
        layout->setMinimumLineSpacing(10);
    });
    // Three a row, 110 a line: lines 0..6 meet the first 667 points.
    QCOMPARE(g.grid.visibleCells().size(), 21);
    const int firstRequests = source.cellRequests;
    for (qreal y = 0; y <= g.grid.maximumContentOffset().y(); y += 40)
        g.grid.setContentOffset({0, y});
    const auto cells = g.grid.findChildren<CollectionViewCell *>();
    // At most 24 cell widgets exist after scrolling through 1000 items, so cells are reused; 24
    // allows one spare line of three.
    QVERIFY2(cells.size() <= 24, qPrintable(QString::number(cells.size())));
    // Over 900 more requests show that nearly every item was asked for as it scrolled into view.
    QVERIFY(source.cellRequests > firstRequests + 900);
    QCOMPARE(g.grid.indexPathsForVisibleItems().last(), (IndexPath{0, 999}));
    for (CollectionViewCell *cell : g.grid.visibleCells()) {
        const IndexPath path = *g.grid.indexPathForCell(cell);
        // A reused cell must show the item it now stands for, not the one it was built for.
        QCOMPARE(static_cast<NumberCell *>(cell)->label->text(), QString::number(path.item()));
    }
}

void TestCollectionView::tappingAnItemSelectsIt()
{
    Source source;
    source.counts = {9};
    Grid g(&source, {375, 667});
    g.layout->setItemSize({100, 100});
    g.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    // With three 100-wide items a row, item 4 sits in the middle of the second line.
    const QPoint centre = g.frameOf(0, 4).center().toPoint();
    QCOMPARE(g.grid.indexPathForItemAtPoint(centre), IndexPath({0, 4}));
    CollectionViewCell *cell = g.grid.cellForItem({0, 4});
    QVERIFY(Touch::tap(cell));
    QTRY_COMPARE(source.selected, QList<IndexPath>{IndexPath({0, 4})});
    g.grid.setAlwaysBounceVertical(true); // scrollable: the press waits to see whether a drag starts
    QVERIFY(Touch::tap(cell));
    QTRY_COMPARE(source.selected.size(), 2);

    // A sideways swipe across an item of a grid that only scrolls up and down is not a tap.
    const QPoint start = Touch::windowPoint(cell);
    Touch::drag(&g.grid, start, start + QPoint(-70, 0));
    // The selection must stay at two for 300 ms after the swipe.
    QVERIFY(Waits::holdsFor(300, [&] { return source.selected.size() == 2; }));
    QVERIFY(Touch::tap(cell));
    QTRY_COMPARE(source.selected.size(), 3);
    // A press that hardly moves still is, and so is one held a moment (past the press delay).
    Touch::drag(&g.grid, start, start + QPoint(2, 1), 2);
    QTRY_COMPARE(source.selected.size(), 4);
    Touch::longPress(&g.grid, start, 300);
    QTRY_COMPARE(source.selected.size(), 5);
    // The highlight is gone once the item has been selected.
    QVERIFY(!cell->isHighlighted());
}

void TestCollectionView::ownLayoutsPlugIn()
{
    Source source;
    source.counts = {50};
    // Created without an owner, so the grid takes it as its child.
    auto *layout = new ListLayout;
    CollectionView grid(layout);
    grid.resize(375, 667);
    grid.registerCellClass<NumberCell>(QStringLiteral("number"));
    grid.setDataSource(&source);
    grid.reloadData();
    QCOMPARE(layout->collectionView(), &grid);
    QCOMPARE(layout->parent(), &grid); // the grid keeps a layout nobody else owns
    const int prepares = layout->prepares;
    // Loading the data prepares the layout at least once.
    QVERIFY(prepares >= 1);
    // 50 items at 100 each make the content 5000 tall.
    QCOMPARE(grid.contentSize(), QSizeF(375, 5000));
    // A 667-tall view meets rows 0 to 6, which is seven cells.
    QCOMPARE(grid.visibleCells().size(), 7);
    grid.setContentOffset({0, 250});
    // At offset 250, item 2 (200 to 300) sits at -50 in view coordinates.
    QCOMPARE(grid.cellForItem({0, 2})->geometry(), QRect(0, -50, 375, 100));
    QCOMPARE(layout->prepares, prepares); // scrolling does not prepare again
    layout->invalidateLayout();
    // Invalidating prepares exactly once more, before this line runs.
    QCOMPARE(layout->prepares, prepares + 1);
}

void TestCollectionView::widthChangeLaysOutAgain()
{
    Source source;
    source.counts = {6};
    Grid g(&source, {375, 667});
    g.layout->setItemSize({100, 100});
    QCOMPARE(g.frameOf(0, 2).top(), 0.0); // three a row
    g.grid.resize(230, 667);
    // At 230 wide only two 100-wide items fit in a row, so item 2 drops to the second line at 100
    // + 10.
    QCOMPARE(g.frameOf(0, 2).top(), 110.0); // two a row
}

void TestCollectionView::grabGrid()
{
    Source source;
    source.counts = {40};
    Grid g(&source, {375, 667});
    const qreal side = (375 - 30) / 3.0;
    g.layout->setItemSize({side, side});
    g.layout->setMinimumInteritemSpacing(2.5);
    g.layout->setMinimumLineSpacing(10);
    g.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    // The picture is for a person to look at; nothing is compared.
    shoot(&g.grid, QStringLiteral("grid_flow"));
}

QTEST_MAIN(TestCollectionView)
#include "tst_collectionview.moc"
