#pragma once

#include "core/shell/TabRootController.h"
#include "platform/ui/NavigationItem.h"

#include <QPointer>
#include <QUrl>

class WebView;

// The discover tab's root ("发现"): news, academies, materials and tutorials, four server pages
// in one web view under a four-segment control; the left bar button opens the side drawer, the
// right one the current segment's search (none on news). The pages' callback links open the
// detail pages, sign-in and the advert targets. Its level-rights row opens the page on the
// application server. No swipe moves the tab.
class FindPageVC : public TabRootController
{
    Q_OBJECT
public:
    enum Segment
    {
        News,
        Academies,
        Materials,
        Tutorials,
    };

    explicit FindPageVC(QObject *parent = nullptr);

    int segment() const;
    // The page of a segment: its path on the server web root with "UserID" (empty while nobody is
    // signed in; the materials take the current user object's ID).
    QUrl pageUrl(int segment) const;
    WebView *webView();

    // The left button opens the drawer; the right one the segment's search, presented.
    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    QString levelRightsBase() const override;

private:
    void segClick(int index);
    void showSearchButton(bool shown);
    bool shouldStartLoad(const QUrl &url);
    void openDetail(const QUrl &url);

    QPointer<WebView> m_webView;
    // The bar's right items with the search button, kept while the news hide them.
    QList<BarButtonItem> m_searchItems;
};
