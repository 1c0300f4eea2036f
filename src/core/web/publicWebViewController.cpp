/*
 * Shows a titled web page whose address loads once, when the view loads; only the left button
 * acts, stepping back in the page history or closing the screen.
 */
#include "publicWebViewController.h"

#include "core/web/WebPageSupport.h"
#include "platform/web/WebView.h"

publicWebViewController::publicWebViewController(const QString &title, const QString &webUrl, QObject *parent)
    : PublicController(parent), m_navTitle(title.isEmpty() ? QStringLiteral("塔墨维") : title),
      m_webUrl(webUrl)
{
}

void publicWebViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    using S = WebPageSupport::Style;
    SetNavStateTitle(m_navTitle, S::title, QColor(), S::back, S::backGlyph, QColor(), QString(), QColor(),
                     QColor(), false);
    // The cache is cleared before the web view is made and the page is loaded.
    WebPageSupport::clearCache();
    m_webView = WebPageSupport::makeWebView(view(), WebPageSupport::pageFrame());
    WebPageSupport::filterCallbackLinks(m_webView);
    m_webView->load(QUrl(m_webUrl));
}

void publicWebViewController::NavButtonClick(Button *sender)
{
    if (sender && sender->tag() == kLeftTag)
        WebPageSupport::backOrClose(this, m_webView);
}
