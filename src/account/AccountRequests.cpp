/*
 * Builds and sends each account request through one SessionClient owned by this object. Each
 * public call fills a Params map, picks an action and a one-at-a-time key, and hands them with a
 * reply reader to the private send template. send wraps the caller's answer so that each parsed
 * reply becomes a typed result through Result::from and that reader. Passwords never go out as
 * typed. The two static builders return OutgoingAction values for screens that send elsewhere, so
 * those requests share one action, param set and key.
 */
#include "AccountRequests.h"

#include "net/convert/MD5Encypt.h"
#include "net/request/SessionClient.h"
#include "net/session/WriteHelper.h"

namespace {
// One sign-in at a time, by phone or by another platform's account.
const QString kAccountSignInKey = QStringLiteral("sign-in");
// One text-message code request at a time, whichever screen asks.
const QString kAccountCodeKey = QStringLiteral("sms-code");

// A "Value" that is present but not an object gives hasValue true with no record.
AccountRequests::SignIn readAccountSignIn(const ParsedReply &reply)
{
    return {reply.isObject(), reply.hasField(QStringLiteral("Value")), reply.valueObject()};
}

// A missing or non-object "Value" becomes an empty map, which the asker cannot tell from an empty
// record.
QVariantMap readAccountRecord(const ParsedReply &reply)
{
    return reply.valueObject().value_or(QVariantMap());
}

// Plain requests read nothing of their own from the reply.
NoPayload readNoAccountPayload(const ParsedReply &)
{
    return {};
}

// Every password, old or new, passes through here before it goes into a Params map.
QString passwordDigest(const QString &password)
{
    return MD5Encypt::StringWithMD5String(password);
}
} // namespace

// The client is a child of this object and is destroyed with it, so its life follows the screen
// that owns this object.
AccountRequests::AccountRequests(QObject *owner) : QObject(owner), m_client(new SessionClient(this)) {}

template <typename Result, typename Read>
bool AccountRequests::send(const QString &action, const QVariantMap &param, const QString &inFlightKey,
                           Read read, Answer<Result> answer)
{
    // The answer is moved into the callback, and an empty answer leaves the reply unread. The
    // returned bool is the client's own: false when a request with the same key is still under
    // way.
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
    // Both sign-in calls use kAccountSignInKey, so while a phone sign-in is under way an external
    // sign-in answers false, and the other way round.
    const QVariantMap param{{QStringLiteral("PhoneNumber"), phone},
                            {QStringLiteral("Password"), passwordDigest(password)}};
    return send<SignInResult>(QStringLiteral("1011"), param, kAccountSignInKey, readAccountSignIn,
                              std::move(answer));
}

bool AccountRequests::signInExternal(const QString &numberType, const QString &openId, const QString &token,
                                     Answer<SignInResult> answer)
{
    // "Number" is always sent as an empty string.
    const QVariantMap param{{QStringLiteral("NumberType"), numberType},
                            {QStringLiteral("OpenID"), openId},
                            {QStringLiteral("ToKen"), token},
                            {QStringLiteral("Number"), QString()}};
    return send<SignInResult>(QStringLiteral("1421"), param, kAccountSignInKey, readAccountSignIn,
                              std::move(answer));
}

bool AccountRequests::sendRegistrationCode(const QString &phone, Answer<PlainResult> answer)
{
    // While a registration code is under way, sendResetCode also answers false because the two
    // calls share kAccountCodeKey.
    return send<PlainResult>(QStringLiteral("1003"), {{QStringLiteral("PhoneNumber"), phone}},
                             kAccountCodeKey, readNoAccountPayload, std::move(answer));
}

OutgoingAction AccountRequests::resetCodeAction(const QString &phone)
{
    return {QStringLiteral("1005"), QVariantMap{{QStringLiteral("PhoneNumber"), phone}},
            SendOptions::inFlight(kAccountCodeKey)};
}

bool AccountRequests::sendResetCode(const QString &phone, Answer<PlainResult> answer)
{
    // Built through resetCodeAction, so this call sends the same action and params as screens that
    // send the OutgoingAction themselves.
    const OutgoingAction code = resetCodeAction(phone);
    return send<PlainResult>(code.action, *code.param, kAccountCodeKey, readNoAccountPayload,
                             std::move(answer));
}

bool AccountRequests::registerAccount(const QString &phone, const QString &code, const QString &password,
                                      const QString &userType, const QString &subjectId,
                                      const QString &invitation, Answer<RecordResult> answer)
{
    const QVariantMap param{{QStringLiteral("PhoneNumber"), phone},
                            {QStringLiteral("MSMCode"), code},
                            {QStringLiteral("Password"), passwordDigest(password)},
                            {QStringLiteral("UserType"), userType},
                            {QStringLiteral("SubjectID"), subjectId},
                            {QStringLiteral("InvitationCode"), invitation}};
    return send<RecordResult>(QStringLiteral("1004"), param, QStringLiteral("register"), readAccountRecord,
                              std::move(answer));
}

bool AccountRequests::resetPassword(const QString &phone, const QString &code, const QString &newPassword,
                                    Answer<PlainResult> answer)
{
    const QVariantMap param{{QStringLiteral("PhoneNumber"), phone},
                            {QStringLiteral("MSMCode"), code},
                            {QStringLiteral("NewPassword"), passwordDigest(newPassword)}};
    return send<PlainResult>(QStringLiteral("1028"), param, QStringLiteral("reset-password"),
                             readNoAccountPayload, std::move(answer));
}

bool AccountRequests::bindPhoneOrChangePhoneWithPhone(const QString &phone, const QString &code,
                                                      const QString &password, const QString &setType,
                                                      Answer<PlainResult> answer)
{
    // With nobody signed in, UserID goes out as an empty string instead of the call failing here.
    const QVariantMap param{
        {QStringLiteral("UserID"), WriteHelper::getUserIDWithCurrentLoginer().value_or(QString())},
        {QStringLiteral("PhoneNumber"), phone},
        {QStringLiteral("MSMCode"), code},
        {QStringLiteral("PassWord"), passwordDigest(password)},
        {QStringLiteral("SetType"), setType},
    };
    return send<PlainResult>(QStringLiteral("1007"), param, QStringLiteral("bind-phone"),
                             readNoAccountPayload, std::move(answer));
}

bool AccountRequests::changePassword(const QString &oldPassword, const QString &newPassword,
                                     Answer<PlainResult> answer)
{
    const QVariantMap param{
        {QStringLiteral("UserID"), WriteHelper::getUserIDWithCurrentLoginer().value_or(QString())},
        {QStringLiteral("OldPassword"), passwordDigest(oldPassword)},
        {QStringLiteral("NewPassword"), passwordDigest(newPassword)}};
    return send<PlainResult>(QStringLiteral("1027"), param, QStringLiteral("change-password"),
                             readNoAccountPayload, std::move(answer));
}

bool AccountRequests::saveFirstSubject(const QString &userId, const QString &name, int subjectId,
                                       Answer<PlainResult> answer)
{
    // Takes only the action and params from the user-record builder and sends them under the key
    // "first-subject". subjectId goes as its decimal text, so 3 becomes "3".
    const OutgoingAction save = userInfoAction(
        userId, {{QStringLiteral("Name"), name}, {QStringLiteral("SubjectID"), QString::number(subjectId)}});
    return send<PlainResult>(save.action, *save.param, QStringLiteral("first-subject"), readNoAccountPayload,
                             std::move(answer));
}

OutgoingAction AccountRequests::userInfoAction(const QString &userId, const QVariantMap &fields)
{
    // UserID is inserted after the fields and replaces any UserID among them. For example, fields
    // {Name:"A"} with userId "7" give {Name:"A", UserID:"7"} under the key "user-info:7", so saves
    // for different users do not block each other.
    QVariantMap param = fields;
    param.insert(QStringLiteral("UserID"), userId);
    return {QStringLiteral("1021"), param, SendOptions::inFlight(QStringLiteral("user-info:") + userId)};
}
