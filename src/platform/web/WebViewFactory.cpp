#include "WebViewFactory.h"

#include "platform/services/AppPaths.h"
#include "platform/web/PluginModule.h"
#include "platform/web/WebView.h"

#include <QGuiApplication>
#include <QOpenGLContext>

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
// with GL, so the context is set but never created. (On X the engine still asks the window system
// whether GL contexts may run on threads, which loads its GL driver: after start-up, as before.)
void shareGlContextsForWeb()
{
    if (QOpenGLContext::globalShareContext() ||
        !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    webShareContext = new QOpenGLContext;
    qt_gl_set_global_share_context(webShareContext);
    qAddPostRoutine(dropWebShareContext);
}

WebEngineModule *module()
{
    static WebEngineModule *loaded = [] {
        shareGlContextsForWeb();
        auto *m = PluginModule::load<WebEngineModule>(QStringLiteral("tamor_webengine"));
        if (m)
            m->setStoragePaths(AppPaths::library() + QStringLiteral("/WebKit"),
                               AppPaths::caches() + QStringLiteral("/WebKit"));
        return m;
    }();
    return loaded;
}
} // namespace

WebView *WebViewFactory::create(QWidget *parent)
{
    auto *view = new WebView(parent);
    if (WebEngineModule *m = module())
        view->attach(m);
    return view;
}

bool WebViewFactory::isAvailable()
{
    return module() != nullptr;
}

QString WebViewFactory::moduleError()
{
    return PluginModule::lastError(QStringLiteral("tamor_webengine"));
}

void WebViewFactory::clearCookies()
{
    if (WebEngineModule *m = module())
        m->clearCookies();
}

void WebViewFactory::clearHttpCache()
{
    if (WebEngineModule *m = module())
        m->clearHttpCache();
}

void WebViewFactory::disableHttpCache()
{
    if (WebEngineModule *m = module())
        m->disableHttpCache();
}

bool WebViewFactory::isHttpCacheDisabled()
{
    WebEngineModule *m = module();
    return m && m->isHttpCacheDisabled();
}
