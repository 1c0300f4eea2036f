#pragma once

#include "net/request/OutgoingAction.h"
#include "net/request/RequestResult.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class SessionClient;

// Every request the shell and the drawer send: their Actions, Params and keys live here, with the
// user's own Actions that screens of several areas send (the profile, level and points, the news
// flags, a follow, the position). Make one as a child of the object that asks: its answers run
// only while that object lives.
class CoreRequests : public QObject
{
    Q_OBJECT
public:
    // A reply as the drawer reads it: the body "null", the "Code" as a number, whether "Value"
    // is a JSON null, and "Value" parsed a second time (empty when it is no object).
    struct Record
    {
        bool nullBody = false;
        int code = 0;
        bool valueIsNull = false;
        QVariantMap value;
    };
    using RecordResult = RequestResult<Record>;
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

    // The user's Actions, built here only, without keys unless said: the profile ("1020"), the
    // level and points ("1101"), the counters and news flags ("1300").
    static OutgoingAction profileAction(const QString &userId);
    static OutgoingAction levelAction(const QString &userId);
    static OutgoingAction newsAction(const QString &userId);
    // selfUserId follows ("3003") or unfollows ("3004") attUserId; one of either per followed user
    // at a time, whichever screen taps.
    static OutgoingAction followAction(const QString &attUserId, const QString &selfUserId, bool follow);
    // Stores where the user is ("7801"): coordinates printed "%f", the address and the user left
    // out when empty.
    static OutgoingAction positionAction(const QString &userId, double latitude, double longitude,
                                         const QString &address);

    // Version and share settings ("8900", no arguments at all).
    bool versionSettings(Answer<SettingsResult> answer);
    // The signed-in user's profile, reloaded; nobody reads the answer.
    bool reloadProfile(const QString &userId);
    // The user's account rights; only a 2xx JSON object counts as a reply.
    bool accountRights(const QString &userId, Answer<RightsResult> answer);
    // Points, level and sign-in state of the drawer.
    bool drawerPoints(const QString &userId, Answer<RecordResult> answer);
    // The daily sign-in; a second one is not sent while one is under way.
    bool dailySignIn(const QString &userId, Answer<RecordResult> answer);
    // Whether new messages wait.
    bool newMsgShowWithUserID(const QString &userId, Answer<RecordResult> answer);
    // The points-shop address ("7001") for the signed-in user; one at a time per asker.
    bool getJiFenUrlWithUserID(Answer<RecordResult> answer);

private:
    SessionClient *m_client = nullptr;
};
