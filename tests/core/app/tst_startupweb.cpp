// Starts the app as its executable does (AppMain::run, with its own application object) and runs
// the checks inside the running app once the tab shell's first frame is painted: that frame needs
// no GL, so nothing of GL may be set up or mapped by then, and a web page opened afterwards still
// loads and shows, composed in software with no GL context made for it. Where Xvfb is installed the
// app runs offscreen beside a virtual X display, through which Qt reaches the GL driver (GLX).
#include "../../platform/web/StaticSite.h"
#include "AppUnderTest.h"
#include "VirtualDisplay.h"

#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewFactory.h"

#include <QApplication>
#include <QFile>
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QTest>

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

int main(int argc, char **argv)
{
    // Offscreen beside the display: Qt could reach the GL driver through it.
    const VirtualDisplay display;
    return AppUnderTest::run<TestStartupWeb>(argc, argv);
}
#include "tst_startupweb.moc"
