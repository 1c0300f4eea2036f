#pragma once

#include "net/request/OutgoingAction.h"
#include "net/request/RequestResult.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class SessionClient;

// Every request the account screens send: their Actions, Params and one-at-a-time keys live here.
// Make one as a child of the screen that asks: its answers run only while that screen lives.
// Each call answers false, and sends nothing, while the same kind of request is under way.
class AccountRequests : public QObject
{
    Q_OBJECT
public:
    // A sign-in reply: whether it was a JSON object at all, whether it carried "Value", and the
    // user record when "Value" is one.
    struct SignIn
    {
        bool readable = false;
        bool hasValue = false;
        std::optional<QVariantMap> record;
    };
    using SignInResult = RequestResult<SignIn>;
    // A reply whose "Value" object (the user record) the asker may read.
    using RecordResult = RequestResult<QVariantMap>;
    using PlainResult = RequestResult<NoPayload>;
    template <typename Result> using Answer = std::function<void(const Result &result)>;

    explicit AccountRequests(QObject *owner);

    // Phone and password; the password travels as its digest.
    bool signInByPhone(const QString &phone, const QString &password, Answer<SignInResult> answer);
    // An account of another platform: numberType "2" QQ, "4" WeChat, "6" Weibo.
    bool signInExternal(const QString &numberType, const QString &openId, const QString &token,
                        Answer<SignInResult> answer);
    // A text-message code for registering or binding a phone, respectively for a password reset.
    bool sendRegistrationCode(const QString &phone, Answer<PlainResult> answer);
    bool sendResetCode(const QString &phone, Answer<PlainResult> answer);
    // The text-message code to phone ("1005") that a password reset or a circle's resignation
    // confirms, built here only; one code request at a time, whichever screen asks.
    static OutgoingAction resetCodeAction(const QString &phone);
    bool registerAccount(const QString &phone, const QString &code, const QString &password,
                         const QString &userType, const QString &subjectId, const QString &invitation,
                         Answer<RecordResult> answer);
    bool resetPassword(const QString &phone, const QString &code, const QString &newPassword,
                       Answer<PlainResult> answer);
    // Binds (setType "1") or changes (setType "2") the signed-in user's phone.
    bool bindPhoneOrChangePhoneWithPhone(const QString &phone, const QString &code, const QString &password,
                                         const QString &setType, Answer<PlainResult> answer);
    bool changePassword(const QString &oldPassword, const QString &newPassword, Answer<PlainResult> answer);
    // The user's record as the server keeps it ("1021"): the user and the fields that change,
    // built here only; one save of a user's record at a time, whichever screen saves.
    static OutgoingAction userInfoAction(const QString &userId, const QVariantMap &fields);
    // The first sign-in's name and subject.
    bool saveFirstSubject(const QString &userId, const QString &name, int subjectId,
                          Answer<PlainResult> answer);

private:
    template <typename Result, typename Read>
    bool send(const QString &action, const QVariantMap &param, const QString &inFlightKey, Read read,
              Answer<Result> answer);

    SessionClient *m_client = nullptr;
};
