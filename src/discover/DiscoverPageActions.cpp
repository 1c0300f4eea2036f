/*
 * Attaches to a detail page and builds its share panel rows from the Kind and the current collect
 * state. A row tap becomes either a share or a DiscoverRequests item action, whose toasts report
 * the result. The page sets the collect state, and the done callbacks of the collect requests flip
 * it.
 */
#include "DiscoverPageActions.h"

#include "core/base/PublicController.h"
#include "core/common/ActionReplyToasts.h"
#include "core/common/CommonHelper.h"
#include "core/shell/LoginGate.h"
#include "kit/share/ShareCodes.h"
#include "platform/resources/ImageNamed.h"

DiscoverPageActions::DiscoverPageActions(PublicController *page, const Kind &kind)
    : QObject(page), m_page(page), m_kind(kind), m_panel(this), m_requests(new DiscoverRequests(this))
{
}

DiscoverPageActions::~DiscoverPageActions() = default;

void DiscoverPageActions::showVKShareView()
{
    // Rows come from a callback that reads m_webIsCollection when it runs; glyphs and titles are
    // appended in pairs so their indexes match.
    m_panel.show([this] {
        SharePanelHost::Rows rows;
        if (m_kind.collect) {
            rows.glyphs << QStringLiteral("\u201E");
            rows.titles << (m_webIsCollection != 0 ? QStringLiteral("已收藏\n") : QStringLiteral("收藏\n"));
        }
        if (m_kind.reportRow) {
            rows.glyphs << QStringLiteral("\u203A");
            rows.titles << QStringLiteral("报错\n");
        }
        return rows;
    });
}

void DiscoverPageActions::hideShareView()
{
    m_panel.hide();
}

void DiscoverPageActions::shareClickWithIndex(int, quint64 platformType)
{
    // Without a share callback, the content is empty: an empty link and empty text.
    const ShareContent content = m_share ? m_share() : ShareContent{};
    CommonHelper::shareWithContent(content.text, QString(), platformType,
                                   content.link.toString(QUrl::FullyEncoded),
                                   ImageNamed::resourcePath(QStringLiteral("分享连接图标.png")));
    m_panel.hideAfterShare();
}

void DiscoverPageActions::shareClickWithSelfDefiniton(int, int actionType)
{
    m_panel.close();
    // A row type the Kind does not offer does nothing once the panel closes; collect is reached
    // only with m_kind.collect set, which it dereferences.
    if (actionType == ShareAction::Collect && m_kind.collect)
        collect();
    else if (actionType == ShareAction::ReportError && m_kind.reportRow)
        report();
}

void DiscoverPageActions::collect()
{
    // Without a signed-in user the request would speak for nobody.
    const std::optional<QString> userId = DiscoverRequests::signedInUserId();
    if (!userId || userId->isEmpty()) {
        LoginGate::presentLogin(m_page);
        return;
    }
    // State 1 sends the second Action of the pair; any other state sends the first.
    if (m_webIsCollection == 1)
        send(m_kind.collect->second, *userId, QStringLiteral("取消收藏成功"), QStringLiteral("取消收藏失败"),
             [this] { m_webIsCollection = 0; });
    else
        send(m_kind.collect->first, *userId, QStringLiteral("收藏成功"), QStringLiteral("收藏失败"),
             [this] { m_webIsCollection = 1; });
}

void DiscoverPageActions::report()
{
    const std::optional<QString> userId = DiscoverRequests::signedInUserId();
    if (!userId || userId->isEmpty()) {
        LoginGate::presentLogin(m_page);
        return;
    }
    send(DiscoverRequests::ItemAction::ReportTutorial, *userId, QStringLiteral("报错成功"),
         QStringLiteral("报错失败"), {});
}

void DiscoverPageActions::send(DiscoverRequests::ItemAction action, const QString &userId,
                               const QString &success, const QString &failure, std::function<void()> done)
{
    // The item is whatever setItemId last gave, or empty if it was never called.
    m_requests->act(action, m_itemId, userId, actionReplyToasts(success, failure, std::move(done)));
}
