#include "EngineWebView.h"

#include "PageCacheBypass.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTimer>
#include <QTouchEvent>
#include <QWebEngineHistory>
#include <QWebEngineSettings>

#include <algorithm>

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
// The engine gives no word when a clearing of its storage ends, and a load started meanwhile may
// still send the cleared cookies, or stall for good while the page cache is emptied: loads asked
// for within this time after a clearing start when it is over.
constexpr qint64 kClearingMs = 500;
QElapsedTimer clearedAt;
bool loadAsked = false;
} // namespace

void FilteredPage::noteLoadAsked()
{
    loadAsked = true;
}

bool FilteredPage::anyLoadAsked()
{
    return loadAsked;
}

void FilteredPage::noteStorageCleared()
{
    clearedAt.start();
}

qint64 FilteredPage::clearingTimeLeft()
{
    return clearedAt.isValid() ? std::max<qint64>(0, kClearingMs - clearedAt.elapsed()) : 0;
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

EngineWebView::EngineWebView(QWebEngineProfile *profile, PageCacheBypass &cacheBypass,
                             const WebViewCallbacks &callbacks, QWidget *parent)
    : QWebEngineView(parent), m_callbacks(callbacks), m_page(new FilteredPage(profile, m_callbacks, this)),
      m_requests(new PageRequests(cacheBypass, this))
{
    setPage(m_page);
    m_page->setUrlRequestInterceptor(m_requests);
    // A phone's web view shows no scroll bars beside its pages.
    m_page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    // Nor a desktop's menu under a held finger: that menu would take the touches that follow.
    setContextMenuPolicy(Qt::NoContextMenu);
    // A page that cannot be loaded leaves the view empty, as a phone's web view does: no page of
    // the engine's own, in English, saying why.
    m_page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    m_heldLoad.setSingleShot(true);
    connect(&m_heldLoad, &QTimer::timeout, this, [this] { startLoad(m_heldUrl); });
    connect(this, &QWebEngineView::loadStarted, this, [this] {
        m_requests->loadStarted();
        if (m_callbacks.loadStarted)
            m_callbacks.loadStarted();
    });
    connect(this, &QWebEngineView::loadProgress, this, [this](int percent) {
        if (m_callbacks.loadProgress)
            m_callbacks.loadProgress(percent);
    });
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
        m_requests->loadFinished(ok);
        if (m_callbacks.loadFinished)
            m_callbacks.loadFinished(ok);
    });
    connect(this, &QWebEngineView::urlChanged, this, [this](const QUrl &url) {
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
    m_page->history()->back();
}

void EngineWebView::forward()
{
    m_page->history()->forward();
}

namespace {
// The finger pages are touched with, one for the run.
const QPointingDevice *engineFinger()
{
    static QPointer<QPointingDevice> finger;
    if (!finger)
        finger = new QPointingDevice(
            QStringLiteral("tamor finger"), 0x74616d6f, QInputDevice::DeviceType::TouchScreen,
            QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 1, 0, QString(),
            QPointingDeviceUniqueId(), QCoreApplication::instance());
    return finger;
}
} // namespace

bool EngineWebView::event(QEvent *event)
{
    // The engine makes a new widget for the page after a crash or a change of renderer.
    if (event->type() == QEvent::ChildAdded) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
    }
    return QWebEngineView::event(event);
}

bool EngineWebView::eventFilter(QObject *watched, QEvent *event)
{
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || target != focusProxy())
        return QWebEngineView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A touch screen's own touches reach the page as they are; the mouse Qt makes of them
        // the engine ignores.
        if (mouse->button() != Qt::LeftButton || mouse->source() != Qt::MouseEventNotSynthesized)
            break;
        // Qt follows a second quick press with a double click: the finger it began is the one
        // that is down, and the engine counts the taps itself.
        if (event->type() == QEvent::MouseButtonDblClick && m_touched == target)
            return true;
        // A finger whose lift never came (the mouse was taken from the page) is gone first.
        if (m_touched)
            touch(m_touched, QEvent::TouchCancel, mouse);
        m_touched = target;
        touch(target, QEvent::TouchBegin, mouse);
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_touched != target || !(mouse->buttons() & Qt::LeftButton))
            break;
        touch(target, QEvent::TouchUpdate, mouse);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_touched != target || mouse->button() != Qt::LeftButton)
            break;
        m_touched = nullptr;
        touch(target, QEvent::TouchEnd, mouse);
        return true;
    }
    default:
        break;
    }
    return QWebEngineView::eventFilter(watched, event);
}

void EngineWebView::touch(QWidget *target, QEvent::Type type, const QMouseEvent *mouse)
{
    QList<QEventPoint> points;
    // The mouse's own point: pressed, moved or released as the finger is, where it is on the
    // page's widget (which is where the engine reads it).
    if (type != QEvent::TouchCancel)
        points.append(mouse->points().constFirst());
    QTouchEvent touchEvent(type, engineFinger(), mouse->modifiers(), points);
    touchEvent.setTimestamp(touchTime(type, mouse->timestamp()));
    QCoreApplication::sendEvent(target, &touchEvent);
}

quint64 EngineWebView::touchTime(QEvent::Type type, quint64 mouseTime)
{
    // The engine reads a touch's time on its own clock, matched to the touches' once, at the
    // first; the times mouse events carry drift from it between presses (a window system's clock
    // may jump, Qt's test clock moves on by a double-click interval at each release), and a page
    // whose touches seem to come from the future stops following them. So each finger's times
    // start from now at its press and keep the mouse's spacing after it (the engine measures a
    // fling's speed by it), neither running ahead of now nor going back.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    const qint64 now = clock.elapsed() + 1; // the engine takes a time of 0 for none
    if (type == QEvent::TouchBegin)
        m_touchTimeOffset = now - qint64(mouseTime);
    const qint64 time = std::clamp(qint64(mouseTime) + m_touchTimeOffset, m_lastTouchTime, now);
    m_lastTouchTime = time;
    return quint64(time);
}

void EngineWebView::load(const QUrl &url)
{
    m_heldLoad.stop();
    const qint64 wait = FilteredPage::clearingTimeLeft();
    if (wait <= 0) {
        startLoad(url);
        return;
    }
    m_heldUrl = url;
    m_heldLoad.start(int(wait));
}

void EngineWebView::startLoad(const QUrl &url)
{
    // Before the engine may send the request, which opens its stores.
    FilteredPage::noteLoadAsked();
    QWebEngineView::load(url);
}

void EngineWebView::stop()
{
    m_heldLoad.stop();
    QWebEngineView::stop();
}
