#include "KNewestNewsViewController.h"

#include "ClearingNavigation.h"
#include "DiscoverAddress.h"
#include "DiscoverLinks.h"
#include "KTutoriaWebView.h"

#include "core/shell/LoginGate.h"
#include "core/web/WebPageSupport.h"
#include "net/session/MyMessageObject.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/WebView.h"

KNewestNewsViewController::KNewestNewsViewController(QObject *parent) : PublicController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

QUrl KNewestNewsViewController::webUrl() const
{
    return DiscoverAddress::pageForUser(QStringLiteral("/mobileweb/news/newest_News.html"), m_viewerId);
}

WebView *KNewestNewsViewController::webView()
{
    if (!m_webView) {
        m_webView = WebPageSupport::makeWebView(view(), WebPageSupport::pageFrame());
        m_navigation =
            new ClearingNavigation(m_webView, [this](const QUrl &url) { return shouldStartLoad(url); });
    }
    return m_webView;
}

void KNewestNewsViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    m_viewerId = MyMessageObject::MySelfInfoUser()->MySelfUserID();
    SetNavStateTitleStr(QStringLiteral("最新资讯"), Qt::black, WebPageSupport::Style::back,
                        WebPageSupport::Style::backGlyph, WebPageSupport::Style::backGlyph, QString(),
                        Qt::transparent, Qt::transparent, false);
    webView()->load(webUrl());
}

bool KNewestNewsViewController::shouldStartLoad(const QUrl &url)
{
    const DiscoverLinks::Reading reading =
        DiscoverLinks::read(m_webView, url, PageCallbackLink::JsonEnd::EndOfLink);
    if (!reading.web)
        return false;
    if (!reading.link)
        return true;
    if (reading.trusted && reading.link->opensAsPage()) {
        if (!LoginGate::checkIsLogined(QStringLiteral("0"))) {
            LoginGate::presentLogin(this);
        } else if (NavigationController *nav = navigationController()) {
            nav->pushViewController(
                new KTutoriaWebView(PageCallbackLink::newsId(url), QString::fromUtf8(url.toEncoded())), true);
        }
    }
    return false;
}

void KNewestNewsViewController::NavButtonClick(Button *sender)
{
    if (!sender || sender->tag() != kLeftTag)
        return;
    if (m_webView && m_webView->canGoBack())
        m_navigation->goBack();
    else
        WebPageSupport::close(this);
}
