#include "WebEngineModulePlugin.h"

#include "EngineWebView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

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
        m_profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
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
    // Before the profile is opened the stored cookies are plain files. (Asking a freshly opened
    // engine to delete them, before its first web request, stalls the next load for ever.)
    if (!m_profile) {
        for (const QString &name : {QStringLiteral("Cookies"), QStringLiteral("Cookies-journal")})
            QFile::remove(m_persistentPath + QLatin1Char('/') + name);
        return;
    }
    m_profile->cookieStore()->deleteAllCookies();
}

void WebEngineModulePlugin::clearHttpCache()
{
    // As with the cookies: before the profile is opened the page cache is a folder of files.
    if (!m_profile) {
        if (!m_cachePath.isEmpty())
            QDir(m_cachePath).removeRecursively();
        return;
    }
    m_profile->clearHttpCache();
}
