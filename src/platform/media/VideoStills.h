#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

// What one look at a local clip gives: its duration, the frames asked for as JPEG files with
// their sizes, and the size of the upright first frame.
struct VideoStills
{
    std::optional<double> durationSeconds;
    QList<QByteArray> jpegs; // one per asked position; empty where no frame could be made
    QList<QSize> sizes;
    QSize firstFrameSize;
};

// A look at a clip off the main thread: the clip is read (one player for all of its frames),
// grabbed and JPEG-encoded on a thread of its own, so the main thread never waits.
namespace VideoStillsGrab {
// Positions in milliseconds, chosen once the duration (seconds) is known; not called when the
// clip cannot be read.
using Positions = std::function<QList<qint64>(double seconds)>;
// done runs on context's thread later, not at all when context is gone by then.
void grab(const QString &videoPath, Positions positions, int jpegQuality, QObject *context,
          std::function<void(const VideoStills &)> done);
} // namespace VideoStillsGrab
