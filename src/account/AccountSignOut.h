#pragma once

#include <QObject>

// The outside-kit part of signing out on the account screens: held QQ and Sina Weibo
// authorisations are cancelled and the push device is unregistered unless the push kit already
// reports it unregistered. The session files and the server notice are the callers' steps.
class AccountSignOut
{
public:
    static void forgetExternalAccountsAndPushDevice();
    // The sign-out notice (Action "1501" with an empty "LoginHash") for the stored user, whose
    // answer nobody reads; nothing when nobody is signed in.
    static void tellServer();
};
