/*
 * Sends each CoreRequests Action through a SessionClient and turns the parsed reply into a typed
 * RequestResult for the caller's answer. Each method names its Action code and builds its Params,
 * most of them only a UserID map. It wraps the answer in a lambda that builds the result with a
 * reader; the user's own records all go through one reader into a Record. Some sends carry an
 * in-flight key, so an identical request is not sent while one is under way. Keys built with keyOf
 * and this belong to this object, while plain-string keys are shared by every asker.
 */
#include "CoreRequests.h"

#include "net/request/SessionClient.h"
#include "net/session/WriteHelper.h"
#include "platform/util/VariantText.h"

namespace {
CoreRequests::Record readDrawerRecord(const ParsedReply &reply)
{
    CoreRequests::Record record;
    // The text is trimmed first, so " null " also counts as a null body.
    record.nullBody = reply.text().trimmed() == QLatin1String("null");
    record.code = VariantText::intValue(reply.field(QStringLiteral("Code")));
    // valueIsNull needs the field to exist, so a reply with no "Value" at all leaves it false.
    record.valueIsNull =
        reply.hasField(QStringLiteral("Value")) && VariantText::isNull(reply.field(QStringLiteral("Value")));
    record.value = reply.valueObject();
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
    // std::nullopt sends no Params at all. valueParses is whether r.value() is a valid QVariant.
    return m_client->send(QStringLiteral("8900"), std::nullopt, [answer](const ParsedReply &reply) {
        answer(SettingsResult::from(reply, [](const ParsedReply &r) {
            return Settings{r.valueText(), r.value().isValid()};
        }));
    });
}

bool CoreRequests::profile(const QString &userId, Answer<RecordResult> answer)
{
    return m_client->send(
        QStringLiteral("1020"), coreUserParam(userId),
        [answer](const ParsedReply &reply) {
            // Only this Action checks for an empty answer, since the header gives it an empty
            // default.
            if (answer)
                answer(RecordResult::fromObjectReply(reply, readDrawerRecord));
        },
        SendOptions::inFlight(SendOptions::keyOf(QStringLiteral("user-profile"), this)));
}

bool CoreRequests::accountRights(const QString &userId, Answer<RightsResult> answer)
{
    return m_client->send(QStringLiteral("8100"), coreUserParam(userId), [answer](const ParsedReply &reply) {
        // The rights payload is the raw "Value" field, not parsed into a map.
        answer(RightsResult::fromObjectReply(
            reply, [](const ParsedReply &r) { return r.field(QStringLiteral("Value")); }));
    });
}

bool CoreRequests::levelAndPoints(const QString &userId, Answer<RecordResult> answer)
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

bool CoreRequests::newMsgShowWithUserID(const QString &userId, Answer<RecordResult> answer,
                                        const SendOptions &options)
{
    return m_client->send(
        QStringLiteral("1300"), coreUserParam(userId),
        [answer](const ParsedReply &reply) { answer(RecordResult::from(reply, readDrawerRecord)); }, options);
}

bool CoreRequests::follow(const QString &attUserId, const QString &selfUserId, bool follow,
                          Answer<RecordResult> answer)
{
    // The Action follows the flag, but the in-flight key is built from attUserId alone, so a
    // follow and an unfollow of the same user block each other.
    return m_client->send(
        follow ? QStringLiteral("3003") : QStringLiteral("3004"),
        QVariantMap{{QStringLiteral("AttUserID"), attUserId}, {QStringLiteral("UserID"), selfUserId}},
        [answer](const ParsedReply &reply) { answer(RecordResult::from(reply, readDrawerRecord)); },
        SendOptions::inFlight(QStringLiteral("user-follow:") + attUserId));
}

bool CoreRequests::storePosition(const QString &userId, double latitude, double longitude,
                                 const QString &address, Answer<PlainResult> answer)
{
    // Coordinates are printed with six decimals, e.g. 31.2304 becomes "31.230400"; coord_type is
    // always "3".
    QVariantMap param{{QStringLiteral("longitude"), QString::asprintf("%f", longitude)},
                      {QStringLiteral("latitude"), QString::asprintf("%f", latitude)},
                      {QStringLiteral("coord_type"), QStringLiteral("3")}};
    if (!userId.isEmpty())
        param.insert(QStringLiteral("UserID"), userId);
    if (!address.isEmpty())
        param.insert(QStringLiteral("address"), address);
    return m_client->send(QStringLiteral("7801"), param, [answer](const ParsedReply &reply) {
        // The reader returns an empty payload, so the caller learns only whether a reply came and
        // whether it succeeded.
        answer(PlainResult::fromObjectReply(reply, [](const ParsedReply &) { return NoPayload{}; }));
    });
}

bool CoreRequests::getJiFenUrlWithUserID(Answer<RecordResult> answer)
{
    // The user comes from the session store rather than a parameter; with no signed-in user, an
    // empty UserID is still sent.
    const QString userId = WriteHelper::getUserIDWithCurrentLoginer().value_or(QString());
    return m_client->send(
        QStringLiteral("7001"), coreUserParam(userId),
        [answer](const ParsedReply &reply) { answer(RecordResult::from(reply, readDrawerRecord)); },
        SendOptions::inFlight(SendOptions::keyOf(QStringLiteral("points-shop"), this)));
}
