/*
 * Exercises the place picker PositionViewController pushed onto a sample screen's navigation
 * stack, with Kits::mapStandIn supplying the position and answering nearby searches. Each test
 * resets the kits and builds a fresh window, then waits for the table to show a given row count.
 * Row 0 is the no-place entry, so a first page of 20 results shows 21 rows. Helpers drag the table
 * to page forward or start over, and read back which pages were searched, which rows carry a
 * visible check mark, and what the delegate was handed.
 */
#include "../platform/ui/SampleScreen.h"
#include "../platform/ui/scroll/ScrollTestSupport.h"
#include "Shots.h"
#include "TestHome.h"
#include "Touch.h"
#include "Waits.h"

#include "composer/PositionViewController.h"
#include "platform/kits/Kits.h"
#include "platform/kits/MapKit.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/scroll/RefreshFooter.h"
#include "platform/ui/scroll/RefreshHeader.h"
#include "platform/ui/scroll/TableViewCell.h"

#include <QLabel>
#include <QTest>

namespace {
// Records every name the picker hands back, in order, so a test can check both the name and that
// only one call came.
class Composer : public QObject, public PositionViewControllerDelegate
{
public:
    void selectCityName(const QString &name) override { chosen.append(name); }
    QStringList chosen;
};
} // namespace

// The place picker pushed over a screen, with the map stand-in's position and ~45 nearby estates.
class TestPositionViewController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void firstPageFromOnePosition();
    void pagesAndStartsOver();
    void choiceKeptOrFallsBack_data();
    void choiceKeptOrFallsBack();
    void tappingARowHandsItBack_data();
    void tappingARowHandsItBack();
    void failedSearchesChangeNothing_data();
    void failedSearchesChangeNothing();
    void lateResultsAfterLeavingAreDropped();
    void looksAt375And320();

private:
    // The choice is set only when not empty, so an empty choice leaves the picker's own default.
    // The push is unanimated.
    PositionViewController *open(const QString &choice = QString())
    {
        auto *picker = new PositionViewController;
        picker->setDelegate(&m_composer);
        if (!choice.isEmpty())
            picker->setSelectCityName(choice);
        m_nav->pushViewController(picker, false);
        return picker;
    }
    // Page index of each search sent, oldest first, as text for an easy list compare.
    QStringList searchedPages() const
    {
        QStringList pages;
        for (const NearbySearchOption &option : Kits::mapStandIn().searches())
            pages.append(QString::number(option.pageIndex));
        return pages;
    }
    // The row is scrolled to the middle first so its cell exists, and processEvents lets the table
    // lay it out before the cell is asked for.
    TableViewCell *row(PositionViewController *picker, int index)
    {
        MyTableview *table = picker->cityTable();
        table->scrollToRow({0, index}, TableView::ScrollPosition::Middle, false);
        QCoreApplication::processEvents();
        return table->cellForRow({0, index});
    }
    // Only cells on screen are looked at. A row counts as checked when its child label named check
    // is visible relative to the cell.
    QStringList checkedRows(PositionViewController *picker)
    {
        QStringList checked;
        for (TableViewCell *cell : picker->cityTable()->visibleCells()) {
            auto *mark = cell->findChild<QLabel *>(QStringLiteral("check"));
            if (mark && mark->isVisibleTo(cell))
                checked.append(cell->textLabel()->text());
        }
        return checked;
    }
    // Jumps to the bottom, then drags 300 points upward from 60 points above the screen's bottom
    // edge, pulling the footer to ask for the next page. It waits for the table to come to rest.
    void pullUp(PositionViewController *picker)
    {
        MyTableview *table = picker->cityTable();
        table->setContentOffset(table->maximumContentOffset());
        const int bottom = int(ScreenMetrics::H()) - 60;
        Touch::drag(m_window.get(), {187, bottom}, {187, bottom - 300}, 12, 16);
        ScrollTestSupport::waitForRest(table);
    }
    // From the top, a 300-point drag downward pulls the header.
    void pullDown(PositionViewController *picker)
    {
        MyTableview *table = picker->cityTable();
        table->setContentOffset({0, 0});
        Touch::drag(m_window.get(), {187, 120}, {187, 420}, 12, 16);
        ScrollTestSupport::waitForRest(table);
    }
    // True only when the table is shown and holds exactly rows rows.
    static bool listed(PositionViewController *picker, int rows)
    {
        return !picker->cityTable()->isHidden() && picker->cityTable()->numberOfRows(0) == rows;
    }

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<Window> m_window;
    NavigationController *m_nav = nullptr;
    Composer m_composer;
};

void TestPositionViewController::initTestCase()
{
    Animations::setEnabled(false);
}

void TestPositionViewController::init()
{
    m_home = std::make_unique<TestHome>();
    // The kits are reset so searches, answers and holds from the previous test are gone.
    Kits::reset();
    m_window = std::make_unique<Window>();
    m_nav = showSampleScreen(*m_window);
    m_composer.chosen.clear();
}

void TestPositionViewController::cleanup()
{
    m_window.reset();
    m_home.reset();
    // The screen size is restored, since looksAt375And320 changes it.
    ScreenMetrics::reset();
}

void TestPositionViewController::firstPageFromOnePosition()
{
    Kits::mapStandIn().setPosition(GeoCoordinate(31.2304, 121.4737));
    PositionViewController *picker = open();
    QCOMPARE(picker->navTitleViewButton()->title(), QStringLiteral("地点"));
    // Waiting for the position: busy, no list.
    QVERIFY(picker->cityTable()->isHidden());
    QVERIFY(picker->activity()->isAnimating());

    // 21 rows: the no-place row plus a full page of 20.
    QTRY_VERIFY(listed(picker, 21));
    QVERIFY(!picker->activity()->isAnimating());
    QCOMPARE(picker->cityArray().first(), QStringLiteral("不显示"));
    QCOMPARE(picker->cityArray().at(1), QStringLiteral("阳光花园小区"));
    QVERIFY(!Kits::mapStandIn().isUpdating());

    const QList<NearbySearchOption> searches = Kits::mapStandIn().searches();
    // One position gives exactly one search, page 1, with the fields below.
    QCOMPARE(searches.size(), 1);
    const NearbySearchOption &option = searches.first();
    QCOMPARE(option.pageIndex, 1);
    QCOMPARE(option.pageCapacity, 20);
    QCOMPARE(option.sortType, 1);
    QCOMPARE(option.radius, 1000);
    QCOMPARE(option.keyword, QStringLiteral("小区"));
    QCOMPARE(option.location.latitude(), 31.2304);
    QCOMPARE(option.location.longitude(), 121.4737);
    QCOMPARE(checkedRows(picker), QStringList{"不显示"});
}

void TestPositionViewController::pagesAndStartsOver()
{
    PositionViewController *picker = open();
    QTRY_VERIFY(listed(picker, 21));
    pullUp(picker);
    // Page 2 adds 20 rows (41). Page 3 adds only 5 (46), the last of the results near this
    // position.
    QTRY_VERIFY(listed(picker, 41));
    pullUp(picker);
    QTRY_VERIFY(listed(picker, 46));
    QCOMPARE(picker->cityArray().last(), QStringLiteral("嵩祝院小区"));
    QCOMPARE(searchedPages(), QStringList({"1", "2", "3"}));
    QTRY_VERIFY(!picker->cityTable()->refreshFooter()->isRefreshing());

    // A pull-down from page 3 starts over. Page 1 is searched again and the list goes back to 21
    // rows with the same first entries.
    pullDown(picker);
    QTRY_VERIFY(listed(picker, 21));
    QCOMPARE(searchedPages(), QStringList({"1", "2", "3", "1"}));
    QCOMPARE(picker->cityPage(), 1);
    QCOMPARE(picker->cityArray().first(), QStringLiteral("不显示"));
    QCOMPARE(picker->cityArray().at(1), QStringLiteral("阳光花园小区"));
    QTRY_VERIFY(!picker->cityTable()->refreshHeader()->isRefreshing());

    // On page 1 a pull-down only shows the list again.
    pullDown(picker);
    QTRY_VERIFY(!picker->cityTable()->refreshHeader()->isRefreshing());
    QCOMPARE(searchedPages().size(), 4);
    QVERIFY(listed(picker, 21));
}

void TestPositionViewController::choiceKeptOrFallsBack_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("checked");
    // A choice found on the first page stays checked. One found only on page 3, or not near at
    // all, falls back to the no-place row.
    QTest::newRow("nothing") << QString() << "不显示";
    QTest::newRow("on the first page") << "翠微小区"
                                       << "翠微小区";
    QTest::newRow("only on the third page") << "嵩祝院小区"
                                            << "不显示";
    QTest::newRow("not near at all") << "人民广场"
                                     << "不显示";
}

void TestPositionViewController::choiceKeptOrFallsBack()
{
    QFETCH(QString, choice);
    QFETCH(QString, checked);
    PositionViewController *picker = open(choice);
    QTRY_VERIFY(listed(picker, 21));
    QCOMPARE(picker->selectCityName(), checked);
    QCOMPARE(checkedRows(picker), QStringList{checked});
}

void TestPositionViewController::tappingARowHandsItBack_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("no place") << 0 << "不显示";
    QTest::newRow("an estate") << 3 << "和平里小区";
    // Row 20 is the last row of the first page.
    QTest::newRow("last of the page") << 20 << "丽都小区";
}

void TestPositionViewController::tappingARowHandsItBack()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    PositionViewController *picker = open(QStringLiteral("翠微小区"));
    QTRY_VERIFY(listed(picker, 21));
    TableViewCell *cell = row(picker, index);
    QVERIFY(cell);
    QCOMPARE(cell->textLabel()->text(), name);
    QVERIFY(Touch::tap(cell));
    // A tap hands the row's name to the delegate once and pops the picker, leaving only the sample
    // screen.
    QTRY_COMPARE(m_composer.chosen, QStringList{name});
    QTRY_COMPARE(m_nav->viewControllers().size(), 1);
}

void TestPositionViewController::failedSearchesChangeNothing_data()
{
    QTest::addColumn<bool>("sent");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("log");
    // Each failure logs its own message. ignoreMessage makes the test expect it rather than print
    // it.
    QTest::newRow("ambiguous start") << true << int(NearbySearchAmbiguousStart) << "起始点有歧义";
    QTest::newRow("no result") << true << int(NearbySearchNoResult) << "抱歉，未找到结果";
    QTest::newRow("not sent") << false << 0 << "周边检索发送失败";
}

void TestPositionViewController::failedSearchesChangeNothing()
{
    QFETCH(bool, sent);
    QFETCH(int, error);
    QFETCH(QString, log);
    Kits::mapStandIn().setSearchAnswer(sent, error);
    QTest::ignoreMessage(QtDebugMsg, log.toUtf8());
    PositionViewController *picker = open();
    QTRY_COMPARE(Kits::mapStandIn().searches().size(), 1);
    // For 200 ms the table must stay hidden. A failed first page never shows the list and the
    // indicator keeps turning.
    QVERIFY(Waits::holdsFor(200, [picker] { return picker->cityTable()->isHidden(); }));
    QVERIFY(picker->activity()->isAnimating());
    QCOMPARE(picker->cityArray(), QStringList{"不显示"});

    // A failed later page keeps the rows held and the footer turning.
    Kits::mapStandIn().setSearchAnswer(true);
    m_nav->popViewController(false);
    picker = open();
    QTRY_VERIFY(listed(picker, 21));
    Kits::mapStandIn().setSearchAnswer(sent, error);
    QTest::ignoreMessage(QtDebugMsg, log.toUtf8());
    pullUp(picker);
    // Three searches: the failed first opening, the new page 1, and the failed page 2.
    QTRY_COMPARE(Kits::mapStandIn().searches().size(), 3);
    QVERIFY(Waits::holdsFor(200, [picker] { return listed(picker, 21); }));
    // The list keeps its 21 rows while cityPage reads 2.
    QCOMPARE(picker->cityPage(), 2);
}

void TestPositionViewController::lateResultsAfterLeavingAreDropped()
{
    // Answers are held until releaseSearches, so the picker is left while its first search is
    // still pending.
    Kits::mapStandIn().setHoldSearches(true);
    PositionViewController *picker = open(QStringLiteral("翠微小区"));
    QTRY_COMPARE(Kits::mapStandIn().searches().size(), 1);
    QVERIFY(Touch::tap(picker->leftBarButton()));
    QTRY_COMPARE(m_nav->viewControllers().size(), 1);
    Kits::mapStandIn().releaseSearches();
    QCoreApplication::processEvents();
    // The late answer reaches no one: the delegate was never handed a name.
    QVERIFY(m_composer.chosen.isEmpty());
}

void TestPositionViewController::looksAt375And320()
{
    // Each size gets a new window, since ScreenMetrics is set before the window is built.
    for (const QSize size : {QSize(375, 667), QSize(320, 568)}) {
        ScreenMetrics::setSize(QSizeF(size));
        m_window = std::make_unique<Window>();
        m_nav = showSampleScreen(*m_window);
        PositionViewController *picker = open(QStringLiteral("翠微小区"));
        QTRY_VERIFY(listed(picker, 21));
        QCOMPARE(picker->cityTable()->width(), size.width());
        // The table spans the full width and the screen height less 64 points.
        QCOMPARE(picker->cityTable()->height(), size.height() - 64);
        Shots::save(m_window.get(), "composer", QStringLiteral("place-picker-%1").arg(size.width()));
    }
}

QTEST_MAIN(TestPositionViewController)
#include "tst_positionviewcontroller.moc"
