#include "ScrollTestSupport.h"
#include "Transitions.h"
#include "Waits.h"

#include "platform/ui/Animations.h"
#include "platform/ui/Window.h"
#include "platform/ui/scroll/ScrollView.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>

using namespace ScrollTestSupport;

namespace {
// A phone-sized scroll view over tall content, shown so mouse drags reach it.
struct ShownScrollView
{
    ScrollView view;
    explicit ShownScrollView(QSizeF content = {375, 3000})
    {
        view.resize(375, 667);
        view.setContentSize(content);
        view.show();
    }
};

// A scroll view nested in another that scrolls along the other axis, in a shown window: a
// sideways pager over three pages whose middle page holds a tall list, or a tall list holding a
// sideways row.
struct NestedScrollViews
{
    Window window;
    ScrollView *outer = nullptr;
    ScrollView *inner = nullptr;
    static constexpr QSize bounds{375, 667};

    NestedScrollViews(bool outerSideways, bool innerFirst)
    {
        window.resize(bounds);
        // Creation order decides which scroller sees a press first.
        if (innerFirst)
            inner = new ScrollView;
        outer = new ScrollView(&window);
        if (!innerFirst)
            inner = new ScrollView;
        outer->setGeometry(QRect(QPoint(), bounds));
        const QSizeF sideways(bounds.width() * 3, bounds.height());
        const QSizeF tall(bounds.width(), bounds.height() * 4);
        outer->setContentSize(outerSideways ? sideways : tall);
        outer->setPagingEnabled(outerSideways);
        inner->setParent(outer->contentView());
        inner->setGeometry(outerSideways ? QRect(QPoint(bounds.width(), 0), bounds)
                                         : QRect(0, 400, bounds.width(), 200));
        inner->setContentSize(outerSideways ? tall : QSizeF(bounds.width() * 3, 200));
        if (outerSideways)
            outer->setContentOffset({qreal(bounds.width()), 0});
        inner->contentView();
        window.show();
    }

    void dragAt(QPoint from, QPoint delta)
    {
        dragInWindow(&window, from, delta);
        QVERIFY(waitForRest(outer));
        QVERIFY(waitForRest(inner));
    }
};
} // namespace

class TestScrollView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void settingTheOffsetMovesContentAndReports();
    void animatedOffsetEndsWithItsSignal();
    void animationSwitchFinishesMovesAtOnce();
    void restingRange_data();
    void restingRange();
    void shorterContentPullsTheOffsetBackIn();
    void dragReportsBeginScrollAndEnd();
    void pullingPastTheTopBouncesBack();
    void noBounceStopsAtTheEdge();
    void flickDeceleratesAndReportsItsEnd();
    void pagingRestsOnPageMultiples();
    void aDragSettlesBesideThePageItStartedFrom_data();
    void aDragSettlesBesideThePageItStartedFrom();
    void wheelScrollsWithinRange();
    void disabledScrollingIgnoresDrags();
    void buttonsInsideContentStillWork();
    void scrollRectToVisibleMovesTheLeastDistance();
    void nestedViewsShareDragsByAxis_data();
    void nestedViewsShareDragsByAxis();
    void dragCatchingAMovingPagerGoesToTheList_data();
    void dragCatchingAMovingPagerGoesToTheList();
    void sidewaysDragCatchingAMovingListPages_data();
    void sidewaysDragCatchingAMovingListPages();
    void aFlickHandledLateStillFlicks_data();
    void aFlickHandledLateStillFlicks();
    void aTapHandledLateStillTaps();
};

void TestScrollView::settingTheOffsetMovesContentAndReports()
{
    ScrollView view;
    view.resize(300, 400);
    view.setContentSize({300, 1000});
    QWidget *content = view.contentView();
    QSignalSpy scrolled(&view, &ScrollView::didScroll);

    view.setContentOffset({0, 250});
    QCOMPARE(view.contentOffset(), QPointF(0, 250));
    QCOMPARE(scrolled.count(), 1);
    QCOMPARE(scrolled.first().first().toPointF(), QPointF(0, 250));
    QCOMPARE(content->geometry(), QRect(0, -250, 300, 1000));

    view.setContentOffset({0, 250}); // unchanged: nothing to report
    QCOMPARE(scrolled.count(), 1);
    view.setContentOffset({0, -30}); // not clamped, as on the phone
    QCOMPARE(view.contentOffset(), QPointF(0, -30));
}

void TestScrollView::animatedOffsetEndsWithItsSignal()
{
    ScrollView view;
    view.resize(300, 400);
    view.setContentSize({300, 1000});
    QSignalSpy scrolled(&view, &ScrollView::didScroll);
    QSignalSpy ended(&view, &ScrollView::didEndScrollingAnimation);

    view.setContentOffset({0, 300}, true);
    QVERIFY(view.isAnimatingOffset());
    QCOMPARE(view.contentOffset(), QPointF(0, 0));
    QTRY_COMPARE(ended.count(), 1);
    QCOMPARE(view.contentOffset(), QPointF(0, 300));
    QVERIFY(scrolled.count() > 1); // it moved through the way, not in one jump

    view.setContentOffset({0, 300}, true); // already there: no animation, no signal
    QVERIFY(!view.isAnimatingOffset());
    QVERIFY(Waits::holdsFor(50, [&] { return ended.count() == 1; }));

    // A plain set during an animation wins and cancels its end signal.
    view.setContentOffset({0, 0}, true);
    view.setContentOffset({0, 120});
    Waits::holdsFor(400, [&] { return view.contentOffset() == QPointF(0, 120) && ended.count() == 1; });
    QCOMPARE(view.contentOffset(), QPointF(0, 120));
    QCOMPARE(ended.count(), 1);
}

void TestScrollView::animationSwitchFinishesMovesAtOnce()
{
    Animations::setEnabled(false);
    ScrollView view;
    view.resize(300, 400);
    view.setContentSize({300, 1000});
    QSignalSpy ended(&view, &ScrollView::didEndScrollingAnimation);
    view.setContentOffset({0, 300}, true);
    Animations::setEnabled(true);
    QCOMPARE(view.contentOffset(), QPointF(0, 300));
    QCOMPARE(ended.count(), 1);
    QVERIFY(!view.isAnimatingOffset());
}

void TestScrollView::restingRange_data()
{
    QTest::addColumn<QSizeF>("content");
    QTest::addColumn<QMarginsF>("inset");
    QTest::addColumn<QPointF>("minimum");
    QTest::addColumn<QPointF>("maximum");
    QTest::newRow("tall") << QSizeF(300, 1000) << QMarginsF() << QPointF(0, 0) << QPointF(0, 600);
    QTest::newRow("short") << QSizeF(300, 100) << QMarginsF() << QPointF(0, 0) << QPointF(0, 0);
    QTest::newRow("insets") << QSizeF(300, 1000) << QMarginsF(0, 54, 0, 44) << QPointF(0, -54)
                            << QPointF(0, 644);
    QTest::newRow("short with inset")
        << QSizeF(300, 100) << QMarginsF(0, 54, 0, 0) << QPointF(0, -54) << QPointF(0, -54);
    QTest::newRow("wide") << QSizeF(900, 400) << QMarginsF() << QPointF(0, 0) << QPointF(600, 0);
}

void TestScrollView::restingRange()
{
    QFETCH(QSizeF, content);
    QFETCH(QMarginsF, inset);
    QFETCH(QPointF, minimum);
    QFETCH(QPointF, maximum);
    ScrollView view;
    view.resize(300, 400);
    view.setContentSize(content);
    view.setContentInset(inset);
    QCOMPARE(view.minimumContentOffset(), minimum);
    QCOMPARE(view.maximumContentOffset(), maximum);
    QCOMPARE(view.clampedContentOffset({-500, -500}), minimum);
    QCOMPARE(view.clampedContentOffset({5000, 5000}), maximum);
}

void TestScrollView::shorterContentPullsTheOffsetBackIn()
{
    ScrollView view;
    view.resize(300, 400);
    view.setContentSize({300, 2000});
    view.setContentOffset({0, 1500});
    QSignalSpy sizes(&view, &ScrollView::contentSizeChanged);
    view.setContentSize({300, 900});
    QCOMPARE(view.contentOffset(), QPointF(0, 500));
    QCOMPARE(sizes.count(), 1);
}

void TestScrollView::dragReportsBeginScrollAndEnd()
{
    ShownScrollView shown;
    ScrollView &view = shown.view;
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy began(&view, &ScrollView::willBeginDragging);
    QSignalSpy scrolled(&view, &ScrollView::didScroll);
    QSignalSpy ended(&view, &ScrollView::didEndDragging);
    QSignalSpy decelerated(&view, &ScrollView::didEndDecelerating);

    drag(&view, {180, 500}, {0, -300}, false);
    QVERIFY(view.isDragging());
    QCOMPARE(began.count(), 1);
    QVERIFY(!scrolled.isEmpty());
    QCOMPARE(view.contentOffset().y(), 300.0); // the content follows the finger
    QCOMPARE(view.contentOffset().x(), 0.0);   // narrow content does not move sideways

    release(&view, {180, 200});
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().first().toBool(), false); // held still: no momentum
    QVERIFY(waitForRest(&view));
    QCOMPARE(view.contentOffset().y(), 300.0);
    QCOMPARE(decelerated.count(), 0);
}

void TestScrollView::pullingPastTheTopBouncesBack()
{
    ShownScrollView shown;
    ScrollView &view = shown.view;
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy ended(&view, &ScrollView::didEndDragging);
    QSignalSpy decelerated(&view, &ScrollView::didEndDecelerating);

    drag(&view, {180, 100}, {0, 300}, false);
    const qreal pulled = view.contentOffset().y();
    QVERIFY2(pulled < -100 && pulled > -300, qPrintable(QString::number(pulled))); // resisted pull
    release(&view, {180, 400});
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().first().toBool(), true); // it moves on: the bounce back
    QVERIFY(view.isDecelerating());
    QVERIFY(waitForRest(&view));
    QCOMPARE(view.contentOffset(), QPointF(0, 0));
    QCOMPARE(decelerated.count(), 1);
}

void TestScrollView::noBounceStopsAtTheEdge()
{
    ShownScrollView shown;
    ScrollView &view = shown.view;
    view.setBounces(false);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    qreal lowest = 0;
    connect(&view, &ScrollView::didScroll, &view,
            [&](QPointF offset) { lowest = std::min(lowest, offset.y()); });
    drag(&view, {180, 100}, {0, 300});
    QVERIFY(waitForRest(&view));
    QCOMPARE(lowest, 0.0);
    QCOMPARE(view.contentOffset(), QPointF(0, 0));
}

void TestScrollView::flickDeceleratesAndReportsItsEnd()
{
    ShownScrollView shown;
    ScrollView &view = shown.view;
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy ended(&view, &ScrollView::didEndDragging);
    QSignalSpy decelerated(&view, &ScrollView::didEndDecelerating);

    flick(&view, {180, 600}, {0, -300});
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().first().toBool(), true);
    const qreal atRelease = view.contentOffset().y();
    QVERIFY(waitForRest(&view));
    QCOMPARE(decelerated.count(), 1);
    QVERIFY(view.contentOffset().y() > atRelease); // momentum carried it on
    QVERIFY(view.contentOffset().y() <= view.maximumContentOffset().y());
}

void TestScrollView::pagingRestsOnPageMultiples()
{
    ShownScrollView shown({375 * 4, 667});
    ScrollView &view = shown.view;
    view.setPagingEnabled(true);
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    drag(&view, {300, 300}, {-250, 0});
    QVERIFY(waitForRest(&view));
    QCOMPARE(view.contentOffset(), QPointF(375, 0));

    drag(&view, {300, 300}, {-60, 0}); // not far: back to the same page
    QVERIFY(waitForRest(&view));
    QCOMPARE(view.contentOffset(), QPointF(375, 0));
}

void TestScrollView::aDragSettlesBesideThePageItStartedFrom_data()
{
    QTest::addColumn<int>("start");    // the page at rest when the finger goes down
    QTest::addColumn<int>("heading");  // a page the view still heads for when caught, or -1
    QTest::addColumn<bool>("byFlick"); // it heads there after a flick (else an animated move)
    QTest::addColumn<int>("fromX");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("ms");     // how long the finger moves
    QTest::addColumn<bool>("quick"); // lets go while moving (else holds still first)
    QTest::addColumn<int>("page");
    // Quick drags leave momentum enough for several pages; one is all they get.
    QTest::newRow("quick long drag forwards") << 2 << -1 << false << 330 << -250 << 150 << true << 3;
    QTest::newRow("quick long drag backwards") << 2 << -1 << false << 45 << 250 << 150 << true << 1;
    QTest::newRow("quick short flick forwards") << 2 << -1 << false << 300 << -60 << 60 << true << 3;
    QTest::newRow("quick short flick backwards") << 2 << -1 << false << 75 << 60 << 60 << true << 1;
    // Past half a page goes on, less springs back.
    QTest::newRow("slow long drag forwards") << 2 << -1 << false << 330 << -250 << 400 << false << 3;
    QTest::newRow("slow long drag backwards") << 2 << -1 << false << 45 << 250 << 400 << false << 1;
    QTest::newRow("slow short drag forwards") << 2 << -1 << false << 300 << -60 << 400 << false << 2;
    QTest::newRow("slow short drag backwards") << 2 << -1 << false << 75 << 60 << 400 << false << 2;
    // At the ends there is one neighbour only.
    QTest::newRow("first page, quick drag forwards") << 0 << -1 << false << 330 << -250 << 150 << true << 1;
    QTest::newRow("first page, quick drag backwards") << 0 << -1 << false << 45 << 250 << 150 << true << 0;
    QTest::newRow("last page, quick drag backwards") << 4 << -1 << false << 45 << 250 << 150 << true << 3;
    QTest::newRow("last page, quick drag forwards") << 4 << -1 << false << 330 << -250 << 150 << true << 4;
    // Caught on its way, the view counts from the page it was going to.
    QTest::newRow("caught heading for page 3, quick drag backwards")
        << 1 << 3 << false << 45 << 250 << 150 << true << 2;
    QTest::newRow("caught settling after a flick, quick drag backwards")
        << 1 << 2 << true << 45 << 250 << 150 << true << 1;
}

// A paging view settles on the page a drag started from or a neighbour of it, however fast the
// finger went.
void TestScrollView::aDragSettlesBesideThePageItStartedFrom()
{
    QFETCH(int, start);
    QFETCH(int, heading);
    QFETCH(bool, byFlick);
    QFETCH(int, fromX);
    QFETCH(int, dx);
    QFETCH(int, ms);
    QFETCH(bool, quick);
    QFETCH(int, page);
    const Transitions::AnimationsFor animated(true);
    constexpr int pages = 5;
    ShownScrollView shown({375 * pages, 667});
    ScrollView &view = shown.view;
    view.setPagingEnabled(true);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setContentOffset({375.0 * start, 0});
    if (heading >= 0 && byFlick) {
        flick(&view, {300, 300}, {(start - heading) * 100, 0});
        QVERIFY(view.isDecelerating());
    } else if (heading >= 0) {
        view.setContentOffset({375.0 * heading, 0}, true);
    }

    constexpr int steps = 10;
    const QPoint from = Touch::windowPoint(&view, {fromX, 300});
    Touch::drag(view.window(), from, from + QPoint(dx, 0), steps, ms / steps, quick);
    QVERIFY(waitForRest(&view));
    QCOMPARE(view.contentOffset(), QPointF(375.0 * page, 0));
}

void TestScrollView::wheelScrollsWithinRange()
{
    ScrollView view;
    view.resize(300, 400);
    view.setContentSize({300, 500});
    QWheelEvent down({150, 200}, {150, 200}, {}, {0, -240}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &down);
    QVERIFY(down.isAccepted());
    QCOMPARE(view.contentOffset(), QPointF(0, 100)); // two steps, stopped at the end

    QWheelEvent more({150, 200}, {150, 200}, {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &more);
    QVERIFY(!more.isAccepted()); // at the end: left for an outer view
    QCOMPARE(view.contentOffset(), QPointF(0, 100));
}

void TestScrollView::disabledScrollingIgnoresDrags()
{
    ShownScrollView shown;
    ScrollView &view = shown.view;
    view.setScrollEnabled(false);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy began(&view, &ScrollView::willBeginDragging);
    drag(&view, {180, 500}, {0, -300});
    Waits::holdsFor(50, [&] { return view.contentOffset() == QPointF(0, 0) && began.count() == 0; });
    QCOMPARE(view.contentOffset(), QPointF(0, 0));
    QCOMPARE(began.count(), 0);
}

void TestScrollView::buttonsInsideContentStillWork()
{
    ShownScrollView shown;
    ScrollView &view = shown.view;
    auto *button = new QPushButton(QStringLiteral("ok"), view.contentView());
    button->setGeometry(100, 800, 120, 40);
    button->show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setContentOffset({0, 600});
    QSignalSpy clicked(button, &QPushButton::clicked);
    QVERIFY(Touch::tap(button));
    QTRY_COMPARE(clicked.count(), 1);
    QCOMPARE(view.contentOffset(), QPointF(0, 600));
}

void TestScrollView::scrollRectToVisibleMovesTheLeastDistance()
{
    ScrollView view;
    view.resize(300, 400);
    view.setContentSize({300, 2000});
    view.scrollRectToVisible({0, 900, 300, 50}, false);
    QCOMPARE(view.contentOffset(), QPointF(0, 550)); // its bottom edge at the view's bottom
    view.scrollRectToVisible({0, 600, 300, 50}, false);
    QCOMPARE(view.contentOffset(), QPointF(0, 550)); // already in view
    view.scrollRectToVisible({0, 100, 300, 50}, false);
    QCOMPARE(view.contentOffset(), QPointF(0, 100)); // its top edge at the view's top
}

void TestScrollView::nestedViewsShareDragsByAxis_data()
{
    QTest::addColumn<bool>("outerSideways");
    QTest::addColumn<bool>("innerFirst");
    QTest::newRow("list in a pager, pager created first") << true << false;
    QTest::newRow("list in a pager, list created first") << true << true;
    QTest::newRow("row in a list, list created first") << false << false;
    QTest::newRow("row in a list, row created first") << false << true;
}

// The drag goes to the innermost view that can move along it; the outer one takes only drags
// along the axis the inner one cannot scroll.
void TestScrollView::nestedViewsShareDragsByAxis()
{
    QFETCH(bool, outerSideways);
    QFETCH(bool, innerFirst);
    NestedScrollViews nested(outerSideways, innerFirst);
    QVERIFY(QTest::qWaitForWindowExposed(&nested.window));
    ScrollView *pager = outerSideways ? nested.outer : nested.inner;
    ScrollView *list = outerSideways ? nested.inner : nested.outer;
    const QPointF pagerStart = pager->contentOffset();
    nested.dragAt({200, 500}, {0, -300}); // along the list
    QCOMPARE(list->contentOffset().y(), 300.0);
    QCOMPARE(pager->contentOffset(), pagerStart);

    nested.dragAt({200, 200}, {-250, 0}); // along the pager or the row, still under the finger
    QCOMPARE(list->contentOffset(), QPointF(0, 300));
    QVERIFY2(pager->contentOffset().x() > pagerStart.x(),
             qPrintable(QString::number(pager->contentOffset().x())));
    QCOMPARE(pager->contentOffset().y(), pagerStart.y());
    if (outerSideways)
        QCOMPARE(pager->contentOffset().x(), pagerStart.x() + NestedScrollViews::bounds.width()); // paged
}

// Creation order decides which scroller sees a press first: both orders must behave alike.
static void addCreationOrderRows()
{
    QTest::addColumn<bool>("listFirst");
    QTest::newRow("pager created first") << false;
    QTest::newRow("list created first") << true;
}

void TestScrollView::dragCatchingAMovingPagerGoesToTheList_data()
{
    addCreationOrderRows();
}

// A press on a pager still coming to rest (right after paging) catches it; a vertical drag
// then scrolls the list under the finger, and the pager comes to rest on a page.
void TestScrollView::dragCatchingAMovingPagerGoesToTheList()
{
    QFETCH(bool, listFirst);
    NestedScrollViews nested(true, listFirst);
    ScrollView *pager = nested.outer;
    ScrollView *list = nested.inner;
    QVERIFY(QTest::qWaitForWindowExposed(&nested.window));
    pager->setContentOffset({0, 0});
    const qreal page = NestedScrollViews::bounds.width();

    dragInWindow(&nested.window, {300, 200}, {-100, 0}, true); // a short flick to the list's page
    QTRY_VERIFY(pager->isDecelerating());
    nested.dragAt({360, 500}, {0, -300}); // on the list while its page slides in
    QCOMPARE(list->contentOffset().y(), 300.0);
    const qreal x = pager->contentOffset().x(); // back on the nearer page, not between two
    QVERIFY2(x == 0 || x == page, qPrintable(QString::number(x)));
    QCOMPARE(pager->contentOffset().y(), 0.0);
}

void TestScrollView::sidewaysDragCatchingAMovingListPages_data()
{
    addCreationOrderRows();
}

// A sideways drag on a list still moving after a flick stops the list and pages the pager.
void TestScrollView::sidewaysDragCatchingAMovingListPages()
{
    QFETCH(bool, listFirst);
    NestedScrollViews nested(true, listFirst);
    ScrollView *pager = nested.outer;
    ScrollView *list = nested.inner;
    QVERIFY(QTest::qWaitForWindowExposed(&nested.window));
    const qreal page = NestedScrollViews::bounds.width();

    dragInWindow(&nested.window, {200, 600}, {0, -300}, true);
    QTRY_VERIFY(list->isDecelerating());
    nested.dragAt({300, 300}, {-250, 0});
    QCOMPARE(pager->contentOffset(), QPointF(2 * page, 0));
    QCOMPARE(list->contentOffset().x(), 0.0);
    QVERIFY(list->contentOffset().y() > 0); // caught where the flick had taken it
}

// The scroller reads a flick's speed from the finger's times: a quick flick whose events the main
// thread gets to late (a page starting, a loaded phone) still leaves momentum, and a short quick
// flick on a pager still turns the page.
void TestScrollView::aFlickHandledLateStillFlicks_data()
{
    QTest::addColumn<bool>("pager");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("busyMs");
    QTest::newRow("list, main thread busy") << false << QPoint(180, 600) << QPoint(0, -300) << 150;
    QTest::newRow("list") << false << QPoint(180, 600) << QPoint(0, -300) << 0;
    QTest::newRow("pager, short flick, main thread busy")
        << true << QPoint(300, 300) << QPoint(-100, 0) << 150;
    QTest::newRow("pager, short flick") << true << QPoint(300, 300) << QPoint(-100, 0) << 0;
}

void TestScrollView::aFlickHandledLateStillFlicks()
{
    QFETCH(bool, pager);
    QFETCH(QPoint, from);
    QFETCH(QPoint, delta);
    QFETCH(int, busyMs);
    ShownScrollView shown(pager ? QSizeF(375 * 4, 667) : QSizeF(375, 3000));
    ScrollView &view = shown.view;
    view.setPagingEnabled(pager);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy ended(&view, &ScrollView::didEndDragging);

    Touch::flickHandledLate(&view, from, from + delta, busyMs);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().first().toBool(), true); // it moves on after the lift
    const QPointF atRelease = view.contentOffset();
    QVERIFY(waitForRest(&view));
    if (pager) {
        // On to the next page, not back.
        QCOMPARE(view.contentOffset(), QPointF(375, 0));
    } else {
        QVERIFY(view.contentOffset().y() > atRelease.y() + 100); // momentum carried it on
    }
}

// A tap on a button inside a scroll view reaches the button, however late it is handled: the
// held-back press and the release go to it together.
void TestScrollView::aTapHandledLateStillTaps()
{
    ShownScrollView shown;
    ScrollView &view = shown.view;
    auto *button = new QPushButton(QStringLiteral("tap"), view.contentView());
    button->setGeometry(100, 100, 120, 44);
    button->show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy clicked(button, &QPushButton::clicked);
    QSignalSpy ended(&view, &ScrollView::didEndDragging);
    Touch::press(&view, Touch::windowPoint(button));
    Touch::holdMainThread(300);
    Touch::release(&view, Touch::windowPoint(button));
    QTRY_COMPARE(clicked.count(), 1);
    QCOMPARE(ended.count(), 0);
}

QTEST_MAIN(TestScrollView)
#include "tst_scrollview.moc"
