/*
 * Holds one process-wide user object behind a mutex and refills it from stored profile
 * dictionaries read through WriteHelper. The lock guards only creation, replacement and the two
 * one-shot flags; filling, the getters and the setters work on the shared object outside it.
 * typeFilled and cleared make MySelfInfoType's fill and ClearMySelfInfo's replacement happen once
 * per run. fill keeps the UUID and resets everything else when no profile is found.
 */
#include "MyMessageObject.h"

#include "CacheController.h"
#include "WriteHelper.h"
#include "platform/util/VariantText.h"

#include <mutex>
#include <utility>

namespace {
// The shared instance; the lock makes first creation and replacement safe from any thread.
struct Shared
{
    std::mutex lock;
    MyMessageObject::Ptr instance;
    // Set by the first MySelfInfoType call and never reset, so ClearMySelfInfo does not allow
    // another type fill.
    bool typeFilled = false;
    bool cleared = false;
};

Shared &shared()
{
    static Shared s;
    return s;
}

MyMessageObject::Ptr instanceLocked(Shared &s)
{
    if (!s.instance)
        s.instance = std::make_shared<MyMessageObject>();
    return s.instance;
}
} // namespace

MyMessageObject::Ptr MyMessageObject::MySelfInfoUser()
{
    Shared &s = shared();
    const std::lock_guard guard(s.lock);
    return instanceLocked(s);
}

MyMessageObject::Ptr MyMessageObject::MySelfInfoUserID(const std::optional<QString> &userId)
{
    // MySelfInfoUser takes and releases the lock, so the refill below runs unlocked on the shared
    // object.
    const Ptr user = MySelfInfoUser();
    user->MyselfMessageUserID(userId);
    return user;
}

MyMessageObject::Ptr MyMessageObject::MySelfInfoType(const std::optional<QString> &identity)
{
    Shared &s = shared();
    Ptr user;
    bool fill = false;
    {
        const std::lock_guard guard(s.lock);
        user = instanceLocked(s);
        // std::exchange reads the old flag and sets it in one locked step, so exactly one caller
        // sees false and fills; others get the instance as it stands, possibly before that fill
        // has finished.
        fill = !std::exchange(s.typeFilled, true);
    }
    if (fill)
        user->MyselfMessageType(identity);
    return user;
}

MyMessageObject::Ptr MyMessageObject::ClearMySelfInfo()
{
    Shared &s = shared();
    const std::lock_guard guard(s.lock);
    // After the first clear, later calls just return the current instance, which by then may have
    // been filled again.
    if (!std::exchange(s.cleared, true))
        s.instance = std::make_shared<MyMessageObject>();
    return instanceLocked(s);
}

void MyMessageObject::MyselfMessageUserID(const std::optional<QString> &userId)
{
    const std::optional<QVariantMap> profile = WriteHelper::getUserInfosFromFileWithUserID(userId);
    fill(profile);
    // The UUID is set after fill because fill keeps the old one; with no profile it becomes empty
    // text, whereas the type path leaves it untouched.
    m_uuid = profile ? VariantText::text(profile->value(QStringLiteral("UUID"))) : QString();
}

void MyMessageObject::MyselfMessageType(const std::optional<QString> &identity)
{
    const std::optional<QString> userId = WriteHelper::getUserIDWithCurrentLoginer(identity);
    // No user signed in under that identity means fill(nullopt), which resets every property but
    // the UUID.
    fill(userId ? WriteHelper::getUserInfosFromFileWithUserID(*userId) : std::nullopt);
}

QString MyMessageObject::changeSex(qlonglong sex)
{
    switch (sex) {
    case 1:
        return QStringLiteral("男");
    case 2:
        return QStringLiteral("女");
    default:
        return QStringLiteral("未填写");
    }
}

void MyMessageObject::fill(const std::optional<QVariantMap> &profile)
{
    if (!profile) {
        // The UUID is saved across the reset because assigning a default object would clear it
        // too.
        const QString uuid = m_uuid;
        *this = MyMessageObject();
        m_uuid = uuid;
        return;
    }
    const auto text = [&](const char *key) { return VariantText::text(profile->value(QLatin1String(key))); };
    const auto integer = [&](const char *key) {
        return VariantText::intValue(profile->value(QLatin1String(key)));
    };
    m_name = text("Name");
    m_userId = text("UserID");
    m_isSignIn = integer("islogined");
    m_userType = integer("UserType");
    // A user type outside 1 to 3 leaves the identity text empty while m_userType keeps the raw
    // number.
    m_identityType = CacheController::changeUserType(m_userType).value_or(QString());
    m_professional = text("SubjectID");
    m_lastLoginDate = text("LastLoginDate");
    m_grade = text("Grade");
    m_headImagePath = text("HeadImagePath");
    m_sex = changeSex(integer("Sex"));
}
