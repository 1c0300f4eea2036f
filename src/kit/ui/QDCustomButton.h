#pragma once

#include "platform/ui/Button.h"

// A button with its image above its title: image from 10 % to 70 % of the height, title below.
class QDCustomButton : public Button
{
    Q_OBJECT
public:
    using Button::Button;

    QRectF imageRectForContentRect(const QRectF &contentRect) const override
    {
        const qreal w = contentRect.width(), h = contentRect.height();
        return QRectF(0, 0.1 * h, w, 0.6 * h);
    }
    QRectF titleRectForContentRect(const QRectF &contentRect) const override
    {
        const qreal w = contentRect.width(), h = contentRect.height();
        return QRectF(0, 0.7 * h, w, 0.3 * h);
    }
};
