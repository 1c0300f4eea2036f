#pragma once

#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/WeakDelegate.h"

// Receiver of a grid's refresh calls. An operation left as it is answers nothing.
class MyCollectionViewDelegate
{
public:
    virtual ~MyCollectionViewDelegate() = default;
    // The header started refreshing.
    virtual void CollectionPullRefreshData() {}
    // The footer started refreshing.
    virtual void CollectionTheDrop_downRefreshData() {}
};

// A grid with a pull-down header and a pull-up footer, flagged and reported as MyTableview
// does; the owner clears the flags and ends the controls.
class MyCollectionView : public CollectionView
{
    Q_OBJECT
public:
    // The grid owns a layout that has no parent.
    MyCollectionView(const QRect &frame, CollectionViewLayout *layout, QWidget *parent = nullptr);

    MyCollectionViewDelegate *myCollectionDelegate() const { return m_myCollectionDelegate.get(); }
    // Not owned; a deleted QObject delegate reads as none.
    void setMyCollectionDelegate(MyCollectionViewDelegate *delegate) { m_myCollectionDelegate.set(delegate); }

    bool IsCollectionHeaderRefresh() const { return m_isHeaderRefresh; }
    void setIsCollectionHeaderRefresh(bool refreshing) { m_isHeaderRefresh = refreshing; }
    bool IsCollectionFooterRefresh() const { return m_isFooterRefresh; }
    void setIsCollectionFooterRefresh(bool refreshing) { m_isFooterRefresh = refreshing; }

    // The controls' actions.
    void headerRereshing();
    void footerRereshing();

private:
    WeakDelegate<MyCollectionViewDelegate> m_myCollectionDelegate;
    bool m_isHeaderRefresh = false;
    bool m_isFooterRefresh = false;
};
