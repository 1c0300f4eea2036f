/*
 * A web page screen. viewDidLoad builds the web view and routes its callback links into
 * takeCallbackLink, viewWillAppear loads the stored address each time the screen shows, and the
 * nav buttons either go back or call showSharePanel.
 */
#include "WebViewVCForFind.h"

#include "kit/web/PageCallbackLink.h"
#include "kit/web/WebPageSupport.h"
#include "platform/web/WebView.h"

WebViewVCForFind::WebViewVCForFind(const QUrl &url, QObject *parent) : PublicController(parent), m_url(url) {}

void WebViewVCForFind::viewDidLoad()
{
    PublicController::viewDidLoad();
    m_webView = WebPageSupport::makeWebView(view(), WebPageSupport::pageFrame());
    // Callback links the filter hands over land in takeCallbackLink, and the screen keeps their
    // fields for later use.
    WebPageSupport::filterCallbackLinks(m_webView,
                                        [this](const PageCallbackLink &link) { takeCallbackLink(link); });
    SetNavStateTitle(QString(), WebPageSupport::Style::back, QString(), false);
    WebPageSupport::clearCache();
}

void WebViewVCForFind::viewWillAppear(bool animated)
{
    PublicController::viewWillAppear(animated);
    // Runs on every appearance, so coming back to the screen reloads the page.
    m_webView->load(m_url);
}

void WebViewVCForFind::takeCallbackLink(const PageCallbackLink &link)
{
    m_action = link.action();
    m_isCollection = link.isCollection();
    m_ID = link.id();
    // The title changes only when a right bar button is present.
    if (Button *right = rightBarButton())
        right->setTitle(QStringLiteral("p"), Button::Normal);
}

void WebViewVCForFind::NavButtonClick(Button *sender)
{
    // A null sender is ignored. The tag picks the action, and other tags do nothing.
    if (!sender)
        return;
    if (sender->tag() == kLeftTag)
        WebPageSupport::backOrClose(this, m_webView);
    else if (sender->tag() == kRightTag)
        showSharePanel();
}

void WebViewVCForFind::showSharePanel() {}
