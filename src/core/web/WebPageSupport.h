#pragma once

#include "kit/ui/Palette.h"
#include "kit/web/PageCallbackLink.h"

#include <QColor>
#include <QRectF>

#include <QList>
#include <QUrl>

#include <functional>
#include <utility>

class PublicController;
class QWidget;
class WebView;

// What the in-app web page screens share: their colours and frame, clearing the web storage, the
// link filters and the left button's going back.
class WebPageSupport
{
public:
    struct Style
    {
        static inline const QColor title = Palette::textGrey;
        static inline const QColor backGlyph = Palette::accentRed;
        static inline const QString back = QStringLiteral("<");
        static constexpr qreal barsHeight = 64; // status bar and navigation bar
    };

    using QueryValues = QList<std::pair<QString, QString>>;

    // The server web root followed by path.
    static QUrl serverPage(const QString &path);
    // base with these keys and values as its query, each value encoded whole, so that a value
    // cannot add a query item of its own.
    static QUrl withQueryValues(QUrl base, const QueryValues &values);
    // Deletes every cookie and every cached page of the app's web storage (all web pages share it).
    static void clearCache();
    // (0, 0) at the window's width and height less the bars; the full screen when fullHeight.
    static QRectF pageFrame(bool fullHeight = false);
    // A new web view at frame in parent, loading only http and https addresses.
    static WebView *makeWebView(QWidget *parent, const QRectF &frame);
    // Once each page has loaded, its scroll bars are hidden (the video pages scroll without
    // indicators).
    static void hideScrollIndicators(WebView *view);
    // Filters links as the news pages do: a callback link loads only with "NewTab" "1"; a refused one
    // from the configured servers goes to onCallback (when given).
    static void filterCallbackLinks(WebView *view,
                                    std::function<void(const PageCallbackLink &)> onCallback = {});
    // Steps back in the page's history; with none, pops the screen (animated).
    static void backOrClose(PublicController *screen, WebView *view);
    // Pops the screen (animated).
    static void close(PublicController *screen);
};
