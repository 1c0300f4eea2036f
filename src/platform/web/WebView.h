#pragma once

#include "platform/web/WebViewBackend.h"

#include <QUrl>
#include <QWidget>

#include <functional>

// A web view as the screens use it. The page itself is drawn by the web engine module, loaded on
// first use off the main thread (see WebViewFactory): until the engine is attached the view shows
// blank and keeps what it is asked for (the last page to load, then the scripts to run), which the
// engine is handed once it has come. Without the module the view stays blank and every load ends with
// loadFinished(false).
class WebView : public QWidget
{
    Q_OBJECT
public:
    // Answers whether a main-frame navigation may go on; without a filter every navigation does.
    using NavigationFilter = std::function<bool(const QUrl &url, WebNavigationType type)>;

    ~WebView() override;

    void load(const QUrl &url);
    void reload();
    void stop();
    QUrl url() const;
    QString title() const;
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();
    void runJavaScript(const QString &script, const std::function<void(const QVariant &)> &result = {});
    void setNavigationFilter(NavigationFilter filter) { m_filter = std::move(filter); }
    // Whether the web engine module drives this view (not yet while the module is loading).
    bool hasEngine() const { return m_backend != nullptr; }
    // True from loadStarted until loadFinished.
    bool isLoading() const { return m_loading; }
    // How many points at the bottom of the view the soft keyboard covers (0 when none). As a
    // phone's web view does, the page is then laid out in what stays visible and scrolls its
    // focused field into it.
    qreal keyboardOverlap() const { return m_keyboardOverlap; }
    void setKeyboardOverlap(qreal overlap);

Q_SIGNALS:
    void loadStarted();
    void loadProgress(int percent);
    // ok is false for a failed load and for a navigation the filter refused.
    void loadFinished(bool ok);
    void urlChanged(const QUrl &url);
    void titleChanged(const QString &title);

private:
    friend class WebViewFactory;
    struct PendingScript
    {
        QString script;
        std::function<void(const QVariant &)> result;
    };

    explicit WebView(QWidget *parent);
    // The module is loading: loads and scripts wait for handOverPending() or engineMissing().
    void awaitEngine() { m_awaitingEngine = true; }
    // Gives the view its engine.
    void attach(WebEngineModule *module);
    // Hands the attached engine what was asked for while it was on its way.
    void handOverPending();
    // The module could not be loaded: what was asked for ends as it does without an engine.
    void engineMissing();
    WebViewCallbacks callbacks();
    void failLoadLater();

    WebViewBackend *m_backend = nullptr;
    NavigationFilter m_filter;
    QUrl m_requested;
    bool m_loading = false;
    qreal m_keyboardOverlap = 0;
    bool m_awaitingEngine = false;
    // Asked for while the engine was on its way.
    bool m_loadPending = false;
    QList<PendingScript> m_pendingScripts;
};
