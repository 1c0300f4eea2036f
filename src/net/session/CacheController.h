#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// The identity file (chosen identity and subject), the first-use marker, plain dictionary files and
// the role-name tables. Nothing is kept in memory.
class CacheController
{
public:
    // "Documents/StatusAndProfessionalDic.plist": {"status": "0" student, "1" teacher, "2"
    // institution; "professional": the subject's stored code}.
    static QString identityFilePath();
    // "Documents/ShowOrDisplayStartImage.plist": a list; present once the first-start pages were passed.
    static QString firstUseMarkerPath();

    // Atomic write of a dictionary to a full path; true when it succeeded.
    static bool FileDictionaryWrite(const QVariantMap &dictionary, const QString &path);
    // The dictionary at a full path, or nothing when missing, corrupt or not a dictionary.
    static std::optional<QVariantMap> FileDictionaryRead(const QString &path);

    static std::optional<QVariantMap> MySelectDic();
    static bool MySaveUserStatusAndProfessional(const QVariantMap &dictionary);

    // The first-use marker; the first-start pages write it, start-up asks IsUsedApp.
    bool WriteNSArrayToFileForFirstUseApp(const QVariantList &list) const;
    bool IsUsedApp() const;
    static bool MyWriteNSArrayToFileForFirstUseApp(const QVariantList &list);
    static bool MyIsUsedApp();

    // 1 "学生", 2 "老师", 3 "机构"; anything else nothing.
    static std::optional<QString> changeUserType(qlonglong userType);
    // "学生" "0", "机构" "2", anything else "1".
    static QString changeUser(const QString &roleName);
    // "0" "学生", "2" "机构", anything else "老师".
    static QString changeStatyus(const QString &status);
};
