#pragma once

#include "core/base/PublicController.h"
#include "core/web/WebPageSupport.h"

#include <QPointer>
#include <QUrl>

#include "platform/web/WebView.h"

// "用户权限": the server's page of what each level unlocks, for the level in its address. It starts
// from empty web storage with page caching off, and asks for the page on every appearance, so it
// is always fresh. Links inside it simply navigate; the left button steps back through them.
class UserRightsWebViewController : public PublicController
{
    Q_OBJECT
public:
    using Style = WebPageSupport::Style;
    static QString screenTitle() { return QStringLiteral("用户权限"); }
    static QString pagePath() { return QStringLiteral("/mobileweb/jurisdiction/jurisdiction.html"); }
    // The page at base for the level, the level as the "userLv" query value.
    static QUrl addressFor(const QString &base, const QString &level);

    explicit UserRightsWebViewController(QObject *parent = nullptr);

    void setUrl(const QUrl &url) { m_url = url; }
    QUrl url() const { return m_url; }
    WebView *webView() const { return m_webView; }

    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    QUrl m_url;
    QPointer<WebView> m_webView;
};
