/*
 * Push-kit setup: it derives the kit's numeric access identity from configuration, maps the stored
 * user status to a device tag, and registers for notifications with or without the invite
 * category. registerPushHubSDK is the entry point and runs its steps in order: it starts the kit,
 * sends the sign-in notice and binds the account, sets the tag, installs the re-registration hook,
 * then handles the launch options and clears the badge.
 */
#include "CommonHelperNet.h"

#include "net/session/CacheController.h"
#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"
#include "platform/kits/Kits.h"
#include "platform/kits/PushKit.h"
#include "platform/services/AppConfig.h"

#include <QtDebug>

quint64 CommonHelperNet::pushAccessId()
{
    const QString configured = AppConfig::instance().kitKey(QStringLiteral("push"));
    bool numeric = false;
    // toULongLong accepts only a whole unsigned number, so "123" gives 123, while "123a" or an
    // empty value falls through to the hash.
    const quint64 id = configured.toULongLong(&numeric);
    if (numeric)
        return id;
    // A configured name that is not a number still gives the same identity on every run (FNV-1a).
    quint64 hash = 14695981039346656037ULL;
    for (const char byte : configured.toUtf8()) {
        // quint8 keeps bytes above 0x7F from sign-extending where char is signed, so the same text
        // hashes alike on every compiler.
        hash ^= quint8(byte);
        hash *= 1099511628211ULL;
    }
    return hash;
}

QString CommonHelperNet::deviceTagName()
{
    // No stored dictionary and no status both read as empty text, which matches no case and gives
    // no tag.
    const QString status =
        CacheController::MySelectDic().value_or(QVariantMap()).value(QStringLiteral("status")).toString();
    if (status == QLatin1String("0"))
        return QStringLiteral("UserType_1");
    if (status == QLatin1String("1"))
        return QStringLiteral("UserType_2");
    if (status == QLatin1String("2"))
        return QStringLiteral("UserType_3");
    return QString();
}

void CommonHelperNet::registerPush()
{
    PushKit &push = Kits::push();
    // Empty category, action and title register without a category.
    push.registerUserNotificationSettings(QString(), QString(), QString());
    push.registerForRemoteNotifications();
}

void CommonHelperNet::registerPushForIOS8()
{
    PushKit &push = Kits::push();
    push.registerUserNotificationSettings(notificationCategory(), acceptActionIdentifier(),
                                          QStringLiteral("Accept"));
    push.registerForRemoteNotifications();
}

void CommonHelperNet::registerPushHubSDK(const std::optional<QVariantMap> &launchOptions)
{
    PushKit &push = Kits::push();
    push.start(pushAccessId(), AppConfig::instance().kitKey(QStringLiteral("pushSecret")));

    if (const std::optional<QString> userId = WriteHelper::getUserIDWithCurrentLoginer()) {
        const MyMessageObject::Ptr me = MyMessageObject::MySelfInfoUserID(*userId);
        const QString uuid = me->MySelfUUID();
        // Only a user with a non-empty stored UUID is announced and bound: the notice carries the
        // UUID as its login hash, and the account is the ID and UUID joined by an underscore, e.g.
        // "42_ABC".
        if (!uuid.isEmpty()) {
            tellserverimloginedWithUserID(*userId, nullptr, uuid);
            push.setAccount(*userId + QLatin1Char('_') + uuid);
        }
    }

    if (const QString tag = deviceTagName(); !tag.isEmpty())
        push.setTag(tag);

    // Systems before the category-based registration are not supported here.
    push.initForReregister([] {
        // The hook registers again only while the kit reports itself registered, so once it has
        // unregistered the hook does nothing.
        if (!Kits::push().isUnregistered())
            registerPushForIOS8();
    });

    const QVariantMap options = launchOptions.value_or(QVariantMap());
    // handleLaunching runs twice with the same options: once plain before the badge is cleared,
    // and once after, with callbacks that only log the outcome.
    push.handleLaunching(options);
    push.setApplicationBadgeNumber(0);
    push.handleLaunching(
        options, [] { qDebug() << "[push] launch handled"; },
        [] { qDebug() << "[push] launch handling failed"; });
}
