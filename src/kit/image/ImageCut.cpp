/*
 * Crops pictures to a circle or a rectangle and snapshots widgets into images. The round crop and
 * the widget snapshot both build a transparent canvas sized in points times the device scale from
 * ImageColor, so callers can draw the result at point size.
 */
#include "ImageCut.h"

#include "kit/image/ImageColor.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

QImage ImageCut::roundImage(const QImage &image, qreal scale)
{
    if (image.isNull())
        return {};
    const QSizeF square = sizeFromImage(image);
    // A 300 × 200 point picture at scale 2 gets a 200 × 200 point square, which is a 400 × 400
    // pixel canvas; a size that would round to zero still gets one pixel.
    QImage result((square * scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(scale);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(QPointF(0, 0), square));
    // The clip is set before drawing, so everything outside the circle stays transparent and the
    // circle's edge is antialiased.
    painter.setClipPath(circle);
    painter.drawImage(QRectF(QPointF(0, 0), square), image);
    painter.end();
    return result;
}

QImage ImageCut::roundImage(const QImage &image)
{
    return roundImage(image, ImageColor::deviceScale());
}

QSizeF ImageCut::sizeFromImage(const QImage &image)
{
    const QSizeF size = image.deviceIndependentSize();
    const qreal side = qMin(size.width(), size.height());
    return {side, side};
}

QImage ImageCut::cutScreen()
{
    QWidget *window = QApplication::activeWindow();
    if (!window) {
        // When no window is active, for example because the app is not focused, the first visible
        // top-level widget is taken; if there is none, the result is a null image.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible()) {
                window = top;
                break;
            }
        }
    }
    return window ? cutFromView(window) : QImage();
}

QImage ImageCut::cutFromView(QWidget *view)
{
    if (!view)
        return {};
    const qreal scale = ImageColor::deviceScale();
    QImage result((QSizeF(view->size()) * scale).toSize().expandedTo(QSize(1, 1)),
                  QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(scale);
    result.fill(Qt::transparent);
    view->render(&result, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return result;
}

QImage ImageCut::cutWithFrame(const QImage &image, const QRect &frame)
{
    // A frame of (80, 80, 50, 50) on a 100 × 100 bitmap becomes (80, 80, 20, 20); a frame wholly
    // outside the bitmap gives a null image.
    const QRect inside = frame.intersected(image.rect());
    if (inside.isEmpty())
        return {};
    QImage part = image.copy(inside);
    part.setDevicePixelRatio(1.0);
    return part;
}
