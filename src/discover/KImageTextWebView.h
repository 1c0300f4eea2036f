#pragma once

#include "DiscoverPageActions.h"

#include "core/base/PublicController.h"

#include <QPointer>
#include <QUrl>

class WebView;

// A study-material or course page at the full address its opener gives. It acts on no callback
// link: every address that carries "param=" is refused. Its share panel offers only the
// platforms. Cookies and the page cache are cleared once, before it loads.
class KImageTextWebView : public PublicController
{
    Q_OBJECT
public:
    explicit KImageTextWebView(const QString &sdURL, QObject *parent = nullptr);
    ~KImageTextWebView() override;

    QUrl webUrl() const { return QUrl(m_sdURL); }
    // The page without the viewer's ID, marked for outside readers.
    QUrl shareUrl() const;
    QString shareText() const { return QStringLiteral("#资料#"); }

    WebView *webView();
    VKShareView *shareView() const { return m_actions->shareView(); }

    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    QString m_sdURL;
    QPointer<WebView> m_webView;
    DiscoverPageActions *m_actions;
};
