#pragma once

#include "net/request/RequestResult.h"
#include "net/request/SendOptions.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

class SessionClient;

// Every request the shell and the drawer send: their Actions, Params and keys live here, with the
// user's own Actions that screens of several areas send (the profile, level and points, the news
// flags, a follow, the position). Make one as a child of the object that asks: its answers run
// only while that object lives.
class CoreRequests : public QObject
{
    Q_OBJECT
public:
    // A reply of the user's own records: the body "null", the "Code" as a number, whether "Value"
    // is a JSON null, and "Value" parsed a second time when it is an object.
    struct Record
    {
        bool nullBody = false;
        int code = 0;
        bool valueIsNull = false;
        std::optional<QVariantMap> value;
    };
    using RecordResult = RequestResult<Record>;
    using PlainResult = RequestResult<NoPayload>;
    // The settings reply's "Value" as sent (JSON text) and whether that text parses.
    struct Settings
    {
        QString valueText;
        bool valueParses = false;
    };
    using SettingsResult = RequestResult<Settings>;
    // The rights reply's "Value" as it came.
    using RightsResult = RequestResult<QVariant>;
    template <typename Result> using Answer = std::function<void(const Result &result)>;

    // Sends on client when one is given (it must live as long as owner), else on a client of its own.
    explicit CoreRequests(QObject *owner, SessionClient *client = nullptr);

    // Version and share settings ("8900", no arguments at all).
    bool versionSettings(Answer<SettingsResult> answer);
    // The user's account rights; only a 2xx JSON object counts as a reply.
    bool accountRights(const QString &userId, Answer<RightsResult> answer);
    // The daily sign-in; a second one is not sent while one is under way.
    bool dailySignIn(const QString &userId, Answer<RecordResult> answer);

    // The user's own Actions, sent from here only whichever area asks: another area's request
    // class calls these and reads what it needs from the record.
    // A user's profile ("1020"); one at a time per asker. Only a JSON object counts as a reply.
    bool profile(const QString &userId, Answer<RecordResult> answer = {});
    // The user's level and points and sign-in state ("1101").
    bool levelAndPoints(const QString &userId, Answer<RecordResult> answer);
    // The counters and news flags ("1300"): whether new messages wait; under the asker's keys when
    // given (a list that applies only its newest load).
    bool newMsgShowWithUserID(const QString &userId, Answer<RecordResult> answer,
                              const SendOptions &options = {});
    // selfUserId follows ("3003") or unfollows ("3004") attUserId; one of either per followed user
    // at a time, whichever screen taps.
    bool follow(const QString &attUserId, const QString &selfUserId, bool follow,
                Answer<RecordResult> answer);
    // Stores where the user is ("7801"): coordinates printed "%f", the address and the user left
    // out when empty. Only a 2xx JSON object counts as a reply.
    bool storePosition(const QString &userId, double latitude, double longitude, const QString &address,
                       Answer<PlainResult> answer);

    // The points-shop address ("7001") for the signed-in user; one at a time per asker.
    bool getJiFenUrlWithUserID(Answer<RecordResult> answer);

private:
    SessionClient *m_client = nullptr;
};
