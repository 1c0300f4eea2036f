#pragma once

#include <QColor>
#include <QString>

// What the me tab's header shows. A null text is "not known": the counters then read "0" and the
// name "用户名称".
struct VKMyCellHead
{
    QString vk_Name;
    // Name of the header picture among the resources; the empty text picks the default one.
    QString vk_BackImg;
    QString vk_HeadUrl;
    QString vk_Leave;
    QString vk_JiFen;
    QString vk_GuanZhu;
    QString vk_Fans;
    QString vk_ShouCang;
};

// One row of the me tab's menu: a glyph of the icon font in its colour, a title, the "new" badge.
struct VKMyCell
{
    QString vk_Icon;
    QColor vk_IconColor;
    QString vk_Title;
    bool vk_HaveNew = false;
};
