#include "PushKit.h"

#include "KitCallLog.h"

#include <QJsonDocument>
#include <QJsonObject>

void PushKitStandIn::start(quint64 accessId, const QString &accessKey)
{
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
    KitCallLog::shared().record(
        QStringLiteral("push.receipt %1")
            .arg(QString::fromUtf8(
                QJsonDocument(QJsonObject::fromVariantMap(payload)).toJson(QJsonDocument::Compact))));
}
