/*
 * Keeps rendered images on disk under the library's "Rendered" folder, one file per key, so a
 * later start can reuse pixels without drawing them. Each file holds a 16-byte header of four
 * big-endian 32-bit values (magic, width, height, ratio in thousandths) and then the raw
 * premultiplied rows. Writes are queued in one list: the first queued write starts a 500 ms timer,
 * which hands the whole batch to a thread-pool task, and whatever is still queued at quit is
 * written on the spot. Reads check the header and the exact file size, and give a null image on
 * any mismatch.
 */
#include "platform/resources/RenderedStore.h"

#include "platform/services/AppPaths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QThreadPool>
#include <QTimer>

#include <utility>

namespace {

constexpr quint32 kRenderedMagic = 0x544d5231; // "TMR1"
constexpr int kRenderedHeader = 4 * 4;
// Pictures over this are drawn again rather than stored: the store is for small fixed pieces.
constexpr qsizetype kRenderedMaxBytes = 4 * 1024 * 1024;
constexpr int kRenderedWriteDelayMs = 500;

// With no home every read misses and every write is dropped.
QString renderedFolder()
{
    const QString home = AppPaths::home();
    return home.isEmpty() ? QString() : AppPaths::library() + QStringLiteral("/Rendered");
}

// The key also names the Qt version: its rasteriser and text layout make the pixels.
QString renderedFile(const QString &folder, const QByteArray &key)
{
    // The name is the hash in hex plus ".px", so any key, however long, makes a short file name.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArrayView(QT_VERSION_STR));
    hash.addData(QByteArrayView("|"));
    hash.addData(key);
    return folder + QLatin1Char('/') + QString::fromLatin1(hash.result().toHex()) + QStringLiteral(".px");
}

// Folder and path are fixed when the write is queued.
struct RenderedWrite
{
    QString folder;
    QString path;
    QImage pixels;
};

QList<RenderedWrite> &pendingRenderedWrites()
{
    static QList<RenderedWrite> pending;
    return pending;
}

void writeRenderedFile(const RenderedWrite &write)
{
    // Only inside a home that still exists: a home removed meanwhile is not made again.
    if (!QFileInfo::exists(write.folder) && !QDir().mkdir(write.folder))
        return;
    // QSaveFile puts the file in place only on a successful commit, so a reader never meets a
    // half-written one.
    QSaveFile file(write.path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    const QImage &pixels = write.pixels;
    QDataStream out(&file);
    // A ratio of 1.5 is kept as 1500.
    out << kRenderedMagic << quint32(pixels.width()) << quint32(pixels.height())
        << quint32(qRound(pixels.devicePixelRatio() * 1000));
    for (int y = 0; y < pixels.height(); ++y)
        file.write(reinterpret_cast<const char *>(pixels.constScanLine(y)), qint64(pixels.width()) * 4);
    file.commit();
}

void startRenderedWrites()
{
    // Emptying the list means the next queued write schedules a fresh batch.
    QList<RenderedWrite> writes = std::exchange(pendingRenderedWrites(), {});
    if (writes.isEmpty())
        return;
    // The task owns its batch and shares nothing with the queue.
    QThreadPool::globalInstance()->start([writes = std::move(writes)] {
        for (const RenderedWrite &write : writes)
            writeRenderedFile(write);
    });
}

// An app that quits before the writes start makes them on its way out.
void finishRenderedWrites()
{
    for (const RenderedWrite &write : std::exchange(pendingRenderedWrites(), {}))
        writeRenderedFile(write);
}

void scheduleRenderedWrites()
{
    // The quit hook is connected once, on the first batch; the timer is started for each batch.
    static const bool atQuit = [] {
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { finishRenderedWrites(); });
        return true;
    }();
    Q_UNUSED(atQuit);
    QTimer::singleShot(kRenderedWriteDelayMs, [] { startRenderedWrites(); });
}

} // namespace

QImage RenderedStore::read(const QByteArray &key)
{
    const QString folder = renderedFolder();
    if (folder.isEmpty())
        return {};
    QFile file(renderedFile(folder, key));
    // The size bounds are checked before the header is read.
    if (!file.open(QIODevice::ReadOnly) || file.size() < kRenderedHeader || file.size() > kRenderedMaxBytes)
        return {};
    quint32 magic = 0, width = 0, height = 0, dprMilli = 0;
    QDataStream in(&file);
    in >> magic >> width >> height >> dprMilli;
    // A 36×36 image needs 5184 bytes, so its file must be exactly 5200.
    const qint64 bytes = qint64(width) * height * 4;
    if (in.status() != QDataStream::Ok || magic != kRenderedMagic || width == 0 || height == 0 ||
        dprMilli == 0 || file.size() != kRenderedHeader + bytes)
        return {};
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        if (file.read(reinterpret_cast<char *>(image.scanLine(y)), qint64(width) * 4) != qint64(width) * 4)
            return {};
    }
    image.setDevicePixelRatio(dprMilli / 1000.0);
    return image;
}

void RenderedStore::write(const QByteArray &key, const QImage &image)
{
    const QString folder = renderedFolder();
    // Large images are skipped: 512×512 is 1 MiB and is queued.
    if (folder.isEmpty() || image.isNull() ||
        qsizetype(image.width()) * image.height() * 4 > kRenderedMaxBytes)
        return;
    // Gathered and written by one task a moment later, off the start-up's first frame.
    QList<RenderedWrite> &pending = pendingRenderedWrites();
    if (pending.isEmpty())
        scheduleRenderedWrites();
    // The queue keeps its own image in the stored format, so the caller may go on changing theirs.
    pending.append(
        {folder, renderedFile(folder, key), image.convertToFormat(QImage::Format_ARGB32_Premultiplied)});
}
