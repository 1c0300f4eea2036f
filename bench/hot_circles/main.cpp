// Hot circles grown to 1,000 rows, beside the bare rows of the table benchmark, in one run. The
// hot-circle screen gets one page of 1,000 circles from a local server (every fourth head a
// ".gif"), and its table is scrolled in 40-point steps, painted offscreen; then 1,000 circle-search
// rows whose ".gif" heads play (bytes fetched anew and decoded on a worker thread at each fill);
// then the plain rows. Afterwards every row on screen is checked: a playing head belongs to a row
// whose circle has a ".gif" head, so no movie landed on a row reused for another circle. Prints
// wall and thread CPU times; exits non-zero when a target is missed.
#include "../PlainRowsRun.h"
#include "../WarmPictures.h"
#include "../table_scroll/PlainRows.h"

#include "LocalServer.h"
#include "circles/ArtCircleSearchCellModel.h"
#include "circles/find/ArtCircleSearchTableViewCell.h"
#include "circles/find/CircleHeadView.h"
#include "circles/find/CircleRows.h"
#include "circles/find/KHotCircleViewController.h"
#include "net/session/WriteHelper.h"
#include "platform/services/AppConfig.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThreadPool>

#include <cstdio>

namespace {

using namespace PlainRows;

QVariantList circles(const QString &server)
{
    const QStringList heads{"head-1.jpg", "head-2.jpg", "head-3.jpg", "circle-head.gif",
                            "head-4.jpg", "head-5.jpg", "head-6.jpg", "circle-head.gif"};
    QVariantList list;
    for (int i = 0; i < rowCount; ++i)
        list << QVariantMap{{"ClubID", QString::number(1000 + i)},
                            {"ClubName", QStringLiteral("热门圈子%1").arg(i)},
                            {"ClubType", i % 3 ? "2" : "1"},
                            {"HeadPhotoUrl", server + "/media/" + heads.at(i % heads.size())},
                            {"ThemeCount", i * 3 % 200},
                            {"UserCount", i * 7 % 300},
                            {"CreateUserID", "10001"},
                            {"UserInClub", i % 2},
                            {"IsPrivate", i % 5 == 0 ? 1 : 0}};
    return list;
}

class SearchRows : public TableViewDataSource
{
public:
    explicit SearchRows(const QVariantList &list) { CircleRows::dataTogether(list, records); }
    int numberOfRows(TableView *, int) override { return int(records.size()); }
    qreal heightForRow(TableView *, const IndexPath &path) override
    {
        return records[size_t(path.row)]->cellHeight;
    }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
    {
        auto *cell = static_cast<ArtCircleSearchTableViewCell *>(table->dequeueReusableCell(id));
        cell->controlValueAndFrame(records[size_t(path.row)]);
        return cell;
    }
    const QString id = QStringLiteral("cellIdentifier");
    std::vector<CircleRows::Record> records;
};

void print(const char *name, const ScrollSteps &run)
{
    std::printf("%s: %zu steps; p50 %.2f, p95 %.2f, max %.2f ms; cpu p50 %.2f, p95 %.2f, max %.2f ms\n", name,
                run.wall.size(), run.p(0.5), run.p(0.95), run.worst(), run.pCpu(0.5), run.pCpu(0.95),
                run.cpu.back());
}

bool meets(const ScrollSteps &run)
{
    return run.p(0.95) <= p95TargetMs && run.worst() <= maxTargetMs;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    AppPaths::setHome(home.path());
    ScreenMetrics::setSize(QSizeF(screen));
    QImage image(screen, QImage::Format_ARGB32_Premultiplied);
    QWidget window;
    startUp(window, image, screen);

    LocalServer server;
    if (!startSampleServer(server, "hot_circles"))
        return 2;
    WriteHelper::writeUserIDToFile(QStringLiteral("10086"), QStringLiteral("1"));
    const QVariantList list = circles(server.serverUrl());
    server.setReply(QStringLiteral("2065"), LocalServer::successReply(QVariantMap{{"ClubList", list}}));

    // The hot circles as the screen shows them, under its bar.
    Window phone;
    auto *hot = new KHotCircleViewController;
    auto *nav = new NavigationController(hot);
    phone.setRootViewController(nav);
    phone.makeKeyAndVisible();
    MyTableview *table = nullptr;
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 10000 && !(hot->tableView() && hot->tableView()->numberOfRows(0) == rowCount))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    table = hot->tableView();
    if (!table || table->numberOfRows(0) != rowCount) {
        std::fprintf(stderr, "hot_circles: the list did not fill\n");
        return 2;
    }
    // Once through untimed, so the still heads are decoded in the loader's memory.
    scrollInSteps(*table, *table, image, screen.height() / 2.0);
    settle(server);
    table->setContentOffset({0, 0});
    const int before = server.requestCount();
    const ScrollSteps hotRun = scrollInSteps(*table, *table, image, stepPoints);
    settle(server);
    const int hotFetches = server.requestCount() - before;

    // Search rows with playing heads: each fill fetches the movie again.
    SearchRows searchRows(list);
    MyTableview search(QRect(QPoint(0, 0), screen), TableView::Style::Plain, &window);
    search.setSeparatorStyle(TableView::SeparatorStyle::None);
    search.registerCellClass<ArtCircleSearchTableViewCell>(searchRows.id);
    search.setDataSource(&searchRows);
    search.reloadData();
    search.show();
    scrollInSteps(search, search, image, screen.height() / 2.0);
    settle(server);
    search.setContentOffset({0, 0});
    const int beforeSearch = server.requestCount();
    const ScrollSteps searchRun = scrollInSteps(search, search, image, stepPoints);
    const int searchFetches = server.requestCount() - beforeSearch;
    // Now every late movie has landed or been dropped.
    settle(server);
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    int playing = 0, wrong = 0;
    for (const IndexPath &path : search.indexPathsForVisibleRows()) {
        auto *cell = static_cast<ArtCircleSearchTableViewCell *>(search.cellForRow(path));
        const bool gif = CircleHeadView::isGifAddress(
            searchRows.records[size_t(path.row)]->circleImgUrl.value_or(QString()));
        if (cell->headImage()->isAnimating()) {
            ++playing;
            wrong += gif ? 0 : 1;
        }
    }

    const ScrollSteps plainRun = plainRowsRun(window, image, screen, stepPoints);

    std::printf("hot_circles: %d circles, every fourth head a .gif; %zu steps of %.0f points; %d threads "
                "in the pool\n",
                rowCount, hotRun.wall.size(), stepPoints, QThreadPool::globalInstance()->maxThreadCount());
    print("hot circle rows", hotRun);
    std::printf("  picture requests while scrolling: %d\n", hotFetches);
    print("search rows, playing .gif heads", searchRun);
    std::printf(
        "  requests while scrolling (movies fetched anew): %d; rows on screen playing: %d, of another "
        "circle: %d\n",
        searchFetches, playing, wrong);
    print("plain rows", plainRun);
    std::printf("targets: step p95 <= %.0f ms, none over %.0f ms\n", p95TargetMs, maxTargetMs);
    const bool met = meets(hotRun) && meets(searchRun) && wrong == 0 && playing > 0;
    std::printf("%s\n", met ? "all targets met" : "TARGET MISSED");
    return met ? 0 : 1;
}
