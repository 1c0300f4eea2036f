#include "ScrollTestSupport.h"
#include "Waits.h"

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/scroll/RowSwipe.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewCell.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace ScrollTestSupport;

namespace {

// A cell that counts how often it was handed out again.
class CountingCell : public TableViewCell
{
public:
    using TableViewCell::TableViewCell;
    int reuses = 0;
    void prepareForReuse() override { ++reuses; }
};

// Rows of varied height in sections, counting every question the table asks.
class Source : public QObject, public TableViewDataSource, public TableViewDelegate
{
public:
    QList<QList<qreal>> heights{{}}; // per section
    qreal headerHeight = 0;
    int sectionCountCalls = 0;
    int rowCountCalls = 0;
    QHash<IndexPath, int> heightCalls;
    int cellsMade = 0;
    QList<IndexPath> cellRequests;
    QList<IndexPath> selected;
    QList<QPointer<QWidget>> headersMade;
    // Rows whose index is odd use a second kind of cell.
    bool twoKinds = false;

    // Rows of 30 to 119 points, varied.
    void fillVariedRows(int rows)
    {
        for (int row = 0; row < rows; ++row)
            heights[0].append(30 + (row * 37) % 90);
    }

    int totalHeightCalls() const
    {
        int total = 0;
        for (int calls : heightCalls)
            total += calls;
        return total;
    }

    int numberOfSections(TableView *) override
    {
        ++sectionCountCalls;
        return int(heights.size());
    }
    int numberOfRows(TableView *, int section) override
    {
        ++rowCountCalls;
        return int(heights[section].size());
    }
    qreal heightForRow(TableView *, const IndexPath &path) override
    {
        ++heightCalls[path];
        return heights[path.section][path.row];
    }
    qreal heightForHeader(TableView *, int) override { return headerHeight; }
    QWidget *viewForHeader(TableView *, int section) override
    {
        auto *label = new QLabel(QStringLiteral("section %1").arg(section));
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, QColor(230, 230, 235));
        label->setPalette(palette);
        headersMade.append(label);
        return label;
    }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
    {
        cellRequests.append(path);
        const QString id = twoKinds && path.row % 2 ? QStringLiteral("odd") : QStringLiteral("even");
        auto *cell = static_cast<CountingCell *>(table->dequeueReusableCell(id));
        if (!cell) {
            cell = new CountingCell(id);
            ++cellsMade;
        }
        cell->textLabel()->setText(QStringLiteral("row %1.%2").arg(path.section).arg(path.row));
        cell->setProperty("row", path.row);
        return cell;
    }
    void didSelectRow(TableView *, const IndexPath &path) override { selected.append(path); }

    // Rows of the second section may be deleted by a swipe.
    QList<IndexPath> deleted;
    bool canEditRow(TableView *, const IndexPath &path) override { return path.section == 1; }
    QString titleForDeleteConfirmationButton(TableView *, const IndexPath &) override
    {
        return QStringLiteral("移除");
    }
    void commitDeleteRow(TableView *, const IndexPath &path) override { deleted.append(path); }
};

struct Table
{
    TableView table;
    explicit Table(Source *source, TableView::Style style = TableView::Style::Plain) : table(style)
    {
        table.resize(375, 667);
        table.setDataSource(source);
        table.setDelegate(source);
        table.reloadData();
    }
    // Cell widgets that exist, shown or pooled.
    int liveCells() const { return int(table.findChildren<TableViewCell *>().size()); }
    int shownCells() const
    {
        int shown = 0;
        for (auto *cell : table.findChildren<TableViewCell *>())
            shown += cell->isHidden() ? 0 : 1;
        return shown;
    }
};

// A table of two rows and twenty deletable ones in a shown window, as on the phone: swipes watch
// the window.
struct SwipeTable
{
    Source source;
    QWidget window;
    std::unique_ptr<Table> t;
    SwipeTable()
    {
        source.heights = {QList<qreal>(2, 50), QList<qreal>(20, 50)};
        window.resize(375, 667);
        t = std::make_unique<Table>(&source);
        t->table.setParent(&window);
        window.show();
    }
    ~SwipeTable() { t->table.setParent(nullptr); }
    bool shown() { return QTest::qWaitForWindowExposed(&window); }
};

qreal sum(const QList<qreal> &values, int count)
{
    qreal total = 0;
    for (int i = 0; i < count; ++i)
        total += values[i];
    return total;
}

} // namespace

class TestTableView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowHeightsAreAskedOncePerRow();
    void rowsSitAtTheSumOfTheHeightsAbove();
    void onlyRowsInViewAreBuilt();
    void cellsAreReusedByIdentifier();
    void reloadRowsAsksOnlyThoseRows();
    void insertAndDeleteAskOnlyTheNewRows();
    void disagreeingDataSourceReloadsEverything();
    void sectionHeadersPinInPlainTables_data();
    void sectionHeadersPinInPlainTables();
    void sectionHeaderViewsComeAndGo();
    void tableHeaderViewPushesTheRowsDown();
    void tappingARowSelectsIt();
    void swipingUncoversTheDeleteButton();
    void swipingSlidesTheRowAsideAndBack();
    void aHastySecondTapOnTheDeleteButtonReachesNoRow();
    void reloadKeepsEachRowInItsCell_data();
    void reloadKeepsEachRowInItsCell();
    void buttonsInsideCellsDoNotSelect();
    void partsWithRecognizersKeepTheirTouch_data();
    void partsWithRecognizersKeepTheirTouch();
    void dragFromAPartScrollsAndSelectsNothing();
    void scrollToRowPlacesIt_data();
    void scrollToRowPlacesIt();
    void deletedDataSourceReadsAsNone();
    void separatorsFollowTheTable();
    void grabTable();
};

void TestTableView::rowHeightsAreAskedOncePerRow()
{
    Source source;
    source.fillVariedRows(1000);
    Table t(&source);
    QCOMPARE(source.heightCalls.size(), 1000);
    QCOMPARE(source.totalHeightCalls(), 1000);
    QCOMPARE(source.sectionCountCalls, 1);
    QCOMPARE(source.rowCountCalls, 1);

    for (qreal y = 0; y < t.table.maximumContentOffset().y(); y += 40)
        t.table.setContentOffset({0, y});
    t.table.setContentOffset(t.table.maximumContentOffset());
    t.table.resize(320, 568);
    QCOMPARE(source.totalHeightCalls(), 1000); // scrolling and resizing ask nothing again

    t.table.reloadData();
    QCOMPARE(source.totalHeightCalls(), 2000); // a reload asks each row once more
    QCOMPARE(source.heightCalls.value(IndexPath{0, 999}), 2);
}

void TestTableView::rowsSitAtTheSumOfTheHeightsAbove()
{
    Source source;
    source.fillVariedRows(50);
    Table t(&source);
    const auto &h = source.heights[0];
    QCOMPARE(t.table.contentSize(), QSizeF(375, sum(h, 50)));
    QCOMPARE(t.table.rectForRow({0, 7}), QRectF(0, sum(h, 7), 375, h[7]));

    t.table.setContentOffset({0, sum(h, 10) + 5});
    TableViewCell *cell = t.table.cellForRow({0, 10});
    QVERIFY(cell);
    QCOMPARE(cell->geometry(), QRect(0, -5, 375, int(h[10]))); // bounds coordinates
    QCOMPARE(t.table.indexPathsForVisibleRows().first(), (IndexPath{0, 10}));
    QCOMPARE(t.table.indexPathForCell(cell), IndexPath({0, 10}));
    QCOMPARE(t.table.indexPathForRowAtPoint({10, sum(h, 12) + 1}), IndexPath({0, 12}));
    QCOMPARE(t.table.indexPathForRowAtPoint({10, sum(h, 50) + 1}), std::nullopt);
}

void TestTableView::onlyRowsInViewAreBuilt()
{
    Source source;
    source.heights[0] = QList<qreal>(1000, 50);
    Table t(&source);
    // 667 / 50: rows 0..13 are (partly) in view.
    QCOMPARE(source.cellRequests.size(), 14);
    QCOMPARE(t.shownCells(), 14);
    QCOMPARE(t.table.indexPathsForVisibleRows().last(), (IndexPath{0, 13}));

    int mostShown = 0;
    for (qreal y = 0; y <= t.table.maximumContentOffset().y() + 40; y += 40) {
        t.table.setContentOffset(t.table.clampedContentOffset({0, y}));
        mostShown = std::max(mostShown, t.shownCells());
        QCOMPARE(t.shownCells(), int(t.table.visibleCells().size()));
    }
    // Scrolling through all 1,000 rows built each row once it came into view, but never more
    // cell widgets than fit on screen at a time plus one.
    QCOMPARE(mostShown, 15);
    QVERIFY2(t.liveCells() <= 16, qPrintable(QString::number(t.liveCells())));
    QCOMPARE(source.cellsMade, t.liveCells());
    QVERIFY(source.cellRequests.size() >= 1000);
    QCOMPARE(source.cellRequests.last(), (IndexPath{0, 999}));
}

void TestTableView::cellsAreReusedByIdentifier()
{
    Source source;
    source.heights[0] = QList<qreal>(200, 60);
    source.twoKinds = true;
    Table t(&source);
    for (qreal y = 0; y <= 3000; y += 40) {
        t.table.setContentOffset({0, y});
        for (TableViewCell *cell : t.table.visibleCells()) {
            const int row = cell->property("row").toInt();
            QCOMPARE(cell->reuseIdentifier(), row % 2 ? QStringLiteral("odd") : QStringLiteral("even"));
            QCOMPARE(t.table.indexPathForCell(cell)->row, row);
        }
    }
    int reuses = 0;
    for (auto *cell : t.table.findChildren<CountingCell *>())
        reuses += cell->reuses;
    QVERIFY(reuses > 40);
    QVERIFY(source.cellsMade <= 2 * 8 + 2);
    // Nothing to dequeue for an identifier never used.
    QCOMPARE(t.table.dequeueReusableCell(QStringLiteral("other")), nullptr);
    // A registered identifier gets a fresh cell when none waits.
    t.table.registerCellClass<TableViewCell>(QStringLiteral("plain"));
    TableViewCell *fresh = t.table.dequeueReusableCell(QStringLiteral("plain"));
    QVERIFY(fresh);
    QCOMPARE(fresh->reuseIdentifier(), QStringLiteral("plain"));
    delete fresh;
}

void TestTableView::reloadRowsAsksOnlyThoseRows()
{
    Source source;
    source.fillVariedRows(30);
    Table t(&source);
    const int before = source.totalHeightCalls();
    const int requestsBefore = int(source.cellRequests.size());
    source.heights[0][2] = 200;
    t.table.reloadRows({{0, 2}});
    QCOMPARE(source.totalHeightCalls(), before + 1);
    QCOMPARE(source.heightCalls.value(IndexPath{0, 2}), 2);
    QCOMPARE(source.cellRequests.mid(requestsBefore), QList<IndexPath>{IndexPath({0, 2})});
    QCOMPARE(t.table.rectForRow({0, 3}).top(), sum(source.heights[0], 3));
    QCOMPARE(t.table.cellForRow({0, 3})->geometry().top(), int(sum(source.heights[0], 3)));
}

void TestTableView::insertAndDeleteAskOnlyTheNewRows()
{
    Source source;
    source.heights[0] = QList<qreal>(20, 50);
    Table t(&source);
    TableViewCell *third = t.table.cellForRow({0, 2});
    const int before = source.totalHeightCalls();

    source.heights[0].insert(0, 80);
    source.heights[0].insert(2, 90);
    t.table.insertRows({{0, 0}, {0, 2}});
    QCOMPARE(source.totalHeightCalls(), before + 2);
    QCOMPARE(t.table.numberOfRows(0), 22);
    // The old third row is now the fifth and keeps its cell.
    QCOMPARE(t.table.cellForRow({0, 4}), third);
    QCOMPARE(third->geometry().top(), 80 + 50 + 90 + 50);
    QCOMPARE(t.table.contentSize().height(), 20 * 50 + 80 + 90.0);

    source.heights[0].remove(0);
    source.heights[0].remove(1); // the 90 (was row 2, now 1)
    t.table.deleteRows({{0, 0}, {0, 2}});
    QCOMPARE(source.totalHeightCalls(), before + 2);
    QCOMPARE(t.table.cellForRow({0, 2}), third);
    QCOMPARE(third->geometry().top(), 100);
    QCOMPARE(t.table.contentSize().height(), 20 * 50.0);
}

void TestTableView::disagreeingDataSourceReloadsEverything()
{
    Source source;
    source.heights[0] = QList<qreal>(10, 50);
    Table t(&source);
    source.heights[0].append({50, 50}); // two rows added, one announced
    t.table.insertRows({{0, 10}});
    QCOMPARE(t.table.numberOfRows(0), 12);
    QCOMPARE(t.table.contentSize().height(), 600.0);
}

void TestTableView::sectionHeadersPinInPlainTables_data()
{
    QTest::addColumn<TableView::Style>("style");
    QTest::newRow("plain") << TableView::Style::Plain;
    QTest::newRow("grouped") << TableView::Style::Grouped;
}

void TestTableView::sectionHeadersPinInPlainTables()
{
    QFETCH(TableView::Style, style);
    const bool plain = style == TableView::Style::Plain;
    Source source;
    source.heights = {QList<qreal>(20, 50), QList<qreal>(20, 50)};
    source.headerHeight = 30;
    Table t(&source, style);
    QCOMPARE(t.table.rectForHeader(1), QRectF(0, 30 + 1000, 375, 30));
    QCOMPARE(t.table.rectForRow({1, 0}).top(), 1060.0);

    // Scrolled into section 0: a plain table keeps its header at the top edge.
    t.table.setContentOffset({0, 100});
    if (plain)
        QCOMPARE(t.table.headerView(0)->geometry(), QRect(0, 0, 375, 30));
    else
        QCOMPARE(t.table.headerView(0), nullptr);
    // Near the end of section 0 its pinned header is pushed up by the next one.
    t.table.setContentOffset({0, 1010});
    if (plain)
        QCOMPARE(t.table.headerView(0)->geometry().top(), 1030 - 30 - 1010);
    QCOMPARE(t.table.headerView(1)->geometry().top(), 1030 - 1010);
    // Headers stay above the rows that scroll under them.
    QWidget *header = t.table.headerView(1);
    const QList<QWidget *> siblings =
        header->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    QVERIFY(siblings.indexOf(header) > siblings.indexOf(t.table.cellForRow({1, 0})));
}

void TestTableView::sectionHeaderViewsComeAndGo()
{
    Source source;
    source.heights = {QList<qreal>(30, 50), QList<qreal>(30, 50), QList<qreal>(30, 50)};
    source.headerHeight = 30;
    Table t(&source, TableView::Style::Grouped);
    QCOMPARE(source.headersMade.size(), 1); // only section 0's header is in view
    QPointer<QWidget> first = t.table.headerView(0);
    t.table.setContentOffset({0, 1540}); // section 1's header and rows only
    QCOMPARE(t.table.headerView(0), nullptr);
    QVERIFY(t.table.headerView(1));
    QTRY_VERIFY(first.isNull()); // deleted once out of view
    t.table.setContentOffset({0, 1550});
    QCOMPARE(source.headersMade.size(), 2); // kept while in view: not asked again
}

void TestTableView::tableHeaderViewPushesTheRowsDown()
{
    Source source;
    source.heights[0] = QList<qreal>(10, 50);
    Table t(&source);
    auto *banner = new QLabel(QStringLiteral("banner"));
    banner->resize(375, 120);
    t.table.setTableHeaderView(banner);
    QCOMPARE(t.table.rectForRow({0, 0}).top(), 120.0);
    QCOMPARE(t.table.contentSize().height(), 620.0);
    QCOMPARE(t.table.cellForRow({0, 0})->geometry().top(), 120);
    t.table.setContentOffset({0, 100});
    QCOMPARE(banner->geometry(), QRect(0, -100, 375, 120));
    QPointer<QWidget> old = banner;
    t.table.setTableHeaderView(nullptr);
    QCOMPARE(t.table.rectForRow({0, 0}).top(), 0.0);
    QTRY_VERIFY(old.isNull());
}

void TestTableView::swipingUncoversTheDeleteButton()
{
    SwipeTable stage;
    QVERIFY(stage.shown());
    Source &source = stage.source;
    QWidget &window = stage.window;
    RowSwipe *swipe = stage.t->table.rowSwipe();
    // A row that may not be edited uncovers nothing.
    Touch::drag(&window, {300, 25}, {140, 25});
    QVERIFY(Waits::holdsFor(300, [&] { return !swipe->confirmButton(); }));

    // Rows 0 and 1 of section 1 sit at 100 and 150.
    Touch::drag(&window, {300, 175}, {140, 175});
    QTRY_VERIFY(swipe->confirmButton());
    Button *button = swipe->confirmButton();
    QCOMPARE(button->title(), QStringLiteral("移除"));
    QCOMPARE(button->geometry(), QRect(375 - RowSwipe::buttonWidth, 150, RowSwipe::buttonWidth, 50));
    shoot(&window, QStringLiteral("table-swiped"));
    // A press elsewhere only puts it away: no selection, no delete.
    Touch::tapAt(&window, {100, 325});
    QTRY_VERIFY(!swipe->confirmButton());
    QVERIFY(Waits::holdsFor(300, [&] { return source.selected.isEmpty() && source.deleted.isEmpty(); }));

    Touch::drag(&window, {300, 225}, {140, 225});
    QTRY_VERIFY(swipe->confirmButton());
    QVERIFY(Touch::tap(swipe->confirmButton()));
    QTRY_COMPARE(source.deleted, QList<IndexPath>{IndexPath({1, 2})});
    QVERIFY(!swipe->confirmButton());
    QVERIFY(source.selected.isEmpty());
}

void TestTableView::swipingSlidesTheRowAsideAndBack()
{
    SwipeTable stage;
    QVERIFY(stage.shown());
    QWidget &window = stage.window;
    TableViewCell *row = stage.t->table.cellForRow({1, 1});
    QVERIFY(row);
    // Something at the row's right end, where the button comes, as a notice's date is.
    row->detailTextLabel()->setText(QStringLiteral("2016-06-14"));
    const QRect rowArea(0, 150, 375, 50);
    const QImage atRest = window.grab(rowArea).toImage();
    const int w = RowSwipe::buttonWidth;

    Touch::drag(&window, {300, 175}, {140, 175});
    QTRY_VERIFY(stage.t->table.rowSwipe()->confirmButton());
    QTRY_COMPARE(row->contentShift(), qreal(w));
    // The row's content stands w points further left, whole, with the button after it: the date
    // shows beside the button instead of under it (the separator along the bottom stays).
    const QImage swiped = window.grab(rowArea).toImage();
    QCOMPARE(swiped.copy(0, 0, 375 - w, 48), atRest.copy(w, 0, 375 - w, 48));
    QCOMPARE(Touch::windowPoint(row->detailTextLabel(), QPoint(0, 0)).x(),
             Touch::windowPoint(row, QPoint(0, 0)).x() + row->detailTextLabel()->x() - w);
    QVERIFY(Touch::windowPoint(row->detailTextLabel(), QPoint(row->detailTextLabel()->width(), 0)).x() <=
            Touch::windowPoint(stage.t->table.rowSwipe()->confirmButton(), QPoint(0, 0)).x());
    shoot(&window, QStringLiteral("table-swiped-slid"));

    // Put away, the row is as it was.
    Touch::tapAt(&window, {100, 325});
    QTRY_VERIFY(!stage.t->table.rowSwipe()->confirmButton());
    QCOMPARE(row->contentShift(), 0.0);
    QCOMPARE(window.grab(rowArea).toImage(), atRest);
}

void TestTableView::aHastySecondTapOnTheDeleteButtonReachesNoRow()
{
    SwipeTable stage;
    QVERIFY(stage.shown());
    Touch::drag(&stage.window, {300, 175}, {140, 175});
    QTRY_VERIFY(stage.t->table.rowSwipe()->confirmButton());
    Button *button = stage.t->table.rowSwipe()->confirmButton();
    const QPoint spot = Touch::windowPoint(button);
    // The button goes with the first tap; the second lands on the row it covered.
    QVERIFY(Touch::doubleTap(button));
    QTRY_COMPARE(stage.source.deleted, QList<IndexPath>{IndexPath({1, 1})});
    QVERIFY(Waits::holdsFor(
        300, [&] { return stage.source.selected.isEmpty() && stage.source.deleted.size() == 1; }));
    // A tap there a moment later is the user's own: it selects the row.
    Touch::tapAt(&stage.window, spot);
    QTRY_COMPARE(stage.source.selected, QList<IndexPath>{IndexPath({1, 1})});
}

void TestTableView::tappingARowSelectsIt()
{
    Source source;
    source.heights[0] = QList<qreal>(30, 50);
    Table t(&source);
    t.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.table));
    Touch::tapAt(&t.table, {100, 125});
    QTRY_COMPARE(source.selected, QList<IndexPath>{IndexPath({0, 2})});

    // A sideways swipe across a row (the table does not scroll sideways) is not a tap.
    Touch::drag(&t.table, {200, 125}, {110, 125});
    QVERIFY(Waits::holdsFor(300, [&] { return source.selected.size() == 1; }));

    // A drag that starts on a row scrolls and selects nothing.
    drag(&t.table, {100, 400}, {0, -200});
    QVERIFY(waitForRest(&t.table));
    QVERIFY(Waits::holdsFor(300, [&] { return source.selected.size() == 1; }));
    QVERIFY(t.table.contentOffset().y() > 150);
}

void TestTableView::reloadKeepsEachRowInItsCell_data()
{
    QTest::addColumn<bool>("twoKinds");
    QTest::addColumn<int>("scrolledTo");
    QTest::newRow("one kind at the top") << false << 0;
    QTest::newRow("two kinds scrolled") << true << 700;
}

// A reply that reloads the list while a finger rests on a row must not move the row to another
// cell: the press held back by the scroller went to that cell, and the lift selects its row.
void TestTableView::reloadKeepsEachRowInItsCell()
{
    QFETCH(bool, twoKinds);
    QFETCH(int, scrolledTo);
    Source source;
    source.twoKinds = twoKinds;
    source.heights[0] = QList<qreal>(40, 50);
    Table t(&source);
    t.table.setContentOffset({0, qreal(scrolledTo)});
    t.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.table));
    QHash<int, TableViewCell *> before;
    for (const IndexPath &path : t.table.indexPathsForVisibleRows())
        before.insert(path.row, t.table.cellForRow(path));

    const QPoint finger(100, 125);
    const int heldRow = (scrolledTo + finger.y()) / 50;
    Touch::press(&t.table, finger);
    QTest::qWait(400); // past the scroller's press delay
    t.table.reloadData();
    for (const IndexPath &path : t.table.indexPathsForVisibleRows())
        QCOMPARE(t.table.cellForRow(path), before.value(path.row));
    Touch::release(&t.table, finger);
    QTRY_COMPARE(source.selected, QList<IndexPath>{IndexPath({0, heldRow})});
}

void TestTableView::buttonsInsideCellsDoNotSelect()
{
    Source source;
    source.heights[0] = QList<qreal>(30, 50);
    Table t(&source);
    TableViewCell *cell = t.table.cellForRow({0, 1});
    auto *button = new QPushButton(QStringLiteral("like"), cell->contentView());
    button->setGeometry(300, 5, 60, 40);
    button->show();
    t.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.table));
    QSignalSpy clicked(button, &QPushButton::clicked);
    QVERIFY(Touch::tap(button));
    QTRY_COMPARE(clicked.count(), 1);
    QVERIFY(Waits::holdsFor(50, [&] { return source.selected.isEmpty(); }));
    QCOMPARE(t.table.indexPathForCell(cell), IndexPath({0, 1})); // how a cell's button finds its row
}

namespace {
// A row with a picture-like part (a label) at its leading edge, watched by a recogniser.
struct RowWithPart
{
    Source source;
    std::unique_ptr<Table> table;
    TableViewCell *cell = nullptr;
    QLabel *part = nullptr;
    int fired = 0;

    enum Kind
    {
        Tap,
        DoubleTap,
        LongPress
    };

    explicit RowWithPart(Kind kind, bool refuses = false)
    {
        source.heights[0] = QList<qreal>(30, 80);
        table = std::make_unique<Table>(&source);
        cell = table->table.cellForRow({0, 1});
        part = new QLabel(QStringLiteral("picture"), cell->contentView());
        part->setGeometry(10, 10, 60, 60);
        part->show();
        GestureRecognizer *recognizer = nullptr;
        if (kind == LongPress) {
            auto *press = new LongPressGesture(part);
            press->setMinimumPressDuration(0.2);
            recognizer = press;
        } else {
            auto *tap = new TapGesture(part);
            tap->setNumberOfTapsRequired(kind == DoubleTap ? 2 : 1);
            recognizer = tap;
        }
        if (refuses)
            recognizer->shouldBegin = [](GestureRecognizer *) { return false; };
        QObject::connect(recognizer, &GestureRecognizer::triggered, part, [this](GestureRecognizer *r) {
            // A tap fires once, on Ended; a long press is recognised when it begins.
            if (r->state() == GestureRecognizer::Began ||
                (r->state() == GestureRecognizer::Ended && qobject_cast<TapGesture *>(r)))
                ++fired;
        });
        table->table.show();
    }
};
} // namespace

void TestTableView::partsWithRecognizersKeepTheirTouch_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("refuses");
    QTest::addColumn<bool>("onPart");
    QTest::addColumn<int>("fired");
    QTest::addColumn<bool>("selected");
    QTest::newRow("tap on the part") << int(RowWithPart::Tap) << false << true << 1 << false;
    QTest::newRow("tap beside the part") << int(RowWithPart::Tap) << false << false << 0 << true;
    QTest::newRow("refused tap is the row's") << int(RowWithPart::Tap) << true << true << 0 << true;
    QTest::newRow("double tap on the part") << int(RowWithPart::DoubleTap) << false << true << 1 << true;
    QTest::newRow("long press on the part") << int(RowWithPart::LongPress) << false << true << 1 << false;
}

// On the phone a recogniser that recognises a touch cancels it in the views around: the row under
// a tapped picture is not selected as well. A touch the recogniser let go stays the row's.
void TestTableView::partsWithRecognizersKeepTheirTouch()
{
    QFETCH(int, kind);
    QFETCH(bool, refuses);
    QFETCH(bool, onPart);
    QFETCH(int, fired);
    QFETCH(bool, selected);
    RowWithPart row(RowWithPart::Kind(kind), refuses);
    QVERIFY(QTest::qWaitForWindowExposed(&row.table->table));
    const QPoint local = onPart ? QPoint(30, 30) : QPoint(200, 40);
    const QPoint at = Touch::windowPoint(row.cell, local);
    if (kind == RowWithPart::DoubleTap) {
        // The first tap is not yet the part's: it is the row's, the second one the part's.
        QVERIFY(Touch::doubleTap(row.cell, local));
    } else if (kind == RowWithPart::LongPress) {
        Touch::longPress(row.table->table.window(), at, 500);
    } else {
        Touch::tapAt(row.table->table.window(), at);
    }
    QTRY_COMPARE(row.fired, fired);
    const QList<IndexPath> expected = selected ? QList<IndexPath>{IndexPath({0, 1})} : QList<IndexPath>{};
    QTRY_COMPARE(row.source.selected, expected);
    QVERIFY(Waits::holdsFor(300, [&] { return row.source.selected == expected && row.fired == fired; }));

    // The next plain tap on the row still selects it.
    Touch::tapAt(row.table->table.window(), Touch::windowPoint(row.cell, QPoint(200, 40)));
    QTRY_COMPARE(row.source.selected.size(), expected.size() + 1);
}

void TestTableView::dragFromAPartScrollsAndSelectsNothing()
{
    RowWithPart row(RowWithPart::Tap);
    QVERIFY(QTest::qWaitForWindowExposed(&row.table->table));
    drag(row.part, QPoint(30, 30), QPoint(0, -200));
    QVERIFY(waitForRest(&row.table->table));
    QVERIFY(row.table->table.contentOffset().y() > 150);
    QVERIFY(Waits::holdsFor(300, [&] { return row.source.selected.isEmpty() && row.fired == 0; }));
}

void TestTableView::scrollToRowPlacesIt_data()
{
    QTest::addColumn<TableView::ScrollPosition>("position");
    QTest::addColumn<qreal>("offset");
    QTest::newRow("top") << TableView::ScrollPosition::Top << 2500.0;
    QTest::newRow("middle") << TableView::ScrollPosition::Middle << 2500 + 25 - 333.5;
    QTest::newRow("bottom") << TableView::ScrollPosition::Bottom << 2550 - 667.0;
    QTest::newRow("none") << TableView::ScrollPosition::None << 2550 - 667.0;
}

void TestTableView::scrollToRowPlacesIt()
{
    QFETCH(TableView::ScrollPosition, position);
    QFETCH(qreal, offset);
    Source source;
    source.heights[0] = QList<qreal>(100, 50);
    Table t(&source);
    QSignalSpy ended(&t.table, &ScrollView::didEndScrollingAnimation);
    t.table.scrollToRow({0, 50}, position, true);
    QTRY_COMPARE(ended.count(), 1);
    QCOMPARE(t.table.contentOffset().y(), offset);
    QVERIFY(t.table.cellForRow({0, 50}));
    t.table.scrollToRow({0, 99}, TableView::ScrollPosition::Top, false); // cannot go past the end
    QCOMPARE(t.table.contentOffset(), t.table.maximumContentOffset());
}

void TestTableView::deletedDataSourceReadsAsNone()
{
    auto *source = new Source;
    source->heights[0] = QList<qreal>(10, 50);
    TableView table;
    table.resize(375, 667);
    table.setDataSource(source);
    table.reloadData();
    QCOMPARE(table.numberOfRows(0), 10);
    delete source;
    QCOMPARE(table.dataSource(), nullptr);
    table.reloadData();
    QCOMPARE(table.numberOfSections(), 0);
    QVERIFY(table.visibleCells().isEmpty());
}

void TestTableView::separatorsFollowTheTable()
{
    Source source;
    source.heights[0] = QList<qreal>(10, 50);
    Table t(&source);
    TableViewCell *cell = t.table.cellForRow({0, 0});
    QVERIFY(cell->showsSeparator());
    QCOMPARE(cell->separatorInset().left(), 15);
    cell->setSeparatorInset(QMargins(16, 0, 0, 0)); // a cell's own inset wins over the table's
    t.table.setSeparatorInset(QMargins(40, 0, 0, 0));
    QCOMPARE(cell->separatorInset().left(), 16);
    QCOMPARE(t.table.cellForRow({0, 1})->separatorInset().left(), 40);
    t.table.setSeparatorStyle(TableView::SeparatorStyle::None);
    QVERIFY(!cell->showsSeparator());
}

void TestTableView::grabTable()
{
    Source source;
    source.fillVariedRows(40);
    source.heights.append(QList<qreal>(10, 44));
    source.headerHeight = 28;
    Table t(&source);
    t.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.table));
    t.table.setContentOffset({0, 300});
    shoot(&t.table, QStringLiteral("table_plain"));
}

QTEST_MAIN(TestTableView)
#include "tst_tableview.moc"
