#include "PlayerVideoProbe.h"

#include <QEventLoop>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QTimer>
#include <QTransform>
#include <QVideoFrame>
#include <QVideoSink>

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
    QImage image = frame.toImage();
    const int degrees = player.metaData().value(QMediaMetaData::Orientation).toInt();
    if (degrees % 360 != 0 && !image.isNull())
        image = image.transformed(QTransform().rotate(degrees));
    return image;
}
