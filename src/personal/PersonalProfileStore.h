#pragma once

#include <QVariantMap>

// The signed-in user's stored profile, as the personal screens write it back.
namespace PersonalProfileStore {

// Stores a profile only when it is the signed-in user's own under an ID that is safe as a file
// name, with the current user's "UUID", and reloads the current user object from it. True when
// stored.
bool storeOwnProfile(QVariantMap profile);

} // namespace PersonalProfileStore
