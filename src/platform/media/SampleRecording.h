#pragma once

#include <QSize>
#include <QString>

// Short clips made here for the record screen's stand-in: an MP4 of Motion-JPEG frames, one a
// second, counting the seconds on a coloured field, and a JPEG thumbnail of its first frame.
namespace SampleRecording {

bool write(const QString &videoPath, const QString &thumbnailPath, int seconds, QSize size,
           double thumbnailQuality = 0.3);
// Lets the recorder stand-in hand over such a clip of its longest duration, written into the
// documents folder's "Video" folder.
void install();

} // namespace SampleRecording
