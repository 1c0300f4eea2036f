#pragma once

#include "VideoPlayback.h"

#include <QStringList>

// A stand-in player that plays a scripted clip, moved on step by step by its driver (tests, the
// benchmark): it becomes ready with a duration or fails, time moves only when told, buffered
// ranges and stalls are set by hand. It notes every call it is given.
class ScriptedPlayback : public VideoPlayback
{
public:
    ScriptedPlayback();
    ~ScriptedPlayback() override;

    // Makes every new player a scripted one (until uninstall()).
    static void install();
    static void uninstall();
    // The most recently made scripted player still alive, or null.
    static ScriptedPlayback *latest();
    static int aliveCount();

    void setEvents(Events events) override { m_events = std::move(events); }
    void open(const QUrl &source) override;
    void play() override;
    void pause() override;
    void seek(double seconds) override;
    double position() const override { return m_position; }
    double duration() const override { return m_duration; }
    Status status() const override { return m_status; }
    double bufferedEnd() const override { return m_bufferedEnd; }
    double rate() const override { return m_playing && !m_stalled ? 1 : 0; }
    QImage frame() const override { return m_frame; }
    void setLooping(bool looping) override { m_looping = looping; }

    // Driving the clip.
    void becomeReady(double duration);
    void fail();
    // Time moves to seconds while playing (a tick); at or past the end the clip ends.
    void advanceTo(double seconds);
    void setBufferedEnd(double seconds);
    // Asked to play but standing still (the network fell behind).
    void stall() { m_stalled = true; }
    void showFrame(const QImage &frame);

    QUrl source() const { return m_source; }
    bool isPlaying() const { return m_playing; }
    bool isLooping() const { return m_looping; }
    // "open <url>", "play", "pause", "seek <seconds>" in order.
    QStringList calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

private:
    static void fire(const std::function<void()> &event)
    {
        if (event)
            event();
    }

    Events m_events;
    QUrl m_source;
    Status m_status = Status::Loading;
    double m_duration = 0;
    double m_position = 0;
    double m_bufferedEnd = 0;
    bool m_playing = false;
    bool m_stalled = false;
    bool m_looping = false;
    QImage m_frame;
    QStringList m_calls;
};
