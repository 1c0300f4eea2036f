#pragma once

// Two ways a run of the whole app ends badly without a test assertion: the main thread stays away
// from its event loop (a hang, an endless loop, a wait for itself), or the process crashes. Both
// write what they know to stderr before the process dies, so the program that ran it can tell
// which and where.

#include <QObject>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// A timer of the main thread beats every 100 ms; a thread of its own waits for the beats. After
// timeoutMs without one it calls onStall (on its own thread), then stops the process with the main
// thread's backtrace (CrashTrace prints it). Made and destroyed on the main thread.
class MainThreadWatchdog : public QObject
{
public:
    MainThreadWatchdog(int timeoutMs, std::function<void()> onStall);
    ~MainThreadWatchdog() override;

private:
    void watch();

    int m_timeoutMs;
    std::function<void()> m_onStall;
    QTimer m_beat;
    std::atomic<qint64> m_lastBeatMs{0};
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stop = false;
    std::thread m_thread;
};

namespace CrashTrace {
// From now on a crash (and an abort) of this process prints the signal and the backtrace of the
// thread it hit to stderr, then dies of the same signal. Where a sanitizer reports faults itself,
// only aborts are left to this.
void install();
} // namespace CrashTrace
