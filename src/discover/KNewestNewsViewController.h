#pragma once

#include "DiscoverWebPage.h"

// "最新资讯": the server's latest-news list page. A news link of the page opens that news item's
// page after the sign-in check; the list page stays. Cookies and the page cache are cleared
// before every link decision.
class KNewestNewsViewController : public DiscoverWebPage
{
    Q_OBJECT
public:
    explicit KNewestNewsViewController(QObject *parent = nullptr);

    // The list page with the current user's ID ("UserID=" empty while there is none).
    QUrl webUrl() const;

protected:
    void viewDidLoad() override;
    bool shouldStartLoad(const QUrl &url) override;
};
