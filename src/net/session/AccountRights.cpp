/*
 * Keeps the last account-rights reply on disk as raw JSON text and answers each per-code lookup by
 * rereading and reparsing that file. gate turns a code's entry into unlock state and needed level,
 * and lockedMessage formats the text shown while a feature stays locked.
 */
#include "AccountRights.h"

#include "CacheController.h"
#include "platform/services/AppPaths.h"
#include "platform/util/VariantText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QString AccountRights::filePath()
{
    return AppPaths::documentFile(QStringLiteral("AccountPermissions.plist"));
}

bool AccountRights::write(const QVariant &replyValue)
{
    return CacheController::FileDictionaryWrite({{QStringLiteral("Value"), replyValue}}, filePath());
}

std::optional<QVariantMap> AccountRights::AccountPermissions(const QString &code)
{
    const std::optional<QVariantMap> stored = CacheController::FileDictionaryRead(filePath());
    if (!stored)
        return std::nullopt;
    // A Value that is not JSON text, or not an object with a RoleList array, leaves roles empty,
    // so the lookup falls through to nothing.
    const QJsonDocument value =
        QJsonDocument::fromJson(stored->value(QStringLiteral("Value")).toString().toUtf8());
    const QJsonArray roles = value.object().value(QStringLiteral("RoleList")).toArray();
    for (const QJsonValue &role : roles) {
        const QVariantMap entry = role.toObject().toVariantMap();
        // Only the first matching entry is returned; later entries with the same RoleType are
        // never seen.
        if (VariantText::text(entry.value(QStringLiteral("RoleType"))) == code)
            return entry;
    }
    return std::nullopt;
}

AccountRights::Gate AccountRights::gate(const QString &code)
{
    const QVariantMap entry = AccountPermissions(code).value_or(QVariantMap());
    return {VariantText::intValue(entry.value(QStringLiteral("IsUnLock"))) != 0,
            static_cast<int>(VariantText::intValue(entry.value(QStringLiteral("UnLockNeedLevel"))))};
}

QString AccountRights::lockedMessage(int unLockNeedLevel)
{
    return QStringLiteral("未解锁该功能,%1级可解锁该功能!").arg(unLockNeedLevel);
}
