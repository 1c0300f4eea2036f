#include "WebEngineModulePlugin.h"

#include "EngineWebView.h"
#include "PageCacheBypass.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QQuickWindow>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

WebEngineModulePlugin::WebEngineModulePlugin() : m_cacheBypass(std::make_unique<PageCacheBypass>())
{
    // Pages are composed in software and painted into the window like any other widget. A view
    // drawing with GL would turn the app's window into a GL window, which Qt does by destroying the
    // native window and making a new one: the app would change its window and, on a desktop, jump
    // to another place when its first web page opens. Set before the engine and its first view
    // start.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // A page follows the finger to its last move. Left on, the engine moves the page to where it
    // guesses the finger is at each frame, and a drag's end fell short by a different amount each
    // time, most on a busy machine.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const QByteArray disabled = "--disable-features=";
    if (const qsizetype at = flags.indexOf(disabled); at >= 0)
        flags.insert(at + disabled.size(), "ResamplingScrollEvents,");
    else
        flags += (flags.isEmpty() ? "" : " ") + disabled + "ResamplingScrollEvents";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

WebEngineModulePlugin::~WebEngineModulePlugin() = default;

void WebEngineModulePlugin::setStoragePaths(const QString &persistentPath, const QString &cachePath)
{
    m_persistentPath = persistentPath;
    m_cachePath = cachePath;
}

QWebEngineProfile *WebEngineModulePlugin::profile()
{
    if (!m_profile) {
        // Owned by the application object, so it goes before the engine shuts down.
        m_profile = new QWebEngineProfile(QStringLiteral("tamor"), QCoreApplication::instance());
        if (!m_persistentPath.isEmpty())
            m_profile->setPersistentStoragePath(m_persistentPath);
        if (!m_cachePath.isEmpty())
            m_profile->setCachePath(m_cachePath);
        // Always on disk: a profile made without its cache stalls the run's first load. A disabled
        // cache is gone past instead (PageCacheBypass), which outlives the profile.
        m_profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
        m_profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    }
    return m_profile;
}

WebViewBackend *WebEngineModulePlugin::createView(QWidget *parent, const WebViewCallbacks &callbacks)
{
    return new EngineWebView(profile(), *m_cacheBypass, callbacks, parent);
}

void WebEngineModulePlugin::clearCookies()
{
    // Until a page has been asked for the store is a plain file of the last run, which no page may
    // see: it goes before the engine opens it. The engine's own clearing, asked then, stalled the
    // next load now and then.
    if (!storesOpened()) {
        for (const char *name : {"/Cookies", "/Cookies-journal"})
            QFile::remove(m_persistentPath + QLatin1String(name));
        return;
    }
    FilteredPage::noteStorageCleared();
    m_profile->cookieStore()->deleteAllCookies();
}

void WebEngineModulePlugin::clearHttpCache()
{
    m_cacheBypass->clear();
}

void WebEngineModulePlugin::emptyHttpCache()
{
    clearHttpCache();
    // Before the engine has opened it the folder is the app's to empty (see WebViewFactory).
    if (!storesOpened())
        return;
    // Only the engine frees the disk of a cache it holds. Its clearing stalls loads started while
    // it runs, so it is kept to the user's own clearing of the caches, and loads wait a moment
    // after it.
    FilteredPage::noteStorageCleared();
    m_profile->clearHttpCache();
}

void WebEngineModulePlugin::disableHttpCache()
{
    // The engine's cache is never switched off: that stalls the loads under way (see
    // PageCacheBypass).
    m_cacheBypass->disable();
}

bool WebEngineModulePlugin::storesOpened() const
{
    return m_profile && FilteredPage::anyLoadAsked();
}

bool WebEngineModulePlugin::isHttpCacheDisabled() const
{
    return m_cacheBypass->isDisabled();
}
