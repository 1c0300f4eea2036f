// Scrolling a MyTableview of 1,000 rows of varied height, rendered offscreen: the first frame
// (build, load every row height, lay out and paint) and each 40-point scroll step (move, tile
// and paint into an image). Prints wall and thread CPU times (on a busy machine the CPU time
// shows the work itself); exits non-zero when a wall-time target is missed.
#include "PlainRows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace PlainRows;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QImage image(screen, QImage::Format_ARGB32_Premultiplied);
    QWidget window;
    const double startUpMs = startUp(window, image, screen);

    Rows rows;
    QCoreApplication::processEvents();
    Stopwatch watch;
    MyTableview table(QRect(QPoint(0, 0), screen), TableView::Style::Plain, &window);
    table.setDataSource(&rows);
    table.reloadData();
    table.show();
    table.render(&image);
    const double firstFrameMs = watch.wallMs();
    const double firstFrameCpuMs = watch.cpuElapsedMs();

    const ScrollSteps timed = scrollInSteps(table, table, image, stepPoints);
    const std::vector<double> &steps = timed.wall;
    const std::vector<double> &stepsCpu = timed.cpu;
    const double p50 = percentile(steps, 0.50);
    const double p95 = percentile(steps, 0.95);
    const double worst = steps.back();

    std::printf("table_scroll: %d rows, content %.0f points, %zu steps of %.0f points, %d cell widgets\n",
                rowCount, table.contentSize().height(), steps.size(), stepPoints,
                int(table.findChildren<TableViewCell *>().size()));
    std::printf("window start-up: %.2f ms (not counted)\n", startUpMs);
    std::printf("first frame: %.2f ms (target < %.0f); cpu %.2f ms\n", firstFrameMs, firstFrameTargetMs,
                firstFrameCpuMs);
    std::printf("step p50: %.2f ms, p95: %.2f ms (target < %.0f), max: %.2f ms (target <= %.0f)\n", p50, p95,
                p95TargetMs, worst, maxTargetMs);
    std::printf("step cpu p50: %.2f ms, p95: %.2f ms, max: %.2f ms\n", percentile(stepsCpu, 0.5),
                percentile(stepsCpu, 0.95), stepsCpu.back());
    const bool met = firstFrameMs < firstFrameTargetMs && p95 < p95TargetMs && worst <= maxTargetMs;
    std::printf("%s\n", met ? "all targets met" : "TARGET MISSED");
    return met ? 0 : 1;
}
