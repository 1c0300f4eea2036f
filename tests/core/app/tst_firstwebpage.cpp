// Starts the app as its executable does (AppMain::run, with its own application object) and, once
// the tab shell has painted, taps 发现 through the window: the discover screen's first web page is
// the run's first, so the web engine module is loaded for it. The screen and its segments are drawn
// while the engine is still on its way (its libraries are mapped off the main thread), the page
// shows once it has come, and no GL driver is loaded before or after. Where Xvfb is installed the
// app runs on a virtual X display, whose window system answers GL questions with its GL driver.
#include "LocalServer.h"
#include "Touch.h"
#include "VirtualDisplay.h"

#include "core/app/AppMain.h"
#include "core/shell/QDBarButton.h"
#include "core/shell/QDTabBarController.h"
#include "discover/FindPageVC.h"
#include "platform/services/AppConfig.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PlistIO.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

namespace {
// The GL driver (Mesa's, with its LLVM) and Qt's X GL integration, whose first question loads it.
const char *const kGlLibraries[] = {"libGLX_mesa",
                                    "libEGL_mesa",
                                    "_dri.so",
                                    "libgallium",
                                    "libLLVM",
                                    "libqxcb-glx-integration",
                                    "libqxcb-egl-integration"};

// A tab is drawn at once; the bound is generous for a busy machine (with two busy loops on each of
// two cores it took up to 2 s). What shows the engine kept off the way is that the screen is drawn
// before the engine is attached.
constexpr qint64 kSegmentsDrawnWithinMs = 5000;

QByteArray mappedFiles()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

QStringList testArguments;

QDTabBarController *tabShell()
{
    Window *window = Window::keyWindow();
    return window ? qobject_cast<QDTabBarController *>(window->rootViewController()) : nullptr;
}

// The first paint of a widget, and whether the discover page had its engine by then.
class FirstPaintWatch : public QObject
{
public:
    FirstPaintWatch(std::function<QWidget *()> target, std::function<bool()> engineThere)
        : m_target(std::move(target)), m_engineThere(std::move(engineThere))
    {
        m_clock.start();
        qApp->installEventFilter(this);
    }

    std::optional<qint64> paintedAfterMs() const { return m_paintedAfterMs; }
    bool engineWasThere() const { return m_engineWasThere; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_paintedAfterMs || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        QWidget *target = m_target();
        if (!target || (watched != target && !target->isAncestorOf(static_cast<QWidget *>(watched))))
            return false;
        m_paintedAfterMs = m_clock.elapsed();
        m_engineWasThere = m_engineThere();
        return false;
    }

private:
    std::function<QWidget *()> m_target;
    std::function<bool()> m_engineThere;
    QElapsedTimer m_clock;
    std::optional<qint64> m_paintedAfterMs;
    bool m_engineWasThere = false;
};

bool holdsPageBackground(const QImage &picture)
{
    // The sample pages' grey (style.css); the blank view is white.
    const QColor grey(0xf4, 0xf4, 0xf4);
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            if (picture.pixelColor(x, y) == grey)
                return true;
    return false;
}
} // namespace

class TestFirstWebPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void discoverTabAnswersWhileTheEngineLoads();
    void pageShowsWithNoGlDriver();

private:
    FindPageVC *discover() const;

    std::unique_ptr<LocalServer> m_server;
    int m_discoverTab = -1;
};

void TestFirstWebPage::initTestCase()
{
    // The samples' discover pages on the local server; the app was started against a closed port.
    m_server = std::make_unique<LocalServer>();
    QVERIFY(m_server->start());
    m_server->setSamplesFolder(QFINDTESTDATA("../../../testserver/samples"));
    m_server->setWebFolder(QFINDTESTDATA("../../../testserver/samples/web"));
    AppConfig::instance().setServerBase(m_server->serverUrl());
    QDTabBarController *tabs = tabShell();
    QVERIFY(tabs);
    for (QDBarButton *button : tabs->barButtons())
        if (button->titleLabel() && button->titleLabel()->text() == QStringLiteral("发现"))
            m_discoverTab = button->tag();
    QVERIFY(m_discoverTab >= 0);
    QVERIFY(discover());
    QVERIFY(!discover()->isViewLoaded());
}

FindPageVC *TestFirstWebPage::discover() const
{
    QDTabBarController *tabs = tabShell();
    auto *nav =
        tabs ? qobject_cast<NavigationController *>(tabs->viewControllers().value(m_discoverTab)) : nullptr;
    return nav && !nav->viewControllers().isEmpty()
               ? qobject_cast<FindPageVC *>(nav->viewControllers().first())
               : nullptr;
}

void TestFirstWebPage::discoverTabAnswersWhileTheEngineLoads()
{
    // Nothing of the engine or of GL before the tap.
    QByteArray maps = mappedFiles();
    QVERIFY(!maps.contains("libQt6WebEngineCore"));
    for (const char *library : kGlLibraries)
        QVERIFY2(!maps.contains(library), library);

    FindPageVC *find = discover();
    const auto segments = [find]() -> QWidget * {
        return find->isViewLoaded() ? find->segmentedControl() : nullptr;
    };
    const auto engineThere = [find] { return find->isViewLoaded() && find->webView()->hasEngine(); };
    FirstPaintWatch watch(segments, engineThere);
    QDBarButton *button = tabShell()->barButtons().value(m_discoverTab);
    QVERIFY(Touch::tap(button));
    QTRY_VERIFY_WITH_TIMEOUT(watch.paintedAfterMs().has_value(), 30000);
    QVERIFY2(!watch.engineWasThere(), "the screen waited for the web engine before it was drawn");
    QVERIFY2(*watch.paintedAfterMs() <= kSegmentsDrawnWithinMs,
             qPrintable(QStringLiteral("segments drawn %1 ms after the tap").arg(*watch.paintedAfterMs())));
    QCOMPARE(tabShell()->selectedIndex(), m_discoverTab);
    QCOMPARE(find->segmentedControl()->selectedSegmentIndex(), int(FindPageVC::News));
    QVERIFY(find->segmentedControl()->isVisible());
}

void TestFirstWebPage::pageShowsWithNoGlDriver()
{
    FindPageVC *find = discover();
    QVERIFY(find && find->isViewLoaded());
    WebView *view = find->webView();
    // The page asked for before the engine came is loaded once it has come.
    QTRY_VERIFY_WITH_TIMEOUT(view->hasEngine(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("新闻"), 30000);
    QCOMPARE(view->url().path(), QStringLiteral("/mobileweb/news/news.html"));
    QTRY_VERIFY_WITH_TIMEOUT(holdsPageBackground(view->grab().toImage()), 30000);

    const QByteArray maps = mappedFiles();
    QVERIFY(maps.contains("libQt6WebEngineCore"));
    for (const char *library : kGlLibraries)
        QVERIFY2(!maps.contains(library), library);
}

namespace {
// Runs the test object once the tab shell has painted, then ends the app with its result.
class FirstFrameWatch : public QObject
{
public:
    bool started() const { return m_started; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_started || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        QDTabBarController *tabs = tabShell();
        if (!tabs || !tabs->isViewLoaded() ||
            (watched != tabs->view() && !tabs->view()->isAncestorOf(static_cast<QWidget *>(watched))))
            return false;
        m_started = true;
        QTimer::singleShot(0, qApp, [] {
            TestFirstWebPage test;
            QCoreApplication::exit(QTest::qExec(&test, testArguments));
        });
        return false;
    }

private:
    bool m_started = false;
};

void watchFirstFrame()
{
    auto *watch = new FirstFrameWatch;
    qApp->installEventFilter(watch);
    QTimer::singleShot(60000, watch, [watch] {
        if (!watch->started()) {
            qCritical("the tab shell painted no frame within 60 s");
            QCoreApplication::exit(1);
        }
    });
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstFrame)

int main(int argc, char **argv)
{
    for (int i = 0; i < argc; ++i)
        testArguments << QString::fromLocal8Bit(argv[i]);
    const VirtualDisplay display;
    if (display.isRunning())
        qputenv("QT_QPA_PLATFORM", "xcb");
    // A home in use whose first-start pages were passed, so the tab shell is the first thing painted.
    QTemporaryDir home;
    AppPaths::setHome(home.path());
    PlistIO::write(AppPaths::documentFile(QStringLiteral("ShowOrDisplayStartImage.plist")),
                   QVariantList{QStringLiteral("don't need show startImage again.")});
    const QByteArray closed = "http://127.0.0.1:9";
    QList<QByteArray> arguments{argv[0], "--home", home.path().toLocal8Bit(), "--server", closed,
                                "--web", closed};
    std::vector<char *> appArgv;
    for (QByteArray &argument : arguments)
        appArgv.push_back(argument.data());
    appArgv.push_back(nullptr);
    return AppMain::run(int(arguments.size()), appArgv.data());
}
#include "tst_firstwebpage.moc"
