/*
 * Shows the shell's shared feedback: the no-network alert, a timed tip titled "提示", and the end of
 * a table's pull refreshes.
 */
#include "CommonHelper.h"

#include "kit/list/MyTableview.h"
#include "kit/ui/QDAlerterView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/scroll/RefreshFooter.h"
#include "platform/ui/scroll/RefreshHeader.h"

CommonHelper::NetworkStatus CommonHelper::hostReachCheckWithAlertMsg()
{
    const NetworkStatus status = hostReachCheck();
    // Only NotReachable raises the alert; the status is returned in every case, so callers still
    // branch on it.
    if (status == NotReachable)
        (new AlertView(QStringLiteral("提示"), QStringLiteral("未检查到网络"), QStringLiteral("确定")))
            ->show();
    return status;
}

QDAlerterView *CommonHelper::showAlertWithMsg(const QString &message, double seconds)
{
    return QDAlerterView::alerterTitle(QStringLiteral("提示"), message, seconds);
}

void CommonHelper::endRefreshMyTable(MyTableview *table)
{
    if (!table)
        return;
    // Header and footer are checked on their own, so both end when both are flagged; a flag is
    // cleared even when its refresh view is null.
    if (table->IsHeaderRefresh()) {
        table->setIsHeaderRefresh(false);
        if (RefreshHeader *header = table->refreshHeader())
            header->endRefreshing();
    }
    if (table->IsFooterRefresh()) {
        table->setIsFooterRefresh(false);
        if (RefreshFooter *footer = table->refreshFooter())
            footer->endRefreshing();
    }
}
