#include "KTutoriaWebView.h"

#include "ClearingNavigation.h"
#include "DiscoverAddress.h"
#include "DiscoverLinks.h"

#include "core/web/WebPageSupport.h"
#include "net/session/MyMessageObject.h"
#include "platform/ui/Device.h"
#include "platform/web/WebView.h"

namespace {
DiscoverPageActions::Kind tutoriaPageKind(bool news)
{
    using A = DiscoverRequests::ItemAction;
    DiscoverPageActions::Kind kind;
    kind.collect = news ? std::pair{A::CollectNews, A::UncollectNews}
                        : std::pair{A::CollectTutorial, A::UncollectTutorial};
    kind.reportRow = !news;
    return kind;
}
} // namespace

KTutoriaWebView::KTutoriaWebView(const QString &newsID, const QString &sdURL, QObject *parent)
    : PublicController(parent), m_newsID(newsID), m_sdURL(sdURL),
      m_actions(new DiscoverPageActions(this, tutoriaPageKind(isNews())))
{
    setHidesBottomBarWhenPushed(true);
    m_actions->setItemId(newsID);
    m_actions->setShareContent([this] { return DiscoverPageActions::ShareContent{shareUrl(), shareText()}; });
}

KTutoriaWebView::~KTutoriaWebView() = default;

bool KTutoriaWebView::isNews() const
{
    return m_sdURL.contains(QStringLiteral("news_detail.html"));
}

QUrl KTutoriaWebView::webUrl() const
{
    return DiscoverAddress::withItemsSet(
        QUrl(m_sdURL), {{QStringLiteral("NewsId"), m_newsID}, {QStringLiteral("UserID"), m_viewerId}});
}

QUrl KTutoriaWebView::shareUrl() const
{
    // The shared page carries no user.
    const bool news = m_sdURL.contains(QStringLiteral("/mobileweb/news/news_detail.html"));
    const QString path = news ? QStringLiteral("/mobileweb/news/Share/news_Share.html")
                              : QStringLiteral("/mobileweb/course/Share/course_detail.html");
    return WebPageSupport::withQueryValues(WebPageSupport::serverPage(path),
                                           {{QStringLiteral("NewsId"), m_newsID}});
}

QString KTutoriaWebView::shareText() const
{
    return m_sdURL.contains(QStringLiteral("/mobileweb/news/news_detail.html"))
               ? QStringLiteral("#新闻#")
               : QStringLiteral("#图文教程#");
}

WebView *KTutoriaWebView::webView()
{
    if (!m_webView) {
        m_webView = WebPageSupport::makeWebView(view(), WebPageSupport::pageFrame());
        m_navigation =
            new ClearingNavigation(m_webView, [this](const QUrl &url) { return shouldStartLoad(url); });
    }
    return m_webView;
}

void KTutoriaWebView::viewDidLoad()
{
    PublicController::viewDidLoad();
    m_viewerId = MyMessageObject::MySelfInfoUser()->MySelfUserID();
    webView()->load(webUrl());
    SetNavStateTitleStr(QString(), Qt::white, WebPageSupport::Style::back, WebPageSupport::Style::backGlyph,
                        WebPageSupport::Style::backGlyph, QStringLiteral("p"),
                        WebPageSupport::Style::backGlyph, WebPageSupport::Style::backGlyph, false);
}

void KTutoriaWebView::viewWillAppear(bool animated)
{
    PublicController::viewWillAppear(animated);
    StatusBar::shared().setLightContent(true);
}

void KTutoriaWebView::viewWillDisappear(bool animated)
{
    PublicController::viewWillDisappear(animated);
    StatusBar::shared().setLightContent(false);
    m_actions->hideShareView();
}

bool KTutoriaWebView::shouldStartLoad(const QUrl &url)
{
    const DiscoverLinks::Reading reading =
        DiscoverLinks::read(m_webView, url, PageCallbackLink::JsonEnd::EndOfLink);
    if (!reading.web)
        return false;
    if (!reading.link)
        return true;
    const PageCallbackLink &link = *reading.link;
    if (link.textValue(QStringLiteral("Action")) == QLatin1String("70")) {
        if (reading.trusted)
            DiscoverLinks::openPersonalHome(this, link.textValue(QStringLiteral("UserID")));
        return false;
    }
    if (link.opensAsPage())
        return true;
    if (reading.trusted)
        m_actions->setCollectState(link.isCollection());
    return false;
}

void KTutoriaWebView::NavButtonClick(Button *sender)
{
    if (!sender)
        return;
    if (sender->tag() == kLeftTag)
        if (m_webView && m_webView->canGoBack())
            m_navigation->goBack();
        else
            WebPageSupport::close(this);
    else if (sender->tag() == kRightTag)
        m_actions->showVKShareView();
}
