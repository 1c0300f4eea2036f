/*
 * Writes a profile to the signed-in user's stored record only when its UserID matches the
 * signed-in ID and passes isSafeUserID. It stamps the current UUID first and reloads the current
 * user afterwards.
 */
#include "PersonalProfileStore.h"

#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"
#include "platform/util/VariantText.h"

namespace PersonalProfileStore {

bool storeOwnProfile(QVariantMap profile)
{
    const std::optional<QString> signedIn = WriteHelper::getUserIDWithCurrentLoginer();
    const QString userId = VariantText::text(profile.value(QStringLiteral("UserID")));
    if (!signedIn || userId != *signedIn || !WriteHelper::isSafeUserID(userId))
        return false;
    // Any UUID in the passed profile is replaced.
    profile.insert(QStringLiteral("UUID"), MyMessageObject::MySelfInfoUser()->MySelfUUID());
    if (!WriteHelper::writeUserInfosToFileWithDictionary(profile))
        return false;
    MyMessageObject::MySelfInfoUserID(userId);
    return true;
}

} // namespace PersonalProfileStore
