#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// The login-user file (who is signed in) and the per-user profile files, in the documents folder.
// Nothing is kept in memory: every call reads or writes the files whole. Both files carry the
// sign-in's unique text, so they are written readable by their owner only.
class WriteHelper
{
public:
    // "Documents/tmvLoginUser.plist" under the home folder.
    static QString loginUserFilePath();
    // "Documents/" + UserID + ".plist"; nothing for an ID that is not safe as a file name.
    static std::optional<QString> profileFilePath(const QString &userId);
    // Server-supplied IDs name files: only letters, digits, "-" and "_" are accepted.
    static bool isSafeUserID(const QString &userId);

    // Writes {"UserID", "writeFileDate" = now, "islogined" = "1", "UserType" = userType}.
    static bool writeUserIDToFile(const QString &userId, const QString &userType);
    // The login-user file, or nothing when it is missing or unreadable.
    static std::optional<QVariantMap> getUserFromFile();
    // The signed-in user's ID when no identity is given or it equals the stored one ("UserType"
    // minus 1); nothing otherwise or when nobody is signed in.
    static std::optional<QString> getUserIDWithCurrentLoginer(const std::optional<QString> &identity = {});

    // Stores a profile reply under its own "UserID", nulls made empty text, with "islogined" = "1"
    // and "writeFileDate" = now. Refused (false) when the ID is missing or unsafe.
    static bool writeUserInfosToFileWithDictionary(const QVariantMap &profile);
    // The profile of that user, or of the signed-in user when no ID is given; nothing when missing.
    static std::optional<QVariantMap>
    getUserInfosFromFileWithUserID(const std::optional<QString> &userId = {});

    // Display name: "Name", or for a user without one the phone with its middle five digits hidden.
    static std::optional<QString> getUserNameWithCurrentLoginer(const std::optional<QString> &identity = {});
    static std::optional<QString> getUserPhoneWithCurrentLoginer(const std::optional<QString> &identity = {});
    static std::optional<QString>
    getUserHeadImgWithCurrentLoginer(const std::optional<QString> &identity = {});
    // Takes a UserID (not an identity): the profile's "SubjectID", "1" when it is empty text.
    static std::optional<QString> getUserProfessionalWithCurrentLoginer(const std::optional<QString> &userId);
    static bool getUserIsVerfied(const QString &userId);

    // The external-account token file "Documents/tmvLoginQQUser.plist": {"token", "openid"}.
    static bool writeUserTokenIDAndOpenID(const QString &token, const QString &openid);
    static std::optional<QVariantMap> getUserTokenAndOpenID();
};
