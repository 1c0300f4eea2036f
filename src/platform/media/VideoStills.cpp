#include "VideoStills.h"

#include "VideoProbe.h"
#include "platform/util/AppLifetime.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QList>
#include <QPointer>
#include <QPromise>
#include <QThread>
#include <QUrl>

#include <memory>
#include <utility>

namespace {
// The grabs' threads, so that none runs past the application. Main thread only.
QList<QPointer<QThread>> &grabThreads()
{
    static QList<QPointer<QThread>> *threads = [] {
        auto *made = new QList<QPointer<QThread>>;
        AppLifetime::atEnd([made] {
            const QList<QPointer<QThread>> grabs = *made;
            // Each look is abandoned, not waited out: its thread ends, its worker goes, and with it
            // the probe's player, stopped where it is.
            for (const QPointer<QThread> &thread : grabs)
                if (thread)
                    thread->quit();
            for (const QPointer<QThread> &thread : grabs)
                if (thread && !thread->wait(AppLifetime::endDeadline()))
                    AppLifetime::ranOn("a clip's stills grab");
        });
        return made;
    }();
    threads->removeAll(nullptr);
    return *threads;
}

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
    thread->setObjectName(QStringLiteral("video stills"));
    auto *worker = new QObject;
    worker->moveToThread(thread);
    // On the thread as it ends, whether the look came to its end or was abandoned: a probe still
    // looking gives up when its context goes.
    QObject::connect(
        thread, &QThread::finished, thread, [worker] { delete worker; }, Qt::DirectConnection);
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
    grabThreads().append(thread);
    thread->start();
}
