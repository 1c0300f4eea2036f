#pragma once

#include "platform/photos/PhotoLibrary.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>

// Albums in the test home's photo library: numbered photos of distinct colours, so a thumbnail
// tells which photo it shows.
namespace PhotoLibraryFixture {

inline QColor colourOf(int number)
{
    return QColor::fromHsv((number * 37) % 360, 220, 230);
}

// Writes count photos "IMG_0001.JPG".. (numbers from first) into the album folder.
inline void addPhotos(const QString &album, int count, int first = 1, QSize size = QSize(120, 90))
{
    const QDir dir(PhotoLibrary::folder() + QLatin1Char('/') + album);
    dir.mkpath(QStringLiteral("."));
    for (int i = 0; i < count; ++i) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colourOf(first + i));
        image.save(dir.filePath(QStringLiteral("IMG_%1.JPG").arg(first + i, 4, 10, QLatin1Char('0'))), "JPG",
                   90);
    }
}

inline void addClip(const QString &album)
{
    const QDir dir(PhotoLibrary::folder() + QLatin1Char('/') + album);
    dir.mkpath(QStringLiteral("."));
    QFile clip(dir.filePath(QStringLiteral("clip.mp4")));
    clip.open(QIODevice::WriteOnly);
    clip.write("not a real clip");
}

// Whether the picture's middle shows the colour of that photo.
inline bool shows(const QImage &picture, int number)
{
    if (picture.isNull())
        return false;
    const QColor got = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    const QColor want = colourOf(number);
    return qAbs(got.red() - want.red()) + qAbs(got.green() - want.green()) + qAbs(got.blue() - want.blue()) <
           45;
}

} // namespace PhotoLibraryFixture
