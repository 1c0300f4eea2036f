/*
 * Builds a scroll view with a single header pull control whose start signal runs headerRereshing,
 * which only forwards to a live delegate.
 */
#include "MyTouchScroller.h"

#include "platform/ui/scroll/RefreshHeader.h"

#include <QMouseEvent>

MyTouchScroller::MyTouchScroller(QWidget *parent) : ScrollView(parent)
{
    auto *header = new RefreshHeader(this);
    header->setPullText(QStringLiteral("下拉可以刷新了"));
    header->setReleaseText(QStringLiteral("松开马上刷新了"));
    header->setRefreshingText(QStringLiteral("加载完成"));
    connect(header, &RefreshControl::refreshingStarted, this, &MyTouchScroller::headerRereshing);
}

void MyTouchScroller::headerRereshing()
{
    // No flag is kept and the header is not ended here; the owner ends it.
    if (MyTouchScrollerDelegate *delegate = m_touchDelegate.get())
        delegate->PullToRefresh();
}

void MyTouchScroller::mousePressEvent(QMouseEvent *event)
{
    event->accept(); // kept from the screen behind
}
