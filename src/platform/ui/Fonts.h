#pragma once

#include <QFont>

// The fonts the screens name: the system font at a point size and weight, and the icon font.
// Sizes are pixel sizes (1 point = 1 device-independent pixel).
class Fonts
{
public:
    // weight uses the toolkit's scale: -1 (ultra light) .. 0 (regular) .. 0.4 (bold) .. 1 (black).
    static QFont system(qreal size, qreal weight = 0);
    static QFont boldSystem(qreal size);
    // The application's icon font ("tmvfont-Regular").
    static QFont icon(qreal size);
    static QString systemFamily();
    static QFont::Weight qtWeight(qreal toolkitWeight);
};
