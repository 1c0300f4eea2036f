#pragma once

#include "kit/web/PageCallbackLink.h"

#include <QUrl>

#include <optional>

class ViewController;
class WebView;

// How the discover screens read a navigation of their web view.
class DiscoverLinks
{
public:
    struct Reading
    {
        // An http or https address: nothing else ever loads.
        bool web = false;
        // The callback link, when the address carries one whose JSON reads by the page's rule.
        std::optional<PageCallbackLink> link;
        // The link and the page showing it are both on the configured servers: only then may the
        // link open a screen or change what the screen keeps.
        bool trusted = false;

        // The answer for a navigation that is no callback link: only a web address loads.
        std::optional<bool> ordinaryAnswer() const
        {
            if (!web || !link)
                return web;
            return std::nullopt;
        }
    };

    static Reading read(const WebView *view, const QUrl &url, PageCallbackLink::JsonEnd end);
    // Pushes the user's home page on the screen's stack; an empty ID opens nothing.
    static void openPersonalHome(ViewController *screen, const QString &userId);
};
