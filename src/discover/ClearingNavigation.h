#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class PublicController;
class QWidget;
class WebView;

// Clears the app's cookies and page cache before every navigation decision of a view. A load that
// starts while the engine still clears its cookies may send the cleared ones, so a navigation that
// is to load is cancelled and asked for again through the view, which holds it until the clearing
// is over.
class ClearingNavigation : public QObject
{
    Q_OBJECT
public:
    // decide answers whether the view may load the address (and acts on callback links).
    ClearingNavigation(WebView *view, std::function<bool(const QUrl &url)> decide);

    // A new web view at the page frame in parent whose navigations go through decide, cleared for.
    static WebView *makeWebView(QWidget *parent, std::function<bool(const QUrl &url)> decide);
    // Steps back in the view's history when it can (once a clearing that may still run is over,
    // for a view made here), otherwise pops the screen.
    static void backOrClose(PublicController *screen, WebView *view);

    // Steps back in the view's history once a clearing that may still run is over.
    void goBack();

private:
    bool filter(const QUrl &url, bool historyStep);

    QPointer<WebView> m_view;
    std::function<bool(const QUrl &url)> m_decide;
    // The address decided and asked for again, as decoded text.
    QString m_cleared;
};
