/*
 * Base for the discover part's web screens. The constructor stores the setup and makes the page's
 * share and collect actions. webView builds the view on its first call and hands every navigation
 * to the subclass's shouldStartLoad. The bar's buttons either step back through the page or open
 * the share panel. viewerId stays empty until viewDidLoad has run.
 */
#include "DiscoverWebPage.h"

#include "ClearingNavigation.h"

#include "core/web/WebPageSupport.h"
#include "net/session/MyMessageObject.h"
#include "platform/web/WebView.h"

DiscoverWebPage::DiscoverWebPage(const Setup &setup, QObject *parent)
    : PublicController(parent), m_setup(setup), m_actions(new DiscoverPageActions(this, setup.actions))
{
    // The page reaches the bottom of the screen, over the tab bar of the tab that opens it.
    setHidesBottomBarWhenPushed(true);
}

DiscoverWebPage::~DiscoverWebPage() = default;

WebView *DiscoverWebPage::webView()
{
    // m_webView is a QPointer, so if the view is destroyed elsewhere it becomes null and the next
    // call builds a new one.
    if (m_webView)
        return m_webView;
    // Both branches send each address to shouldStartLoad. The plain branch's filter ignores the
    // navigation type.
    auto decide = [this](const QUrl &url) { return shouldStartLoad(url); };
    if (m_setup.clearsBeforeEachDecision) {
        m_webView = ClearingNavigation::makeWebView(view(), decide);
    } else {
        m_webView = WebPageSupport::makeWebView(view(), WebPageSupport::pageFrame());
        m_webView->setNavigationFilter([decide](const QUrl &url, WebNavigationType) { return decide(url); });
    }
    return m_webView;
}

void DiscoverWebPage::viewDidLoad()
{
    PublicController::viewDidLoad();
    m_viewerId = MyMessageObject::MySelfInfoUser()->MySelfUserID();
}

void DiscoverWebPage::buildBar(const QString &title, const QColor &titleColor)
{
    const QColor red = WebPageSupport::Style::backGlyph;
    const QColor share = m_setup.shares ? red : QColor(Qt::transparent);
    SetNavStateTitleStr(title, titleColor, WebPageSupport::Style::back, red, red,
                        m_setup.shares ? QStringLiteral("p") : QString(), share, share, false);
}

void DiscoverWebPage::viewWillDisappear(bool animated)
{
    PublicController::viewWillDisappear(animated);
    // Any open share panel is hidden whenever the screen starts to leave.
    m_actions->hideShareView();
}

void DiscoverWebPage::NavButtonClick(Button *sender)
{
    if (!sender)
        return;
    // On a page set not to share, a right-button tap does nothing; buildBar gave that button an
    // empty title and transparent colours.
    if (sender->tag() == kLeftTag)
        ClearingNavigation::backOrClose(this, m_webView);
    else if (sender->tag() == kRightTag && m_setup.shares)
        m_actions->showVKShareView();
}
