/*
 * Carries a teaching video page's share sheet and the page's own actions. The sheet offers
 * collect, and on owner-row pages also delete for the owner or report for anyone else. Picking an
 * action closes the sheet, checks sign-in and sends the action for m_msgId and m_viewerId through
 * VideoRequests, reporting the outcome in a short alert. The collect state comes from the web
 * page's callback links, and the sheet reads it when it is built.
 */
#include "TeachingVideoPageActions.h"

#include "core/base/PublicController.h"
#include "core/common/CommonHelper.h"
#include "core/shell/LoginGate.h"
#include "core/web/WebPageSupport.h"
#include "kit/share/ShareCodes.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

namespace {
// Marks the delete confirmation so its button handler can tell that alert apart.
constexpr int kTeachingDeleteAlertTag = 10;
} // namespace

TeachingVideoPageActions::TeachingVideoPageActions(PublicController *page, Rows rows)
    : QObject(page), m_page(page), m_rows(rows), m_requests(new VideoRequests(this))
{
}

TeachingVideoPageActions::~TeachingVideoPageActions()
{
    // Deletes the sheet still held, if any.
    delete m_shareView;
}

void TeachingVideoPageActions::setVideo(const QString &msgId, const QString &ownerId)
{
    m_msgId = msgId;
    m_ownerId = ownerId;
}

void TeachingVideoPageActions::watchLinks(WebView *view)
{
    // Every callback link overwrites the collect state, so the last link the page sends wins.
    WebPageSupport::filterCallbackLinks(
        view, [this](const PageCallbackLink &link) { m_webIsCollection = link.isCollection(); });
}

void TeachingVideoPageActions::showVKShareView()
{
    // A sheet already built is shown again with the titles it was built with.
    if (m_shareView) {
        m_shareView->setHidden(false);
        return;
    }
    Window *window = Window::keyWindow();
    // With no key window nothing is built, and the next call tries again.
    if (!window)
        return;
    QStringList glyphs{QStringLiteral("\u201E")};
    // Any nonzero collect state titles the first item as already collected.
    QStringList titles{m_webIsCollection != 0 ? QStringLiteral("已收藏\n") : QStringLiteral("收藏\n")};
    if (m_rows == Rows::ByOwner) {
        // An empty viewer id never counts as the owner, so a signed-out viewer is offered report,
        // not delete.
        const bool own = !m_viewerId.isEmpty() && m_viewerId == m_ownerId;
        glyphs << (own ? QStringLiteral("\u2126") : QStringLiteral("\u2030"));
        titles << (own ? QStringLiteral("删除\n") : QStringLiteral("举报\n"));
    }
    VKShareModel model;
    model.vkImages(glyphs);
    model.vkTitles(titles);
    m_shareView = new VKShareView(window->rect(), model);
    m_shareView->setDelegate(this);
    window->addOverlay(m_shareView);
    m_shareView->setHidden(false);
}

void TeachingVideoPageActions::hideShareView()
{
    if (m_shareView)
        m_shareView->hide();
}

void TeachingVideoPageActions::closeShareView()
{
    if (!m_shareView)
        return;
    m_shareView->hide();
    // Deleted later and forgotten, so the next showVKShareView builds a fresh sheet whose titles
    // follow the current collect state.
    m_shareView->deleteLater();
    m_shareView = nullptr;
}

void TeachingVideoPageActions::shareClickWithIndex(int, quint64 platformType)
{
    // Shares the stored text, link and picture to the chosen platform, with the link fully
    // encoded.
    CommonHelper::shareWithContent(m_share.text, QString(), platformType,
                                   m_share.link.toString(QUrl::FullyEncoded), m_share.picture);
    if (m_shareView)
        m_shareView->hiddenself();
}

bool TeachingVideoPageActions::signedInOrAsk()
{
    // Without a signed-in user the request would speak for nobody.
    if (WriteHelper::getUserIDWithCurrentLoginer().has_value() && !m_viewerId.isEmpty())
        return true;
    LoginGate::presentLogin(m_page);
    return false;
}

void TeachingVideoPageActions::shareClickWithSelfDefiniton(int, int actionType)
{
    // The sheet closes whatever was picked, including actions that are not offered.
    closeShareView();
    const bool offered =
        actionType == ShareAction::Collect ||
        (m_rows == Rows::ByOwner && (actionType == ShareAction::Report || actionType == ShareAction::Delete));
    // Report and delete are honoured only on owner-row pages, and unoffered actions return before
    // any login prompt.
    if (!offered || !signedInOrAsk())
        return;
    switch (actionType) {
    case ShareAction::Collect:
        // Only a state of exactly 1 sends an uncollect, and any other value sends a collect.
        if (m_webIsCollection == 1)
            send(VideoRequests::VideoAction::Uncollect, QStringLiteral("取消收藏成功"),
                 QStringLiteral("取消收藏失败"), [this] { m_webIsCollection = 0; });
        else
            send(VideoRequests::VideoAction::Collect, QStringLiteral("收藏成功"), QStringLiteral("收藏失败"),
                 [this] { m_webIsCollection = 1; });
        break;
    case ShareAction::Report:
        // A report changes no local state, so it has no done step.
        send(VideoRequests::VideoAction::Report, QStringLiteral("举报成功"), QStringLiteral("举报失败"), {});
        break;
    case ShareAction::Delete:
        // Deleting waits for the user to confirm in the alert.
        confirmDelete();
        break;
    default:
        break;
    }
}

void TeachingVideoPageActions::confirmDelete()
{
    auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("确定删除该主题?"),
                                QStringLiteral("确定"), {QStringLiteral("取消")});
    alert->setTag(kTeachingDeleteAlertTag);
    // Acted on by the button's title, so the order of the buttons cannot turn a cancel into a delete.
    connect(alert, &AlertView::clickedButtonAtIndex, this, [this](AlertView *sender, int index) {
        // A click from another alert, a button other than the confirm title, or a page with no
        // message id sends nothing.
        if (sender->tag() != kTeachingDeleteAlertTag ||
            sender->buttonTitleAtIndex(index) != QStringLiteral("确定") || m_msgId.isEmpty())
            return;
        send(VideoRequests::VideoAction::Delete, QStringLiteral("删除成功"), QStringLiteral("删除失败"),
             [this] { WebPageSupport::close(m_page); });
    });
    alert->show();
}

void TeachingVideoPageActions::send(VideoRequests::VideoAction action, const QString &success,
                                    const QString &failure, std::function<void()> done)
{
    m_requests->teachingAct(action, m_msgId, m_viewerId,
                            [success, failure, done](const VideoRequests::PlainResult &result) {
                                // No reply shows the failure text. A reply that is not a success
                                // stays silent. A success runs done before the success alert, so
                                // local state is updated first.
                                if (!result.replied) {
                                    CommonHelper::showAlertWithMsg(failure, 1);
                                    return;
                                }
                                if (!result.succeeded())
                                    return;
                                if (done)
                                    done();
                                CommonHelper::showAlertWithMsg(success, 1);
                            });
}
