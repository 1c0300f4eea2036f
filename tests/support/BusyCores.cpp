/*
 * Keeps the cores busy for the object's lifetime. The constructor starts two infinite shell loops
 * per allowed core and keeps only those that started. The destructor kills and waits for each one.
 */
#include "BusyCores.h"

#include <QThread>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

namespace {
constexpr int kLoopsPerCore = 2;
}

BusyCores::BusyCores()
{
    for (int i = 0; i < kLoopsPerCore * allowedCores(); ++i) {
        auto loop = std::make_unique<QProcess>();
        loop->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        // A loop that fails to start is dropped, so running() can report fewer than planned.
        if (loop->waitForStarted())
            m_loops.push_back(std::move(loop));
    }
}

BusyCores::~BusyCores()
{
    for (const auto &loop : m_loops) {
        loop->kill();
        loop->waitForFinished();
    }
}

int BusyCores::running() const
{
    return int(m_loops.size());
}

int BusyCores::allowedCores()
{
#ifdef Q_OS_LINUX
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // This counts only the cores in the affinity mask. For example, a process pinned to 2 of 8
    // cores gets 4 loops.
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
        return qMax(1, CPU_COUNT(&allowed));
#endif
    return qMax(1, QThread::idealThreadCount());
}
