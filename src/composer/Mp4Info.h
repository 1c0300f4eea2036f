#pragma once

#include <QSize>
#include <QString>

#include <optional>

// What the composer needs to know of a recorded clip, read straight from the file's boxes: the
// length from the movie header and the stored frame size of the first video track's visual sample
// entry (no rotation applied). No media framework is loaded for it.
struct Mp4Info
{
    double durationSeconds = 0;
    QSize frameSize;

    // Nothing when the file cannot be read, is not an MP4, or has no video track.
    static std::optional<Mp4Info> read(const QString &path);
};
