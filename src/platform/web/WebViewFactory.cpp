#include "WebViewFactory.h"

#include "platform/services/AppPaths.h"
#include "platform/web/PluginModule.h"
#include "platform/web/WebView.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <QOpenGLContext>
#include <QPointer>
#include <QThread>

#include <functional>
#include <utility>

QT_BEGIN_NAMESPACE
// Exported by Qt GUI, declared in a header it does not install: sets the context that every GL
// context made later shares with (the engine declares it the same way).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace {
QOpenGLContext *webShareContext = nullptr;

void dropWebShareContext()
{
    qt_gl_set_global_share_context(nullptr);
    delete webShareContext;
    webShareContext = nullptr;
}

// The engine's library checks, as it loads, that a context for GL contexts to share with is set,
// which an engine drawing with GL would need; the application object is made without one (that
// would load the GL driver on every start). Our module composes pages in software and draws nothing
// with GL, so the context is set but never created.
void shareGlContextsForWeb()
{
    if (QOpenGLContext::globalShareContext() ||
        !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    webShareContext = new QOpenGLContext;
    qt_gl_set_global_share_context(webShareContext);
    qAddPostRoutine(dropWebShareContext);
}

const char *const kGlIntegrationVariable = "QT_XCB_GL_INTEGRATION";

// Runs as the application object is made, its window system already there. The X platform reads
// the setting once, the first time it is asked about GL: asked here, it has read it.
void forgetOwnGlIntegration()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        (void)QOpenGLContext::supportsThreadedOpenGL();
    qunsetenv(kGlIntegrationVariable);
}

QString webModuleName()
{
    return QStringLiteral("tamor_webengine");
}

// The module from the first web view on: its libraries are mapped on a worker thread, then, on the
// main thread, its entry object is made, the engine starts and the waiting views get their engines,
// each in a turn of the event loop of its own (see finishModuleLoad).
struct WebModuleLoad
{
    enum class State
    {
        NotStarted,
        Loading,
        Ready,
        Missing
    };
    State state = State::NotStarted;
    WebEngineModule *module = nullptr;
    QThread *worker = nullptr;
    QList<QPointer<WebView>> waiting;
    // Asked for before the module came, and handed to it when it comes.
    bool cacheDisabled = false;
    bool cookiesCleared = false;
    bool cacheCleared = false;
};

WebModuleLoad &webModuleLoad()
{
    static WebModuleLoad load;
    return load;
}

// The worker must not outlive the application: a load under way when the app ends is waited for.
void waitForWebModuleWorker()
{
    if (QThread *worker = webModuleLoad().worker)
        worker->wait();
}

// Runs work once the events already waiting (paints, input, timers) have been handled.
void inNextTurn(std::function<void()> work)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
    else
        work();
}

// The module when it is ready, else null (nothing waits for it).
WebEngineModule *readyModule()
{
    return webModuleLoad().module;
}

QString webCacheFolder()
{
    return AppPaths::caches() + QStringLiteral("/WebKit");
}

// Removes what the pages' cache folder holds while no engine has it open.
void emptyWebCacheFolder()
{
    QDirIterator it(webCacheFolder(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QFileInfo item(it.next());
        if (item.isDir() && !item.isSymLink())
            QDir(item.filePath()).removeRecursively();
        else
            QFile::remove(item.filePath());
    }
}
} // namespace

void WebViewFactory::finishModuleLoad()
{
    WebModuleLoad &load = webModuleLoad();
    if (load.state != WebModuleLoad::State::Loading)
        return;
    if (load.worker) {
        load.worker->wait();
        load.worker->deleteLater();
        load.worker = nullptr;
    }
    // With the libraries mapped, making the entry object is quick; the engine starts in the next
    // turn.
    load.module = PluginModule::load<WebEngineModule>(webModuleName());
    load.state = load.module ? WebModuleLoad::State::Ready : WebModuleLoad::State::Missing;
    if (!load.module) {
        for (const QPointer<WebView> &view : std::exchange(load.waiting, {}))
            if (view)
                view->engineMissing();
        return;
    }
    load.module->setStoragePaths(AppPaths::library() + QStringLiteral("/WebKit"), webCacheFolder());
    // Before the engine starts, so what was cleared is gone before it opens its stores.
    if (std::exchange(load.cookiesCleared, false))
        load.module->clearCookies();
    if (std::exchange(load.cacheCleared, false))
        load.module->clearHttpCache();
    // The engine's start (a seventh of a second of the main thread's time in a release build) and
    // each waiting view's first load (under a tenth) go in turns of their own, so the screen the
    // user is on repaints and answers between them.
    inNextTurn([] {
        WebModuleLoad &started = webModuleLoad();
        started.module->start();
        // Asked for before the engine was there.
        if (started.cacheDisabled)
            started.module->disableHttpCache();
        inNextTurn(attachNextWaitingView);
    });
}

void WebViewFactory::attachNextWaitingView()
{
    WebModuleLoad &load = webModuleLoad();
    while (!load.waiting.isEmpty()) {
        const QPointer<WebView> view = load.waiting.takeFirst();
        if (!view)
            continue;
        view->attach(load.module);
        inNextTurn([view] {
            if (view)
                view->handOverPending();
            attachNextWaitingView();
        });
        return;
    }
}

void WebViewFactory::startModuleLoad()
{
    WebModuleLoad &load = webModuleLoad();
    if (load.state != WebModuleLoad::State::NotStarted)
        return;
    load.state = WebModuleLoad::State::Loading;
    shareGlContextsForWeb();
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        finishModuleLoad();
        return;
    }
    load.worker = QThread::create([] { PluginModule::loadLibrary(webModuleName()); });
    load.worker->setObjectName(QStringLiteral("web module load"));
    QObject::connect(load.worker, &QThread::finished, app, &WebViewFactory::finishModuleLoad,
                     Qt::QueuedConnection);
    qAddPostRoutine(waitForWebModuleWorker);
    load.worker->start();
}

void WebViewFactory::prepareWindowSystem()
{
    // The X platform then makes plain windows; raster drawing needs nothing more. The setting is the
    // app's own: the processes it starts (the system's handler for an address) get the user's
    // environment, so it goes again as soon as the window system has read it.
    if (qEnvironmentVariableIsSet(kGlIntegrationVariable))
        return;
    qputenv(kGlIntegrationVariable, "none");
    qAddPreRoutine(forgetOwnGlIntegration);
}

WebView *WebViewFactory::create(QWidget *parent)
{
    auto *view = new WebView(parent);
    WebModuleLoad &load = webModuleLoad();
    switch (load.state) {
    case WebModuleLoad::State::Ready:
        view->attach(load.module);
        break;
    case WebModuleLoad::State::Missing:
        break;
    case WebModuleLoad::State::NotStarted:
    case WebModuleLoad::State::Loading:
        view->awaitEngine();
        load.waiting.append(view);
        startModuleLoad();
        break;
    }
    return view;
}

bool WebViewFactory::isAvailable()
{
    startModuleLoad();
    finishModuleLoad();
    return readyModule() != nullptr;
}

QString WebViewFactory::moduleError()
{
    return PluginModule::lastError(webModuleName());
}

void WebViewFactory::clearCookies()
{
    if (WebEngineModule *m = readyModule())
        m->clearCookies();
    else
        webModuleLoad().cookiesCleared = true;
}

void WebViewFactory::clearHttpCache()
{
    if (WebEngineModule *m = readyModule())
        m->clearHttpCache();
    else
        webModuleLoad().cacheCleared = true;
}

void WebViewFactory::emptyHttpCache()
{
    if (WebEngineModule *m = readyModule(); m && m->storesOpened()) {
        m->emptyHttpCache();
        return;
    }
    // No page has been asked of the engine yet, so it holds nothing of the folder (nor will before
    // this turn ends): what the last runs left there goes now, without loading the module for it.
    emptyWebCacheFolder();
}

void WebViewFactory::disableHttpCache()
{
    webModuleLoad().cacheDisabled = true;
    if (WebEngineModule *m = readyModule())
        m->disableHttpCache();
}

bool WebViewFactory::isHttpCacheDisabled()
{
    WebEngineModule *m = readyModule();
    return m ? m->isHttpCacheDisabled() : webModuleLoad().cacheDisabled;
}
