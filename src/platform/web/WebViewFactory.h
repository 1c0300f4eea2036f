#pragma once

#include <QString>

class QWidget;
class WebView;

// Makes web views. The web engine module is found in the build's plugin folder, or in "plugins"
// beside the executable; the executable itself does not link the web engine, which alone doubles
// start-up time and memory. The first web view starts loading the module on a worker thread (the
// dynamic loader takes most of a second over the engine's libraries) and shows blank until the
// engine is attached to it, so the screen it is on answers at once.
class WebViewFactory
{
public:
    // Before the application object is made: the window system's GL is left out of the run.
    // Nothing of the app draws with GL (widgets, video frames and web pages are painted in
    // software), but the engine's start asks the X window system whether GL may run on threads,
    // which loads the GL driver (Mesa's, with its LLVM) into the process.
    static void prepareWindowSystem();
    // A new web view under parent; blank (every load fails) when the module cannot be loaded.
    static WebView *create(QWidget *parent = nullptr);
    // Loads the module if needed, waiting for it; false when it cannot be loaded (see moduleError()).
    static bool isAvailable();
    static QString moduleError();
    // The cookie store and page cache are shared by every web view of the app and kept on disk
    // from one run to the next. A clearing asked for before the module has come is kept and done
    // when it comes; until the run's first page is asked for, the engine has not opened them and
    // they are cleared on disk. So no page of the run sees what was cleared.
    static void clearCookies();
    static void clearHttpCache();
    // Clears the page cache and frees the disk it takes (before the run's first page, at once).
    static void emptyHttpCache();
    // No page of any web view is answered from the cache for the rest of the run.
    static void disableHttpCache();
    static bool isHttpCacheDisabled();

private:
    // From the first web view on: the module's libraries are mapped on a worker thread.
    static void startModuleLoad();
    // On the main thread once they are: the module's entry object; then, in later turns of the
    // event loop, the engine's start and the engines of the views that waited for it.
    static void finishModuleLoad();
    // Gives the first view still waiting its engine, and in the next turn its page and the next view.
    static void attachNextWaitingView();
};
