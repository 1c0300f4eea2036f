#pragma once

#include "core/base/PublicController.h"

#include <QPointer>

#include "platform/web/WebView.h"

// A titled web page whose callback links are not followed: such a link loads only when it asks
// for a new page ("NewTab" "1").
class publicWebViewController : public PublicController
{
    Q_OBJECT
public:
    // An empty title shows "塔墨维".
    publicWebViewController(const QString &title, const QString &webUrl, QObject *parent = nullptr);

    QString navTitle() const { return m_navTitle; }
    QString webUrl() const { return m_webUrl; }
    WebView *webView() const { return m_webView; }

    // Left button: back in the page's history, else close.
    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;

private:
    QString m_navTitle;
    QString m_webUrl;
    QPointer<WebView> m_webView;
};
