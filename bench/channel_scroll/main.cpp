// The circles tab's channels: one channel page (TrendsView) grown by pull-ups to 1,000 theme rows
// from the local server and scrolled in 40-point steps, then the channel container paged across
// 20 channels in 40-point steps (the bar follows and blends its titles on every step), beside the
// plain rows of the table benchmark in the same run. Pictures come from the local server and are
// in the loader's memory before the steps are timed. Prints wall and thread CPU times; exits
// non-zero when a target is missed or a multimedia module was loaded.
#include "../SampleRows.h"
#include "../StepClock.h"
#include "../WarmPictures.h"
#include "../table_scroll/PlainRows.h"

#include "LocalServer.h"
#include "circles/RDN_ContainerBarParam.h"
#include "circles/RDN_ContainerView.h"
#include "circles/channel/TrendsView.h"
#include "kit/list/MyTableview.h"
#include "platform/services/AppConfig.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/scroll/ScrollView.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using PlainRows::screen;
using PlainRows::stepPoints;

constexpr int pageRows = 40; // a full page: the list asks for the next one
constexpr int grownRows = 1000;
constexpr int channelCount = 20;
constexpr int navigationHeight = 64;
constexpr int barHeight = RDN_ContainerView::Style::barHeight;

// Runs events until done() holds or 10 s passed.
template <class Done> bool runUntil(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// A channel page where the tab puts it: under the navigation bar and the channel bar.
QRect channelFrame()
{
    return QRect(0, 0, screen.width(), screen.height() - navigationHeight - barHeight);
}

// From the reply's arrival to the painted first frame of a channel: the events that bring the
// first rows (reading the reply, building the rows, reloading the table), then the paint.
struct FirstFrame
{
    double wallMs = -1, cpuMs = -1;
};

template <class Target> FirstFrame firstRows(TrendsView &page, Target &target, QImage &image)
{
    FirstFrame frame;
    page.LoadView();
    runUntil([&] {
        Stopwatch watch;
        QCoreApplication::processEvents();
        if (page.rows().empty())
            return false;
        target.render(&image);
        frame.wallMs = watch.wallMs();
        frame.cpuMs = watch.cpuElapsedMs();
        return true;
    });
    return frame;
}

class Owner : public RDN_ContainerViewOwner
{
public:
    QString selectedTabTitle() const override { return {}; }
    void setShowEditView(bool) override {}
    void hiddenTabbar(bool) override {}
    void createView() override {}
    void openCircleSearch() override {}
    void openCircleCreation() override {}
};

// The tab's side: one channel page per title, loaded as it becomes the shown one.
class Channels : public RDN_ContainerViewDelegate
{
public:
    QList<QWidget *>
    rdn_ContainerView_updateContainerViewLayoutWithTitlesArr(RDN_ContainerView *,
                                                             const QStringList &titles) override
    {
        if (pages.isEmpty())
            for (const QString &title : titles)
                pages << new TrendsView(channelFrame(), title, std::nullopt);
        QList<QWidget *> out;
        for (TrendsView *page : std::as_const(pages))
            out << page;
        return out;
    }
    void rdn_ContainerView_loadContentForCurrentView(RDN_ContainerView *, QWidget *page, qint64) override
    {
        static_cast<TrendsView *>(page)->LoadView();
    }
    QList<TrendsView *> pages;
};

bool multimediaLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("Multimedia");
}

void printSteps(const char *name, const FirstFrame &first, const ScrollSteps &steps)
{
    std::printf("%s: first frame %.2f ms (cpu %.2f); step p50 %.2f, p95 %.2f, max %.2f ms; cpu p50 %.2f, "
                "p95 %.2f, max %.2f ms; %zu steps\n",
                name, first.wallMs, first.cpuMs, steps.p(0.5), steps.p(0.95), steps.worst(), steps.pCpu(0.5),
                steps.pCpu(0.95), steps.cpu.back(), steps.wall.size());
}

bool met(const FirstFrame &first, const ScrollSteps &steps)
{
    return first.wallMs >= 0 && first.wallMs <= PlainRows::firstFrameTargetMs &&
           steps.p(0.95) <= PlainRows::p95TargetMs && steps.worst() <= PlainRows::maxTargetMs;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    AppPaths::setHome(home.path()); // nobody signed in, no stored circles, an empty picture cache
    ScreenMetrics::setSize(QSizeF(screen));
    QImage image(screen, QImage::Format_ARGB32_Premultiplied);
    QWidget window;
    PlainRows::startUp(window, image, screen);

    LocalServer server;
    if (!startSampleServer(server, "channel_scroll"))
        return 2;
    const QVariantList sample = sampleThemeRows(server.serverUrl());
    if (sample.isEmpty()) {
        std::fprintf(stderr, "channel_scroll: no sample rows\n");
        return 2;
    }
    // Every page of every channel is full, so the list keeps asking for more.
    QVariantList page;
    for (int i = 0; i < pageRows; ++i)
        page << sample.at(i % sample.size());
    server.setReply(QStringLiteral("2003"), LocalServer::successReply(QVariantMap{{"ThemeList", page}}));
    server.setDefaultReply(LocalServer::successReply());

    // One channel grown to 1,000 rows.
    auto *channel = new TrendsView(channelFrame(), QStringLiteral("素描圈"), std::nullopt, &window);
    channel->move(0, navigationHeight + barHeight);
    channel->show();
    const FirstFrame channelFirst = firstRows(*channel, *channel, image);
    MyTableview &list = *channel->tableView();
    while (channel->rows().size() < size_t(grownRows)) {
        const size_t before = channel->rows().size();
        list.footerRereshing();
        if (!runUntil([&] { return channel->rows().size() > before && !list.IsFooterRefresh(); })) {
            std::fprintf(stderr, "channel_scroll: the list stopped growing at %zu rows\n", before);
            return 2;
        }
    }
    warmPictures(list, *channel, image, server, list.height());
    const ScrollSteps channelSteps = scrollInSteps(list, *channel, image, stepPoints);
    const size_t rows = channel->rows().size();
    delete channel;

    // The container paged across 20 channels, each holding its first page.
    QStringList titles;
    for (int i = 0; i < channelCount; ++i)
        titles << QStringLiteral("圈子%1").arg(i + 1);
    Owner owner;
    Channels channels;
    const QRect containerFrame(0, navigationHeight, screen.width(), screen.height() - navigationHeight);
    Stopwatch watch;
    auto *container = new RDN_ContainerView(
        containerFrame, RDN_ContainerBarParam::getRDN_ContainerViewParamWithTitles(titles, {}), &owner,
        &window);
    container->setDelegate(&channels);
    container->show();
    channels.pages.first()->LoadView();
    container->render(&image);
    const FirstFrame containerFirst{watch.wallMs(), watch.cpuElapsedMs()};
    for (TrendsView *p : std::as_const(channels.pages)) {
        p->LoadView();
        if (!runUntil([p] { return !p->rows().empty(); })) {
            std::fprintf(stderr, "channel_scroll: a channel got no rows\n");
            return 2;
        }
    }
    warmPictures(*channels.pages.first()->tableView(), *container, image, server, screen.height());
    const ScrollSteps paging =
        scrollInSteps(*container->pagingView(), *container, image, stepPoints, 0, Qt::Horizontal);
    delete container;

    // The plain rows in the same run.
    PlainRows::Rows plainRows;
    MyTableview plain(QRect(QPoint(0, 0), screen), TableView::Style::Plain, &window);
    plain.setSeparatorStyle(TableView::SeparatorStyle::None);
    plain.setDataSource(&plainRows);
    watch.restart();
    plain.reloadData();
    plain.show();
    plain.render(&image);
    const FirstFrame plainFirst{watch.wallMs(), watch.cpuElapsedMs()};
    const ScrollSteps plainSteps = scrollInSteps(plain, plain, image, stepPoints);

    const bool media = multimediaLoaded();
    std::printf("channel_scroll: a channel of %zu rows, %d channels, %d picture fetches\n", rows,
                channelCount, server.requestCount());
    printSteps("channel rows", channelFirst, channelSteps);
    printSteps("channel paging", containerFirst, paging);
    printSteps("plain rows", plainFirst, plainSteps);
    std::printf("step p95 against plain: channel rows %.2f, paging %.2f\n",
                channelSteps.p(0.95) / plainSteps.p(0.95), paging.p(0.95) / plainSteps.p(0.95));
    std::printf("multimedia module loaded: %s\n", media ? "YES" : "no");
    const bool all = met(channelFirst, channelSteps) && met(containerFirst, paging) && !media;
    std::printf("%s\n", all ? "all targets met" : "TARGET MISSED");
    return all ? 0 : 1;
}
