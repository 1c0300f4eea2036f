// Scrolling a theme detail table of 500 comments of every kind (texts, replies, voice clips, one
// to nine pictures) under a picture theme's header, rendered offscreen: the first frame (make
// every row's layout, load the heights, lay out and paint) and each 40-point scroll step. The page
// is opened as in the app: from a theme list already on screen. The table_scroll benchmark beside
// this program runs in the same go, so the steps compare on the same machine load; this program
// also runs itself with "--straight" to show a page opened with no list drawn before it. Prints
// wall and thread CPU times; exits non-zero when a target is missed.
#include "../SampleRows.h"
#include "../StepClock.h"
#include "../ThemeListRows.h"
#include "../table_scroll/PlainRows.h"
#include "kit/list/MyTableview.h"
#include "net/model/Entity_Theme.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "themes/detail/HeaderViewFrame.h"
#include "themes/detail/MyCommentCell.h"
#include "themes/detail/ThemeHeadView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int rowCount = 500;
constexpr qreal stepPoints = 40;
constexpr QSize screen(375, 667);
constexpr double firstFrameTargetMs = 30;
constexpr double p95TargetMs = 8;
constexpr double maxTargetMs = 16;
constexpr double againstTableScroll = 1.5;

QVariantMap comment(int row)
{
    static const QStringList texts{
        QStringLiteral("暗部的冷色用得很好，亮部可以再暖一点。"), QStringLiteral("构图偏左了一点"),
        QStringLiteral("这张比上周进步很多，衬布的褶皱还可以再整理一下主次关系，注意虚实。")};
    QVariantMap dic{{"CommID", QString::number(8000 + row)},
                    {"UserID", QString::number(3000 + row % 7)},
                    {"CommName", QStringLiteral("同学%1").arg(row % 13)},
                    {"CommTime", "2026-12-14 07:00:00"},
                    {"CommContent", texts[row % texts.size()]},
                    {"MediaType", "0"}};
    switch (row % 5) {
    case 1:
        dic.insert("ToUserID", "3001");
        dic.insert("ToName", QStringLiteral("王老师"));
        break;
    case 2:
        dic.insert("CommContent", "");
        dic.insert("MediaType", "2");
        dic.insert("MediaList",
                   QVariantList{QVariantMap{{"MediaType", "2"}, {"MediaLength", 3400 + row * 10}}});
        break;
    case 3: {
        QVariantList pictures;
        for (int i = 0; i < 1 + row % 9; ++i)
            pictures << QVariantMap{{"MediaType", "1"}, {"MediaUrl", ""}, {"HDImageUrl", ""}};
        dic.insert("MediaType", "1");
        dic.insert("MediaList", pictures);
        break;
    }
    default:
        break;
    }
    return dic;
}

class Rows : public TableViewDataSource
{
public:
    // The reply's entries, as the page has them once the reply is parsed.
    Rows()
    {
        for (int row = 0; row < rowCount; ++row)
            m_entries << comment(row);
    }
    void build()
    {
        m_frames.resize(rowCount);
        for (int row = 0; row < rowCount; ++row)
            m_frames[size_t(row)].setMyCommentModel(MyCommentModel::MyCommentWithDict(m_entries[row]));
    }
    int numberOfRows(TableView *, int) override { return rowCount; }
    qreal heightForRow(TableView *, const IndexPath &path) override
    {
        return m_frames[size_t(path.row)].MCF_CellHeight();
    }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
    {
        auto *cell = static_cast<MyCommentCell *>(table->dequeueReusableCell(QStringLiteral("cell")));
        cell->setMCC_Frame(m_frames[size_t(path.row)]);
        cell->setMCC_CellTag(path.row);
        return cell;
    }

private:
    QList<QVariantMap> m_entries;
    std::vector<MyCommentFrame> m_frames;
};

Entity_Theme pictureTheme()
{
    QVariantList pictures;
    for (int i = 0; i < 4; ++i)
        pictures << QVariantMap{{"MediaType", "1"}, {"MediaUrl", ""}, {"HDImageUrl", ""}};
    const QVariantMap dic{{"ThemeID", "502"},
                          {"UserID", "2001"},
                          {"PostUserName", QStringLiteral("林晓画")},
                          {"SendTime", "刚刚"},
                          {"IsHaveMedia", "1"},
                          {"MediaType", "1"},
                          {"MediaList", pictures},
                          {"PraiseNum", "7"},
                          {"CommNum", "500"},
                          {"Content", QStringLiteral("素描头像四张，求点评")}};
    return Entity_Theme::EntityThemeWithDict(dic, [](const QString &t) { return t; });
}

// The figure a run of program (a path) with arguments prints where pattern's first group stands;
// -1 when it cannot be run or prints no such figure.
double figureOfRun(const QString &program, const QStringList &arguments, const QString &pattern)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return -1;
    const auto match = QRegularExpression(pattern).match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

// The step p95 of the table_scroll program beside this one, run now.
double tableScrollP95()
{
    return figureOfRun(QCoreApplication::applicationDirPath() + QStringLiteral("/table_scroll"), {},
                       QStringLiteral("step p50: [0-9.]+ ms, p95: ([0-9.]+) ms"));
}

// The first frame of a page opened straight after start-up, with no list drawn before it, as a
// run of this program with "--straight" prints it.
double straightFirstFrame()
{
    return figureOfRun(QCoreApplication::applicationFilePath(), {QStringLiteral("--straight")},
                       QStringLiteral("straight first frame: ([0-9.]+) ms"));
}

// What the app has drawn by the time a theme page can open: the tab bar's faces (a title in the
// system face and a glyph in the icon font) and, unless straight, a screen of the theme list the
// page is opened from (placeholders for its pictures, which arrive later).
void startUpScreens(QWidget &window, QImage &image, bool straight)
{
    Label title(QStringLiteral("艺圈"), &window);
    title.setFont(Fonts::system(17));
    title.resize(100, 30);
    title.show();
    Label glyph(QStringLiteral("M"), &window);
    glyph.setFont(Fonts::icon(25));
    glyph.setGeometry(100, 0, 30, 30);
    glyph.show();
    window.render(&image);
    if (straight)
        return;
    const QVariantList page = sampleThemeRows(QStringLiteral("http://127.0.0.1:9"));
    ThemeListRows list(page, int(page.size()));
    MyTableview table(QRect(QPoint(0, 0), screen), TableView::Style::Plain, &window);
    table.setSeparatorStyle(TableView::SeparatorStyle::None);
    table.setDataSource(&list);
    table.reloadData();
    table.show();
    table.render(&image);
}

// A theme page of the comments opened and painted: the rows' layouts, the table with the theme's
// header, the first frame.
struct Opening
{
    std::unique_ptr<MyTableview> table;
    double buildMs = 0, headerMs = 0, frameMs = 0, cpuMs = 0;
};

Opening openPage(QWidget &window, QImage &image, Rows &rows)
{
    Opening page;
    QCoreApplication::processEvents();
    Stopwatch watch;
    rows.build();
    page.buildMs = watch.wallMs();
    page.table = std::make_unique<MyTableview>(QRect(QPoint(0, 0), screen), TableView::Style::Plain, &window);
    MyTableview &table = *page.table;
    table.setSeparatorStyle(TableView::SeparatorStyle::None);
    table.registerCellClass<MyCommentCell>(QStringLiteral("cell"));
    auto *header = new ThemeHeadView(QRect(0, 0, screen.width(), 350));
    HeaderViewFrame frame;
    frame.setEntityModel(pictureTheme());
    header->setHeaderFrame(frame);
    table.setTableHeaderView(header);
    page.headerMs = watch.wallMs() - page.buildMs;
    table.setDataSource(&rows);
    table.reloadData();
    table.show();
    table.render(&image);
    page.frameMs = watch.wallMs();
    page.cpuMs = watch.cpuElapsedMs();
    return page;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScreenMetrics::setSize(ScreenMetrics::defaultSize);
    QImage image(screen, QImage::Format_ARGB32_Premultiplied);
    QWidget window;
    // The window, the paint engine and the Chinese face belong to start-up, not to the table.
    PlainRows::startUp(window, image, screen);
    const bool straight = app.arguments().contains(QStringLiteral("--straight"));
    startUpScreens(window, image, straight);
    Rows rows;
    // The first page opened in this process pays for the glyphs and sizes it is the first to use;
    // a second page shows what opening a theme page costs once the app has drawn them.
    Opening first = openPage(window, image, rows);
    if (straight) {
        std::printf("straight first frame: %.2f ms, cpu %.2f ms\n", first.frameMs, first.cpuMs);
        return 0;
    }
    first.table.reset(); // back to the list
    const Opening again = openPage(window, image, rows);
    MyTableview &table = *again.table;
    const double buildMs = first.buildMs, headerMs = first.headerMs;
    const double firstFrameMs = first.frameMs, firstFrameCpuMs = first.cpuMs;

    const ScrollSteps timed = scrollInSteps(table, table, image, stepPoints);
    const std::vector<double> &steps = timed.wall;
    const std::vector<double> &stepsCpu = timed.cpu;
    const double p95 = percentile(steps, 0.95);
    const double worst = steps.back();
    const double reference = tableScrollP95();
    const double straightMs = straightFirstFrame();

    std::printf("comment_rows: %d comments, content %.0f points, %zu steps of %.0f points\n", rowCount,
                table.contentSize().height(), steps.size(), stepPoints);
    std::printf("row layouts: %.2f ms, table and header: %.2f ms of the first frame\n", buildMs, headerMs);
    std::printf("first frame: %.2f ms (target <= %.0f); cpu %.2f ms\n", firstFrameMs, firstFrameTargetMs,
                firstFrameCpuMs);
    std::printf("first page opened straight after start-up (no list drawn before it): %.2f ms\n", straightMs);
    std::printf(
        "second page: first frame %.2f ms, cpu %.2f ms (row layouts %.2f ms, table and header %.2f ms)\n",
        again.frameMs, again.cpuMs, again.buildMs, again.headerMs);
    std::printf("step p50: %.2f ms, p95: %.2f ms (target <= %.0f), max: %.2f ms (target <= %.0f)\n",
                percentile(steps, 0.5), p95, p95TargetMs, worst, maxTargetMs);
    std::printf("step cpu p50: %.2f ms, p95: %.2f ms, max: %.2f ms\n", percentile(stepsCpu, 0.5),
                percentile(stepsCpu, 0.95), stepsCpu.back());
    std::printf("table_scroll step p95 in this run: %.2f ms (target: comment p95 <= %.1f x)\n", reference,
                againstTableScroll);
    const bool met = firstFrameMs <= firstFrameTargetMs && p95 <= p95TargetMs && worst <= maxTargetMs &&
                     (reference < 0 || p95 <= againstTableScroll * reference);
    std::printf("%s\n", met ? "all targets met" : "TARGET MISSED");
    return met ? 0 : 1;
}
