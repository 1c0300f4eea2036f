#pragma once

// Wires the subsystems together: sets the makers through which the shell opens the tab roots and
// the sign-in screen, and the drawer its rows' screens. Call once, before the first window.
namespace AppScreens {
void install();
}
