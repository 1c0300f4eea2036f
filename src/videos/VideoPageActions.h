#pragma once

#include "VideoRequests.h"

#include "kit/share/SharePanelHost.h"
#include "kit/share/VKShareView.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class PublicController;
class WebView;

// What the video pages do besides showing the server's page: the collect state that the page's
// callback links and the collect replies keep, the share panel with its action rows, and the
// requests those rows send. Collecting, reporting and deleting ask for sign-in first; deleting asks
// for confirmation.
class VideoPageActions : public QObject, public VKShareViewDelegate
{
    Q_OBJECT
public:
    // What a platform row shares.
    struct ShareContent
    {
        QUrl link;
        QString text;
        QString picture;
    };
    // Which action rows a page offers besides collect.
    enum class Rows
    {
        CollectOnly,
        ByOwner, // delete on the viewer's own video, report on anyone else's
    };
    // What differs between the pages; each page fills one in.
    struct Kind
    {
        Rows rows = Rows::CollectOnly;
        // Taking a collected video back asks for sign-in too.
        bool uncollectAsksSignIn = true;
        // Collect and uncollect go as a teaching video's (their own Actions).
        bool teachingVideo = true;
    };

    VideoPageActions(PublicController *page, const Kind &kind);
    ~VideoPageActions() override;

    // The video (its ID and uploader) and the viewer the requests speak for.
    void setVideo(const QString &msgId, const QString &ownerId);
    void setViewerId(const QString &viewerId) { m_viewerId = viewerId; }
    void setShareContent(const ShareContent &content) { m_share = content; }

    // Decides the view's navigations: a callback link loads only with "NewTab" "1"; any other is
    // refused, and one from the configured servers sets the collect state from "IsCollection".
    void watchLinks(WebView *view);
    // Builds the panel from the current state and owner, or shows the kept one again.
    void showVKShareView();
    void hideShareView();

    int collectState() const { return m_webIsCollection; }
    void setCollectState(int state) { m_webIsCollection = state; }
    VKShareView *shareView() const { return m_panel.view(); }

    void shareClickWithIndex(int index, quint64 platformType) override;
    void shareClickWithSelfDefiniton(int index, int actionType) override;

private:
    bool signedInOrAsk();
    void collect();
    void confirmDelete();
    void send(VideoRequests::VideoAction action, const QString &success, const QString &failure,
              std::function<void()> done);

    PublicController *m_page;
    Kind m_kind;
    QString m_msgId;
    QString m_ownerId;
    QString m_viewerId;
    ShareContent m_share;
    int m_webIsCollection = 0;
    SharePanelHost m_panel;
    VideoRequests *m_requests;
};
