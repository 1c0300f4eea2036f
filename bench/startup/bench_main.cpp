// Cold start of tamor against a bare Qt Widgets program, side by side in one run: each program is
// started as a new process and timed from its start to its first painted frame; each reports its
// peak resident memory and CPU time at that frame. Every round runs on two displays: offscreen, and
// a virtual X display (Xvfb, started here), where the window system and its GL driver are real.
// tamor runs against the local test server with the first-start pages passed (so the five-tab
// shell is what it paints), once with a home folder in use and once with a fresh one. Prints
// medians, the ratios and the machine's load, and whether the goal is met on both displays: tamor
// (home in use) within 1.3 times the time and 1.2 times the memory of the bare window showing one
// line of Chinese text, which every screen of the app pays for, and no heavy module (web engine,
// multimedia, GL driver) loaded by the first frame. Exits non-zero when it is not.
//
// startup_bench [runs] [tamor program]: the second argument measures another build's start-up
// program (an older one, say) against this build's bare windows.
#include "LocalServer.h"
#include "VirtualDisplay.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PlistIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {
constexpr double kTimeGoal = 1.3;
constexpr double kMemoryGoal = 1.2;
constexpr int kDefaultRuns = 25;
constexpr int kTimeoutMs = 30000;

struct Sample
{
    double ms = 0;
    long peakKiB = 0;
    bool heavy = false;
    double cpuMs = 0; // the program's own user and system time up to the frame
};

std::optional<Sample> runOnce(const QString &program, const QStringList &arguments,
                              const QProcessEnvironment &env)
{
    QProcess process;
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
    return Sample{frameMs, parts.value(1).toLong(), parts.value(2) == "1", parts.value(3).toDouble()};
}

template <typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Series
{
    std::vector<double> ms;
    std::vector<long> kib;
    std::vector<double> cpu;

    void add(const Sample &sample)
    {
        ms.push_back(sample.ms);
        kib.push_back(sample.peakKiB);
        cpu.push_back(sample.cpuMs);
    }
    double medianMs() const { return median(ms); }
    long medianKiB() const { return median(kib); }
    double medianCpuMs() const { return median(cpu); }
    void print(const char *name) const
    {
        std::printf("  %s: %7.1f ms / %7.1f / %7.1f   peak RSS %6ld KiB   CPU %6.1f ms\n", name, medianMs(),
                    *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()),
                    medianKiB(), medianCpuMs());
    }
};

// The machine's load averages over 1, 5 and 15 minutes: the figures are only as steady as it is.
QByteArray loadAverages()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return "unknown";
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.mid(0, 3).join(' ');
}

QStringList tamorArguments(const QString &server, QTemporaryDir &home)
{
    // The first-start pages were passed: the five-tab shell is the first thing painted. (The
    // writer stores only inside the home it is given.)
    AppPaths::setHome(home.path());
    PlistIO::write(AppPaths::documentFile(QStringLiteral("ShowOrDisplayStartImage.plist")),
                   QVariantList{QStringLiteral("don't need show startImage again.")});
    return {QStringLiteral("--home"), home.path(), QStringLiteral("--server"), server,
            QStringLiteral("--web"),  server};
}
struct Platform
{
    const char *title;
    QProcessEnvironment env;
};

QProcessEnvironment offscreenEnvironment()
{
    // No display at all, so the offscreen platform cannot reach a GL driver through one.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

QProcessEnvironment xEnvironment(const QString &display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display);
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

struct Programs
{
    QString bare;
    QString tamor;
    QStringList installedArguments;
    QString server;
};

struct Results
{
    Series bare, text, tamor, first;
    bool heavy = false;
};

// One warm-up round (file cache, font cache; it also fills the installed home), then measured
// rounds that rotate which program goes first.
std::optional<Results> measure(const Programs &programs, const QProcessEnvironment &env, int runs)
{
    Results results;
    for (int i = -1; i < runs; ++i) {
        QTemporaryDir freshHome;
        const QStringList freshArguments = tamorArguments(programs.server, freshHome);
        std::optional<Sample> b, x, t, f;
        for (int k = 0; k < 4; ++k) {
            switch ((k + i + 1) % 4) {
            case 0:
                b = runOnce(programs.bare, {}, env);
                break;
            case 1:
                x = runOnce(programs.bare, {QStringLiteral("--text")}, env);
                break;
            case 2:
                t = runOnce(programs.tamor, programs.installedArguments, env);
                break;
            default:
                f = runOnce(programs.tamor, freshArguments, env);
                break;
            }
        }
        if (!b || !x || !t || !f)
            return std::nullopt;
        if (i < 0)
            continue;
        results.bare.add(*b);
        results.text.add(*x);
        results.tamor.add(*t);
        results.first.add(*f);
        results.heavy = results.heavy || t->heavy || f->heavy;
    }
    return results;
}

// Prints one display's figures; true when the goal is met there.
bool report(const char *title, const Results &r, int runs)
{
    const double timeRatio = r.tamor.medianMs() / r.text.medianMs();
    const double memoryRatio = double(r.tamor.medianKiB()) / double(r.text.medianKiB());
    std::printf("cold start to first painted frame, %s, %d runs each (median / min / max)\n", title, runs);
    r.bare.print("bare Qt Widgets window      ");
    r.text.print("bare window, one text line  ");
    r.tamor.print("tamor five-tab shell        ");
    r.first.print("tamor, very first start     ");
    std::printf("  ratio tamor / bare window: time %.2f, memory %.2f\n",
                r.tamor.medianMs() / r.bare.medianMs(),
                double(r.tamor.medianKiB()) / double(r.bare.medianKiB()));
    std::printf("  ratio tamor / bare window with one text line: time %.2f, memory %.2f; very first start: "
                "time %.2f, memory %.2f\n",
                timeRatio, memoryRatio, r.first.medianMs() / r.text.medianMs(),
                double(r.first.medianKiB()) / double(r.text.medianKiB()));
    // The programs' own CPU time moves far less with the machine's load than the time to the frame.
    std::printf("  CPU time to the frame, tamor / window with one text line: %.2f\n",
                r.tamor.medianCpuMs() / r.text.medianCpuMs());
    std::printf("  heavy modules (web engine, multimedia, GL driver) loaded by the first frame: %s\n",
                r.heavy ? "yes" : "no");
    const bool timeMet = timeRatio <= kTimeGoal;
    const bool memoryMet = memoryRatio <= kMemoryGoal;
    const bool met = timeMet && memoryMet && !r.heavy;
    std::printf("  goal against the window with one text line: time at most %.1fx (%s), memory at most %.1fx "
                "(%s), no heavy module (%s): %s\n",
                kTimeGoal, timeMet ? "met" : "missed", kMemoryGoal, memoryMet ? "met" : "missed",
                r.heavy ? "missed" : "met", met ? "MET" : "NOT MET");
    return met;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, QString::fromLocal8Bit(argv[1]).toInt()) : kDefaultRuns;
    const QString dir = QCoreApplication::applicationDirPath();
    const QByteArray loadAtStart = loadAverages();
    LocalServer server;
    if (!server.start()) {
        std::fprintf(stderr, "the local server did not start\n");
        return 2;
    }
    server.setSamplesFolder(QStringLiteral(TAMOR_SAMPLES_DIR));

    // tamor is measured twice per round: with a home folder in use (the usual cold start of an
    // installed app: skin, database and first-use marker already there) and with a fresh home
    // (the very first start, which also writes those files). The first is held to the target.
    QTemporaryDir installedHome;
    Programs programs;
    programs.bare = dir + QStringLiteral("/startup_bare");
    programs.tamor = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir + QStringLiteral("/startup_app");
    programs.server = server.serverUrl();
    programs.installedArguments = tamorArguments(programs.server, installedHome);

    VirtualDisplay display;
    if (display.name().isEmpty())
        return 2;
    const std::optional<Results> offscreen = measure(programs, offscreenEnvironment(), runs);
    const std::optional<Results> x = measure(programs, xEnvironment(display.name()), runs);
    if (!offscreen || !x)
        return 2;
    const bool offscreenMet = report("offscreen", *offscreen, runs);
    const bool xMet = report("virtual X display (Xvfb)", *x, runs);
    std::printf("load average (1, 5, 15 min): %s at the start, %s at the end\n", loadAtStart.constData(),
                loadAverages().constData());
    std::printf("goal on both displays: %s\n", offscreenMet && xMet ? "MET" : "NOT MET");
    return offscreenMet && xMet ? 0 : 1;
}
