/*
 * Gathers constants shared by the teaching tab. It holds colours mostly taken from Palette, and
 * the filter bar height, which also sets the list's top and the drop-downs' fallback top. It also
 * holds a row height, the drop-down animation length, a page size, glyph strings and the Chinese
 * user-facing messages.
 */
#pragma once

#include "kit/ui/Palette.h"

#include <QColor>
#include <QString>

// Colours, sizes and texts of the teaching videos' tab, panels, list and search screen.
struct InstructionalStyle
{
    static inline const QColor secondaryText = Palette::textGrey;
    static inline const QColor openGlyph = Palette::salmon;
    static inline const QColor red = Palette::accentRed;
    static inline const QColor cellBackground = Palette::pageGrey;
    static inline const QColor caption = Palette::barGrey;
    static inline const QColor hairline = QColor::fromRgbF(0.898f, 0.902f, 0.902f);
    static inline const QColor searchText{73, 73, 73};

    static constexpr qreal barHeight = 44;
    static constexpr qreal rowHeight = 40;
    // In seconds; both the opening and the closing geometry animations of the drop-downs use it.
    static constexpr qreal panelSeconds = 0.2;
    static constexpr int pageSize = 20;

    static inline const QString closedGlyph = QStringLiteral("\u2013");
    static inline const QString openedGlyph = QStringLiteral("?");
    static inline const QString searchGlyph = QStringLiteral("\u00D4");
    static inline const QString tickGlyph = QStringLiteral("\u00E6");
    static inline const QString popularity = QStringLiteral("人气\uFF1A");
    static inline const QString emptyTip = QStringLiteral("暂无内容");
    static inline const QString requestFailed = QStringLiteral("请求数据失败");
    static inline const QString loadFailed = QStringLiteral("加载失败，请在好网络环境下重试");
    static inline const QString sendFailed = QStringLiteral("操作失败，请在好网络环境下重试");
};
