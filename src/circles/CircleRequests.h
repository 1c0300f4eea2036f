#pragma once

#include "net/request/RequestResult.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class SessionClient;

// Requests of the circle screens that have moved off the form transport: joining with a password,
// the hot and own circle lists and one circle's record. Their Actions, Params and keys live here.
// Make one as a child of the object that asks: its answers run only while that object lives.
// Only a 2xx reply with a JSON object counts as a reply.
class CircleRequests : public QObject
{
    Q_OBJECT
public:
    // "Value" parsed a second time, when it is an object.
    using RecordResult = RequestResult<std::optional<QVariantMap>>;
    using PlainResult = RequestResult<NoPayload>;
    template <typename Result> using Answer = std::function<void(const Result &result)>;

    explicit CircleRequests(QObject *owner);

    // Joins the circle with its password for the signed-in user (none: no "UserID"); one join of
    // a circle at a time.
    bool joinWithPassword(const QString &clubId, const QString &password, const QString &userId,
                          Answer<PlainResult> answer);
    // A page of the hot circles.
    bool hotCircles(int pageIndex, const QString &pageSize, Answer<RecordResult> answer);
    // One circle's record.
    bool circle(const QString &clubId, Answer<RecordResult> answer);
    // The circles the signed-in user made; only the newest load is answered.
    bool ownCircles(Answer<RecordResult> answer);

private:
    bool sendForRecord(const QString &action, const QVariantMap &param, Answer<RecordResult> answer,
                       const SendOptions &options = {});

    SessionClient *m_client = nullptr;
};
