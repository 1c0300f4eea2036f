#include "KAdvertWebContrller.h"

#include "core/web/WebPageSupport.h"
#include "platform/web/WebView.h"

KAdvertWebContrller::KAdvertWebContrller(const QString &siteUrl, QObject *parent)
    : PublicController(parent), m_siteUrl(siteUrl)
{
}

WebView *KAdvertWebContrller::webView()
{
    if (!m_webView)
        m_webView = WebPageSupport::makeWebView(view(), WebPageSupport::pageFrame(true));
    return m_webView;
}

void KAdvertWebContrller::viewDidLoad()
{
    PublicController::viewDidLoad();
    SetNavStateTitle(QString(), WebPageSupport::Style::back, QString(), false);
    // Cleared before the web view is made, so nothing of the engine is in use yet.
    WebPageSupport::clearCache();
    webView()->load(QUrl(m_siteUrl));
}

void KAdvertWebContrller::NavButtonClick(Button *sender)
{
    if (sender && sender->tag() == kLeftTag)
        WebPageSupport::backOrClose(this, m_webView);
}
