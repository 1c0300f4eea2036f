// Theme rows against plain rows: 1,000 rows of every kind of the sample page (the local server's
// theme-list reply) in a MyTableview of QDTableCells, pictures already in the loader's memory,
// scrolled in 40-point steps and painted offscreen; then the same for the plain rows of the table
// benchmark, in the same run. Also a page of 20 rows built (records and layouts) against the bare
// text measuring those layouts do. Prints wall and thread CPU times; exits non-zero when a target
// is missed.
#include "../SampleRows.h"
#include "../ThemeListRows.h"
#include "../WarmPictures.h"
#include "../table_scroll/PlainRows.h"

#include "LocalServer.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TextMeasure.h"
#include "themes/lists/KHotThemeView.h"
#include "themes/row/QDTableCell.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

using namespace PlainRows;

constexpr double p95RatioTarget = 1.5;
constexpr double buildRatioTarget = 1.2;
constexpr double buildMedianTargetMs = 1;
constexpr int pageSize = 20;
constexpr int buildRounds = 300;
constexpr int appendPagesCount = 500; // 10,000 rows held at the end
constexpr int appendEarlyPage = 50;   // 1,000 rows held once it is in
constexpr int appendWindow = 20;      // the pages around a page that give its figure
constexpr double appendTargetMs = 16;
constexpr double appendGrowthTarget = 1.1;

struct ScrollRun
{
    double firstFrameMs = 0, firstFrameCpuMs = 0;
    std::vector<double> steps, stepsCpu;
    std::vector<double> moves; // of each step: scrolling, placing and filling the cells, before painting
    double p(double q) const { return percentile(steps, q); }
    double pCpu(double q) const { return percentile(stepsCpu, q); }
};

ScrollRun scroll(QWidget &window, QImage &image, TableViewDataSource &rows)
{
    ScrollRun run;
    QCoreApplication::processEvents();
    Stopwatch watch;
    MyTableview table(QRect(QPoint(0, 0), screen), TableView::Style::Plain, &window);
    table.setSeparatorStyle(TableView::SeparatorStyle::None);
    table.setDataSource(&rows);
    table.reloadData();
    table.show();
    table.render(&image);
    run.firstFrameMs = watch.wallMs();
    run.firstFrameCpuMs = watch.cpuElapsedMs();
    const ScrollSteps timed = scrollInSteps(table, table, image, stepPoints);
    run.steps = timed.wall;
    run.stepsCpu = timed.cpu;
    run.moves = timed.moves;
    return run;
}

// Every picture of the rows in the loader's memory before the timed scrolling.
void warmRows(QWidget &window, QImage &image, TableViewDataSource &rows, LocalServer &server)
{
    MyTableview table(QRect(QPoint(0, 0), screen), TableView::Style::Plain, &window);
    table.setDataSource(&rows);
    table.reloadData();
    table.show();
    warmPictures(table, table, image, server, screen.height());
}

struct Measure
{
    QString text;
    qreal pointSize;
    QSizeF limit;
};

void printRun(const char *name, const ScrollRun &run)
{
    std::printf("%s: first frame %.2f ms (cpu %.2f); step p50 %.2f, p95 %.2f, max %.2f ms; cpu p50 %.2f, p95 "
                "%.2f, max %.2f ms; of which moving and filling p50 %.2f, p95 %.2f ms\n",
                name, run.firstFrameMs, run.firstFrameCpuMs, run.p(0.5), run.p(0.95), run.steps.back(),
                run.pCpu(0.5), run.pCpu(0.95), run.stepsCpu.back(), percentile(run.moves, 0.5),
                percentile(run.moves, 0.95));
}

// Pages of 20 rows appended to two hot-theme lists through their reply handler, each timed from
// the reply's body to the table showing the new rows: the cost must not grow with the rows held.
// One list is taken to its 40th page and the other to its 480th; then each gets its next 20
// pages, one to each in turn, so both sets of pages run under the same load. A page's figure is
// the median of those 20 (one page alone is a few tenths of a millisecond, which the scheduler
// can double).
struct HotList
{
    KHotThemeView *view;
    quint64 ticket = 1; // the list asked for page 1 as it was made; every pull-up asks for one more
    int pages = 0;
    bool whole = true;

    double append(const QByteArray &body)
    {
        if (pages > 0) {
            view->paging()->loadNextPage();
            ++ticket;
        }
        Stopwatch clock;
        view->pageReplied(ticket, ParsedReply::fromBody(200, body));
        const double ms = clock.cpuElapsedMs();
        ++pages;
        whole = whole && view->rowCount() == pages * pageSize;
        return ms;
    }
};

struct AppendRun
{
    double firstMs = 0, maxMs = 0;
    std::vector<double> early, late; // pages up to appendEarlyPage and up to appendPagesCount
    bool whole = true;
};

AppendRun appendPages(QWidget &window, const QVariantList &page)
{
    QVariantList rows;
    for (int i = 0; i < pageSize; ++i)
        rows << page.at(i % page.size());
    const QByteArray body = LocalServer::successReply(QVariantMap{{QStringLiteral("ThemeList"), rows}});
    const QRect frame(0, 0, screen.width(), screen.height() - 64);
    HotList early{new KHotThemeView(frame, &window)};
    HotList late{new KHotThemeView(frame, &window)};
    early.view->show();
    late.view->show();
    AppendRun run;
    const int head = appendWindow / 2;
    while (late.pages < appendPagesCount - appendWindow) {
        const double ms = late.append(body);
        if (late.pages == 1)
            run.firstMs = ms;
        run.maxMs = std::max(run.maxMs, ms);
        if (early.pages < appendEarlyPage - head)
            run.maxMs = std::max(run.maxMs, early.append(body));
    }
    for (int i = 0; i < appendWindow; ++i) {
        run.early.push_back(early.append(body));
        run.late.push_back(late.append(body));
        run.maxMs = std::max({run.maxMs, run.early.back(), run.late.back()});
    }
    std::sort(run.early.begin(), run.early.end());
    std::sort(run.late.begin(), run.late.end());
    run.whole = early.whole && late.whole && late.pages == appendPagesCount;
    delete early.view;
    delete late.view;
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    AppPaths::setHome(home.path()); // the loader's disk cache starts empty, outside the user's folders
    ScreenMetrics::setSize(QSizeF(screen));
    QImage image(screen, QImage::Format_ARGB32_Premultiplied);
    QWidget window;
    startUp(window, image, screen);

    LocalServer server;
    if (!startSampleServer(server, "theme_rows"))
        return 2;
    const QVariantList page = sampleThemeRows(server.serverUrl());
    if (page.isEmpty()) {
        std::fprintf(stderr, "theme_rows: no sample rows\n");
        return 2;
    }

    ThemeListRows themeRows(page, rowCount);
    warmRows(window, image, themeRows, server);
    const int fetches = server.requestCount();
    const ScrollRun themes = scroll(window, image, themeRows);
    PlainRows::Rows plainRows;
    const ScrollRun plain = scroll(window, image, plainRows);

    // A page of 20 rows: records and layouts, against the bare measuring of the same texts.
    QVariantList twenty;
    for (int i = 0; i < pageSize; ++i)
        twenty << page.at(i % page.size());
    std::vector<Measure> calls;
    QDFrame::setMeasurer([&calls](const QString &text, qreal pointSize, const QSizeF &limit) {
        calls.push_back({text, pointSize, limit});
        return QDFrame::engineMeasure(text, pointSize, limit);
    });
    for (const QVariant &row : twenty)
        QDFrame().setQdDataModel(QDDataModel::QDDataModelWithDict(row.toMap()));
    QDFrame::setMeasurer({});
    QHash<qreal, QFont> fonts;
    for (const Measure &call : calls)
        if (!fonts.contains(call.pointSize))
            fonts.insert(call.pointSize, Fonts::system(call.pointSize));

    std::vector<double> build, bare, records;
    for (int round = 0; round < buildRounds; ++round) {
        Stopwatch watch;
        std::vector<QDFrame> frames(pageSize);
        for (int i = 0; i < pageSize; ++i)
            frames[size_t(i)].setQdDataModel(QDDataModel::QDDataModelWithDict(twenty.at(i).toMap()));
        build.push_back(watch.wallMs());
        watch.restart();
        for (int i = 0; i < pageSize; ++i)
            QDDataModel::QDDataModelWithDict(twenty.at(i).toMap());
        records.push_back(watch.wallMs());
        watch.restart();
        qreal sink = 0;
        for (const Measure &call : calls)
            sink += TextMeasure::size(call.text, fonts.value(call.pointSize), call.limit).width();
        bare.push_back(watch.wallMs());
        if (sink < 0)
            std::printf("-");
    }
    std::sort(build.begin(), build.end());
    std::sort(bare.begin(), bare.end());
    std::sort(records.begin(), records.end());
    const AppendRun appends = appendPages(window, page);
    const double buildMedian = percentile(build, 0.5), bareMedian = percentile(bare, 0.5);

    std::printf(
        "theme_rows: %d rows of %lld kinds, %d picture fetches before measuring, %zu steps of %.0f points\n",
        rowCount, qlonglong(page.size()), fetches, themes.steps.size(), stepPoints);
    printRun("theme rows", themes);
    printRun("plain rows", plain);
    const double ratio = themes.p(0.95) / plain.p(0.95);
    std::printf("step p95 theme / plain: %.2f (target <= %.1f)\n", ratio, p95RatioTarget);
    std::printf(
        "page of %d rows built: median %.3f ms (target <= %.1f), p95 %.3f ms; bare measuring of its %zu "
        "texts: median %.3f ms; ratio %.2f (target <= %.1f)\n",
        pageSize, buildMedian, buildMedianTargetMs, percentile(build, 0.95), calls.size(), bareMedian,
        buildMedian / bareMedian, buildRatioTarget);
    std::printf("of which the records alone: median %.3f ms\n", percentile(records, 0.5));
    if (bareMedian > buildMedianTargetMs)
        std::printf("note: measuring alone takes %.3f ms, over the %.1f ms goal\n", bareMedian,
                    buildMedianTargetMs);

    const double early = percentile(appends.early, 0.5), late = percentile(appends.late, 0.5);
    const double appendGrowth = late / early;
    std::printf(
        "hot list, %d pages of %d appended: first %.2f ms, max %.2f ms (target <= %.0f); pages %d-%d (about "
        "%d rows held) median %.3f ms, pages %d-%d (about %d rows) median %.3f ms, taken in turns; page %d / "
        "page %d %.2f (target <= %.1f)%s\n",
        appendPagesCount, pageSize, appends.firstMs, appends.maxMs, appendTargetMs,
        appendEarlyPage - appendWindow / 2 + 1, appendEarlyPage + appendWindow / 2,
        appendEarlyPage * pageSize, early, appendPagesCount - appendWindow + 1, appendPagesCount,
        appendPagesCount * pageSize, late, appendPagesCount, appendEarlyPage, appendGrowth,
        appendGrowthTarget, appends.whole ? "" : "; ROWS LOST");
    const bool met = appends.whole && appends.maxMs <= appendTargetMs && appendGrowth <= appendGrowthTarget &&
                     themes.firstFrameMs <= firstFrameTargetMs && themes.p(0.95) <= p95TargetMs &&
                     themes.steps.back() <= maxTargetMs && ratio <= p95RatioTarget &&
                     buildMedian / bareMedian <= buildRatioTarget && buildMedian <= buildMedianTargetMs;
    std::printf("%s\n", met ? "all targets met" : "TARGET MISSED");
    return met ? 0 : 1;
}
