/*
 * Holds the colours, sizes, glyphs and animation time shared by the panel host, the filter bar and
 * the panel rows. Five of the six colours come from the shared Palette.
 */
#pragma once

#include "kit/ui/Palette.h"

#include <QColor>

// The looks shared by the label panel, its rows and the filter bar.
struct ShaiXuanStyle
{
    static inline const QColor lightGrey = QColor::fromRgbF(0.898f, 0.902f, 0.902f);
    static inline const QColor paleGrey = Palette::pageGrey;
    static inline const QColor darkGrey = Palette::textGrey;
    static inline const QColor grey = Palette::barGrey;
    static inline const QColor pink = Palette::salmon;
    static inline const QColor red = Palette::accentRed;

    static constexpr qreal hookWidth = 30;
    static constexpr qreal hookFontSize = 15;
    static inline const QString hookGlyph = QString(QChar(0x00E6));

    static constexpr qreal barHeight = 40;
    static constexpr qreal barFontSize = 15;
    static inline const QString closedGlyph = QString(QChar(0x2013));
    static inline const QString openGlyph = QStringLiteral("?");

    // The duration in seconds of both the opening and the closing panel animations.
    static constexpr double panelSeconds = 0.2;
};
