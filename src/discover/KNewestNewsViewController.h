#pragma once

#include "core/base/PublicController.h"

#include <QPointer>
#include <QUrl>

class ClearingNavigation;
class WebView;

// "最新资讯": the server's latest-news list page. A news link of the page opens that news item's
// page after the sign-in check; the list page stays. Cookies and the page cache are cleared
// before every link decision.
class KNewestNewsViewController : public PublicController
{
    Q_OBJECT
public:
    explicit KNewestNewsViewController(QObject *parent = nullptr);

    // The list page with the current user's ID ("UserID=" empty while there is none).
    QUrl webUrl() const;
    WebView *webView();

    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;

private:
    bool shouldStartLoad(const QUrl &url);

    QString m_viewerId;
    QPointer<WebView> m_webView;
    ClearingNavigation *m_navigation = nullptr;
};
