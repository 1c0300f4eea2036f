/*
 * Shows a teaching video opened from the teaching lists as the server's video page in a web view
 * under its own bar. setInstructionalWebViewData must run before viewDidLoad. It builds the page
 * address and feeds the video, its owner, the viewer and the share content to the
 * VideoPageActions, while viewDidLoad reads the stored title and address. Appearing hides the
 * shared bar; disappearing restores it and closes the share panel.
 */
#include "InstructionalWebViewCollection.h"

#include "core/web/WebPageSupport.h"
#include "net/session/MyMessageObject.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewFactory.h"

namespace {
// Collect, plus delete on one's own video or report on anyone else's.
const VideoPageActions::Kind kTeachingListsPage{VideoPageActions::Rows::ByOwner, true, true};
} // namespace

InstructionalWebViewCollection::InstructionalWebViewCollection(QObject *parent)
    : PublicController(parent), m_actions(new VideoPageActions(this, kTeachingListsPage))
{
    // The page reaches the bottom of the screen, over the tab bar of the tab that opens it.
    setHidesBottomBarWhenPushed(true);
}

InstructionalWebViewCollection::~InstructionalWebViewCollection() = default;

void InstructionalWebViewCollection::setInstructionalWebViewData(const InstructionalCollectionModel &model)
{
    m_dataModel = model;
    // Read when the data is set, so the page address carries whoever is signed in at that moment.
    const QString viewerId = MyMessageObject::MySelfInfoUser()->MySelfUserID();
    m_webUrl = WebPageSupport::withQueryValues(
        WebPageSupport::serverPage(QStringLiteral("/mobileweb/webVideo/Video.html")),
        {{QStringLiteral("MsgID"), model.InstructionalM_MsgID}, {QStringLiteral("UserID"), viewerId}});
    m_actions->setVideo(model.InstructionalM_MsgID, model.InstructionalM_UserID);
    m_actions->setViewerId(viewerId);
    // Share content is fixed here from the same model, so it follows the video of the latest call.
    m_actions->setShareContent({shareUrl(), shareText(), model.InstructionalM_CoverImageUrl});
}

QUrl InstructionalWebViewCollection::shareUrl() const
{
    // Unlike m_webUrl it carries no UserID and adds ExternalAccess=true.
    return WebPageSupport::withQueryValues(
        WebPageSupport::serverPage(QStringLiteral("/mobileweb/webVideo/Video.html")),
        {{QStringLiteral("MsgID"), m_dataModel.InstructionalM_MsgID},
         {QStringLiteral("ExternalAccess"), QStringLiteral("true")}});
}

QString InstructionalWebViewCollection::shareText() const
{
    const QString &title = m_dataModel.InstructionalM_VideoTitle;
    // A video titled "Scales" shares as #教学视频#Scales; an untitled one as #教学视频#无标题.
    return QStringLiteral("#教学视频#%1").arg(title.isEmpty() ? QStringLiteral("无标题") : title);
}

void InstructionalWebViewCollection::viewDidLoad()
{
    PublicController::viewDidLoad();
    const QString &title = m_dataModel.InstructionalM_VideoTitle;
    m_bar = VideoPageBar::make(view(), title.isEmpty() ? QStringLiteral("视频详情") : title, this,
                               [this](int tag) { navClickButton(tag); });
    m_webView = VideoPageBar::makeWebView(view());
    m_actions->watchLinks(m_webView);
    // Cleared right before the load so the page is requested again rather than taken from the HTTP
    // cache.
    WebViewFactory::clearHttpCache();
    m_webView->load(m_webUrl);
}

void InstructionalWebViewCollection::viewWillAppear(bool animated)
{
    PublicController::viewWillAppear(animated);
    VideoPageBar::hideSharedBar(this);
}

void InstructionalWebViewCollection::viewDidAppear(bool animated)
{
    PublicController::viewDidAppear(animated);
    VideoPageBar::hideSharedBar(this);
}

void InstructionalWebViewCollection::viewWillDisappear(bool animated)
{
    PublicController::viewWillDisappear(animated);
    VideoPageBar::restoreSharedBar(this);
    m_actions->hideShareView();
}

void InstructionalWebViewCollection::navClickButton(int tag)
{
    if (tag == VideoPageBar::shareTag)
        m_actions->showVKShareView();
    else if (tag == VideoPageBar::backTag)
        WebPageSupport::backOrClose(this, m_webView);
}
