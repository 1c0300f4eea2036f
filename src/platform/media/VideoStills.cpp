#include "VideoStills.h"

#include "VideoProbe.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

VideoStills VideoStillsGrab::grabNow(const QString &videoPath, const Positions &positions, int jpegQuality)
{
    VideoStills stills;
    qsizetype asked = 0;
    // The first frame too, for the video's size.
    const VideoProbeStills probed =
        VideoProbe::instance().stills(QUrl::fromLocalFile(videoPath), [&](double seconds) {
            QList<qint64> wanted = positions ? positions(seconds) : QList<qint64>();
            asked = wanted.size();
            wanted.append(0);
            return wanted;
        });
    stills.durationSeconds = probed.durationSeconds;
    if (!stills.durationSeconds || probed.frames.size() != asked + 1)
        return stills;
    for (qsizetype i = 0; i < asked; ++i) {
        const QImage &image = probed.frames.at(i);
        QByteArray jpeg;
        if (!image.isNull()) {
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "JPG", jpegQuality);
        }
        stills.jpegs.append(jpeg);
        stills.sizes.append(image.size());
    }
    stills.firstFrameSize = probed.frames.constLast().size();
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
