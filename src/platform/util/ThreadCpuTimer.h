#pragma once

#include <QtGlobal>

#include <ctime>

// The time the calling thread has spent running since it started: a budget of work, which
// waiting for a core on a busy phone does not use up.
class ThreadCpuTimer
{
public:
    ThreadCpuTimer() : m_start(now()) {}

    // Milliseconds of this thread's own running.
    qint64 elapsed() const { return (now() - m_start) / 1'000'000; }

private:
    static qint64 now()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    }

    qint64 m_start;
};
