#include "VideoStills.h"

#include "VideoProbe.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QUrl>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <numeric>

namespace {
struct StillFrame
{
    QByteArray jpeg;
    QSize size;
};

StillFrame stillAt(const QUrl &source, qint64 positionMs, int quality, bool encode)
{
    const QImage image = VideoProbe::instance().frameAt(source, positionMs);
    StillFrame still;
    still.size = image.size();
    if (encode && !image.isNull()) {
        QBuffer buffer(&still.jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", quality);
    }
    return still;
}
} // namespace

VideoStills VideoStillsGrab::grabNow(const QString &videoPath, const Positions &positions, int jpegQuality)
{
    VideoStills stills;
    const QUrl source = QUrl::fromLocalFile(videoPath);
    stills.durationSeconds = VideoProbe::instance().durationSeconds(source);
    if (!stills.durationSeconds)
        return stills;
    // The first frame only for its size; the asked ones encoded too. All side by side.
    QList<qint64> wanted = positions ? positions(*stills.durationSeconds) : QList<qint64>();
    const qsizetype asked = wanted.size();
    wanted.append(0);
    QList<int> indexes(wanted.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    const QList<StillFrame> frames = QtConcurrent::blockingMapped(
        indexes, [&](int index) { return stillAt(source, wanted.at(index), jpegQuality, index < asked); });
    for (qsizetype i = 0; i < asked; ++i) {
        stills.jpegs.append(frames.at(i).jpeg);
        stills.sizes.append(frames.at(i).size);
    }
    stills.firstFrameSize = frames.constLast().size;
    return stills;
}

void VideoStillsGrab::grab(const QString &videoPath, Positions positions, int jpegQuality, QObject *context,
                           std::function<void(const VideoStills &)> done)
{
    // The module is loaded here, so its objects belong to the main thread, not to a worker.
    (void)VideoProbe::instance();
    // The watcher belongs to context: gone with it, so no callback reaches a deleted receiver.
    auto *watcher = new QFutureWatcher<VideoStills>(context);
    QObject::connect(watcher, &QFutureWatcher<VideoStills>::finished, watcher, [watcher, done] {
        watcher->deleteLater();
        done(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(
        [videoPath, positions, jpegQuality] { return grabNow(videoPath, positions, jpegQuality); }));
}
