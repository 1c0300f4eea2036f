#pragma once

#include <QImage>
#include <QImageIOHandler>
#include <QSize>
#include <QString>

// How a photo's bitmap is to be turned to show upright, as the camera recorded it.
enum class ImageOrientation
{
    Up,
    Down,
    Left,
    Right,
    UpMirrored,
    DownMirrored,
    LeftMirrored,
    RightMirrored
};

// A picture as the photo pickers hand it over: the bitmap as stored plus its orientation.
struct OrientedImage
{
    QImage bitmap;
    ImageOrientation orientation = ImageOrientation::Up;

    // The size shown on screen, in points: the bitmap's, swapped for the four sideways orientations.
    QSizeF size() const;
    bool isNull() const { return bitmap.isNull(); }

    // Reads a picture file without turning it; the file's orientation tag becomes orientation.
    static OrientedImage fromFile(const QString &path);
    static ImageOrientation fromTransformations(QImageIOHandler::Transformations transformations);
    static QImageIOHandler::Transformations toTransformations(ImageOrientation orientation);
};
