// Cold start of tamor against a bare Qt Widgets program, side by side in one run: each program is
// started as a new process (offscreen) and timed from its start to its first painted frame; each
// reports its peak resident memory at that frame. tamor starts with a fresh home folder whose
// first-start pages were passed (so the five-tab shell is what it paints) against the local test
// server. Runs alternate between the two programs. Prints medians and the ratios; exits non-zero
// when tamor takes more than 1.5 times the bare program's time or memory, or when a heavy module
// (web engine, multimedia) was loaded by the first frame.
#include "LocalServer.h"
#include "platform/services/PlistIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {
constexpr double kTarget = 1.5;
constexpr int kDefaultRuns = 15;
constexpr int kTimeoutMs = 30000;

struct Sample
{
    double ms = 0;
    long peakKiB = 0;
    bool heavy = false;
};

std::optional<Sample> runOnce(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QByteArray out;
    double frameMs = -1;
    QEventLoop loop; // keeps the local server answering while we wait
    QElapsedTimer clock;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        out += process.readAllStandardOutput();
        if (frameMs < 0 && out.contains("FRAME") && out.contains('\n')) {
            frameMs = double(clock.nsecsElapsed()) / 1e6;
            loop.quit();
        }
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
    clock.start();
    process.start(program, arguments);
    loop.exec();
    if (!process.waitForFinished(kTimeoutMs))
        process.kill();
    out += process.readAllStandardOutput();
    const qsizetype at = out.indexOf("FRAME ");
    if (frameMs < 0 || at < 0) {
        std::fprintf(stderr, "%s gave no frame: %s\n", qPrintable(program),
                     process.readAllStandardError().constData());
        return std::nullopt;
    }
    const QList<QByteArray> parts = out.mid(at).split('\n').first().split(' ');
    return Sample{frameMs, parts.value(1).toLong(), parts.value(2) == "1"};
}

template <typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QStringList tamorArguments(const QString &server, QTemporaryDir &home)
{
    // The first-start pages were passed: the five-tab shell is the first thing painted.
    PlistIO::write(home.path() + QStringLiteral("/Documents/ShowOrDisplayStartImage.plist"),
                   QVariantList{QStringLiteral("don't need show startImage again.")});
    return {QStringLiteral("--home"), home.path(), QStringLiteral("--server"), server,
            QStringLiteral("--web"),  server};
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, QString::fromLocal8Bit(argv[1]).toInt()) : kDefaultRuns;
    const QString dir = QCoreApplication::applicationDirPath();
    const QString bare = dir + QStringLiteral("/startup_bare");
    const QString tamor = dir + QStringLiteral("/startup_app");

    LocalServer server;
    if (!server.start()) {
        std::fprintf(stderr, "the local server did not start\n");
        return 2;
    }
    server.setSamplesFolder(QStringLiteral(TAMOR_SAMPLES_DIR));

    std::vector<double> bareMs, tamorMs;
    std::vector<long> bareKiB, tamorKiB;
    bool heavy = false;
    // One warm-up of each (file cache, font cache), then alternating measured runs.
    for (int i = -1; i < runs; ++i) {
        QTemporaryDir home;
        const bool bareFirst = i % 2 == 0;
        std::optional<Sample> b, t;
        if (bareFirst)
            b = runOnce(bare, {});
        t = runOnce(tamor, tamorArguments(server.serverUrl(), home));
        if (!bareFirst)
            b = runOnce(bare, {});
        if (!b || !t)
            return 2;
        if (i < 0)
            continue;
        bareMs.push_back(b->ms);
        tamorMs.push_back(t->ms);
        bareKiB.push_back(b->peakKiB);
        tamorKiB.push_back(t->peakKiB);
        heavy = heavy || t->heavy;
    }

    const double timeRatio = median(tamorMs) / median(bareMs);
    const double memoryRatio = double(median(tamorKiB)) / double(median(bareKiB));
    std::printf("cold start to first painted frame, offscreen, %d runs each (median / min / max)\n", runs);
    std::printf("  bare Qt Widgets window : %7.1f ms / %7.1f / %7.1f   peak RSS %6ld KiB\n", median(bareMs),
                *std::min_element(bareMs.begin(), bareMs.end()),
                *std::max_element(bareMs.begin(), bareMs.end()), median(bareKiB));
    std::printf("  tamor five-tab shell   : %7.1f ms / %7.1f / %7.1f   peak RSS %6ld KiB\n", median(tamorMs),
                *std::min_element(tamorMs.begin(), tamorMs.end()),
                *std::max_element(tamorMs.begin(), tamorMs.end()), median(tamorKiB));
    std::printf("  ratio tamor / bare     : time %.2f, memory %.2f (target at most %.1f)\n", timeRatio,
                memoryRatio, kTarget);
    std::printf("  heavy modules loaded by the first frame: %s\n", heavy ? "yes" : "no");
    return (timeRatio <= kTarget && memoryRatio <= kTarget && !heavy) ? 0 : 1;
}
