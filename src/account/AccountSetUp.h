#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

// What every sign-in path does once the server accepted the user: store the session (login-user
// file with identity "1", the record with a fresh "UUID" as profile file, the current user), the
// identity and subject, and sign the user in to the usage-analytics service. The account rights
// and the push registration follow from the screens, in their own order.
class AccountSetUp
{
public:
    // The stored "professional" for a record's "SubjectID": null counts as "1", empty text as "5",
    // then the subject table; anything the table does not know stores the default subject "1".
    static QString professionalForSubjectID(const QVariant &subjectId);

    // The record's "UserID" as text.
    static QString userIdOf(const QVariantMap &record);

    // Login-user file (the stored circle list is stale from then on), analytics sign-in (when a
    // provider is given), "UUID", profile file, current user, then the identity file {"status",
    // "professional"}. Returns the record as stored.
    static QVariantMap storeSignedInUser(QVariantMap record, const QString &status,
                                         const QString &professional,
                                         const std::optional<QString> &analyticsProvider);
};

// The account-rights request after a sign-in (Action "8100" with the signed-in user's ID, through
// the session client): a successful reply is stored as the rights file; then, whatever the
// answer, answered() runs if its context is still alive. A request that fails shows the toast
// "加载失败，请在好网络环境下重试" for 1 s first. The request lives on its own, so it still
// stores the rights when the screen that asked is already gone.
class AccountRightsRequest : public QObject
{
    Q_OBJECT
public:
    static void send(QObject *context, std::function<void()> answered);

private:
    AccountRightsRequest(QObject *context, std::function<void()> answered);
    void finish();

    QPointer<QObject> m_context;
    std::function<void()> m_answered;
};
