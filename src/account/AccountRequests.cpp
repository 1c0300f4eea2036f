#include "AccountRequests.h"

#include "net/convert/MD5Encypt.h"
#include "net/request/SessionClient.h"
#include "net/session/WriteHelper.h"

namespace {
// One sign-in at a time, by phone or by another platform's account.
const QString kSignInKey = QStringLiteral("sign-in");
// One text-message code request at a time, whichever screen asks.
const QString kCodeKey = QStringLiteral("sms-code");

AccountRequests::SignIn readSignIn(const ParsedReply &reply)
{
    return {reply.isObject(), reply.hasField(QStringLiteral("Value")), reply.valueObject()};
}

QVariantMap readRecord(const ParsedReply &reply)
{
    return reply.valueObject().value_or(QVariantMap());
}

NoPayload readNothing(const ParsedReply &)
{
    return {};
}

QString digest(const QString &password)
{
    return MD5Encypt::StringWithMD5String(password);
}
} // namespace

AccountRequests::AccountRequests(QObject *owner) : QObject(owner), m_client(new SessionClient(this)) {}

template <typename Result, typename Read>
bool AccountRequests::send(const QString &action, const QVariantMap &param, const QString &inFlightKey,
                           Read read, Answer<Result> answer)
{
    return m_client->send(
        action, param,
        [read, answer = std::move(answer)](const ParsedReply &reply) {
            if (answer)
                answer(Result::from(reply, read));
        },
        SendOptions::inFlight(inFlightKey));
}

bool AccountRequests::signInByPhone(const QString &phone, const QString &password,
                                    Answer<SignInResult> answer)
{
    const QVariantMap param{{QStringLiteral("PhoneNumber"), phone},
                            {QStringLiteral("Password"), digest(password)}};
    return send<SignInResult>(QStringLiteral("1011"), param, kSignInKey, readSignIn, std::move(answer));
}

bool AccountRequests::signInExternal(const QString &numberType, const QString &openId, const QString &token,
                                     Answer<SignInResult> answer)
{
    const QVariantMap param{{QStringLiteral("NumberType"), numberType},
                            {QStringLiteral("OpenID"), openId},
                            {QStringLiteral("ToKen"), token},
                            {QStringLiteral("Number"), QString()}};
    return send<SignInResult>(QStringLiteral("1421"), param, kSignInKey, readSignIn, std::move(answer));
}

bool AccountRequests::sendRegistrationCode(const QString &phone, Answer<PlainResult> answer)
{
    return send<PlainResult>(QStringLiteral("1003"), {{QStringLiteral("PhoneNumber"), phone}}, kCodeKey,
                             readNothing, std::move(answer));
}

bool AccountRequests::sendResetCode(const QString &phone, Answer<PlainResult> answer)
{
    return send<PlainResult>(QStringLiteral("1005"), {{QStringLiteral("PhoneNumber"), phone}}, kCodeKey,
                             readNothing, std::move(answer));
}

bool AccountRequests::registerAccount(const QString &phone, const QString &code, const QString &password,
                                      const QString &userType, const QString &subjectId,
                                      const QString &invitation, Answer<RecordResult> answer)
{
    const QVariantMap param{
        {QStringLiteral("PhoneNumber"), phone},         {QStringLiteral("MSMCode"), code},
        {QStringLiteral("Password"), digest(password)}, {QStringLiteral("UserType"), userType},
        {QStringLiteral("SubjectID"), subjectId},       {QStringLiteral("InvitationCode"), invitation}};
    return send<RecordResult>(QStringLiteral("1004"), param, QStringLiteral("register"), readRecord,
                              std::move(answer));
}

bool AccountRequests::resetPassword(const QString &phone, const QString &code, const QString &newPassword,
                                    Answer<PlainResult> answer)
{
    const QVariantMap param{{QStringLiteral("PhoneNumber"), phone},
                            {QStringLiteral("MSMCode"), code},
                            {QStringLiteral("NewPassword"), digest(newPassword)}};
    return send<PlainResult>(QStringLiteral("1028"), param, QStringLiteral("reset-password"), readNothing,
                             std::move(answer));
}

bool AccountRequests::bindPhone(const QString &phone, const QString &code, const QString &password,
                                const QString &setType, Answer<PlainResult> answer)
{
    const QVariantMap param{
        {QStringLiteral("UserID"), WriteHelper::getUserIDWithCurrentLoginer().value_or(QString())},
        {QStringLiteral("PhoneNumber"), phone},
        {QStringLiteral("MSMCode"), code},
        {QStringLiteral("PassWord"), digest(password)},
        {QStringLiteral("SetType"), setType},
    };
    return send<PlainResult>(QStringLiteral("1007"), param, QStringLiteral("bind-phone"), readNothing,
                             std::move(answer));
}

bool AccountRequests::changePassword(const QString &oldPassword, const QString &newPassword,
                                     Answer<PlainResult> answer)
{
    const QVariantMap param{
        {QStringLiteral("UserID"), WriteHelper::getUserIDWithCurrentLoginer().value_or(QString())},
        {QStringLiteral("OldPassword"), digest(oldPassword)},
        {QStringLiteral("NewPassword"), digest(newPassword)}};
    return send<PlainResult>(QStringLiteral("1027"), param, QStringLiteral("change-password"), readNothing,
                             std::move(answer));
}

bool AccountRequests::saveFirstSubject(const QString &userId, const QString &name, int subjectId,
                                       Answer<PlainResult> answer)
{
    const QVariantMap param{{QStringLiteral("UserID"), userId},
                            {QStringLiteral("Name"), name},
                            {QStringLiteral("SubjectID"), QString::number(subjectId)}};
    return send<PlainResult>(QStringLiteral("1021"), param, QStringLiteral("first-subject"), readNothing,
                             std::move(answer));
}
