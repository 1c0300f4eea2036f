#pragma once

#include "core/base/PublicController.h"
#include "kit/share/VKShareView.h"

#include <QPointer>
#include <QUrl>

class PageCallbackLink;
#include "platform/web/WebView.h"

// A discovery web page that follows the page's callback links: a link from the configured servers
// that does not ask for a new page is not loaded; its "Action", "IsCollection" and "ID" are kept
// and the right button becomes the share glyph. Loaded again every time the page is shown.
class WebViewVCForFind : public PublicController, public VKShareViewDelegate
{
    Q_OBJECT
public:
    explicit WebViewVCForFind(const QUrl &url, QObject *parent = nullptr);
    // The share panel lives in the window; it goes with the page.
    ~WebViewVCForFind() override;

    QUrl url() const { return m_url; }
    WebView *webView() const { return m_webView; }
    int action() const { return m_action; }
    int isCollection() const { return m_isCollection; }
    QString ID() const { return m_ID; }
    VKShareView *shareView() const { return m_shareView; }

    // Left button: back in the page's history, else close. Right button: the share panel.
    void NavButtonClick(Button *sender) override;

    // The share panel: a platform shares "分享" with the page's address; an action is only logged.
    void shareClickWithIndex(int index, quint64 platformType) override;
    void shareClickWithSelfDefiniton(int index, int actionType) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void takeCallbackLink(const PageCallbackLink &link);
    void showSharePanel();

    QUrl m_url;
    QPointer<WebView> m_webView;
    QPointer<VKShareView> m_shareView;
    int m_action = 0;
    int m_isCollection = 0;
    QString m_ID;
};
