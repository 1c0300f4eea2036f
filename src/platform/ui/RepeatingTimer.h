#pragma once

#include <QObject>

#include <functional>

// A repeating timer on the layer's clock (Delay), so tests can move time forward: each tick is
// scheduled one interval after the previous one ran. Stopping (or destroying the timer) drops
// the tick that is waiting.
class RepeatingTimer : public QObject
{
    Q_OBJECT
public:
    explicit RepeatingTimer(QObject *parent = nullptr);

    // Starts (or restarts) ticking every interval seconds; the first tick comes after one interval.
    void start(double interval, std::function<void()> tick);
    void stop();
    bool isValid() const { return m_running; }

private:
    void schedule();

    double m_interval = 1;
    std::function<void()> m_tick;
    bool m_running = false;
    quint64 m_generation = 0;
};
