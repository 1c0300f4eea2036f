#pragma once

#include "kit/ui/Palette.h"

#include <QColor>
#include <QStringList>

#include <optional>

// What the delegate share panel shows: titles, pictures and glyphs of its two rows, its colours
// and texts, and the cell size the panel computes. A list that is absent is filled with the
// panel's defaults; an empty action list means no action row.
class VKShareModel
{
public:
    float cellHeght = 0;
    float cellWidth = 0;
    std::optional<QStringList> arrShareTitles;
    std::optional<QStringList> arrShareImages;
    std::optional<QStringList> arrVKTitles;
    std::optional<QStringList> arrVKImages;
    QString titleShare;
    QString imgShare;
    QColor titleColor = Palette::barGrey;
    QColor backViewColor = Palette::pageGrey;
    QString title = QStringLiteral("分享到");
    QString titleClose = QStringLiteral("取消");
    QColor backCloseBtnColor = Palette::buttonPink;
    QColor titleColorBtnClose = Palette::textOnAccent;

    // Each sets its list to the items before the first null text; a list whose first item is
    // null (or that is empty) leaves the list as it was.
    void shareTitles(const QStringList &items) { takeItems(arrShareTitles, items); }
    void shareImages(const QStringList &items) { takeItems(arrShareImages, items); }
    void vkTitles(const QStringList &items) { takeItems(arrVKTitles, items); }
    void vkImages(const QStringList &items) { takeItems(arrVKImages, items); }

private:
    static void takeItems(std::optional<QStringList> &list, const QStringList &items)
    {
        QStringList kept;
        for (const QString &item : items) {
            if (item.isNull())
                break;
            kept << item;
        }
        if (!kept.isEmpty())
            list = kept;
    }
};
