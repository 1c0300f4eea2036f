/*
 * Wraps a media player as a VideoPlayback: the player's signals become a status that moves from
 * Loading to Ready or Failed, plus events for the status, position ticks, the buffered range, new
 * frames and the end. A timer ticks ten times a second only while the media is ready and playing,
 * reading the buffered range and moving the clock. Frames from the sink are kept raw and turned
 * into an upright image only when frame() asks, once per new frame.
 */
#include "QtVideoPlayback.h"

#include <QMediaMetaData>
#include <QMediaTimeRange>
#include <QTransform>

namespace {
// The clock and the slider move in whole seconds: ten ticks a second are plenty.
constexpr int kTickMs = 100;
} // namespace

QtVideoPlayback::QtVideoPlayback()
{
    m_player.setAudioOutput(&m_audio);
    m_player.setVideoSink(&m_sink);
    m_tick.setInterval(kTickMs);
    connect(&m_tick, &QTimer::timeout, this, [this] {
        readBuffered();
        fire(m_events.positionTick);
    });
    connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, &QtVideoPlayback::onMediaStatus);
    connect(&m_player, &QMediaPlayer::errorOccurred, this, [this] { setStatus(Status::Failed); });
    connect(&m_player, &QMediaPlayer::durationChanged, this, [this] {
        // A duration learned after Ready is told as a further status change.
        if (m_status == Status::Ready)
            fire(m_events.statusChanged);
    });
    connect(&m_player, &QMediaPlayer::playbackStateChanged, this, &QtVideoPlayback::updateTicking);
    // Qt 6.4 has no signal for the buffered ranges: read them on progress and on each tick.
    connect(&m_player, &QMediaPlayer::bufferProgressChanged, this, &QtVideoPlayback::readBuffered);
    connect(&m_player, &QMediaPlayer::positionChanged, this, [this] {
        // A landed seek while paused still moves the clock once.
        if (!m_tick.isActive())
            fire(m_events.positionTick);
    });
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        if (!frame.isValid())
            return;
        m_frame = frame;
        m_imageStale = true;
        fire(m_events.frameChanged);
    });
}

QtVideoPlayback::~QtVideoPlayback()
{
    // The events are dropped before stopping, so the stop reaches no owner through them.
    m_events = {};
    m_player.stop();
}

void QtVideoPlayback::open(const QUrl &source)
{
    if (!isPlayableSource(source)) {
        setStatus(Status::Failed);
        return;
    }
    m_player.setSource(source);
}

void QtVideoPlayback::play()
{
    m_player.play();
}

void QtVideoPlayback::pause()
{
    m_player.pause();
}

void QtVideoPlayback::seek(double seconds)
{
    // Rounds to the nearest millisecond: 2.0006 s gives 2000.6 + 0.5 = 2001.1, truncated to 2001
    // ms.
    m_player.setPosition(qint64(seconds * 1000.0 + 0.5));
}

double QtVideoPlayback::position() const
{
    return m_player.position() / 1000.0;
}

double QtVideoPlayback::duration() const
{
    return m_player.duration() / 1000.0;
}

double QtVideoPlayback::rate() const
{
    // Reads 1 only while the player is playing with data to show; paused, stalled or loading all
    // read 0.
    if (m_player.playbackState() != QMediaPlayer::PlayingState)
        return 0;
    const auto status = m_player.mediaStatus();
    return status == QMediaPlayer::StalledMedia || status == QMediaPlayer::LoadingMedia ? 0 : 1;
}

QImage QtVideoPlayback::frame() const
{
    // Converts once per new frame; later calls return the kept image until the sink delivers
    // another frame.
    if (m_imageStale) {
        m_imageStale = false;
        m_image = m_frame.toImage();
        if (m_turnDegrees != 0 && !m_image.isNull())
            m_image = m_image.transformed(QTransform().rotate(m_turnDegrees));
    }
    return m_image;
}

void QtVideoPlayback::setLooping(bool looping)
{
    m_player.setLoops(looping ? QMediaPlayer::Infinite : 1);
}

void QtVideoPlayback::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    updateTicking();
    fire(m_events.statusChanged);
}

void QtVideoPlayback::onMediaStatus(QMediaPlayer::MediaStatus status)
{
    switch (status) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
        // Only the first loaded status leaves Loading, and the turn is read there. Later buffering
        // changes only refresh the buffered end.
        if (m_status == Status::Loading) {
            m_turnDegrees = m_player.metaData().value(QMediaMetaData::Orientation).toInt() % 360;
            setStatus(Status::Ready);
        }
        readBuffered();
        break;
    case QMediaPlayer::InvalidMedia:
        setStatus(Status::Failed);
        break;
    case QMediaPlayer::EndOfMedia:
        // The tick stops here, and one last tick moves the clock to the end before ended fires.
        m_tick.stop();
        fire(m_events.positionTick);
        fire(m_events.ended);
        break;
    default:
        break;
    }
}

void QtVideoPlayback::readBuffered()
{
    double end = 0;
    const QList<QMediaTimeRange::Interval> ranges = m_player.bufferedTimeRange().intervals();
    // Takes the end of the first buffered range. With no range, the progress scales the duration
    // instead: 0.5 of a 60 s clip gives 30 s.
    if (!ranges.isEmpty())
        end = ranges.first().end() / 1000.0;
    else
        end = double(m_player.bufferProgress()) * duration();
    // qFuzzyCompare cannot compare against zero, so both sides are shifted by 1. An unchanged end
    // fires no event.
    if (qFuzzyCompare(end + 1, m_bufferedEnd + 1))
        return;
    m_bufferedEnd = end;
    fire(m_events.bufferChanged);
}

void QtVideoPlayback::updateTicking()
{
    const bool moving = m_status == Status::Ready && m_player.playbackState() == QMediaPlayer::PlayingState;
    if (moving && !m_tick.isActive())
        m_tick.start();
    else if (!moving)
        m_tick.stop();
}
