#pragma once

// What both start-up programs print once their first frame is painted: one line
// "FRAME <peak resident KiB> <heavy modules loaded: 0 or 1> <CPU time so far, ms>", then they quit.
// With TAMOR_FRAME_SMAPS set to a file name they also copy /proc/self/smaps there at that moment,
// so what each mapping (the program's own code and tables among them) holds resident can be read.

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

// User and system time of all the process's threads, from its start.
inline double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval &t) { return double(t.tv_sec) * 1000 + double(t.tv_usec) / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Whether the web engine, multimedia or a GL driver (Mesa's, with its LLVM) is mapped into this
// process: none of them is needed for a first frame drawn by the raster engine.
inline bool heavyModulesLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = maps.readAll();
    for (const char *library : {"libQt6WebEngine", "libQt6Multimedia", "libGLX_mesa", "libEGL_mesa",
                                "_dri.so", "libgallium", "libLLVM"}) {
        if (text.contains(library))
            return true;
    }
    return false;
}

inline void copySmaps()
{
    const QString target = qEnvironmentVariable("TAMOR_FRAME_SMAPS");
    if (target.isEmpty())
        return;
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    QFile out(target);
    if (smaps.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(smaps.readAll());
}

// Reports on the next turn of the event loop, when the frame whose paint is under way is done.
inline void reportAfterThisPaint()
{
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    QTimer::singleShot(0, [] {
        std::printf("FRAME %ld %d %.1f\n", peakResidentKiB(), heavyModulesLoaded() ? 1 : 0, cpuMs());
        std::fflush(stdout);
        copySmaps();
        QCoreApplication::exit(0);
    });
}

} // namespace FrameReport
