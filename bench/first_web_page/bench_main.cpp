// The first web page of a run: tamor started as a new process (first_web_page_app), whose first
// tap on 发现 opens the run's first web page, offscreen and on a virtual X display (Xvfb, started
// here; there the window system answers GL questions with its GL driver). Each run reports how
// long after the tap the discover screen's segments were painted, when the page loaded and was
// painted, the longest gap of the main thread (a 1 ms heartbeat) from the tap until a second
// after the page showed, whether a GL driver got mapped, and the resident memory by mapped file
// before the tap and after the page. The app's pages come from the local server's samples.
//
// first_web_page [runs] [--loaded] [tamor program]: with --loaded, two busy loops run on each
// core this process may use (pin it with taskset); the last argument measures another build's
// program (an older one, say). Prints each run, the ranges, the machine's load, and whether the
// goals hold: segments painted within 100 ms of the tap, no main-thread gap over 250 ms (held on
// a quiet machine only), no GL driver mapped. Exits non-zero when they do not.
#include "LocalServer.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PlistIO.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>
#include <sched.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr int kDefaultRuns = 3;
constexpr int kTimeoutMs = 90000;
constexpr double kSegmentsGoalMs = 100;
constexpr double kStepGoalMs = 250;

struct Run
{
    double segmentsMs = -1;
    double loadedMs = -1;
    double shownMs = -1;
    double stepMs = -1;
    double stepCpuMs = -1;
    double stepAtMs = -1;
    int over50 = 0;
    QByteArray gl;
    QMap<QString, std::pair<long, long>> resident; // file -> KiB before, after
};

std::optional<Run> runOnce(const QString &program, const QStringList &arguments,
                           const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QEventLoop loop; // keeps the local server answering while the app runs
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    loop.exec();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    const QByteArray out = process.readAllStandardOutput();
    Run run;
    for (const QByteArray &line : out.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.first() == "SEGMENTS" && f.size() > 1) {
            run.segmentsMs = f.at(1).toDouble();
        } else if (f.first() == "PAGE" && f.size() > 2) {
            run.loadedMs = f.at(1).toDouble();
            run.shownMs = f.at(2).toDouble();
        } else if (f.first() == "STEP" && f.size() > 4) {
            run.stepMs = f.at(1).toDouble();
            run.stepCpuMs = f.at(2).toDouble();
            run.stepAtMs = f.at(3).toDouble();
            run.over50 = f.at(4).toInt();
        } else if (f.first() == "GL" && f.size() > 1) {
            run.gl = f.at(1);
        } else if (f.first() == "LIB" && f.size() > 3) {
            run.resident[QString::fromLocal8Bit(f.mid(1, f.size() - 3).join(' '))] = {
                f.at(f.size() - 2).toLong(), f.at(f.size() - 1).toLong()};
        }
    }
    if (process.exitCode() != 0 || run.shownMs < 0 || run.gl.isEmpty()) {
        std::fprintf(stderr, "%s gave no figures (exit %d): %s\n", qPrintable(program), process.exitCode(),
                     process.readAllStandardError().right(2000).constData());
        return std::nullopt;
    }
    return run;
}

QByteArray loadAverages()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return "unknown";
    return file.readAll().split(' ').mid(0, 3).join(' ');
}

// Two busy loops pinned to each core this process may use, for the loaded rounds.
class BusyLoops
{
public:
    void start()
    {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
            return;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (!CPU_ISSET(cpu, &allowed))
                continue;
            for (int k = 0; k < 2; ++k) {
                const pid_t child = fork();
                if (child == 0) {
                    prctl(PR_SET_PDEATHSIG, SIGKILL);
                    cpu_set_t one;
                    CPU_ZERO(&one);
                    CPU_SET(cpu, &one);
                    sched_setaffinity(0, sizeof one, &one);
                    for (volatile unsigned long spin = 0;; spin = spin + 1) {
                    }
                }
                if (child > 0)
                    m_children.push_back(child);
            }
        }
    }
    ~BusyLoops()
    {
        for (const pid_t child : m_children)
            kill(child, SIGKILL);
    }
    int count() const { return int(m_children.size()); }

private:
    std::vector<pid_t> m_children;
};

class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        m_server.setProgram(QStringLiteral("Xvfb"));
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                               QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        m_server.start();
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(10000))
            number += m_server.readAllStandardOutput();
        if (!number.trimmed().isEmpty())
            m_name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }
    ~VirtualDisplay()
    {
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
    }
    QString name() const { return m_name; }

private:
    QProcess m_server;
    QString m_name;
};

QProcessEnvironment platformEnvironment(const QString &display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    if (display.isEmpty()) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("DISPLAY"));
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display);
    }
    return env;
}

QString range(const std::vector<double> &values, const char *format = "%.0f")
{
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    const QString a = QString::asprintf(format, *lo);
    const QString b = QString::asprintf(format, *hi);
    return a == b ? a : a + QStringLiteral("–") + b;
}

double mib(long kib)
{
    return double(kib) / 1024.0;
}

// Prints one display's runs; true when its goals hold.
bool report(const char *title, const std::vector<Run> &runs, bool loaded)
{
    std::printf("%s, %zu runs\n", title, runs.size());
    std::vector<double> segments, loadedMs, shown, step, stepCpu, before, after;
    bool glMapped = false;
    for (const Run &run : runs) {
        long totalBefore = 0, totalAfter = 0;
        for (const auto &[before, after] : run.resident) {
            totalBefore += before;
            totalAfter += after;
        }
        std::printf(
            "  segments %6.1f ms   page loaded %7.1f ms, painted %7.1f ms   longest main-thread gap "
            "%6.1f ms (CPU %6.1f ms, %6.1f ms after the tap), %d over 50 ms   resident %.1f -> %.1f MiB"
            "   GL %s\n",
            run.segmentsMs, run.loadedMs, run.shownMs, run.stepMs, run.stepCpuMs, run.stepAtMs, run.over50,
            mib(totalBefore), mib(totalAfter), run.gl.constData());
        segments.push_back(run.segmentsMs);
        loadedMs.push_back(run.loadedMs);
        shown.push_back(run.shownMs);
        step.push_back(run.stepMs);
        stepCpu.push_back(run.stepCpuMs);
        before.push_back(mib(totalBefore));
        after.push_back(mib(totalAfter));
        glMapped = glMapped || run.gl != "none";
    }
    // The files that grew most, by their median growth.
    QMap<QString, std::vector<long>> growth;
    for (const Run &run : runs)
        for (auto it = run.resident.cbegin(); it != run.resident.cend(); ++it)
            growth[it.key()].push_back(it.value().second - it.value().first);
    std::vector<std::pair<long, QString>> grown;
    for (auto it = growth.begin(); it != growth.end(); ++it) {
        std::vector<long> values = it.value();
        values.resize(runs.size(), 0);
        std::sort(values.begin(), values.end());
        grown.push_back({values[values.size() / 2], it.key()});
    }
    std::sort(grown.begin(), grown.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    std::printf(
        "  ranges: segments %s ms, page painted %s ms, longest gap %s ms (CPU %s ms), resident %s -> %s "
        "MiB\n",
        qPrintable(range(segments, "%.1f")), qPrintable(range(shown)), qPrintable(range(step)),
        qPrintable(range(stepCpu)), qPrintable(range(before, "%.1f")), qPrintable(range(after, "%.1f")));
    std::printf("  grown most (median KiB):");
    for (size_t i = 0; i < std::min<size_t>(10, grown.size()); ++i)
        std::printf(" %s +%ld;", qPrintable(grown[i].second), grown[i].first);
    std::printf("\n");
    const bool segmentsMet = *std::max_element(segments.begin(), segments.end()) <= kSegmentsGoalMs;
    const bool stepMet = *std::max_element(step.begin(), step.end()) <= kStepGoalMs;
    const bool met = segmentsMet && (stepMet || loaded) && !glMapped;
    std::printf("  goals: segments within %.0f ms (%s), no main-thread gap over %.0f ms (%s%s), no GL driver "
                "(%s): %s\n",
                kSegmentsGoalMs, segmentsMet ? "met" : "missed", kStepGoalMs, stepMet ? "met" : "missed",
                loaded ? ", not held under load" : "", glMapped ? "missed" : "met", met ? "MET" : "NOT MET");
    return met;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int runs = kDefaultRuns;
    bool loaded = false;
    QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/first_web_page_app");
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--loaded"))
            loaded = true;
        else if (argument.toInt() > 0)
            runs = argument.toInt();
        else
            program = argument;
    }
    LocalServer server;
    if (!server.start()) {
        std::fprintf(stderr, "the local server did not start\n");
        return 2;
    }
    server.setSamplesFolder(QStringLiteral(TAMOR_SAMPLES_DIR));
    server.setWebFolder(QStringLiteral(TAMOR_SAMPLES_DIR "/web"));

    // A home in use, as an installed app's: first-start pages passed, and the web storage made by
    // the warm-up run (which also warms the file cache and is not counted).
    QTemporaryDir home;
    AppPaths::setHome(home.path());
    PlistIO::write(AppPaths::documentFile(QStringLiteral("ShowOrDisplayStartImage.plist")),
                   QVariantList{QStringLiteral("don't need show startImage again.")});
    const QStringList arguments{QStringLiteral("--home"),   home.path(),
                                QStringLiteral("--server"), server.serverUrl(),
                                QStringLiteral("--web"),    server.serverUrl()};

    VirtualDisplay display;
    if (display.name().isEmpty()) {
        std::fprintf(stderr, "Xvfb gave no display\n");
        return 2;
    }
    const QByteArray loadAtStart = loadAverages();
    BusyLoops busy;
    if (loaded)
        busy.start();
    bool met = true;
    for (const auto &[title, name] :
         {std::pair<const char *, QString>{"offscreen", QString()},
          std::pair<const char *, QString>{"virtual X display (Xvfb)", display.name()}}) {
        const QProcessEnvironment env = platformEnvironment(name);
        std::vector<Run> results;
        for (int i = -1; i < runs; ++i) {
            const std::optional<Run> run = runOnce(program, arguments, env);
            if (!run)
                return 2;
            if (i >= 0)
                results.push_back(*run);
        }
        met = report(title, results, loaded) && met;
    }
    std::printf("%s; load average (1, 5, 15 min): %s at the start, %s at the end\n",
                loaded ? qPrintable(QStringLiteral("loaded: %1 busy loops").arg(busy.count())) : "quiet",
                loadAtStart.constData(), loadAverages().constData());
    std::printf("goals: %s\n", met ? "MET" : "NOT MET");
    return met ? 0 : 1;
}
