#include "AppLifetime.h"

#include <QCoreApplication>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QThreadPool>

#include <atomic>
#include <optional>

namespace {
// From the window's close to the process's end in under a second: the stops' waits take at most
// this, which leaves the rest for the application object's and the exit handlers' own teardown.
constexpr qint64 kEndWaitBudgetMs = 750;

struct LifetimeStops
{
    QMutex lock;
    QList<std::function<void()>> stops;
    QPointer<QCoreApplication> hookedTo;
    // Set as the stops first run for the current application object (main thread).
    std::optional<QDeadlineTimer> deadline;
    std::atomic_bool ending = false;
    std::atomic_int leftRunning = 0;
};

LifetimeStops &lifetimeStops()
{
    static LifetimeStops stops;
    return stops;
}

void runLifetimeStops()
{
    LifetimeStops &all = lifetimeStops();
    QList<std::function<void()>> stops;
    {
        const QMutexLocker locker(&all.lock);
        stops = all.stops;
    }
    // Every walk and loop that checks gives up at once, before any stop begins to wait.
    all.ending = true;
    if (!all.deadline)
        all.deadline = QDeadlineTimer(kEndWaitBudgetMs);
    for (const auto &stop : std::as_const(stops))
        stop();
}

// As the application object goes, before it takes anything down: the stops once more, and what ran
// on past the deadline (a decoder thread that got no core) is waited out, as a slow end is better
// than a crash in Qt's teardown.
void endLifetimeStops()
{
    runLifetimeStops();
    LifetimeStops &all = lifetimeStops();
    if (all.leftRunning == 0)
        return;
    all.deadline = QDeadlineTimer(QDeadlineTimer::Forever);
    runLifetimeStops();
}

// Once per application object: its quit, and its destructor's post routines (which run before the
// object takes down its event dispatcher, windows and thread pool).
void hookApplication()
{
    QCoreApplication *app = QCoreApplication::instance();
    LifetimeStops &all = lifetimeStops();
    const QMutexLocker locker(&all.lock);
    if (!app || all.hookedTo == app)
        return;
    all.hookedTo = app;
    all.ending = false;
    all.leftRunning = 0;
    all.deadline.reset();
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, &runLifetimeStops);
    qAddPostRoutine(&endLifetimeStops);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(hookApplication)

void AppLifetime::atEnd(std::function<void()> stop)
{
    {
        LifetimeStops &all = lifetimeStops();
        const QMutexLocker locker(&all.lock);
        all.stops.append(std::move(stop));
    }
    hookApplication();
}

void AppLifetime::endsWithApplication(QThreadPool &pool)
{
    atEnd([&pool] {
        // A task dropped before it started never finishes its future: nothing waits on one now.
        pool.clear();
        if (!pool.waitForDone(int(endDeadline().remainingTime())))
            ranOn("a thread pool's task");
    });
}

bool AppLifetime::isEnding()
{
    return lifetimeStops().ending;
}

QDeadlineTimer AppLifetime::endDeadline()
{
    const std::optional<QDeadlineTimer> &deadline = lifetimeStops().deadline;
    return deadline ? *deadline : QDeadlineTimer(kEndWaitBudgetMs);
}

void AppLifetime::ranOn(const char *work)
{
    ++lifetimeStops().leftRunning;
    qWarning("AppLifetime: %s runs on past the application's end", work);
}

int AppLifetime::workLeftRunning()
{
    return lifetimeStops().leftRunning;
}
