#pragma once

#include "DiscoverPageActions.h"

#include "core/base/PublicController.h"

#include <QPointer>
#include <QUrl>

class WebView;

// What the discover part's web page screens share: one web view under the bar, whose every
// navigation the page decides; back steps through the page's history before it pops the screen;
// share opens the page's share panel.
class DiscoverWebPage : public PublicController
{
    Q_OBJECT
public:
    struct Setup
    {
        DiscoverPageActions::Kind actions;
        // The right button opens the share panel.
        bool shares = true;
        // Cookies and the page cache are cleared before every navigation decision.
        bool clearsBeforeEachDecision = true;
    };

    ~DiscoverWebPage() override;

    WebView *webView();
    VKShareView *shareView() const { return m_actions->shareView(); }
    int webIsCollection() const { return m_actions->collectState(); }

    // Tag 110 goes back or pops the screen, tag 112 opens the share panel.
    void NavButtonClick(Button *sender) override;

protected:
    DiscoverWebPage(const Setup &setup, QObject *parent);

    // Whether the view may load the address; acts on the page's callback links.
    virtual bool shouldStartLoad(const QUrl &url) = 0;

    // Takes the current user's ID for the page's address.
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    // The bar: the title, back "<" in red and, on a page that shares, share "p" in red.
    void buildBar(const QString &title, const QColor &titleColor);
    QString viewerId() const { return m_viewerId; }
    DiscoverPageActions *actions() const { return m_actions; }

private:
    Setup m_setup;
    QString m_viewerId;
    QPointer<WebView> m_webView;
    DiscoverPageActions *m_actions;
};
