#include "AppLifetime.h"

#include <QCoreApplication>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QThreadPool>

namespace {
struct LifetimeStops
{
    QMutex lock;
    QList<std::function<void()>> stops;
    QPointer<QCoreApplication> hookedTo;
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
    for (const auto &stop : std::as_const(stops))
        stop();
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
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, &runLifetimeStops);
    qAddPostRoutine(&runLifetimeStops);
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
        pool.waitForDone();
    });
}
