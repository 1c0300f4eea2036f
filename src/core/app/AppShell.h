#pragma once

#include "core/intro/GHIntroductionViewController.h"
#include "core/shell/MyWindow.h"
#include <QObject>
#include <QPointer>

class NavigationController;
class ViewController;
struct Notification;

// The window and its root as the application starts: the default skin when none is stored, the
// window, and either the intro pages (until the user once entered with "不再显示" ticked) or the
// five-tab shell. A skin change ("themeSkinNot") replaces the root by a new shell with the me tab
// selected, so every screen is built again in the new colour.
class AppShell : public QObject
{
    Q_OBJECT
public:
    static QStringList introBackgrounds()
    {
        return {QStringLiteral("UI_2_720x1280"), QStringLiteral("UI_3_720x1280")};
    }
    static constexpr int meTabIndex = 4;

    explicit AppShell(QObject *parent = nullptr);
    ~AppShell() override;

    // Default skin, skin observer, window and root; then shows the window.
    void launch();
    // The same without showing the window (start-up shows it later in its sequence).
    void prepare();

    MyWindow *window() const { return m_window; }
    // The intro pager while it is shown; nothing once the user entered.
    GHIntroductionViewController *introductionView() const { return m_introductionView; }
    // Whether the first-use marker says the intro pages were passed for good.
    static bool IsEnteredTamor();
    // A new five-tab shell with the home tab selected.
    static ViewController *createWindController();

private:
    void showIntroPages();
    void onNotificationReceived(const Notification &notification);

    QPointer<MyWindow> m_window;
    QPointer<GHIntroductionViewController> m_introductionView;
};
