#pragma once

#include <QImage>
#include <QRect>
#include <QSizeF>

class QWidget;

// Round crop, screen and view snapshots and rectangle crop.
class ImageCut
{
public:
    // The whole picture drawn into a square of side min(width, height) (so a non-square picture is
    // squeezed) and clipped to the circle inside it; not opaque, at the given scale.
    static QImage roundImage(const QImage &image, qreal scale);
    static QImage roundImage(const QImage &image);
    // (s, s) with s = min(width, height) in points.
    static QSizeF sizeFromImage(const QImage &image);
    // A snapshot of the app's window (the active one, else the first visible top-level widget).
    static QImage cutScreen();
    // The widget drawn into an image of its size at the device scale.
    static QImage cutFromView(QWidget *view);
    // The part of the bitmap inside frame (pixels), as a new image of scale 1.
    static QImage cutWithFrame(const QImage &image, const QRect &frame);
};
