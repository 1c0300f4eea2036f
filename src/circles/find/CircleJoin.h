#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;
class SessionClient;

// Joining a private circle from a list: the password prompt, then "2070" with the typed
// password through the list's session client. The password lives only in the calls.
class CircleJoin : public QObject
{
    Q_OBJECT
public:
    static inline const QString wrongPassword = QStringLiteral("密码错误");
    static constexpr double wrongPasswordSeconds = 1.0;

    explicit CircleJoin(QObject *parent);

    // Shows the prompt over the window; entered runs once with the four digits (never after this
    // object is gone).
    void askPassword(QWidget *over, std::function<void(const QString &password)> entered);
    // "2070" {"ClubID", "UserID" (when signed in), "Password"}; joined runs on "10000", "10045"
    // shows "密码错误", anything else shows nothing.
    void join(const QString &clubID, const QString &password, std::function<void()> joined);

private:
    SessionClient *m_client;
};
