/*
 * Signs out by deleting the session user's profile file and then the login-user file, marking the
 * circle list stale, and finally running the optional cleanup hook registered through
 * setKitCleanup.
 */
#include "SessionSignOut.h"

#include "SessionCircleList.h"
#include "WriteHelper.h"
#include "platform/services/PlistIO.h"

namespace {
SessionSignOut::KitCleanup &kitCleanup()
{
    // A function-local static: the hook is empty until setKitCleanup runs, and each later call
    // replaces it.
    static SessionSignOut::KitCleanup cleanup;
    return cleanup;
}
} // namespace

void SessionSignOut::setKitCleanup(KitCleanup cleanup)
{
    kitCleanup() = std::move(cleanup);
}

void SessionSignOut::removeLoginUserInfos()
{
    // The ID must be read before the login-user file goes.
    if (const std::optional<QString> userId = WriteHelper::getUserIDWithCurrentLoginer()) {
        if (const std::optional<QString> profile = WriteHelper::profileFilePath(*userId))
            PlistIO::remove(*profile);
    }
    PlistIO::remove(WriteHelper::loginUserFilePath());
    SessionCircleList::markStale();
}

void SessionSignOut::signOut()
{
    removeLoginUserInfos();
    // With no hook registered, nothing more happens; the files are removed either way.
    if (const KitCleanup &cleanup = kitCleanup())
        cleanup();
}
