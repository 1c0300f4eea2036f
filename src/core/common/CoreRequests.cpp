#include "CoreRequests.h"

#include "net/request/SessionClient.h"
#include "net/session/WriteHelper.h"
#include "platform/util/VariantText.h"

namespace {
CoreRequests::Record readDrawerRecord(const ParsedReply &reply)
{
    CoreRequests::Record record;
    record.nullBody = reply.text().trimmed() == QLatin1String("null");
    record.code = VariantText::intValue(reply.field(QStringLiteral("Code")));
    record.valueIsNull =
        reply.hasField(QStringLiteral("Value")) && VariantText::isNull(reply.field(QStringLiteral("Value")));
    record.value = reply.valueObject().value_or(QVariantMap());
    return record;
}

QVariantMap coreUserParam(const QString &userId)
{
    return {{QStringLiteral("UserID"), userId}};
}
} // namespace

CoreRequests::CoreRequests(QObject *owner, SessionClient *client)
    : QObject(owner), m_client(client ? client : new SessionClient(this))
{
}

OutgoingAction CoreRequests::profileAction(const QString &userId)
{
    return {QStringLiteral("1020"), coreUserParam(userId), {}};
}

OutgoingAction CoreRequests::levelAction(const QString &userId)
{
    return {QStringLiteral("1101"), coreUserParam(userId), {}};
}

OutgoingAction CoreRequests::newsAction(const QString &userId)
{
    return {QStringLiteral("1300"), coreUserParam(userId), {}};
}

OutgoingAction CoreRequests::followAction(const QString &attUserId, const QString &selfUserId, bool follow)
{
    return {follow ? QStringLiteral("3003") : QStringLiteral("3004"),
            QVariantMap{{QStringLiteral("AttUserID"), attUserId}, {QStringLiteral("UserID"), selfUserId}},
            SendOptions::inFlight(QStringLiteral("user-follow:") + attUserId)};
}

OutgoingAction CoreRequests::positionAction(const QString &userId, double latitude, double longitude,
                                            const QString &address)
{
    QVariantMap param{{QStringLiteral("longitude"), QString::asprintf("%f", longitude)},
                      {QStringLiteral("latitude"), QString::asprintf("%f", latitude)},
                      {QStringLiteral("coord_type"), QStringLiteral("3")}};
    if (!userId.isEmpty())
        param.insert(QStringLiteral("UserID"), userId);
    if (!address.isEmpty())
        param.insert(QStringLiteral("address"), address);
    return {QStringLiteral("7801"), param, {}};
}

bool CoreRequests::versionSettings(Answer<SettingsResult> answer)
{
    return m_client->send(QStringLiteral("8900"), std::nullopt, [answer](const ParsedReply &reply) {
        answer(SettingsResult::from(reply, [](const ParsedReply &r) {
            return Settings{r.valueText(), r.value().isValid()};
        }));
    });
}

bool CoreRequests::reloadProfile(const QString &userId)
{
    return m_client->send(profileAction(userId), SessionClient::Done{});
}

bool CoreRequests::accountRights(const QString &userId, Answer<RightsResult> answer)
{
    return m_client->send(QStringLiteral("8100"), coreUserParam(userId), [answer](const ParsedReply &reply) {
        answer(RightsResult::fromObjectReply(
            reply, [](const ParsedReply &r) { return r.field(QStringLiteral("Value")); }));
    });
}

bool CoreRequests::drawerPoints(const QString &userId, Answer<RecordResult> answer)
{
    return m_client->send(levelAction(userId), [answer](const ParsedReply &reply) {
        answer(RecordResult::from(reply, readDrawerRecord));
    });
}

bool CoreRequests::dailySignIn(const QString &userId, Answer<RecordResult> answer)
{
    return m_client->send(
        QStringLiteral("1015"), coreUserParam(userId),
        [answer](const ParsedReply &reply) { answer(RecordResult::from(reply, readDrawerRecord)); },
        SendOptions::inFlight(QStringLiteral("daily-sign-in")));
}

bool CoreRequests::newMsgShowWithUserID(const QString &userId, Answer<RecordResult> answer)
{
    return m_client->send(newsAction(userId), [answer](const ParsedReply &reply) {
        answer(RecordResult::from(reply, readDrawerRecord));
    });
}

bool CoreRequests::getJiFenUrlWithUserID(Answer<RecordResult> answer)
{
    const QString userId = WriteHelper::getUserIDWithCurrentLoginer().value_or(QString());
    return m_client->send(
        QStringLiteral("7001"), coreUserParam(userId),
        [answer](const ParsedReply &reply) { answer(RecordResult::from(reply, readDrawerRecord)); },
        SendOptions::inFlight(SendOptions::keyOf(QStringLiteral("points-shop"), this)));
}
