/*
 * Wraps a web engine backend in a widget whose calls work whether or not the engine is there yet.
 * WebViewFactory first marks a view as waiting with awaitEngine. It then calls either attach
 * followed by handOverPending, or engineMissing. While the view waits, load keeps only the newest
 * address and runJavaScript queues scripts in order. Once the backend is handed over, calls go
 * straight to it, and its events come back through the callbacks() lambdas as this widget's
 * signals. With no backend, loads fail on a later turn and scripts are answered with an empty
 * QVariant.
 */
#include "WebView.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

// The layout has no margins so the backend's widget fills the view, and the white window colour is
// what shows while the view is blank.
WebView::WebView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, Qt::white);
    setPalette(page);
}

WebView::~WebView()
{
    // The backend reports through callbacks into this object: drop it before the members go.
    WebViewBackend *backend = m_backend;
    // Cleared before the delete, so any call that reaches this view while the backend is being
    // torn down finds no backend to use.
    m_backend = nullptr;
    delete backend;
}

void WebView::attach(WebEngineModule *module)
{
    // m_awaitingEngine stays set after a successful attach, so loads and scripts asked for before
    // handOverPending still queue and keep their order. A null backend is settled the way a
    // missing module is.
    m_backend = module->createView(this, callbacks());
    if (!m_backend) {
        engineMissing();
        return;
    }
    layout()->addWidget(m_backend->widget());
}

void WebView::handOverPending()
{
    if (!m_awaitingEngine || !m_backend)
        return;
    // The pending load goes out before the queued scripts, in the order they were asked for.
    // std::exchange empties both, so a second call hands over nothing.
    m_awaitingEngine = false;
    if (std::exchange(m_loadPending, false))
        m_backend->load(m_requested);
    for (const PendingScript &pending : std::exchange(m_pendingScripts, {}))
        m_backend->runJavaScript(pending.script, pending.result);
}

void WebView::engineMissing()
{
    // Cleared before the scripts are replayed, so runJavaScript takes its no-backend path and
    // answers each one with an empty QVariant instead of queueing it again.
    m_awaitingEngine = false;
    if (std::exchange(m_loadPending, false))
        failLoadLater();
    for (const PendingScript &pending : std::exchange(m_pendingScripts, {}))
        runJavaScript(pending.script, pending.result);
}

void WebView::failLoadLater()
{
    // No engine: report the load as failed, later, as an engine would.
    QTimer::singleShot(0, this, [this] {
        // The zero-delay timer fires in a later turn, so a caller that connects right after load()
        // still sees both signals. The timer is tied to this object and dropped if the view is
        // deleted first.
        emit loadStarted();
        emit loadFinished(false);
    });
}

WebViewCallbacks WebView::callbacks()
{
    WebViewCallbacks c;
    // Each lambda captures this, which is why the destructor deletes the backend first. An empty
    // m_filter makes acceptNavigation true for every URL.
    c.acceptNavigation = [this](const QUrl &url, WebNavigationType type) {
        return !m_filter || m_filter(url, type);
    };
    c.loadStarted = [this] {
        m_loading = true;
        emit loadStarted();
    };
    c.loadProgress = [this](int percent) { emit loadProgress(percent); };
    c.loadFinished = [this](bool ok) {
        m_loading = false;
        emit loadFinished(ok);
    };
    c.urlChanged = [this](const QUrl &url) { emit urlChanged(url); };
    c.titleChanged = [this](const QString &title) { emit titleChanged(title); };
    return c;
}

void WebView::load(const QUrl &url)
{
    // Always the newest address: two loads while waiting leave only the second to hand over, and
    // url() reports it until a backend exists.
    m_requested = url;
    if (m_awaitingEngine)
        m_loadPending = true;
    else if (m_backend)
        m_backend->load(url);
    else
        failLoadLater();
}

void WebView::reload()
{
    // While the engine is on its way the page asked for is loaded when it comes.
    if (m_backend && !m_awaitingEngine)
        m_backend->reload();
}

void WebView::stop()
{
    // Drops a load still waiting for the engine; a load already handed over is stopped by the
    // backend.
    m_loadPending = false;
    if (m_backend)
        m_backend->stop();
}

QUrl WebView::url() const
{
    return m_backend ? m_backend->url() : m_requested;
}

QString WebView::title() const
{
    return m_backend ? m_backend->title() : QString();
}

bool WebView::canGoBack() const
{
    return m_backend && m_backend->canGoBack();
}

bool WebView::canGoForward() const
{
    return m_backend && m_backend->canGoForward();
}

void WebView::goBack()
{
    if (m_backend)
        m_backend->back();
}

void WebView::goForward()
{
    if (m_backend)
        m_backend->forward();
}

void WebView::runJavaScript(const QString &script, const std::function<void(const QVariant &)> &result)
{
    // Three cases in this order: queued while waiting, run by the backend, otherwise answered
    // later with an empty QVariant so the callback never runs inside this call.
    if (m_awaitingEngine) {
        m_pendingScripts.append({script, result});
        return;
    }
    if (m_backend) {
        m_backend->runJavaScript(script, result);
        return;
    }
    if (result)
        QTimer::singleShot(0, this, [result] { result(QVariant()); });
}

void WebView::setKeyboardOverlap(qreal overlap)
{
    // For example, in a 600-point-high view 800 becomes 600 and -5 becomes 0; only a changed value
    // moves the layout's bottom margin.
    overlap = std::clamp<qreal>(overlap, 0, height());
    if (overlap != m_keyboardOverlap) {
        m_keyboardOverlap = overlap;
        layout()->setContentsMargins(0, 0, 0, qRound(overlap));
    }
    // The script is sent on every positive call, even an unchanged one, and queues like any other
    // while the engine is on its way. The argument is the visible height: with height 600 and
    // overlap 250.4, qRound gives 250, so 350 is passed.
    if (overlap <= 0)
        return;
    // The page learns its new height a moment after the view is resized: the field is scrolled
    // into view once it has (at once when it already has), and only when it is not all in view.
    runJavaScript(QStringLiteral("(function (visible) {"
                                 "  var reveal = function () {"
                                 "    var field = document.activeElement;"
                                 "    if (!field || field === document.body) return;"
                                 "    var box = field.getBoundingClientRect();"
                                 "    if (box.top < 0 || box.bottom > window.innerHeight)"
                                 "      field.scrollIntoView({block: 'center'});"
                                 "  };"
                                 "  if (window.innerHeight <= visible) { reveal(); return; }"
                                 "  var resized = function () {"
                                 "    if (window.innerHeight > visible) return;"
                                 "    window.removeEventListener('resize', resized);"
                                 "    reveal();"
                                 "  };"
                                 "  window.addEventListener('resize', resized);"
                                 "})(%1)")
                      .arg(height() - qRound(overlap)));
}
