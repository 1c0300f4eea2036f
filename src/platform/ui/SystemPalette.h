#pragma once

#include <QColor>

// The standard colours of the phone platform's own controls (bars, alerts, sheets, lists),
// named once for every widget that draws them.
struct SystemPalette
{
    // Tint of plain bar buttons, alert and sheet buttons, segmented controls.
    static inline const QColor systemBlue{0, 122, 255};
    // Destructive buttons and badges.
    static inline const QColor systemRed{255, 59, 48};
    // Translucent-looking light grey of bars and alert panels.
    static inline const QColor barBackground{248, 248, 248};
    // The hairline under a bar and above a tab bar.
    static inline const QColor barHairline{0, 0, 0, 77};
    // Shade laid over a pressed alert or sheet button.
    static inline const QColor pressedShade{0, 0, 0, 25};
    // Lines between table rows and between the rows of panels.
    static inline const QColor separator{200, 199, 204};
    // A pressed row, light borders.
    static inline const QColor highlightGrey{217, 217, 217};
    // Secondary texts: row details, menu titles, marks.
    static inline const QColor midGrey{128, 128, 128};
};
