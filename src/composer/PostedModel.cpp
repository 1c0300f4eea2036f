/*
 * Keeps a video path along with its MP4 duration and frame size, all as strings.
 */
#include "PostedModel.h"

#include "Mp4Info.h"

#include <cmath>

void PostedModel::setVideoPath(const QString &path)
{
    m_videoPath = path;
    // Cleared first, so an unreadable file leaves empty fields rather than stale ones.
    m_videoDuration.clear();
    m_videoWidth.clear();
    m_videoHeight.clear();
    const auto info = Mp4Info::read(path);
    if (!info)
        return;
    // Whole milliseconds, rounded.
    m_videoDuration = QString::number(std::llround(info->durationSeconds * 1000));
    m_videoWidth = QString::number(info->frameSize.width());
    m_videoHeight = QString::number(info->frameSize.height());
}
