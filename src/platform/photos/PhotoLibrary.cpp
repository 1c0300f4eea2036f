/*
 * Lists the Media folder's subfolders as groups, and their photos and clips as assets, and decodes
 * pictures at reduced sizes. Group enumeration answers later through Delay::after, or reports
 * m_refusal as the failure when it is set. Thumbnails come from m_thumbnails when present.
 * Otherwise loadThumbnail decodes on the library's own pool, caches the result and calls back only
 * if the context object still exists. The pool ends with the application.
 */
#include "PhotoLibrary.h"

#include "PhotoAlbum.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/Delay.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/util/AppLifetime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QImageReader>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// Lowers the calling decoder thread's share of the CPU, once: when cores are scarce the main
// thread's frames come first and the thumbnails fill in between them.
void yieldToMainThread()
{
#ifdef Q_OS_LINUX
    // thread_local, so each pool thread lowers itself once, on its first decode.
    thread_local bool lowered = false;
    if (!lowered) {
        lowered = true;
        setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10); // Linux: the nice value of one thread
    }
#endif
}

const QStringList photoPatterns{"*.jpg", "*.JPG", "*.jpeg", "*.JPEG", "*.png", "*.PNG"};
const QStringList clipPatterns{"*.mp4", "*.MP4", "*.mov", "*.MOV"};

// Decodes at a reduced size where the format allows it, so a camera-sized JPEG is not decoded whole.
// A decode under way when the app ends gives up.
QImage decodeWithin(const QString &path, QSize most, bool cropToSquare)
{
    AppLifetime::ReadUntilEnd<QFile> file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    // An invalid size skips the reduced decode; the image is then scaled after reading.
    const QSize original = reader.size();
    if (original.isValid()) {
        // For a 4000×3000 photo and a 200×200 box, expanding gives 266×200 and the reader decodes
        // at that size. Only a smaller target is set, so the reader never upscales.
        const QSize target =
            original.scaled(most, cropToSquare ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
        if (target.width() < original.width())
            reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (cropToSquare) {
        // The short side becomes exactly the box, and the copy keeps the centred square: from
        // 266×200, 33 columns go on the left.
        image = image.scaled(most, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QRect middle((image.width() - most.width()) / 2, (image.height() - most.height()) / 2,
                           most.width(), most.height());
        image = image.copy(middle);
    } else if (image.width() > most.width() || image.height() > most.height()) {
        image = image.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

QSize screenPixels()
{
    // Without an application or a primary screen the ratio is 1.
    const qreal ratio =
        qApp && QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1;
    return (ScreenMetrics::size() * ratio).toSize();
}
} // namespace

QImage PhotoAsset::thumbnail() const
{
    if (const QImage cached = PhotoLibrary::shared().cachedThumbnail(*this); !cached.isNull())
        return cached;
    const int side = PhotoLibrary::thumbnailSide;
    return decodeWithin(path, QSize(side, side), true);
}

QImage PhotoAsset::fullScreenImage() const
{
    return decodeWithin(path, screenPixels(), false);
}

PhotoLibrary::PhotoLibrary()
{
    // One core is left for the main thread, but a single-core machine still gets one decoder
    // thread.
    m_decoders.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    // The library is a static: left to the exit handlers, a decode would outlive the image readers.
    AppLifetime::endsWithApplication(m_decoders);
}

PhotoLibrary &PhotoLibrary::shared()
{
    static PhotoLibrary library;
    return library;
}

QString PhotoLibrary::folder()
{
    return QDir(AppPaths::home()).filePath(QStringLiteral("Media"));
}

void PhotoLibrary::enumerateGroups(QObject *context, std::function<void(const QList<PhotoGroup> &)> done,
                                   std::function<void(int)> failure)
{
    // While m_refusal is non-zero, every request fails with that code, still delivered later.
    if (m_refusal != 0) {
        Delay::after(0, context, [code = m_refusal, failure = std::move(failure)] {
            if (failure)
                failure(code);
        });
        return;
    }
    QList<PhotoGroup> groups;
    // The album's own folder name marks the camera roll. It is renamed cameraRollName and put
    // first, and the other folders follow in name order.
    const QString cameraRoll = QFileInfo(PhotoAlbum::folder()).fileName();
    const QDir library(folder());
    for (const QString &name : library.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        PhotoGroup group{name, library.filePath(name), name == cameraRoll};
        if (group.isCameraRoll) {
            group.name = cameraRollName;
            groups.prepend(group);
        } else {
            groups.append(group);
        }
    }
    Delay::after(0, context, [groups, done = std::move(done)] {
        if (done)
            done(groups);
    });
}

QList<PhotoAsset> PhotoLibrary::assets(const PhotoGroup &group, bool photosOnly) const
{
    const QDir album(group.folder);
    QStringList patterns = photoPatterns;
    if (!photosOnly)
        patterns += clipPatterns;
    QList<PhotoAsset> out;
    for (const QString &name : album.entryList(patterns, QDir::Files, QDir::Name)) {
        // A name counts as a photo only when its exact suffix appears in photoPatterns.
        const bool photo = photoPatterns.contains(QStringLiteral("*.") + QFileInfo(name).suffix());
        out.append({album.filePath(name), photo});
    }
    return out;
}

void PhotoLibrary::loadThumbnail(const PhotoAsset &asset, QObject *context,
                                 std::function<void(const QImage &)> done)
{
    // A cached thumbnail is handed back at once, inside the call; a decoded one arrives later.
    if (const QImage cached = cachedThumbnail(asset); !cached.isNull()) {
        done(cached);
        return;
    }
    const int side = thumbnailSide;
    auto *watcher = new QFutureWatcher<QImage>(this);
    QPointer<QObject> guard(context);
    const QString path = asset.path;
    // The result is cached even when context is gone, and done runs only while guard still holds
    // context.
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, guard, path, done] {
        const QImage image = watcher->result();
        watcher->deleteLater();
        if (!image.isNull())
            m_thumbnails.insert(path, image);
        if (guard && done)
            done(image);
    });
    // path and side are copied into the task, so the decode uses nothing of the asset itself.
    watcher->setFuture(QtConcurrent::run(&m_decoders, [path, side] {
        yieldToMainThread();
        return decodeWithin(path, QSize(side, side), true);
    }));
}
