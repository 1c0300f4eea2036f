#include "CircleJoin.h"

#include "passwordAlertView.h"

#include "circles/ArtCircleSearchCellModel.h"
#include "core/common/CommonHelper.h"
#include "net/request/SessionClient.h"
#include "net/request/SessionLinkPostRequest.h"
#include "net/session/MyMessageObject.h"
#include "platform/ui/Window.h"

CircleEntry CircleEntry::from(const ArtCircleSearchCellModel &record)
{
    return CircleEntry{record.circleID.value_or(QString()), record.circleCreateUser, record.circleUserInClub,
                       record.circleIsPrivate};
}

CircleJoin::CircleJoin(QObject *list) : QObject(list) {}

QString CircleJoin::signedInUserID()
{
    return MyMessageObject::MySelfInfoUser()->MySelfUserID();
}

bool CircleJoin::asksPassword(const CircleEntry &circle, const QString &userID)
{
    // An unknown user is nobody's creator.
    if (!userID.isEmpty() && circle.creatorID && *circle.creatorID == userID)
        return false;
    if (circle.membership != 0)
        return false;
    return circle.isPrivate != 0;
}

void CircleJoin::tapped(const CircleEntry &circle, std::function<void()> joined)
{
    if (!asksPassword(circle, signedInUserID())) {
        if (joined)
            joined();
        return;
    }
    Window *window = Window::keyWindow();
    if (!window)
        return;
    auto *prompt = new passwordAlertView(window->rect());
    const QPointer<CircleJoin> self(this);
    // The prompt carries the tapped circle itself, so a list reloaded meanwhile cannot swap it.
    prompt->setPasswordSuccess([self, clubID = circle.clubID, joined](const QString &password) {
        if (self)
            self->requestPassWordSuccess(password, clubID, joined);
    });
    m_prompt = prompt;
    prompt->show();
}

void CircleJoin::requestPassWordSuccess(const QString &password, const QString &clubID,
                                        std::function<void()> joined)
{
    QVariantMap param{{QStringLiteral("ClubID"), clubID}, {QStringLiteral("Password"), password}};
    const QString user = signedInUserID();
    if (!user.isEmpty())
        param.insert(QStringLiteral("UserID"), user);
    client()->post(
        SessionLinkPostRequest::getSessionLinkParametersAction(QStringLiteral("2070"), param),
        [joined](const ParsedReply &reply) {
            const QString code = reply.code();
            if (code == QLatin1String("10000")) {
                if (joined)
                    joined();
            } else if (code == QLatin1String("10045")) {
                CommonHelper::showAlertWithMsg(Style::wrongPassword, Style::wrongPasswordSeconds);
            }
        },
        [](const ParsedReply &) {});
}

SessionClient *CircleJoin::client()
{
    if (!m_client)
        m_client = new SessionClient(this);
    return m_client;
}
