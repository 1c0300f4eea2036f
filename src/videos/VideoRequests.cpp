#include "VideoRequests.h"

#include "net/request/RequestQueue.h"
#include "net/request/SessionClient.h"

namespace {
std::optional<QVariantMap> readVideoPage(const ParsedReply &reply)
{
    return reply.valueObject();
}

QString videoActionCode(VideoRequests::VideoAction action)
{
    switch (action) {
    case VideoRequests::VideoAction::Collect:
        return QStringLiteral("6027");
    case VideoRequests::VideoAction::Uncollect:
        return QStringLiteral("6028");
    case VideoRequests::VideoAction::Report:
        return QStringLiteral("6029");
    case VideoRequests::VideoAction::Delete:
        return QStringLiteral("6018");
    }
    return {};
}

QString teachingVideoActionCode(VideoRequests::VideoAction action)
{
    switch (action) {
    case VideoRequests::VideoAction::Collect:
        return QStringLiteral("6227");
    case VideoRequests::VideoAction::Uncollect:
        return QStringLiteral("6228");
    default:
        return videoActionCode(action);
    }
}
} // namespace

VideoRequests::VideoRequests(QObject *owner) : QObject(owner), m_client(new SessionClient(this)) {}

bool VideoRequests::teachingAct(VideoAction action, const QString &msgId, const QString &userId,
                                Answer<PlainResult> answer)
{
    const QString code = teachingVideoActionCode(action);
    const QVariantMap param{{QStringLiteral("MsgID"), msgId}, {QStringLiteral("UserID"), userId}};
    return m_client->send(
        code, param,
        [answer](const ParsedReply &reply) {
            answer(PlainResult::fromObjectReply(reply, [](const ParsedReply &) { return NoPayload{}; }));
        },
        SendOptions::inFlight(
            SendOptions::keyOf(QStringLiteral("teaching-video-") + code + QLatin1Char('-') + msgId, this)));
}

bool VideoRequests::page(const QString &action, const QVariantMap &param, bool strict,
                         Answer<PageResult> answer)
{
    return m_client->send(
        action, param,
        [strict, answer](const ParsedReply &reply) {
            answer(strict ? PageResult::fromObjectReply(reply, readVideoPage)
                          : PageResult::from(reply, readVideoPage));
        },
        SendOptions::latest(SendOptions::keyOf(QStringLiteral("video-page"), this)));
}

bool VideoRequests::labels(Answer<LabelsResult> answer)
{
    return m_client->send(
        QStringLiteral("6003"), QVariantMap(),
        [answer](const ParsedReply &reply) {
            answer(LabelsResult::from(reply, [](const ParsedReply &r) { return r.valueText(); }));
        },
        SendOptions::inFlight(SendOptions::keyOf(QStringLiteral("video-labels"), this)));
}

bool VideoRequests::labelsUnderWay() const
{
    return RequestQueue::isUnderWay(SendOptions::keyOf(QStringLiteral("video-labels"), this));
}

bool VideoRequests::act(VideoAction action, const QString &msgId, const QString &userId,
                        Answer<PlainResult> answer)
{
    const QVariantMap param{{QStringLiteral("MsgID"), msgId}, {QStringLiteral("UserID"), userId}};
    return m_client->send(videoActionCode(action), param, [answer](const ParsedReply &reply) {
        answer(PlainResult::fromObjectReply(reply, [](const ParsedReply &) { return NoPayload{}; }));
    });
}
