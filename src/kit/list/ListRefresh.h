#pragma once

#include <QString>

#include <functional>

class ScrollView;

// The pull-down header and pull-up footer that the kit's lists and grids attach to themselves.
namespace ListRefresh {

inline QString headerRefreshingText()
{
    return QStringLiteral("数据加载中..");
}
inline QString footerRefreshingText()
{
    return QStringLiteral("加载更多数据中..");
}

// Attaches both controls to view with the lists' refreshing texts (pull and release prompts
// keep the controls' defaults); each action runs when its control starts refreshing.
void attach(ScrollView *view, const std::function<void()> &headerAction,
            const std::function<void()> &footerAction);

} // namespace ListRefresh
