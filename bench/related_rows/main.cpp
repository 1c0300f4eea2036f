// The related-to-me list given one page of 1,000 items by a local server (text, picture and voice
// comments, voice themes and picture themes, heads and theme pictures served by it), beside the bare
// rows of the table benchmark, in one run: the first frame of the filled list and each 40-point
// scroll step, painted offscreen once every picture is in the loader's memory. Then a page of 20
// items as the server sends it, read (the reply and its "Value") and measured into rows. Prints wall
// and thread CPU times; exits non-zero when a target is missed.
#include "../PlainRowsRun.h"
#include "../StepClock.h"
#include "../WarmPictures.h"
#include "../table_scroll/PlainRows.h"

#include "LocalServer.h"
#include "net/session/WriteHelper.h"
#include "personal/messages/RelatedToMeFrame.h"
#include "personal/messages/RelatedToMeViewController.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace PlainRows;

constexpr int pageItems = 20;
constexpr double pageTargetMs = 1.0;
constexpr int pageRuns = 200;

// The sample pages' items, cycled to count, each with its own theme and user.
QVariantList relatedRows(const QString &server, int count)
{
    QVariantList samples;
    for (const char *name : {"/1350@PageIndex=1.json", "/1350@PageIndex=2.json"}) {
        QFile file(QStringLiteral(TAMOR_SAMPLES_DIR) + QLatin1String(name));
        file.open(QIODevice::ReadOnly);
        QByteArray body = file.readAll();
        body.replace("{{server}}", server.toUtf8());
        const QJsonObject reply = QJsonDocument::fromJson(body).object();
        const QJsonObject value = QJsonDocument::fromJson(reply.value("Value").toString().toUtf8()).object();
        samples += value.value("DynamicList").toArray().toVariantList();
    }
    QVariantList rows;
    for (int i = 0; i < count; ++i) {
        QVariantMap item = samples.at(i % samples.size()).toMap();
        item.insert("ThemeID", QString::number(40000 + i));
        item.insert("UserID", QString::number(20000 + i));
        item.insert("Date", QStringLiteral("2016-06-%1 1%2:20:00").arg(10 + i % 5).arg(i % 10));
        rows << item;
    }
    return rows;
}

// A page of pageItems as the server sends it: "Value" is JSON text holding "DynamicList".
QByteArray pageBody(const QVariantList &rows)
{
    const QJsonObject value{{"DynamicList", QJsonArray::fromVariantList(rows.mid(0, pageItems))}};
    const QJsonObject reply{
        {"Code", "10000"}, {"Value", QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact))}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

struct PageTimes
{
    double wall = 1e9;
    double cpu = 1e9;
    double reading = 1e9; // of which reading the reply
};

// The median time of reading the page and measuring its rows, as a reply arriving does.
PageTimes timePage(const QByteArray &body)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    std::vector<double> reading;
    size_t rowsMade = 0;
    for (int run = 0; run < pageRuns; ++run) {
        Stopwatch watch;
        const QJsonObject reply = QJsonDocument::fromJson(body).object();
        const QVariantList items = QJsonDocument::fromJson(reply.value("Value").toString().toUtf8())
                                       .object()
                                       .value("DynamicList")
                                       .toArray()
                                       .toVariantList();
        reading.push_back(watch.wallMs());
        std::vector<RelatedToMeFrame> frames;
        frames.reserve(size_t(items.size()));
        const QDateTime now = QDateTime::currentDateTime();
        for (const QVariant &item : items)
            frames.emplace_back(RelatedToMeModel::QDRelatedToMeModelWithDict(item.toMap(), now));
        wall.push_back(watch.wallMs());
        cpu.push_back(watch.cpuElapsedMs());
        rowsMade += frames.size();
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    std::sort(reading.begin(), reading.end());
    if (rowsMade != size_t(pageRuns) * pageItems)
        return {};
    return {percentile(wall, 0.5), percentile(cpu, 0.5), percentile(reading, 0.5)};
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
    if (!startSampleServer(server, "related_rows"))
        return 2;
    WriteHelper::writeUserIDToFile(QStringLiteral("10086"), QStringLiteral("1"));
    const QVariantList rows = relatedRows(server.serverUrl(), rowCount);
    server.setReply(QStringLiteral("1350"), LocalServer::successReply(QVariantMap{{"DynamicList", rows}}));

    Window phone;
    auto *list = new RelatedToMeViewController;
    auto *nav = new NavigationController(list);
    phone.setRootViewController(nav);
    phone.makeKeyAndVisible();
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 10000 && int(list->relatedToMeDataOperationArrs().size()) != rowCount)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    MyTableview *table = list->relatedToMeTable();
    if (!table || int(list->relatedToMeDataOperationArrs().size()) != rowCount) {
        std::fprintf(stderr, "related_rows: the list did not fill\n");
        return 2;
    }
    table->setContentOffset({0, 0});
    QCoreApplication::processEvents();
    Stopwatch first;
    table->reloadData();
    phone.render(&image);
    const double firstMs = first.wallMs();
    const double firstCpuMs = first.cpuElapsedMs();

    warmPictures(*table, *table, image, server, screen.height());
    const ScrollSteps relatedRun = scrollInSteps(*table, *table, image, stepPoints);

    const ScrollSteps plainRun = plainRowsRun(window, image, screen, stepPoints);

    const PageTimes page = timePage(pageBody(rows));

    std::printf("related_rows: %d items, pictures from a local server; %zu steps of %.0f points\n", rowCount,
                relatedRun.wall.size(), stepPoints);
    std::printf("first frame: %.2f ms (cpu %.2f ms)\n", firstMs, firstCpuMs);
    relatedRun.print("related rows");
    plainRun.print("plain rows");
    std::printf(
        "a page of %d read and measured: median %.3f ms (cpu %.3f ms; reading the reply %.3f ms) of %d "
        "runs\n",
        pageItems, page.wall, page.cpu, page.reading, pageRuns);
    std::printf(
        "targets: first frame <= %.0f ms, step p95 <= %.0f ms, none over %.0f ms, a page <= %.1f ms\n",
        firstFrameTargetMs, p95TargetMs, maxTargetMs, pageTargetMs);
    const bool met = firstMs <= firstFrameTargetMs && relatedRun.p(0.95) <= p95TargetMs &&
                     relatedRun.worst() <= maxTargetMs && page.wall <= pageTargetMs;
    std::printf("%s\n", met ? "all targets met" : "TARGET MISSED");
    return met ? 0 : 1;
}
