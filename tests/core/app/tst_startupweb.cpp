// Starts the app as its executable does (AppMain::run, with its own application object) and runs
// the checks inside the running app once the tab shell's first frame is painted: that frame needs
// no GL, so nothing of GL may be set up or mapped by then, and a web page opened afterwards still
// loads and shows, composed in software with no GL context made for it. Where Xvfb is installed the
// app runs offscreen beside a virtual X display, through which Qt reaches the GL driver (GLX).
#include "../../platform/web/StaticSite.h"
#include "VirtualDisplay.h"

#include "core/app/AppMain.h"
#include "core/shell/QDTabBarController.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PlistIO.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewFactory.h"

#include <QApplication>
#include <QFile>
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
// The GL libraries that a shared GL context maps: the vendor-neutral dispatchers are linked by the
// platform plugins and cost little; these are the driver (Mesa's, with its LLVM).
const char *const kGlDriverLibraries[] = {"libGLX_mesa", "libEGL_mesa", "_dri.so", "libgallium", "libLLVM"};

QByteArray mappedFiles()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

QStringList testArguments;
} // namespace

class TestStartupWeb : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstFrameSetsUpNoGl();
    void webPageOpenedLaterLoads();
};

void TestStartupWeb::firstFrameSetsUpNoGl()
{
    QVERIFY(!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    QVERIFY(!QOpenGLContext::globalShareContext());
    const QByteArray maps = mappedFiles();
    QVERIFY(!maps.isEmpty());
    for (const char *library : kGlDriverLibraries)
        QVERIFY2(!maps.contains(library), library);
    QVERIFY(!maps.contains("libQt6WebEngine"));
}

void TestStartupWeb::webPageOpenedLaterLoads()
{
    StaticSite site;
    site.setPage(QStringLiteral("/late.html"),
                 "<html><head><title>晚到</title></head><body style='background:#2b71b8'>"
                 "<p id='p'>opened after start</p></body></html>");
    Window *window = Window::keyWindow();
    QVERIFY(window);
    std::unique_ptr<WebView> view(WebViewFactory::create(window));
    view->setGeometry(0, 64, window->width(), window->height() - 64);
    view->show();

    // Asked for while the engine's libraries are still being loaded, off the main thread.
    QSignalSpy finished(view.get(), &WebView::loadFinished);
    view->load(site.url(QStringLiteral("/late.html")));
    QTRY_VERIFY2_WITH_TIMEOUT(view->hasEngine(), qPrintable(WebViewFactory::moduleError()), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
    QVERIFY(finished.last().at(0).toBool());
    QCOMPARE(view->title(), QStringLiteral("晚到"));
    QCOMPARE(site.hitCount(QStringLiteral("/late.html")), 1);
    QVariant text;
    view->runJavaScript(QStringLiteral("document.getElementById('p').textContent"),
                        [&text](const QVariant &result) { text = result; });
    QTRY_COMPARE_WITH_TIMEOUT(text.toString(), QStringLiteral("opened after start"), 10000);
    // And it is drawn: the page's colour shows in the view.
    const QPoint middle(view->width() / 2, view->height() / 2);
    QTRY_COMPARE_WITH_TIMEOUT(view->grab().toImage().pixelColor(middle), QColor(0x2b, 0x71, 0xb8), 10000);

    // The context the engine asks for was set when the page was opened, and never created: offscreen,
    // where nothing else asks the window system about GL, no GL driver came with the page.
    QVERIFY(QOpenGLContext::globalShareContext());
    const QByteArray maps = mappedFiles();
    for (const char *library : kGlDriverLibraries)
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
        Window *window = Window::keyWindow();
        auto *tabs = window ? qobject_cast<QDTabBarController *>(window->rootViewController()) : nullptr;
        if (!tabs || !tabs->isViewLoaded() ||
            (watched != tabs->view() && !tabs->view()->isAncestorOf(static_cast<QWidget *>(watched))))
            return false;
        m_started = true;
        QTimer::singleShot(0, qApp, [] {
            TestStartupWeb test;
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
    // A shell that never paints fails here rather than at the test runner's time limit.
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
    // A home in use whose first-start pages were passed, so the tab shell is the first thing painted;
    // the app's servers are a closed loopback port (its requests fail at once and go nowhere else).
    const VirtualDisplay display;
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
#include "tst_startupweb.moc"
