// tamor started exactly as the executable starts it (AppMain), then, once the tab shell has painted
// and the app has gone idle, the first tap on 发现 through the window: the discover screen's first
// page is the run's first web page, so the web engine module is loaded for it. A main-thread
// heartbeat (a 1 ms timer) measures every gap in which the main thread did not get back to its
// event loop, from just before the tap until a second after the page was shown. Prints:
//   SEGMENTS <ms from the tap until the discover screen's segments are painted>
//   PAGE <ms until the page has loaded> <ms until the page is painted after it>
//   STEP <longest gap ms> <main-thread CPU ms in it> <ms after the tap it began> <gaps over 50 ms>
//   GL <GL libraries mapped, or "none">
//   LIB <file> <resident KiB before the tap> <after>      (one line per mapped file, and "[anon]")
// then quits. Arguments are the app's own (--home, --server, --web).
#include "AppScreens.h"
#include "core/app/AppMain.h"
#include "core/shell/QDBarButton.h"
#include "core/shell/QDTabBarController.h"
#include "discover/FindPageVC.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {
// Long enough after the first frame for the home tab's requests and picture decodes to be done.
constexpr int kIdleBeforeTapMs = 1500;
// The engine's own work goes on after the page is shown (its processes, the first paints).
constexpr int kWatchAfterShownMs = 1000;
constexpr int kGiveUpMs = 60000;

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Resident KiB of every mapped file (by name) and of all anonymous memory, from /proc/self/smaps.
QMap<QString, long> residentByFile()
{
    QMap<QString, long> resident;
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return resident;
    QString current = QStringLiteral("[anon]");
    const QList<QByteArray> lines = smaps.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        if (line.startsWith("Rss:")) {
            resident[current] += line.mid(4).trimmed().split(' ').first().toLong();
            continue;
        }
        // A mapping's first line: "start-end perms offset dev inode [path]".
        const int dash = line.indexOf('-');
        if (dash <= 0 || line.indexOf(':') < dash)
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 5 || !fields.at(0).contains('-'))
            continue;
        const QByteArray path = fields.size() > 5 ? fields.mid(5).join(' ') : QByteArray();
        current = path.startsWith('/') ? QFileInfo(QString::fromLocal8Bit(path)).fileName()
                                       : QStringLiteral("[anon]");
    }
    return resident;
}

QByteArray glLibrariesMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return "unknown";
    const QByteArray text = maps.readAll();
    QByteArrayList found;
    for (const char *library : {"libGLX_mesa", "libEGL_mesa", "_dri.so", "libgallium", "libLLVM",
                                "libqxcb-glx-integration", "libqxcb-egl-integration"})
        if (text.contains(library))
            found << library;
    return found.isEmpty() ? QByteArray("none") : found.join(',');
}

QDTabBarController *tabShell()
{
    Window *window = Window::keyWindow();
    return window ? qobject_cast<QDTabBarController *>(window->rootViewController()) : nullptr;
}

FindPageVC *discoverScreen(int *tab)
{
    QDTabBarController *tabs = tabShell();
    if (!tabs)
        return nullptr;
    for (QDBarButton *button : tabs->barButtons()) {
        if (!button->titleLabel() || button->titleLabel()->text() != QStringLiteral("发现"))
            continue;
        *tab = button->tag();
        auto *nav = qobject_cast<NavigationController *>(tabs->viewControllers().value(button->tag()));
        return nav ? qobject_cast<FindPageVC *>(nav->viewControllers().value(0)) : nullptr;
    }
    return nullptr;
}

// Times the main thread's gaps from the tap on, and the moments the screen and the page show.
class FirstPageRun : public QObject
{
public:
    void start()
    {
        m_find = discoverScreen(&m_tab);
        if (!m_find) {
            std::fprintf(stderr, "no discover tab\n");
            QCoreApplication::exit(2);
            return;
        }
        m_before = residentByFile();
        qApp->installEventFilter(this);
        m_heartbeat.setTimerType(Qt::PreciseTimer);
        m_heartbeat.setInterval(1);
        connect(&m_heartbeat, &QTimer::timeout, this, [this] { beat(); });
        QTimer::singleShot(kGiveUpMs, this, [] {
            std::fprintf(stderr, "the page did not show within %d s\n", kGiveUpMs / 1000);
            QCoreApplication::exit(3);
        });
        m_clock.start();
        m_lastBeat = 0;
        m_lastCpu = threadCpuMs();
        m_heartbeat.start();
        // The tap, through the window: its hit-testing finds the bar button.
        QDBarButton *button = tabShell()->barButtons().value(m_tab);
        QWindow *window = button->window()->windowHandle();
        const QPoint at = button->mapTo(button->window(), button->rect().center());
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType() || !m_find->isViewLoaded())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        SegmentedControl *segments = m_find->segmentedControl();
        if (m_segmentsMs < 0 && segments && (widget == segments || segments->isAncestorOf(widget)))
            m_segmentsMs = elapsedMs();
        if (!m_view) {
            m_view = m_find->webView();
            connect(m_view, &WebView::loadFinished, this, [this](bool ok) {
                if (ok && m_loadedMs < 0)
                    m_loadedMs = elapsedMs();
            });
        }
        if (m_loadedMs >= 0 && m_shownMs < 0 && m_view->isAncestorOf(widget)) {
            m_shownMs = elapsedMs();
            QTimer::singleShot(kWatchAfterShownMs, this, [this] { finish(); });
        }
        return false;
    }

private:
    double elapsedMs() const { return double(m_clock.nsecsElapsed()) / 1e6; }

    void beat()
    {
        const double now = elapsedMs();
        const double cpu = threadCpuMs();
        const double gap = now - m_lastBeat;
        if (gap > m_longest) {
            m_longest = gap;
            m_longestCpu = cpu - m_lastCpu;
            m_longestAt = m_lastBeat;
        }
        if (gap > 50)
            ++m_over50;
        m_lastBeat = now;
        m_lastCpu = cpu;
    }

    void finish()
    {
        m_heartbeat.stop();
        const QMap<QString, long> after = residentByFile();
        std::printf("SEGMENTS %.1f\n", m_segmentsMs);
        std::printf("PAGE %.1f %.1f\n", m_loadedMs, m_shownMs);
        std::printf("STEP %.1f %.1f %.1f %d\n", m_longest, m_longestCpu, m_longestAt, m_over50);
        std::printf("GL %s\n", glLibrariesMapped().constData());
        QStringList files = m_before.keys();
        for (const QString &file : after.keys())
            if (!m_before.contains(file))
                files << file;
        for (const QString &file : files)
            std::printf("LIB %s %ld %ld\n", qPrintable(file), m_before.value(file), after.value(file));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    FindPageVC *m_find = nullptr;
    int m_tab = -1;
    QPointer<WebView> m_view;
    QTimer m_heartbeat;
    QElapsedTimer m_clock;
    QMap<QString, long> m_before;
    double m_lastBeat = 0;
    double m_lastCpu = 0;
    double m_longest = 0;
    double m_longestCpu = 0;
    double m_longestAt = 0;
    int m_over50 = 0;
    double m_segmentsMs = -1;
    double m_loadedMs = -1;
    double m_shownMs = -1;
};

// Starts the run once the tab shell has painted and the app has had time to settle.
class FirstFrameProbe : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_seen || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        QDTabBarController *tabs = tabShell();
        if (!tabs || !tabs->isViewLoaded() ||
            (watched != tabs->view() && !tabs->view()->isAncestorOf(static_cast<QWidget *>(watched))))
            return false;
        m_seen = true;
        QTimer::singleShot(kIdleBeforeTapMs, qApp, [] { (new FirstPageRun)->start(); });
        return false;
    }

private:
    bool m_seen = false;
};

void installProbe()
{
    qApp->installEventFilter(new FirstFrameProbe);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)

int main(int argc, char *argv[])
{
    AppScreens::install();
    return AppMain::run(argc, argv);
}
