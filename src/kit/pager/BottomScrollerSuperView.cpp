/*
 * Pages horizontally and keeps an optional QDTopMenuView and a delegate in step with the pages.
 * Each scroll feeds the menu's progress during a user drag and updates the pages nearby. Coming to
 * rest, after a drag or a scrolling animation, first reports the page at rest and then settles the
 * neighbours and records selectView, so the delegate receives the previous selectView as oldView.
 * Touches that start at the left edge on the first page are left to the navigation stack.
 */
#include "BottomScrollerSuperView.h"

#include "BottomView.h"
#include "kit/menu/QDTopMenuView.h"
#include "platform/ui/NavigationController.h"

#include <QScrollPrepareEvent>

#include <algorithm>

BottomScrollerSuperView::BottomScrollerSuperView(const QRect &frame, QWidget *parent)
    : PagingScrollView(parent)
{
    setGeometry(frame);
    setPagingEnabled(true);
    setBounces(false);
    setShowsScrollIndicators(false);
    connect(this, &ScrollView::didScroll, this, [this] { scrollViewDidScroll(); });
    // isScroll marks a user drag; only then does the menu slide, and only a rest after a drag
    // clears it.
    connect(this, &ScrollView::willBeginDragging, this, [this] { setIsScroll(true); });
    connect(this, &ScrollView::didEndDragging, this, [this](bool decelerate) {
        if (!decelerate) // released right on a page: no deceleration follows
            cameToRestAfterDrag();
    });
    connect(this, &ScrollView::didEndDecelerating, this, [this] { cameToRestAfterDrag(); });
    connect(this, &ScrollView::didEndScrollingAnimation, this, [this] { cameToRestAfterAnimation(); });
}

void BottomScrollerSuperView::givePageItsRecord(BottomView *page, int index)
{
    // value() gives an empty record to a page beyond the record list.
    page->setBottomDict(viewNameArray().value(index));
    page->setSuperController(m_superDelegate);
}

void BottomScrollerSuperView::initWithViews()
{
    // Emptying the cache lets a repeated call start again with no pages set up.
    memCache().removeAllObjects();
    placePages(width(), height());
    const QList<BottomView *> pages = viewArray();
    for (int i = 0; i < pages.size(); ++i) {
        BottomView *page = pages.at(i);
        // A null page is skipped entirely and is not even prepared.
        if (!page)
            continue;
        preparePage(i);
        if (i > 1)
            continue; // set up when it comes near
        loadPage(i);
        // Page 0 becomes selectView and is reported with no previous page.
        if (i == 0) {
            m_selectView = page;
            if (BottomScrollerSuperViewDelegate *receiver = m_bottomDelegate.get())
                receiver->selectScrollView(page, nullptr);
        }
        putOnPager(i);
    }
}

void BottomScrollerSuperView::scrollViewDidScroll()
{
    if (isScroll() && m_menuView && width() > 0) {
        // Clamping to 0 … content − width keeps progress within the titles: with width 375 and
        // three pages, −20 becomes 0 and 800 becomes 750, which is progress 2; width > 0 avoids
        // dividing by zero.
        const qreal x = std::clamp(contentOffset().x(), 0.0, std::max(0.0, contentSize().width() - width()));
        m_menuView->slideMenuAtProgress(x / width());
    }
    updateNeighbourhoodWhileScrolling();
}

void BottomScrollerSuperView::cameToRestAfterDrag()
{
    banckScrollViewDelegate();
    loadData();
    setIsScroll(false);
}

void BottomScrollerSuperView::cameToRestAfterAnimation()
{
    banckScrollViewDelegate();
    loadData();
}

void BottomScrollerSuperView::banckScrollViewDelegate()
{
    // The page at rest may be null if it was never set up, as the delegate's contract allows.
    BottomView *current = memCache().objectForKey(restingPageIndex());
    if (BottomScrollerSuperViewDelegate *receiver = m_bottomDelegate.get())
        receiver->selectScrollView(current, m_selectView);
}

void BottomScrollerSuperView::loadData()
{
    settleNeighbourhood();
    m_selectView = pageAt(currentPageNumber());
}

bool BottomScrollerSuperView::allowsBackSwipe() const
{
    // Only an offset of exactly 0 counts, so any partial scroll away from page 0 turns back-swipe
    // off.
    return contentOffset().x() == 0;
}

bool BottomScrollerSuperView::isInBackSwipeEdge(QPointF pos) const
{
    QWidget *stack = NavigationController::enclosingNavigationView(parentWidget());
    if (!stack)
        return false;
    // The touch point is mapped into the navigation view, and it counts when it lies within [0,
    // edgeWidth] there.
    const qreal x = mapTo(stack, pos.toPoint()).x();
    return x >= 0 && x <= NavigationController::Style::edgeWidth;
}

bool BottomScrollerSuperView::event(QEvent *event)
{
    // On the first page a drag from the screen's left edge goes back instead of paging: the
    // pager does not take the touch, so the navigation stack sees it.
    if (event->type() == QEvent::ScrollPrepare && allowsBackSwipe() &&
        isInBackSwipeEdge(static_cast<QScrollPrepareEvent *>(event)->startPos())) {
        event->ignore();
        return true;
    }
    return PagingScrollView::event(event);
}
