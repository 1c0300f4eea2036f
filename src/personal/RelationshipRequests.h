#pragma once

#include "net/request/RequestResult.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class SessionClient;

// The teacher-student relations and the remarks on users and class members. The server takes
// these requests; no screen of the app places them yet, so they answer with the reply's "Value"
// as the reply convention reads it. Make one as a child of the asker: its answers run only while that asker
// lives.
class RelationshipRequests : public QObject
{
    Q_OBJECT
public:
    using ValueResult = RequestResult<QVariant>;
    template <typename Result> using Answer = std::function<void(const Result &result)>;

    explicit RelationshipRequests(QObject *owner);

    // The relation between userID and toUserID ("3100").
    bool userRelationshipUserID(const QString &userID, const QString &toUserID, Answer<ValueResult> answer);
    // Sets up, accepts or ends a teacher-student relation ("3101"), with a message to toUserID.
    bool establishRelationshipUserID(const QString &userID, const QString &userType, const QString &toUserID,
                                     const QString &toUserType, const QString &setType,
                                     const QString &toUserMsg, Answer<ValueResult> answer);
    // myUserID's remark on the user userID ("3107").
    bool getRemarksWithUserID(const QString &userID, const QString &myUserID, const QString &remarks,
                              Answer<ValueResult> answer);
    // myUserID's remark on toUserID as a member of the class classID ("3105").
    bool getRemarksWithToUserID(const QString &toUserID, const QString &myUserID, const QString &remarks,
                                const QString &classID, Answer<ValueResult> answer);
    // A teacher's classes ("3280").
    bool getTeacherClassUserID(const QString &userID, Answer<ValueResult> answer);

private:
    bool sendForValue(const QString &action, const QVariantMap &param, Answer<ValueResult> answer);

    SessionClient *m_client = nullptr;
};
