/*
 * Builds the black header strip that video pages draw in place of the navigation bar, plus the web
 * view under it. It also switches the shared navigation bar and status bar style around the page's
 * appearance. make returns the created widgets by value, and the page routes back and share taps
 * by their tags. restoreSharedBar undoes hideSharedBar's visibility, tint and status text.
 */
#include "VideoPageBar.h"

#include "core/web/WebPageSupport.h"
#include "kit/ui/PubIconButton.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Device.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/web/WebView.h"

namespace {
// A 20-point white icon-font button, tagged so that one handler can tell the back and share
// buttons apart.
PubIconButton *videoBarGlyph(const QString &glyph, int tag, QWidget *parent)
{
    auto *button = new PubIconButton(parent);
    button->setIconFont(20);
    button->setIconText(glyph);
    button->setTextColor(Qt::white);
    button->setIsView(true);
    button->setTag(tag);
    return button;
}
} // namespace

VideoPageBar VideoPageBar::make(QWidget *view, const QString &title, QObject *receiver,
                                std::function<void(int tag)> onTap)
{
    const qreal W = ScreenMetrics::W();
    View::setBackgroundColor(view, Qt::black);
    VideoPageBar parts;
    parts.bar = new BoxView(Qt::black, view);
    // The strip starts at y 20, below the status bar, and is 44 high.
    parts.bar->setGeometry(QRectF(0, 20, W, 44).toRect());
    parts.back = videoBarGlyph(QStringLiteral("<"), backTag, parts.bar);
    parts.back->setGeometry(0, 0, 44, 44);
    parts.title = new Label(title, parts.bar);
    parts.title->setFont(Fonts::boldSystem(18));
    parts.title->setTextColor(Qt::white);
    parts.title->setTextAlignment(Qt::AlignHCenter);
    // Leaves 44 on each side for the buttons: with W 375 the title spans x 44 to 331, 287 wide.
    parts.title->setGeometry(QRectF(44, 0, W - 88, 44).toRect());
    parts.share = videoBarGlyph(QStringLiteral("p"), shareTag, parts.bar);
    parts.share->setGeometry(QRectF(W - 44, 0, 44, 44).toRect());
    // receiver is the connection context, so taps stop reaching onTap once receiver is destroyed.
    // Each lambda holds its own copy of onTap.
    for (PubIconButton *button : {parts.back, parts.share})
        QObject::connect(button, &Button::clicked, receiver,
                         [onTap](Button *sender) { onTap(sender->tag()); });
    return parts;
}

WebView *VideoPageBar::makeWebView(QWidget *view)
{
    // Starts at y 64, the strip's bottom (20 + 44), and is 64 shorter than the screen, so it ends
    // at the screen's bottom.
    WebView *page =
        WebPageSupport::makeWebView(view, QRectF(0, 64, ScreenMetrics::W(), ScreenMetrics::H() - 64));
    WebPageSupport::hideScrollIndicators(page);
    return page;
}

void VideoPageBar::hideSharedBar(ViewController *page)
{
    // Without a navigation controller only the status bar style changes.
    if (NavigationController *nav = page->navigationController()) {
        nav->setNavigationBarHidden(true, false);
        nav->navigationBar()->setTintColor(Qt::black);
    }
    StatusBar::shared().setLightContent(true);
}

void VideoPageBar::restoreSharedBar(ViewController *page)
{
    if (NavigationController *nav = page->navigationController()) {
        // Tinted white before being shown, so the bar animates in already white.
        nav->navigationBar()->setTintColor(Qt::white);
        nav->setNavigationBarHidden(false, true);
    }
    StatusBar::shared().setLightContent(false);
}
