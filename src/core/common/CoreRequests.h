#pragma once

#include "net/request/RequestResult.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class SessionClient;

// Every request the shell and the drawer send: their Actions, Params and keys live here. Make one
// as a child of the object that asks: its answers run only while that object lives.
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
