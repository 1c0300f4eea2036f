/*
 * Shows one video's server page and turns the page's callback links into native actions.
 * VideoPageActions holds the video, viewer, share content and collect state. setUrlMsgId must run
 * before viewDidLoad, because the load uses the address it builds. The appear and disappear hooks
 * swap the page's own bar for the shared navigation bar and back. Every main-frame navigation
 * passes through shouldStartLoad.
 */
#include "EntertainmentVideoWebController.h"

#include "core/shell/DrawerScreens.h"
#include "core/web/WebPageSupport.h"
#include "kit/web/PageCallbackLink.h"
#include "kit/web/WebLinkFilter.h"
#include "net/session/MyMessageObject.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewFactory.h"

namespace {
// One's own video offers delete, anyone else's report; taking a video back needs no sign-in.
const VideoPageActions::Kind kEntertainmentPage{VideoPageActions::Rows::ByOwner, false, false};
} // namespace

EntertainmentVideoWebController::EntertainmentVideoWebController(QObject *parent)
    : PublicController(parent), m_actions(new VideoPageActions(this, kEntertainmentPage))
{
}

EntertainmentVideoWebController::~EntertainmentVideoWebController() = default;

QString EntertainmentVideoWebController::viewerId() const
{
    return MyMessageObject::MySelfInfoUser()->MySelfUserID();
}

void EntertainmentVideoWebController::push(NavigationController *nav, const QDVideoCollectionModel &model)
{
    if (!nav)
        return;
    auto *page = new EntertainmentVideoWebController;
    page->setUrlMsgId(model);
    nav->pushViewController(page, true);
}

void EntertainmentVideoWebController::setUrlMsgId(const QDVideoCollectionModel &model)
{
    // The model is stored first because shareUrl and shareText, called below, both read m_model.
    m_model = model;
    // The page address carries the video's message id and the viewer's id as query values.
    m_webUrl = WebPageSupport::withQueryValues(
        WebPageSupport::serverPage(QStringLiteral("/mobileweb/WebVideo_Recreation/video.html")),
        {{QStringLiteral("MsgID"), model.VideoM_MsgID}, {QStringLiteral("UserID"), viewerId()}});
    m_actions->setVideo(model.VideoM_MsgID, model.VideoM_UserID);
    m_actions->setViewerId(viewerId());
    m_actions->setShareContent({shareUrl(), shareText(), model.VideoM_CoverImageUrl});
}

QUrl EntertainmentVideoWebController::shareUrl() const
{
    return WebPageSupport::withQueryValues(
        WebPageSupport::serverPage(QStringLiteral("/mobileweb/WebVideo_Recreation/Share/video.html")),
        {{QStringLiteral("MsgID"), m_model.VideoM_MsgID}});
}

QString EntertainmentVideoWebController::shareText() const
{
    // An empty title is replaced, so the text is never just the tag; a title "x" gives "#娱乐视频#x".
    const QString title =
        m_model.VideoM_VideoTitle.isEmpty() ? QStringLiteral("无标题") : m_model.VideoM_VideoTitle;
    return QStringLiteral("#娱乐视频#%1").arg(title);
}

void EntertainmentVideoWebController::viewDidLoad()
{
    PublicController::viewDidLoad();
    // The viewer id is read again at load, since it may differ from the one read in setUrlMsgId.
    m_actions->setViewerId(viewerId());
    m_bar = VideoPageBar::make(view(), QStringLiteral("视频详情"), this,
                               [this](int tag) { navClickButton(tag); });
    m_webView = VideoPageBar::makeWebView(view());
    // The filter is installed before the load, so the first navigation already goes through
    // shouldStartLoad.
    m_webView->setNavigationFilter(
        [this](const QUrl &url, WebNavigationType) { return shouldStartLoad(url); });
    WebViewFactory::clearHttpCache();
    m_webView->load(m_webUrl);
}

void EntertainmentVideoWebController::viewWillAppear(bool animated)
{
    PublicController::viewWillAppear(animated);
    // The shared bar is hidden in both viewWillAppear and viewDidAppear. It is restored only in
    // viewWillDisappear.
    VideoPageBar::hideSharedBar(this);
}

void EntertainmentVideoWebController::viewDidAppear(bool animated)
{
    PublicController::viewDidAppear(animated);
    VideoPageBar::hideSharedBar(this);
}

void EntertainmentVideoWebController::viewWillDisappear(bool animated)
{
    PublicController::viewWillDisappear(animated);
    VideoPageBar::restoreSharedBar(this);
    m_actions->hideShareView();
}

void EntertainmentVideoWebController::viewDidDisappear(bool animated)
{
    PublicController::viewDidDisappear(animated);
    // After leaving, the tint of the navigation bar is set to white.
    if (NavigationController *nav = navigationController())
        nav->navigationBar()->setTintColor(Qt::white);
}

bool EntertainmentVideoWebController::shouldStartLoad(const QUrl &url)
{
    // Addresses that are not web addresses are always refused.
    if (!WebLinkFilter::isWebAddress(url))
        return false;
    const std::optional<PageCallbackLink> link = PageCallbackLink::parse(url);
    if (!link) {
        // "param=" with text that is not JSON loads like any address; so does an ordinary one.
        return true;
    }
    // A link counts as trusted only if it is on a configured server and the current page is either
    // empty, as on the first load, or also on one. A link on a trusted server still counts as
    // untrusted when it comes from a page that is not.
    const bool trusted =
        WebLinkFilter::isTrustedServer(url) &&
        (!m_webView || m_webView->url().isEmpty() || WebLinkFilter::isTrustedServer(m_webView->url()));
    // A link with Action "70" is always swallowed. It opens the personal home only when it is
    // trusted, has a user id, and a screen maker and navigation stack exist.
    if (link->textValue(QStringLiteral("Action")) == QLatin1String("70")) {
        const QString userId = link->textValue(QStringLiteral("UserID"));
        const auto &maker = DrawerScreens::shared().personalHome;
        NavigationController *nav = navigationController();
        if (trusted && !userId.isEmpty() && maker && nav)
            nav->pushViewController(maker(userId, QString()), true);
        return false;
    }
    // Links that open as a page load whether trusted or not.
    if (link->opensAsPage())
        return true;
    // Any other callback link is swallowed. It updates the collect state only when trusted.
    if (trusted)
        m_actions->setCollectState(link->isCollection());
    return false;
}

void EntertainmentVideoWebController::navClickButton(int tag)
{
    // Tags other than share and back are ignored.
    if (tag == VideoPageBar::shareTag)
        m_actions->showVKShareView();
    else if (tag == VideoPageBar::backTag)
        WebPageSupport::backOrClose(this, m_webView);
}
