// The whole app, started as main() starts it, against the local test server with the sample
// replies, used with animations on by a hasty, aimless user (RandomInput) for a while at each
// screen size. Each seed runs in a child process of this program, so a crash is reported with the
// seed and the events that led to it; the child also fails when its main thread stays away from
// the event loop for 5 s, when a tap on an uncovered tab changes nothing, and when a drag from the
// left edge that a navigation stack took as its back swipe also acted on what lay under the finger
// (the stack lost its top screen and gained another).
//
//   tst_randominput walk:375                  the CI run: the fixed seeds, about two minutes
//   TAMOR_RANDOM_SECONDS=600 TAMOR_RANDOM_SEEDS=5,6,7 tst_randominput walk:320
//   tst_randominput --walk --size 320 --seed 7 --events 143      one seed's first 143 events
//   tst_randominput --walk --size 320 --replay randominput-320-7.events   a run's own events again

#include "core/app/AppDelegate.h"
#include "core/shell/MyWindow.h"
#include "core/shell/QDBarButton.h"
#include "core/shell/QDTabBarController.h"
#include "net/session/CacheController.h"
#include "net/session/WriteHelper.h"
#include "platform/services/AppConfig.h"
#include "platform/services/PlistIO.h"
#include "platform/services/Reachability.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Animations.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TouchLock.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewFactory.h"

#include "MainThreadWatchdog.h"
#include "RandomInput.h"
#include "ServerFixture.h"
#include "Touch.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

constexpr int kStallMs = 5000;
// How long a tab tap may take to show its tab (or the sign-in it asks for) on a loaded machine.
constexpr int kTabShownMs = 3000;
constexpr int kTabCount = 5;
const QList<quint32> kSeeds{11, 23, 37, 41};
const QString kSignedInUser = QStringLiteral("10086"); // the sample account's ID

// The walking time of one screen size, shared by its seeds.
int secondsPerSize()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("TAMOR_RANDOM_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : 120;
}

QList<quint32> seeds()
{
    const QString listed = qEnvironmentVariable("TAMOR_RANDOM_SEEDS");
    if (listed.isEmpty())
        return kSeeds;
    QList<quint32> out;
    for (const QString &seed : listed.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << seed.trimmed().toUInt();
    return out;
}

// What one child process is asked to do.
struct WalkOptions
{
    int width = 375;
    quint32 seed = 0;
    int seconds = 30;
    int events = -1; // a fixed number of the seed's events instead of a time
    QString replay;  // a file of event lines to run instead of the seed's
    QString log;     // where each event is written before it is made
};

std::optional<WalkOptions> walkOptionsOf(const QStringList &arguments)
{
    WalkOptions options;
    for (int i = 1; i + 1 < arguments.size(); ++i) {
        const QString &name = arguments.at(i);
        const QString &value = arguments.at(i + 1);
        if (name == QLatin1String("--size"))
            options.width = value.toInt();
        else if (name == QLatin1String("--seed"))
            options.seed = value.toUInt();
        else if (name == QLatin1String("--seconds"))
            options.seconds = value.toInt();
        else if (name == QLatin1String("--events"))
            options.events = value.toInt();
        else if (name == QLatin1String("--replay"))
            options.replay = value;
        else if (name == QLatin1String("--log"))
            options.log = value;
        else
            continue;
        ++i;
    }
    if (options.width != 375 && options.width != 320)
        return std::nullopt;
    return options;
}

// The events made so far, one line each, written out before each is made so that a crash
// leaves them behind. Also the place of the one line that says why the walk failed.
class EventLog
{
public:
    explicit EventLog(const QString &path) : m_file(path)
    {
        if (!path.isEmpty())
            m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    }
    void append(const QString &line)
    {
        ++m_count;
        if (m_file.isOpen()) {
            m_file.write(line.toUtf8() + '\n');
            m_file.flush();
        }
    }
    int count() const { return m_count; }

private:
    QFile m_file;
    int m_count = 0;
};

// A failure of the walk, on stderr, for the program that ran it.
void reportFailure(const QString &what)
{
    std::fprintf(stderr, "\n*** %s\n", qPrintable(what));
    std::fflush(stderr);
}

// The home the demo runs with: the sample account signed in, the intro pages passed, the sample
// server for pages and pictures too, a service number and a position. Nothing leaves the app: a
// dialled number or an opened address goes to the recording opener.
void prepareDemoHome(ServerFixture &fixture)
{
    LocalServer &server = fixture.server();
    server.setSamplesFolder(ServerFixture::samplesFolder());
    server.setMediaFolder(ServerFixture::samplesFolder() + QStringLiteral("/files/media"));
    AppConfig &config = AppConfig::instance();
    config.setWebBase(server.serverUrl());
    config.setImageBase(server.serverUrl());
    config.setServicePhone(QStringLiteral("400-820-6688"));
    config.setLocationLog(ServerFixture::samplesFolder() + QStringLiteral("/files/nearby.nmea"));
    UrlOpener::install(std::make_unique<RecordingUrlOpener>());
    Reachability::shared().setOverride(true);
    CacheController::MyWriteNSArrayToFileForFirstUseApp(
        {QStringLiteral("don't need show startImage again.")});
    WriteHelper::writeUserIDToFile(kSignedInUser, QStringLiteral("1"));
    QVariantMap login = *WriteHelper::getUserFromFile();
    login.insert(QStringLiteral("writeFileDate"), QDateTime::currentDateTimeUtc());
    PlistIO::write(WriteHelper::loginUserFilePath(), login, true);
    WriteHelper::writeUserInfosToFileWithDictionary(
        {{QStringLiteral("UserID"), kSignedInUser}, {QStringLiteral("Name"), QStringLiteral("塔墨同学")}});
}

QDBarButton *barButtonAt(QWidget *window, QPoint point)
{
    for (QWidget *widget = Touch::widgetAt(window, point); widget; widget = widget->parentWidget()) {
        if (auto *button = qobject_cast<QDBarButton *>(widget))
            return button;
    }
    return nullptr;
}

// Taps a tab as a user does: once what is moving has stopped. When nothing covers the bar, the tab
// must then show (or, for the last tab without a user, the sign-in come up). Answers what went
// wrong, or nothing.
QString tapTab(MyWindow *window, const RandomEvent &event)
{
    if (!QTest::qWaitFor([] { return !TouchLock::isHeld(); }, kStallMs))
        return QStringLiteral("the touch lock is still held %1 ms after a tab tap was due").arg(kStallMs);
    auto *shell = qobject_cast<QDTabBarController *>(window->rootViewController());
    QDBarButton *button = barButtonAt(window, event.from);
    const bool uncovered = shell && button && button->tag() == event.tab && !shell->presentedViewController();
    const int before = shell ? shell->selectedIndex() : -1;
    RandomInput::perform(window, event);
    if (!uncovered)
        return {};
    const QPointer<QDTabBarController> tapped = shell;
    const auto shown = [&tapped, &event] {
        if (!tapped)
            return true; // the shell itself was replaced (a new skin)
        if (tapped->presentedViewController())
            return true;
        ViewController *selected = tapped->selectedViewController();
        return tapped->selectedIndex() == event.tab && selected && selected->isViewLoaded() &&
               selected->view()->isVisible();
    };
    if (QTest::qWaitFor(shown, kTabShownMs))
        return {};
    return QStringLiteral("a tap on tab %1, which nothing covered, changed nothing: tab %2 stays selected "
                          "(%3 before the tap)")
        .arg(event.tab)
        .arg(tapped->selectedIndex())
        .arg(before);
}

// The navigation stack whose view holds the window point, or nullptr.
NavigationController *stackAt(MyWindow *window, QPoint point)
{
    QWidget *navigationView = NavigationController::enclosingNavigationView(Touch::widgetAt(window, point));
    ViewController *root = window->rootViewController();
    if (!navigationView || !root)
        return nullptr;
    QList<NavigationController *> stacks = root->findChildren<NavigationController *>();
    if (auto *nav = qobject_cast<NavigationController *>(root))
        stacks << nav;
    for (NavigationController *nav : std::as_const(stacks)) {
        if (nav->isViewLoaded() && nav->view() == navigationView)
            return nav;
    }
    return nullptr;
}

QString screenNames(const QList<ViewController *> &screens)
{
    QStringList names;
    for (const ViewController *screen : screens)
        names << QString::fromLatin1(screen->metaObject()->className());
    return names.join(QStringLiteral(" > "));
}

// Makes a drag from the left edge. Once the stack under the finger takes it as its back swipe,
// nothing under the finger acts on it: the stack ends with its screens as they were, fewer (the
// swipe went back) or more on top of them all (a push that came meanwhile), never with its top
// screen gone and another in its place (a row the finger crossed opened). Counts the swipes taken;
// answers what went wrong, or nothing.
QString edgeDrag(MyWindow *window, const RandomEvent &event, int &swipes)
{
    const QPointer<NavigationController> nav = stackAt(window, event.from);
    if (!nav || TouchLock::isHeld() || nav->viewControllers().size() < 2) {
        RandomInput::perform(window, event);
        return {};
    }
    const QList<ViewController *> before = nav->viewControllers();
    const QString beforeNames = screenNames(before); // the top one may be gone afterwards
    // A swipe that begins shows the screen under the top one: told so, whatever the touch did
    // meanwhile.
    const ViewController *under = before.at(before.size() - 2);
    bool swiped = false;
    const QMetaObject::Connection began =
        QObject::connect(nav, &NavigationController::willShowViewController, nav,
                         [under, &swiped](ViewController *coming) { swiped |= coming == under; });
    RandomInput::perform(window, event);
    if (!nav)
        return {};
    QObject::disconnect(began);
    if (!swiped)
        return {};
    ++swipes;
    if (!QTest::qWaitFor([&nav] { return !nav || !nav->isInTransition(); }, kStallMs))
        return QStringLiteral("a back swipe was still moving %1 ms after the finger lifted").arg(kStallMs);
    if (!nav)
        return {};
    const QList<ViewController *> after = nav->viewControllers();
    const qsizetype common = std::min(before.size(), after.size());
    if (before.mid(0, common) == after.mid(0, common))
        return {};
    return QStringLiteral(
               "a drag from the left edge that the stack took as its back swipe also acted on what "
               "lay under the finger: the stack went from %1 to %2")
        .arg(beforeNames, screenNames(after));
}

// The web engine starts its helper processes with the first page and holds the main thread until
// they answer: well over the watchdog's 5 s on a loaded machine. That start, once a run, is made
// before the walk, so the watchdog looks at what the app itself does.
void startWebEngine()
{
    if (!WebViewFactory::isAvailable())
        return;
    std::unique_ptr<WebView> page(WebViewFactory::create());
    bool loaded = false;
    QObject::connect(page.get(), &WebView::loadFinished, page.get(), [&loaded] { loaded = true; });
    page->load(QUrl(QStringLiteral("about:blank")));
    if (!QTest::qWaitFor([&loaded] { return loaded; }, 60000))
        qWarning("the web engine's first page did not finish within 60 s");
}

QList<RandomEvent> replayedEvents(const QString &path)
{
    QList<RandomEvent> events;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return events;
    while (!file.atEnd()) {
        if (const std::optional<RandomEvent> event =
                RandomEvent::fromLine(QString::fromUtf8(file.readLine())))
            events << *event;
    }
    return events;
}

// One child process: the app started, walked for a while and closed. 0 when all went well.
int runWalk(const WalkOptions &options)
{
    CrashTrace::install();
    QCoreApplication::setApplicationName(QStringLiteral("tamor"));
    QCoreApplication::setOrganizationName(QStringLiteral("tamor"));
    ServerFixture fixture;
    prepareDemoHome(fixture);
    ScreenMetrics::setSize(options.width <= 320 ? ScreenMetrics::narrowSize : ScreenMetrics::defaultSize);
    Animations::setEnabled(true);

    auto delegate = std::make_unique<AppDelegate>();
    delegate->didFinishLaunchingWithOptions(std::nullopt);
    MyWindow *window = delegate->mywindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitFor([&delegate] { return delegate->hasFinishedLaunching(); }, 30000)) {
        reportFailure(QStringLiteral("the app did not finish launching within 30 s"));
        return 1;
    }

    startWebEngine();
    EventLog log(options.log);
    MainThreadWatchdog watchdog(kStallMs, [&log] {
        reportFailure(QStringLiteral("the main thread was not back in its event loop within %1 ms, during "
                                     "event %2 (its backtrace follows)")
                          .arg(kStallMs)
                          .arg(log.count()));
    });

    RandomInput input(options.seed, window->size(), kTabCount, int(QDTabBarController::Style::barHeight));
    const QList<RandomEvent> replayed = replayedEvents(options.replay);
    QElapsedTimer walking;
    walking.start();
    int swipes = 0; // edge drags a stack took as its back swipe
    for (int i = 0;; ++i) {
        if (!options.replay.isEmpty() ? i >= replayed.size()
            : options.events >= 0     ? i >= options.events
                                      : walking.elapsed() >= options.seconds * 1000)
            break;
        const RandomEvent event = options.replay.isEmpty() ? input.next() : replayed.at(i);
        log.append(event.toLine());
        QElapsedTimer made;
        made.start();
        if (event.kind == RandomEvent::Kind::TabTap || RandomInput::startsAtLeftEdge(event)) {
            const QString fault = event.kind == RandomEvent::Kind::TabTap ? tapTab(window, event)
                                                                          : edgeDrag(window, event, swipes);
            if (!fault.isEmpty()) {
                reportFailure(fault);
                return 1;
            }
        } else {
            RandomInput::perform(window, event);
        }
        // Slow answers to the finger, short of a stall, are worth a look.
        if (made.elapsed() > 2000)
            std::fprintf(stderr, "event %d took %lld ms\n", log.count(), made.elapsed());
        QTest::qWait(event.pauseMs);
    }
    std::fprintf(stderr, "walked %d events in %lld ms, %d of them back swipes\n", log.count(),
                 walking.elapsed(), swipes);
    return 0;
}

// The last lines of a child's output: what it said about its end, a backtrace or a sanitizer's
// report.
QString tailOf(const QString &path, int lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList all = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    return all.mid(std::max<qsizetype>(0, all.size() - lines)).join(QLatin1Char('\n'));
}

QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestRandomInput : public QObject
{
    Q_OBJECT
private slots:
    void eventLinesReadBack();
    void walk_data();
    void walk();
};

// A replay is only as good as its lines: every kind of event reads back as it was drawn.
void TestRandomInput::eventLinesReadBack()
{
    RandomInput input(5, QSize(320, 568), kTabCount, 49);
    QSet<int> kinds;
    for (int i = 0; i < 400; ++i) {
        const RandomEvent event = input.next();
        kinds.insert(int(event.kind));
        const std::optional<RandomEvent> back = RandomEvent::fromLine(event.toLine());
        QVERIFY2(back, qPrintable(event.toLine()));
        QCOMPARE(back->toLine(), event.toLine());
        QVERIFY(QRect(0, 0, 320, 568).contains(event.from));
        if (event.kind == RandomEvent::Kind::Drag)
            QVERIFY(QRect(0, 0, 320, 568).contains(event.to));
    }
    QCOMPARE(kinds.size(), 7);
}

void TestRandomInput::walk_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("375") << 375;
    QTest::newRow("320") << 320;
}

void TestRandomInput::walk()
{
    QFETCH(int, width);
    const QList<quint32> walked = seeds();
    QVERIFY(!walked.isEmpty());
    const int seconds = std::max(5, secondsPerSize() / int(walked.size()));
    const QString program = QCoreApplication::applicationFilePath();
    QStringList failures;
    for (quint32 seed : walked) {
        const QString name = QStringLiteral("randominput-%1-%2").arg(width).arg(seed);
        const QString events = QDir::current().absoluteFilePath(name + QStringLiteral(".events"));
        const QString output = QDir::current().absoluteFilePath(name + QStringLiteral(".out"));
        const QStringList arguments{
            QStringLiteral("--walk"), QStringLiteral("--size"), QString::number(width),
            QStringLiteral("--seed"), QString::number(seed),    QStringLiteral("--seconds"),
            QString::number(seconds), QStringLiteral("--log"),  events};
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.setStandardOutputFile(output);
        QElapsedTimer clock;
        clock.start();
        child.start(program, arguments);
        QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
        // Start-up and closing take their time on a loaded machine, and more in a sanitizer build.
        const bool ended = child.waitForFinished((seconds * 2 + 120) * 1000);
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        const int walkedEvents = int(fileText(events).count(QLatin1Char('\n')));
        qInfo("seed %u at %d: %d events, %.1f s", seed, width, walkedEvents, clock.elapsed() / 1000.0);
        QString fault;
        if (!ended)
            fault = QStringLiteral("did not end within %1 s").arg(seconds * 2 + 120);
        else if (child.exitStatus() == QProcess::CrashExit)
            fault = QStringLiteral("crashed");
        else if (child.exitCode() != 0)
            fault = QStringLiteral("failed (exit code %1)").arg(child.exitCode());
        if (fault.isEmpty()) {
            QFile::remove(events);
            QFile::remove(output);
            continue;
        }
        const QString report = QStringLiteral("seed %1 at %2 %3 after %4 events.\n"
                                              "Replay: %5 --walk --size %2 --seed %1 --events %4\n"
                                              "    or: %5 --walk --size %2 --replay %6\n"
                                              "The events:\n%7\nThe end of its output (%8):\n%9\n")
                                   .arg(seed)
                                   .arg(width)
                                   .arg(fault)
                                   .arg(walkedEvents)
                                   .arg(program, events, fileText(events), output, tailOf(output, 150));
        std::fprintf(stderr, "%s\n", qPrintable(report));
        failures << QStringLiteral("seed %1 %2 after %3 events").arg(seed).arg(fault).arg(walkedEvents);
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QStringLiteral("--walk"))) {
        const std::optional<WalkOptions> options = walkOptionsOf(arguments);
        if (!options) {
            std::fprintf(stderr, "--walk needs --size 375 or 320\n");
            return 2;
        }
        return runWalk(*options);
    }
    TestRandomInput test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_randominput.moc"
