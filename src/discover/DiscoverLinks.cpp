/*
 * Sorts a web view navigation into web address, parsed callback link and trust, and pushes a
 * user's home page for a screen.
 */
#include "DiscoverLinks.h"

#include "core/shell/DrawerScreens.h"
#include "kit/web/WebLinkFilter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebView.h"

DiscoverLinks::Reading DiscoverLinks::read(const WebView *view, const QUrl &url,
                                           PageCallbackLink::JsonEnd end)
{
    Reading reading;
    reading.web = WebLinkFilter::isWebAddress(url);
    // A non-web address stops here with no link and no trust, so ordinaryAnswer refuses it.
    if (!reading.web)
        return reading;
    reading.link = PageCallbackLink::parse(url, end);
    if (!reading.link)
        return reading;
    // The view's own first load has no page yet: the link alone decides.
    const QUrl page = view ? view->url() : QUrl();
    reading.trusted =
        WebLinkFilter::isTrustedServer(url) && (page.isEmpty() || WebLinkFilter::isTrustedServer(page));
    return reading;
}

void DiscoverLinks::openPersonalHome(ViewController *screen, const QString &userId)
{
    const auto &make = DrawerScreens::shared().personalHome;
    NavigationController *nav = screen ? screen->navigationController() : nullptr;
    // Nothing opens without an ID, a registered factory and a navigation stack.
    if (userId.isEmpty() || !make || !nav)
        return;
    nav->pushViewController(make(userId, QString()), true);
}
