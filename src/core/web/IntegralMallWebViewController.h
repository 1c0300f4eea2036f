#pragma once

#include "core/base/PublicController.h"

#include <QPointer>

#include "platform/web/WebView.h"

// The points shop (kind 0) and the points rules (kind 1). Every new address replaces the web view
// and clears the app's cookies and page cache first.
class IntegralMallWebViewController : public PublicController
{
    Q_OBJECT
public:
    explicit IntegralMallWebViewController(QObject *parent = nullptr);

    int qdNavType() const { return m_qdNavType; }
    // Builds the bar for kind 0 ("塔墨商城") or 1 ("积分规则"); any other kind leaves the bar as it is.
    void setQdNavType(int kind);
    QString webUrl() const { return m_webUrl; }
    void setWebUrl(const QString &address);
    WebView *webView() const { return m_webView; }

    // Left button: back in the page's history, else close.
    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void createWebView();
    void applyBarHiding(bool animated);

    int m_qdNavType = 0;
    QString m_webUrl;
    QPointer<WebView> m_webView;
};
