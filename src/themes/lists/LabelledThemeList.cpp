/*
 * Places the filter bar at the top, starts the table below it at filterBarHeight and creates a
 * panel host that drives the bar's panel. Any choice in the panel reloads page 1. Each page
 * request reads the host's current label list at send time, so the rows always follow what the bar
 * names.
 */
#include "LabelledThemeList.h"

#include "themes/ThemeRequests.h"
#include "themes/labels/ShaiXuanPanelHost.h"
#include "themes/labels/ShaiXuanShiTu.h"

LabelledThemeList::LabelledThemeList(const QRect &frame, ThemeListKind kind, bool isWenDa, QWidget *parent)
    : ThemeListHost(frame, std::move(kind), filterBarHeight, parent)
{
    m_bar = new ShaiXuanShiTu(QRect(0, 0, frame.width(), filterBarHeight), this);
    m_panelHost = new ShaiXuanPanelHost(m_bar, isWenDa, this);
    // The emitted list is ignored here, because pageParam reads listArr() from the host whenever a
    // page is sent.
    connect(m_panelHost, &ShaiXuanPanelHost::labelListChosen, this, [this] { LoadView(); });
    loadFirstPage();
}

void LabelledThemeList::clearShaiXuanViewData()
{
    // Reloads only when a label was in force, so clearing while already on "全部" sends no request.
    if (m_panelHost->clearShaiXuanViewData())
        LoadView();
}

QVariantMap LabelledThemeList::pageParam(const QVariantMap &pageKeys) const
{
    // Signed out, the server is asked without a user.
    return ThemeRequests::listParam(
        {kind().msgType, signedInUser(), std::nullopt, m_panelHost->listArr(), std::nullopt}, pageKeys);
}
