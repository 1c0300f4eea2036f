#include "DiscoverRequests.h"

#include "net/request/SessionClient.h"
#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"

namespace {
std::optional<QVariantMap> readDiscoverRecord(const ParsedReply &reply)
{
    return reply.valueObject();
}

QVariantMap withViewer(QVariantMap param, const std::optional<QString> &viewerId)
{
    if (viewerId && !viewerId->isEmpty())
        param.insert(QStringLiteral("UserID"), *viewerId);
    return param;
}

QString itemKeyOf(DiscoverRequests::ItemAction action)
{
    using A = DiscoverRequests::ItemAction;
    switch (action) {
    case A::ReportTutorial:
        return QStringLiteral("CourseID");
    case A::CollectSchool:
        return QStringLiteral("SchoolID");
    case A::UncollectSchool:
        // The server's uncollect reads its key in lower case.
        return QStringLiteral("schoolid");
    default:
        return QStringLiteral("ID");
    }
}
} // namespace

DiscoverRequests::DiscoverRequests(QObject *owner) : QObject(owner), m_client(new SessionClient(this)) {}

std::optional<QString> DiscoverRequests::signedInUserId()
{
    // Only a signed-in student counts, as the screens' "0" gate has it.
    if (!WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")).value_or(QString()).isEmpty()) {
        const QString current = MyMessageObject::MySelfInfoUser()->MySelfUserID();
        return current.isEmpty() ? WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")) : current;
    }
    return std::nullopt;
}

QString DiscoverRequests::actionOf(ItemAction action)
{
    switch (action) {
    case ItemAction::CollectNews:
        return QStringLiteral("2826");
    case ItemAction::UncollectNews:
        return QStringLiteral("2827");
    case ItemAction::CollectTutorial:
        return QStringLiteral("4826");
    case ItemAction::UncollectTutorial:
        return QStringLiteral("4827");
    case ItemAction::ReportTutorial:
        return QStringLiteral("4816");
    case ItemAction::CollectSchool:
        return QStringLiteral("2530");
    case ItemAction::UncollectSchool:
        return QStringLiteral("2532");
    }
    return {};
}

bool DiscoverRequests::entertainmentVideoRecord(const QString &msgId, const std::optional<QString> &viewerId,
                                                Answer<RecordResult> answer)
{
    return sendRecord(QStringLiteral("6013"), withViewer({{QStringLiteral("MsgID"), msgId}}, viewerId),
                      QStringLiteral("discover-video"), std::move(answer));
}

bool DiscoverRequests::teachingVideoRecord(const QString &msgId, const std::optional<QString> &viewerId,
                                           Answer<RecordResult> answer)
{
    return sendRecord(QStringLiteral("6213"), withViewer({{QStringLiteral("MsgID"), msgId}}, viewerId),
                      QStringLiteral("discover-teaching-video"), std::move(answer));
}

bool DiscoverRequests::circleRecord(const QString &clubId, const std::optional<QString> &viewerId,
                                    Answer<RecordResult> answer)
{
    return sendRecord(QStringLiteral("2063"), withViewer({{QStringLiteral("ClubID"), clubId}}, viewerId),
                      QStringLiteral("discover-circle"), std::move(answer));
}

bool DiscoverRequests::act(ItemAction action, const QString &itemId, const QString &userId,
                           Answer<PlainResult> answer)
{
    const QVariantMap param{{itemKeyOf(action), itemId}, {QStringLiteral("UserID"), userId}};
    return m_client->send(actionOf(action), param, [answer](const ParsedReply &reply) {
        answer(PlainResult::from(reply, [](const ParsedReply &) { return NoPayload{}; }));
    });
}

bool DiscoverRequests::sendRecord(const QString &action, const QVariantMap &param, const QString &key,
                                  Answer<RecordResult> answer)
{
    return m_client->send(
        action, param,
        [answer](const ParsedReply &reply) { answer(RecordResult::from(reply, readDiscoverRecord)); },
        SendOptions::inFlight(SendOptions::keyOf(key, this)));
}
