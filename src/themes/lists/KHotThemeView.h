#pragma once

#include "ThemeListHost.h"

// Ordinary themes of no circle and no label, newest first: the list of "热门主题".
class KHotThemeView : public ThemeListHost
{
    Q_OBJECT
public:
    explicit KHotThemeView(const QRect &frame, QWidget *parent = nullptr);

protected:
    QVariantMap pageParam(const QVariantMap &pageKeys) const override;
};
