/*
 * Tests RDN_ContainerBar, a row of titles with a cursor and a "+" drop button, by placing it on a
 * plain screen in a real window. Each test gets a fresh TestHome in init and shows a BarHost. Its
 * viewDidLoad builds the parameter from its titles and an empty later list, then lays the bar 40
 * points tall at y 64 across the screen. As the bar's delegate, the host records each index the
 * bar reports and each drop tap. Animations are switched off once for the whole case, so scrolls,
 * cursor moves and colour changes take effect at once.
 */
#include "../core/ShellTestKit.h"
#include "TestHome.h"

#include "circles/RDN_ContainerBar.h"
#include "circles/RDN_ContainerBarParam.h"
#include "kit/ui/Palette.h"
#include "platform/ui/Animations.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/ScrollView.h"

using namespace ShellTestKit;

namespace {

// A bar on a plain screen, recording the titles it hands on.
class BarHost : public ViewController, public RDN_ContainerBarDelegate
{
public:
    // The titles are kept until viewDidLoad, because the bar is built only once the view loads.
    explicit BarHost(QStringList titles) : m_titles(std::move(titles)) {}
    RDN_ContainerBar *bar = nullptr;
    QList<qint64> chosen;
    int drops = 0;
    void rdn_ContainerBar_clickIndex(RDN_ContainerBar *, qint64 index, bool) override
    {
        // Only the index is kept; no test here uses the flag that comes with it.
        chosen.append(index);
    }
    void rdn_ContainerBar_clickDrop(RDN_ContainerBar *, Button *) override { ++drops; }

protected:
    void viewDidLoad() override
    {
        // The factory's result is copied into a new shared parameter, so the bar holds its own
        // copy.
        auto param = std::make_shared<RDN_ContainerBarParam>(
            *RDN_ContainerBarParam::getRDN_ContainerViewParamWithTitles(m_titles, {}));
        bar = new RDN_ContainerBar(QRect(0, 64, int(ScreenMetrics::W()), 40), param, view());
        bar->setDelegate(this);
        bar->show();
    }

private:
    QStringList m_titles;
};

} // namespace

class TestRDNContainerBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void init() { m_home = std::make_unique<TestHome>(); }
    void cleanup()
    {
        // The window goes first, so the screen and its bar are destroyed while the TestHome made
        // in init still exists.
        m_window.reset();
        m_home.reset();
    }

    void emptyListBuildsNoItems();
    void fewTitlesShareTheRow();
    void manyTitlesTakeTheWidestAndScroll();
    void choosingKeepsTheTitleNearTheMiddle_data();
    void choosingKeepsTheTitleNearTheMiddle();
    void dropButtonToggles();
    void pullingTheFirstPageRightBlendsOnlyTheFirstItem();
    void springingBackOntoTheFirstPageKeepsItChosen();

private:
    BarHost *show(const QStringList &titles)
    {
        auto *host = new BarHost(titles);
        // m_window keeps the window until cleanup, and the returned host is used only within the
        // test.
        m_window = showInWindow(host);
        return host;
    }
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MyWindow> m_window;
};

void TestRDNContainerBar::emptyListBuildsNoItems()
{
    BarHost *host = show({});
    QVERIFY(host->bar->items().isEmpty());
    QVERIFY(!host->bar->cursorView()->isVisible());
    // With no titles, updating the container must not report any choice to the delegate.
    host->bar->updateContainer();
    QVERIFY(host->chosen.isEmpty());
}

void TestRDNContainerBar::fewTitlesShareTheRow()
{
    BarHost *host = show({"推荐", "素描圈"});
    const QList<RDN_ContainerBarItem *> items = host->bar->items();
    QCOMPARE(items.size(), 2);
    // The row spans the window less the 50 points at its right end, where the drop button sits.
    // Two titles split that width between them, so the content is exactly as wide as the row and
    // nothing scrolls.
    const int visible = m_window->width() - 50;
    QCOMPARE(host->bar->itemsView()->width(), visible);
    QCOMPARE(items.at(0)->width() + items.at(1)->width(), visible);
    QCOMPARE(host->bar->itemsView()->contentSize().width(), double(visible));
    // The first title is current: focus colour and size, the cursor under it.
    QCOMPARE(items.at(0)->button()->currentTitleColor(), Palette::accentRed);
    QCOMPARE(items.at(0)->button()->titleFont().pixelSize(), 15);
    QCOMPARE(items.at(1)->button()->titleFont().pixelSize(), 13);
    QCOMPARE(host->bar->cursorView()->geometry().x(), 0);
    QCOMPARE(host->bar->cursorView()->width(), items.at(0)->width());
    // The drop button "+" at the right end.
    QCOMPARE(host->bar->dropButton()->currentTitle(), QStringLiteral("+"));
    QCOMPARE(View::frameInWindow(host->bar->dropButton()).right(), double(m_window->width()));
}

void TestRDNContainerBar::manyTitlesTakeTheWidestAndScroll()
{
    const QStringList titles{"推荐", "素描圈", "色彩圈", "声乐圈", "书法圈", "舞蹈圈", "播音主持圈"};
    BarHost *host = show(titles);
    const double widest = host->bar->calcBarItemTitleWidth();
    // With seven titles, the width from calcBarItemTitleWidth is more than a seventh of the row.
    // Every item therefore takes that width, within a point of rounding, and the content outgrows
    // the row.
    QVERIFY(widest > (m_window->width() - 50) / 7.0);
    for (RDN_ContainerBarItem *item : host->bar->items())
        QVERIFY(qAbs(item->width() - widest) <= 1);
    QVERIFY(host->bar->itemsView()->contentSize().width() > host->bar->itemsView()->width());
}

void TestRDNContainerBar::choosingKeepsTheTitleNearTheMiddle_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("offset"); // "start", "end" or "middle"
    // Index 1 leaves the row at its start, index 9 pushes it to its end, and index 5 lands in
    // between.
    QTest::newRow("an early title") << 1 << "start";
    QTest::newRow("a middle title") << 5 << "middle";
    QTest::newRow("the last title") << 9 << "end";
}

void TestRDNContainerBar::choosingKeepsTheTitleNearTheMiddle()
{
    QFETCH(int, index);
    QFETCH(QString, offset);
    QStringList titles;
    for (int i = 0; i < 10; ++i)
        titles << QStringLiteral("圈子%1号").arg(i);
    BarHost *host = show(titles);
    RDN_ContainerBar *bar = host->bar;
    ScrollView *row = bar->itemsView();
    // Bring the title into view first, as a user would.
    if (index > 3)
        bar->updateContainerClickIndex(index - 1);
    // Titles after the fourth are first scrolled into view through updateContainerClickIndex(index
    // - 1). Whatever that reports is cleared, so only the tap is counted.
    host->chosen.clear();
    // Waiting for the window to be exposed makes sure the tap reaches the item.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    tap(bar->barItemWithIndex(index));
    QTRY_COMPARE(host->chosen, QList<qint64>{index});
    QVERIFY(bar->barItemWithIndex(index)->selected());
    // This is the furthest the row can scroll: the content width less the row's own width.
    const double maxOffset = row->contentSize().width() - row->width();
    if (offset == "start") {
        QCOMPARE(row->contentOffset().x(), 0.);
    } else if (offset == "end") {
        QCOMPARE(row->contentOffset().x(), maxOffset);
    } else {
        // half is the number of whole items that fit in half the row. For example, a row 4.6 items
        // wide gives int(2.3) = 2, so choosing index 5 should scroll by 3 item widths and leave
        // two items to its left.
        const double half = int(row->width() / bar->barItemWidth() * 0.5);
        QCOMPARE(row->contentOffset().x(), (index - half) * bar->barItemWidth());
    }
    // The cursor ends under the chosen title.
    QCOMPARE(bar->cursorView()->geometry().right(), bar->barItemWithIndex(index)->geometry().right());
}

void TestRDNContainerBar::dropButtonToggles()
{
    BarHost *host = show({"推荐", "素描圈"});
    // One tap reports once and leaves the button selected; rotateDropBtnDuring then clears the
    // selection.
    tap(host->bar->dropButton());
    QCOMPARE(host->drops, 1);
    QVERIFY(host->bar->dropButton()->isSelected());
    host->bar->rotateDropBtnDuring(0.1);
    QVERIFY(!host->bar->dropButton()->isSelected());
}

void TestRDNContainerBar::pullingTheFirstPageRightBlendsOnlyTheFirstItem()
{
    BarHost *host = show({"推荐", "素描圈", "色彩圈"});
    RDN_ContainerBar *bar = host->bar;
    const QColor second = bar->barItemWithIndex(1)->button()->currentTitleColor();
    // A negative offset pulls the first page right, past its start. The title to its right keeps
    // its colour, while the first title loses its full accent.
    bar->beginDynamicChangeStateOffsetX(-30, 0, 200);
    bar->dynamicChangeStateOffsetX(-30, 200);
    QCOMPARE(bar->barItemWithIndex(1)->button()->currentTitleColor(), second);
    QVERIFY(bar->barItemWithIndex(0)->button()->currentTitleColor() != Palette::accentRed);
}

void TestRDNContainerBar::springingBackOntoTheFirstPageKeepsItChosen()
{
    BarHost *host = show({"推荐", "素描圈", "色彩圈"});
    RDN_ContainerBar *bar = host->bar;
    const QColor plain = bar->barItemWithIndex(1)->button()->currentTitleColor();
    // This is the same pull as in the test above. Offsets -12 and then 0 bring the pages back, and
    // endDynamicChangeStateOffsetX closes the gesture. After that, the first title has its full
    // accent again and the second has the colour it had before the pull.
    bar->beginDynamicChangeStateOffsetX(-30, 0, 200);
    bar->dynamicChangeStateOffsetX(-30, 200);
    // Let go, the pages come back to their start, moving towards the next page as they do.
    bar->dynamicChangeStateOffsetX(-12, -18);
    bar->dynamicChangeStateOffsetX(0, -12);
    bar->endDynamicChangeStateOffsetX(0, 0);
    QCOMPARE(bar->barItemWithIndex(0)->button()->currentTitleColor(), Palette::accentRed);
    QCOMPARE(bar->barItemWithIndex(1)->button()->currentTitleColor(), plain);
    // The cursor is back under the first title.
    const QRect first = bar->barItemWithIndex(0)->geometry();
    // Only the cursor's horizontal centre is tested, placed at the item's own mid height, so the
    // cursor's vertical position does not matter.
    QVERIFY(first.contains(QPoint(bar->cursorView()->geometry().center().x(), first.center().y())));
}

// QTEST_MAIN builds the application object these widget tests run under.
QTEST_MAIN(TestRDNContainerBar)
#include "tst_rdn_containerbar.moc"
