/*
 * Sends five relation and remark requests through one SessionClient that this object owns. Each
 * public method packs its arguments into a map under the server's field names and hands the action
 * code to sendForValue. sendForValue forwards the request and wraps each parsed reply into a
 * ValueResult for the caller's answer. The bool each method returns is whatever
 * SessionClient::send returns.
 */
#include "RelationshipRequests.h"

#include "net/request/SessionClient.h"

// The client is parented to this object, so it is deleted along with it.
RelationshipRequests::RelationshipRequests(QObject *owner) : QObject(owner), m_client(new SessionClient(this))
{
}

bool RelationshipRequests::userRelationshipUserID(const QString &userID, const QString &toUserID,
                                                  Answer<ValueResult> answer)
{
    const QVariantMap param{{QStringLiteral("UserID"), userID}, {QStringLiteral("ToUserID"), toUserID}};
    return sendForValue(QStringLiteral("3100"), param, std::move(answer));
}

bool RelationshipRequests::establishRelationshipUserID(const QString &userID, const QString &userType,
                                                       const QString &toUserID, const QString &toUserType,
                                                       const QString &setType, const QString &toUserMsg,
                                                       Answer<ValueResult> answer)
{
    const QVariantMap param{
        {QStringLiteral("UserID"), userID},     {QStringLiteral("UserType"), userType},
        {QStringLiteral("ToUserID"), toUserID}, {QStringLiteral("ToUserType"), toUserType},
        {QStringLiteral("SetType"), setType},   {QStringLiteral("ToUserMsg"), toUserMsg},
    };
    return sendForValue(QStringLiteral("3101"), param, std::move(answer));
}

bool RelationshipRequests::getRemarksWithUserID(const QString &userID, const QString &myUserID,
                                                const QString &remarks, Answer<ValueResult> answer)
{
    // The arguments cross over: myUserID goes out as UserID and userID as ToUserID, so
    // getRemarksWithUserID("7", "3", ...) sends UserID 3 and ToUserID 7.
    const QVariantMap param{{QStringLiteral("UserID"), myUserID},
                            {QStringLiteral("ToUserID"), userID},
                            {QStringLiteral("ToUserNote"), remarks}};
    return sendForValue(QStringLiteral("3107"), param, std::move(answer));
}

bool RelationshipRequests::getRemarksWithToUserID(const QString &toUserID, const QString &myUserID,
                                                  const QString &remarks, const QString &classID,
                                                  Answer<ValueResult> answer)
{
    // The same crossing as above, with the class added as ClassID.
    const QVariantMap param{{QStringLiteral("UserID"), myUserID},
                            {QStringLiteral("ToUserID"), toUserID},
                            {QStringLiteral("ToUserNote"), remarks},
                            {QStringLiteral("ClassID"), classID}};
    return sendForValue(QStringLiteral("3105"), param, std::move(answer));
}

bool RelationshipRequests::getTeacherClassUserID(const QString &userID, Answer<ValueResult> answer)
{
    return sendForValue(QStringLiteral("3280"), QVariantMap{{QStringLiteral("UserID"), userID}},
                        std::move(answer));
}

bool RelationshipRequests::sendForValue(const QString &action, const QVariantMap &param,
                                        Answer<ValueResult> answer)
{
    // The answer is moved into the callback, which then owns it until the reply comes.
    return m_client->send(action, param, [answer = std::move(answer)](const ParsedReply &reply) {
        // The extractor passed to ValueResult::from picks the whole reply's value() as the
        // payload.
        answer(ValueResult::from(reply, [](const ParsedReply &whole) { return whole.value(); }));
    });
}
