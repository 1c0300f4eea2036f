/*
 * Makes single-colour bitmaps and recolours images: a colour fill at a given size and scale, and
 * tinting in which a composition mode blends the image with a colour fill before the image's alpha
 * masks the result. The one-argument forms fix the size at one point or the mode at DestinationIn
 * (a flat tint) or Overlay (a tint that keeps shading).
 */
#include "ImageColor.h"

#include <QGuiApplication>

qreal ImageColor::deviceScale()
{
    // Without an application object the scale is 1.
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QImage ImageColor::imageFromContextWithColor(const QColor &color, QSizeF size, qreal scale)
{
    // Size is in points: 10 by 4 at scale 2 gives 20 by 8 pixels with a ratio of 2.
    const QSize pixels = (size * scale).toSize();
    // An empty or zero size still gives a 1 by 1 image rather than a null one.
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    // The ratio lets painters draw the image at its point size.
    image.setDevicePixelRatio(scale);
    image.fill(color);
    return image;
}

QImage ImageColor::imageFromContextWithColor(const QColor &color)
{
    return imageFromContextWithColor(color, QSizeF(1, 1));
}

QImage ImageColor::imageWithTintColor(const QImage &image, const QColor &color,
                                      QPainter::CompositionMode mode)
{
    if (image.isNull())
        return {};
    // Same pixel size and ratio as the source, so the tint lines up pixel for pixel.
    QImage result(image.size(), QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(image.devicePixelRatio());
    result.fill(color);
    const QRectF bounds(QPointF(0, 0), image.deviceIndependentSize());
    QPainter painter(&result);
    painter.setCompositionMode(mode);
    painter.drawImage(bounds, image);
    // Any other mode may leave colour where the image is transparent; a second DestinationIn pass
    // cuts the result to the image's alpha.
    if (mode != QPainter::CompositionMode_DestinationIn) {
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(bounds, image);
    }
    // The painter must finish before the image is returned.
    painter.end();
    return result;
}

QImage ImageColor::imageWithTintColor(const QImage &image, const QColor &color)
{
    // DestinationIn keeps the fill colour only where the image is opaque, with the image's alpha,
    // so the shape comes out in one flat colour.
    return imageWithTintColor(image, color, QPainter::CompositionMode_DestinationIn);
}

QImage ImageColor::imageWithGradientTintColor(const QImage &image, const QColor &color)
{
    // Overlay blends the image's light and dark with the colour, and the mask pass then restores
    // the shape.
    return imageWithTintColor(image, color, QPainter::CompositionMode_Overlay);
}

QImage ColorChangeImage::createImageWithColor(const QColor &color)
{
    // Always a 1 by 1 pixel at scale 1, not the device scale.
    return ImageColor::imageFromContextWithColor(color, QSizeF(1, 1), 1.0);
}
