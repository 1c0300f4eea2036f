/*
 * Turns taps on a video page's share panel into collect, report and delete requests, and keeps the
 * collect flag that both the page's callback links and collect replies write. The video, viewer
 * and share content set by the setters are read only when a request or share is made.
 * showVKShareView hands the panel host a row builder. A platform row shares m_share, while a
 * custom row reaches shareClickWithSelfDefiniton, which closes the panel, checks sign-in and
 * sends. Every request goes through send, which picks the teaching or plain Action set from the
 * page's Kind.
 */
#include "VideoPageActions.h"

#include "core/base/PublicController.h"
#include "core/common/ActionReplyToasts.h"
#include "core/common/CommonHelper.h"
#include "core/shell/LoginGate.h"
#include "core/web/WebPageSupport.h"
#include "kit/share/ShareCodes.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/AlertView.h"
#include "platform/web/WebView.h"

namespace {
// Only the delete confirmation carries this tag, and its click handler checks it again before
// acting.
constexpr int kVideoPageDeleteAlertTag = 10;
} // namespace

// m_requests is a child of this object, so its answers stop once this object is destroyed.
VideoPageActions::VideoPageActions(PublicController *page, const Kind &kind)
    : QObject(page), m_page(page), m_kind(kind), m_panel(this), m_requests(new VideoRequests(this))
{
}

VideoPageActions::~VideoPageActions() = default;

void VideoPageActions::setVideo(const QString &msgId, const QString &ownerId)
{
    m_msgId = msgId;
    m_ownerId = ownerId;
}

// Each accepted callback link overwrites the collect flag, replacing whatever an earlier collect
// reply set.
void VideoPageActions::watchLinks(WebView *view)
{
    WebPageSupport::filterCallbackLinks(
        view, [this](const PageCallbackLink &link) { m_webIsCollection = link.isCollection(); });
}

void VideoPageActions::showVKShareView()
{
    m_panel.show([this] {
        SharePanelHost::Rows rows{
            {QStringLiteral("\u201E")},
            {m_webIsCollection != 0 ? QStringLiteral("已收藏\n") : QStringLiteral("收藏\n")}};
        if (m_kind.rows == Rows::ByOwner) {
            // An empty viewer ID never counts as the owner, so a signed-out viewer with an empty
            // owner ID is offered report, not delete.
            const bool own = !m_viewerId.isEmpty() && m_viewerId == m_ownerId;
            rows.glyphs << (own ? QStringLiteral("\u2126") : QStringLiteral("\u2030"));
            rows.titles << (own ? QStringLiteral("删除\n") : QStringLiteral("举报\n"));
        }
        return rows;
    });
}

void VideoPageActions::hideShareView()
{
    m_panel.hide();
}

// The row index is ignored and platformType alone picks the target. The link goes fully
// percent-encoded, so a space becomes "%20".
void VideoPageActions::shareClickWithIndex(int, quint64 platformType)
{
    CommonHelper::shareWithContent(m_share.text, QString(), platformType,
                                   m_share.link.toString(QUrl::FullyEncoded), m_share.picture);
    m_panel.hideAfterShare();
}

// The stored login user and m_viewerId must both be present. If either is missing, the login
// screen is presented over the page and false tells the caller to send nothing.
bool VideoPageActions::signedInOrAsk()
{
    // Without a signed-in user the request would speak for nobody.
    if (WriteHelper::getUserIDWithCurrentLoginer().has_value() && !m_viewerId.isEmpty())
        return true;
    LoginGate::presentLogin(m_page);
    return false;
}

void VideoPageActions::shareClickWithSelfDefiniton(int, int actionType)
{
    // The panel closes before any branch, unknown action types included.
    m_panel.close();
    switch (actionType) {
    case ShareAction::Collect:
        collect();
        break;
    case ShareAction::Report:
        // Report and delete act only on ByOwner pages. On a CollectOnly page such an action type
        // falls through to nothing.
        if (m_kind.rows == Rows::ByOwner && signedInOrAsk())
            send(VideoRequests::VideoAction::Report, QStringLiteral("举报成功"), QStringLiteral("举报失败"),
                 {});
        break;
    case ShareAction::Delete:
        if (m_kind.rows == Rows::ByOwner && signedInOrAsk())
            confirmDelete();
        break;
    default:
        break;
    }
}

void VideoPageActions::collect()
{
    // State 1 means collected and leads to uncollect; any other value collects. The new flag is
    // set only by the done callback handed to send.
    if (m_webIsCollection == 1) {
        // With uncollectAsksSignIn false, uncollect goes out without a sign-in check, carrying
        // whatever m_viewerId holds.
        if (!m_kind.uncollectAsksSignIn || signedInOrAsk())
            send(VideoRequests::VideoAction::Uncollect, QStringLiteral("取消收藏成功"),
                 QStringLiteral("取消收藏失败"), [this] { m_webIsCollection = 0; });
        return;
    }
    if (signedInOrAsk())
        send(VideoRequests::VideoAction::Collect, QStringLiteral("收藏成功"), QStringLiteral("收藏失败"),
             [this] { m_webIsCollection = 1; });
}

void VideoPageActions::confirmDelete()
{
    auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("确定删除该主题?"),
                                QStringLiteral("确定"), {QStringLiteral("取消")});
    alert->setTag(kVideoPageDeleteAlertTag);
    // Acted on by the button's title, so the order of the buttons cannot turn a cancel into a delete.
    connect(alert, &AlertView::clickedButtonAtIndex, this, [this](AlertView *sender, int index) {
        // A delete with an empty message ID is dropped, since the request would name no video.
        if (sender->tag() != kVideoPageDeleteAlertTag ||
            sender->buttonTitleAtIndex(index) != QStringLiteral("确定") || m_msgId.isEmpty())
            return;
        // Once the reply handling runs the done callback, the page is closed.
        send(VideoRequests::VideoAction::Delete, QStringLiteral("删除成功"), QStringLiteral("删除失败"),
             [this] { WebPageSupport::close(m_page); });
    });
    alert->show();
}

void VideoPageActions::send(VideoRequests::VideoAction action, const QString &success, const QString &failure,
                            std::function<void()> done)
{
    // teachingVideo selects the teaching codes. Report and delete still map to the plain codes
    // inside VideoRequests.
    auto answer = actionReplyToasts(success, failure, std::move(done));
    if (m_kind.teachingVideo)
        m_requests->teachingAct(action, m_msgId, m_viewerId, answer);
    else
        m_requests->act(action, m_msgId, m_viewerId, answer);
}
