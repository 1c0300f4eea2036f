/*
 * Decides whether a web page may follow a link, and whether a refused link's JSON reaches the
 * screen, by comparing the page and the link with the application's configured server addresses.
 */
#include "WebLinkFilter.h"

#include "platform/services/AppConfig.h"
#include "platform/web/WebAddress.h"

namespace {
bool sameServer(const QUrl &url, const QUrl &base)
{
    // Scheme and host are compared without regard to case, and the port is ignored; a base that is
    // invalid or has no host matches nothing.
    return base.isValid() && !base.host().isEmpty() &&
           url.scheme().compare(base.scheme(), Qt::CaseInsensitive) == 0 &&
           url.host().compare(base.host(), Qt::CaseInsensitive) == 0;
}
} // namespace

bool WebLinkFilter::isWebAddress(const QUrl &url)
{
    return ::isWebAddress(url);
}

bool WebLinkFilter::isTrustedServer(const QUrl &url)
{
    if (!isWebAddress(url))
        return false;
    const AppConfig &config = AppConfig::instance();
    return sameServer(url, QUrl(config.webBase())) || sameServer(url, QUrl(config.serverBase()));
}

WebLinkDecision WebLinkFilter::decide(const QUrl &pageUrl, const QUrl &linkUrl)
{
    WebLinkDecision decision;
    // A link that is not a web address comes back neither loaded nor handed over.
    if (!isWebAddress(linkUrl))
        return decision;
    std::optional<PageCallbackLink> link = PageCallbackLink::parse(linkUrl);
    if (!link || link->opensAsPage()) {
        decision.load = true;
        return decision;
    }
    // Both ends must match a configured server; otherwise the link is refused and its JSON is
    // dropped.
    if (isTrustedServer(pageUrl) && isTrustedServer(linkUrl))
        decision.callback = std::move(link);
    return decision;
}
