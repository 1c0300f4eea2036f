/*
 * Checks the table with pull-to-refresh. A header and a footer are attached with the list's
 * loading texts, and each one raises a flag on the table and calls its delegate method when
 * started by a drag or from code. Screen wires a phone-sized table to an Owner that counts both
 * calls. endRefresh plays the owner's part of finishing a load by lowering each raised flag and
 * ending its control. The tests cover a missing delegate, a delegate that answers only the header,
 * a deleted delegate, ending both controls at once and ending with no flag raised.
 */
#include "../../platform/ui/scroll/ScrollTestSupport.h"

#include "kit/list/MyTableview.h"
#include "platform/ui/scroll/RefreshFooter.h"
#include "platform/ui/scroll/RefreshHeader.h"
#include "platform/ui/scroll/TableViewCell.h"

#include "Waits.h"

#include <QLabel>
#include <QTest>

using namespace ScrollTestSupport;

namespace {

// A screen-like owner: rows to show, refresh calls counted, and the shared ending.
class Owner : public QObject, public MyTableViewDelegate, public TableViewDataSource
{
public:
    int rows = 40;
    int pulls = 0;
    int dropDowns = 0;
    void PullRefreshData() override { ++pulls; }
    void TheDrop_downRefreshData() override { ++dropDowns; }
    // The row count is read on every reload, so raising rows and reloading adds a page.
    int numberOfRows(TableView *, int) override { return rows; }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
    {
        TableViewCell *cell = table->dequeueReusableCell(QStringLiteral("cell"));
        // A queued cell is reused when one is available; otherwise a new one is made with the same
        // identifier.
        if (!cell)
            cell = new TableViewCell(QStringLiteral("cell"));
        cell->textLabel()->setText(QStringLiteral("第 %1 行").arg(path.row + 1));
        return cell;
    }
};

// Answers the pull-down only.
class HeaderOnlyOwner : public QObject, public MyTableViewDelegate
{
public:
    int pulls = 0;
    void PullRefreshData() override { ++pulls; }
};

// A phone-sized table with the owner as its data source and refresh delegate, rows loaded.
struct Screen
{
    // owner is declared first, so the table is destroyed before the owner it points to. The two
    // members in this order are also what the structured bindings in the tests unpack.
    Owner owner;
    MyTableview table{QRect(0, 0, 375, 667), TableView::Style::Plain};
    Screen()
    {
        table.setDataSource(&owner);
        table.setMyTableDelegate(&owner);
        table.reloadData();
    }
    bool show()
    {
        table.show();
        return QTest::qWaitForWindowExposed(&table);
    }
};

// What every owner does once a load is handled (or not started): clear each raised flag,
// then end its control.
void endRefresh(MyTableview *table)
{
    if (table->IsHeaderRefresh()) {
        table->setIsHeaderRefresh(false);
        table->refreshHeader()->endRefreshing();
    }
    if (table->IsFooterRefresh()) {
        table->setIsFooterRefresh(false);
        table->refreshFooter()->endRefreshing();
    }
}

} // namespace

class TestMyTableview : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void attachesBothControlsWithTheListTexts();
    void pullingDownRaisesTheFlagAndCallsTheDelegate();
    void pullingUpPastTheEndCallsForTheNextPage();
    void startingTheHeaderFromCodeActsAsAPull();
    void withoutADelegateTheFlagIsStillRaised();
    void aDelegateWithoutTheFooterCallGetsNothing();
    void oneEndingClearsBothFlagsAndStopsBothControls();
    void endingWithNoFlagTouchesNeitherControl();
    void theDelegateIsNotKeptAlive();
    void grabRefreshingTable();
};

void TestMyTableview::attachesBothControlsWithTheListTexts()
{
    MyTableview table(QRect(0, 64, 375, 603), TableView::Style::Plain);
    QCOMPARE(table.geometry(), QRect(0, 64, 375, 603));
    QCOMPARE(table.style(), TableView::Style::Plain);
    QVERIFY(table.refreshHeader());
    QVERIFY(table.refreshFooter());
    QCOMPARE(table.refreshHeader()->refreshingText(), QStringLiteral("数据加载中.."));
    QCOMPARE(table.refreshFooter()->refreshingText(), QStringLiteral("加载更多数据中.."));
    // The prompts stay the control's own.
    ScrollView plain;
    // The table sets only the loading texts; the pull and release prompts must match those of a
    // control on a plain scroll view.
    QCOMPARE(table.refreshHeader()->pullText(), RefreshHeader(&plain).pullText());
    QCOMPARE(table.refreshFooter()->releaseText(), RefreshFooter(&plain).releaseText());
    QVERIFY(!table.IsHeaderRefresh());
    QVERIFY(!table.IsFooterRefresh());
    // A new table has no delegate.
    QCOMPARE(table.myTableDelegate(), nullptr);
}

void TestMyTableview::pullingDownRaisesTheFlagAndCallsTheDelegate()
{
    Screen screen;
    auto &[owner, table] = screen;
    QVERIFY(screen.show());
    // Dragging 300 points down from y 100 pulls past the top and starts the header, which must
    // then show the loading text.
    drag(&table, {180, 100}, {0, 300});
    QVERIFY(table.IsHeaderRefresh());
    QVERIFY(!table.IsFooterRefresh());
    QCOMPARE(owner.pulls, 1);
    QCOMPARE(owner.dropDowns, 0);
    QVERIFY(table.refreshHeader()->isRefreshing());
    QCOMPARE(table.refreshHeader()->currentText(), QStringLiteral("数据加载中.."));
}

void TestMyTableview::pullingUpPastTheEndCallsForTheNextPage()
{
    Screen screen;
    auto &[owner, table] = screen;
    // The table is scrolled to the end before it is shown, so the drag up reaches past it to the
    // footer.
    table.setContentOffset(table.maximumContentOffset());
    QVERIFY(screen.show());
    drag(&table, {180, 600}, {0, -300});
    QVERIFY(table.IsFooterRefresh());
    QVERIFY(!table.IsHeaderRefresh());
    QCOMPARE(owner.dropDowns, 1);
    QCOMPARE(owner.pulls, 0);

    // The next page arrives; the owner reloads and ends: the new rows follow in place.
    owner.rows = 60;
    // The reload comes before the ending, so when the footer's inset goes away the 20 extra rows
    // are already below. The offset therefore ends under the new, larger maximum.
    table.reloadData();
    endRefresh(&table);
    QVERIFY(!table.IsFooterRefresh());
    QVERIFY(waitForRest(&table));
    QCOMPARE(table.contentInset().bottom(), 0.0);
    QVERIFY(table.contentOffset().y() < table.maximumContentOffset().y());
}

void TestMyTableview::startingTheHeaderFromCodeActsAsAPull()
{
    Owner owner;
    MyTableview table;
    table.setMyTableDelegate(&owner);
    // Starting from code counts as a pull; a second start while refreshing must not call the
    // delegate again.
    table.refreshHeader()->beginRefreshing();
    QVERIFY(table.IsHeaderRefresh());
    QCOMPARE(owner.pulls, 1);
    table.refreshHeader()->beginRefreshing(); // already refreshing: no second load
    QCOMPARE(owner.pulls, 1);
}

void TestMyTableview::withoutADelegateTheFlagIsStillRaised()
{
    MyTableview table(QRect(0, 0, 375, 667), TableView::Style::Plain);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    drag(&table, {180, 100}, {0, 300});
    QVERIFY(table.IsHeaderRefresh());
    QVERIFY(waitForRest(&table));
    // Nobody ends it: it keeps refreshing, in view.
    Waits::holdsFor(200, [&] {
        return table.refreshHeader()->isRefreshing() &&
               table.contentOffset().y() == -table.refreshHeader()->height() * 1.0;
    });
    QVERIFY(table.refreshHeader()->isRefreshing());
    QCOMPARE(table.contentOffset().y(), -table.refreshHeader()->height() * 1.0);
}

void TestMyTableview::aDelegateWithoutTheFooterCallGetsNothing()
{
    HeaderOnlyOwner owner;
    MyTableview table;
    table.setMyTableDelegate(&owner);
    // HeaderOnlyOwner does not answer the footer call, yet the footer still starts and raises its
    // flag, and the header count stays at 0.
    table.refreshFooter()->beginRefreshing();
    QVERIFY(table.IsFooterRefresh());
    QCOMPARE(owner.pulls, 0);
    QVERIFY(table.refreshFooter()->isRefreshing());
}

void TestMyTableview::oneEndingClearsBothFlagsAndStopsBothControls()
{
    Screen screen;
    auto &[owner, table] = screen;
    table.refreshFooter()->beginRefreshing(); // a pull-up is still loading ...
    table.refreshHeader()->beginRefreshing(); // ... when the list is pulled down
    QVERIFY(table.IsHeaderRefresh() && table.IsFooterRefresh());
    QCOMPARE(owner.pulls, 1);
    QCOMPARE(owner.dropDowns, 1);

    endRefresh(&table);
    QVERIFY(!table.IsHeaderRefresh() && !table.IsFooterRefresh());
    QVERIFY(!table.refreshHeader()->isRefreshing());
    QVERIFY(!table.refreshFooter()->isRefreshing());
    // Ending both controls removes both insets, and the list settles back to the top.
    QCOMPARE(table.contentInset(), QMarginsF());
    QVERIFY(waitForRest(&table));
    QCOMPARE(table.contentOffset(), QPointF(0, 0));
}

void TestMyTableview::endingWithNoFlagTouchesNeitherControl()
{
    MyTableview table;
    table.refreshHeader()->beginRefreshing();
    // endRefresh acts only on raised flags, so the header control is left running.
    table.setIsHeaderRefresh(false); // an owner cleared the flag without ending the control
    endRefresh(&table);
    QVERIFY(table.refreshHeader()->isRefreshing());
    QVERIFY(!table.refreshFooter()->isRefreshing());
}

void TestMyTableview::theDelegateIsNotKeptAlive()
{
    MyTableview table;
    auto *owner = new Owner;
    table.setMyTableDelegate(owner);
    // Once the owner is gone, the table reports no delegate, and starting the header afterwards
    // must not call into the deleted owner.
    delete owner;
    QCOMPARE(table.myTableDelegate(), nullptr);
    table.refreshHeader()->beginRefreshing(); // no call into the deleted owner
    QVERIFY(table.IsHeaderRefresh());
}

void TestMyTableview::grabRefreshingTable()
{
    Screen screen;
    auto &table = screen.table;
    QVERIFY(screen.show());
    table.refreshHeader()->beginRefreshing();
    QVERIFY(waitForRest(&table));
    shoot(&table, QStringLiteral("mytableview_header_refreshing"));
    endRefresh(&table);
    QVERIFY(waitForRest(&table));
    // The drag is given false, and the button is released by hand afterwards at 100 + 120 = 220,
    // so the screenshot catches the header mid-pull.
    drag(&table, {180, 100}, {0, 120}, false);
    shoot(&table, QStringLiteral("mytableview_header_pulling"));
    QTest::mouseRelease(&table, Qt::LeftButton, {}, {180, 220});
}

QTEST_MAIN(TestMyTableview)
#include "tst_mytableview.moc"
