#include "WebViewFactory.h"

#include "platform/services/AppPaths.h"
#include "platform/web/PluginModule.h"
#include "platform/web/WebView.h"

#include <QGuiApplication>
#include <QList>
#include <QOpenGLContext>
#include <QPointer>
#include <QThread>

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

QString webModuleName()
{
    return QStringLiteral("tamor_webengine");
}

// The module from the first web view on: its libraries are mapped on a worker thread, then its
// entry object is made and the waiting views get their engines on the main thread.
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
    // Asked for before the module came.
    bool cacheDisabled = false;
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

// The module when it is ready, else null (nothing waits for it).
WebEngineModule *readyModule()
{
    return webModuleLoad().module;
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
    // With the libraries mapped, making the entry object is quick; the engine itself starts with
    // the first view attached below.
    load.module = PluginModule::load<WebEngineModule>(webModuleName());
    load.state = load.module ? WebModuleLoad::State::Ready : WebModuleLoad::State::Missing;
    if (load.module) {
        load.module->setStoragePaths(AppPaths::library() + QStringLiteral("/WebKit"),
                                     AppPaths::caches() + QStringLiteral("/WebKit"));
        if (load.cacheDisabled)
            load.module->disableHttpCache();
    }
    for (const QPointer<WebView> &view : std::exchange(load.waiting, {})) {
        if (!view)
            continue;
        if (load.module)
            view->attach(load.module);
        else
            view->engineMissing();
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
    // The X platform then makes plain windows; raster drawing needs nothing more.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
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
}

void WebViewFactory::clearHttpCache()
{
    if (WebEngineModule *m = readyModule())
        m->clearHttpCache();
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
