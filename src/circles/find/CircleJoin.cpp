/*
 * Sends the password join request for a private circle. It builds the "2070" parameters from the
 * circle ID, the signed-in user when there is one and the typed password, and posts them through
 * this object's own session client. On success the caller's callback runs; for code "10045" the
 * wrong-password alert shows.
 */
#include "CircleJoin.h"

#include "CircleRows.h"

#include "core/common/CommonHelper.h"
#include "net/request/SessionClient.h"
#include "net/request/SessionLinkPostRequest.h"

// The session client is a Qt child of this object, so it is destroyed along with it.
CircleJoin::CircleJoin(QObject *parent) : QObject(parent), m_client(new SessionClient(this)) {}

void CircleJoin::askPassword(QWidget *over, std::function<void(const QString &password)> entered)
{
    Q_UNUSED(over);
    Q_UNUSED(entered);
}

void CircleJoin::join(const QString &clubID, const QString &password, std::function<void()> joined)
{
    QVariantMap param{{QStringLiteral("ClubID"), clubID}};
    // When selfUserID finds nobody signed in, the "UserID" key is left out entirely rather than
    // sent empty.
    if (const auto user = CircleRows::selfUserID())
        param.insert(QStringLiteral("UserID"), *user);
    param.insert(QStringLiteral("Password"), password);
    m_client->post(
        SessionLinkPostRequest::getSessionLinkParametersAction(QStringLiteral("2070"), param),
        [joined](const ParsedReply &reply) {
            // Only the "10045" code is singled out; any other non-success reply runs nothing and
            // shows nothing.
            if (reply.isSuccess())
                joined();
            else if (reply.code() == QLatin1String("10045"))
                CommonHelper::showAlertWithMsg(wrongPassword, wrongPasswordSeconds);
        },
        [](const ParsedReply &) {});
}
