#pragma once

#include <QString>

class QWidget;
class WebView;

// Makes web views. The web engine module is found in the build's plugin folder, or in "plugins"
// beside the executable, and loaded when the first web view is made; the executable itself does
// not link the web engine, which alone doubles start-up time and memory.
class WebViewFactory
{
public:
    // A new web view under parent; blank (every load fails) when the module cannot be loaded.
    static WebView *create(QWidget *parent = nullptr);
    // Loads the module if needed; false when it cannot be loaded (see moduleError()).
    static bool isAvailable();
    static QString moduleError();
    // The cookie store and page cache are shared by every web view of the app.
    static void clearCookies();
    static void clearHttpCache();
    // No page response of any web view is cached for the rest of the run.
    static void disableHttpCache();
    static bool isHttpCacheDisabled();
};
