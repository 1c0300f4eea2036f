#pragma once

#include "DiscoverRequests.h"

#include "kit/share/SharePanelHost.h"
#include "kit/share/VKShareView.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class PublicController;

// What the discover detail pages do besides showing the server's page: the collect state the
// page reports and the collect replies keep, the share panel with its action rows, and the
// requests those rows send. Every action row asks for sign-in first while nobody is signed in.
class DiscoverPageActions : public QObject, public VKShareViewDelegate
{
    Q_OBJECT
public:
    // What a platform row shares.
    struct ShareContent
    {
        QUrl link;
        QString text;
    };
    // The action rows a page offers and the Actions they send.
    struct Kind
    {
        std::optional<std::pair<DiscoverRequests::ItemAction, DiscoverRequests::ItemAction>> collect;
        bool reportRow = false;
    };

    DiscoverPageActions(PublicController *page, const Kind &kind);
    ~DiscoverPageActions() override;

    void setItemId(const QString &itemId) { m_itemId = itemId; }
    // Asked at every platform share, so that it reads the page's latest state.
    void setShareContent(std::function<ShareContent()> content) { m_share = std::move(content); }

    // Builds the panel from the current state, or shows the kept one again.
    void showVKShareView();
    void hideShareView();

    int collectState() const { return m_webIsCollection; }
    void setCollectState(int state) { m_webIsCollection = state; }
    VKShareView *shareView() const { return m_panel.view(); }

    void shareClickWithIndex(int index, quint64 platformType) override;
    void shareClickWithSelfDefiniton(int index, int actionType) override;

private:
    void collect();
    void report();
    void send(DiscoverRequests::ItemAction action, const QString &userId, const QString &success,
              const QString &failure, std::function<void()> done);

    PublicController *m_page;
    Kind m_kind;
    QString m_itemId;
    std::function<ShareContent()> m_share;
    int m_webIsCollection = 0;
    SharePanelHost m_panel;
    DiscoverRequests *m_requests;
};
