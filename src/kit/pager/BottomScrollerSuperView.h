#pragma once

#include "PagingScrollView.h"
#include "kit/menu/QDTopMenuView.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <QPointer>

class BottomView;

// Hears every change of page.
class BottomScrollerSuperViewDelegate
{
public:
    virtual ~BottomScrollerSuperViewDelegate() = default;
    // The pages came to rest: the current page (none if never set up) and the previous one.
    virtual void selectScrollView(BottomView *view, BottomView *oldView) = 0;
};

// A horizontal pager of pages the screen made: page 0 and 1 load at start, every other page
// when it first comes on screen or next to the page the pager rests on. While the user drags,
// an optional title menu slides along. On the first page a swipe from the screen's left edge
// goes back to the previous screen instead of paging.
class BottomScrollerSuperView : public PagingScrollView
{
    Q_OBJECT
public:
    explicit BottomScrollerSuperView(const QRect &frame = {}, QWidget *parent = nullptr);

    BottomScrollerSuperViewDelegate *bottomDelegate() const { return m_bottomDelegate.get(); }
    void setBottomDelegate(BottomScrollerSuperViewDelegate *delegate) { m_bottomDelegate.set(delegate); }
    // The owning screen, handed to every page as its owner.
    QObject *superDelegate() const { return m_superDelegate; }
    void setSuperDelegate(QObject *owner) { m_superDelegate = owner; }
    QDTopMenuView *menuView() const { return m_menuView; }
    void setMenuView(QDTopMenuView *menu) { m_menuView = menu; }
    BottomView *selectView() const { return m_selectView; }

    // Starts the pager once the records, pages and delegates are set: places every page, sets
    // up pages 0 and 1 and reports page 0.
    void initWithViews();
    // Settles the pages at rest: the neighbours of the current page are on the pager and the
    // current page becomes selectView.
    void loadData();
    // Reports the page the pager rests on to the delegate.
    void banckScrollViewDelegate();

    // Whether a swipe from the screen's left edge may go back (the pager shows its first page).
    bool allowsBackSwipe() const;

protected:
    void givePageItsRecord(BottomView *page, int index) override;
    // Leaves a touch that starts a back-swipe to the navigation stack.
    bool event(QEvent *event) override;

private:
    void scrollViewDidScroll();
    void cameToRestAfterDrag();
    void cameToRestAfterAnimation();
    // Whether a touch starting at pos (pager coordinates) lies where a back-swipe starts.
    bool isInBackSwipeEdge(QPointF pos) const;

    WeakDelegate<BottomScrollerSuperViewDelegate> m_bottomDelegate;
    QPointer<QObject> m_superDelegate;
    QPointer<QDTopMenuView> m_menuView;
    QPointer<BottomView> m_selectView;
};
