/*
 * Keeps each page either on the scroll content, where it shows, or under a hidden offstage widget,
 * where it waits with its data. placePages fixes one frame per page. addViewControllerAtIndex runs
 * preparePage, loadPage and putOnPager in that order, and putOnPager records the page in the page
 * cache. While scrolling, neighbourhood pages are added or parked by whether their frame is
 * visible; at rest every neighbourhood page goes back on the pager.
 */
#include "PagingScrollView.h"

#include "BottomView.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

PagingScrollView::PagingScrollView(QWidget *parent) : ScrollView(parent), m_offstage(new QWidget(this))
{
    m_offstage->setObjectName(QStringLiteral("offstagePages"));
    // Hidden, so any page parked under it never shows.
    m_offstage->hide();
}

QList<BottomView *> PagingScrollView::viewArray() const
{
    QList<BottomView *> pages;
    // Entries whose page was deleted come out as null here.
    for (const QPointer<BottomView> &page : m_viewArray)
        pages.append(page);
    return pages;
}

void PagingScrollView::setViewArray(const QList<BottomView *> &pages)
{
    m_viewArray.clear();
    for (BottomView *page : pages) {
        m_viewArray.append(page);
        // Parking every page offstage makes the pager their Qt parent. Null entries keep their
        // index but get no page.
        if (page)
            page->setParent(m_offstage);
    }
}

BottomView *PagingScrollView::pageAt(int index) const
{
    return index >= 0 && index < m_viewArray.size() ? m_viewArray.at(index).data() : nullptr;
}

void PagingScrollView::placePages(qreal pageWidth, qreal height)
{
    m_childViewFrames.clear();
    for (int i = 0; i < m_viewArray.size(); ++i) {
        // Example: pageWidth 375 puts page 2 at x 750. A frame is kept even for a null page, so
        // frame indices match page indices.
        const QRectF frame(i * pageWidth, 0, pageWidth, height);
        if (BottomView *page = pageAt(i))
            page->setGeometry(frame.toRect());
        m_childViewFrames.append(frame);
    }
    setContentSize(QSizeF(pageWidth * m_viewArray.size(), height));
}

void PagingScrollView::preparePage(int index)
{
    BottomView *page = pageAt(index);
    if (!page)
        return;
    // The frame is applied only once placePages has made one for this index.
    if (index < m_childViewFrames.size())
        page->setGeometry(m_childViewFrames.at(index).toRect());
    View::setTag(page, pageTagBase + index);
    givePageItsRecord(page, index);
}

void PagingScrollView::loadPage(int index)
{
    if (BottomView *page = pageAt(index)) {
        page->setIsShow(true);
        page->loadViewData();
    }
}

void PagingScrollView::putOnPager(int index)
{
    BottomView *page = pageAt(index);
    if (!page)
        return;
    QWidget *content = contentView();
    // Reparenting hides a widget in Qt, so show() must follow. A page already on the content is
    // left alone.
    if (page->parentWidget() != content) {
        page->setParent(content);
        page->show();
    }
    m_memCache.setObject(page, index);
}

void PagingScrollView::addViewControllerAtIndex(int index)
{
    preparePage(index);
    loadPage(index);
    putOnPager(index);
}

void PagingScrollView::initializedControllerWithIndexIfNeeded(int index)
{
    if (m_memCache.contains(index))
        putOnPager(index);
    else
        addViewControllerAtIndex(index);
}

void PagingScrollView::removeViewControllerIndex(int index)
{
    BottomView *page = pageAt(index);
    // Parking hides the page but keeps its cache entry and its data.
    if (page && page->parentWidget() == contentView())
        page->setParent(m_offstage);
}

bool PagingScrollView::isOnPager(int index) const
{
    const BottomView *page = pageAt(index);
    return page && page->parentWidget() && page->parentWidget() != m_offstage;
}

bool PagingScrollView::isInScreen(const QRectF &frame) const
{
    const qreal x = contentOffset().x();
    // Visible means the frame overlaps the offset up to offset plus width. With offset 400 and
    // width 375, a frame starting at 750 is off screen, since 350 is not below 375.
    return x < frame.right() && frame.x() - x < width();
}

int PagingScrollView::currentPageNumber() const
{
    if (width() <= 0)
        return 0;
    // Integer division of the truncated offset: offset 800 and width 375 give page 2.
    return int(std::trunc(contentOffset().x())) / width();
}

int PagingScrollView::restingPageIndex() const
{
    const qreal W = width();
    const qreal n = std::max<qsizetype>(1, m_viewNameArray.size());
    if (W <= 0)
        return 0;
    // Gives k+1 once the offset passes k*W + W/n, with n the record count (at least 1). With W 400
    // and 4 records, offset 350 gives floor(250/400)+1 = 1, and offset 50 gives floor(-50/400)+1 =
    // 0.
    return int(std::floor((contentOffset().x() - W / n) / W)) + 1;
}

std::pair<int, int> PagingScrollView::neighbourhood() const
{
    const int last = int(m_viewArray.size()) - 1;
    // With no pages, last is -1 and the range comes out empty.
    const int k = std::clamp(currentPageNumber(), 0, std::max(0, last));
    return {std::max(0, k - 1), std::min(last, k + 1)};
}

void PagingScrollView::updateNeighbourhoodWhileScrolling()
{
    const auto [first, last] = neighbourhood();
    // Also bounded by the frames, which exist only after placePages.
    for (int i = first; i <= last && i < m_childViewFrames.size(); ++i) {
        const bool onScreen = isInScreen(m_childViewFrames.at(i));
        if (onScreen && !m_memCache.contains(i))
            addViewControllerAtIndex(i);
        else if (!onScreen && m_memCache.contains(i))
            removeViewControllerIndex(i);
    }
}

void PagingScrollView::settleNeighbourhood()
{
    const auto [first, last] = neighbourhood();
    for (int i = first; i <= last; ++i)
        initializedControllerWithIndexIfNeeded(i);
}
