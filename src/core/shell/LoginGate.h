#pragma once

#include <QString>

#include <optional>

class ViewController;

// The signed-in test of the shell and the way it offers sign-in: the sign-in screen inside its own
// navigation stack (bar tinted red 230/255, 0, 68/255), presented modally and animated.
class LoginGate
{
public:
    // Whether a non-empty user ID is stored for the identity (none, or "0" as the screens pass).
    static bool checkIsLogined(const std::optional<QString> &identity);
    // Presents the sign-in screen over from.
    static void presentLogin(ViewController *from);
};
