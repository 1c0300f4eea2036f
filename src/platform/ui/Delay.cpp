/*
 * Runs delayed callbacks from one process-wide scheduler on a clock that tests can hold and push
 * forward. Steps sit in a vector sorted by due time, then insertion order. A single-shot timer is
 * armed for the earliest step, and runDue pops every step that is due, skipping any whose context
 * object has been destroyed. At application end all pending steps are dropped.
 */
#include "Delay.h"

#include "platform/util/AppLifetime.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Step
{
    double due;
    quint64 order;
    QPointer<QObject> context;
    // Separates a step added without a context, which always runs, from one whose context has
    // since been destroyed, which is skipped.
    bool hadContext;
    std::function<void()> fn;
};

class Scheduler : public QObject
{
public:
    Scheduler()
    {
        m_clock.start();
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { runDue(); });
    }

    double now() const { return (m_held ? m_heldAt : m_clock.nsecsElapsed() / 1e9) + m_skew; }

    void hold(bool held)
    {
        if (held == m_held)
            return;
        // Held at 10 s of real time and released at 13 s, the skew drops by 3, so now() resumes
        // from the held reading.
        const double real = m_clock.nsecsElapsed() / 1e9;
        if (held)
            m_heldAt = real;
        else
            m_skew -= real - m_heldAt; // the clock goes on from where it stood
        m_held = held;
        arm();
    }

    void add(double seconds, QObject *context, std::function<void()> fn)
    {
        m_steps.push_back(
            Step{now() + std::max(0.0, seconds), m_next++, context, context != nullptr, std::move(fn)});
        std::stable_sort(m_steps.begin(), m_steps.end(), [](const Step &a, const Step &b) {
            // order breaks ties, so steps due at the same instant run in the order they were
            // added.
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        });
        arm();
    }

    void fastForward(double seconds)
    {
        m_skew += std::max(0.0, seconds);
        runDue();
    }

    int pending() const { return int(m_steps.size()); }

    // Steps due after the application has gone never run: they go, with what they hold, before it.
    void dropAll()
    {
        m_timer.stop();
        m_steps.clear();
    }

private:
    void runDue()
    {
        // Seconds add up in floating point: 0.39 + 0.01 forward must reach a step 0.4 away.
        constexpr double kSlack = 1e-9;
        while (!m_steps.empty() && m_steps.front().due <= now() + kSlack) {
            // The step is taken out before it is called, so fn may add steps (even one due now,
            // which this loop then runs) without disturbing the loop.
            Step step = std::move(m_steps.front());
            m_steps.erase(m_steps.begin());
            if (!step.hadContext || step.context)
                step.fn();
        }
        arm();
    }

    void arm()
    {
        // A held clock moves only by fast-forwards, which run what falls due themselves.
        if (m_steps.empty() || m_held) {
            m_timer.stop();
            return;
        }
        const double wait = std::max(0.0, m_steps.front().due - now());
        // Rounding up to whole milliseconds keeps the timer from firing before the step is due: a
        // wait of 0.0004 s becomes 1 ms.
        m_timer.start(int(std::ceil(wait * 1000.0)));
    }

    QElapsedTimer m_clock;
    double m_skew = 0;
    bool m_held = false;
    double m_heldAt = 0;
    quint64 m_next = 0;
    std::vector<Step> m_steps;
    QTimer m_timer;
};

Scheduler &scheduler()
{
    // The scheduler is created on first use and never deleted. The atEnd hook clears its steps,
    // destroying the callbacks and whatever they capture.
    static Scheduler *instance = [] {
        auto *made = new Scheduler;
        AppLifetime::atEnd([made] { made->dropAll(); });
        return made;
    }();
    return *instance;
}

} // namespace

void Delay::after(double seconds, QObject *context, std::function<void()> fn)
{
    scheduler().add(seconds, context, std::move(fn));
}

void Delay::fastForward(double seconds)
{
    scheduler().fastForward(seconds);
}

void Delay::holdClock(bool held)
{
    scheduler().hold(held);
}

double Delay::now()
{
    return scheduler().now();
}

int Delay::pendingCount()
{
    return scheduler().pending();
}
