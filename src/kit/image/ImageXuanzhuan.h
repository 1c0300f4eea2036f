#pragma once

#include "kit/image/OrientedImage.h"

#include <QImage>

// Upright redraw of picked photos and rotation by degrees.
class ImageXuanzhuan
{
public:
    // The photo redrawn so its bitmap stands upright (orientation up, scale 1); an upright photo
    // comes back as it is, sharing its bitmap.
    static OrientedImage fixOrientation(const OrientedImage &image);
    // A copy turned clockwise by degrees, on a canvas as large as the turned picture's bounding box.
    static QImage imageRotatedByDegrees(const QImage &image, qreal degrees);
};

// The upright redraw as an operation of the photo itself.
class ImageFixOrientation
{
public:
    static OrientedImage fixOrientation(const OrientedImage &image)
    {
        return ImageXuanzhuan::fixOrientation(image);
    }
};
