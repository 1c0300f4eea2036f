#pragma once

#include "platform/web/WebViewBackend.h"

#include <QObject>
#include <QPointer>

#include <memory>

class PageCacheBypass;
class QWebEngineProfile;

// The module's entry object: one web profile (cookies, page cache) shared by every view.
class WebEngineModulePlugin : public QObject, public WebEngineModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WebEngineModule_iid)
    Q_INTERFACES(WebEngineModule)
public:
    WebEngineModulePlugin();
    ~WebEngineModulePlugin() override;
    void setStoragePaths(const QString &persistentPath, const QString &cachePath) override;
    void start() override { profile(); }
    WebViewBackend *createView(QWidget *parent, const WebViewCallbacks &callbacks) override;
    void clearCookies() override;
    void clearHttpCache() override;
    void emptyHttpCache() override;
    void disableHttpCache() override;
    bool isHttpCacheDisabled() const override;
    bool storesOpened() const override;

private:
    QWebEngineProfile *profile();

    QString m_persistentPath;
    QString m_cachePath;
    QPointer<QWebEngineProfile> m_profile;
    // Outlives the profile and the pages, which refer to it.
    std::unique_ptr<PageCacheBypass> m_cacheBypass;
};
