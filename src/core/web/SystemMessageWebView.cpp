/*
 * Shows one web address under a title bar. The page is loaded once, when the view loads, and the
 * left button pops the screen.
 */
#include "SystemMessageWebView.h"

#include "core/web/WebPageSupport.h"
#include "platform/web/WebView.h"

SystemMessageWebView::SystemMessageWebView(const QString &title, const QString &webUrl, QObject *parent)
    : PublicController(parent), m_navTitle(title.isEmpty() ? QStringLiteral("系统消息") : title),
      m_webUrl(webUrl)
{
}

void SystemMessageWebView::viewDidLoad()
{
    PublicController::viewDidLoad();
    SetNavStateTitle(m_navTitle, WebPageSupport::Style::back, QString(), false);
    m_webView = WebPageSupport::makeWebView(view(), WebPageSupport::pageFrame());
    // Loaded only once; returning to the screen does not reload it.
    m_webView->load(QUrl(m_webUrl));
}

void SystemMessageWebView::NavButtonClick(Button *sender)
{
    if (sender && sender->tag() == kLeftTag)
        WebPageSupport::close(this);
}
