/*
 * Sends every messages request through a SessionClient and a CoreRequests, both owned as children
 * of this object. Each method builds the Param map and sends it under its command code. The reply
 * handler turns the ParsedReply into a typed RequestResult for the caller. Loads use
 * SendOptions::latest with a per-kind key, so a newer load of the same kind supersedes an older
 * one. Both delete kinds share one inFlight key. cancel() goes through the client.
 */
#include "MessageRequests.h"

#include "core/common/CoreRequests.h"
#include "net/request/SessionClient.h"

namespace {
bool messageFlagSet(const QVariantMap &value, const QString &key)
{
    // A missing or unreadable key counts as 0.
    return value.value(key).toString().trimmed().toInt() != 0;
}

MessageRequests::NewMessages readNewMessages(const std::optional<QVariantMap> &value)
{
    MessageRequests::NewMessages flags;
    // A reply without a Value object leaves both flags false.
    if (value) {
        flags.systemInfo = messageFlagSet(*value, QStringLiteral("NewSystemInfo"));
        flags.themeDynamic = messageFlagSet(*value, QStringLiteral("NewThemeDynamic"));
    }
    return flags;
}

std::function<std::optional<QVariantList>(const ParsedReply &)> messageListUnder(const QString &key)
{
    return [key](const ParsedReply &reply) -> std::optional<QVariantList> {
        const std::optional<QVariantMap> value = reply.valueObject();
        // No Value object maps to nullopt; an object lacking the key gives an empty list through
        // toList.
        if (!value)
            return std::nullopt;
        return value->value(key).toList();
    };
}
} // namespace

// m_client is declared before m_core, so it is built first and is ready when handed to
// CoreRequests.
MessageRequests::MessageRequests(QObject *owner)
    : QObject(owner), m_client(new SessionClient(this)), m_core(new CoreRequests(this, m_client))
{
}

bool MessageRequests::newMessages(const QString &userId, Answer<NewMessagesResult> answer)
{
    // The user's news flags are the core's request; only the newest load is answered.
    return m_core->newMsgShowWithUserID(
        userId,
        [answer](const CoreRequests::RecordResult &result) {
            // The status of the core's result is kept, and only its payload is replaced by the
            // parsed flags.
            answer(result.withPayload(readNewMessages(result.payload.value)));
        },
        SendOptions::latest(SendOptions::keyOf(QStringLiteral("messages-new"), this)));
}

bool MessageRequests::relatedPage(const QString &userId, const QVariantMap &paging, Answer<ListResult> answer)
{
    QVariantMap param = paging;
    // The user is inserted after copying the paging, so it overrides any "UserID" the caller put
    // there.
    param.insert(QStringLiteral("UserID"), userId);
    const auto read = messageListUnder(QStringLiteral("DynamicList"));
    return m_client->send(
        QStringLiteral("1350"), param,
        [answer, read](const ParsedReply &reply) { answer(ListResult::from(reply, read)); },
        SendOptions::latest(SendOptions::keyOf(QStringLiteral("messages-related"), this)));
}

bool MessageRequests::systemNotices(const QString &userId, Answer<ListResult> answer)
{
    QVariantMap param;
    // An empty user leaves the key out entirely rather than sending an empty "UserID".
    if (!userId.isEmpty())
        param.insert(QStringLiteral("UserID"), userId);
    const auto read = messageListUnder(QStringLiteral("MsgList"));
    return m_client->send(
        QStringLiteral("1310"), param,
        [answer, read](const ParsedReply &reply) { answer(ListResult::from(reply, read)); },
        SendOptions::latest(SendOptions::keyOf(QStringLiteral("messages-notices"), this)));
}

bool MessageRequests::deleteNotice(const QString &msgId, Answer<DoneResult> answer)
{
    // The notice's ID names it: the server is given no user for a single notice.
    return sendDelete(QStringLiteral("1"), QString(), msgId, std::move(answer));
}

bool MessageRequests::deleteAllNotices(const QString &userId, Answer<DoneResult> answer)
{
    return sendDelete(QStringLiteral("2"), userId, QString(), std::move(answer));
}

bool MessageRequests::sendDelete(const QString &setType, const QString &userId, const QString &msgId,
                                 Answer<DoneResult> answer)
{
    // All three keys are always sent, with the unused one as empty text.
    const QVariantMap param{{QStringLiteral("SetType"), setType},
                            {QStringLiteral("UserID"), userId},
                            {QStringLiteral("MsgID"), msgId}};
    return m_client->send(
        QStringLiteral("1313"), param,
        [answer](const ParsedReply &reply) {
            // A delete reply carries nothing to read; its status alone is passed on.
            answer(DoneResult::from(reply, [](const ParsedReply &) { return NoPayload{}; }));
        },
        SendOptions::inFlight(SendOptions::keyOf(QStringLiteral("messages-delete"), this)));
}

void MessageRequests::cancel()
{
    m_client->cancelAll();
}
