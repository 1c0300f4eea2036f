// The entertainment and the teaching videos' waterfall grids, each with 1,000 videos in real cells,
// their covers (of mixed sizes, each at its own address) fetched from a local server: the first frame (the
// reply taken, every cell height known, laid out and painted), each 40-point scroll step (move, tile and
// paint into an image) and the memory the covers take once 500 of them went by. Prints wall and thread CPU
// times; exits non-zero when a target is missed.
#include "../StepClock.h"
#include "LocalServer.h"

#include "kit/list/MyCollectionView.h"
#include "net/request/ParsedReply.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/scroll/CollectionViewCell.h"
#include "videos/InstructionalScrollerView.h"
#include "videos/QDVideoCollectionFrame.h"
#include "videos/VideoGrid.h"

#include <functional>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int videoCount = 1000;
constexpr int coversPassed = 500;
constexpr qreal stepPoints = 40;
constexpr QSize screen(375, 667);
constexpr double firstFrameTargetMs = 30;
constexpr double p95TargetMs = 8;
constexpr double maxTargetMs = 16;
constexpr double memoryTarget = 1.5;

const QSize coverSizes[] = {QSize(720, 1280), QSize(1280, 720), QSize(640, 640), QSize(480, 640),
                            QSize(960, 540),  QSize(540, 960),  QSize(600, 800), QSize(800, 450)};

QByteArray pageOfVideos(const QString &server)
{
    QJsonArray list;
    for (int i = 0; i < videoCount; ++i) {
        const QSize size = coverSizes[i % 8];
        // Each video its own cover address, so every cover is fetched and decoded on its own.
        list.append(QJsonObject{
            {QStringLiteral("MsgID"), QString::number(1000 + i)},
            {QStringLiteral("UserID"), QString::number(200 + i % 6)},
            {QStringLiteral("Name"), QStringLiteral("用户%1").arg(i)},
            {QStringLiteral("VideoTitle"), QStringLiteral("练习视频 %1").arg(i)},
            {QStringLiteral("HeadPhotoUrl"),
             server + QStringLiteral("/media/video-head-%1.jpg").arg(i % 6 + 1)},
            {QStringLiteral("CoverImageUrl"), server + QStringLiteral("/media/video-cover-%1.jpg?v=%2")
                                                           .arg(i % 8 + 1, 2, 10, QLatin1Char('0'))
                                                           .arg(i)},
            {QStringLiteral("PraiseCount"), i % 97},
            {QStringLiteral("CommCount"), QString::number(i % 31)},
            {QStringLiteral("CoverImageWidth"), size.width()},
            {QStringLiteral("CoverImageHeight"), size.height()}});
    }
    const QJsonObject value{{QStringLiteral("VideoList"), list}};
    return LocalServer::successReply(value.toVariantMap());
}

const QSize teachingCoverSizes[] = {QSize(1280, 720), QSize(720, 960), QSize(800, 800),
                                    QSize(1200, 500), QSize(600, 900), QSize(960, 720)};

QByteArray pageOfTeachingVideos(const QString &server)
{
    QJsonArray list;
    for (int i = 0; i < videoCount; ++i) {
        const QSize size = teachingCoverSizes[i % 6];
        list.append(QJsonObject{
            {QStringLiteral("MsgID"), QString::number(3000 + i)},
            {QStringLiteral("UserID"), QString::number(300 + i % 5)},
            {QStringLiteral("VideoTitle"), QStringLiteral("教学示范 %1").arg(i)},
            {QStringLiteral("CoverImageUrl"), server + QStringLiteral("/media/teach-cover-%1.jpg?v=%2")
                                                           .arg(i % 6 + 1, 2, 10, QLatin1Char('0'))
                                                           .arg(i)},
            {QStringLiteral("ReadCount"), i * 7 % 2000},
            {QStringLiteral("CoverImageWidth"), size.width()},
            {QStringLiteral("CoverImageHeight"), size.height()}});
    }
    const QJsonObject value{{QStringLiteral("VideoList"), list}};
    return LocalServer::successReply(value.toVariantMap());
}

// What is measured of one grid: its view, its paging host, its rows' heights and how it reads a
// reply into layout records.
struct GridUnderTest
{
    const char *name;
    MyCollectionView *view;
    PagedListHost *host;
    std::function<qreal(int row)> cellHeight;
    std::function<void(const QByteArray &body)> readReply;
};

qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

// Runs events until done() holds or ms passed.
template <class Done> bool runUntil(Done done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

} // namespace

// The first frame, the scroll steps and the covers' memory of one grid whose server answers body.
bool measure(const GridUnderTest &grid, const QByteArray &body, QImage &image)
{
    MyCollectionView *view = grid.view;
    // The reply arrives; the first frame counts from the moment it is taken.
    Stopwatch watch;
    double firstFrameMs = 0;
    double firstFrameCpuMs = 0;
    QObject::connect(grid.host, &PagedListHost::rowsChanged, [&] { watch.restart(); });
    grid.host->CollectionPullRefreshData();
    if (!runUntil([&] { return grid.host->rowCount() == videoCount; }, 20000)) {
        std::printf("%s: the videos did not arrive\n", grid.name);
        return false;
    }
    view->render(&image);
    firstFrameMs = watch.wallMs();
    firstFrameCpuMs = watch.cpuElapsedMs();

    // Covers in view decode off the GUI thread; let the first screenful settle before measuring.
    runUntil([] { return false; }, 300);
    const qint64 before = residentBytes();

    const qreal column = QDVideoCollectionFrame::columnWidth(screen.width());
    qint64 coverBytes = 0;
    int lastPassed = -1;
    std::vector<double> steps;
    std::vector<double> stepsCpu;
    const qreal end = view->maximumContentOffset().y();
    for (qreal y = stepPoints; y <= end + stepPoints; y += stepPoints) {
        // Between frames the event loop runs (untimed): replies and decoded covers land there.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        watch.restart();
        view->setContentOffset({0, std::min(y, end)});
        view->render(&image);
        steps.push_back(watch.wallMs());
        stepsCpu.push_back(watch.cpuElapsedMs());
        for (const IndexPath &path : view->indexPathsForVisibleItems()) {
            if (path.row > lastPassed && path.row < coversPassed) {
                for (int row = lastPassed + 1; row <= path.row; ++row)
                    coverBytes += qint64(column) * qint64(grid.cellHeight(row)) * 4;
                lastPassed = path.row;
            }
        }
    }
    runUntil([] { return false; }, 500);
    const qint64 after = residentBytes();

    // What the grid does with the reply before its rows change: read it twice (the envelope and
    // its "Value") and make the 1,000 items and their layout records.
    watch.restart();
    grid.readReply(body);
    const double replyMs = watch.wallMs();
    const double growth = coverBytes > 0 ? double(after - before) / double(coverBytes) : 0;

    std::sort(steps.begin(), steps.end());
    std::sort(stepsCpu.begin(), stepsCpu.end());
    const double p95 = percentile(steps, 0.95);
    const double worst = steps.back();
    std::printf("%s: %d videos, content %.0f points, %zu steps of %.0f points, %d cell widgets\n", grid.name,
                videoCount, view->contentSize().height(), steps.size(), stepPoints,
                int(view->findChildren<CollectionViewCell *>().size()));
    std::printf("first frame: %.2f ms (target <= %.0f); cpu %.2f ms; reading the reply before it: %.2f ms\n",
                firstFrameMs, firstFrameTargetMs, firstFrameCpuMs, replyMs);
    std::printf("step p50: %.2f ms, p95: %.2f ms (target <= %.0f), max: %.2f ms (target <= %.0f)\n",
                percentile(steps, 0.5), p95, p95TargetMs, worst, maxTargetMs);
    std::printf("step cpu p50: %.2f ms, p95: %.2f ms, max: %.2f ms\n", percentile(stepsCpu, 0.5),
                percentile(stepsCpu, 0.95), stepsCpu.back());
    std::printf("memory: %.1f MB more after %d covers of %.1f MB at column width: %.2fx (target <= %.1fx)\n",
                double(after - before) / 1e6, coversPassed, double(coverBytes) / 1e6, growth, memoryTarget);
    const bool met = firstFrameMs <= firstFrameTargetMs && p95 <= p95TargetMs && worst <= maxTargetMs &&
                     growth <= memoryTarget;
    std::printf("%s\n", met ? "all targets met" : "TARGET MISSED");
    return met;
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    LocalServer server;
    if (!server.start()) {
        std::printf("cannot start the local server\n");
        return 2;
    }
    server.setMediaFolder(QStringLiteral(TAMOR_SAMPLES_DIR "/files/media"));
    const QByteArray body = pageOfVideos(server.serverUrl());
    server.setReply(QStringLiteral("6010"), body);
    const QByteArray teachingBody = pageOfTeachingVideos(server.serverUrl());
    server.setReply(QStringLiteral("6210"), teachingBody);
    AppConfig::instance().setServerBase(server.serverUrl());

    QImage image(screen, QImage::Format_ARGB32_Premultiplied);
    QWidget window;
    window.resize(screen);
    window.show();
    window.render(&image);

    const QRect frame(0, 0, screen.width(), screen.height() - 64 - 49);
    VideoGrid entertainment(&window, frame, VideoRequests::labelListAction(QStringLiteral("0")),
                            VideoGrid::Transport::Form);
    const GridUnderTest entertainmentGrid{
        "waterfall_scroll (entertainment)", entertainment.grid(), entertainment.host(),
        [&](int row) { return entertainment.frameAt(row).cellHeight(); },
        [](const QByteArray &reply) {
            const ParsedReply parsed = ParsedReply::fromBody(200, reply);
            std::vector<QDVideoCollectionFrame> frames;
            for (const QDVideoCollectionModel &model : QDVideoCollectionModel::modelsWithArray(
                     parsed.valueObject()->value(QStringLiteral("VideoList")).toList()))
                frames.emplace_back(model, screen.width());
        }};
    // One grid alone ("entertainment" or "teaching") or both; the second grid's memory figure
    // reuses what the first one's evicted covers freed, so read it from a run of its own.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool entertainmentMet =
        only == QLatin1String("teaching") || measure(entertainmentGrid, body, image);
    entertainment.grid()->hide();

    auto *teaching = new InstructionalScrollerView(frame, &window);
    teaching->show();
    const GridUnderTest teachingGrid{
        "waterfall_scroll (teaching)", teaching->instructionalCollection(), teaching->host(),
        [&](int row) { return teaching->frameAt(row).cellHeight(); },
        [](const QByteArray &reply) {
            const ParsedReply parsed = ParsedReply::fromBody(200, reply);
            std::vector<InstructionalCollectionFrame> frames;
            for (const InstructionalCollectionModel &model : InstructionalCollectionModel::modelsWithArray(
                     parsed.valueObject()->value(QStringLiteral("VideoList")).toList()))
                frames.emplace_back(model, screen.width());
        }};
    const bool teachingMet =
        only == QLatin1String("entertainment") || measure(teachingGrid, teachingBody, image);
    return entertainmentMet && teachingMet ? 0 : 1;
}
