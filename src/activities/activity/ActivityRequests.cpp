/*
 * Sends the paged activity-list request and turns its reply into rows: the reply's "Value" text is
 * parsed as JSON, and its "ActivityList" array becomes a QVariantList handed to the caller's
 * answer inside a PageResult.
 */
#include "ActivityRequests.h"

#include "net/request/SessionClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {
std::optional<QVariantList> readActivityPage(const ParsedReply &reply)
{
    QJsonParseError error{};
    const QJsonDocument value = QJsonDocument::fromJson(reply.valueText().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !value.isObject())
        return std::nullopt;
    // A missing or non-array "ActivityList" gives an empty list, not nullopt, so only text that
    // fails to parse as an object counts as bad.
    return value.object().value(QStringLiteral("ActivityList")).toArray().toVariantList();
}
} // namespace

ActivityRequests::ActivityRequests(QObject *owner) : QObject(owner), m_client(new SessionClient(this)) {}

bool ActivityRequests::page(bool mine, const QString &userId, int pageIndex, Answer answer)
{
    // Numbers go as decimal text; page 2 sends "2" and "20".
    const QVariantMap param{{QStringLiteral("UserID"), userId},
                            {QStringLiteral("PageIndex"), QString::number(pageIndex)},
                            {QStringLiteral("ShowIndexNum"), QString::number(pageSize)}};
    return m_client->send(
        mine ? QStringLiteral("9510") : QStringLiteral("9501"), param,
        [answer](const ParsedReply &reply) { answer(PageResult::from(reply, readActivityPage)); },
        SendOptions::latest(SendOptions::keyOf(QStringLiteral("activity-page"), this)));
}
