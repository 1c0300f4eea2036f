#pragma once

// Video thumbnails and durations. The Qt Multimedia implementation lives in a module of its own,
// loaded on first use (the executable does not link Qt Multimedia); tests install a stand-in.
// Header only on the module side: the module builds against this without the core library.

#include <QImage>
#include <QUrl>
#include <QtPlugin>

#include <QList>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

// The duration of a source and its frames at positions chosen from it.
struct VideoProbeStills
{
    std::optional<double> durationSeconds;
    QList<QImage> frames; // one per position, null where none could be made
};

// Every question is answered later, through done, on the thread of context (which needs a running
// event loop); not at all when context is gone by then. Ask from a thread with an event loop.
class VideoProbe
{
public:
    using Positions = std::function<QList<qint64>(double seconds)>;
    using FrameDone = std::function<void(const QImage &)>;
    using DurationDone = std::function<void(std::optional<double>)>;
    using StillsDone = std::function<void(const VideoProbeStills &)>;

    virtual ~VideoProbe() = default;
    // The frame shown at positionMs of a local file or address, turned as the video says it is
    // to be shown; a null image when no frame can be made.
    virtual void frameAt(const QUrl &source, qint64 positionMs, QObject *context, FrameDone done) = 0;
    // The duration in seconds; nothing when the source cannot be read.
    virtual void durationSeconds(const QUrl &source, QObject *context, DurationDone done) = 0;
    // The duration, then the frames at the positions (milliseconds) positions() picks from it, in
    // that order; positions() is not called when the source cannot be read. The module's probe
    // opens the source once for all of them, and a context gone before the end abandons the look:
    // its player stops where it is and goes.
    virtual void stills(const QUrl &source, Positions positions, QObject *context, StillsDone done);

    // The app's probe: a stand-in when one is installed, else the module's, else one that finds
    // nothing (when the module cannot be loaded).
    static VideoProbe &instance();
    // Installs a stand-in (not owned); null goes back to the module.
    static void setInstance(VideoProbe *probe);
};

// The stills of a probe that answers one question at a time: the duration, then each frame in turn.
struct VideoProbeStillsInTurn : std::enable_shared_from_this<VideoProbeStillsInTurn>
{
    VideoProbe *probe = nullptr;
    QUrl source;
    QPointer<QObject> context;
    VideoProbe::StillsDone done;
    QList<qint64> wanted;
    VideoProbeStills result;

    void nextFrame()
    {
        if (!context)
            return;
        if (result.frames.size() == wanted.size()) {
            done(result);
            return;
        }
        auto self = shared_from_this();
        probe->frameAt(source, wanted.at(result.frames.size()), context, [self](const QImage &image) {
            self->result.frames.append(image);
            self->nextFrame();
        });
    }
};

inline void VideoProbe::stills(const QUrl &source, Positions positions, QObject *context, StillsDone done)
{
    auto turn = std::make_shared<VideoProbeStillsInTurn>();
    turn->probe = this;
    turn->source = source;
    turn->context = context;
    turn->done = std::move(done);
    durationSeconds(source, context, [turn, positions](std::optional<double> seconds) {
        turn->result.durationSeconds = seconds;
        if (seconds && positions)
            turn->wanted = positions(*seconds);
        turn->nextFrame();
    });
}

// The multimedia module's entry object.
class MultimediaModule
{
public:
    virtual ~MultimediaModule() = default;
    // The module's probe, owned by the module.
    virtual VideoProbe *videoProbe() = 0;
};

#define MultimediaModule_iid "org.tamor.MultimediaModule/1.0"
Q_DECLARE_INTERFACE(MultimediaModule, MultimediaModule_iid)
