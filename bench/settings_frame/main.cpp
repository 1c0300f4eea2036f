// The settings screen's first frame (made, pushed, laid out and painted) over a caches folder of
// 10,000 small files and over an empty one, in pairs in one run (each first in every other pair),
// each time with a new screen and after the previous screen's cache figure has come. Prints the
// medians and their ratio; exits non-zero when the full folder's first frame is more than 1.1 times
// the empty one's.
#include "../StepClock.h"

#include "personal/settings/AppSettingVC.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int cacheFiles = 10000;
constexpr int runs = 21;
constexpr double ratioTarget = 1.1;
constexpr QSize settingsScreen(375, 667);

bool fillCaches(const QString &home)
{
    const QString folder = home + QStringLiteral("/Library/Caches/images");
    QDir().mkpath(folder);
    for (int i = 0; i < cacheFiles; ++i) {
        QFile file(folder + QStringLiteral("/%1.bin").arg(i, 5, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(200 + i % 300, 'c')) < 0)
            return false;
    }
    return true;
}

// One first frame over the home folder, in milliseconds; the screen's figure is awaited afterwards.
double firstFrame(const QString &home, QImage &image)
{
    AppPaths::setHome(home);
    Window phone;
    auto *root = new AppSettingVC;
    Stopwatch watch;
    auto *nav = new NavigationController(root);
    phone.setRootViewController(nav);
    phone.makeKeyAndVisible();
    phone.render(&image);
    const double ms = watch.wallMs();
    QElapsedTimer wait;
    wait.start();
    while ((root->isCacheBusy() || root->cacheSize() < 0) && wait.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScreenMetrics::setSize(QSizeF(settingsScreen));
    QTemporaryDir empty;
    QTemporaryDir full;
    AppPaths::setHome(empty.path());
    AppPaths::ensureFolders();
    AppPaths::setHome(full.path());
    AppPaths::ensureFolders();
    if (!fillCaches(full.path())) {
        std::fprintf(stderr, "settings_frame: the caches folder could not be filled\n");
        return 2;
    }
    QImage image(settingsScreen, QImage::Format_ARGB32_Premultiplied);
    // A first screen each, untimed: fonts, pictures and the worker threads come up once.
    firstFrame(empty.path(), image);
    firstFrame(full.path(), image);
    std::vector<double> emptyMs;
    std::vector<double> fullMs;
    // Each goes first in every other pair, so neither gains from following the other.
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) {
            emptyMs.push_back(firstFrame(empty.path(), image));
            fullMs.push_back(firstFrame(full.path(), image));
        } else {
            fullMs.push_back(firstFrame(full.path(), image));
            emptyMs.push_back(firstFrame(empty.path(), image));
        }
    }
    std::sort(emptyMs.begin(), emptyMs.end());
    std::sort(fullMs.begin(), fullMs.end());
    const double emptyMedian = percentile(emptyMs, 0.5);
    const double fullMedian = percentile(fullMs, 0.5);
    const double ratio = fullMedian / emptyMedian;
    std::printf("settings_frame: %d runs each, in turns; caches of %d files against an empty one\n", runs,
                cacheFiles);
    std::printf("empty caches: first frame median %.2f ms (min %.2f, max %.2f)\n", emptyMedian,
                emptyMs.front(), emptyMs.back());
    std::printf("%d files: first frame median %.2f ms (min %.2f, max %.2f)\n", cacheFiles, fullMedian,
                fullMs.front(), fullMs.back());
    std::printf("ratio %.3f; target at most %.1f\n", ratio, ratioTarget);
    const bool met = ratio <= ratioTarget;
    std::printf("%s\n", met ? "all targets met" : "TARGET MISSED");
    return met ? 0 : 1;
}
