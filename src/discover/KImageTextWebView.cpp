#include "KImageTextWebView.h"

#include "DiscoverAddress.h"

#include "core/web/WebPageSupport.h"
#include "kit/web/WebLinkFilter.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewFactory.h"

KImageTextWebView::KImageTextWebView(const QString &sdURL, QObject *parent)
    : PublicController(parent), m_sdURL(sdURL), m_actions(new DiscoverPageActions(this, {}))
{
    setHidesBottomBarWhenPushed(true);
    m_actions->setShareContent([this] { return DiscoverPageActions::ShareContent{shareUrl(), shareText()}; });
}

KImageTextWebView::~KImageTextWebView() = default;

QUrl KImageTextWebView::shareUrl() const
{
    // Built from a copy each time, so sharing twice gives the same link.
    const QUrl withoutViewer = DiscoverAddress::withoutItem(webUrl(), QStringLiteral("UserID"));
    return DiscoverAddress::withItemsSet(withoutViewer,
                                         {{QStringLiteral("ExternalAccess"), QStringLiteral("true")}});
}

WebView *KImageTextWebView::webView()
{
    if (!m_webView) {
        m_webView = WebPageSupport::makeWebView(view(), WebPageSupport::pageFrame());
        m_webView->setNavigationFilter([](const QUrl &url, WebNavigationType) {
            return WebLinkFilter::isWebAddress(url) && !url.toEncoded().contains("param=");
        });
    }
    return m_webView;
}

void KImageTextWebView::viewDidLoad()
{
    PublicController::viewDidLoad();
    SetNavStateTitleStr(QString(), Qt::white, WebPageSupport::Style::back, WebPageSupport::Style::backGlyph,
                        WebPageSupport::Style::backGlyph, QStringLiteral("p"),
                        WebPageSupport::Style::backGlyph, WebPageSupport::Style::backGlyph, false);
    WebView *page = webView();
    WebPageSupport::clearCache();
    WebViewFactory::disableHttpCache();
    page->load(webUrl());
}

void KImageTextWebView::viewWillDisappear(bool animated)
{
    PublicController::viewWillDisappear(animated);
    m_actions->hideShareView();
}

void KImageTextWebView::NavButtonClick(Button *sender)
{
    if (!sender)
        return;
    if (sender->tag() == kLeftTag)
        WebPageSupport::backOrClose(this, m_webView);
    else if (sender->tag() == kRightTag)
        m_actions->showVKShareView();
}
