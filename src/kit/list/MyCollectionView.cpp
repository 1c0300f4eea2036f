/*
 * Builds a grid whose two pull controls, wired through ListRefresh::attach, call headerRereshing
 * and footerRereshing. Each raises its own flag, then tells the delegate if one is still alive.
 */
#include "MyCollectionView.h"

#include "ListRefresh.h"

MyCollectionView::MyCollectionView(const QRect &frame, CollectionViewLayout *layout, QWidget *parent)
    : CollectionView(layout, parent)
{
    // An invalid frame leaves the geometry untouched.
    if (frame.isValid())
        setGeometry(frame);
    ListRefresh::attach(
        this, [this] { headerRereshing(); }, [this] { footerRereshing(); });
}

void MyCollectionView::headerRereshing()
{
    m_isHeaderRefresh = true;
    if (MyCollectionViewDelegate *delegate = m_myCollectionDelegate.get())
        delegate->CollectionPullRefreshData();
}

void MyCollectionView::footerRereshing()
{
    m_isFooterRefresh = true;
    if (MyCollectionViewDelegate *delegate = m_myCollectionDelegate.get())
        delegate->CollectionTheDrop_downRefreshData();
}
