#pragma once

// What a widget leaves on the screen, read from a picture of its window: where the ink (pixels
// clearly darker than a light background) lies, so a test sees a text or glyph drawn whole, cut
// off or on more than one line, as the user would.

#include "Touch.h"

#include <QImage>
#include <QWidget>

namespace Ink {

// First and last column or row holding ink; {-1, -1} without ink.
struct Span
{
    int first = -1;
    int last = -1;
    bool empty() const { return first < 0; }
    int length() const { return empty() ? 0 : last - first + 1; }
};

// A pixel is ink when it is darker than the light background by more than the margin.
inline bool isInk(QRgb pixel, int background, int margin)
{
    return background - qGray(pixel) > margin;
}

inline Span columns(const QImage &picture, int background = 255, int margin = 55)
{
    Span span;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (isInk(picture.pixel(x, y), background, margin)) {
                span.first = span.first < 0 ? x : span.first;
                span.last = x;
                break;
            }
    return span;
}

inline Span rows(const QImage &picture, int background = 255, int margin = 55)
{
    Span span;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (isInk(picture.pixel(x, y), background, margin)) {
                span.first = span.first < 0 ? y : span.first;
                span.last = y;
                break;
            }
    return span;
}

// The window's picture where the widget stands (the rectangle widened by the margins).
inline QImage shown(QWidget *widget, const QMargins &around = QMargins())
{
    const QRect frame(Touch::windowPoint(widget, QPoint(0, 0)), widget->size());
    return widget->window()->grab(frame.marginsAdded(around)).toImage();
}

} // namespace Ink
