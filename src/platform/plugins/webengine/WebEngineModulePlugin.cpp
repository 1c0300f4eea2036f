#include "WebEngineModulePlugin.h"

#include "EngineWebView.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

WebEngineModulePlugin::WebEngineModulePlugin()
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
        m_profile->setHttpCacheType(m_cacheDisabled ? QWebEngineProfile::NoCache
                                                    : QWebEngineProfile::DiskHttpCache);
        m_profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    }
    return m_profile;
}

WebViewBackend *WebEngineModulePlugin::createView(QWidget *parent, const WebViewCallbacks &callbacks)
{
    return new EngineWebView(profile(), callbacks, parent);
}

void WebEngineModulePlugin::clearCookies()
{
    // Asked before this run's first web request, the engine stalls the next load for ever; its
    // stores are only opened by that request, so a clearing then has to wait for it.
    if (!FilteredPage::anyWebRequestStarted())
        return;
    FilteredPage::noteStorageCleared();
    profile()->cookieStore()->deleteAllCookies();
}

void WebEngineModulePlugin::clearHttpCache()
{
    if (!FilteredPage::anyWebRequestStarted())
        return;
    FilteredPage::noteStorageCleared();
    profile()->clearHttpCache();
}

void WebEngineModulePlugin::disableHttpCache()
{
    if (m_cacheDisabled)
        return;
    m_cacheDisabled = true;
    // A profile not made yet starts without a cache. Switching a profile in use remakes its network
    // side: before the run's first page has loaded that stalls the load, so the switch waits for
    // it; after, loads started meanwhile wait as after a clearing.
    if (!m_profile)
        return;
    QPointer<QWebEngineProfile> profile = m_profile;
    FilteredPage::whenWebLoadFinished([profile] {
        if (!profile)
            return;
        FilteredPage::noteStorageCleared();
        profile->setHttpCacheType(QWebEngineProfile::NoCache);
    });
}
