/*
 * Shows one activity's web page in a pushed screen. viewDidLoad builds the title bar and the web
 * view, and loads the stored address only when opens accepts it. The left bar button steps back
 * through the web view's pages, then closes the screen.
 */
#include "KActivityListWebView.h"

#include "ActivityStyle.h"

#include "core/web/WebPageSupport.h"
#include "platform/web/WebView.h"

KActivityListWebView::KActivityListWebView(const QString &url, QObject *parent)
    : PublicController(parent), m_alURL(url)
{
    setHidesBottomBarWhenPushed(true);
}

bool KActivityListWebView::opens(const QUrl &url)
{
    // Lowering the scheme makes the check ignore case. An address without a host, such as a
    // relative one, is refused.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void KActivityListWebView::viewDidLoad()
{
    PublicController::viewDidLoad();
    SetNavStateTitle(ActivityStyle::pageTitle, ActivityStyle::titleColor, Qt::transparent,
                     ActivityStyle::backGlyph, ActivityStyle::backColor, Qt::transparent, QString(), QColor(),
                     QColor(), false);
    m_webView = WebPageSupport::makeWebView(view(), WebPageSupport::pageFrame());
    // The web view itself refuses anything but http and https.
    const QUrl url(m_alURL);
    if (opens(url))
        m_webView->load(url);
}

void KActivityListWebView::NavButtonClick(Button *sender)
{
    if (sender && sender->tag() == kLeftTag)
        WebPageSupport::backOrClose(this, m_webView);
}
