/*
 * Declares the player behind VideoPlayback. Beyond the interface, it keeps the status, the last
 * buffered end, and the last frame with its lazily made image.
 */
#pragma once

#include "platform/media/VideoPlayback.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

// A player over QMediaPlayer, with its sound on the default output and its frames taken from a
// video sink (converted when asked for, once per frame).
class QtVideoPlayback : public QObject, public VideoPlayback
{
    Q_OBJECT
public:
    QtVideoPlayback();
    ~QtVideoPlayback() override;

    void setEvents(Events events) override { m_events = std::move(events); }
    void open(const QUrl &source) override;
    void play() override;
    void pause() override;
    void seek(double seconds) override;
    double position() const override;
    double duration() const override;
    Status status() const override { return m_status; }
    double bufferedEnd() const override { return m_bufferedEnd; }
    double rate() const override;
    QImage frame() const override;
    void setLooping(bool looping) override;

private:
    void setStatus(Status status);
    void onMediaStatus(QMediaPlayer::MediaStatus status);
    void readBuffered();
    void updateTicking();
    // Calls an event only when it is set, so an owner may leave any of them empty.
    static void fire(const std::function<void()> &event)
    {
        if (event)
            event();
    }

    QMediaPlayer m_player;
    QAudioOutput m_audio;
    QVideoSink m_sink;
    QTimer m_tick;
    Events m_events;
    Status m_status = Status::Loading;
    double m_bufferedEnd = 0;
    QVideoFrame m_frame;
    // Mutable so that frame(), a const call, can fill the cache. m_imageStale marks that m_frame
    // is newer than m_image.
    mutable QImage m_image;
    mutable bool m_imageStale = false;
    // The clip's orientation in degrees, reduced modulo 360 when the media first loads: a tag of
    // 450 turns the image by 90.
    int m_turnDegrees = 0;
};
