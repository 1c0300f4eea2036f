// A follows list of 1,000 users, as the screen gets it from a local server (heads served by it),
// beside the bare rows of the table benchmark, in one run: the first frame of the filled list (the
// rows' heights loaded, the first screen of rows made and painted) and each 40-point scroll step,
// painted offscreen once every head is in the loader's memory. Prints wall and thread CPU times;
// exits non-zero when a target is missed.
#include "../PlainRowsRun.h"
#include "../StepClock.h"
#include "../WarmPictures.h"
#include "../table_scroll/PlainRows.h"

#include "LocalServer.h"
#include "net/session/WriteHelper.h"
#include "personal/MyAttentionVC.h"
#include "platform/services/AppConfig.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Window.h"
#include "platform/util/Clock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace PlainRows;

constexpr double againstTableScroll = 1.5;

QVariantList followRows(const QString &server)
{
    static const QStringList surnames{"林", "周", "陈", "王", "赵", "李", "孙", "吴", "郑", "刘"};
    static const QStringList given{"晓雨", "子航", "一诺", "可欣", "思远", "雨桐", "浩然", "佳怡", "子涵"};
    QVariantList rows;
    for (int i = 0; i < rowCount; ++i)
        rows << QVariantMap{
            {"UserID", QString::number(20000 + i)},
            {"Name", surnames.at(i % surnames.size()) + given.at(i % given.size()) +
                         (i % 4 == 0 ? QStringLiteral("同学") : QString())},
            {"Sex", 1 + i % 2},
            {"Birthday",
             i % 7 == 0
                 ? QVariant()
                 : QVariant(QStringLiteral("%1-0%2-1%3").arg(1996 + i % 8).arg(1 + i % 9).arg(i % 10))},
            {"Level", QString::number(1 + i % 9)},
            {"UserType", i % 11 == 0 ? 2 : 1},
            {"Grade", 7 + i % 10},
            {"SubjectID", 1 + i % 8},
            {"HeadPhotoUrl", server + QStringLiteral("/media/head-%1.jpg").arg(1 + i % 6)}};
    return rows;
}

void print(const char *name, const ScrollSteps &run)
{
    std::printf("%s: %zu steps; p50 %.2f, p95 %.2f, max %.2f ms; cpu p50 %.2f, p95 %.2f, max %.2f ms\n", name,
                run.wall.size(), run.p(0.5), run.p(0.95), run.worst(), run.pCpu(0.5), run.pCpu(0.95),
                run.cpu.back());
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
    Clock::setToday(QDate(2016, 6, 15));
    QImage image(screen, QImage::Format_ARGB32_Premultiplied);
    QWidget window;
    startUp(window, image, screen);

    LocalServer server;
    if (!startSampleServer(server, "follow_list"))
        return 2;
    WriteHelper::writeUserIDToFile(QStringLiteral("10086"), QStringLiteral("1"));
    server.setReply(QStringLiteral("3008"),
                    LocalServer::successReply(QVariantMap{{"UserList", followRows(server.serverUrl())}}));

    // The follows list as the screen shows it, under its bar.
    Window phone;
    auto *list = new MyAttentionVC;
    list->setTitle(QStringLiteral("关注"));
    list->setActionNum(MyAttentionVC::followsAction());
    auto *nav = new NavigationController(list);
    phone.setRootViewController(nav);
    phone.makeKeyAndVisible();
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 10000 && list->arrData().size() != rowCount)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    MyTableview *table = list->table();
    if (!table || list->arrData().size() != rowCount) {
        std::fprintf(stderr, "follow_list: the list did not fill\n");
        return 2;
    }
    // The first frame of the filled list: every row's height, the first screen of rows, painted.
    table->setContentOffset({0, 0});
    QCoreApplication::processEvents();
    Stopwatch first;
    table->reloadData();
    phone.render(&image);
    const double firstMs = first.wallMs();
    const double firstCpuMs = first.cpuElapsedMs();

    // The steps paint the list alone, as the plain rows' steps do.
    warmPictures(*table, *table, image, server, screen.height());
    const ScrollSteps followRun = scrollInSteps(*table, *table, image, stepPoints);

    const ScrollSteps plainRun = plainRowsRun(window, image, screen, stepPoints);

    std::printf("follow_list: %d follows, heads from a local server; %zu steps of %.0f points\n", rowCount,
                followRun.wall.size(), stepPoints);
    std::printf("first frame: %.2f ms (cpu %.2f ms)\n", firstMs, firstCpuMs);
    print("follow rows", followRun);
    print("plain rows", plainRun);
    const double limit = plainRun.p(0.95) * againstTableScroll;
    std::printf(
        "targets: first frame <= %.0f ms, step p95 <= %.0f ms and <= %.2f ms (%.1f x the plain rows), "
        "none over %.0f ms\n",
        firstFrameTargetMs, p95TargetMs, limit, againstTableScroll, maxTargetMs);
    const bool met = firstMs <= firstFrameTargetMs && followRun.p(0.95) <= p95TargetMs &&
                     followRun.p(0.95) <= limit && followRun.worst() <= maxTargetMs;
    std::printf("%s\n", met ? "all targets met" : "TARGET MISSED");
    return met ? 0 : 1;
}
