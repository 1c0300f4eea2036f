#include "EngineWebView.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineSettings>

namespace {
WebNavigationType navigationType(QWebEnginePage::NavigationType type)
{
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked:
        return WebNavigationType::LinkClicked;
    case QWebEnginePage::NavigationTypeTyped:
        return WebNavigationType::Typed;
    case QWebEnginePage::NavigationTypeFormSubmitted:
        return WebNavigationType::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward:
        return WebNavigationType::BackForward;
    case QWebEnginePage::NavigationTypeReload:
        return WebNavigationType::Reload;
    case QWebEnginePage::NavigationTypeRedirect:
        return WebNavigationType::Redirect;
    default:
        return WebNavigationType::Other;
    }
}
} // namespace

FilteredPage::FilteredPage(QWebEngineProfile *profile, const WebViewCallbacks &callbacks, QObject *parent)
    : QWebEnginePage(profile, parent), m_callbacks(callbacks)
{
}

namespace {
bool webLoadFinished = false;
// The engine gives no word when a clearing ends, and a load started while one runs can stall for
// ever; loads asked for within this time after a clearing start when it is over.
constexpr qint64 kClearingMs = 500;
// A clearing runs far longer on a busy machine, and a load started while it still runs stalls
// without a word (no address, no progress). For this long after a clearing a load is watched, and
// one that stays silent is started again, each time after twice the wait.
constexpr qint64 kClearingWatchMs = 30000;
constexpr int kFirstStallMs = 1500;
QElapsedTimer clearedAt;
} // namespace

void FilteredPage::noteStorageCleared()
{
    clearedAt.start();
}

bool FilteredPage::clearedWithin(qint64 ms)
{
    return clearedAt.isValid() && clearedAt.elapsed() < ms;
}

static std::vector<std::function<void()>> &changesAfterFirstLoad()
{
    static std::vector<std::function<void()>> changes;
    return changes;
}

void FilteredPage::whenWebLoadFinished(std::function<void()> change)
{
    if (webLoadFinished)
        change();
    else
        changesAfterFirstLoad().push_back(std::move(change));
}

bool FilteredPage::anyWebRequestStarted()
{
    return webLoadFinished;
}

bool FilteredPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (!isMainFrame || !m_callbacks.acceptNavigation)
        return true;
    return m_callbacks.acceptNavigation(url, navigationType(type));
}

QWebEnginePage *FilteredPage::createWindow(WebWindowType)
{
    return this;
}

EngineWebView::EngineWebView(QWebEngineProfile *profile, const WebViewCallbacks &callbacks, QWidget *parent)
    : QWebEngineView(parent), m_callbacks(callbacks), m_page(new FilteredPage(profile, m_callbacks, this))
{
    setPage(m_page);
    // A phone's web view shows no scroll bars beside its pages.
    m_page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    connect(this, &QWebEngineView::loadStarted, this, [this] {
        if (m_restarting)
            return;
        if (m_callbacks.loadStarted)
            m_callbacks.loadStarted();
    });
    connect(this, &QWebEngineView::loadProgress, this, [this](int percent) {
        if (percent >= 50) {
            m_loadMoved = true;
            m_restarting = false;
        }
        if (m_callbacks.loadProgress)
            m_callbacks.loadProgress(percent);
    });
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (!ok && m_restarting)
            return;
        m_loadMoved = true;
        m_restarting = false;
        const QString scheme = url().scheme();
        if (ok && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !webLoadFinished) {
            webLoadFinished = true;
            std::vector<std::function<void()>> changes;
            changes.swap(changesAfterFirstLoad());
            for (const std::function<void()> &change : changes)
                change();
        }
        if (m_callbacks.loadFinished)
            m_callbacks.loadFinished(ok);
    });
    connect(this, &QWebEngineView::urlChanged, this, [this](const QUrl &url) {
        m_loadMoved = true;
        m_restarting = false;
        if (m_callbacks.urlChanged)
            m_callbacks.urlChanged(url);
    });
    connect(this, &QWebEngineView::titleChanged, this, [this](const QString &title) {
        if (m_callbacks.titleChanged)
            m_callbacks.titleChanged(title);
    });
}

EngineWebView::~EngineWebView()
{
    // The page goes first and quietly: no callback may reach an owner that is going away.
    m_page->disconnect(this);
    disconnect();
    m_callbacks = {};
    setPage(nullptr);
    delete m_page;
}

bool EngineWebView::canGoBack() const
{
    return m_page->history()->canGoBack();
}

bool EngineWebView::canGoForward() const
{
    return m_page->history()->canGoForward();
}

void EngineWebView::runJavaScript(const QString &script, const std::function<void(const QVariant &)> &result)
{
    if (result)
        m_page->runJavaScript(script, result);
    else
        m_page->runJavaScript(script);
}

void EngineWebView::back()
{
    ++m_loadSerial;
    m_page->history()->back();
}

void EngineWebView::forward()
{
    ++m_loadSerial;
    m_page->history()->forward();
}

void EngineWebView::load(const QUrl &url)
{
    const qint64 wait = clearedAt.isValid() ? kClearingMs - clearedAt.elapsed() : 0;
    if (wait <= 0) {
        startLoad(url, kFirstStallMs);
        return;
    }
    QTimer::singleShot(wait, this, [this, url] { startLoad(url, kFirstStallMs); });
}

void EngineWebView::startLoad(const QUrl &url, int stallMs)
{
    const int serial = ++m_loadSerial;
    m_loadMoved = false;
    QWebEngineView::load(url);
    if (!FilteredPage::clearedWithin(kClearingWatchMs))
        return;
    QTimer::singleShot(stallMs, this, [this, url, serial, stallMs] {
        if (serial != m_loadSerial || m_loadMoved)
            return;
        m_restarting = true;
        startLoad(url, stallMs * 2);
    });
}
