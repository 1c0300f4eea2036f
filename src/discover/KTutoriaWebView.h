#pragma once

#include "DiscoverWebPage.h"

// The page of one news item or image-text tutorial: the server's page under a bar with back and
// share. The share panel collects or takes back the item and, on tutorials, reports an error in
// it; the page reports whether the item is collected through its callback links, and a link can
// open a user's home page. Cookies and the page cache are cleared before every link decision.
class KTutoriaWebView : public DiscoverWebPage
{
    Q_OBJECT
public:
    // sdURL: the news or tutorial detail page on the server web root, or the address of the
    // callback link that opened the page (query included).
    KTutoriaWebView(const QString &newsID, const QString &sdURL, QObject *parent = nullptr);

    QString newsID() const { return m_newsID; }
    QString sdURL() const { return m_sdURL; }
    // News when the address names the news detail page; a tutorial otherwise.
    bool isNews() const { return isNewsAddress(m_sdURL); }
    static bool isNewsAddress(const QString &sdURL);
    // The page address: sdURL with "NewsId" and "UserID" set in its query.
    QUrl webUrl() const;
    QUrl shareUrl() const;
    QString shareText() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool shouldStartLoad(const QUrl &url) override;

private:
    bool sharesNews() const;

    QString m_newsID;
    QString m_sdURL;
};
