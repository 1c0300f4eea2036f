/*
 * Thin file helpers over PlistIO for the session's small stores, plus fixed role-name conversions.
 * Every read goes to disk each time. The identity file and the first-use marker are written
 * owner-only, while plain dictionary files use PlistIO's default. The instance methods only
 * forward to their static twins.
 */
#include "CacheController.h"

#include "platform/services/AppPaths.h"
#include "platform/services/PlistIO.h"

QString CacheController::identityFilePath()
{
    return AppPaths::documentFile(QStringLiteral("StatusAndProfessionalDic.plist"));
}

QString CacheController::firstUseMarkerPath()
{
    return AppPaths::documentFile(QStringLiteral("ShowOrDisplayStartImage.plist"));
}

bool CacheController::FileDictionaryWrite(const QVariantMap &dictionary, const QString &path)
{
    return PlistIO::write(path, dictionary);
}

std::optional<QVariantMap> CacheController::FileDictionaryRead(const QString &path)
{
    const QVariant root = PlistIO::read(path);
    // The result counts only when it holds a map; any other type read from the file comes back as
    // nothing.
    if (root.metaType().id() != QMetaType::QVariantMap)
        return std::nullopt;
    return root.toMap();
}

std::optional<QVariantMap> CacheController::MySelectDic()
{
    return FileDictionaryRead(identityFilePath());
}

bool CacheController::MySaveUserStatusAndProfessional(const QVariantMap &dictionary)
{
    return PlistIO::write(identityFilePath(), dictionary, /*ownerOnly=*/true);
}

bool CacheController::WriteNSArrayToFileForFirstUseApp(const QVariantList &list) const
{
    return MyWriteNSArrayToFileForFirstUseApp(list);
}

bool CacheController::IsUsedApp() const
{
    return MyIsUsedApp();
}

bool CacheController::MyWriteNSArrayToFileForFirstUseApp(const QVariantList &list)
{
    return PlistIO::write(firstUseMarkerPath(), list, /*ownerOnly=*/true);
}

bool CacheController::MyIsUsedApp()
{
    // Only the presence of a list counts; its contents are never looked at, and a file holding a
    // dictionary reads as not used.
    return PlistIO::read(firstUseMarkerPath()).metaType().id() == QMetaType::QVariantList;
}

std::optional<QString> CacheController::changeUserType(qlonglong userType)
{
    switch (userType) {
    case 1:
        return QStringLiteral("学生");
    case 2:
        return QStringLiteral("老师");
    case 3:
        return QStringLiteral("机构");
    default:
        return std::nullopt;
    }
}

QString CacheController::changeUser(const QString &roleName)
{
    // changeUserType numbers server user types from 1, while changeUser and changeStatyus use the
    // identity file's status codes from "0"; an unknown name or status falls to the teacher code.
    if (roleName == QStringLiteral("学生"))
        return QStringLiteral("0");
    if (roleName == QStringLiteral("机构"))
        return QStringLiteral("2");
    return QStringLiteral("1");
}

QString CacheController::changeStatyus(const QString &status)
{
    if (status == QStringLiteral("0"))
        return QStringLiteral("学生");
    if (status == QStringLiteral("2"))
        return QStringLiteral("机构");
    return QStringLiteral("老师");
}
