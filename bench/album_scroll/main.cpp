// The photo grid of the multi-photo picker over an album of 500 camera-sized JPEGs, rendered
// offscreen: the first frame (load the album, lay out and paint) and each 40-point scroll step
// (move, tile and paint), while thumbnails are decoded off the main thread and arrive between
// frames. Then the pending pictures of a nine-picture post are written off the main thread. Prints
// wall and thread CPU times; exits non-zero when a wall-time target is missed.
#include "composer/QDImageModel.h"
#include "composer/QDPhotoGropViewController.h"
#include "composer/QDPhotoListViewController.h"
#include "composer/pictureOperate.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/scroll/CollectionView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int photoCount = 500;
constexpr int distinctPhotos = 10;
constexpr QSize cameraSize(3264, 2448);
constexpr qreal stepPoints = 40;
constexpr QSize screen(375, 667);
constexpr double firstFrameTargetMs = 30;
constexpr double p95TargetMs = 8;
constexpr double maxTargetMs = 16;

double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double percentile(const std::vector<double> &sorted, double p)
{
    const size_t index = std::min(sorted.size() - 1, size_t(p * double(sorted.size() - 1) + 0.5));
    return sorted[index];
}

// Ten distinct 8-megapixel photos (kept outside the library), linked 50 times each under the camera
// roll's names: every link is decoded as a file of its own.
void makeAlbum(const QString &originalsFolder, const QString &albumFolder)
{
    QDir().mkpath(originalsFolder);
    QDir().mkpath(albumFolder);
    QStringList originals;
    for (int i = 0; i < distinctPhotos; ++i) {
        QImage photo(cameraSize, QImage::Format_RGB32);
        QPainter painter(&photo);
        QLinearGradient sky(0, 0, 0, cameraSize.height());
        sky.setColorAt(0, QColor::fromHsv(i * 36, 120, 230));
        sky.setColorAt(1, QColor::fromHsv((i * 36 + 90) % 360, 200, 90));
        painter.fillRect(photo.rect(), sky);
        painter.setBrush(QColor::fromHsv((i * 36 + 180) % 360, 180, 200));
        painter.drawEllipse(QRect(800 + i * 60, 600, 1400, 1200));
        painter.end();
        const QString path = QDir(originalsFolder).filePath(QStringLiteral("original-%1.jpg").arg(i));
        photo.save(path, "JPG", 85);
        originals << path;
    }
    for (int i = 0; i < photoCount; ++i)
        QFile::link(
            originals.at(i % distinctPhotos),
            QDir(albumFolder).filePath(QStringLiteral("IMG_%1.JPG").arg(i + 1, 4, 10, QLatin1Char('0'))));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    AppPaths::setHome(home.path());
    makeAlbum(home.filePath(QStringLiteral("originals")),
              PhotoLibrary::folder() + QStringLiteral("/PhotoAlbum"));

    QImage image(screen, QImage::Format_ARGB32_Premultiplied);
    Window window;
    window.resize(screen);
    auto *albums = new QDPhotoGropViewController;
    albums->setMaxSelectionCount(9);
    auto *navigation = new NavigationController(albums);
    window.setRootViewController(navigation);
    window.show();
    while (albums->groupList().isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    window.render(&image); // the album list: start-up, not counted
    PhotoGroup roll = albums->groupList().first();

    QCoreApplication::processEvents();
    QElapsedTimer wall;
    wall.start();
    double cpu = cpuMs();
    auto *list = new QDPhotoListViewController;
    list->setGroup(roll);
    list->setGropVC(albums);
    navigation->pushViewController(list, false);
    window.render(&image);
    const double firstFrameMs = double(wall.nsecsElapsed()) / 1e6;
    const double firstFrameCpuMs = cpuMs() - cpu;

    CollectionView *grid = list->collectionView();
    std::vector<double> steps;
    std::vector<double> stepsCpu;
    // The grid opens at its bottom (animated); then it is scrolled from the top to the bottom.
    const qreal top = grid->minimumContentOffset().y();
    const qreal bottom = grid->maximumContentOffset().y();
    grid->setContentOffset({0, top});
    for (qreal y = top + stepPoints; y <= bottom + stepPoints; y += stepPoints) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        wall.restart();
        cpu = cpuMs();
        grid->setContentOffset({0, std::min(y, bottom)});
        window.render(&image);
        steps.push_back(double(wall.nsecsElapsed()) / 1e6);
        stepsCpu.push_back(cpuMs() - cpu);
    }
    std::sort(steps.begin(), steps.end());
    std::sort(stepsCpu.begin(), stepsCpu.end());

    // Pending pictures of a nine-picture post: the main thread only hands them over.
    QList<QDImageModelPtr> post;
    for (int i = 0; i < 9; ++i)
        post.append(QDImageModel::MyCommentWithQDImageModel(list->assetList().at(i)));
    wall.restart();
    bool written = false;
    pictureOperate::writeImageArr(post, &window, [&written](int) { written = true; });
    const double handOverMs = double(wall.nsecsElapsed()) / 1e6;
    while (!written)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double writeMs = double(wall.nsecsElapsed()) / 1e6;

    const double p95 = percentile(steps, 0.95);
    const double worst = steps.back();
    std::printf("album_scroll: %d photos of %dx%d, %zu steps of %.0f points, content %.0f points\n",
                photoCount, cameraSize.width(), cameraSize.height(), steps.size(), stepPoints,
                grid->contentSize().height());
    std::printf("first frame: %.2f ms (target <= %.0f); cpu %.2f ms\n", firstFrameMs, firstFrameTargetMs,
                firstFrameCpuMs);
    std::printf("step p50: %.2f ms, p95: %.2f ms (target <= %.0f), max: %.2f ms (target <= %.0f)\n",
                percentile(steps, 0.5), p95, p95TargetMs, worst, maxTargetMs);
    std::printf("step cpu p50: %.2f ms, p95: %.2f ms, max: %.2f ms\n", percentile(stepsCpu, 0.5),
                percentile(stepsCpu, 0.95), stepsCpu.back());
    std::printf("pending pictures: hand-over %.2f ms on the main thread, written after %.0f ms\n", handOverMs,
                writeMs);
    const bool met = firstFrameMs <= firstFrameTargetMs && p95 <= p95TargetMs && worst <= maxTargetMs;
    std::printf("%s\n", met ? "all targets met" : "TARGET MISSED");
    QThreadPool::globalInstance()->waitForDone();
    return met ? 0 : 1;
}
