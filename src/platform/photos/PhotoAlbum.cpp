/*
 * Writes pictures and copied videos into the album folder under numbered names, and lists what the
 * folder holds. save and saveVideo do the file work at once, on the calling thread. They pass only
 * the outcome on, through Delay::after(0, ...). nextName starts numbering from the count that
 * savedFiles or savedVideos gives and steps past any name already taken, so a gap left by a
 * deleted file does not lead to an overwrite.
 */
#include "PhotoAlbum.h"

#include "platform/services/AppPaths.h"
#include "platform/services/HomeFiles.h"
#include "platform/ui/Delay.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr int jpegQuality = 95;

// The next free album name after the files already held; empty when the album cannot be made.
QString nextName(const QString &pattern, qsizetype held)
{
    const QString folder = PhotoAlbum::folder();
    if (!HomeFiles::makeFolder(folder))
        return {};
    const QDir album(folder);
    // With two pictures held, the first try is IMG_0003.JPG (four digits, zero-padded).
    int number = int(held) + 1;
    QString name;
    do {
        name = album.filePath(pattern.arg(number++, 4, 10, QLatin1Char('0')));
    } while (QFileInfo(name).exists() || QFileInfo(name).isSymLink());
    return name;
}

bool write(const QImage &picture)
{
    if (picture.isNull())
        return false;
    const QString name = nextName(QStringLiteral("IMG_%1.JPG"), PhotoAlbum::savedFiles().size());
    if (name.isEmpty())
        return false;
    // The picture is encoded in memory first, so a failed encode writes nothing to the album.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    return picture.save(&buffer, "JPG", jpegQuality) && HomeFiles::writeAtomically(name, jpeg, false);
}

QString copyVideo(const QString &videoPath)
{
    QFile source(videoPath);
    if (videoPath.isEmpty() || !source.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = source.readAll();
    if (bytes.isEmpty())
        return {};
    const QString name = nextName(QStringLiteral("VID_%1.MP4"), PhotoAlbum::savedVideos().size());
    if (name.isEmpty() || !HomeFiles::writeAtomically(name, bytes, false))
        return {};
    return name;
}

QStringList albumFiles(const QString &pattern)
{
    const QDir album(PhotoAlbum::folder());
    QStringList files;
    // Name order matches numeric order for the zero-padded names that nextName writes.
    for (const QString &name : album.entryList({pattern}, QDir::Files, QDir::Name))
        files << album.filePath(name);
    return files;
}
} // namespace

QString PhotoAlbum::folder()
{
    return QDir(AppPaths::home()).filePath(QStringLiteral("Media/PhotoAlbum"));
}

void PhotoAlbum::save(const QImage &picture, QObject *context, std::function<void(bool)> done)
{
    const bool ok = write(picture);
    Delay::after(0, context, [ok, done = std::move(done)] {
        if (done)
            done(ok);
    });
}

void PhotoAlbum::saveVideo(const QString &videoPath, QObject *context,
                           std::function<void(const QString &)> done)
{
    const QString saved = copyVideo(videoPath);
    Delay::after(0, context, [saved, done = std::move(done)] {
        if (done)
            done(saved);
    });
}

QStringList PhotoAlbum::savedFiles()
{
    return albumFiles(QStringLiteral("IMG_*.JPG"));
}

QStringList PhotoAlbum::savedVideos()
{
    return albumFiles(QStringLiteral("VID_*.MP4"));
}
