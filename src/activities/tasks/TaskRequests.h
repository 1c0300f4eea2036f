#pragma once

#include "KTaskModel.h"

#include "net/request/RequestResult.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class SessionClient;

// The request of the task list ("1901"). Make one as a child of the screen: its answer runs only
// while the screen lives.
class TaskRequests : public QObject
{
    Q_OBJECT
public:
    // The tasks of "MissionList" (none when it is missing); nullopt when "Value" is not JSON text.
    using ListResult = RequestResult<std::optional<QList<KTaskModel>>>;
    using Answer = std::function<void(const ListResult &result)>;

    explicit TaskRequests(QObject *owner);

    bool tasks(const QString &userId, Answer answer);

private:
    SessionClient *m_client = nullptr;
};
