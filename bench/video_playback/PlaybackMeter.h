#pragma once

// Measures one playback in a program of its own: the GUI thread's busy time between one frame's
// arrival and the next (conversion, paint, ticks: every event handled in between), and the
// process CPU time from the first frame to the end. The busy time is taken twice: as wall time and
// as the GUI thread's own CPU time (which a loaded machine's scheduler does not stretch). Prints one
// line of figures.

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <vector>

class MeteredApplication : public QApplication
{
public:
    using QApplication::QApplication;

    // Called by the frame handler: the event being handled starts a new frame's share.
    void markFrame()
    {
        m_frameMarked = true;
        if (!m_cpuStarted) {
            m_cpuStarted = true;
            m_cpuAtFirstFrame = cpuMs();
            m_wall.start();
        }
    }

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (m_depth > 0) {
            ++m_depth;
            const bool handled = QApplication::notify(receiver, event);
            --m_depth;
            return handled;
        }
        ++m_depth;
        QElapsedTimer clock;
        clock.start();
        const double cpuStart = threadCpuMs();
        const bool handled = QApplication::notify(receiver, event);
        const double ms = clock.nsecsElapsed() / 1e6;
        const double cpu = threadCpuMs() - cpuStart;
        --m_depth;
        if (m_frameMarked) {
            m_frameMarked = false;
            if (m_started) {
                m_samples.push_back(m_busy);
                m_cpuSamples.push_back(m_busyCpu);
            }
            m_started = true;
            m_busy = ms;
            m_busyCpu = cpu;
        } else {
            m_busy += ms;
            m_busyCpu += cpu;
        }
        return handled;
    }

    static double cpuMs()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    }

    static double threadCpuMs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
    }

    // Prints "frames=.. cpu_ms=.. wall_ms=.. p50=.. p95=.. max=.. cpu_p50=.. cpu_p95=.. cpu_max=.."
    // and quits.
    void report()
    {
        const double cpu = cpuMs() - m_cpuAtFirstFrame;
        QTextStream out(stdout);
        out << "frames=" << m_samples.size() + 1 << " cpu_ms=" << cpu << " wall_ms=" << m_wall.elapsed();
        printQuantiles(out, QString(), m_samples);
        printQuantiles(out, QStringLiteral("cpu_"), m_cpuSamples);
        out << Qt::endl;
        quit();
    }

private:
    static void printQuantiles(QTextStream &out, const QString &prefix, std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        auto at = [&values](double q) {
            return values.empty()
                       ? 0.0
                       : values[std::min(values.size() - 1, size_t(q * (values.size() - 1) + 0.5))];
        };
        out << " " << prefix << "p50=" << at(0.5) << " " << prefix << "p95=" << at(0.95) << " " << prefix
            << "max=" << (values.empty() ? 0.0 : values.back());
    }

    int m_depth = 0;
    bool m_frameMarked = false;
    bool m_started = false;
    bool m_cpuStarted = false;
    double m_busy = 0;
    double m_busyCpu = 0;
    double m_cpuAtFirstFrame = 0;
    QElapsedTimer m_wall;
    std::vector<double> m_samples;
    std::vector<double> m_cpuSamples;
};
