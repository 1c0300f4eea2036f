#pragma once

#include "ThemeListHost.h"

class ShaiXuanPanelHost;
class ShaiXuanShiTu;

// A theme list of the circles tab under a label filter bar: its pages name no circle and carry
// the label in force as "LabelList" (empty for "全部"); the bar always names what the rows follow.
class LabelledThemeList : public ThemeListHost
{
    Q_OBJECT
public:
    ShaiXuanShiTu *shaiXuanShiTu() const { return m_bar; }
    ShaiXuanPanelHost *panelHost() const { return m_panelHost; }

    // Back to "全部" on the bar and in the panel; page 1 again when a label was in force.
    void clearShaiXuanViewData();

protected:
    // isWenDa: the panel offers question labels, else the labels of no kind (fetched every time).
    LabelledThemeList(const QRect &frame, ThemeListKind kind, bool isWenDa, QWidget *parent);

    QVariantMap pageParam(const QVariantMap &pageKeys) const override;

private:
    ShaiXuanShiTu *m_bar = nullptr;
    ShaiXuanPanelHost *m_panelHost = nullptr;
};
