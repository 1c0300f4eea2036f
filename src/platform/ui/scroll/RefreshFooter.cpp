/*
 * Places the footer after the end of the content, or just below the visible area when the content
 * is shorter. A pull arms once the view's bottom passes the footer's bottom. While refreshing, the
 * footer holds the gap plus its own height as bottom inset.
 */
#include "RefreshFooter.h"

#include "ScrollStyle.h"
#include "ScrollView.h"

#include <algorithm>

RefreshFooter::RefreshFooter(ScrollView *scrollView)
    : RefreshControl(scrollView, Qt::BottomEdge, ScrollStyle::footerHeight)
{
    setPullText(QStringLiteral("上拉可以加载更多"));
    setReleaseText(QStringLiteral("松开立即加载更多"));
    setRefreshingText(QStringLiteral("正在加载更多..."));
    attach();
}

qreal RefreshFooter::contentTop() const
{
    const ScrollView *view = scrollView();
    // With content 300 high, a view 600 high and no inset, the footer's top is at content y 600.
    return std::max(view->contentSize().height(), view->height() - view->contentInset().top() - baseInset());
}

bool RefreshFooter::isPulledPastTrigger(QPointF offset) const
{
    return offset.y() + scrollView()->height() > contentTop() + height() + baseInset();
}

qreal RefreshFooter::refreshingInset() const
{
    // Using the same numbers and a height of 50, this is 600 - 300 + 50, which is 350.
    return contentTop() - scrollView()->contentSize().height() + height();
}

QPointF RefreshFooter::refreshingOffset() const
{
    const ScrollView *view = scrollView();
    return {view->contentOffset().x(), contentTop() + height() + baseInset() - view->height()};
}
