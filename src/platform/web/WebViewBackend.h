#pragma once

// The contract between the app and the web engine module, which is loaded on first use so the
// executable does not link the web engine. Header only and free of the app's own types, so the
// module builds against it without the core library.

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <QtPlugin>

#include <functional>

enum class WebNavigationType
{
    LinkClicked,
    Typed,
    FormSubmitted,
    BackForward,
    Reload,
    Redirect,
    Other
};

// The events a backend reports; each may be empty.
struct WebViewCallbacks
{
    // Main-frame navigations only; answers whether the navigation may go on.
    std::function<bool(const QUrl &url, WebNavigationType type)> acceptNavigation;
    std::function<void()> loadStarted;
    std::function<void(int percent)> loadProgress;
    std::function<void(bool ok)> loadFinished;
    std::function<void(const QUrl &url)> urlChanged;
    std::function<void(const QString &title)> titleChanged;
};

// One web view made by the module; widget() is a child of the parent given at creation.
class WebViewBackend
{
public:
    virtual ~WebViewBackend() = default;
    // The widget that shows the page.
    virtual QWidget *widget() = 0;
    // Starts loading an address in the main frame.
    virtual void load(const QUrl &url) = 0;
    // Reloads the current page.
    virtual void reload() = 0;
    // Stops a load in progress.
    virtual void stop() = 0;
    // The main frame's current address.
    virtual QUrl url() const = 0;
    // The current page's title.
    virtual QString title() const = 0;
    // Whether the page history has an entry before the current one.
    virtual bool canGoBack() const = 0;
    // Whether the page history has an entry after the current one.
    virtual bool canGoForward() const = 0;
    // Steps back in the page history.
    virtual void back() = 0;
    // Steps forward in the page history.
    virtual void forward() = 0;
    // Runs a script in the main frame; the result arrives later on the main thread.
    virtual void runJavaScript(const QString &script,
                               const std::function<void(const QVariant &)> &result) = 0;
};

// The module's entry object: makes views and manages the storage all views share.
class WebEngineModule
{
public:
    virtual ~WebEngineModule() = default;
    // Where cookies and the page cache live; called once before the first view is made.
    virtual void setStoragePaths(const QString &persistentPath, const QString &cachePath) = 0;
    // Starts the engine and makes the storage every view shares; the first view does it otherwise.
    // On the main thread, as every call here.
    virtual void start() = 0;
    // A new view under parent, reporting through callbacks.
    virtual WebViewBackend *createView(QWidget *parent, const WebViewCallbacks &callbacks) = 0;
    // Deletes every cookie of the shared cookie store.
    virtual void clearCookies() = 0;
    // Makes every cached page response stale: the next request for each address asks the server.
    virtual void clearHttpCache() = 0;
    // Clears the page cache and removes its responses from disk too (the user's clearing of the
    // caches); loads asked for in the moments after wait a little.
    virtual void emptyHttpCache() = 0;
    // From now on for the rest of the run no page is answered from the cache.
    virtual void disableHttpCache() = 0;
    // Whether disableHttpCache() has been asked for.
    virtual bool isHttpCacheDisabled() const = 0;
    // Whether the engine holds the cookie store and the page cache, which it opens with the run's
    // first page: from then on only it may clear them; before, they are the app's files.
    virtual bool storesOpened() const = 0;
};

#define WebEngineModule_iid "org.tamor.WebEngineModule/1.3"
Q_DECLARE_INTERFACE(WebEngineModule, WebEngineModule_iid)
