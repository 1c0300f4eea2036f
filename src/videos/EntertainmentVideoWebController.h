#pragma once

#include "QDVideoCollectionModel.h"
#include "VideoPageActions.h"
#include "VideoPageBar.h"

#include "core/base/PublicController.h"
#include "platform/web/WebView.h"

#include <QPointer>
#include <QUrl>

class NavigationController;

// One entertainment video: the server's video page under a black bar "视频详情" with back and
// share, the share panel with collect and report (or delete, on one's own video), and the page's
// callback links. Only links on the configured servers, from a page on them, are acted on.
class EntertainmentVideoWebController : public PublicController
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
    int isCollection() const { return m_actions->collectState(); }

    // The share address and text of the video.
    QUrl shareUrl() const;
    QString shareText() const;

    // Whether the page may load a main-frame navigation; a callback link is handled here instead.
    bool shouldStartLoad(const QUrl &url);

    WebView *webView() const { return m_webView; }
    QWidget *titleBar() const { return m_bar.bar; }
    PubIconButton *backButton() const { return m_bar.back; }
    PubIconButton *shareButton() const { return m_bar.share; }
    VKShareView *shareView() const { return m_actions->shareView(); }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void navClickButton(int tag);
    QString viewerId() const;

    QDVideoCollectionModel m_model;
    QUrl m_webUrl;
    QPointer<WebView> m_webView;
    VideoPageBar m_bar;
    VideoPageActions *m_actions;
};
