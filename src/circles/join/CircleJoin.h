#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class ArtCircleSearchCellModel;
class CircleRequests;
#include "passwordAlertView.h"

// What the lists know of a tapped circle that decides how it opens.
struct CircleEntry
{
    QString clubID;
    std::optional<QString> creatorID;
    qint64 membership = 0; // non-zero: the user belongs to it
    qint64 isPrivate = 0;  // non-zero: private

    static CircleEntry from(const ArtCircleSearchCellModel &record);
};

// How the circle lists open a tapped circle: at once, or, for a private circle the user neither
// created nor belongs to, after its password joined the user ("2070" with "Password"). Made as a
// child of the list, so a list that went away sends and hears nothing. The password lives only
// in the call that sends it: never logged or stored, and the client never checks it.
class CircleJoin : public QObject
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr double wrongPasswordSeconds = 1.0;
        static inline const QString wrongPassword = QStringLiteral("密码错误");
    };

    explicit CircleJoin(QObject *list);

    // The signed-in user's ID as the current user object holds it (empty when nobody is signed in).
    static QString signedInUserID();
    // The prompt rule: the creator and members open at once, a private circle asks, others open.
    static bool asksPassword(const CircleEntry &circle, const QString &userID);

    // A tap on a circle: opens it now (joined runs at once), or shows the prompt; its fourth digit
    // sends the join for this circle, and joined runs on "10000".
    void tapped(const CircleEntry &circle, std::function<void()> joined);
    // The join with a password; joined runs on "10000", "10045" shows "密码错误", others nothing.
    void requestPassWordSuccess(const QString &password, const QString &clubID, std::function<void()> joined);

    // The prompt on screen, if any.
    passwordAlertView *prompt() const { return m_prompt; }

private:
    CircleRequests *requests();

    CircleRequests *m_requests = nullptr;
    QPointer<passwordAlertView> m_prompt;
};
