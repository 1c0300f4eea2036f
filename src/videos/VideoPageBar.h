#pragma once

#include <QObject>
#include <QString>

#include <functional>

class Label;
class PubIconButton;
class QWidget;
class ViewController;
class WebView;

// The black bar the video pages draw in place of the shared one: back "<" (tag 100), a bold white
// title and share "p" (tag 101) on a black strip at y 20, 44 high, across the screen; the page
// below it scrolls without indicators.
struct VideoPageBar
{
    static constexpr int backTag = 100;
    static constexpr int shareTag = 101;

    QWidget *bar = nullptr;
    PubIconButton *back = nullptr;
    Label *title = nullptr;
    PubIconButton *share = nullptr;

    // Blackens the page's view and builds the bar in it; a tap on back or share reports its tag to
    // onTap while receiver lives.
    static VideoPageBar make(QWidget *view, const QString &title, QObject *receiver,
                             std::function<void(int tag)> onTap);
    // The web view under the bar, to the bottom of the screen.
    static WebView *makeWebView(QWidget *view);
    // While the page shows: the shared bar hidden (not animated), tinted black, light status text.
    static void hideSharedBar(ViewController *page);
    // Leaving: the shared bar tinted white and shown again (animated), dark status text.
    static void restoreSharedBar(ViewController *page);
};
