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
    return m_client->send(QStringLiteral("1020"), coreUserParam(userId), {});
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
    return m_client->send(QStringLiteral("1101"), coreUserParam(userId), [answer](const ParsedReply &reply) {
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
    return m_client->send(QStringLiteral("1300"), coreUserParam(userId), [answer](const ParsedReply &reply) {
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
