#include "LoginGate.h"

#include "ShellScreens.h"
#include "kit/ui/Palette.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

bool LoginGate::checkIsLogined(const std::optional<QString> &identity)
{
    const std::optional<QString> userId = WriteHelper::getUserIDWithCurrentLoginer(identity);
    return userId && !userId->isEmpty();
}

void LoginGate::presentLogin(ViewController *from)
{
    const auto &makeLogin = ShellScreens::shared().login;
    if (!from || !makeLogin)
        return;
    // The tint goes on the bar before the sign-in screen loads; that screen may set its own.
    auto *nav = new NavigationController;
    nav->loadViewIfNeeded();
    nav->navigationBar()->setBarTintColor(Palette::themeRed);
    nav->setViewControllers({makeLogin()});
    from->presentViewController(nav, true);
}
