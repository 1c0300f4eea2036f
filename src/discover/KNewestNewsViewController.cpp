/*
 * Shows the server's latest-news list in a web view with sharing off, loading it from viewDidLoad.
 * shouldStartLoad rules on each link. DiscoverLinks may give an ordinary answer, which is returned
 * as is. Otherwise a trusted page link either asks the user to sign in or pushes a KTutoriaWebView
 * for that news item. Such links never load inside the list view itself.
 */
#include "KNewestNewsViewController.h"

#include "DiscoverAddress.h"
#include "DiscoverLinks.h"
#include "KTutoriaWebView.h"

#include "core/shell/LoginGate.h"
#include "core/web/WebPageSupport.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/WebView.h"

namespace {
// The setup goes to the base constructor, so sharing is off before the page is built.
DiscoverWebPage::Setup newestNewsSetup()
{
    DiscoverWebPage::Setup setup;
    setup.shares = false;
    return setup;
}
} // namespace

KNewestNewsViewController::KNewestNewsViewController(QObject *parent)
    : DiscoverWebPage(newestNewsSetup(), parent)
{
}

QUrl KNewestNewsViewController::webUrl() const
{
    return DiscoverAddress::pageForUser(QStringLiteral("/mobileweb/news/newest_News.html"), viewerId());
}

void KNewestNewsViewController::viewDidLoad()
{
    DiscoverWebPage::viewDidLoad();
    buildBar(QStringLiteral("最新资讯"), Qt::black);
    // The address carries viewerId() as read at load time.
    webView()->load(webUrl());
}

bool KNewestNewsViewController::shouldStartLoad(const QUrl &url)
{
    const DiscoverLinks::Reading reading =
        DiscoverLinks::read(webView(), url, PageCallbackLink::JsonEnd::EndOfLink);
    // When the reading has an ordinary answer, the link is decided by it alone.
    if (const std::optional<bool> answer = reading.ordinaryAnswer())
        return *answer;
    if (reading.trusted && reading.link->opensAsPage()) {
        // When no one is signed in, the login screen is shown and the news page is not pushed.
        if (!LoginGate::checkIsLogined(QStringLiteral("0"))) {
            LoginGate::presentLogin(this);
        } else if (NavigationController *nav = navigationController()) {
            nav->pushViewController(
                new KTutoriaWebView(PageCallbackLink::newsId(url), QString::fromUtf8(url.toEncoded())), true);
        }
    }
    // Returning false keeps the list page in place, whichever branch ran.
    return false;
}
