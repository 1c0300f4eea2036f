/*
 * Reads and writes the session's property-list files: the login-user file that names who is signed
 * in, one profile file per user ID, and the external-account token file. Every write goes through
 * writeSessionFile with owner-only permission, and every read goes through
 * CacheController::FileDictionaryRead, so nothing is kept between calls. Profile lookups first
 * take the signed-in ID from the login-user file, optionally checking it against an identity, then
 * turn that ID into a profile path, refusing IDs that are not safe file names. Until
 * writeUserIDToFile has run, every lookup by the signed-in user finds nothing.
 */
#include "WriteHelper.h"

#include "CacheController.h"
#include "NSNullHelper.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PlistIO.h"
#include "platform/util/VariantText.h"

#include <QDateTime>

namespace {
// Keys shared by the login-user file and the profile files; "islogined" and "writeFileDate" are
// written into both.
const QString kUserID = QStringLiteral("UserID");
const QString kUserType = QStringLiteral("UserType");
const QString kIsLogined = QStringLiteral("islogined");
const QString kWriteFileDate = QStringLiteral("writeFileDate");

QString emptyText()
{
    return QString(QLatin1String(""));
}

QString tokenFilePath()
{
    return AppPaths::documentFile(QStringLiteral("tmvLoginQQUser.plist"));
}

bool writeSessionFile(const QString &path, const QVariantMap &dictionary)
{
    // Each session file is written readable by its owner only, because it carries the sign-in's
    // details.
    return PlistIO::write(path, dictionary, /*ownerOnly=*/true);
}

// The profile of whoever is signed in under that identity, if anybody is.
std::optional<QVariantMap> profileForIdentity(const std::optional<QString> &identity)
{
    const std::optional<QString> userId = WriteHelper::getUserIDWithCurrentLoginer(identity);
    if (!userId)
        return std::nullopt;
    // A signed-in user whose profile file is missing or unreadable yields an empty map, not
    // nothing, so callers can tell "nobody signed in" (nothing) from "no profile stored" (empty
    // map).
    return WriteHelper::getUserInfosFromFileWithUserID(*userId).value_or(QVariantMap());
}

// Hides the middle five of an 11-character phone: "138*****678".
QString maskedPhone(const QString &phone)
{
    // Any other length is returned unchanged; for example, a 12-character number is not masked.
    if (phone.size() != 11)
        return phone;
    return phone.left(3) + QStringLiteral("*****") + phone.right(3);
}
} // namespace

QString WriteHelper::loginUserFilePath()
{
    return AppPaths::documentFile(QStringLiteral("tmvLoginUser.plist"));
}

bool WriteHelper::isSafeUserID(const QString &userId)
{
    if (userId.isEmpty())
        return false;
    // Each UTF-16 unit is checked against ASCII ranges, so non-ASCII letters are refused as well;
    // "../a" fails at the '.', which keeps the profile path inside the documents folder.
    for (const QChar c : userId) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                        u == u'-' || u == u'_';
        if (!ok)
            return false;
    }
    return true;
}

std::optional<QString> WriteHelper::profileFilePath(const QString &userId)
{
    if (!isSafeUserID(userId))
        return std::nullopt;
    return AppPaths::documentFile(userId + QStringLiteral(".plist"));
}

bool WriteHelper::writeUserIDToFile(const QString &userId, const QString &userType)
{
    // The date is stored in UTC, and "islogined" is stored as the text "1", not as a number.
    const QVariantMap login{{kUserID, userId},
                            {kWriteFileDate, QDateTime::currentDateTimeUtc()},
                            {kIsLogined, QStringLiteral("1")},
                            {kUserType, userType}};
    return writeSessionFile(loginUserFilePath(), login);
}

std::optional<QVariantMap> WriteHelper::getUserFromFile()
{
    return CacheController::FileDictionaryRead(loginUserFilePath());
}

std::optional<QString> WriteHelper::getUserIDWithCurrentLoginer(const std::optional<QString> &identity)
{
    const std::optional<QVariantMap> login = getUserFromFile();
    if (!login)
        return std::nullopt;
    // Every sign-in stores "UserType" "1", so the stored identity is "0"; a file without it gives "-1".
    // Counted in 64 bits: the lowest int minus one still has its value.
    const QString storedIdentity =
        QString::number(qint64(VariantText::intValue(login->value(kUserType))) - 1);
    // With "UserType" "1", storedIdentity is "0": identity "0" passes, "1" gives nothing, and no
    // identity skips the check entirely.
    if (identity && *identity != storedIdentity)
        return std::nullopt;
    const QVariant userId = login->value(kUserID);
    // A login file without a usable "UserID" counts as nobody signed in.
    if (VariantText::isNull(userId))
        return std::nullopt;
    return VariantText::text(userId);
}

bool WriteHelper::writeUserInfosToFileWithDictionary(const QVariantMap &profile)
{
    // The file is named by the reply's own "UserID", so a profile for another user is stored under
    // that user, not under the signed-in one.
    const std::optional<QString> path = profileFilePath(VariantText::text(profile.value(kUserID)));
    if (!path)
        return false;
    // Nulls are made empty first, and the two marker keys are inserted last, so they overwrite any
    // keys of the same name in the reply.
    QVariantMap stored = NSNullHelper::NSNullToStringEmpty(profile);
    stored.insert(kIsLogined, QStringLiteral("1"));
    stored.insert(kWriteFileDate, QDateTime::currentDateTimeUtc());
    return writeSessionFile(*path, stored);
}

std::optional<QVariantMap> WriteHelper::getUserInfosFromFileWithUserID(const std::optional<QString> &userId)
{
    // A given ID is used as it is, even when empty; an empty ID then fails isSafeUserID and yields
    // nothing, without falling back to the signed-in user.
    const std::optional<QString> id = userId ? userId : getUserIDWithCurrentLoginer();
    if (!id)
        return std::nullopt;
    const std::optional<QString> path = profileFilePath(*id);
    if (!path)
        return std::nullopt;
    return CacheController::FileDictionaryRead(*path);
}

std::optional<QString> WriteHelper::getUserNameWithCurrentLoginer(const std::optional<QString> &identity)
{
    const std::optional<QVariantMap> profile = profileForIdentity(identity);
    // Nobody signed in, or an identity mismatch, gives empty text here, not nothing.
    if (!profile)
        return emptyText();
    const auto name = profile->constFind(QStringLiteral("Name"));
    if (name == profile->cend())
        return emptyText();
    const QString nameText = VariantText::text(*name);
    // An empty name falls back to the phone. A profile without a "Phone" key gives nothing; a null
    // phone gives empty text, which maskedPhone returns as it is because its length is not 11.
    if (!nameText.isEmpty())
        return nameText;
    const auto phone = profile->constFind(QStringLiteral("Phone"));
    if (phone == profile->cend())
        return std::nullopt;
    return maskedPhone(VariantText::isNull(*phone) ? emptyText() : VariantText::text(*phone));
}

std::optional<QString> WriteHelper::getUserPhoneWithCurrentLoginer(const std::optional<QString> &identity)
{
    const std::optional<QVariantMap> profile = profileForIdentity(identity);
    if (!profile)
        return std::nullopt;
    const QString phone = VariantText::text(profile->value(QStringLiteral("Phone")));
    return phone.isNull() ? emptyText() : phone;
}

std::optional<QString> WriteHelper::getUserHeadImgWithCurrentLoginer(const std::optional<QString> &identity)
{
    const std::optional<QVariantMap> profile = profileForIdentity(identity);
    if (!profile)
        return std::nullopt;
    const QString head = VariantText::text(profile->value(QStringLiteral("HeadImagePath")));
    // An empty head-image path is reported as none.
    if (head.isEmpty())
        return std::nullopt;
    return head;
}

std::optional<QString>
WriteHelper::getUserProfessionalWithCurrentLoginer(const std::optional<QString> &userId)
{
    // Unlike the other getters, this does not fall back to the signed-in user when no ID is given.
    if (!userId)
        return std::nullopt;
    const std::optional<QVariantMap> profile = getUserInfosFromFileWithUserID(*userId);
    if (!profile)
        return std::nullopt;
    const QVariant subject = profile->value(QStringLiteral("SubjectID"));
    if (VariantText::isNull(subject))
        return std::nullopt;
    const QString text = VariantText::text(subject);
    return text.isEmpty() ? QStringLiteral("1") : text;
}

bool WriteHelper::getUserIsVerfied(const QString &userId)
{
    const std::optional<QVariantMap> profile = getUserInfosFromFileWithUserID(userId);
    // A missing profile reads as not verified; only a "State" of 1 counts.
    return profile && VariantText::intValue(profile->value(QStringLiteral("State"))) == 1;
}

bool WriteHelper::writeUserTokenIDAndOpenID(const QString &token, const QString &openid)
{
    // The token file goes through the same owner-only write as the other session files.
    return writeSessionFile(tokenFilePath(),
                            {{QStringLiteral("token"), token}, {QStringLiteral("openid"), openid}});
}

std::optional<QVariantMap> WriteHelper::getUserTokenAndOpenID()
{
    return CacheController::FileDictionaryRead(tokenFilePath());
}
