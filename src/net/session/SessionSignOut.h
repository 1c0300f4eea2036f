#pragma once

#include <functional>

// Signing out on this device. The session files are handled here; what the outside kits must
// forget (held QQ and Sina Weibo authorisations, the push device, the analytics profile) is a hook
// that start-up installs once those kits exist. The server notice is not part of it: callers send
// it first, while the user ID is still stored.
class SessionSignOut
{
public:
    using KitCleanup = std::function<void()>;

    // Replaces the kit clean-up; an empty function means there is nothing outside the files to do.
    static void setKitCleanup(KitCleanup cleanup);

    // Deletes the signed-in user's profile file, then the login-user file, and marks the stored
    // circle list stale. Missing files and errors are ignored; the identity file, the first-use
    // marker and the current user stay.
    static void removeLoginUserInfos();

    // The shared sign-out clean-up: removeLoginUserInfos, then the kit clean-up.
    static void signOut();
};
