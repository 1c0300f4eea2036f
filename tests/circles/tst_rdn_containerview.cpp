/*
 * Drives RDN_ContainerView, a title bar over paged content with an edit panel behind the drop
 * button. It does so through Host, which gives one Label page per title and records what the
 * container asks of it. init makes a fresh TestHome and caches seven typed circles, and
 * Host::viewDidLoad stores its lists before building the parameter. Tests use ShellTestKit taps,
 * presses and drags to check the panel's grid, edit mode, moves between the bar and later lists,
 * and when lists are saved or a rebuild is requested. cleanup turns animations off and resets the
 * screen size, because single tests change both.
 */
#include "../core/ShellTestKit.h"
#include "TestHome.h"
#include "Waits.h"

#include "circles/RDN_ContainerBar.h"
#include "circles/RDN_ContainerBarParam.h"
#include "circles/RDN_ContainerView.h"
#include "kit/ui/Palette.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/ScrollView.h"

using namespace ShellTestKit;

namespace {

// A screen that hosts one container as the circles tab does: a page per title, and a record of
// what the container asked of it.
class Host : public ViewController, public RDN_ContainerViewOwner, public RDN_ContainerViewDelegate
{
public:
    explicit Host(QStringList titles, QStringList later = {})
        : m_titles(std::move(titles)), m_later(std::move(later))
    {
    }

    RDN_ContainerView *container = nullptr;
    QList<QWidget *> pages;
    QStringList loaded;
    bool editViewShown = false;
    bool tabBarHidden = false;
    int rebuilds = 0;
    QStringList opened;
    QString shownTitle;

    QString selectedTabTitle() const override { return shownTitle; }
    void setShowEditView(bool open) override { editViewShown = open; }
    void hiddenTabbar(bool hidden) override { tabBarHidden = hidden; }
    void createView() override { ++rebuilds; }
    void openCircleSearch() override { opened.append("search"); }
    void openCircleCreation() override { opened.append("create"); }

    QList<QWidget *>
    rdn_ContainerView_updateContainerViewLayoutWithTitlesArr(RDN_ContainerView *,
                                                             const QStringList &titles) override
    {
        // tabBarHidden therefore reads false after any relayout, not only after
        // hiddenTabbar(false).
        tabBarHidden = false;
        // Pages are made only on the first request, and the same list is returned afterwards. A
        // title added to the bar later therefore has no page of its own, which
        // aTitleWithoutAPageShowsNothing relies on.
        if (pages.isEmpty()) {
            for (const QString &title : titles) {
                auto *page = new Label(QStringLiteral("page ") + title);
                page->setTextAlignment(Qt::AlignCenter);
                page->setObjectName(title);
                pages.append(page);
            }
        }
        return pages;
    }
    void rdn_ContainerView_loadContentForCurrentView(RDN_ContainerView *, QWidget *page,
                                                     qint64 index) override
    {
        // Entries read "title@index", for example "色彩圈@2". shownTitle follows the last page loaded
        // and is what selectedTabTitle reports back.
        loaded.append(QStringLiteral("%1@%2").arg(page->objectName()).arg(index));
        shownTitle = page->objectName();
    }

protected:
    void viewDidLoad() override
    {
        // The lists are stored first so the parameter reads them back. With a later list the
        // counts differ and m_titles become the bar list; without one they add up and the stored
        // order, again m_titles, is kept. Either way, the later list comes from storage.
        RDN_ContainerView::saveContainerBarTitlesArr(m_titles, m_later);
        auto param = RDN_ContainerBarParam::getRDN_ContainerViewParamWithTitles(m_titles, {});
        container = new RDN_ContainerView(
            QRect(0, 64, int(ScreenMetrics::W()), int(ScreenMetrics::H()) - 64 - 49), param, this, view());
        // The first title starts as the shown one, so the panel marks it as current.
        shownTitle = m_titles.value(0);
        container->setDelegate(this);
        container->show();
    }

private:
    QStringList m_titles, m_later;
};

// Seven circles with types; "推荐" (type 0) is drawn grey and has no badge.
void cacheCircles()
{
    // QVERIFY in a helper returns only from this function, but the failure is still recorded
    // against the test.
    QVERIFY(RDN_ContainerView::saveClubCache(QStringLiteral(
        R"({"ClubList":[{"ClubID":"1","ClubName":"推荐","ClubType":"0"},{"ClubID":"5","ClubName":"素描圈","ClubType":"2"},)"
        R"({"ClubID":"6","ClubName":"色彩圈","ClubType":"2"},{"ClubID":"7","ClubName":"声乐圈","ClubType":"1"},)"
        R"({"ClubID":"8","ClubName":"书法圈","ClubType":"1"},{"ClubID":"9","ClubName":"舞蹈圈","ClubType":"1"},)"
        R"({"ClubID":"10","ClubName":"播音主持圈","ClubType":"1"}]})")));
}

// Slices of this list give the bar list (mid(0, n)) and the later list (mid(n)) in the tests.
const QStringList seven{"推荐", "素描圈", "色彩圈", "声乐圈", "书法圈", "舞蹈圈", "播音主持圈"};

QStringList titlesOf(const QList<RDN_ContainerBarItem *> &items)
{
    QStringList out;
    for (const RDN_ContainerBarItem *item : items)
        out.append(item->title());
    return out;
}

QStringList storedBar()
{
    return RDN_ContainerView::readContainerBarTitlesArr().value_or(QStringList{"<none>"});
}

QStringList storedLater()
{
    return RDN_ContainerView::readContainerBarLaterTitlesArr().value_or(QStringList{"<none>"});
}

QRectF inWindow(const QWidget *view)
{
    return View::frameInWindow(view);
}

} // namespace

class TestRDNContainerView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void init()
    {
        m_home = std::make_unique<TestHome>();
        cacheCircles();
    }
    void cleanup()
    {
        m_window.reset();
        m_home.reset();
        // One test turns animations on and another resizes the screen, so both are put back before
        // the next test.
        Animations::setEnabled(false);
        ScreenMetrics::setSize(ScreenMetrics::defaultSize);
    }

    void panelColumnsFollowTheWindowWidth_data();
    void panelColumnsFollowTheWindowWidth();
    void oneTapOnCloseCloses();
    void editModeShowsTheTipAndBadgesAndSavesOnEnd();
    void badgeReactsOnPressTitleOnRelease();
    void movingTheLoneLastRowItemRaisesTheLaterArea();
    void laterItemJoinsTheEndOfTheBar();
    void dragSortingReordersTheBarList();
    void longPressOutsideEditModeDoesNothing();
    void tappingABarItemOutsideEditModeShowsThatChannel();
    void moreAndCreateCloseSaveAndOpen_data();
    void moreAndCreateCloseSaveAndOpen();
    void rebuildAskedOnlyAfterTheEditButton();
    void aJumpCrossesOnePageThenPagesAreInListOrder();
    void nextTitleScrollsStraightThere();
    void pagingByHandMovesTheBarAndGivesFullFocus();
    void emptyBarShowsNothingAndSendsNothing();
    void aTitleWithoutAPageShowsNothing();

private:
    Host *show(QStringList titles, QStringList later = {})
    {
        auto *host = new Host(std::move(titles), std::move(later));
        m_window = showInWindow(host);
        return host;
    }
    void openPanel(Host *host)
    {
        // The panel is opened through the drop button, as a user would open it, and must be open
        // afterwards.
        tap(host->container->containerBar()->dropButton());
        QVERIFY(host->container->isEditViewOpen());
    }

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MyWindow> m_window;
};

void TestRDNContainerView::panelColumnsFollowTheWindowWidth_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<int>("columns");
    // A 375-point screen fits four columns and a 320-point screen fits three.
    QTest::newRow("375") << ScreenMetrics::defaultSize << 4;
    QTest::newRow("320") << ScreenMetrics::narrowSize << 3;
}

void TestRDNContainerView::panelColumnsFollowTheWindowWidth()
{
    QFETCH(QSizeF, screen);
    QFETCH(int, columns);
    ScreenMetrics::setSize(screen);
    // Five circles go in the bar and two in the later list, so the bar list runs onto a second row
    // at either width.
    Host *host = show(seven.mid(0, 5), seven.mid(5));
    openPanel(host);
    const auto &items = host->container->barListItems();
    QCOMPARE(titlesOf(items), seven.mid(0, 5));
    // The first row holds `columns` items; the next one starts a new row.
    for (int i = 1; i < columns; ++i)
        QCOMPARE(inWindow(items.at(i)).y(), inWindow(items.at(0)).y());
    // Rows are 40 points apart, and each new row starts under the first column, which sits 20
    // points from the window's left edge.
    QCOMPARE(inWindow(items.at(columns)).y(), inWindow(items.at(0)).y() + 40);
    QCOMPARE(inWindow(items.at(columns)).x(), inWindow(items.at(0)).x());
    QCOMPARE(inWindow(items.at(0)).x(), 20.);
    // Later circles sit under their heading, below the bar list.
    QCOMPARE(titlesOf(host->container->laterItems()), seven.mid(5));
    QVERIFY(inWindow(host->container->laterItems().first()).top() > inWindow(items.last()).bottom());
    // Grey for the type-0 circle, the accent for the shown channel.
    QCOMPARE(items.at(0)->button()->currentTitleColor(), Palette::accentRed);
    QCOMPARE(items.at(1)->button()->currentTitleColor(), QColor(Qt::black));
    QCOMPARE(host->tabBarHidden, true);
    QCOMPARE(host->editViewShown, true);
    // Screenshots are taken of the panel before and during edit mode, named by screen width.
    Shots::save(m_window.get(), "circles", QStringLiteral("edit_panel_%1").arg(int(screen.width())));
    tap(host->container->editButton());
    Shots::save(m_window.get(), "circles", QStringLiteral("edit_panel_editing_%1").arg(int(screen.width())));
}

void TestRDNContainerView::oneTapOnCloseCloses()
{
    Host *host = show(seven);
    openPanel(host);
    tap(host->container->closeButton());
    QVERIFY(!host->container->isEditViewOpen());
    QCOMPARE(host->editViewShown, false);
    QCOMPARE(host->tabBarHidden, false);
    // Closing also clears the drop button's selection and leaves the stored bar list as it was.
    QVERIFY(!host->container->containerBar()->dropButton()->isSelected());
    QCOMPARE(storedBar(), seven);
    // The drop button opens it again.
    openPanel(host);
}

void TestRDNContainerView::editModeShowsTheTipAndBadgesAndSavesOnEnd()
{
    Host *host = show(seven.mid(0, 4), seven.mid(4));
    openPanel(host);
    RDN_ContainerView *c = host->container;
    QVERIFY(c->moreButton()->isVisible());
    QVERIFY(!c->tipLabel()->isVisible());
    // Edit mode swaps the button's title, shows the tip and hides the More and Create buttons
    // until it ends.
    tap(c->editButton());
    QCOMPARE(c->editButton()->currentTitle(), QStringLiteral("完成"));
    QVERIFY(c->tipLabel()->isVisible());
    QCOMPARE(c->tipLabel()->text(), QStringLiteral("拖拽可以排序"));
    QVERIFY(!c->moreButton()->isVisible());
    QVERIFY(!c->createButton()->isVisible());
    // "推荐" (type 0) has no badge; the others show theirs; later circles have none.
    QVERIFY(!c->barListItems().at(0)->deleteBadge());
    for (int i = 1; i < 4; ++i)
        QVERIFY(c->barListItems().at(i)->deleteBadge()->isVisible());
    QVERIFY(!c->laterItems().at(0)->deleteBadge());

    // In edit mode, tapping a later circle moves it into the bar at once, but storage changes only
    // when edit mode ends.
    tap(c->laterItems().at(0));
    QCOMPARE(storedBar(), seven.mid(0, 4)); // moves are not saved on their own
    tap(c->editButton());
    QCOMPARE(c->editButton()->currentTitle(), QStringLiteral("编辑"));
    QVERIFY(c->moreButton()->isVisible());
    QVERIFY(!c->tipLabel()->isVisible());
    // Ending edit mode saves both lists: the four bar circles plus the moved one, and the
    // remaining two as later.
    QCOMPARE(storedBar(), seven.mid(0, 5));
    QCOMPARE(storedLater(), seven.mid(5));
    // The badges still exist once edit mode ends, but they are hidden.
    QVERIFY(!c->barListItems().at(1)->deleteBadge()->isVisible());
}

void TestRDNContainerView::badgeReactsOnPressTitleOnRelease()
{
    Host *host = show(seven.mid(0, 4), seven.mid(4));
    openPanel(host);
    RDN_ContainerView *c = host->container;
    tap(c->editButton());

    // The badge: the item leaves the bar list as the finger goes down.
    Button *badge = c->barListItems().at(2)->deleteBadge();
    const QPoint at = Touch::windowPoint(badge);
    Touch::press(m_window.get(), at);
    // On the press alone, the third item (色彩圈) leaves the bar and goes to the front of the later
    // list, both on screen and in the parameter.
    QTRY_COMPARE(titlesOf(c->barListItems()), QStringList({"推荐", "素描圈", "声乐圈"}));
    QCOMPARE(titlesOf(c->laterItems()).first(), QStringLiteral("色彩圈"));
    QCOMPARE(c->containerBarParam()->laterTitlesArr.first(), QStringLiteral("色彩圈"));
    Touch::release(m_window.get(), at);

    // A title in edit mode: nothing on press, moved on release.
    RDN_ContainerBarItem *item = c->barListItems().at(1);
    const QPoint title = Touch::windowPoint(item, QPoint(item->width() - 10, item->height() / 2));
    Touch::press(m_window.get(), title);
    // Waits::holdsFor checks that the bar keeps three items through 300 ms of holding, because a
    // title acts only when the finger lifts.
    QVERIFY(Waits::holdsFor(300, [c] { return c->barListItems().size() == 3; }));
    Touch::release(m_window.get(), title);
    // On release, 素描圈 leaves too and goes to the front of the later list, ahead of 色彩圈.
    QCOMPARE(titlesOf(c->barListItems()), QStringList({"推荐", "声乐圈"}));
    QCOMPARE(titlesOf(c->laterItems()), QStringList({"素描圈", "色彩圈", "书法圈", "舞蹈圈", "播音主持圈"}));
    // Renumbered, with the later list laid out in slot order.
    for (int i = 0; i < c->laterItems().size(); ++i)
        QCOMPARE(c->laterItems().at(i)->index(), i);
    QVERIFY(inWindow(c->laterItems().at(0)).x() < inWindow(c->laterItems().at(1)).x());
}

void TestRDNContainerView::movingTheLoneLastRowItemRaisesTheLaterArea()
{
    // Five in the bar at four columns: the last row holds one item.
    Host *host = show(seven.mid(0, 5), seven.mid(5));
    // Five items at four columns give rows of four and one. Removing that lone fifth item empties
    // a row, so the later area rises by one 40-point row.
    openPanel(host);
    RDN_ContainerView *c = host->container;
    tap(c->editButton());
    const qreal areaTop = inWindow(c->laterArea()).y();
    tap(c->barListItems().at(4)->deleteBadge());
    QCOMPARE(inWindow(c->laterArea()).y(), areaTop - 40);
    // A circle removed from the bar goes to the front of the later list.
    QCOMPARE(titlesOf(c->laterItems()).first(), QStringLiteral("书法圈"));
    // A later circle into the full bar list starts a row and lowers it again.
    tap(c->laterItems().at(0));
    // 书法圈 comes back at the end of the bar, making five again, so the later area returns to its
    // first height.
    QCOMPARE(inWindow(c->laterArea()).y(), areaTop);
    QCOMPARE(titlesOf(c->barListItems()).last(), QStringLiteral("书法圈"));
    QCOMPARE(inWindow(c->barListItems().last()).y(), inWindow(c->barListItems().first()).y() + 40);
    // Any item of a list whose last row holds one takes that row away...
    tap(c->barListItems().at(3)->deleteBadge());
    // Removing the fourth of five items leaves four, which fit in one row. The area rises again
    // even though the lone item itself stayed.
    QCOMPARE(inWindow(c->laterArea()).y(), areaTop - 40);
    QCOMPARE(titlesOf(c->barListItems()), QStringList({"推荐", "素描圈", "色彩圈", "书法圈"}));
    // ...while one from a full row leaves the area where it is.
    tap(c->barListItems().at(3)->deleteBadge());
    // The three items left still fit one row, so nothing moves. The later list now reads with the
    // most recently removed circle first, ahead of the two it started with.
    QCOMPARE(inWindow(c->laterArea()).y(), areaTop - 40);
    QCOMPARE(titlesOf(c->laterItems()), QStringList({"书法圈", "声乐圈", "舞蹈圈", "播音主持圈"}));
}

void TestRDNContainerView::laterItemJoinsTheEndOfTheBar()
{
    Host *host = show(seven.mid(0, 2), seven.mid(2));
    openPanel(host);
    RDN_ContainerView *c = host->container;
    // Later index 1 is 声乐圈. It joins the end of the bar list and of the parameter's titlesArr, and
    // leaves laterTitlesArr.
    tap(c->laterItems().at(1)); // outside edit mode too
    QCOMPARE(titlesOf(c->barListItems()), QStringList({"推荐", "素描圈", "声乐圈"}));
    QCOMPARE(c->containerBarParam()->titlesArr, QStringList({"推荐", "素描圈", "声乐圈"}));
    QCOMPARE(c->containerBarParam()->laterTitlesArr,
             QStringList({"色彩圈", "书法圈", "舞蹈圈", "播音主持圈"}));
    // With three items under four columns, it stays on the first row, to the right of the second
    // item.
    QCOMPARE(inWindow(c->barListItems().at(2)).y(), inWindow(c->barListItems().at(0)).y());
    QVERIFY(inWindow(c->barListItems().at(2)).x() > inWindow(c->barListItems().at(1)).x());
    // Slots are 20 points apart (edges rounded to whole points).
    QVERIFY(qAbs(inWindow(c->laterItems().at(1)).x() - inWindow(c->laterItems().at(0)).right() - 20) <= 1);
    tap(c->closeButton());
    // Closing the panel is what saves the move.
    QCOMPARE(storedBar(), QStringList({"推荐", "素描圈", "声乐圈"}));
}

void TestRDNContainerView::dragSortingReordersTheBarList()
{
    Host *host = show(seven.mid(0, 4), seven.mid(4));
    openPanel(host);
    RDN_ContainerView *c = host->container;
    tap(c->editButton());
    RDN_ContainerBarItem *dragged = c->barListItems().at(1);
    const QPoint from = Touch::windowPoint(dragged, QPoint(dragged->width() - 8, dragged->height() / 2));
    Touch::press(m_window.get(), from);
    // Holding a title in edit mode starts a drag, which hides the later area while it lasts.
    QTRY_VERIFY(!c->laterArea()->isVisible()); // the long press began
    const QPoint to = Touch::windowPoint(c->barListItems().at(3));
    // The finger moves to the centre of the fourth item in eight steps, 16 ms apart, so the drag
    // passes through intermediate positions.
    for (int step = 1; step <= 8; ++step) {
        Touch::move(m_window.get(), from + (to - from) * step / 8);
        QTest::qWait(16);
    }
    // The item follows the finger.
    QVERIFY((inWindow(dragged).center().toPoint() - to).manhattanLength() <= 2);
    Touch::release(m_window.get(), to);
    QVERIFY(c->laterArea()->isVisible());
    // Dropped on the last slot, 素描圈 moves from index 1 to the end, and the items behind it each
    // move up one.
    QCOMPARE(c->containerBarParam()->titlesArr, QStringList({"推荐", "色彩圈", "声乐圈", "素描圈"}));
    // It settles in the last slot; the others moved one slot back.
    QCOMPARE(inWindow(dragged).topLeft(), inWindow(c->barListItems().at(3)).topLeft());
    QCOMPARE(dragged->index(), 3);
    // Sorting, like other moves, reaches storage only when the edit button ends edit mode.
    QCOMPARE(storedBar(), seven.mid(0, 4));
    tap(c->editButton());
    QCOMPARE(storedBar(), QStringList({"推荐", "色彩圈", "声乐圈", "素描圈"}));
}

void TestRDNContainerView::longPressOutsideEditModeDoesNothing()
{
    Host *host = show(seven.mid(0, 4), seven.mid(4));
    openPanel(host);
    RDN_ContainerView *c = host->container;
    RDN_ContainerBarItem *item = c->barListItems().at(1);
    const QPoint from = Touch::windowPoint(item);
    Touch::press(m_window.get(), from);
    // Outside edit mode the later area stays visible for the whole 800 ms hold. No drag began, so
    // the move and release change nothing.
    QVERIFY(Waits::holdsFor(800, [c] { return c->laterArea()->isVisible(); }));
    Touch::move(m_window.get(), Touch::windowPoint(c->barListItems().at(3)));
    Touch::release(m_window.get(), Touch::windowPoint(c->barListItems().at(3)));
    QCOMPARE(c->containerBarParam()->titlesArr, seven.mid(0, 4));
}

void TestRDNContainerView::tappingABarItemOutsideEditModeShowsThatChannel()
{
    Host *host = show(seven);
    openPanel(host);
    // Outside edit mode, tapping a bar item closes the panel and shows that channel. Page 2 loads,
    // the bar's current index becomes 2, and the pages scroll two window widths.
    tap(host->container->barListItems().at(2));
    QVERIFY(!host->container->isEditViewOpen());
    QCOMPARE(host->loaded.last(), QStringLiteral("色彩圈@2"));
    QCOMPARE(host->container->containerBar()->currentBarItemIndex(), 2);
    QVERIFY(host->container->containerBar()->barItemWithIndex(2)->selected());
    QCOMPARE(host->container->pagingView()->contentOffset().x(), 2. * m_window->width());
    // No rebuild is requested, because edit mode was never entered.
    QCOMPARE(host->rebuilds, 0);
}

void TestRDNContainerView::moreAndCreateCloseSaveAndOpen_data()
{
    QTest::addColumn<bool>("create");
    // The rows are named after the two buttons' titles.
    QTest::newRow("更多圈子") << false;
    QTest::newRow("创建圈子") << true;
}

void TestRDNContainerView::moreAndCreateCloseSaveAndOpen()
{
    QFETCH(bool, create);
    Host *host = show(seven.mid(0, 3), seven.mid(3));
    openPanel(host);
    RDN_ContainerView *c = host->container;
    // One move is made first so the save made by More or Create can be seen: four circles in the
    // bar and three later.
    tap(c->laterItems().at(0));
    if (create) {
        QCOMPARE(c->createButton()->currentTitle(), QStringLiteral("创建圈子"));
        tap(c->createButton());
    } else {
        QCOMPARE(c->moreButton()->currentTitle(), QStringLiteral("Ô 更多圈子"));
        tap(c->moreButton());
    }
    QVERIFY(!c->isEditViewOpen());
    // Each button closes the panel and asks Host to open its matching screen.
    QCOMPARE(host->opened, QStringList{create ? "create" : "search"});
    QCOMPARE(storedBar(), seven.mid(0, 4));
    QCOMPARE(storedLater(), seven.mid(4));
}

void TestRDNContainerView::rebuildAskedOnlyAfterTheEditButton()
{
    Host *host = show(seven);
    openPanel(host);
    tap(host->container->closeButton());
    // Closing without entering edit mode requests no rebuild. After the edit button has been
    // tapped once, closing requests exactly one.
    QCOMPARE(host->rebuilds, 0);
    openPanel(host);
    tap(host->container->editButton());
    tap(host->container->closeButton());
    QCOMPARE(host->rebuilds, 1);
    QVERIFY(!host->container->isEditViewOpen());
}

void TestRDNContainerView::aJumpCrossesOnePageThenPagesAreInListOrder()
{
    Host *host = show(seven.mid(0, 5));
    RDN_ContainerView *c = host->container;
    const double W = m_window->width();
    // Animations are turned on so the paging view passes through intermediate offsets, each of
    // which is recorded from didScroll.
    Animations::setEnabled(true);
    QList<double> offsets;
    connect(c->pagingView(), &ScrollView::didScroll, c,
            [&offsets](QPointF offset) { offsets.append(offset.x()); });
    tap(c->containerBar()->barItemWithIndex(3));
    QTRY_COMPARE(host->loaded.value(0), QStringLiteral("声乐圈@3"));
    // Scrolled one page (showing the target in the neighbour's place), then laid out in order.
    QVERIFY(!offsets.isEmpty());
    // With W the window width, the run ends at 3W, and every earlier offset stays at or below W,
    // so the pages in between are never scrolled across.
    QCOMPARE(offsets.last(), 3 * W);
    for (int i = 0; i < offsets.size() - 1; ++i)
        QVERIFY2(offsets.at(i) <= W, qPrintable(QString::number(offsets.at(i))));
    for (int i = 0; i < host->pages.size(); ++i) {
        QCOMPARE(host->pages.at(i)->x(), int(i * W));
        // Page tags count from 1: page i has tag i + 1.
        QCOMPARE(View::tag(host->pages.at(i)), i + 1);
    }
    // The target fills the window's width.
    QCOMPARE(inWindow(host->pages.at(3)).x(), 0.);
}

void TestRDNContainerView::nextTitleScrollsStraightThere()
{
    Host *host = show(seven.mid(0, 5));
    RDN_ContainerView *c = host->container;
    // The neighbouring title loads once, with no page in between, and the view lands exactly one
    // width across.
    tap(c->containerBar()->barItemWithIndex(1));
    QCOMPARE(host->loaded, QStringList{"素描圈@1"});
    QCOMPARE(c->pagingView()->contentOffset().x(), 1. * m_window->width());
    QCOMPARE(c->containerBar()->barItemWithIndex(1)->button()->currentTitleColor(), Palette::accentRed);
    QCOMPARE(c->containerBar()->barItemWithIndex(0)->button()->currentTitleColor(), QColor(Qt::black));
}

void TestRDNContainerView::pagingByHandMovesTheBarAndGivesFullFocus()
{
    Host *host = show(seven.mid(0, 4));
    RDN_ContainerView *c = host->container;
    QWidget *page = host->pages.at(0);
    // A drag from the right side of the first page to 20 points from its left, in 16 steps, turns
    // to the next page.
    drag(page, QPoint(page->width() - 20, 200), QPoint(20, 200), 16);
    QTRY_COMPARE(host->loaded.value(0), QStringLiteral("素描圈@1"));
    QTRY_COMPARE(c->pagingView()->contentOffset().x(), 1. * m_window->width());
    RDN_ContainerBar *bar = c->containerBar();
    // The bar follows the hand-turned page just as if its title had been tapped.
    QCOMPARE(bar->currentBarItemIndex(), 1);
    // The approached title in the full focus look, the left one back to normal.
    QCOMPARE(bar->barItemWithIndex(1)->button()->currentTitleColor(), Palette::accentRed);
    QCOMPARE(bar->barItemWithIndex(1)->button()->titleFont().pixelSize(), 15);
    QCOMPARE(bar->barItemWithIndex(0)->button()->currentTitleColor(), QColor(Qt::black));
    QCOMPARE(bar->barItemWithIndex(0)->button()->titleFont().pixelSize(), 13);
    // The cursor went along under the second title.
    QCOMPARE(View::frameInWindow(bar->cursorView()).x(), View::frameInWindow(bar->barItemWithIndex(1)).x());
}

void TestRDNContainerView::emptyBarShowsNothingAndSendsNothing()
{
    // Every circle starts in the later list, and the bar holds none.
    Host *host = show({}, seven);
    RDN_ContainerView *c = host->container;
    QVERIFY(c->containerBar()->items().isEmpty());
    QVERIFY(!c->containerBar()->cursorView()->isVisible());
    openPanel(host);
    tap(c->closeButton());
    // Opening and closing the panel over an empty bar loads no page.
    QVERIFY(host->loaded.isEmpty());
}

void TestRDNContainerView::aTitleWithoutAPageShowsNothing()
{
    // A circle joins the bar outside edit mode: no rebuild follows, so its title has no page.
    Host *host = show(seven.mid(0, 2), seven.mid(2));
    openPanel(host);
    tap(host->container->laterItems().at(0));
    tap(host->container->closeButton());
    QCOMPARE(host->rebuilds, 0);
    RDN_ContainerBar *bar = host->container->containerBar();
    QCOMPARE(bar->items().size(), 3);
    host->loaded.clear();
    tap(bar->barItemWithIndex(2));
    // Tapping the new title at index 2 loads nothing for 200 ms, and the pages stay on the first
    // one, because Host made no page for it.
    QVERIFY(Waits::holdsFor(200, [host] { return host->loaded.isEmpty(); }));
    QCOMPARE(host->container->pagingView()->contentOffset().x(), 0.);
    // The pages that exist still answer.
    tap(bar->barItemWithIndex(1));
    QTRY_COMPARE(host->loaded, QStringList{"素描圈@1"});
}

QTEST_MAIN(TestRDNContainerView)
#include "tst_rdn_containerview.moc"
