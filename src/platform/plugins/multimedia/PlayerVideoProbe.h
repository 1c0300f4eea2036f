#pragma once

#include "platform/media/VideoProbe.h"

// Probes a video with a muted media player and a video sink, driven by their signals: waits (at
// most a few seconds a step) for the media to load, for the duration, or for the first frame after
// a seek. The player lives on the asking thread.
class PlayerVideoProbe : public VideoProbe
{
public:
    void frameAt(const QUrl &source, qint64 positionMs, QObject *context, FrameDone done) override;
    void durationSeconds(const QUrl &source, QObject *context, DurationDone done) override;
    void stills(const QUrl &source, Positions positions, QObject *context, StillsDone done) override;
};
