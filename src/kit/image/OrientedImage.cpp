/*
 * Pairs a stored bitmap with the orientation its file tag records and converts between that
 * orientation and Qt's image transformation flags. fromFile fills both from one reader, and
 * toTransformations feeds the upright redraw.
 */
#include "OrientedImage.h"

#include <QImageReader>

namespace {
bool sideways(ImageOrientation o)
{
    // These four orientations turn the picture a quarter way, so its shown width and height are
    // the stored height and width.
    return o == ImageOrientation::Left || o == ImageOrientation::Right ||
           o == ImageOrientation::LeftMirrored || o == ImageOrientation::RightMirrored;
}
} // namespace

QSizeF OrientedImage::size() const
{
    const QSizeF points = bitmap.deviceIndependentSize();
    // A 4000 × 3000 bitmap at scale 1 tagged Right shows as 3000 × 4000.
    return sideways(orientation) ? points.transposed() : points;
}

OrientedImage OrientedImage::fromFile(const QString &path)
{
    QImageReader reader(path);
    // Auto-transform is off so the bitmap is kept as stored and the tag lives only in orientation;
    // otherwise the turn would be applied to the bitmap and then again through orientation.
    reader.setAutoTransform(false);
    OrientedImage image;
    image.bitmap = reader.read();
    image.orientation = fromTransformations(reader.transformation());
    return image;
}

ImageOrientation OrientedImage::fromTransformations(QImageIOHandler::Transformations t)
{
    // Switching on the int lets combined flag values match; each of the seven non-trivial values
    // has its own arm, and none or anything else becomes Up.
    switch (int(t)) {
    case QImageIOHandler::TransformationMirror:
        return ImageOrientation::UpMirrored;
    case QImageIOHandler::TransformationRotate180:
        return ImageOrientation::Down;
    case QImageIOHandler::TransformationFlip:
        return ImageOrientation::DownMirrored;
    case QImageIOHandler::TransformationFlipAndRotate90:
        return ImageOrientation::LeftMirrored;
    case QImageIOHandler::TransformationRotate90:
        return ImageOrientation::Right;
    case QImageIOHandler::TransformationMirrorAndRotate90:
        return ImageOrientation::RightMirrored;
    case QImageIOHandler::TransformationRotate270:
        return ImageOrientation::Left;
    default:
        return ImageOrientation::Up;
    }
}

QImageIOHandler::Transformations OrientedImage::toTransformations(ImageOrientation orientation)
{
    // This is the exact inverse of fromTransformations, value for value, so converting one way and
    // back returns the same orientation.
    switch (orientation) {
    case ImageOrientation::UpMirrored:
        return QImageIOHandler::TransformationMirror;
    case ImageOrientation::Down:
        return QImageIOHandler::TransformationRotate180;
    case ImageOrientation::DownMirrored:
        return QImageIOHandler::TransformationFlip;
    case ImageOrientation::LeftMirrored:
        return QImageIOHandler::TransformationFlipAndRotate90;
    case ImageOrientation::Right:
        return QImageIOHandler::TransformationRotate90;
    case ImageOrientation::RightMirrored:
        return QImageIOHandler::TransformationMirrorAndRotate90;
    case ImageOrientation::Left:
        return QImageIOHandler::TransformationRotate270;
    case ImageOrientation::Up:
        break;
    }
    return QImageIOHandler::TransformationNone;
}
