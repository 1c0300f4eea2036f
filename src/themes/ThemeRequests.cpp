#include "ThemeRequests.h"

#include "net/request/SessionClient.h"

ThemeRequests::ThemeRequests(QObject *owner) : QObject(owner), m_client(new SessionClient(this)) {}

bool ThemeRequests::labelTree(LabelCaches::Kind kind, Answer<TextResult> answer)
{
    return m_client->send(
        LabelCaches::action(kind), std::nullopt, [answer = std::move(answer)](const ParsedReply &reply) {
            answer(TextResult::from(reply, [](const ParsedReply &r) { return r.valueText(); }));
        });
}
