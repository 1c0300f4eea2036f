// The upload chain's frames: three stills of a 480 x 480 clip (at 1 s, the middle and 1 s before
// the end) plus its first frame, JPEG-encoded at quality 100, through VideoStillsGrab (worker
// threads) beside a bare loop of one QMediaPlayer and QVideoSink on the main thread that seeks,
// waits for the frame and encodes it. For each: the time until all stills are in hand and the
// longest stall of the main thread's event loop meanwhile (a 1 ms timer's longest gap).
//   video_frames [runs]

#include "../../tests/platform/media/MjpegAvi.h"

#include "platform/media/VideoStills.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <cstdio>

namespace {
struct Figures
{
    qint64 elapsedMs = 0;
    qint64 stallMs = 0;
    int frames = 0;
};

// Measures the main thread while work runs; work calls done() when its stills are in hand.
template <typename Work> Figures measure(Work work)
{
    Figures figures;
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { figures.stallMs = qMax(figures.stallMs, sinceTick.restart()); });
    bool finished = false;
    QEventLoop loop;
    clock.start();
    sinceTick.start();
    ticker.start();
    work([&](int frames) {
        figures.elapsedMs = clock.elapsed();
        figures.frames = frames;
        finished = true;
        loop.quit();
    });
    figures.stallMs = qMax(figures.stallMs, sinceTick.restart());
    if (!finished)
        loop.exec();
    return figures;
}

QList<qint64> positionsFor(double seconds)
{
    return {1000, qint64(seconds * 500), qint64((seconds - 1) * 1000)};
}

// The bare loop: one player, seek, play until the frame of that time shows, encode.
int bareGrab(const QString &path)
{
    QMediaPlayer player;
    QVideoSink sink;
    player.setVideoSink(&sink);
    player.setSource(QUrl::fromLocalFile(path));
    QEventLoop wait;
    auto until = [&](auto done) {
        if (done())
            return;
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &wait, &QEventLoop::quit);
        const auto check = [&] {
            if (done())
                wait.quit();
        };
        QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &wait, check);
        QObject::connect(&sink, &QVideoSink::videoFrameChanged, &wait, check);
        timeout.start(5000);
        wait.exec();
        QObject::disconnect(&player, nullptr, &wait, nullptr);
        QObject::disconnect(&sink, nullptr, &wait, nullptr);
    };
    until([&] { return player.duration() > 0; });
    const double seconds = player.duration() / 1000.0;
    QList<qint64> wanted = positionsFor(seconds);
    wanted.append(0);
    int made = 0;
    for (qint64 at : wanted) {
        QVideoFrame frame;
        const auto connection =
            QObject::connect(&sink, &QVideoSink::videoFrameChanged, [&](const QVideoFrame &f) {
                if (!frame.isValid() && f.isValid() && (f.endTime() < 0 || f.endTime() > at * 1000))
                    frame = f;
            });
        player.setPosition(at);
        player.play();
        until([&] { return frame.isValid(); });
        player.pause();
        QObject::disconnect(connection);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        if (frame.isValid() && frame.toImage().save(&buffer, "JPG", 100))
            ++made;
    }
    return made - 1; // the first frame is only measured
}

void report(const char *name, QList<Figures> runs)
{
    std::sort(runs.begin(), runs.end(),
              [](const Figures &a, const Figures &b) { return a.elapsedMs < b.elapsedMs; });
    QList<qint64> stalls;
    for (const Figures &f : runs)
        stalls << f.stallMs;
    std::sort(stalls.begin(), stalls.end());
    std::printf("%-16s frames %d  time median %4lld ms (min %lld, max %lld)  longest stall median %3lld ms "
                "(max %lld)\n",
                name, runs.first().frames, runs.at(runs.size() / 2).elapsedMs, runs.first().elapsedMs,
                runs.last().elapsedMs, stalls.at(stalls.size() / 2), stalls.last());
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QTemporaryDir dir;
    struct Clip
    {
        const char *name;
        int frames;
        int fps;
    };
    for (const Clip clip : {Clip{"3 s at 15 fps", 45, 15}, Clip{"12 s at 4 fps", 48, 4}}) {
        QList<QColor> colours;
        for (int i = 0; i < clip.frames; ++i)
            colours << QColor::fromHsv(i * 7 % 360, 200, 220);
        const QString path = dir.filePath(QStringLiteral("clip-%1.avi").arg(clip.frames));
        MjpegAvi::write(path, colours, QSize(480, 480), clip.fps);
        std::printf("%s, 480x480 Motion-JPEG, %d runs each\n", clip.name, runs);
        QList<Figures> bare;
        QList<Figures> ours;
        for (int run = 0; run < runs; ++run) {
            bare << measure([&](auto done) { done(bareGrab(path)); });
            ours << measure([&](auto done) {
                VideoStillsGrab::grab(path, positionsFor, 100, &app,
                                      [done](const VideoStills &stills) { done(int(stills.jpegs.size())); });
            });
        }
        report("bare main-thread", bare);
        report("VideoStillsGrab", ours);
    }
    return 0;
}
