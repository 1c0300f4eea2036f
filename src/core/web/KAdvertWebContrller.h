#pragma once

#include "core/base/PublicController.h"

#include <QPointer>

#include "platform/web/WebView.h"

// The web page of an advert: no title, the whole screen, cookies and page cache cleared first.
class KAdvertWebContrller : public PublicController
{
    Q_OBJECT
public:
    explicit KAdvertWebContrller(const QString &siteUrl, QObject *parent = nullptr);

    QString siteUrl() const { return m_siteUrl; }
    // Made on first use.
    WebView *webView();

    // Left button: back in the page's history, else close.
    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;

private:
    QString m_siteUrl;
    QPointer<WebView> m_webView;
};
