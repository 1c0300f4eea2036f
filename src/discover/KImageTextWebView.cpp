#include "KImageTextWebView.h"

#include "DiscoverAddress.h"

#include "core/web/WebPageSupport.h"
#include "kit/web/WebLinkFilter.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewFactory.h"

namespace {
DiscoverWebPage::Setup imageTextPageSetup()
{
    // Only the platforms; the storage is cleared once, before the page loads.
    DiscoverWebPage::Setup setup;
    setup.clearsBeforeEachDecision = false;
    return setup;
}
} // namespace

KImageTextWebView::KImageTextWebView(const QString &sdURL, QObject *parent)
    : DiscoverWebPage(imageTextPageSetup(), parent), m_sdURL(sdURL)
{
    actions()->setShareContent([this] { return DiscoverPageActions::ShareContent{shareUrl(), shareText()}; });
}

QUrl KImageTextWebView::shareUrl() const
{
    // Built from a copy each time, so sharing twice gives the same link.
    const QUrl withoutViewer = DiscoverAddress::withoutItem(webUrl(), QStringLiteral("UserID"));
    return DiscoverAddress::withItemsSet(withoutViewer,
                                         {{QStringLiteral("ExternalAccess"), QStringLiteral("true")}});
}

bool KImageTextWebView::shouldStartLoad(const QUrl &url)
{
    // It acts on no callback link and follows none.
    return WebLinkFilter::isWebAddress(url) && !url.toEncoded().contains("param=");
}

void KImageTextWebView::viewDidLoad()
{
    DiscoverWebPage::viewDidLoad();
    buildBar(QString(), Qt::white);
    WebView *page = webView();
    WebPageSupport::clearCache();
    WebViewFactory::disableHttpCache();
    page->load(webUrl());
}
