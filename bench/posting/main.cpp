// Background posting against the local server: a post of 9 camera-sized pictures and a post of a
// 60 s voice clip through the tab's poster, with the longest main-thread step while each runs; and
// the 9 pending JPEG writes of the post against a bare QImageWriter loop (quality 50) over the same
// pictures, in the same run.
//
// posting [runs]   (default 5; medians are printed)

#include "../StepClock.h"

#include "LocalServer.h"
#include "composer/QDImageModel.h"
#include "composer/ThemePoster.h"
#include "kit/image/PendingPictureStore.h"
#include "net/session/WriteHelper.h"
#include "platform/media/AudioWav.h"
#include "platform/services/AppConfig.h"
#include "platform/services/AppPaths.h"
#include "platform/services/Reachability.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
constexpr int kPictures = 9;
constexpr int kSeconds = 60;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A camera-sized photo with detail JPEG has to work on: gradients, shapes and grain.
QImage cameraPicture(int index)
{
    QImage image(3264, 2448, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor::fromHsv((index * 40) % 360, 90, 230));
    sky.setColorAt(1, QColor::fromHsv((index * 40 + 120) % 360, 160, 90));
    p.fillRect(image.rect(), sky);
    quint32 seed = 7u + quint32(index);
    for (int i = 0; i < 400; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const int x = int(seed % 3264);
        const int y = int((seed >> 8) % 2448);
        p.setBrush(QColor::fromHsv(int(seed >> 20) % 360, 120, 200, 160));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(x, y), 20 + int(seed % 160), 20 + int((seed >> 4) % 120));
    }
    p.end();
    for (int y = 0; y < image.height(); y += 2) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); x += 3) {
            seed = seed * 1664525u + 1013904223u;
            const int d = int(seed >> 28) - 8;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                           std::clamp(qBlue(c) + d, 0, 255));
        }
    }
    return image;
}

QByteArray voiceWav()
{
    const int samples = kSeconds * 8000;
    QByteArray wav = AudioWav::header(8000, 1, quint32(samples * 2));
    double phase = 0;
    for (int i = 0; i < samples; ++i) {
        const double t = i / 8000.0;
        phase += 2 * M_PI * (140 + 40 * std::sin(t * 1.7)) / 8000.0;
        const double v =
            (std::sin(phase) + std::sin(phase * 2) / 2) * (0.5 + 0.5 * std::sin(t * 19.5)) * 6000;
        char le[2];
        qToLittleEndian(qint16(v), le);
        wav.append(le, 2);
    }
    return wav;
}

// The same JPEGs with nothing around them: one QImageWriter per picture into a file.
double bareWrites(const QList<QImage> &pictures, const QString &folder)
{
    Stopwatch watch;
    for (int i = 0; i < pictures.size(); ++i) {
        QImageWriter writer(QStringLiteral("%1/bare%2.jpg").arg(folder).arg(i), "jpg");
        writer.setQuality(PendingPictureStore::jpegQuality);
        writer.write(pictures.at(i));
    }
    return watch.wallMs();
}

// The post's own writes: the pending-picture owner, off the main thread, until done arrives.
double storeWrites(QApplication &app, const QList<QImage> &pictures)
{
    Stopwatch watch;
    int written = -1;
    QObject context;
    PendingPictureStore::shared().writeAll(pictures, &context, [&written](int n) { written = n; });
    while (written < 0)
        app.processEvents(QEventLoop::WaitForMoreEvents);
    if (written != pictures.size())
        std::printf("only %d of %lld pictures written\n", written, (long long)pictures.size());
    return watch.wallMs();
}

struct ChainRun;

// Each run's figures of one kind of post.
struct ChainRuns
{
    std::vector<double> total;
    std::vector<double> step;
    std::vector<double> cpu;
    int failures = 0;
    void add(const ChainRun &run);
};

struct ChainRun
{
    double totalMs = 0;
    double longestStepMs = 0;
    // The most main-thread CPU time between two turns: the work itself, without preemption.
    double longestStepCpuMs = 0;
    bool posted = false;
};

void ChainRuns::add(const ChainRun &run)
{
    failures += run.posted ? 0 : 1;
    total.push_back(run.totalMs);
    step.push_back(run.longestStepMs);
    cpu.push_back(run.longestStepCpuMs);
}

// Runs one post through the poster; a 0 ms timer notes the longest gap between main-thread turns.
ChainRun post(QApplication &app, const PostedModelPtr &model)
{
    ChainRun run;
    ThemePoster poster;
    bool ended = false;
    QObject::connect(&poster, &ThemePoster::posted, [&] { run.posted = ended = true; });
    QObject::connect(&poster, &ThemePoster::composeEnabledChanged, [&](bool enabled) {
        if (enabled)
            ended = true;
    });
    Stopwatch sinceLast;
    const auto turn = [&] {
        run.longestStepMs = std::max(run.longestStepMs, sinceLast.wallMs());
        run.longestStepCpuMs = std::max(run.longestStepCpuMs, sinceLast.cpuElapsedMs());
        sinceLast.restart();
    };
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, turn);
    Stopwatch watch;
    sinceLast.restart();
    probe.start();
    poster.releaseMessage(model, {1, QString()});
    turn();
    while (!ended)
        app.processEvents(QEventLoop::WaitForMoreEvents);
    probe.stop();
    run.totalMs = watch.wallMs();
    return run;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    AppPaths::setHome(dir.path());
    AppPaths::ensureFolders();
    Animations::setEnabled(false);
    Reachability::shared().setOverride(true);
    // The server parses uploads of a megabyte or more: it gets a thread of its own, as it would be
    // another machine, so that its work is not counted as the app's main-thread steps.
    QThread serverThread;
    serverThread.start();
    auto *server = new LocalServer;
    server->setSamplesFolder(QStringLiteral(TAMOR_SAMPLES_DIR));
    server->moveToThread(&serverThread);
    QMetaObject::invokeMethod(
        server, [server] { server->start(); }, Qt::BlockingQueuedConnection);
    AppConfig::instance().setServerBase(server->serverUrl());
    WriteHelper::writeUserIDToFile(QStringLiteral("10086"), QStringLiteral("1"));
    // The tab's toasts need a window.
    Window window;
    window.resize(375, 667);
    window.makeKeyAndVisible();

    QList<QDImageModelPtr> models;
    QList<QImage> pictures;
    for (int i = 0; i < kPictures; ++i) {
        models << QDImageModel::MyCommentWithQDImageModelWithImage(cameraPicture(i));
        // What the post writes: the picture as the composer holds it for sending.
        pictures << models.last()->QDIM_FullScreenImage();
    }
    const QString wavPath = AppPaths::documents() + QStringLiteral("/Audio/bench.wav");
    const QByteArray wav = voiceWav();

    // In use the app has talked to the server long before its first post: one text post first,
    // untimed, so the network stack's first-use set-up is not counted as a posting step.
    auto warmUp = std::make_shared<PostedModel>();
    warmUp->themeText = QStringLiteral("考前最后一周，大家加油！");
    post(app, warmUp);

    std::vector<double> bare, store;
    ChainRuns pics, voices;
    for (int r = 0; r < runs; ++r) {
        // Alternating order, so neither side always runs on a warmer cache.
        if (r % 2) {
            store.push_back(storeWrites(app, pictures));
            bare.push_back(bareWrites(pictures, dir.path()));
        } else {
            bare.push_back(bareWrites(pictures, dir.path()));
            store.push_back(storeWrites(app, pictures));
        }

        auto picturePost = std::make_shared<PostedModel>();
        picturePost->mediuType = 1;
        picturePost->themeText = QStringLiteral("集训第一个月的九张作业");
        picturePost->pictureArr = models;
        pics.add(post(app, picturePost));

        QDir().mkpath(AppPaths::documents() + QStringLiteral("/Audio"));
        QFile file(wavPath);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(wav);
        file.close();
        auto voicePost = std::make_shared<PostedModel>();
        voicePost->mediuType = 2;
        voicePost->themeText = QStringLiteral("录了一段自己对色彩构成的理解");
        voicePost->soundRecordingPathWAV = wavPath;
        voicePost->times = kSeconds;
        voices.add(post(app, voicePost));
    }

    const QSize sent = pictures.first().size();
    std::printf("%d runs, medians; pictures drawn 3264x2448, written at %dx%d\n", runs, sent.width(),
                sent.height());
    std::printf(
        "9 JPEG writes: pending-picture owner %.1f ms, bare QImageWriter loop %.1f ms, speed %.2fx of bare "
        "(target >= 0.9x)\n",
        median(store), median(bare), median(bare) / median(store));
    const auto report = [](const char *name, const ChainRuns &runs) {
        std::printf("%s: %.1f ms, longest main-thread step %.1f ms (worst run %.1f)\n", name,
                    median(runs.total), median(runs.step),
                    *std::max_element(runs.step.begin(), runs.step.end()));
        std::printf("  longest step by run (wall/CPU ms):");
        for (size_t i = 0; i < runs.step.size(); ++i)
            std::printf(" %.1f/%.1f", runs.step[i], runs.cpu[i]);
        std::printf("\n");
    };
    report("picture post (2015, 7801, 9 x 4205)", pics);
    report("60 s voice post (AMR, 4005, 2015, 7801)", voices);
    const int failures = pics.failures + voices.failures;
    std::printf("target: no main-thread step over 16 ms; %d posts failed\n", failures);
    QMetaObject::invokeMethod(
        server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return failures ? 1 : 0;
}
