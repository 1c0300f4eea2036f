#include "PlayerVideoProbe.h"

#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QTimer>
#include <QTransform>
#include <QVideoFrame>
#include <QVideoSink>

#include <numeric>
#include <utility>

namespace {
constexpr int kProbeStepWaitMs = 5000;

QImage uprightImage(const QMediaPlayer &player, const QVideoFrame &frame)
{
    QImage image = frame.toImage();
    const int degrees = player.metaData().value(QMediaMetaData::Orientation).toInt();
    if (degrees % 360 != 0 && !image.isNull())
        image = image.transformed(QTransform().rotate(degrees));
    return image;
}

// One look at a source: one player for the duration and every frame, stepping on the player's
// signals. A pipeline torn down while it still builds itself can hang in GStreamer, so a run for a
// single answer goes to its end (and only then lets the player go), even when nobody waits any
// more. A run for stills answers to a context on a thread of its own and is abandoned with it: the
// thread ends with the application, which does not wait out a look.
class ProbeRun : public QObject
{
public:
    struct Ask
    {
        QUrl source;
        bool needsDuration = true; // a frame alone only needs the media loaded
        bool abandonedWithContext = false;
        VideoProbe::Positions positions;
        QPointer<QObject> context;
        VideoProbe::StillsDone done;
    };

    explicit ProbeRun(Ask ask) : m_ask(std::move(ask))
    {
        m_player.setVideoSink(&m_sink);
        m_timeout.setSingleShot(true);
        connect(&m_timeout, &QTimer::timeout, this, [this] { stepOn(); });
        connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, [this] { check(); });
        connect(&m_player, &QMediaPlayer::durationChanged, this, [this] { check(); });
        connect(&m_player, &QMediaPlayer::errorOccurred, this, [this] { check(); });
        connect(&m_sink, &QVideoSink::videoFrameChanged, this, &ProbeRun::frameArrived);
        // Goes with the context, its player stopped where it is.
        if (m_ask.abandonedWithContext && m_ask.context)
            setParent(m_ask.context.data());
    }

    void start()
    {
        m_player.setSource(m_ask.source);
        waitUntil(
            [this] { return failed() || (loaded() && (!m_ask.needsDuration || m_player.duration() > 0)); },
            [this] { sourceOpened(); });
    }

private:
    bool loaded() const
    {
        const auto status = m_player.mediaStatus();
        return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia ||
               status == QMediaPlayer::BufferingMedia || status == QMediaPlayer::EndOfMedia;
    }

    bool failed() const
    {
        return m_player.error() != QMediaPlayer::NoError ||
               m_player.mediaStatus() == QMediaPlayer::InvalidMedia;
    }

    // Goes on with next once ready() holds, the player fails, or the wait runs out.
    void waitUntil(std::function<bool()> ready, std::function<void()> next)
    {
        m_ready = std::move(ready);
        m_next = std::move(next);
        m_timeout.start(kProbeStepWaitMs);
        QTimer::singleShot(0, this, [this] { check(); });
    }

    // Steps on from the event loop, never inside a player's or sink's signal: pausing and seeking
    // from there breaks the pipeline.
    void check()
    {
        if (!m_ready || !(m_ready() || m_player.error() != QMediaPlayer::NoError))
            return;
        m_ready = nullptr;
        m_timeout.stop();
        QMetaObject::invokeMethod(this, &ProbeRun::stepOn, Qt::QueuedConnection);
    }

    void stepOn()
    {
        m_timeout.stop();
        m_ready = nullptr;
        if (auto next = std::exchange(m_next, nullptr))
            next();
    }

    void sourceOpened()
    {
        const bool readable = m_ask.needsDuration ? m_player.duration() > 0 : loaded();
        if (failed() || !readable) {
            finish();
            return;
        }
        if (m_ask.needsDuration)
            m_result.durationSeconds = m_player.duration() / 1000.0;
        m_wanted = m_ask.positions ? m_ask.positions(m_player.duration() / 1000.0) : QList<qint64>();
        m_result.frames.resize(m_wanted.size());
        // In rising order, so a frame still showing from the last position is never taken for the next.
        m_order.resize(m_wanted.size());
        std::iota(m_order.begin(), m_order.end(), 0);
        std::stable_sort(m_order.begin(), m_order.end(),
                         [this](qsizetype a, qsizetype b) { return m_wanted.at(a) < m_wanted.at(b); });
        nextFrame();
    }

    void nextFrame()
    {
        if (m_taken == m_order.size()) {
            finish();
            return;
        }
        m_frame = {};
        m_at = m_wanted.at(m_order.at(m_taken));
        m_taking = true;
        if (m_at > 0 || m_player.position() != 0)
            m_player.setPosition(m_at);
        m_player.play();
        waitUntil(
            [this] {
                return m_frame.isValid() || failed() || m_player.mediaStatus() == QMediaPlayer::EndOfMedia;
            },
            [this] { frameTaken(); });
    }

    void frameArrived(const QVideoFrame &f)
    {
        // The first frame still showing at the asked time.
        if (m_taking && !m_frame.isValid() && f.isValid() && (f.endTime() < 0 || f.endTime() > m_at * 1000))
            m_frame = f;
        check();
    }

    void frameTaken()
    {
        m_taking = false;
        m_player.pause();
        if (m_frame.isValid())
            m_result.frames[m_order.at(m_taken)] = uprightImage(m_player, m_frame);
        ++m_taken;
        nextFrame();
    }

    void finish()
    {
        m_player.stop();
        if (m_ask.context) {
            QMetaObject::invokeMethod(m_ask.context.data(),
                                      [done = m_ask.done, result = m_result] { done(result); });
        }
        deleteLater();
    }

    Ask m_ask;
    QMediaPlayer m_player;
    QVideoSink m_sink;
    QTimer m_timeout;
    std::function<bool()> m_ready;
    std::function<void()> m_next;
    VideoProbeStills m_result;
    QList<qint64> m_wanted;
    QList<qsizetype> m_order;
    qsizetype m_taken = 0;
    qint64 m_at = 0;
    bool m_taking = false;
    QVideoFrame m_frame;
};

void startProbeRun(ProbeRun::Ask ask)
{
    (new ProbeRun(std::move(ask)))->start();
}
} // namespace

void PlayerVideoProbe::stills(const QUrl &source, Positions positions, QObject *context, StillsDone done)
{
    startProbeRun({source, true, true, std::move(positions), context, std::move(done)});
}

void PlayerVideoProbe::durationSeconds(const QUrl &source, QObject *context, DurationDone done)
{
    startProbeRun({source, true, false, {}, context, [done](const VideoProbeStills &probed) {
                       done(probed.durationSeconds);
                   }});
}

void PlayerVideoProbe::frameAt(const QUrl &source, qint64 positionMs, QObject *context, FrameDone done)
{
    startProbeRun({source, false, false, [positionMs](double) { return QList<qint64>{positionMs}; }, context,
                   [done](const VideoProbeStills &probed) {
                       done(probed.frames.isEmpty() ? QImage() : probed.frames.first());
                   }});
}
