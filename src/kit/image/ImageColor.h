#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSizeF>

// One-colour pictures and tinting (button backgrounds, navigation bar backgrounds and shadows).
class ImageColor
{
public:
    // The device scale pictures are drawn at: the application's device pixel ratio.
    static qreal deviceScale();
    // size points of colour, not opaque, at the given scale.
    static QImage imageFromContextWithColor(const QColor &color, QSizeF size, qreal scale = deviceScale());
    // The same, 1 × 1 point.
    static QImage imageFromContextWithColor(const QColor &color);
    // A copy of image in colour: the colour fills the picture, the picture is drawn over it with
    // mode, and (unless mode is destination-in already) the picture's transparency is kept.
    static QImage imageWithTintColor(const QImage &image, const QColor &color,
                                     QPainter::CompositionMode mode);
    // Keeps the picture's shape and takes the colour (destination-in).
    static QImage imageWithTintColor(const QImage &image, const QColor &color);
    // Light and shade stay visible through the colour (overlay).
    static QImage imageWithGradientTintColor(const QImage &image, const QColor &color);
};

// One pixel of a colour, whatever the screen.
class ColorChangeImage
{
public:
    static QImage createImageWithColor(const QColor &color);
};
