/*
 * Places the header just above the content and any other top inset. A pull arms once the offset
 * goes above the header's top, and refreshing holds the header's height.
 */
#include "RefreshHeader.h"

#include "ScrollStyle.h"
#include "ScrollView.h"

RefreshHeader::RefreshHeader(ScrollView *scrollView)
    : RefreshControl(scrollView, Qt::TopEdge, ScrollStyle::headerHeight)
{
    setPullText(QStringLiteral("下拉可以刷新"));
    setReleaseText(QStringLiteral("松开立即刷新"));
    setRefreshingText(QStringLiteral("正在刷新..."));
    attach();
}

qreal RefreshHeader::contentTop() const
{
    // With no other inset and a height of 60, the top is -60, and a pull arms when offset y is
    // below -60.
    return -baseInset() - height();
}

bool RefreshHeader::isPulledPastTrigger(QPointF offset) const
{
    return offset.y() < -baseInset() - height();
}

qreal RefreshHeader::refreshingInset() const
{
    return height();
}

QPointF RefreshHeader::refreshingOffset() const
{
    return {scrollView()->contentOffset().x(), -baseInset() - height()};
}
