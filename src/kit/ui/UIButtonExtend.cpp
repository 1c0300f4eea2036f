/*
 * Builds plain buttons whose highlighted look is a one-pixel image filled with the selected
 * colour, and falls back to the class defaults for invalid colours.
 */
#include "UIButtonExtend.h"

#include "platform/ui/Button.h"

#include <QPixmap>

Button *UIButtonExtend::buttonWithBackGroundColor(const QColor &background, const QColor &selected,
                                                  QWidget *parent)
{
    auto *button = new Button(parent);
    button->setBackgroundColor(background.isValid() ? background : defaultBackground);
    QPixmap dot(1, 1);
    dot.fill(selected.isValid() ? selected : defaultSelected);
    button->setImage(dot, Button::Highlighted);
    return button;
}
