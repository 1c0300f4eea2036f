#pragma once

// Video thumbnails and durations. The Qt Multimedia implementation lives in a module of its own,
// loaded on first use (the executable does not link Qt Multimedia); tests install a stand-in.
// Header only on the module side: the module builds against this without the core library.

#include <QImage>
#include <QUrl>
#include <QtPlugin>

#include <QList>

#include <algorithm>
#include <functional>
#include <optional>

// The duration of a source and its frames at positions chosen from it.
struct VideoProbeStills
{
    std::optional<double> durationSeconds;
    QList<QImage> frames; // one per position, null where none could be made
};

class VideoProbe
{
public:
    virtual ~VideoProbe() = default;
    // The frame shown at positionMs of a local file or address, turned as the video says it is
    // to be shown; a null image when no frame can be made.
    virtual QImage frameAt(const QUrl &source, qint64 positionMs) = 0;
    // The duration in seconds; nothing when the source cannot be read.
    virtual std::optional<double> durationSeconds(const QUrl &source) = 0;
    // The duration, then the frames at the positions (milliseconds) positions() picks from it, in
    // that order; positions() is not called when the source cannot be read. The module's probe
    // opens the source once for all of them.
    virtual VideoProbeStills stills(const QUrl &source, const std::function<QList<qint64>(double)> &positions)
    {
        VideoProbeStills result;
        result.durationSeconds = durationSeconds(source);
        if (!result.durationSeconds || !positions)
            return result;
        for (qint64 at : positions(*result.durationSeconds))
            result.frames.append(frameAt(source, at));
        return result;
    }

    // The app's probe: a stand-in when one is installed, else the module's, else one that finds
    // nothing (when the module cannot be loaded).
    static VideoProbe &instance();
    // Installs a stand-in (not owned); null goes back to the module.
    static void setInstance(VideoProbe *probe);
};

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
