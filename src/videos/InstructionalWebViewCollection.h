#pragma once

#include "InstructionalCollectionModel.h"
#include "VideoPageActions.h"
#include "VideoPageBar.h"

#include "core/base/PublicController.h"
#include "platform/web/WebView.h"

#include <QPointer>
#include <QUrl>


// A teaching video opened from the teaching lists: the server's video page under a black bar of
// its own (back, the video's title or "视频详情", share), whose share panel offers collect plus
// delete on the viewer's own video or report on anyone else's.
class InstructionalWebViewCollection : public PublicController
{
    Q_OBJECT
public:
    explicit InstructionalWebViewCollection(QObject *parent = nullptr);
    ~InstructionalWebViewCollection() override;

    // The video to show, before the page is pushed; takes the viewer from the current user.
    void setInstructionalWebViewData(const InstructionalCollectionModel &model);
    const InstructionalCollectionModel &dataModel() const { return m_dataModel; }
    QUrl webUrl() const { return m_webUrl; }
    int webIsCollection() const { return m_actions->collectState(); }
    // Shared without the sharer's ID: the page of the video for outside readers.
    QUrl shareUrl() const;
    QString shareText() const;

    WebView *instructionWebView() const { return m_webView; }
    QWidget *navBackView() const { return m_bar.bar; }
    PubIconButton *leftButton() const { return m_bar.back; }
    PubIconButton *rightButton() const { return m_bar.share; }
    Label *titleNavView() const { return m_bar.title; }
    VKShareView *shareView() const { return m_actions->shareView(); }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void navClickButton(int tag);

    InstructionalCollectionModel m_dataModel;
    QUrl m_webUrl;
    QPointer<WebView> m_webView;
    VideoPageBar m_bar;
    VideoPageActions *m_actions;
};
