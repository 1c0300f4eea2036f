/*
 * A watcher thread checks every 100 ms when a main-thread timer last beat. After a gap longer than
 * the timeout it calls onStall, sends SIGABRT to the main thread and exits. The crash handler
 * writes with write(2), then re-raises with the default action, so the abort prints the main
 * thread's stack.
 */
#include "MainThreadWatchdog.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerReportsFaults = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizerReportsFaults = true;
#else
constexpr bool kSanitizerReportsFaults = false;
#endif
#else
constexpr bool kSanitizerReportsFaults = false;
#endif

pthread_t g_mainThread;

qint64 monotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void writeText(const char *text)
{
    const ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
    Q_UNUSED(written);
}

extern "C" void printTraceAndDie(int signal)
{
    writeText("\n*** crashed: ");
    writeText(strsignal(signal));
    writeText("; backtrace of the thread it hit:\n");
    void *frames[128];
    const int count = backtrace(frames, 128);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    // Dying of the original signal keeps the exit status naming it.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

MainThreadWatchdog::MainThreadWatchdog(int timeoutMs, std::function<void()> onStall)
    : m_timeoutMs(timeoutMs), m_onStall(std::move(onStall))
{
    g_mainThread = pthread_self();
    // Set before the thread starts, so its first check measures from now, not from 0.
    m_lastBeatMs = monotonicMs();
    m_beat.setInterval(100);
    QObject::connect(&m_beat, &QTimer::timeout, this, [this] { m_lastBeatMs = monotonicMs(); });
    m_beat.start();
    m_thread = std::thread([this] { watch(); });
}

MainThreadWatchdog::~MainThreadWatchdog()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so the notify cannot fall between the watcher's check and its wait.
        // The join must finish before the members the watcher reads are destroyed.
        m_stop = true;
    }
    m_stopped.notify_all();
    m_thread.join();
}

void MainThreadWatchdog::watch()
{
    std::unique_lock lock(m_mutex);
    // The predicate turns true only once m_stop is set, so the loop wakes every 100 ms until
    // destruction.
    while (!m_stopped.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_stop; })) {
        if (monotonicMs() - m_lastBeatMs <= m_timeoutMs)
            continue;
        m_onStall();
        // The main thread's own backtrace shows where it is held.
        pthread_kill(g_mainThread, SIGABRT);
        // Gives the abort's handler up to 10 s to end the process; otherwise _Exit ends it without
        // destructors or atexit handlers.
        m_stopped.wait_for(lock, std::chrono::seconds(10), [this] { return m_stop; });
        std::_Exit(EXIT_FAILURE);
    }
}

namespace CrashTrace {

void install()
{
    // The first backtrace loads the unwinder, which a signal handler must not do.
    void *warmUp[4];
    backtrace(warmUp, 4);
    std::signal(SIGABRT, printTraceAndDie);
    if (kSanitizerReportsFaults)
        return;
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, printTraceAndDie);
}

} // namespace CrashTrace
