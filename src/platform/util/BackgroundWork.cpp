/*
 * Keeps, for each live worker object, the set of kinds it has marked as running; isRunning asks
 * whether any worker holds a kind.
 */
#include "BackgroundWork.h"

#include <QHash>
#include <QSet>

namespace {
QHash<const QObject *, QSet<BackgroundWork::Kind>> &backgroundWorkers()
{
    static QHash<const QObject *, QSet<BackgroundWork::Kind>> workers;
    return workers;
}
} // namespace

void BackgroundWork::mark(const QObject *worker, Kind kind, bool running)
{
    if (!worker)
        return;
    auto &workers = backgroundWorkers();
    if (!running) {
        auto it = workers.find(worker);
        if (it != workers.end()) {
            it->remove(kind);
            // A worker with no kinds left is erased, so the table holds only workers with
            // something running.
            if (it->isEmpty())
                workers.erase(it);
        }
        return;
    }
    // Connected only while the worker has no entry, so a destroyed worker's entry is dropped even
    // though it never marked itself done.
    if (!workers.contains(worker))
        QObject::connect(worker, &QObject::destroyed, [worker] { backgroundWorkers().remove(worker); });
    workers[worker].insert(kind);
}

bool BackgroundWork::isRunning(Kind kind)
{
    for (const QSet<Kind> &kinds : std::as_const(backgroundWorkers()))
        if (kinds.contains(kind))
            return true;
    return false;
}
