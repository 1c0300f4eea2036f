/*
 * Attaches a pull-down header and a pull-up footer to a scroll view, each running its action when
 * it starts refreshing and showing the lists' refreshing text.
 */
#include "ListRefresh.h"

#include "platform/ui/scroll/RefreshFooter.h"
#include "platform/ui/scroll/RefreshHeader.h"
#include "platform/ui/scroll/ScrollView.h"

void ListRefresh::attach(ScrollView *view, const std::function<void()> &headerAction,
                         const std::function<void()> &footerAction)
{
    auto *header = new RefreshHeader(view);
    // The view is the connection's context, so the action stops being called once the view is
    // destroyed.
    QObject::connect(header, &RefreshControl::refreshingStarted, view, headerAction);
    auto *footer = new RefreshFooter(view);
    QObject::connect(footer, &RefreshControl::refreshingStarted, view, footerAction);
    header->setRefreshingText(headerRefreshingText());
    footer->setRefreshingText(footerRefreshingText());
}
