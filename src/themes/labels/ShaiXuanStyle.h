#pragma once

#include <QColor>

// The looks shared by the label panel, its rows and the filter bar.
struct ShaiXuanStyle
{
    static inline const QColor lightGrey = QColor::fromRgbF(0.898f, 0.902f, 0.902f);
    static inline const QColor paleGrey = QColor::fromRgbF(0.969f, 0.973f, 0.973f);
    static inline const QColor darkGrey = QColor::fromRgbF(0.412f, 0.404f, 0.404f);
    static inline const QColor grey = QColor::fromRgbF(0.69f, 0.69f, 0.69f);
    static inline const QColor pink = QColor(233, 112, 122);
    static inline const QColor red = QColor::fromRgbF(0.902f, 0.012f, 0.267f);

    static constexpr qreal hookWidth = 30;
    static constexpr qreal hookFontSize = 15;
    static inline const QString hookGlyph = QString(QChar(0x00E6));

    static constexpr qreal barHeight = 40;
    static constexpr qreal barFontSize = 15;
    static inline const QString closedGlyph = QString(QChar(0x2013));
    static inline const QString openGlyph = QStringLiteral("?");

    static constexpr double panelSeconds = 0.2;
};
