#include "PlayerVideoProbe.h"

#include <QEventLoop>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QTimer>
#include <QTransform>
#include <QVideoFrame>
#include <QVideoSink>

#include <numeric>

namespace {
constexpr int kWaitMs = 5000;

// Runs the event loop (user input excepted) until done() holds or the wait runs out.
template <typename Done> void waitFor(QMediaPlayer &player, Done done)
{
    if (done())
        return;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    auto check = [&] {
        if (done() || player.error() != QMediaPlayer::NoError)
            loop.quit();
    };
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &loop, check);
    QObject::connect(&player, &QMediaPlayer::durationChanged, &loop, check);
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &loop, check);
    if (QVideoSink *sink = player.videoSink())
        QObject::connect(sink, &QVideoSink::videoFrameChanged, &loop, check);
    timeout.start(kWaitMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool loaded(const QMediaPlayer &player)
{
    const auto status = player.mediaStatus();
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia ||
           status == QMediaPlayer::BufferingMedia || status == QMediaPlayer::EndOfMedia;
}

bool failed(const QMediaPlayer &player)
{
    return player.error() != QMediaPlayer::NoError || player.mediaStatus() == QMediaPlayer::InvalidMedia;
}
} // namespace

namespace {
QImage uprightImage(const QMediaPlayer &player, const QVideoFrame &frame)
{
    QImage image = frame.toImage();
    const int degrees = player.metaData().value(QMediaMetaData::Orientation).toInt();
    if (degrees % 360 != 0 && !image.isNull())
        image = image.transformed(QTransform().rotate(degrees));
    return image;
}
} // namespace

// One player for the duration and every frame: a pipeline torn down while it still builds itself
// can hang in GStreamer, so the player is only let go once it has played.
VideoProbeStills PlayerVideoProbe::stills(const QUrl &source,
                                          const std::function<QList<qint64>(double)> &positions)
{
    VideoProbeStills result;
    QMediaPlayer player;
    QVideoSink sink;
    player.setVideoSink(&sink);
    player.setSource(source);
    waitFor(player, [&] { return failed(player) || (loaded(player) && player.duration() > 0); });
    if (failed(player) || player.duration() <= 0)
        return result;
    result.durationSeconds = player.duration() / 1000.0;
    const QList<qint64> wanted = positions ? positions(*result.durationSeconds) : QList<qint64>();
    result.frames.resize(wanted.size());
    // In rising order, so a frame still showing from the last position is never taken for the next.
    QList<qsizetype> order(wanted.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return wanted.at(a) < wanted.at(b); });
    for (qsizetype index : order) {
        const qint64 at = wanted.at(index);
        QVideoFrame frame;
        const auto taking =
            QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink, [&](const QVideoFrame &f) {
                if (!frame.isValid() && f.isValid() && (f.endTime() < 0 || f.endTime() > at * 1000))
                    frame = f;
            });
        player.setPosition(at);
        player.play();
        waitFor(player, [&] {
            return frame.isValid() || failed(player) || player.mediaStatus() == QMediaPlayer::EndOfMedia;
        });
        player.pause();
        QObject::disconnect(taking);
        if (frame.isValid())
            result.frames[index] = uprightImage(player, frame);
    }
    player.stop();
    return result;
}

std::optional<double> PlayerVideoProbe::durationSeconds(const QUrl &source)
{
    QMediaPlayer player;
    player.setSource(source);
    waitFor(player, [&] { return failed(player) || (loaded(player) && player.duration() > 0); });
    if (failed(player) || player.duration() <= 0)
        return std::nullopt;
    return player.duration() / 1000.0;
}

QImage PlayerVideoProbe::frameAt(const QUrl &source, qint64 positionMs)
{
    QMediaPlayer player;
    QVideoSink sink;
    player.setVideoSink(&sink);
    player.setSource(source);
    waitFor(player, [&] { return failed(player) || loaded(player); });
    if (failed(player) || !loaded(player))
        return {};

    QVideoFrame frame;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink, [&](const QVideoFrame &f) {
        // The first frame still showing at the asked time.
        if (!frame.isValid() && f.isValid() && (f.endTime() < 0 || f.endTime() > positionMs * 1000))
            frame = f;
    });
    if (positionMs > 0)
        player.setPosition(positionMs);
    player.play();
    waitFor(player, [&] {
        return frame.isValid() || failed(player) || player.mediaStatus() == QMediaPlayer::EndOfMedia;
    });
    player.stop();
    if (!frame.isValid())
        return {};
    return uprightImage(player, frame);
}
