/*
 * Tests PagedListHost, which asks a server for a list page by page and feeds the rows to a table
 * or a grid. Each test builds a ListScreen whose sender only records each PageRequest. Steps then
 * pull the list, reload from code, or answer a recorded request through pageArrived or pageFailed
 * with that request's ticket; both return false for a ticket that is superseded or already used.
 * ServerList plays the server by slicing one ordered list by the request's PageIndex and page
 * size. The data-driven test replays Op sequences and checks the pages asked, the rows held
 * against the server's list, the page index, the failures, the indicators and the empty tip.
 */
#include "../../platform/ui/scroll/ScrollTestSupport.h"

#include "kit/list/NoContentTipsView.h"
#include "kit/list/PagedListHost.h"
#include "platform/ui/scroll/CollectionViewCell.h"
#include "platform/ui/scroll/CollectionViewFlowLayout.h"
#include "platform/ui/scroll/RefreshFooter.h"
#include "platform/ui/scroll/RefreshHeader.h"
#include "platform/ui/scroll/TableViewCell.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWindow>

using ScrollTestSupport::waitForRest;

namespace {

// A phone-sized window shared by every screen; the list fills it.
constexpr int kWidth = 375;
constexpr int kHeight = 667;

// A drag as a finger makes it: every event goes to the window, which decides by hit-testing
// which widget takes it. Holds still before letting go, so there is no fling.
void dragWindow(QWidget *window, QPoint from, QPoint delta)
{
    QWindow *handle = window->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    // Twelve moves 16 ms apart spread the delta evenly; for a delta of 300, each move goes 25
    // further.
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        QTest::qWait(16);
        // The last argument is a delay in milliseconds before the move is sent.
        QTest::mouseMove(handle, from + delta * i / steps, 16);
    }
    QTest::qWait(120);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, from + delta);
}

// The server's side of a paged operation: one ordered list, answered page by page.
struct ServerList
{
    QStringList items;
    explicit ServerList(int count)
    {
        for (int i = 1; i <= count; ++i)
            items << QStringLiteral("第%1条").arg(i);
    }
    QVariantList page(const QVariantMap &parameters) const
    {
        // Parameters travel as text, so each is read as a string and then converted; a missing key
        // reads as 0.
        const int index = parameters.value(QStringLiteral("PageIndex")).toString().toInt();
        const int size = parameters.value(QStringLiteral("PageShowNumber")).toString().toInt();
        QVariantList rows;
        // Page n holds items (n-1)*size up to n*size-1, and mid stops at the end. For example,
        // with 45 items and size 20, page 3 gives items 40 to 44, five rows, and page 4 gives
        // none.
        for (const QString &item : items.mid((index - 1) * size, size))
            rows << QVariantMap{{QStringLiteral("Title"), item}};
        return rows;
    }
};

QString titleOf(const QVariant &row)
{
    return row.toMap().value(QStringLiteral("Title")).toString();
}

// What a list screen built on the host has: a phone-sized window, the list filling it, the empty
// tip centred above a tab bar, and a sender that records each request for the test to answer.
struct ListScreen
{
    // Page size goes under PageShowNumber; the requests checked later all carry "20" as the size.
    PagedListHost host{QStringLiteral("PageShowNumber")};
    QWidget window;
    // Owned by the window, which is declared before it and so already exists when the tip is
    // built.
    NoContentTipsView *tip;
    // Every request the host asked to send, in order; tests answer the last one or pick one by
    // index.
    QList<PageRequest> sent;
    int failures = 0;

    ListScreen()
        : tip(new NoContentTipsView(QRect((kWidth - 220) / 2, (kHeight - 49 - 110) / 2, 220, 110), &window))
    {
        window.resize(kWidth, kHeight);
        host.setSender([this](const PageRequest &request) { sent << request; });
        // Counts pageLoadFailed signals, compared with the failures column.
        QObject::connect(&host, &PagedListHost::pageLoadFailed, [this] { ++failures; });
    }
    virtual ~ListScreen() = default;
    virtual ScrollView *list() const = 0;
    virtual int shownRows() const = 0;

    bool show()
    {
        // The list widget is created after the tip, in the derived screen, and so stacks above it;
        // raising the tip puts it back in front.
        tip->raise();
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    RefreshHeader *header() const { return list()->refreshHeader(); }
    RefreshFooter *footer() const { return list()->refreshFooter(); }
    bool indicatorsIdle() const { return !header()->isRefreshing() && !footer()->isRefreshing(); }
    // The tip is what a finger would touch at its centre, so it is both shown and in front.
    bool tipInFront() const
    {
        // childAt gives the deepest child, so a hit on the tip's button or labels counts through
        // isAncestorOf.
        QWidget *hit = window.childAt(tip->geometry().center());
        return hit && (hit == tip || tip->isAncestorOf(hit));
    }
    void pullDown()
    {
        // Starting at the top makes the downward drag a pull past it, whatever the earlier scroll
        // was.
        list()->setContentOffset({0, 0});
        // Goes through the window from y 120 down by 300, so hit-testing decides that the list
        // takes it.
        dragWindow(&window, {kWidth / 2, 120}, {0, 300});
        waitForRest(list());
    }
    void pullUp()
    {
        // Starting at the end makes the upward drag a pull past the last row.
        list()->setContentOffset(list()->maximumContentOffset());
        dragWindow(&window, {kWidth / 2, kHeight - 60}, {0, -300});
        waitForRest(list());
    }
};

struct TableScreen : ListScreen, TableViewDataSource
{
    MyTableview *table = new MyTableview(QRect(0, 0, kWidth, kHeight), TableView::Style::Plain, &window);
    TableScreen()
    {
        table->setDataSource(this);
        // Hands the host the table and the tip it shows when the list is empty.
        host.attach(table, tip);
    }
    // Declared before measured and the other fields, but deleted here first.
    ~TableScreen() override { delete table; } // before the data source goes
    ScrollView *list() const override { return table; }
    int shownRows() const override { return table->numberOfRows(0); }
    // The row count comes from the host, so the table shows exactly the rows held.
    int numberOfRows(TableView *, int) override { return host.rowCount(); }
    // Every row the table measures, in order.
    QList<int> measured;
    qreal heightForRow(TableView *view, const IndexPath &path) override
    {
        measured << path.row;
        // Every row has the table's one row height; the call is only recorded for the append test.
        return view->rowHeight();
    }
    TableViewCell *cellForRow(TableView *view, const IndexPath &path) override
    {
        TableViewCell *cell = view->dequeueReusableCell(QStringLiteral("cell"));
        if (!cell)
            cell = new TableViewCell(QStringLiteral("cell"));
        // rows().value gives an empty variant past the end, which becomes an empty title.
        cell->textLabel()->setText(titleOf(host.rows().value(path.row)));
        return cell;
    }
};

struct GridScreen : ListScreen, CollectionViewDataSource
{
    // A QPointer reads null once the layout is deleted, whoever deletes it.
    QPointer<CollectionViewFlowLayout> layout = new CollectionViewFlowLayout;
    MyCollectionView *grid = new MyCollectionView(QRect(0, 0, kWidth, kHeight), layout, &window);
    GridScreen()
    {
        // 182-wide items with spacing 5: two fit in the 375 width, since 182 + 5 + 182 = 369.
        layout->setItemSize({182, 182});
        layout->setMinimumLineSpacing(5);
        layout->setMinimumInteritemSpacing(5);
        grid->registerCellClass<CollectionViewCell>(QStringLiteral("PicCell"));
        grid->setDataSource(this);
        host.attach(grid, tip);
    }
    ~GridScreen() override { delete grid; }
    ScrollView *list() const override { return grid; }
    int shownRows() const override { return grid->numberOfItems(0); }
    int numberOfItems(CollectionView *, int) override { return host.rowCount(); }
    CollectionViewCell *cellForItem(CollectionView *view, const IndexPath &path) override
    {
        return view->dequeueReusableCell(QStringLiteral("PicCell"), path);
    }
};

// One thing a user or the server does to a list.
enum class Op
{
    PullDown, // drag the list down from its top
    PullUp,   // drag past the end of the list
    Reload,   // the screen reloads from code (first load, coming back to the screen)
    Reply,    // the server answers the newest request
    Fail,     // the newest request fails
    Late,     // the server answers request number `arg` (counted from 0) only now
    LateFail, // request number `arg` fails only now
    Delete,   // row `arg` is deleted on the server and the screen tells the host
    Fill,     // the server's list grows to `arg` rows
};

struct Step
{
    Op op;
    // Read only by Late, LateFail, Delete and Fill; the other ops leave it 0.
    int arg = 0;
};

} // namespace

// Lets QList<Step> be a QTest data column.
Q_DECLARE_METATYPE(QList<Step>)

class TestPagedListHost : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pagingThroughTheList_data();
    void pagingThroughTheList();
    void aGridIsPagedTheSameWay();
    void requestsCarryThePageAsText_data();
    void requestsCarryThePageAsText();
    void aDroppedReplyLeavesTheIndicatorsToTheNewestRequest();
    void aFurtherPageIsAppendedWithoutMeasuringHeldRows();
    void pullChecksAndPagedRowsDecideThePullUp_data();
    void pullChecksAndPagedRowsDecideThePullUp();
    void aRefusedPageIsAskedForAgain();
    void anEmptyFirstPageNotHeldIsAskedForAgain();
    void twoHostsTakeTurnsOnOneTable();
    void clearingDropsTheRowsAndTheRequestUnderWay();
};

void TestPagedListHost::pagingThroughTheList_data()
{
    QTest::addColumn<int>("serverRows");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QString>("sentPages"); // PageIndex of every request, in order
    QTest::addColumn<int>("rowsHeld");
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<bool>("tipShown");
    QTest::addColumn<int>("failures");

    using O = Op;
    // 45 server rows, one pull and one reply: the first 20 are held at page 1, with no tip.
    QTest::newRow("first page full") << 45 << QList<Step>{{O::PullDown}, {O::Reply}} << "1" << 20 << 1
                                     << false << 0;
    QTest::newRow("first page partial: a pull-up ends at once")
        << 7 << QList<Step>{{O::PullDown}, {O::Reply}, {O::PullUp}} << "1" << 7 << 1 << false << 0;
    QTest::newRow("first page empty shows the tip")
        << 0 << QList<Step>{{O::Reload}, {O::Reply}, {O::PullUp}} << "1" << 0 << 1 << true << 0;
    QTest::newRow("a full page 1 later hides the tip")
        << 0 << QList<Step>{{O::PullDown}, {O::Reply}, {O::Fill, 20}, {O::PullDown}, {O::Reply}} << "1,1"
        << 20 << 1 << false << 0;
    // 45 rows in pages of 20 hold 20, then 40, then 45; the last pull-up after the five-row page 3
    // sends nothing.
    QTest::newRow("pages up to a partial last page")
        << 45 << QList<Step>{{O::PullDown}, {O::Reply}, {O::PullUp}, {O::Reply},
                             {O::PullUp},   {O::Reply}, {O::PullUp}}
        << "1,2,3" << 45 << 3 << false << 0;
    // Page 2 of a 20-row list arrives empty, yet the index becomes 2 and the next pull-up asks
    // nothing.
    QTest::newRow("later page empty: no tip, no further ask")
        << 20 << QList<Step>{{O::PullDown}, {O::Reply}, {O::PullUp}, {O::Reply}, {O::PullUp}} << "1,2" << 20
        << 2 << false << 0;
    // The first load fails, so the index stays 0 and the tip stays hidden.
    QTest::newRow("failure on page 1 of an empty list: no tip")
        << 45 << QList<Step>{{O::Reload}, {O::Fail}} << "1" << 0 << 0 << false << 1;
    // A failed page 1 after two pages keeps all 40 rows and index 2.
    QTest::newRow("failure on page 1 keeps the rows held")
        << 45 << QList<Step>{{O::PullDown}, {O::Reply}, {O::PullUp}, {O::Reply}, {O::PullDown}, {O::Fail}}
        << "1,2,1" << 40 << 2 << false << 1;
    QTest::newRow("failure on a later page: the same page next time")
        << 45 << QList<Step>{{O::PullDown}, {O::Reply}, {O::PullUp}, {O::Fail}, {O::PullUp}, {O::Reply}}
        << "1,2,2" << 40 << 2 << false << 1;
    // Late 1 answers the pull-up's request after the pull-down has superseded it; pageArrived must
    // refuse it.
    QTest::newRow("late reply of a pull-up after a pull-down is dropped")
        << 45 << QList<Step>{{O::PullDown}, {O::Reply}, {O::PullUp}, {O::PullDown}, {O::Reply}, {O::Late, 1}}
        << "1,2,1" << 20 << 1 << false << 0;
    // The first reload's reply is refused both before and after the second reload's reply lands.
    QTest::newRow("late reply of an older reload is dropped")
        << 45 << QList<Step>{{O::Reload}, {O::Reload}, {O::Late, 0}, {O::Reply}, {O::Late, 0}} << "1,1" << 20
        << 1 << false << 0;
    QTest::newRow("late failure of an older request is dropped")
        << 45
        << QList<Step>{{O::PullDown}, {O::Reply}, {O::PullUp}, {O::PullDown}, {O::LateFail, 1}, {O::Reply}}
        << "1,2,1" << 20 << 1 << false << 0;
    // The same ticket answered twice: the second reply is refused and the rows stay at 40.
    QTest::newRow("a reply is applied once")
        << 45 << QList<Step>{{O::PullDown}, {O::Reply}, {O::PullUp}, {O::Reply}, {O::Late, 1}} << "1,2" << 40
        << 2 << false << 0;
    // A pull-up while the reload's page 1 is still pending sends nothing.
    QTest::newRow("pull-up during a reload asks nothing")
        << 45 << QList<Step>{{O::PullDown}, {O::Reply}, {O::Reload}, {O::PullUp}, {O::Reply}} << "1,1" << 20
        << 1 << false << 0;
    // 60 rows are held in three pages. Deleting row 45 makes the host ask for page 1 again, and
    // paging on holds 20, 20 and 19, so 59 rows. The last pull-up after the 19-row page asks
    // nothing.
    QTest::newRow("a delete on page 3 reloads from page 1")
        << 60 << QList<Step>{{O::PullDown}, {O::Reply},      {O::PullUp}, {O::Reply},  {O::PullUp},
                             {O::Reply},    {O::Delete, 45}, {O::Reply},  {O::PullUp}, {O::Reply},
                             {O::PullUp},   {O::Reply},      {O::PullUp}}
        << "1,2,3,1,2,3" << 59 << 3 << false << 0;
    // A delete while page 2 is pending makes the new page 1 request supersede it, so the late page
    // 2 reply is refused.
    QTest::newRow("a delete while page 2 loads: its reply is dropped")
        << 60 << QList<Step>{{O::PullDown}, {O::Reply}, {O::PullUp}, {O::Delete, 3}, {O::Late, 1}, {O::Reply}}
        << "1,2,1" << 20 << 1 << false << 0;
    // The only row is deleted, so the next page 1 arrives empty and the tip shows.
    QTest::newRow("deleting the last row ends in the tip")
        << 1 << QList<Step>{{O::PullDown}, {O::Reply}, {O::Delete, 0}, {O::Reply}} << "1,1" << 0 << 1 << true
        << 0;
}

void TestPagedListHost::pagingThroughTheList()
{
    QFETCH(int, serverRows);
    QFETCH(QList<Step>, steps);
    QFETCH(QString, sentPages);
    QFETCH(int, rowsHeld);
    QFETCH(int, pageIndex);
    QFETCH(bool, tipShown);
    QFETCH(int, failures);

    ServerList server(serverRows);
    TableScreen screen;
    QVERIFY(screen.show());

    for (const Step &step : steps) {
        // Counted before the step, so a refused pull-up shows up as no new request.
        const qsizetype sentBefore = screen.sent.size();
        switch (step.op) {
        case Op::PullDown:
            screen.pullDown();
            break;
        case Op::PullUp:
            screen.pullUp();
            // Refused: the footer does not keep spinning.
            if (screen.sent.size() == sentBefore)
                QVERIFY(!screen.footer()->isRefreshing());
            break;
        case Op::Reload:
            screen.host.reload();
            QVERIFY(screen.header()->isRefreshing()); // it looks like a pull
            break;
        case Op::Reply:
            // Answers the newest request with the server's page for its own parameters; it must be
            // taken and must stop both indicators.
            QVERIFY(screen.host.pageArrived(screen.sent.last().ticket,
                                            server.page(screen.sent.last().parameters)));
            QVERIFY(screen.indicatorsIdle());
            break;
        case Op::Fail:
            QVERIFY(screen.host.pageFailed(screen.sent.last().ticket));
            QVERIFY(screen.indicatorsIdle());
            break;
        case Op::Late:
            // An older request answered now must be refused.
            QVERIFY(!screen.host.pageArrived(screen.sent.at(step.arg).ticket,
                                             server.page(screen.sent.at(step.arg).parameters)));
            break;
        case Op::LateFail:
            QVERIFY(!screen.host.pageFailed(screen.sent.at(step.arg).ticket));
            break;
        case Op::Delete:
            // Server and host change together, so the new page 1 that follows sees the shortened
            // list.
            server.items.removeAt(step.arg);
            screen.host.rowDeleted(step.arg);
            break;
        case Op::Fill:
            // Replaces the whole server list; only requests answered later see it.
            server = ServerList(step.arg);
            break;
        }
    }

    QStringList pages;
    for (const PageRequest &request : screen.sent) {
        pages << QString::number(request.pageIndex);
        // Both values travel as text, and the size is 20 in every request of this test.
        const QVariantMap expected{{QStringLiteral("PageIndex"), QString::number(request.pageIndex)},
                                   {QStringLiteral("PageShowNumber"), QStringLiteral("20")}};
        QCOMPARE(request.parameters, expected);
    }
    QCOMPARE(pages.join(u','), sentPages);
    QCOMPARE(screen.failures, failures);
    QCOMPARE(screen.host.pageIndex(), pageIndex);

    // The rows held are the server's list from its start: nothing twice, nothing skipped.
    QStringList titles;
    for (const QVariant &row : screen.host.rows())
        titles << titleOf(row);
    // The start of the server's final list, so after a delete the held rows must match the
    // shortened list.
    QCOMPARE(titles, server.items.first(rowsHeld));

    // What the screen shows: the rows, no spinning indicator, the tip only for an empty page 1.
    QCOMPARE(screen.shownRows(), rowsHeld);
    QVERIFY(screen.indicatorsIdle());
    // This test always uses TableScreen, so the list is its MyTableview.
    auto *table = static_cast<MyTableview *>(screen.list());
    // The table's own refresh flags must be cleared along with the indicators.
    QVERIFY(!table->IsHeaderRefresh() && !table->IsFooterRefresh());
    QCOMPARE(screen.tip->isVisible(), tipShown);
    // Visible is not enough: the tip must also be what a press at its centre would hit.
    QCOMPARE(screen.tipInFront(), tipShown);
    if (rowsHeld > 0) {
        // Scrolled to the top so row 0 has a cell to read.
        table->setContentOffset({0, 0});
        TableViewCell *first = table->cellForRow({0, 0});
        QVERIFY(first);
        QCOMPARE(first->textLabel()->text(), server.items.first());
    }
}

void TestPagedListHost::aGridIsPagedTheSameWay()
{
    ServerList server(0);
    GridScreen screen;
    QVERIFY(screen.show());
    auto answer = [&] {
        return screen.host.pageArrived(screen.sent.last().ticket, server.page(screen.sent.last().parameters));
    };

    screen.pullDown(); // an empty grid still takes the pull
    QCOMPARE(screen.sent.size(), 1);
    QVERIFY(screen.grid->IsCollectionHeaderRefresh());
    QVERIFY(answer());
    QVERIFY(screen.indicatorsIdle());
    // An empty page 1 brings the tip to the front on a grid too.
    QVERIFY(screen.tipInFront());

    server = ServerList(25);
    screen.pullDown();
    QVERIFY(answer());
    QVERIFY(!screen.tip->isVisible());
    // 25 server rows, of which page 1 holds 20.
    QCOMPARE(screen.shownRows(), 20);

    screen.pullUp();
    QCOMPARE(screen.sent.last().pageIndex, 2);
    QVERIFY(screen.grid->IsCollectionFooterRefresh());
    QVERIFY(answer());
    // Page 2 adds the last 5.
    QCOMPARE(screen.shownRows(), 25);
    QVERIFY(screen.indicatorsIdle());
    QVERIFY(!screen.grid->IsCollectionHeaderRefresh() && !screen.grid->IsCollectionFooterRefresh());

    screen.pullUp(); // 25 rows held, fewer than 2 x 20
    // Still three requests: the pull-up after the short page sends nothing.
    QCOMPARE(screen.sent.size(), 3);
    QVERIFY(screen.indicatorsIdle());
}

void TestPagedListHost::requestsCarryThePageAsText_data()
{
    QTest::addColumn<QString>("sizeKey");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("firstPageRows");
    QTest::addColumn<bool>("asksPage2");

    // A size of 0 keeps the host's default for the key; a first page shorter than the page size
    // asks no page 2, as with 9 rows of 10.
    QTest::newRow("PageShowNumber") << "PageShowNumber" << 0 << 20 << true;
    QTest::newRow("ShowIndexNum") << "ShowIndexNum" << 0 << 19 << false;
    QTest::newRow("ShowIndexNumber, size 10") << "ShowIndexNumber" << 10 << 10 << true;
    QTest::newRow("size 10, page short by one") << "ShowIndexNumber" << 10 << 9 << false;
}

void TestPagedListHost::requestsCarryThePageAsText()
{
    QFETCH(QString, sizeKey);
    QFETCH(int, pageSize);
    QFETCH(int, firstPageRows);
    QFETCH(bool, asksPage2);

    PagedListHost host(sizeKey);
    if (pageSize > 0)
        host.setPageSize(pageSize);
    // The expected size text is read back from the host, whatever the key's default is.
    const QString size = QString::number(host.pageSize());
    QList<PageRequest> sent;
    host.setSender([&](const PageRequest &request) { sent << request; });

    host.reload();
    QCOMPARE(sent.size(), 1);
    const QString indexKey = QStringLiteral("PageIndex");
    QCOMPARE(sent[0].parameters, (QVariantMap{{indexKey, QStringLiteral("1")}, {sizeKey, size}}));
    // A page of firstPageRows empty maps; only how many rows it has matters here.
    QVERIFY(host.pageArrived(sent[0].ticket, QVariantList(firstPageRows, QVariantMap())));
    // Asks for page 2 only when page 1 was full.
    host.loadNextPage();
    QCOMPARE(sent.size(), asksPage2 ? 2 : 1);
    if (asksPage2)
        QCOMPARE(sent[1].parameters, (QVariantMap{{indexKey, QStringLiteral("2")}, {sizeKey, size}}));
}

void TestPagedListHost::aDroppedReplyLeavesTheIndicatorsToTheNewestRequest()
{
    ServerList server(45);
    TableScreen screen;
    QVERIFY(screen.show());
    screen.pullDown();
    QVERIFY(screen.host.pageArrived(screen.sent.last().ticket, server.page(screen.sent.last().parameters)));

    screen.pullUp();
    QVERIFY(screen.footer()->isRefreshing());
    screen.pullDown(); // supersedes the pull-up
    QVERIFY(screen.header()->isRefreshing());
    // The superseded pull-up's reply is refused and changes no rows.
    QVERIFY(!screen.host.pageArrived(screen.sent.at(1).ticket, server.page(screen.sent.at(1).parameters)));
    // Still loading: both keep spinning until the newest request has its outcome.
    QVERIFY(screen.header()->isRefreshing());
    QVERIFY(screen.footer()->isRefreshing());
    QCOMPARE(screen.shownRows(), 20);
    QVERIFY(screen.host.pageFailed(screen.sent.last().ticket));
    QVERIFY(screen.indicatorsIdle());
    // With both ended, the list settles with no inset left by the header or the footer.
    QVERIFY(waitForRest(screen.list()));
    QCOMPARE(screen.list()->contentInset(), QMarginsF());
}

void TestPagedListHost::aFurtherPageIsAppendedWithoutMeasuringHeldRows()
{
    ServerList server(45);
    TableScreen screen;
    QVERIFY(screen.show());
    auto answer = [&] {
        return screen.host.pageArrived(screen.sent.last().ticket, server.page(screen.sent.last().parameters));
    };
    screen.pullDown();
    QVERIFY(answer());
    QCOMPARE(screen.table->numberOfRows(0), 20);
    // Cleared so only the rows measured for the appended page are recorded.
    screen.measured.clear();

    screen.pullUp();
    QVERIFY(screen.footer()->isRefreshing());
    QVERIFY(screen.table->IsFooterRefresh());
    // The offset and row 19's cell are taken before the reply, to be compared after it.
    const QPointF offset = screen.table->contentOffset();
    TableViewCell *lastHeld = screen.table->cellForRow({0, 19});
    QVERIFY(lastHeld);
    QVERIFY(answer());

    // Only the new rows were measured, and the rows held kept their cells and place.
    QList<int> added;
    for (int row = 20; row < 40; ++row)
        added << row;
    QCOMPARE(screen.measured, added);
    QCOMPARE(screen.table->cellForRow({0, 19}), lastHeld);
    QCOMPARE(screen.table->contentOffset(), offset);
    QVERIFY(!screen.table->IsFooterRefresh());

    // The new rows follow the held ones, as a user scrolling on finds them.
    screen.table->scrollToRow({0, 39}, TableView::ScrollPosition::Bottom, false);
    // Waits until row 39 has a cell.
    QTRY_VERIFY(screen.table->cellForRow({0, 39}));
    QVERIFY(screen.table->cellForRow({0, 30}));
    QCOMPARE(screen.table->cellForRow({0, 30})->textLabel()->text(), server.items.at(30));
    QCOMPARE(screen.table->cellForRow({0, 39})->textLabel()->text(), server.items.at(39));

    // Page 1 again measures the list afresh.
    screen.measured.clear();
    screen.pullDown();
    QVERIFY(answer());
    // A fresh page 1 measures all 20 rows again, not only new ones.
    QCOMPARE(screen.measured.size(), 20);
}

void TestPagedListHost::pullChecksAndPagedRowsDecideThePullUp_data()
{
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<int>("pagedRows"); // of the 20 held, those that count towards full pages
    QTest::addColumn<bool>("asksPage2");

    QTest::newRow("reachable, full page") << true << 20 << true;
    QTest::newRow("unreachable") << false << 20 << false;
    QTest::newRow("rows shown apart make the page short") << true << 19 << false;
}

void TestPagedListHost::pullChecksAndPagedRowsDecideThePullUp()
{
    QFETCH(bool, reachable);
    QFETCH(int, pagedRows);
    QFETCH(bool, asksPage2);

    ServerList server(45);
    TableScreen screen;
    // When the check returns false, a pull-up asks nothing at all.
    screen.host.setPullUpCheck([&] { return reachable; });
    // Stands in for the held count in the full-page test, so 19 of 20 counts as a short page.
    screen.host.setPagedRowCount([&] { return pagedRows; });
    QVERIFY(screen.show());
    screen.pullDown();
    QVERIFY(screen.host.pageArrived(screen.sent.last().ticket, server.page(screen.sent.last().parameters)));
    screen.pullUp();
    QCOMPARE(screen.sent.size(), asksPage2 ? 2 : 1);
    // The footer spins only when a request was really sent.
    QCOMPARE(screen.footer()->isRefreshing(), asksPage2);
    QCOMPARE(screen.table->IsFooterRefresh(), asksPage2);
}

void TestPagedListHost::aRefusedPageIsAskedForAgain()
{
    ServerList server(27);
    TableScreen screen;
    // Asks past a short page, so a pull-up after page 2's 7 rows (27 - 20) still sends page 3.
    screen.host.setAsksPastShortPages(true);
    // Only a non-empty page is taken.
    screen.host.setPageAcceptance([](const QVariantList &page) { return !page.isEmpty(); });
    QVERIFY(screen.show());
    auto answer = [&] {
        return screen.host.pageArrived(screen.sent.last().ticket, server.page(screen.sent.last().parameters));
    };
    screen.pullDown();
    QVERIFY(answer());
    screen.pullUp();
    QVERIFY(answer()); // short, yet taken
    QCOMPARE(screen.shownRows(), 27);
    screen.pullUp(); // past the short page
    QCOMPARE(screen.sent.last().pageIndex, 3);
    QVERIFY(answer()); // empty: refused
    // The refused page 3 leaves the index at 2, so the next pull-up asks for page 3 again.
    QCOMPARE(screen.host.pageIndex(), 2);
    QVERIFY(screen.indicatorsIdle());
    QVERIFY(!screen.table->IsFooterRefresh());
    screen.pullUp();
    QCOMPARE(screen.sent.last().pageIndex, 3);
    QCOMPARE(screen.shownRows(), 27);
}

// A list with no first-page replacement: an empty page 1 shows the tip, and the next pull-up asks
// for page 1 again; once it brings rows, paging goes on from there.
void TestPagedListHost::anEmptyFirstPageNotHeldIsAskedForAgain()
{
    ServerList server(0);
    TableScreen screen;
    screen.host.setAsksPastShortPages(true);
    screen.host.setHoldsEmptyFirstPage(false);
    QVERIFY(screen.show());
    auto answer = [&] {
        return screen.host.pageArrived(screen.sent.last().ticket, server.page(screen.sent.last().parameters));
    };
    screen.host.reload(false);
    QVERIFY(answer());
    // An empty page 1 that is not held leaves the index at 0, so the next request is page 1 again.
    QCOMPARE(screen.host.pageIndex(), 0);
    QVERIFY(screen.tipInFront());
    QVERIFY(screen.indicatorsIdle());
    screen.pullUp();
    QCOMPARE(screen.sent.last().pageIndex, 1);
    // The server fills before the reply, so the repeated page 1 brings 20 of 25 rows.
    server = ServerList(25);
    QVERIFY(answer());
    QCOMPARE(screen.shownRows(), 20);
    QVERIFY(!screen.tip->isVisible());
    screen.pullUp();
    QCOMPARE(screen.sent.last().pageIndex, 2);
}

// Two tabs over one table, each paging on its own; an empty page keeps the rows held.
void TestPagedListHost::twoHostsTakeTurnsOnOneTable()
{
    ServerList server(45);
    TableScreen screen; // the first tab, attached
    PagedListHost other(QStringLiteral("PageShowNumber"));
    QList<PageRequest> otherSent;
    other.setSender([&](const PageRequest &request) { otherSent << request; });
    // An empty page then leaves the held rows in place instead of clearing them.
    screen.host.setKeepsRowsOnEmptyPage(true);
    QVERIFY(screen.show());
    screen.pullDown();
    QVERIFY(screen.host.pageArrived(screen.sent.last().ticket, server.page(screen.sent.last().parameters)));
    screen.pullDown();
    QVERIFY(screen.header()->isRefreshing());

    // The other tab comes to the table while the first one's page 1 is under way.
    screen.host.detach();
    other.attach(screen.table);
    // Detaching stops the first host's header and the table's flag, though its request is still
    // out.
    QVERIFY(screen.indicatorsIdle());
    QVERIFY(!screen.table->IsHeaderRefresh());
    screen.pullDown();
    // The pull now reaches only the other host.
    QCOMPARE(otherSent.size(), 1);
    QCOMPARE(screen.sent.size(), 2);

    // Back on the first tab, its answer (empty) ends nothing of the other's and keeps its rows.
    other.detach();
    screen.host.attach(screen.table);
    // The first host's pending page 1 arrives empty; the 20 rows and page 1 stay, and the other
    // host's request is left alone.
    QVERIFY(screen.host.pageArrived(screen.sent.last().ticket, {}));
    QCOMPARE(screen.host.rowCount(), 20);
    QCOMPARE(screen.host.pageIndex(), 1);
    QCOMPARE(screen.shownRows(), 20);
    QVERIFY(screen.indicatorsIdle());
}

void TestPagedListHost::clearingDropsTheRowsAndTheRequestUnderWay()
{
    ServerList server(45);
    GridScreen screen;
    QVERIFY(screen.show());
    screen.pullDown();
    QVERIFY(screen.host.pageArrived(screen.sent.last().ticket, server.page(screen.sent.last().parameters)));
    screen.pullUp();
    QVERIFY(screen.footer()->isRefreshing());
    // Drops the rows, stops the footer and brings the tip forward at once.
    screen.host.clearToEmpty();
    QCOMPARE(screen.shownRows(), 0);
    QVERIFY(screen.indicatorsIdle());
    QVERIFY(screen.tipInFront());
    // The page asked before the clear never lands.
    QVERIFY(!screen.host.pageArrived(screen.sent.last().ticket, server.page(screen.sent.last().parameters)));
    QCOMPARE(screen.shownRows(), 0);
    // An empty first page: a pull-up asks for nothing, a pull-down starts over.
    const qsizetype asked = screen.sent.size();
    screen.pullUp();
    // With an empty first page held, the pull-up asks nothing.
    QCOMPARE(screen.sent.size(), asked);
    screen.pullDown();
    QCOMPARE(screen.sent.size(), asked + 1);
    // The pull-down starts over from page 1.
    QCOMPARE(screen.sent.last().pageIndex, 1);
}

QTEST_MAIN(TestPagedListHost)
#include "tst_pagedlisthost.moc"
