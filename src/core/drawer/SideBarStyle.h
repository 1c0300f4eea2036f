#pragma once

#include "kit/ui/Palette.h"

#include <QColor>

// Sizes and colours of the side drawer, its header and its rows.
struct SideBarStyle
{
    static constexpr qreal widthFraction = 2.0 / 3.0; // of the screen width
    static constexpr qreal headerFraction = 0.31;     // of the drawer height
    static constexpr double slideSeconds = 0.3;

    // Header: close glyph, head, name, level badge, points, day count, sign button.
    static constexpr qreal closeRightInset = 40;
    static constexpr qreal closeTop = 30;
    static constexpr qreal closeSide = 30;
    static constexpr qreal closeGlyphSize = 22;
    static constexpr qreal headLeft = 10;
    static constexpr qreal textGap = 20; // from the head's right edge to the texts
    static constexpr qreal nameHeight = 20;
    static constexpr qreal nameFontSize = 15;
    static constexpr qreal levelWidth = 40;
    static constexpr qreal smallHeight = 15;
    static constexpr qreal smallFontSize = 12;
    static constexpr qreal pointsGap = 10;
    static constexpr qreal dayCountHeight = 20;
    static constexpr qreal signTopGap = 10;
    static constexpr qreal signWidth = 66;
    static constexpr qreal signHeight = 18;
    static constexpr qreal signRadius = 9;
    static constexpr qreal signFontSize = 12;

    // Rows and the settings row at the bottom.
    static constexpr qreal rowHeight = 40;
    static constexpr qreal settingsBottom = 44; // settings table's top, from the drawer's bottom
    static constexpr qreal separatorBottom = 49;
    static constexpr qreal separatorInset = 10;
    static constexpr qreal separatorHeight = 0.5;

    // Row cell.
    static constexpr qreal cellIconFontSize = 20;
    static constexpr qreal cellTitleFontSize = 18;
    static constexpr qreal badgeTop = 9;
    static constexpr qreal badgeWidth = 50;
    static constexpr qreal badgeHeight = 22;
    static constexpr qreal badgeFontSize = 15;
    static constexpr qreal badgeRadius = 11;

    static inline const QColor levelGreen = QColor::fromRgbF(0.553f, 0.776f, 0.18f);
    static inline const QColor signRed = QColor::fromRgbF(0.835f, 0.133f, 0.275f);
    static inline const QColor barGrey = Palette::barGrey;
    static inline const QColor cellGrey = QColor::fromRgbF(0.345f, 0.337f, 0.337f);
    static inline const QColor badgeRed = QColor::fromRgbF(0.882f, 0.302f, 0.337f);
    static inline const QColor separator = QColor(211, 211, 211); // light grey
};
