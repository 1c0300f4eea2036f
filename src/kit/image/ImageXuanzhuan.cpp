/*
 * Redraws photos upright from their recorded orientation and turns pictures by any angle.
 * fixOrientation applies the Qt transformation flags that OrientedImage maps the orientation to.
 * imageRotatedByDegrees paints a picture rotated about the centre of a canvas large enough to hold
 * it.
 */
#include "ImageXuanzhuan.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

OrientedImage ImageXuanzhuan::fixOrientation(const OrientedImage &image)
{
    if (image.orientation == ImageOrientation::Up || image.isNull())
        return image;
    const QImageIOHandler::Transformations t = OrientedImage::toTransformations(image.orientation);
    QImage bitmap = image.bitmap;
    // Same order as the image readers apply a file's orientation tag.
    if (t == QImageIOHandler::TransformationRotate270) {
        bitmap = bitmap.transformed(QTransform().rotate(270));
    } else {
        bitmap = bitmap.mirrored(t.testFlag(QImageIOHandler::TransformationMirror),
                                 t.testFlag(QImageIOHandler::TransformationFlip));
        if (t.testFlag(QImageIOHandler::TransformationRotate90))
            bitmap = bitmap.transformed(QTransform().rotate(90));
    }
    bitmap.setDevicePixelRatio(1.0);
    return OrientedImage{bitmap, ImageOrientation::Up};
}

QImage ImageXuanzhuan::imageRotatedByDegrees(const QImage &image, qreal degrees)
{
    if (image.isNull())
        return {};
    const QSizeF size = image.deviceIndependentSize();
    QTransform turn;
    turn.rotate(degrees);
    const QRectF box = turn.mapRect(QRectF(QPointF(0, 0), size));
    // The small tolerance keeps rounding noise from adding a pixel: 100 × 50 turned 90 degrees
    // gives 50 × 100, not 51 × 101. The canvas is in the source's points at scale 1.
    QImage result(QSize(qCeil(box.width() - 1e-6), qCeil(box.height() - 1e-6)),
                  QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(result.width() / 2.0, result.height() / 2.0);
    painter.rotate(degrees);
    painter.drawImage(QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()), image);
    painter.end();
    return result;
}
