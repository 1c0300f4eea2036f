#pragma once

#include "net/request/RequestResult.h"

#include <QObject>
#include <QString>

#include <functional>

class SessionClient;

// The settings screens' one request: the feedback form's opinion ("8002"). A child of the screen
// that asks, so its answer runs only while that screen lives.
class SettingsRequests : public QObject
{
    Q_OBJECT
public:
    using DoneResult = RequestResult<NoPayload>;

    explicit SettingsRequests(QObject *owner);

    // The text exactly as typed, from the user. While one is out, another sends nothing and
    // answers false.
    bool feedback(const QString &reportMsg, const QString &userId,
                  std::function<void(const DoneResult &)> answer);

private:
    SessionClient *m_client = nullptr;
};
