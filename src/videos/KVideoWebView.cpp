/*
 * Shows a teaching video from search or adverts in a lazily made web view, with the share actions
 * limited to collecting. The constructor fixes the video and share content. viewDidLoad then reads
 * the viewer's ID, sets the bar and loads webUrl. The appear and disappear hooks switch the
 * navigation bar to black and back to white, and the left and right bar buttons route to back and
 * share.
 */
#include "KVideoWebView.h"

#include "core/web/WebPageSupport.h"
#include "net/session/MyMessageObject.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewFactory.h"

namespace {
// Collect only.
const VideoPageActions::Kind kTeachingSearchPage{VideoPageActions::Rows::CollectOnly, true, true};
} // namespace

KVideoWebView::KVideoWebView(const KVideoModel &videoModel, const QUrl &sdURL, QObject *parent)
    : PublicController(parent), m_videoModel(videoModel), m_sdURL(sdURL),
      m_actions(new VideoPageActions(this, kTeachingSearchPage))
{
    // The page reaches the bottom of the screen, over the tab bar of the tab that opens it.
    setHidesBottomBarWhenPushed(true);
    m_actions->setVideo(videoModel.MsgID, videoModel.UserID);
    // Share content needs no viewer, so it is set at construction; the share image is left empty.
    m_actions->setShareContent({shareUrl(), shareText(), QString()});
}

KVideoWebView::~KVideoWebView() = default;

QUrl KVideoWebView::videoPageBase()
{
    return WebPageSupport::serverPage(QStringLiteral("/mobileweb/webVideo/Video.html"));
}

QUrl KVideoWebView::webUrl() const
{
    // Reads m_viewerId, which viewDidLoad fills, so a call before then gives an empty UserID
    // value.
    return WebPageSupport::withQueryValues(
        m_sdURL, {{QStringLiteral("MsgID"), m_videoModel.MsgID}, {QStringLiteral("UserID"), m_viewerId}});
}

QUrl KVideoWebView::shareUrl() const
{
    // The shared address is a separate share page carrying only MsgID.
    return WebPageSupport::withQueryValues(
        WebPageSupport::serverPage(QStringLiteral("/mobileweb/webVideo/Share/video.html")),
        {{QStringLiteral("MsgID"), m_videoModel.MsgID}});
}

QString KVideoWebView::shareText() const
{
    // A title "Scales" gives 教学视频分享#Scales; an empty title leaves just the prefix and #.
    return QStringLiteral("教学视频分享#%1").arg(m_videoModel.VideoTitle);
}

WebView *KVideoWebView::webView()
{
    // Made on first use and kept, so links are hooked to the actions only once per web view.
    if (!m_webView) {
        m_webView = WebPageSupport::makeWebView(view(), WebPageSupport::pageFrame());
        m_actions->watchLinks(m_webView);
    }
    return m_webView;
}

void KVideoWebView::viewDidLoad()
{
    PublicController::viewDidLoad();
    // Set before the load so the actions and webUrl use the same viewer ID.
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
    // A black bar wants light status text.
    StatusBar::shared().setLightContent(true);
}

void KVideoWebView::viewWillDisappear(bool animated)
{
    PublicController::viewWillDisappear(animated);
    // The screen below keeps its white bar.
    if (NavigationController *nav = navigationController()) {
        nav->navigationBar()->setBarTintColor(Qt::white);
        nav->navigationBar()->setTintColor(Qt::white);
    }
    StatusBar::shared().setLightContent(false);
    m_actions->hideShareView();
}

void KVideoWebView::NavButtonClick(Button *sender)
{
    if (!sender)
        return;
    // Other tags fall through with no action.
    if (sender->tag() == kLeftTag)
        WebPageSupport::backOrClose(this, m_webView);
    else if (sender->tag() == kRightTag)
        m_actions->showVKShareView();
}
