// Every picture of a theme page, then of a circle search list, served by the local server as one
// hostile file (or the samples' own pictures), each case in a process of its own: the longest
// main-thread step (wall and thread CPU time, a 0 ms timer) from the screen standing until its
// pictures have arrived and been painted for 10 s, and the process's peak resident memory.
//
//   hostile_pictures [runs]

#include "../StepClock.h"

#include "AppScreens.h"
#include "HostilePictures.h"
#include "LocalServer.h"
#include "circles/find/ArtCircleSearchVC.h"
#include "core/base/PublicController.h"
#include "core/shell/MyWindow.h"
#include "core/shell/ThemeDetailScreens.h"
#include "net/session/WriteHelper.h"
#include "platform/services/AppConfig.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/Animations.h"
#include "platform/ui/NavigationController.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

const QString kSamples = QStringLiteral(TAMOR_SAMPLES_DIR);
constexpr int kPictureDelayMs = 1000; // pictures arrive once the screen stands
constexpr int kPaintForMs = 10000;

double peakResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

void runFor(int ms, const std::function<void()> &each = {})
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (each)
            each();
    }
}

// Every sample picture's name in folder, holding bytes (or the sample itself when bytes is null).
bool fillMediaFolder(const QString &folder, const QByteArray &bytes)
{
    const QDir samples(kSamples + QStringLiteral("/files/media"));
    for (const QString &name : samples.entryList({"*.jpg", "*.png", "*.gif"}, QDir::Files)) {
        QFile out(QDir(folder).filePath(name));
        QFile sample(samples.filePath(name));
        if (!out.open(QIODevice::WriteOnly) || !sample.open(QIODevice::ReadOnly))
            return false;
        out.write(bytes.isNull() ? sample.readAll() : bytes);
    }
    return true;
}

// One case: the screen opened with every picture from the media folder; prints one line of
// figures.
int runCase(const QString &mediaFolder, const QString &screen)
{
    QTemporaryDir home;
    AppPaths::setHome(home.path());
    AppPaths::ensureFolders();
    Animations::setEnabled(false);
    AppScreens::install();
    const QStringList names = QDir(mediaFolder).entryList(QDir::Files);
    LocalServer server;
    server.setSamplesFolder(kSamples);
    server.setMediaFolder(mediaFolder);
    server.setSlowDelay(kPictureDelayMs);
    for (const QString &name : names)
        server.setFault(QStringLiteral("/media/") + name, LocalServer::Fault::Slow);
    if (!server.start())
        return 2;
    AppConfig::instance().setServerBase(server.serverUrl());
    const bool theme = screen == QLatin1String("theme");
    WriteHelper::writeUserIDToFile(theme ? QStringLiteral("3003") : QStringLiteral("10086"),
                                   QStringLiteral("1"));

    MyWindow window;
    auto *nav = new NavigationController(new PublicController);
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    if (theme) {
        ThemeDetailOpening opening;
        opening.themeID = QStringLiteral("502");
        nav->pushViewController(ThemeDetailScreens::shared().themeDetail(opening), false);
    } else {
        QVariantList circles;
        for (int i = 0; i < 20; ++i) {
            const QString file =
                i % 2 ? QStringLiteral("circle-head.gif") : QStringLiteral("head-%1.jpg").arg(i / 2 % 6 + 1);
            circles << QVariantMap{{"ClubID", QString::number(40 + i)},
                                   {"ClubName", QStringLiteral("圈子%1").arg(i)},
                                   {"ClubType", "2"},
                                   {"ThemeCount", 3},
                                   {"UserCount", 4},
                                   {"CreateUserID", "10001"},
                                   {"UserInClub", 0},
                                   {"IsPrivate", 0},
                                   {"HeadPhotoUrl", server.serverUrl() + "/media/" + file}};
        }
        server.setReply(QStringLiteral("2065"),
                        LocalServer::successReply(QVariantMap{{"ClubList", circles}}));
        nav->pushViewController(new ArtCircleSearchVC, false);
    }
    // The screen stands and has asked for its pictures, which are held back.
    QElapsedTimer opened;
    opened.start();
    while (server.heldConnections() == 0 && opened.elapsed() < kPictureDelayMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const double before = peakResidentMiB();

    double longest = 0, longestCpu = 0;
    Stopwatch sinceLast;
    const auto turn = [&] {
        longest = std::max(longest, sinceLast.wallMs());
        longestCpu = std::max(longestCpu, sinceLast.cpuElapsedMs());
        sinceLast.restart();
    };
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, turn);
    probe.start();
    QElapsedTimer all;
    all.start();
    while (server.heldConnections() > 0 && all.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Painted as the screen would be while it is looked at and scrolled.
    QElapsedTimer sincePaint;
    sincePaint.start();
    runFor(kPaintForMs, [&] {
        if (sincePaint.elapsed() >= 100) {
            window.repaint();
            sincePaint.restart();
        }
    });
    turn();
    std::printf("%.1f %.1f %.1f %.1f\n", longest, longestCpu, before, peakResidentMiB());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--case")
        return runCase(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 1;
    // Each kind's folder is made here once, so no case pays for making the files.
    QTemporaryDir folders;
    QStringList kinds{QStringLiteral("normal")};
    QDir().mkpath(folders.filePath(kinds.first()));
    fillMediaFolder(folders.filePath(kinds.first()), QByteArray());
    for (const HostilePictures::File &file : HostilePictures::all()) {
        kinds << QString::fromLatin1(file.name);
        QDir().mkpath(folders.filePath(kinds.last()));
        fillMediaFolder(folders.filePath(kinds.last()), file.bytes);
    }
    std::printf("%-18s %-8s %22s %22s %14s\n", "file", "screen", "longest step wall (ms)",
                "longest step CPU (ms)", "peak RSS (MiB)");
    for (const QString screen : {QStringLiteral("theme"), QStringLiteral("circles")}) {
        for (const QString &kind : kinds) {
            for (int run = 0; run < runs; ++run) {
                QProcess child;
                child.start(QCoreApplication::applicationFilePath(),
                            {"--case", folders.filePath(kind), screen});
                child.waitForFinished(120000);
                const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
                if (child.exitCode() != 0 || figures.size() != 4) {
                    std::printf("%-18s %-8s failed (exit %d)\n", qPrintable(kind), qPrintable(screen),
                                child.exitCode());
                    continue;
                }
                std::printf("%-18s %-8s %22s %22s %14s\n", qPrintable(kind), qPrintable(screen),
                            figures[0].constData(), figures[1].constData(), figures[3].constData());
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
