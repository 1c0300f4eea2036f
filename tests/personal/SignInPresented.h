#pragma once

// Whether the sign-in screen stands presented over the screen (or over its navigation stack), as a
// guarded entry shows it to a signed-out user.

#include "account/LoginViewController.h"
#include "platform/ui/NavigationController.h"

inline bool signInPresented(ViewController *screen)
{
    if (!screen)
        return false;
    ViewController *shown = screen->presentedViewController();
    if (!shown && screen->navigationController())
        shown = screen->navigationController()->presentedViewController();
    auto *login = qobject_cast<NavigationController *>(shown);
    return login && qobject_cast<LoginViewController *>(login->topViewController());
}
