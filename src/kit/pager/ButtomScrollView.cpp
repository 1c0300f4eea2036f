/*
 * Implements the single page strip under TopScrollView and ties its scrolling to that title strip.
 * A drag start records the offset and selects the title of the starting page, and each scroll
 * during a drag passes offset ÷ screen width to the title strip. Rest after a drag selects the
 * current page's title, settles the neighbours and reports to the delegate; rest after a scrolling
 * animation only settles and reports. Pages are a screen wide, and pages 0 and 1 are set up at
 * start.
 */
#include "ButtomScrollView.h"

#include "BottomView.h"
#include "TopScrollView.h"
#include "platform/ui/ScreenMetrics.h"

#include <QPointer>

namespace {
QPointer<ButtomScrollView> &bottomStripInstance()
{
    // QPointer turns null when the strip is deleted, so shareInstance then builds a new parentless
    // one.
    static QPointer<ButtomScrollView> strip;
    return strip;
}

qreal pageWidth()
{
    return ScreenMetrics::W();
}
} // namespace

ButtomScrollView *ButtomScrollView::shareInstance()
{
    if (!bottomStripInstance())
        bottomStripInstance() = new ButtomScrollView;
    return bottomStripInstance();
}

ButtomScrollView::ButtomScrollView(QWidget *parent) : PagingScrollView(parent)
{
    // Fills the screen height left below the top bars, the tab bar and the title strip, starting
    // right under the title strip.
    const qreal height = ScreenMetrics::H() - ScreenMetrics::topBarsHeight() - ScreenMetrics::tabBarHeight -
                         TopScrollStyle::height;
    setGeometry(QRectF(0, TopScrollStyle::height, pageWidth(), height).toRect());
    setPagingEnabled(true);
    setBounces(false);
    setShowsScrollIndicators(false);
    connect(this, &ScrollView::willBeginDragging, this, [this] {
        setIsScroll(true);
        m_dragStartOffset = contentOffset().x();
        // The page is the truncated offset ÷ width: with width 375 and offset 750 it is page 2, so
        // the ID is firstTag + 2.
        TopScrollView::shareInstance()->setScrollViewSelectedID(int(m_dragStartOffset / pageWidth()) +
                                                                TopScrollStyle::firstTag);
    });
    connect(this, &ScrollView::didScroll, this, [this] {
        if (isScroll())
            TopScrollView::shareInstance()->adjustWithProgress(contentOffset().x() / pageWidth());
        updateNeighbourhoodWhileScrolling();
    });
    connect(this, &ScrollView::didEndDragging, this, [this](bool decelerate) {
        if (!decelerate)
            cameToRestAfterDrag();
    });
    connect(this, &ScrollView::didEndDecelerating, this, [this] { cameToRestAfterDrag(); });
    connect(this, &ScrollView::didEndScrollingAnimation, this, [this] { settleAndReport(); });
}

void ButtomScrollView::givePageItsRecord(BottomView *page, int index)
{
    // The record goes through setVideoDic, which subclasses may override; the base stores it as
    // the page's record.
    page->setVideoDic(viewNameArray().value(index));
}

void ButtomScrollView::initWithViews()
{
    memCache().removeAllObjects();
    placePages(pageWidth(), height());
    // No page is reported at start; the delegate first hears from the strip when the pages come to
    // rest.
    for (int i = 0; i < viewArray().size(); ++i) {
        preparePage(i);
        if (i > 1)
            continue;
        loadPage(i);
        putOnPager(i);
    }
}

void ButtomScrollView::cameToRestAfterDrag()
{
    // Only a rest after a drag moves the title strip's selection.
    TopScrollView::shareInstance()->selectButtonAtIndex(currentPageNumber());
    settleAndReport();
    setIsScroll(false);
}

void ButtomScrollView::settleAndReport()
{
    settleNeighbourhood();
    if (ButtomScrollViewDelegate *receiver = m_buttomDelegate.get())
        receiver->selectScrollView(pageAt(restingPageIndex()));
}

void ButtomScrollView::refreshData()
{
    // Nothing happens when the current page is not available.
    if (BottomView *page = pageAt(currentPageNumber()))
        page->loadViewData();
}
