#pragma once

// One video player: a local file or an http(s) address, play, pause, exact seek, position,
// duration, status, buffered end, upright frames and looping. The Qt Multimedia implementation
// lives in the multimedia module, loaded when the first player is made (the executable does not
// link Qt Multimedia); tests install a scripted stand-in. Header only on the module side.

#include <QImage>
#include <QUrl>
#include <QtPlugin>

#include <functional>
#include <memory>

class VideoPlayback
{
public:
    enum class Status
    {
        Loading,
        Ready,
        Failed
    };

    // What the player reports, on the GUI thread. Position ticks come every 100 to 250 ms while
    // time moves, and once after a seek lands.
    struct Events
    {
        std::function<void()> statusChanged;
        std::function<void()> positionTick;
        std::function<void()> bufferChanged;
        std::function<void()> ended;
        std::function<void()> frameChanged;
    };

    virtual ~VideoPlayback() = default;

    virtual void setEvents(Events events) = 0;
    // A file URL or an http(s) address; anything else fails.
    virtual void open(const QUrl &source) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Seeks to the exact time (no tolerance either side).
    virtual void seek(double seconds) = 0;
    virtual double position() const = 0;
    // Seconds; 0 while unknown.
    virtual double duration() const = 0;
    virtual Status status() const = 0;
    // The end of the first buffered range in seconds.
    virtual double bufferedEnd() const = 0;
    // 0 while standing still (paused, or stalled while asked to play), else 1.
    virtual double rate() const = 0;
    // The latest frame, turned as the clip says it is to be shown; null before the first.
    virtual QImage frame() const = 0;
    // Looping: at the end the clip starts again from 0 by itself, and no end is reported.
    virtual void setLooping(bool looping) = 0;

    // Whether the address is one a player may open: a local file, or http or https with a host.
    static bool isPlayableSource(const QUrl &source)
    {
        if (source.isLocalFile())
            return true;
        const QString scheme = source.scheme().toLower();
        return (scheme == u"http" || scheme == u"https") && !source.host().isEmpty();
    }

    // What a player opens for a clip given as text: a network address only when it is http(s)
    // with a host (else nothing, which fails), a path as a local file (spaces and any script kept).
    static QUrl sourceFor(const QString &text, bool isNetwork)
    {
        if (!isNetwork)
            return QUrl::fromLocalFile(text);
        const QUrl address(text);
        return isPlayableSource(address) && !address.isLocalFile() ? address : QUrl();
    }

    // A new player: from the installed factory (tests), else the module's, else one that fails
    // every source (when the module cannot be loaded).
    static std::unique_ptr<VideoPlayback> create();
    // Installs a factory for stand-ins; an empty one goes back to the module.
    static void setFactory(std::function<std::unique_ptr<VideoPlayback>()> factory);
};

// The multimedia module's player maker (a second interface of its entry object).
class VideoPlaybackModule
{
public:
    virtual ~VideoPlaybackModule() = default;
    // A new player, owned by the caller.
    virtual VideoPlayback *createPlayback() = 0;
};

#define VideoPlaybackModule_iid "org.tamor.VideoPlaybackModule/1.0"
Q_DECLARE_INTERFACE(VideoPlaybackModule, VideoPlaybackModule_iid)
