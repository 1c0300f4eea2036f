#pragma once

#include "platform/web/WebViewBackend.h"

#include <QEvent>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>
#include <vector>

// A page that asks the app before each main-frame navigation and keeps new-window links in
// itself, so they pass the same filter.
class FilteredPage : public QWebEnginePage
{
    Q_OBJECT
public:
    FilteredPage(QWebEngineProfile *profile, const WebViewCallbacks &callbacks, QObject *parent);
    // Whether a page of this run has loaded from an http or https address.
    static bool anyWebRequestStarted();
    // The cookie store or page cache is being cleared: loads wait a moment (see EngineWebView::load).
    static void noteStorageCleared();
    // Whether the cookie store or page cache was cleared within the last ms.
    static bool clearedWithin(qint64 ms);
    // Runs the change of storage once a web page has loaded in this run (at once when one has):
    // a change asked for before that stalls the first load.
    static void whenWebLoadFinished(std::function<void()> change);

protected:
    // Asks the app's filter about main-frame navigations; sub-frames always go on.
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    // Opens new-window links in this same page.
    QWebEnginePage *createWindow(WebWindowType type) override;
    // Logs as the engine does; a page whose script fails soon after a clearing is loaded again.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &sourceId) override;

public:
    // A load the app asked for: its page may be loaded again once for a script that failed after a
    // clearing.
    void loadAsked() { m_mayReloadAfterClearing = true; }

private:
    const WebViewCallbacks &m_callbacks;
    bool m_mayReloadAfterClearing = false;
};

class EngineWebView : public QWebEngineView, public WebViewBackend
{
    Q_OBJECT
public:
    EngineWebView(QWebEngineProfile *profile, const WebViewCallbacks &callbacks, QWidget *parent);
    ~EngineWebView() override;

    QWidget *widget() override { return this; }
    void load(const QUrl &url) override;
    void reload() override
    {
        ++m_loadSerial;
        QWebEngineView::reload();
    }
    void stop() override
    {
        ++m_loadSerial;
        QWebEngineView::stop();
    }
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
    // Loads url; soon after a clearing, starts it again while it stays without a word, waiting
    // stallMs before the next try.
    void startLoad(const QUrl &url, int stallMs);

    WebViewCallbacks m_callbacks;
    FilteredPage *m_page;
    int m_loadSerial = 0;
    bool m_loadMoved = false;
    // A stalled load was started again: the engine's word that the stalled one failed is not
    // passed on.
    bool m_restarting = false;

    void touch(QWidget *target, QEvent::Type type, const QMouseEvent *mouse);
    // The time a touch made of a mouse event is stamped with.
    quint64 touchTime(QEvent::Type type, quint64 mouseTime);

    // The widget a finger is down on, until it lifts.
    QPointer<QWidget> m_touched;
    // From the mouse's times to the touches' (set at each press), and the last touch's time.
    qint64 m_touchTimeOffset = 0;
    qint64 m_lastTouchTime = 0;
};
