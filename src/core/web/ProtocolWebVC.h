#pragma once

#include "core/base/MasterForMyController.h"

#include <QPointer>
#include <QUrl>

#include "platform/web/WebView.h"

// The user agreement; loaded again every time the page is shown.
class ProtocolWebVC : public MasterForMyController
{
    Q_OBJECT
public:
    explicit ProtocolWebVC(const QUrl &url, QObject *parent = nullptr);

    QUrl url() const { return m_url; }
    WebView *webView() const { return m_webView; }

    // Left button: close.
    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QUrl m_url;
    QPointer<WebView> m_webView;
};
