/*
 * Keeps every live scripted player in one process-wide list so tests can reach the one the code
 * under test made. Its state changes only through explicit driver calls: open may fail at once,
 * becomeReady or fail set the status, and advanceTo moves time, then ends or loops the clip.
 */
#include "ScriptedPlayback.h"

#include <QList>

namespace {
QList<ScriptedPlayback *> &alive()
{
    static QList<ScriptedPlayback *> list;
    return list;
}
} // namespace

ScriptedPlayback::ScriptedPlayback()
{
    // Appended last, so latest() returns the newest player not yet destroyed.
    alive().append(this);
}

ScriptedPlayback::~ScriptedPlayback()
{
    alive().removeOne(this);
}

void ScriptedPlayback::install()
{
    VideoPlayback::setFactory([] { return std::make_unique<ScriptedPlayback>(); });
}

void ScriptedPlayback::uninstall()
{
    VideoPlayback::setFactory({});
}

ScriptedPlayback *ScriptedPlayback::latest()
{
    return alive().isEmpty() ? nullptr : alive().last();
}

int ScriptedPlayback::aliveCount()
{
    return int(alive().size());
}

void ScriptedPlayback::open(const QUrl &source)
{
    m_source = source;
    m_calls << QStringLiteral("open ") + source.toString();
    // Only an unplayable address fails here; a playable one stays Loading until becomeReady or
    // fail is called.
    if (!isPlayableSource(source))
        fail();
}

void ScriptedPlayback::play()
{
    m_calls << QStringLiteral("play");
    m_playing = true;
    m_stalled = false;
}

void ScriptedPlayback::pause()
{
    m_calls << QStringLiteral("pause");
    m_playing = false;
}

void ScriptedPlayback::seek(double seconds)
{
    m_calls << QStringLiteral("seek %1").arg(seconds);
    // Clamped to [0, duration], so before becomeReady (duration 0) every seek lands at 0; with 10
    // seconds, 12 lands at 10. No tick fires.
    m_position = qBound(0.0, seconds, m_duration);
}

void ScriptedPlayback::becomeReady(double duration)
{
    m_duration = duration;
    m_status = Status::Ready;
    fire(m_events.statusChanged);
}

void ScriptedPlayback::fail()
{
    m_status = Status::Failed;
    fire(m_events.statusChanged);
}

void ScriptedPlayback::advanceTo(double seconds)
{
    if (!m_playing || m_stalled || m_status != Status::Ready)
        return;
    // With duration 10, advanceTo(4) ticks at 4. advanceTo(10) without looping stops at 10, ticks,
    // then reports the end; with looping it jumps to 0 and keeps playing.
    if (seconds < m_duration) {
        m_position = seconds;
        fire(m_events.positionTick);
        return;
    }
    if (m_looping) {
        m_position = 0;
        fire(m_events.positionTick);
        return;
    }
    m_position = m_duration;
    m_playing = false;
    fire(m_events.positionTick);
    fire(m_events.ended);
}

void ScriptedPlayback::setBufferedEnd(double seconds)
{
    m_bufferedEnd = seconds;
    fire(m_events.bufferChanged);
}

void ScriptedPlayback::showFrame(const QImage &frame)
{
    m_frame = frame;
    fire(m_events.frameChanged);
}
