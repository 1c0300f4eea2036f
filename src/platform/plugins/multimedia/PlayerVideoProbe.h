#pragma once

#include "platform/media/VideoProbe.h"

// Probes a video with a muted media player and a video sink: waits (at most a few seconds, the
// rest of the event loop running, user input excepted) for the media to load, for the duration,
// or for the first frame after a seek.
class PlayerVideoProbe : public VideoProbe
{
public:
    QImage frameAt(const QUrl &source, qint64 positionMs) override;
    std::optional<double> durationSeconds(const QUrl &source) override;
    VideoProbeStills stills(const QUrl &source,
                            const std::function<QList<qint64>(double)> &positions) override;
};
