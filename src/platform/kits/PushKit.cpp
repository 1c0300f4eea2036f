/*
 * Implements the push service by logging each call to the shared call log. It keeps the state
 * tests read back: the bound account, the tags, the unregistered flag and the badge number.
 * Callbacks passed as done, success or completion run synchronously inside the call. Only the
 * device token arrives later, through a queued signal.
 */
#include "PushKit.h"

#include "KitCallLog.h"

#include <QJsonDocument>
#include <QJsonObject>

void PushKitStandIn::start(quint64 accessId, const QString &accessKey)
{
    // The access key is logged masked, and nothing is stored.
    KitCallLog::shared().record(
        QStringLiteral("push.start id=%1 key=%2").arg(accessId).arg(KitCallLog::mask(accessKey)));
}

void PushKitStandIn::setAccount(const QString &account)
{
    // The account carries the sign-in's unique text after "_": keep it out of the log.
    const QString shown = account.section(QLatin1Char('_'), 0, 0);
    KitCallLog::shared().record(QStringLiteral("push.setAccount user=%1").arg(shown));
    m_account = account;
}

void PushKitStandIn::setTag(const QString &tag)
{
    KitCallLog::shared().record(QStringLiteral("push.setTag %1").arg(tag));
    // Tags stay unique, so adding one twice keeps one entry; deleteTag removes every copy.
    if (!m_tags.contains(tag))
        m_tags << tag;
}

void PushKitStandIn::deleteTag(const QString &tag)
{
    KitCallLog::shared().record(QStringLiteral("push.deleteTag %1").arg(tag));
    m_tags.removeAll(tag);
}

QString PushKitStandIn::registerDevice(const QByteArray &deviceToken)
{
    KitCallLog::shared().record(QStringLiteral("push.registerDevice"));
    m_unregistered = false;
    // Returns the token bytes as lowercase hex, two characters per byte; registering also clears
    // the unregistered flag.
    return QString::fromLatin1(deviceToken.toHex());
}

void PushKitStandIn::unregisterDevice()
{
    KitCallLog::shared().record(QStringLiteral("push.unregisterDevice"));
    m_unregistered = true;
}

void PushKitStandIn::handleLaunching(const QVariantMap &options)
{
    KitCallLog::shared().record(QStringLiteral("push.handleLaunching keys=%1")
                                    .arg(QStringList(options.keys()).join(QLatin1Char(','))));
}

void PushKitStandIn::handleReceiveNotification(const QVariantMap &payload)
{
    // The whole payload is logged as one line of compact JSON.
    KitCallLog::shared().record(
        QStringLiteral("push.receipt %1")
            .arg(QString::fromUtf8(
                QJsonDocument(QJsonObject::fromVariantMap(payload)).toJson(QJsonDocument::Compact))));
}

void PushKitStandIn::initForReregister(std::function<void()> done)
{
    KitCallLog::shared().record(QStringLiteral("push.initForReregister"));
    if (done)
        done();
}

void PushKitStandIn::registerUserNotificationSettings(const QString &category,
                                                      const QString &actionIdentifier,
                                                      const QString &actionTitle)
{
    KitCallLog::shared().record(
        QStringLiteral("push.registerUserNotificationSettings types=alert,badge,sound "
                       "category=%1 action=%2 title=%3")
            .arg(category, actionIdentifier, actionTitle));
}

void PushKitStandIn::registerForRemoteNotifications()
{
    KitCallLog::shared().record(QStringLiteral("push.registerForRemoteNotifications"));
    // Queued, so deviceTokenReady fires on a later event-loop turn, after this call returns.
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT deviceTokenReady(deviceToken()); }, Qt::QueuedConnection);
}

void PushKitStandIn::setApplicationBadgeNumber(int number)
{
    KitCallLog::shared().record(QStringLiteral("push.setApplicationBadgeNumber %1").arg(number));
    m_badge = number;
}

void PushKitStandIn::handleLaunching(const QVariantMap &options, std::function<void()> success,
                                     std::function<void()> failure)
{
    // Only success ever runs here; failure is accepted and ignored.
    Q_UNUSED(failure);
    KitCallLog::shared().record(QStringLiteral("push.handleLaunching+callbacks keys=%1")
                                    .arg(QStringList(options.keys()).join(QLatin1Char(','))));
    if (success)
        success();
}

void PushKitStandIn::handleReceiveNotification(const QVariantMap &payload, std::function<void()> success,
                                               std::function<void()> error, std::function<void()> completion)
{
    Q_UNUSED(error);
    KitCallLog::shared().record(QStringLiteral("push.receiptHandling keys=%1")
                                    .arg(QStringList(payload.keys()).join(QLatin1Char(','))));
    // success, then completion, both synchronously; error never runs.
    if (success)
        success();
    if (completion)
        completion();
}

QByteArray PushKitStandIn::deviceToken()
{
    return QByteArrayLiteral("tamor-stand-in-device-token-0001");
}
