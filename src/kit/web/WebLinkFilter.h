#pragma once

#include "kit/web/PageCallbackLink.h"

#include <QUrl>

#include <optional>

// What a web page screen does with a main-frame navigation.
struct WebLinkDecision
{
    bool load = false;
    // A callback link the screen may act on; set only for a refused link from a trusted page.
    std::optional<PageCallbackLink> callback;
};

// The web pages' shared link filter. Only http and https addresses load. A callback link
// ("param=" with a JSON object) loads when its "NewTab" is "1"; otherwise it is refused, and it is
// handed to the screen only when both the page and the link are on one of the configured servers
// (the web-page server or the application server, compared by scheme and host), so a page from
// elsewhere cannot drive the app.
class WebLinkFilter
{
public:
    static WebLinkDecision decide(const QUrl &pageUrl, const QUrl &linkUrl);
    static bool isWebAddress(const QUrl &url);
    static bool isTrustedServer(const QUrl &url);
};
