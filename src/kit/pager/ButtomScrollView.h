#pragma once

#include "PagingScrollView.h"
#include "platform/ui/scroll/WeakDelegate.h"

class BottomView;

// Hears the page the page strip rests on.
class ButtomScrollViewDelegate
{
public:
    virtual ~ButtomScrollViewDelegate() = default;
    // The pages came to rest on view (none if that page was never set up).
    virtual void selectScrollView(BottomView *view) = 0;
};

// The page strip of the earlier titled pager: one application-wide instance under the title
// strip (TopScrollView), pages a screen wide, set up lazily and cached like the paging container's.
// Dragging slides the title strip's underline; at rest the strip's selection follows the page.
class ButtomScrollView : public PagingScrollView
{
    Q_OBJECT
public:
    // The one page strip, made on first use (again after it was deleted): at y 44, as wide as the
    // screen, as high as the screen less the bars and the title strip.
    static ButtomScrollView *shareInstance();

    ButtomScrollViewDelegate *buttomDelegate() const { return m_buttomDelegate.get(); }
    void setButtomDelegate(ButtomScrollViewDelegate *delegate) { m_buttomDelegate.set(delegate); }
    qreal dragStartOffset() const { return m_dragStartOffset; }

    // Places the pages and sets up pages 0 and 1.
    void initWithViews();
    // Makes the current page load its data again.
    void refreshData();

protected:
    // Pages get their record through setVideoDic.
    void givePageItsRecord(BottomView *page, int index) override;

private:
    explicit ButtomScrollView(QWidget *parent = nullptr);
    void cameToRestAfterDrag();
    void settleAndReport();

    WeakDelegate<ButtomScrollViewDelegate> m_buttomDelegate;
    qreal m_dragStartOffset = 0;
};
