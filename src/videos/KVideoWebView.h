#pragma once

#include "KVideoModel.h"
#include "VideoPageActions.h"

#include "core/base/PublicController.h"
#include "platform/web/WebView.h"

#include <QPointer>
#include <QUrl>

// A teaching video opened from the search results or an advert: the server's video page under the
// standard bar (black, the video's title, back and share), whose share panel offers collecting
// only. Before it loads it clears the web storage and turns the page cache off for the run.
class KVideoWebView : public PublicController
{
    Q_OBJECT
public:
    // sdURL: the page's address without a query (the server web root and
    // "/mobileweb/webVideo/Video.html" for every caller).
    KVideoWebView(const KVideoModel &videoModel, const QUrl &sdURL, QObject *parent = nullptr);
    ~KVideoWebView() override;

    // The base address every caller passes.
    static QUrl videoPageBase();

    const KVideoModel &videoModel() const { return m_videoModel; }
    // The page address: the base with the video's and the viewer's IDs as query values.
    QUrl webUrl() const;
    int webIsCollection() const { return m_actions->collectState(); }
    QUrl shareUrl() const;
    QString shareText() const;

    WebView *webView();
    VKShareView *shareView() const { return m_actions->shareView(); }

    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    KVideoModel m_videoModel;
    QUrl m_sdURL;
    QString m_viewerId;
    QPointer<WebView> m_webView;
    VideoPageActions *m_actions;
};
