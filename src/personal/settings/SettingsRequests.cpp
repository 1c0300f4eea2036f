#include "SettingsRequests.h"

#include "net/request/SessionClient.h"

SettingsRequests::SettingsRequests(QObject *owner) : QObject(owner), m_client(new SessionClient(this)) {}

bool SettingsRequests::feedback(const QString &reportMsg, const QString &userId,
                                std::function<void(const DoneResult &)> answer)
{
    const QVariantMap param{{QStringLiteral("ReportMsg"), reportMsg}, {QStringLiteral("UserID"), userId}};
    return m_client->send(
        QStringLiteral("8002"), param,
        [answer](const ParsedReply &reply) {
            // Any whole reply is an answer (one without code "10000" leaves the form as it is).
            answer(DoneResult::from(reply, [](const ParsedReply &) { return NoPayload{}; }));
        },
        // Sent by a tap: one opinion at a time, however often "提交" is tapped.
        SendOptions::inFlight(QStringLiteral("settings-feedback")));
}
