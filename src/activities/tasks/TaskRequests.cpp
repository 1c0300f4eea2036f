/*
 * Sends the task list request and turns its reply into task records. readTaskList parses the
 * reply's value text as JSON and hands the "MissionList" array to KTaskModel::taskData.
 */
#include "TaskRequests.h"

#include "net/request/SessionClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {
std::optional<QList<KTaskModel>> readTaskList(const ParsedReply &reply)
{
    QJsonParseError error{};
    const QJsonDocument value = QJsonDocument::fromJson(reply.valueText().toUtf8(), &error);
    // A parse error or any JSON that is not an object gives nullopt; an object without
    // "MissionList" gives an empty list, since a missing key reads as an empty array.
    if (error.error != QJsonParseError::NoError || !value.isObject())
        return std::nullopt;
    return KTaskModel::taskData(
        value.object().value(QStringLiteral("MissionList")).toArray().toVariantList());
}
} // namespace

TaskRequests::TaskRequests(QObject *owner) : QObject(owner), m_client(new SessionClient(this)) {}

bool TaskRequests::tasks(const QString &userId, Answer answer)
{
    // answer is captured by value so it lives until the reply arrives; the returned flag is send's
    // own result.
    return m_client->send(
        QStringLiteral("1901"), QVariantMap{{QStringLiteral("UserID"), userId}},
        [answer](const ParsedReply &reply) { answer(ListResult::from(reply, readTaskList)); },
        SendOptions::latest(SendOptions::keyOf(QStringLiteral("task-list"), this)));
}
