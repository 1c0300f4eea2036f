/*
 * Wraps a WebView's navigation filter so that each new navigation clears the page cache, is
 * cancelled, and is then loaded again once. History steps go through a delayed goBack instead. The
 * object is a child of its view, so backOrClose finds it there and it is destroyed with the view.
 */
#include "ClearingNavigation.h"

#include "core/web/WebPageSupport.h"
#include "platform/web/WebView.h"

#include <QTimer>

namespace {
// How long the web view holds loads after a clearing.
constexpr qint64 kClearingHoldMs = 500;
} // namespace

ClearingNavigation::ClearingNavigation(WebView *view, std::function<bool(const QUrl &url)> decide)
    : QObject(view), m_view(view), m_decide(std::move(decide))
{
    view->setNavigationFilter([this](const QUrl &url, WebNavigationType type) {
        // Back, forward and reload count as history steps and skip the clearing.
        return filter(url, type == WebNavigationType::BackForward || type == WebNavigationType::Reload);
    });
}

bool ClearingNavigation::filter(const QUrl &url, bool historyStep)
{
    // Asked again after this address's clearing: already decided.
    const QString text = QUrl::fromPercentEncoding(url.toEncoded());
    // Example: a link to X is decided true, remembered as X, cancelled, and loaded again on the
    // next event-loop turn; that second ask matches X, forgets it, and loads without deciding
    // again.
    if (!m_cleared.isEmpty() && text == m_cleared) {
        m_cleared.clear();
        return true;
    }
    // A step through the history was cleared for when it was asked (goBack).
    if (historyStep)
        return m_decide(url);
    WebPageSupport::clearCache();
    if (!m_decide(url))
        return false;
    m_cleared = text;
    QPointer<WebView> view = m_view;
    QTimer::singleShot(0, this, [view, url] {
        if (view)
            view->load(url);
    });
    return false;
}

WebView *ClearingNavigation::makeWebView(QWidget *parent, std::function<bool(const QUrl &url)> decide)
{
    WebView *view = WebPageSupport::makeWebView(parent, WebPageSupport::pageFrame());
    new ClearingNavigation(view, std::move(decide));
    return view;
}

void ClearingNavigation::backOrClose(PublicController *screen, WebView *view)
{
    auto *navigation =
        view ? view->findChild<ClearingNavigation *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!view || !view->canGoBack())
        WebPageSupport::close(screen);
    else if (navigation)
        navigation->goBack();
    else
        view->goBack();
}

void ClearingNavigation::goBack()
{
    WebPageSupport::clearCache();
    QPointer<WebView> view = m_view;
    // The step waits kClearingHoldMs, 500 ms, after the clearing, and is dropped if the view is
    // gone or has no history left by then.
    QTimer::singleShot(kClearingHoldMs, this, [view] {
        if (view && view->canGoBack())
            view->goBack();
    });
}
