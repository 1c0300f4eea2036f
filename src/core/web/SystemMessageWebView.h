#pragma once

#include "core/base/PublicController.h"

#include <QPointer>

#include "platform/web/WebView.h"

// A titled web page (system messages, adverts of the circle page and the hot-theme list).
class SystemMessageWebView : public PublicController
{
    Q_OBJECT
public:
    // An empty title shows "系统消息".
    SystemMessageWebView(const QString &title, const QString &webUrl, QObject *parent = nullptr);

    QString navTitle() const { return m_navTitle; }
    QString webUrl() const { return m_webUrl; }
    WebView *webView() const { return m_webView; }

    // Left button: close, whatever the page's history.
    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;

private:
    QString m_navTitle;
    QString m_webUrl;
    QPointer<WebView> m_webView;
};
