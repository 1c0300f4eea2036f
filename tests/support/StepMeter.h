#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <ctime>

// The longest step of the main thread while it runs: a 0 ms timer notes the gap between two of
// its turns of the event loop, so any work that holds the thread shows as one long gap. Each gap
// is taken as wall time and as the thread's own CPU time: on a loaded machine the scheduler
// stretches the first, the second is the work itself.
class StepMeter
{
public:
    StepMeter()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { turn(); });
        restart();
    }
    void restart()
    {
        m_longestMs = m_longestCpuMs = 0;
        m_since.start();
        m_cpuSince = cpuMs();
        m_timer.start();
    }
    double longestMs()
    {
        turn();
        return m_longestMs;
    }
    double longestCpuMs()
    {
        turn();
        return m_longestCpuMs;
    }

private:
    static double cpuMs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    }
    void turn()
    {
        const double cpu = cpuMs();
        m_longestMs = qMax(m_longestMs, double(m_since.nsecsElapsed()) / 1e6);
        m_longestCpuMs = qMax(m_longestCpuMs, cpu - m_cpuSince);
        m_since.start();
        m_cpuSince = cpu;
    }

    QTimer m_timer;
    QElapsedTimer m_since;
    double m_cpuSince = 0;
    double m_longestMs = 0;
    double m_longestCpuMs = 0;
};
