#pragma once

#include "QDVideoCollectionModel.h"
#include "VideoRequests.h"

#include "core/base/PublicController.h"
#include "kit/share/VKShareView.h"

#include <QPointer>
#include <QUrl>

class AlertView;
class Label;
class NavigationController;
class PubIconButton;
#include "platform/web/WebView.h"

// One entertainment video: the server's video page under a black bar "视频详情" with back and
// share, the share panel with collect and report (or delete, on one's own video), and the page's
// callback links. Only links on the configured servers, from a page on them, are acted on.
class EntertainmentVideoWebController : public PublicController, public VKShareViewDelegate
{
    Q_OBJECT
public:
    explicit EntertainmentVideoWebController(QObject *parent = nullptr);
    ~EntertainmentVideoWebController() override;

    // Pushes the page of the video on nav, animated (nothing without a stack).
    static void push(NavigationController *nav, const QDVideoCollectionModel &model);

    // The video to show; before the view loads.
    void setUrlMsgId(const QDVideoCollectionModel &model);
    const QDVideoCollectionModel &dataModel() const { return m_model; }
    QUrl webUrl() const { return m_webUrl; }
    int isCollection() const { return m_isCollection; }

    // The share address and text of the video.
    QUrl shareUrl() const;
    QString shareText() const;

    // Whether the page may load a main-frame navigation; a callback link is handled here instead.
    bool shouldStartLoad(const QUrl &url);

    WebView *webView() const { return m_webView; }
    QWidget *titleBar() const { return m_titleBar; }
    PubIconButton *backButton() const { return m_back; }
    PubIconButton *shareButton() const { return m_share; }
    VKShareView *shareView() const { return m_shareView; }

    void shareClickWithIndex(int index, quint64 platformType) override;
    void shareClickWithSelfDefiniton(int index, int actionType) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void hideSharedBar();
    void navClickButton(int tag);
    void showVKShareView();
    void closeShareView();
    void showDeleteAlert();
    void send(VideoRequests::VideoAction action, const QString &success, const QString &failure,
              std::function<void()> done);
    QString viewerId() const;

    QDVideoCollectionModel m_model;
    QUrl m_webUrl;
    int m_isCollection = 0;
    QPointer<WebView> m_webView;
    QWidget *m_titleBar = nullptr;
    PubIconButton *m_back = nullptr;
    PubIconButton *m_share = nullptr;
    QPointer<VKShareView> m_shareView;
    VideoRequests *m_requests = nullptr;
};
