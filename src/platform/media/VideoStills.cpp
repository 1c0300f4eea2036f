#include "VideoStills.h"

#include "VideoProbe.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QPromise>
#include <QThread>
#include <QUrl>

#include <memory>

namespace {
VideoStills encodedStills(const VideoProbeStills &probed, qsizetype asked, int jpegQuality)
{
    VideoStills stills;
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
} // namespace

void VideoStillsGrab::grab(const QString &videoPath, Positions positions, int jpegQuality, QObject *context,
                           std::function<void(const VideoStills &)> done)
{
    // The module is loaded here, so its objects belong to the main thread, not to the worker.
    (void)VideoProbe::instance();
    auto promise = std::make_shared<QPromise<VideoStills>>();
    promise->start();
    // The watcher belongs to context: gone with it, so no callback reaches a deleted receiver.
    auto *watcher = new QFutureWatcher<VideoStills>(context);
    QObject::connect(watcher, &QFutureWatcher<VideoStills>::finished, watcher, [watcher, done] {
        watcher->deleteLater();
        if (watcher->future().resultCount() > 0)
            done(watcher->result());
    });
    watcher->setFuture(promise->future());

    // The player, its frames and the encoding live on a thread of their own with its own event
    // loop, so the main thread never waits for them.
    auto *thread = new QThread;
    auto *worker = new QObject;
    worker->moveToThread(thread);
    QObject::connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    QObject::connect(thread, &QThread::started, worker, [=] {
        auto asked = std::make_shared<qsizetype>(0);
        const auto withFirstFrame = [positions, asked](double seconds) {
            QList<qint64> wanted = positions ? positions(seconds) : QList<qint64>();
            *asked = wanted.size();
            // The first frame too, for the video's size.
            wanted.append(0);
            return wanted;
        };
        VideoProbe::instance().stills(QUrl::fromLocalFile(videoPath), withFirstFrame, worker,
                                      [=](const VideoProbeStills &probed) {
                                          promise->addResult(encodedStills(probed, *asked, jpegQuality));
                                          promise->finish();
                                          thread->quit();
                                      });
    });
    thread->start();
}
