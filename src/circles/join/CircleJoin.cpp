/*
 * Decides whether tapping a circle needs its password. When it does, the password prompt opens
 * over the key window and the join request is sent with what was typed. The caller's callback runs
 * straight away when no password is needed, otherwise only after a successful join. The prompt's
 * callback holds a QPointer to this object, so a prompt answered after the object is gone does
 * nothing. The request helper is created on first use.
 */
#include "CircleJoin.h"

#include "passwordAlertView.h"

#include "circles/ArtCircleSearchCellModel.h"
#include "circles/CircleRequests.h"
#include "core/common/CommonHelper.h"
#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/Window.h"

CircleEntry CircleEntry::from(const ArtCircleSearchCellModel &record)
{
    // A circle without an ID gets an empty clubID.
    return CircleEntry{record.circleID.value_or(QString()), record.circleCreateUser, record.circleUserInClub,
                       record.circleIsPrivate};
}

CircleJoin::CircleJoin(QObject *list) : QObject(list) {}

QString CircleJoin::signedInUserID()
{
    // The user object outlives a sign-out; only a session makes its ID the user's.
    if (!WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")))
        return QString();
    return MyMessageObject::MySelfInfoUser()->MySelfUserID();
}

// A password is asked only for a private circle that the user neither created nor belongs to. A
// matching creator gives false, membership 1 gives false, and membership 0 with isPrivate 1 gives
// true.
bool CircleJoin::asksPassword(const CircleEntry &circle, const QString &userID)
{
    // An unknown user is nobody's creator.
    if (!userID.isEmpty() && circle.creatorID && *circle.creatorID == userID)
        return false;
    // Any non-zero membership value counts as being in the circle.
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
    // Without a key window no prompt appears and joined never runs.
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
    // The user ID is read again when the request is sent, so a sign-in that happened while the
    // prompt was open is used.
    requests()->joinWithPassword(
        clubID, password, signedInUserID(), [joined](const CircleRequests::PlainResult &result) {
            if (result.succeeded()) {
                if (joined)
                    joined();
            } else if (result.code == QLatin1String("10045")) {
                // Only code "10045" shows an alert; any other failure stays silent.
                CommonHelper::showAlertWithMsg(Style::wrongPassword, Style::wrongPasswordSeconds);
            }
        });
}

CircleRequests *CircleJoin::requests()
{
    if (!m_requests)
        m_requests = new CircleRequests(this);
    return m_requests;
}
