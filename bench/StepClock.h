#pragma once

// Timing shared by the scrolling benchmarks: wall and thread CPU time of a step, and percentiles.

#include <QElapsedTimer>

#include <algorithm>
#include <ctime>
#include <vector>

// Wall time and this thread's CPU time; on a busy machine the second shows the work itself.
class Stopwatch
{
public:
    Stopwatch() { restart(); }
    void restart()
    {
        m_wall.start();
        m_cpu = cpuMs();
    }
    double wallMs() const { return double(m_wall.nsecsElapsed()) / 1e6; }
    double cpuElapsedMs() const { return cpuMs() - m_cpu; }

private:
    static double cpuMs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    }
    QElapsedTimer m_wall;
    double m_cpu = 0;
};

// The value at fraction p of sorted values (nearest rank).
inline double percentile(const std::vector<double> &sorted, double p)
{
    const size_t index = std::min(sorted.size() - 1, size_t(p * double(sorted.size() - 1) + 0.5));
    return sorted[index];
}
