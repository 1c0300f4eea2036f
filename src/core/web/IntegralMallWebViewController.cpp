/*
 * Runs the points shop and points-rules page. Loading the view sets a white background and white
 * bar tint and makes a first web view. setQdNavType stores the kind and builds a title only while
 * the bar is shown. setWebUrl clears the web storage, replaces the web view and loads the address.
 * The bar's hidden and translucent state is applied both before and after the screen appears.
 */
#include "IntegralMallWebViewController.h"

#include "core/web/WebPageSupport.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/web/WebView.h"

IntegralMallWebViewController::IntegralMallWebViewController(QObject *parent) : PublicController(parent) {}

void IntegralMallWebViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    View::setBackgroundColor(view(), Qt::white);
    if (NavigationController *nav = navigationController())
        nav->navigationBar()->setTintColor(Qt::white);
    createWebView();
}

void IntegralMallWebViewController::createWebView()
{
    // The old view is destroyed first. If none exists, the QPointer is null and deleting it does
    // nothing.
    delete m_webView.data();
    // The page takes the full height when the bar is hidden, and otherwise stops above the bars.
    m_webView = WebPageSupport::makeWebView(view(), WebPageSupport::pageFrame(isHiddenNavBarWithWeb()));
}

void IntegralMallWebViewController::setQdNavType(int kind)
{
    m_qdNavType = kind;
    // With the bar hidden the kind is still stored, but no title is built.
    if (isHiddenNavBarWithWeb())
        return;
    QString title;
    if (kind == 0)
        title = QStringLiteral("塔墨商城");
    else if (kind == 1)
        title = QStringLiteral("积分规则");
    else
        return;
    using S = WebPageSupport::Style;
    SetNavStateTitle(title, S::title, Qt::white, S::back, S::backGlyph, QColor(), QString(), QColor(),
                     QColor(), false);
}

void IntegralMallWebViewController::setWebUrl(const QString &address)
{
    m_webUrl = address;
    // Cleared before the new web view is made, so the new page starts with no cookies or cache.
    WebPageSupport::clearCache();
    view(); // the first web view comes with the view; this address gets a new one
    createWebView();
    // Non-null here, because createWebView has just made a view.
    m_webView->load(QUrl(address));
}

void IntegralMallWebViewController::viewWillAppear(bool animated)
{
    PublicController::viewWillAppear(animated);
    applyBarHiding(animated);
}

void IntegralMallWebViewController::viewDidAppear(bool animated)
{
    PublicController::viewDidAppear(animated);
    applyBarHiding(animated);
}

void IntegralMallWebViewController::applyBarHiding(bool animated)
{
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    // Hidden and translucent go together: a shown bar is opaque, which matches the page frame that
    // leaves room for it.
    nav->setNavigationBarHidden(isHiddenNavBarWithWeb(), animated);
    nav->navigationBar()->setTranslucent(isHiddenNavBarWithWeb());
}

void IntegralMallWebViewController::NavButtonClick(Button *sender)
{
    // Only the left button acts. It steps back in the page history and pops the screen when there
    // is none.
    if (sender && sender->tag() == kLeftTag)
        WebPageSupport::backOrClose(this, m_webView);
}
