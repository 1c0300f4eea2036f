#pragma once

#include "DiscoverWebPage.h"

// A study-material or course page at the full address its opener gives. It acts on no callback
// link: every address that carries "param=" is refused. Its share panel offers only the
// platforms. Cookies and the page cache are cleared once, before it loads.
class KImageTextWebView : public DiscoverWebPage
{
    Q_OBJECT
public:
    explicit KImageTextWebView(const QString &sdURL, QObject *parent = nullptr);

    QUrl webUrl() const { return QUrl(m_sdURL); }
    // The page without the viewer's ID, marked for outside readers.
    QUrl shareUrl() const;
    QString shareText() const { return QStringLiteral("#资料#"); }

protected:
    void viewDidLoad() override;
    bool shouldStartLoad(const QUrl &url) override;

private:
    QString m_sdURL;
};
