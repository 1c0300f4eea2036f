#pragma once

#include "kit/ui/Palette.h"

#include <QColor>

class Button;
class QWidget;

// The coloured-button factory: a background colour, and a second colour for the highlighted state.
class UIButtonExtend
{
public:
    static inline const QColor defaultBackground = Palette::buttonPink;
    static inline const QColor defaultSelected = QColor::fromRgbF(0.969f, 0.78f, 0.8f);

    // Invalid colours take the defaults above. The second colour is a 1 x 1 point image set as
    // the button's highlighted image.
    static Button *buttonWithBackGroundColor(const QColor &background = QColor(),
                                             const QColor &selected = QColor(), QWidget *parent = nullptr);
};
