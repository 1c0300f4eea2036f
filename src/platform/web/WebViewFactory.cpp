#include "WebViewFactory.h"

#include "platform/services/AppPaths.h"
#include "platform/web/PluginModule.h"
#include "platform/web/WebView.h"

namespace {
WebEngineModule *module()
{
    static WebEngineModule *loaded = [] {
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
