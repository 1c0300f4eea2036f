#pragma once

#include "kit/ui/Palette.h"

#include <QColor>
#include <QString>

// Colours, sizes and texts of the activity list and its rows.
struct ActivityStyle
{
    static inline const QString title = QStringLiteral("塔墨活动");
    static inline const QString pageTitle = QStringLiteral("活动详情");
    static inline const QString emptyText = QStringLiteral("暂时没有活动");
    static inline const QString backGlyph = QStringLiteral("<");
    static inline const QColor titleColor{86, 86, 86};
    static inline const QColor backColor = Qt::red;

    // ---- Rows
    static constexpr qreal rowHeight = 150;
    static constexpr qreal coverRatio = 202.0 / 720.0; // cover height per point of width
    static constexpr qreal sideInset = 10;
    static constexpr qreal titleShare = 0.7; // of the row's width
    static constexpr qreal stripHeight = 2;
    static constexpr int titleFontSize = 16;
    static constexpr int timeFontSize = 14;
    static inline const QColor titleText{90, 90, 90};
    static inline const QColor timeText{162, 162, 162};
    static inline const QColor strip{224, 224, 224};

    // ---- Binding alert
    static inline const QString bindTitle = QStringLiteral("温馨提示");
    static inline const QString bindMessage = QStringLiteral("快捷登入账号参与活动请先绑定手机是否绑定?");
    static inline const QString bindCancel = QStringLiteral("取消");
    static inline const QString bindConfirm = QStringLiteral("绑定");
};

// The tag and its colour of an activity kind; an unknown kind has none.
struct ActivityKind
{
    QString tag;
    QColor colour;

    static ActivityKind of(const QString &type)
    {
        if (type == QLatin1String("1"))
            return {QStringLiteral("【报名】"), QColor(0, 175, 204)};
        if (type == QLatin1String("2"))
            return {QStringLiteral("【趣答】"), QColor(142, 196, 60)};
        if (type == QLatin1String("3"))
            return {QStringLiteral("【投票】"), QColor(240, 130, 0)};
        if (type == QLatin1String("4"))
            return {QStringLiteral("【问卷】"), Palette::coralRed};
        return {};
    }
    bool known() const { return !tag.isEmpty(); }
};
