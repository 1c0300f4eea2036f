// The nearby users' card stack: 100 drag steps of the top card over a blurred head, painted
// offscreen, against moving a plain picture of the card's size over the same screen in the same
// run. The screen gets its first page from a local server with the sample replies and heads. Also
// counts the blurs: one per head address shown, none while dragging. Prints wall and thread CPU
// times; exits non-zero when a target is missed.
#include "../StepClock.h"
#include "../WarmPictures.h"

#include "LocalServer.h"
#include "activities/nearby/HeadBlur.h"
#include "activities/nearby/KNeighbouringViewController.h"
#include "net/session/WriteHelper.h"
#include "platform/location/LocationSource.h"
#include "platform/services/AppConfig.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Delay.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {
constexpr int kCardSteps = 100;
constexpr double kCardP95Ms = 8;
constexpr double kCardMaxMs = 16;
constexpr double kCardRatio = 1.5;

// A position at once, as the demo's NMEA log gives it.
class BenchLocation : public LocationSource
{
public:
    using LocationSource::LocationSource;
    void startUpdatingLocation() override
    {
        m_updating = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                emit located({31.230416, 121.473701});
            },
            Qt::QueuedConnection);
    }
    void stopUpdatingLocation() override { m_updating = false; }
    bool isUpdating() const override { return m_updating; }

private:
    bool m_updating = false;
};

bool waitFor(const std::function<bool()> &condition, int ms = 10000)
{
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < ms && !condition())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// Steps of 3 points, swinging 15 points either side of the resting place and back.
QPoint cardStep(int i)
{
    static const int swing[] = {3, 3, 3, 3, 3, -3, -3, -3, -3, -3, -3, -3, -3, -3, -3, 3, 3, 3, 3, 3};
    return QPoint(swing[i % 20], i % 2);
}

ScrollSteps timeSteps(QWidget &target, QImage &image, const std::function<void(QPoint)> &move)
{
    ScrollSteps run;
    Stopwatch watch;
    for (int i = 0; i < kCardSteps; ++i) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        watch.restart();
        move(cardStep(i));
        run.moves.push_back(watch.wallMs());
        target.render(&image);
        run.wall.push_back(watch.wallMs());
        run.cpu.push_back(watch.cpuElapsedMs());
    }
    run.sort();
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    AppPaths::setHome(home.path());
    ScreenMetrics::setSize(ScreenMetrics::defaultSize);
    Animations::setEnabled(false);
    LocationSource::setMaker([](QObject *parent) { return new BenchLocation(parent); });

    LocalServer server;
    server.setSamplesFolder(QStringLiteral(TAMOR_SAMPLES_DIR));
    if (!startSampleServer(server, "name_cards"))
        return 2;
    WriteHelper::writeUserIDToFile(QStringLiteral("10086"), QStringLiteral("1"));

    Window phone;
    auto *root = new PublicController;
    auto *nav = new NavigationController(root);
    phone.setRootViewController(nav);
    phone.makeKeyAndVisible();
    auto *screen = new KNeighbouringViewController;
    nav->pushViewController(screen, false);
    // The search as "查看全部" starts it, once the fix is in.
    if (!waitFor([&] { return server.requestCount() > 0; })) {
        std::fprintf(stderr, "name_cards: no position was stored\n");
        return 2;
    }
    screen->lookGirlAndBoyButton(nullptr);
    if (!waitFor([&] { return screen->pageIndex() == 2; })) {
        std::fprintf(stderr, "name_cards: the first page did not come\n");
        return 2;
    }
    Delay::fastForward(3);
    if (!waitFor([&] { return screen->isDraggable() && HeadBlur::blurCount() >= 1; })) {
        std::fprintf(stderr, "name_cards: the cards did not come to rest with their heads\n");
        return 2;
    }
    settle(server);
    const int blursShown = HeadBlur::blurCount();
    // Both cards show the first user after the entrance: one head address for two cards.
    const int headsShown = int(QSet<QString>{screen->nameCardView()->NeighbouringModel().HeadPhotoUrl,
                                             screen->nameCardViewCopy()->NeighbouringModel().HeadPhotoUrl}
                                   .size());

    QWidget *window = &phone;
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    // The screen as it stood before the drag: a phone's window was painted long before, so the
    // picture's first paint (a new picture's memory mapped in) belongs to no step.
    window->render(&image);
    const ScrollSteps cardRun = timeSteps(*window, image, [&](QPoint delta) { screen->panChanged(delta); });
    const int blursAfter = HeadBlur::blurCount();
    screen->panEnded();
    waitFor([&] { return screen->isDraggable(); });

    // The same steps with a plain picture of the card's size, over the same screen.
    QLabel plain(screen->view());
    plain.setPixmap(screen->nameCardView()->grab());
    plain.setGeometry(screen->nameCardView()->geometry());
    plain.show();
    const ScrollSteps plainRun =
        timeSteps(*window, image, [&](QPoint delta) { plain.move(plain.pos() + delta); });

    cardRun.print("name card");
    plainRun.print("plain picture");
    std::printf("blurs: %d for the heads shown (%d head addresses on the two cards), %d while dragging\n",
                blursShown, headsShown, blursAfter - blursShown);
    const bool fast = cardRun.p(0.95) <= kCardP95Ms && cardRun.worst() <= kCardMaxMs &&
                      cardRun.p(0.95) <= kCardRatio * std::max(plainRun.p(0.95), 0.5);
    const bool blurOnce = blursShown == headsShown && blursAfter == blursShown;
    std::printf(
        "targets: step p95 <= %.0f ms, max <= %.0f ms, p95 <= %.1fx the plain picture: %s; one blur per "
        "head: %s\n",
        kCardP95Ms, kCardMaxMs, kCardRatio, fast ? "met" : "MISSED", blurOnce ? "met" : "MISSED");
    return fast && blurOnce ? 0 : 1;
}
