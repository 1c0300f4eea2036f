#include "PhotoAlbum.h"

#include "platform/services/AppPaths.h"
#include "platform/services/HomeFiles.h"
#include "platform/ui/Delay.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

namespace {
constexpr int jpegQuality = 95;

bool write(const QImage &picture)
{
    if (picture.isNull())
        return false;
    const QString folder = PhotoAlbum::folder();
    if (!HomeFiles::makeFolder(folder))
        return false;
    const QDir album(folder);
    int number = int(PhotoAlbum::savedFiles().size()) + 1;
    QString name;
    do {
        name = album.filePath(QStringLiteral("IMG_%1.JPG").arg(number++, 4, 10, QLatin1Char('0')));
    } while (QFileInfo(name).exists() || QFileInfo(name).isSymLink());
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    return picture.save(&buffer, "JPG", jpegQuality) && HomeFiles::writeAtomically(name, jpeg, false);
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

QStringList PhotoAlbum::savedFiles()
{
    const QDir album(folder());
    QStringList files;
    for (const QString &name : album.entryList({QStringLiteral("IMG_*.JPG")}, QDir::Files, QDir::Name))
        files << album.filePath(name);
    return files;
}
