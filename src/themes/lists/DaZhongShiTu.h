#pragma once

#include "LabelledThemeList.h"

// Works put up for public rating, by label: the circles tab's "大众评分".
class DaZhongShiTu : public LabelledThemeList
{
    Q_OBJECT
public:
    explicit DaZhongShiTu(const QRect &frame, QWidget *parent = nullptr);

    // The circles tab that hosts the list.
    void setDelegate(ViewController *host) { setSuperController(host); }
};
