#pragma once

#include "platform/web/WebViewBackend.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

// A page that asks the app before each main-frame navigation and keeps new-window links in
// itself, so they pass the same filter.
class FilteredPage : public QWebEnginePage
{
    Q_OBJECT
public:
    FilteredPage(QWebEngineProfile *profile, const WebViewCallbacks &callbacks, QObject *parent);
    // The engine is clearing the cookie store or the page cache: loads wait a moment (see
    // EngineWebView::load).
    static void noteStorageCleared();
    // How long a load asked for now waits for a clearing to be over (0: none).
    static qint64 clearingTimeLeft();
    // A page of this run has been handed to the engine. The engine opens its cookie store and its
    // page cache on disk with the first request (not when it starts): until then they are plain
    // files of the last run.
    static void noteLoadAsked();
    static bool anyLoadAsked();

protected:
    // Asks the app's filter about main-frame navigations; sub-frames always go on.
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    // Opens new-window links in this same page.
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    const WebViewCallbacks &m_callbacks;
};

class PageCacheBypass;
class PageRequests;

class EngineWebView : public QWebEngineView, public WebViewBackend
{
    Q_OBJECT
public:
    EngineWebView(QWebEngineProfile *profile, PageCacheBypass &cacheBypass, const WebViewCallbacks &callbacks,
                  QWidget *parent);
    ~EngineWebView() override;

    QWidget *widget() override { return this; }
    void load(const QUrl &url) override;
    void reload() override { QWebEngineView::reload(); }
    void stop() override;
    QUrl url() const override { return QWebEngineView::url(); }
    QString title() const override { return QWebEngineView::title(); }
    bool canGoBack() const override;
    bool canGoForward() const override;
    void back() override;
    void forward() override;
    void runJavaScript(const QString &script, const std::function<void(const QVariant &)> &result) override;

protected:
    // Watches each widget the engine draws a page into as it comes.
    bool event(QEvent *event) override;
    // The finger on a page: the left button's press, moves and release go to the page as a touch
    // screen's, so the page follows the finger, flings on release and takes a tap as a click,
    // and a drag selects nothing. Other buttons, the wheel and hovering stay the mouse's.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WebViewCallbacks m_callbacks;
    FilteredPage *m_page;
    PageRequests *m_requests;
    // A load asked for while a clearing was under way, started when it is over; a later load or a
    // stop drops it.
    QTimer m_heldLoad;
    QUrl m_heldUrl;

    void startLoad(const QUrl &url);
    void touch(QWidget *target, QEvent::Type type, const QMouseEvent *mouse);
    // The time a touch made of a mouse event is stamped with.
    quint64 touchTime(QEvent::Type type, quint64 mouseTime);

    // The widget a finger is down on, until it lifts.
    QPointer<QWidget> m_touched;
    // From the mouse's times to the touches' (set at each press), and the last touch's time.
    qint64 m_touchTimeOffset = 0;
    qint64 m_lastTouchTime = 0;
};
