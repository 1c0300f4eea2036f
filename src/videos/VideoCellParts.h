#pragma once

#include "platform/ui/Label.h"

// A label of a video cell in its font, colour and alignment.
inline Label *videoCellLabel(QWidget *parent, const QFont &font, const QColor &color, Qt::Alignment alignment)
{
    auto *label = new Label(parent);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}
