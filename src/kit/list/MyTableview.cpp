/*
 * Builds a table whose header and footer actions, given to ListRefresh::attach, raise the matching
 * flag and then call the delegate. The flags stay raised until the owner clears them.
 */
#include "MyTableview.h"

#include "ListRefresh.h"

// An empty QRect is invalid, so no geometry is set.
MyTableview::MyTableview(QWidget *parent) : MyTableview(QRect(), Style::Plain, parent) {}

MyTableview::MyTableview(const QRect &frame, Style style, QWidget *parent) : TableView(style, parent)
{
    if (frame.isValid())
        setGeometry(frame);
    ListRefresh::attach(
        this, [this] { headerRereshing(); }, [this] { footerRereshing(); });
}

void MyTableview::headerRereshing()
{
    m_isHeaderRefresh = true; // also without a delegate: the owner's ending clears it
    if (MyTableViewDelegate *delegate = m_myTableDelegate.get())
        delegate->PullRefreshData();
}

void MyTableview::footerRereshing()
{
    m_isFooterRefresh = true;
    if (MyTableViewDelegate *delegate = m_myTableDelegate.get())
        delegate->TheDrop_downRefreshData();
}
