/*
 * Owns the application window and chooses its root. prepare ensures a skin, observes skin changes,
 * creates the window, and roots it in the tab shell once the first-use marker says the app was
 * entered. Otherwise it roots the window in a navigation stack holding the intro pager. launch is
 * prepare followed by showing the window.
 */
#include "AppShell.h"

#include "core/intro/GHIntroductionViewController.h"
#include "core/shell/MyWindow.h"
#include "core/shell/QDTabBarController.h"
#include "core/shell/StatusType.h"
#include "core/skin/SkinTheme.h"
#include "net/session/CacheController.h"
#include "platform/services/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

AppShell::AppShell(QObject *parent) : QObject(parent) {}

AppShell::~AppShell()
{
    // The window has no QObject parent, so the shell deletes it. If it was already destroyed, the
    // QPointer gives null and the delete does nothing.
    delete m_window.data();
}

bool AppShell::IsEnteredTamor()
{
    return CacheController::MyIsUsedApp();
}

ViewController *AppShell::createWindController()
{
    return StatusType::createWindController();
}

void AppShell::launch()
{
    prepare();
    m_window->makeKeyAndVisible();
}

void AppShell::prepare()
{
    SkinTheme::ensureDefault();
    NotificationCenter::defaultCenter().addObserver(
        this, SkinTheme::changedNotification(),
        [this](const Notification &note) { onNotificationReceived(note); });
    m_window = new MyWindow;
    if (IsEnteredTamor())
        m_window->setRootViewController(createWindController());
    else
        showIntroPages();
}

void AppShell::showIntroPages()
{
    auto *intro = new GHIntroductionViewController({QString(), QString()}, introBackgrounds());
    m_introductionView = intro;
    auto *nav = new NavigationController(intro);
    nav->setNavigationBarHidden(true);
    // As with a hidden bar on the phone, the stack offers no back-swipe to the pager.
    nav->setBackSwipeEnabled(false);
    // Hides the pager only if its view was loaded. It then clears the pointer, so introductionView
    // reports nothing from then on.
    intro->setDidSelectedEnter([this] {
        if (m_introductionView && m_introductionView->isViewLoaded())
            m_introductionView->view()->hide();
        m_introductionView = nullptr;
    });
    m_window->setRootViewController(nav);
}

void AppShell::onNotificationReceived(const Notification &notification)
{
    // Ignores other notification names and any change that arrives after the window is gone.
    if (notification.name != SkinTheme::changedNotification() || !m_window)
        return;
    m_window->setRootViewController(nullptr);
    auto *shell = StatusType::createWindController();
    // meTabIndex 4 is the fifth of the five tabs, counted from zero.
    shell->setSelectedIndex(meTabIndex);
    m_window->setRootViewController(shell);
}
