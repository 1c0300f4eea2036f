/*
 * Shows one news item or image-text tutorial as a server web page on a DiscoverWebPage. The
 * constructor chooses the collect and uncollect actions from whether sdURL names the news detail
 * page. It also hands the share panel a callback that builds the share address and text when
 * sharing happens. viewDidLoad loads webUrl(). shouldStartLoad sorts the page's callback links:
 * action 70 opens a user's home, page links load, and the rest report the collect state.
 */
#include "KTutoriaWebView.h"

#include "DiscoverAddress.h"
#include "DiscoverLinks.h"

#include "core/web/WebPageSupport.h"
#include "platform/ui/Device.h"
#include "platform/web/WebView.h"

namespace {
// News pages get the news collect pair and no report row; tutorials get the tutorial pair and the
// report row.
DiscoverWebPage::Setup tutoriaPageSetup(bool news)
{
    using A = DiscoverRequests::ItemAction;
    DiscoverWebPage::Setup setup;
    setup.actions.collect = news ? std::pair{A::CollectNews, A::UncollectNews}
                                 : std::pair{A::CollectTutorial, A::UncollectTutorial};
    setup.actions.reportRow = !news;
    return setup;
}
} // namespace

KTutoriaWebView::KTutoriaWebView(const QString &newsID, const QString &sdURL, QObject *parent)
    : DiscoverWebPage(tutoriaPageSetup(isNewsAddress(sdURL)), parent), m_newsID(newsID), m_sdURL(sdURL)
{
    actions()->setItemId(newsID);
    // The lambda runs only when the user shares, so shareUrl and shareText are computed then, not
    // here.
    actions()->setShareContent([this] { return DiscoverPageActions::ShareContent{shareUrl(), shareText()}; });
}

bool KTutoriaWebView::isNewsAddress(const QString &sdURL)
{
    // A plain substring test: any prefix or query still counts, e.g.
    // ".../news_detail.html?NewsId=5" is news.
    return sdURL.contains(QStringLiteral("news_detail.html"));
}

bool KTutoriaWebView::sharesNews() const
{
    // The share tests the longer path; for the addresses openers pass both tests agree.
    return m_sdURL.contains(QStringLiteral("/mobileweb/news/news_detail.html"));
}

QUrl KTutoriaWebView::webUrl() const
{
    // The viewer's id from viewerId() goes into the query beside the item id, unlike shareUrl.
    return DiscoverAddress::withItemsSet(
        QUrl(m_sdURL), {{QStringLiteral("NewsId"), m_newsID}, {QStringLiteral("UserID"), viewerId()}});
}

QUrl KTutoriaWebView::shareUrl() const
{
    // The shared page carries no user.
    const QString path = sharesNews() ? QStringLiteral("/mobileweb/news/Share/news_Share.html")
                                      : QStringLiteral("/mobileweb/course/Share/course_detail.html");
    return WebPageSupport::withQueryValues(WebPageSupport::serverPage(path),
                                           {{QStringLiteral("NewsId"), m_newsID}});
}

QString KTutoriaWebView::shareText() const
{
    return sharesNews() ? QStringLiteral("#新闻#") : QStringLiteral("#图文教程#");
}

void KTutoriaWebView::viewDidLoad()
{
    // The base setup runs first; the page then loads and builds a bar with an empty title on
    // white.
    DiscoverWebPage::viewDidLoad();
    webView()->load(webUrl());
    buildBar(QString(), Qt::white);
}

void KTutoriaWebView::viewWillAppear(bool animated)
{
    DiscoverWebPage::viewWillAppear(animated);
    // Paired with viewWillDisappear, which turns light content off again.
    StatusBar::shared().setLightContent(true);
}

void KTutoriaWebView::viewWillDisappear(bool animated)
{
    DiscoverWebPage::viewWillDisappear(animated);
    StatusBar::shared().setLightContent(false);
}

bool KTutoriaWebView::shouldStartLoad(const QUrl &url)
{
    const DiscoverLinks::Reading reading =
        DiscoverLinks::read(webView(), url, PageCallbackLink::JsonEnd::EndOfLink);
    // A set answer means the reader settled the request itself, so it is returned as is.
    if (const std::optional<bool> answer = reading.ordinaryAnswer())
        return *answer;
    const PageCallbackLink &link = *reading.link;
    if (link.textValue(QStringLiteral("Action")) == QLatin1String("70")) {
        // The load is cancelled whether or not the reading is trusted; only a trusted reading
        // opens the home page.
        if (reading.trusted)
            DiscoverLinks::openPersonalHome(this, link.textValue(QStringLiteral("UserID")));
        return false;
    }
    if (link.opensAsPage())
        return true;
    // Any other callback link is cancelled, and only a trusted one may change the collect state.
    if (reading.trusted)
        actions()->setCollectState(link.isCollection());
    return false;
}
