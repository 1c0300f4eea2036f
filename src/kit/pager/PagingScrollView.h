#pragma once

#include "PageCache.h"
#include "platform/ui/scroll/ScrollView.h"

#include <QList>
#include <QRectF>
#include <QVariantMap>

class BottomView;

// What the horizontal pagers share: the pages the screen made, each set up (record, owner,
// data) only when it first comes near the screen, kept in a page cache, taken off the pager when
// it scrolls out of sight and put back when the pages rest near it. Page i carries the tag
// 200 + i. The pager owns the pages it is given; pages off the pager wait hidden, with their data.
class PagingScrollView : public ScrollView
{
    Q_OBJECT
public:
    static constexpr int pageTagBase = 200;

    explicit PagingScrollView(QWidget *parent = nullptr);

    // One record per page, handed to the page; at least as many as pages.
    QList<QVariantMap> viewNameArray() const { return m_viewNameArray; }
    void setViewNameArray(const QList<QVariantMap> &records) { m_viewNameArray = records; }
    // The pages, in order, made by the screen beforehand.
    QList<BottomView *> viewArray() const;
    void setViewArray(const QList<BottomView *> &pages);
    // The frame of page i at index i, in content coordinates.
    QList<QRectF> childViewFrames() const { return m_childViewFrames; }
    PageCache &memCache() { return m_memCache; }
    // From the start of a user drag until the pages rest.
    bool isScroll() const { return m_isScroll; }

    // Sets page index up (frame, record, tag, owner, shown flag), lets it load its data, puts it
    // on the pager and caches it.
    void addViewControllerAtIndex(int index);
    // Puts a cached page back on the pager (where it is, if there), else sets it up.
    void initializedControllerWithIndexIfNeeded(int index);
    // Takes the page off the pager; it stays cached, with its data.
    void removeViewControllerIndex(int index);
    // Whether a content frame shows in the pager at the current offset.
    bool isInScreen(const QRectF &frame) const;
    // Whether page index is a subview of the pager now.
    bool isOnPager(int index) const;
    // The page under the offset: the whole offset divided by the page width, whole.
    int currentPageNumber() const;
    // The page index reported at rest, from the offset, the page width and the record count.
    int restingPageIndex() const;

protected:
    // Hands page index its record (and owner); run before the page loads.
    virtual void givePageItsRecord(BottomView *page, int index) = 0;

    // Lays the pages out side by side (each pageWidth wide, height high) and sizes the content.
    void placePages(qreal pageWidth, qreal height);
    // Steps of setting a page up, for pagers that report between them: frame, tag and record;
    // then the shown flag and the data; then onto the pager and into the cache.
    void preparePage(int index);
    void loadPage(int index);
    void putOnPager(int index);
    // While the pages move: sets up the pages of the neighbourhood that came on screen and
    // takes off the cached ones that left it.
    void updateNeighbourhoodWhileScrolling();
    // At rest: makes sure every page of the neighbourhood is on the pager.
    void settleNeighbourhood();
    void setIsScroll(bool scrolling) { m_isScroll = scrolling; }
    BottomView *pageAt(int index) const;

private:
    // First and last page of the neighbourhood of the current page.
    std::pair<int, int> neighbourhood() const;

    QList<QVariantMap> m_viewNameArray;
    QList<QPointer<BottomView>> m_viewArray;
    QList<QRectF> m_childViewFrames;
    PageCache m_memCache;
    QWidget *m_offstage;
    bool m_isScroll = false;
};
