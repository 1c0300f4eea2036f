/*
 * Shows a single web page in a navigation screen. The address is set with setUrl, usually from
 * addressFor, and it must be in place before the view appears, because viewDidAppear loads m_url
 * each time.
 */
#include "UserRightsWebViewController.h"

#include "platform/web/WebView.h"
#include "platform/web/WebViewFactory.h"

#include <QUrlQuery>

QUrl UserRightsWebViewController::addressFor(const QString &base, const QString &level)
{
    QUrl url(base + pagePath());
    QUrlQuery query;
    // The level is percent-encoded first, so a level of "3" yields ?userLv=3.
    query.addQueryItem(QStringLiteral("userLv"), QString::fromLatin1(QUrl::toPercentEncoding(level)));
    url.setQuery(query);
    return url;
}

UserRightsWebViewController::UserRightsWebViewController(QObject *parent) : PublicController(parent) {}

void UserRightsWebViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    WebPageSupport::clearCache();
    m_webView = WebPageSupport::makeWebView(view(), WebPageSupport::pageFrame());
    WebViewFactory::disableHttpCache();
    SetNavStateTitle(screenTitle(), Style::title, QColor(), Style::back, Style::backGlyph, QColor(),
                     QString(), QColor(), QColor(), false);
}

void UserRightsWebViewController::viewDidAppear(bool animated)
{
    PublicController::viewDidAppear(animated);
    // Before viewDidLoad has made the web view, there is nothing to load into.
    if (m_webView)
        m_webView->load(m_url);
}

void UserRightsWebViewController::NavButtonClick(Button *sender)
{
    if (sender && sender->tag() == kLeftTag)
        WebPageSupport::backOrClose(this, m_webView);
}
