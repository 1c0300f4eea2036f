#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// The signed-in user in memory: one shared instance per run, filled from the stored profile. It
// holds copies only; it never writes a file or talks to the server. Sign-out leaves it as it is:
// whether somebody is signed in is asked of the session store, not of this object.
class MyMessageObject
{
public:
    using Ptr = std::shared_ptr<MyMessageObject>;

    // The shared instance, created empty by the first call of any of these in the run.
    static Ptr MySelfInfoUser();
    // Refills the shared instance from that user's profile (the session user for none), every call.
    static Ptr MySelfInfoUserID(const std::optional<QString> &userId);
    // Fills the shared instance for the user signed in under that identity, on the first call only.
    static Ptr MySelfInfoType(const std::optional<QString> &identity);
    // Replaces the shared instance with an empty one, on the first call only; holders of the old
    // instance keep it.
    static Ptr ClearMySelfInfo();

    // Every property from the profile of that user (no ID: the session user), "UUID" included.
    void MyselfMessageUserID(const std::optional<QString> &userId);
    // Every property but the UUID from the profile of the user signed in under that identity.
    void MyselfMessageType(const std::optional<QString> &identity);

    // 1 "男", 2 "女", anything else "未填写".
    static QString changeSex(qlonglong sex);

    QString MySelfName() const { return m_name; }
    QString MySelfUserID() const { return m_userId; }
    qlonglong MySelfIsSignIn() const { return m_isSignIn; }
    qlonglong MySelfUserType() const { return m_userType; }
    QString MySelfIdentityType() const { return m_identityType; }
    QString MySelfProfessional() const { return m_professional; }
    QString MySelfLastLoginDate() const { return m_lastLoginDate; }
    QString MySelfGrade() const { return m_grade; }
    QString MySelfHeadImagePath() const { return m_headImagePath; }
    QString MySelfSex() const { return m_sex; }
    QString MySelfUUID() const { return m_uuid; }

    void setMySelfName(const QString &value) { m_name = value; }
    void setMySelfUserID(const QString &value) { m_userId = value; }
    void setMySelfIsSignIn(qlonglong value) { m_isSignIn = value; }
    void setMySelfUserType(qlonglong value) { m_userType = value; }
    void setMySelfIdentityType(const QString &value) { m_identityType = value; }
    void setMySelfProfessional(const QString &value) { m_professional = value; }
    void setMySelfLastLoginDate(const QString &value) { m_lastLoginDate = value; }
    void setMySelfGrade(const QString &value) { m_grade = value; }
    void setMySelfHeadImagePath(const QString &value) { m_headImagePath = value; }
    void setMySelfSex(const QString &value) { m_sex = value; }
    void setMySelfUUID(const QString &value) { m_uuid = value; }

private:
    // Sets every property but the UUID; a missing profile empties them all.
    void fill(const std::optional<QVariantMap> &profile);

    QString m_name;
    QString m_userId;
    qlonglong m_isSignIn = 0;
    qlonglong m_userType = 0;
    QString m_identityType;
    QString m_professional;
    QString m_lastLoginDate;
    QString m_grade;
    QString m_headImagePath;
    QString m_sex;
    QString m_uuid;
};
