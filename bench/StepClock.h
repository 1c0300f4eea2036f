#pragma once

// Timing shared by the scrolling benchmarks: wall and thread CPU time of a step, and percentiles.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

// Wall time and this thread's CPU time; on a busy machine the second shows the work itself.
class Stopwatch
{
public:
    Stopwatch() { restart(); }
    void restart()
    {
        m_wall.start();
        m_cpu = cpuMs();
    }
    double wallMs() const { return double(m_wall.nsecsElapsed()) / 1e6; }
    double cpuElapsedMs() const { return cpuMs() - m_cpu; }

private:
    static double cpuMs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    }
    QElapsedTimer m_wall;
    double m_cpu = 0;
};

// The value at fraction p of sorted values (nearest rank).
inline double percentile(const std::vector<double> &sorted, double p)
{
    const size_t index = std::min(sorted.size() - 1, size_t(p * double(sorted.size() - 1) + 0.5));
    return sorted[index];
}

// Each step's wall and CPU time (sorted), and the time of only moving the content (in step order
// before sorting, then sorted too).
struct ScrollSteps
{
    std::vector<double> wall;
    std::vector<double> cpu;
    std::vector<double> moves;

    double p(double q) const { return percentile(wall, q); }
    double pCpu(double q) const { return percentile(cpu, q); }
    double worst() const { return wall.back(); }
    // Sorts the three series once the last step is in.
    void sort()
    {
        std::sort(wall.begin(), wall.end());
        std::sort(cpu.begin(), cpu.end());
        std::sort(moves.begin(), moves.end());
    }
    void print(const char *name) const
    {
        std::printf("%s: %zu steps; p50 %.2f, p95 %.2f, max %.2f ms; cpu p50 %.2f, p95 %.2f, max %.2f ms\n",
                    name, wall.size(), p(0.5), p(0.95), worst(), pCpu(0.5), pCpu(0.95), cpu.back());
    }
};

// Scrolls view from top (or the left edge) to its end in steps of stepPoints, painting target into
// image after each move; between steps the event loop runs untimed, as it does between an app's
// frames.
template <class View, class Target>
ScrollSteps scrollInSteps(View &view, Target &target, QImage &image, double stepPoints, double top = 0,
                          Qt::Orientation axis = Qt::Vertical)
{
    ScrollSteps run;
    const bool across = axis == Qt::Horizontal;
    const double end = across ? view.maximumContentOffset().x() : view.maximumContentOffset().y();
    Stopwatch watch;
    for (double y = top + stepPoints; y <= end + stepPoints; y += stepPoints) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        watch.restart();
        const double at = std::min(y, end);
        view.setContentOffset(across ? QPointF(at, 0) : QPointF(0, at));
        run.moves.push_back(watch.wallMs());
        target.render(&image);
        run.wall.push_back(watch.wallMs());
        run.cpu.push_back(watch.cpuElapsedMs());
    }
    run.sort();
    return run;
}
