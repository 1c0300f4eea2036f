#pragma once

// What both start-up programs print once their first frame is painted: one line
// "FRAME <peak resident KiB> <heavy modules loaded: 0 or 1>", then they quit.

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>

namespace FrameReport {

inline long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Whether the web engine or multimedia libraries are mapped into this process.
inline bool heavyModulesLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = maps.readAll();
    return text.contains("libQt6WebEngine") || text.contains("libQt6Multimedia");
}

// Reports on the next turn of the event loop, when the frame whose paint is under way is done.
inline void reportAfterThisPaint()
{
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    QTimer::singleShot(0, [] {
        std::printf("FRAME %ld %d\n", peakResidentKiB(), heavyModulesLoaded() ? 1 : 0);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

} // namespace FrameReport
