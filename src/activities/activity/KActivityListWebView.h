#pragma once

#include "core/base/PublicController.h"
#include "platform/web/WebView.h"

#include <QPointer>
#include <QUrl>

// "活动详情": an activity's web page. Every link the page follows loads in it; the left button
// steps back through the pages visited in it, then closes the screen.
class KActivityListWebView : public PublicController
{
    Q_OBJECT
public:
    explicit KActivityListWebView(const QString &url, QObject *parent = nullptr);

    // Whether an address may be opened here: http or https with a host. Other addresses (the
    // server's OpenUrl or an advert's BusinessID) open nothing.
    static bool opens(const QUrl &url);

    QString alURL() const { return m_alURL; }
    WebView *webView() const { return m_webView; }

    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;

private:
    QString m_alURL;
    QPointer<WebView> m_webView;
};
