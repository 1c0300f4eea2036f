/*
 * Holds the static helpers the web screens share. They build server addresses and encoded queries,
 * clear the shared cookie and cache storage, and work out the page frame. makeWebView makes a
 * shown web view that opens only web addresses; filterCallbackLinks later swaps that filter for
 * the callback-link rules. The left-button helpers step back in a page's history or pop the
 * screen.
 */
#include "WebPageSupport.h"

#include "core/base/PublicController.h"
#include "kit/web/WebLinkFilter.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewFactory.h"

#include <QPointer>
#include <QUrlQuery>

QUrl WebPageSupport::serverPage(const QString &path)
{
    // The configured base and path are joined as plain strings, with no separator added.
    return QUrl(AppConfig::instance().serverBase() + path);
}

QUrl WebPageSupport::withQueryValues(QUrl base, const QueryValues &values)
{
    QUrlQuery query;
    for (const auto &[key, value] : values)
        query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    base.setQuery(query);
    return base;
}

void WebPageSupport::clearCache()
{
    WebViewFactory::clearCookies();
    WebViewFactory::clearHttpCache();
}

QRectF WebPageSupport::pageFrame(bool fullHeight)
{
    // On a 375 × 667 screen this is 375 × 603, or 375 × 667 when fullHeight is true.
    return {0, 0, ScreenMetrics::W(), ScreenMetrics::H() - (fullHeight ? 0 : Style::barsHeight)};
}

WebView *WebPageSupport::makeWebView(QWidget *parent, const QRectF &frame)
{
    WebView *view = WebViewFactory::create(parent);
    view->setGeometry(frame.toRect());
    view->setNavigationFilter(
        [](const QUrl &url, WebNavigationType) { return WebLinkFilter::isWebAddress(url); });
    view->show();
    return view;
}

void WebPageSupport::hideScrollIndicators(WebView *view)
{
    QPointer<WebView> guard(view);
    // Runs after every successful load, adding a style that hides WebKit scroll bars; a failed
    // load adds nothing.
    QObject::connect(view, &WebView::loadFinished, view, [guard](bool ok) {
        if (ok && guard)
            guard->runJavaScript(QStringLiteral(
                "(function(){var s=document.createElement('style');"
                "s.textContent='::-webkit-scrollbar{display:none}';document.head.appendChild(s);})()"));
    });
}

void WebPageSupport::filterCallbackLinks(WebView *view,
                                         std::function<void(const PageCallbackLink &)> onCallback)
{
    QPointer<WebView> guard(view);
    // Replaces whatever filter the view had, including the web-address filter from makeWebView.
    view->setNavigationFilter([guard, onCallback](const QUrl &url, WebNavigationType) {
        // The decision compares the current page's address with the link; if the view is gone, an
        // empty address is used.
        const WebLinkDecision decision = WebLinkFilter::decide(guard ? guard->url() : QUrl(), url);
        if (decision.callback && onCallback)
            onCallback(*decision.callback);
        // The callback and the load decision are separate, so a link can trigger the callback
        // whether or not it loads.
        return decision.load;
    });
}

void WebPageSupport::backOrClose(PublicController *screen, WebView *view)
{
    // A null view, or one with no history, closes the screen.
    if (view && view->canGoBack()) {
        view->goBack();
        return;
    }
    close(screen);
}

void WebPageSupport::close(PublicController *screen)
{
    // A screen outside any navigation stack is left as it is.
    if (NavigationController *nav = screen->navigationController())
        nav->popViewController(true);
}
