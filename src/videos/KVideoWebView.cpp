#include "KVideoWebView.h"

#include "core/web/WebPageSupport.h"
#include "net/session/MyMessageObject.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewFactory.h"

#include <QUrlQuery>

KVideoWebView::KVideoWebView(const KVideoModel &videoModel, const QUrl &sdURL, QObject *parent)
    : PublicController(parent), m_videoModel(videoModel), m_sdURL(sdURL),
      m_actions(new TeachingVideoPageActions(this, TeachingVideoPageActions::Rows::CollectOnly))
{
    m_actions->setVideo(videoModel.MsgID, videoModel.UserID);
    m_actions->setShareContent({shareUrl(), shareText(), QString()});
}

KVideoWebView::~KVideoWebView() = default;

QUrl KVideoWebView::videoPageBase()
{
    return QUrl(AppConfig::instance().serverBase() + QStringLiteral("/mobileweb/webVideo/Video.html"));
}

QUrl KVideoWebView::webUrl() const
{
    // The IDs go in as query values, so neither can add a query item of its own.
    QUrl url = m_sdURL;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("MsgID"),
                       QString::fromLatin1(QUrl::toPercentEncoding(m_videoModel.MsgID)));
    query.addQueryItem(QStringLiteral("UserID"), QString::fromLatin1(QUrl::toPercentEncoding(m_viewerId)));
    url.setQuery(query);
    return url;
}

QUrl KVideoWebView::shareUrl() const
{
    QUrl url(AppConfig::instance().serverBase() + QStringLiteral("/mobileweb/webVideo/Share/video.html"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("MsgID"),
                       QString::fromLatin1(QUrl::toPercentEncoding(m_videoModel.MsgID)));
    url.setQuery(query);
    return url;
}

QString KVideoWebView::shareText() const
{
    return QStringLiteral("教学视频分享#%1").arg(m_videoModel.VideoTitle);
}

WebView *KVideoWebView::webView()
{
    if (!m_webView) {
        m_webView = WebPageSupport::makeWebView(view(), WebPageSupport::pageFrame());
        m_actions->watchLinks(m_webView);
    }
    return m_webView;
}

void KVideoWebView::viewDidLoad()
{
    PublicController::viewDidLoad();
    m_viewerId = MyMessageObject::MySelfInfoUser()->MySelfUserID();
    m_actions->setViewerId(m_viewerId);
    SetNavStateTitleStr(m_videoModel.VideoTitle, Qt::white, QStringLiteral("<"), Qt::white, Qt::white,
                        QStringLiteral("p"), Qt::white, Qt::white, false);
    View::setBackgroundColor(view(), Qt::black);
    WebView *page = webView();
    WebPageSupport::clearCache();
    WebViewFactory::disableHttpCache();
    page->load(webUrl());
}

void KVideoWebView::viewWillAppear(bool animated)
{
    PublicController::viewWillAppear(animated);
    if (NavigationController *nav = navigationController()) {
        nav->navigationBar()->setBarTintColor(Qt::black);
        nav->navigationBar()->setTintColor(Qt::black);
    }
}

void KVideoWebView::viewWillDisappear(bool animated)
{
    PublicController::viewWillDisappear(animated);
    // The screen below keeps its white bar.
    if (NavigationController *nav = navigationController()) {
        nav->navigationBar()->setBarTintColor(Qt::white);
        nav->navigationBar()->setTintColor(Qt::white);
    }
    m_actions->hideShareView();
}

void KVideoWebView::NavButtonClick(Button *sender)
{
    if (!sender)
        return;
    if (sender->tag() == kLeftTag)
        WebPageSupport::backOrClose(this, m_webView);
    else if (sender->tag() == kRightTag)
        m_actions->showVKShareView();
}
