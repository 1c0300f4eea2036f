/*
 * Runs the in-app browser. When the view loads, it fills the view with a web view that opens only
 * web addresses, adds a two-point progress bar driven by the load signals, starts loading and
 * builds the bar's title and back buttons. Layout keeps both the page and the bar sized to the
 * view. The back button pops the browser.
 */
#include "WebBrowserController.h"

#include "kit/web/WebLinkFilter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewFactory.h"

#include <QProgressBar>

WebBrowserController::WebBrowserController(const QUrl &url, QObject *parent)
    : ViewController(parent), m_url(url)
{
}

void WebBrowserController::viewDidLoad()
{
    m_webView = WebViewFactory::create(view());
    m_webView->setGeometry(view()->rect());
    m_webView->setNavigationFilter(
        [](const QUrl &url, WebNavigationType) { return WebLinkFilter::isWebAddress(url); });
    m_webView->show();

    auto *bar = new QProgressBar(view());
    bar->setRange(0, 100);
    bar->setTextVisible(false);
    // Strips the frame and background so only the progress chunk shows, in the loading colour.
    bar->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: transparent; }"
                                      "QProgressBar::chunk { background: %1; }")
                           .arg(Style::loadingBar.name()));
    bar->setGeometry(0, 0, view()->width(), Style::loadingBarHeight);
    // Stays hidden until a load starts.
    bar->hide();
    m_loadingBar = bar;
    // Each new load resets the bar to zero. It is shown only when showsLoadingBar was set, and
    // raised above the page.
    connect(m_webView, &WebView::loadStarted, bar, [this, bar] {
        bar->setValue(0);
        bar->setVisible(m_showsLoadingBar);
        bar->raise();
    });
    // The 0–100 range matches the progress values passed straight through. A finished load hides
    // the bar whether it succeeded or not.
    connect(m_webView, &WebView::loadProgress, bar, &QProgressBar::setValue);
    connect(m_webView, &WebView::loadFinished, bar, &QProgressBar::hide);

    m_webView->load(m_url);
    // The title reads m_sourceName now, so a name set after the view has loaded never shows.
    createTopNavTitle();
}

void WebBrowserController::viewDidLayoutSubviews()
{
    if (m_webView)
        m_webView->setGeometry(view()->rect());
    if (m_loadingBar)
        m_loadingBar->setGeometry(0, 0, view()->width(), Style::loadingBarHeight);
}

void WebBrowserController::createTopNavTitle()
{
    if (NavigationController *nav = navigationController()) {
        nav->navigationBar()->setTranslucent(false);
        View::setAlpha(nav->navigationBar(), 1.0);
    }
    auto *title = new Button;
    title->setTag(kTitleTag);
    // Centred on (width - 200) / 2: a 375-point view puts the 80-point title at x = 87.5.
    title->setGeometry(
        QRectF(QPointF((view()->width() - Style::titleOffset) / 2, 0), Style::titleSize).toRect());
    title->setTitle(m_sourceName, Button::Normal);
    title->setTitleColor(Style::text, Button::Normal);
    title->setTitleFont(Fonts::boldSystem(18));
    navigationItem()->setTitleView(title);
    m_titleButton = title;

    auto *back = new Button;
    back->setTag(kBackTag);
    back->setGeometry(QRectF(QPointF(0, 0), Style::backSize).toRect());
    back->setTitleFont(Fonts::icon(Style::backGlyphSize));
    // The "<" is drawn in the icon font as the back arrow.
    back->setTitle(QStringLiteral("<"), Button::Normal);
    back->setTitleColor(Style::text, Button::Normal);
    // Goes through NavButtonClick, so an override receives the back tap too.
    connect(back, &Button::clicked, this, &WebBrowserController::NavButtonClick);
    navigationItem()->setLeftBarButtonItem(back);
    m_backButton = back;
}

void WebBrowserController::NavButtonClick(Button *sender)
{
    // Only tag 110 acts; the title button's tag 111 and untagged senders do nothing.
    if (!sender || sender->tag() != kBackTag)
        return;
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}
