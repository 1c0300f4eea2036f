#include "RepeatingTimer.h"

#include "platform/ui/Delay.h"

RepeatingTimer::RepeatingTimer(QObject *parent) : QObject(parent) {}

void RepeatingTimer::start(double interval, std::function<void()> tick)
{
    m_interval = interval;
    m_tick = std::move(tick);
    m_running = true;
    ++m_generation;
    schedule();
}

void RepeatingTimer::stop()
{
    m_running = false;
    ++m_generation;
}

void RepeatingTimer::schedule()
{
    const quint64 generation = m_generation;
    Delay::after(m_interval, this, [this, generation] {
        if (!m_running || generation != m_generation)
            return;
        // The tick may stop or restart the timer; only an untouched timer goes on.
        schedule();
        const std::function<void()> tick = m_tick;
        tick();
    });
}
