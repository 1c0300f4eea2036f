#pragma once

#include <QStringList>

// Wires the subsystems together: sets the makers through which the shell opens the tab roots and
// the sign-in screen, the drawer its rows' screens and each subsystem the screens of others. Call
// install once, before the first window, then checkMakers.
namespace AppScreens {
void install();
// The makers nothing has set, each named "Struct::maker" ("DrawerScreens::settings"); empty
// after install().
QStringList unsetMakers();
// Logs every unset maker as critical and answers false: a screen with no maker would open
// nothing when tapped, so the program must not start that way.
bool checkMakers();
} // namespace AppScreens
