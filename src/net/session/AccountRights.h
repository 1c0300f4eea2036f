#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The stored account rights ("Documents/AccountPermissions.plist": {"Value": the JSON text of the
// last successful rights reply, unparsed}) and the level gate that features ask before opening.
// Right codes in use: "13" photo album, "40" adding a video, "400" skin chooser.
class AccountRights
{
public:
    static QString filePath();

    // Replaces the file with {"Value": replyValue}, atomically; the reply's "Value" is kept as sent.
    static bool write(const QVariant &replyValue);

    // A copy of the first "RoleList" entry whose "RoleType", as decimal text, equals the code;
    // nothing when the file, its JSON or a match is missing.
    static std::optional<QVariantMap> AccountPermissions(const QString &code);

    // What a feature reads from its entry; an absent entry or key reads 0, so the feature is locked.
    struct Gate
    {
        bool isUnLock = false;
        int unLockNeedLevel = 0;
    };
    static Gate gate(const QString &code);

    // "未解锁该功能,%d级可解锁该功能!" with the level.
    static QString lockedMessage(int unLockNeedLevel);
};
