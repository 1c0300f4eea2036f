#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

class QObject;

// The shared helpers that need no widget: the sign-in test, the network check, the server notices
// of sign-in and sign-out, push registration, paging parameters, the subject, grade and date tables
// and the level gate. Class operations only; nothing is kept here (what is stored goes to the
// session store). Screens reach these through the CommonHelper facade of the shell.
class CommonHelperNet
{
public:
    // What the network checks answer.
    enum NetworkStatus
    {
        NotReachable = 0,
        ReachableViaWiFi = 1,
        ReachableViaWWAN = 2,
    };

    // ---- Sign-in test, network, text checks ----

    // True when a non-empty user ID is stored for the identity (screens pass "0"). Only answers:
    // the caller offers sign-in itself.
    static bool checkIsLogined(const std::optional<QString> &identity);
    // The network status; shows nothing.
    static NetworkStatus hostReachCheck();
    // Nothing, null, or text that is empty once spaces and tabs at both ends are trimmed.
    static bool stringIsBlankString(const QVariant &value);
    static bool isValidateEmail(const QString &text);
    // A new UUID in upper-case 36-character form.
    static QString getUniqueStrByUUID();
    // Paging parameters of the theme list: "PageIndex", "PageShowNumber", "MsgType", "SubjectID",
    // "UserID" (the session user, "0" when none) and "LabelList".
    static QVariantMap postDicParams(int pageIndex, int rowCount, const QString &msgType,
                                     const QString &subjectID, const std::optional<QString> &identity,
                                     const QVariant &labelList);

    // ---- Server notices (Action "1501", synchronous, tag -111; nothing for an empty user ID) ----

    static constexpr int kNoticeTag = -111;
    // Sign-in notice {"UserID", "LoginHash": hash}; the reply is not read (unusedDelegate is ignored).
    static void tellserverimloginedWithUserID(const QString &userId, QObject *unusedDelegate,
                                              const QString &hash);
    // Sign-out notice {"UserID", "LoginHash": ""} with delegate as the request's delegate.
    static void tellserverimloginedWithUserID(const QString &userId, bool unusedFlag, QObject *delegate);
    // The same notice; ended() runs once it has been answered or has failed, unless context is gone
    // by then, so what needs the stored session may stay until the server has heard. False, and
    // nothing sent or run, for an empty user ID.
    static bool tellServerSignedOut(const QString &userId, QObject *context, std::function<void()> ended);

    // ---- Push registration ----

    static QString notificationCategory() { return QStringLiteral("INVITE_CATEGORY"); }
    static QString acceptActionIdentifier() { return QStringLiteral("ACCEPT_IDENTIFIER"); }
    // Starts the push kit, binds a signed-in user, tags the device, registers for notifications,
    // clears the badge and hands the launch options to the kit.
    static void registerPushHubSDK(const std::optional<QVariantMap> &launchOptions);
    // Alert, badge and sound without a category.
    static void registerPush();
    // Alert, badge and sound with the category "INVITE_CATEGORY" and its action "ACCEPT_IDENTIFIER".
    static void registerPushForIOS8();
    // "UserType_1", "UserType_2" or "UserType_3" for the stored status "0", "1" or "2"; else "".
    static QString deviceTagName();
    // The push kit's access identity: the configured "push" value when it is a number, else a
    // number made from that value.
    static quint64 pushAccessId();

    // ---- Subject, grade and identity tables ----

    // Writes the identity file: "status" from the role name (the stored one for none or ""),
    // "professional" as the stored code of the SubjectID ("" for none; unknown IDs unchanged).
    static bool saveUserStatusAndProfessional(const std::optional<QString> &roleName,
                                              const std::optional<QString> &subjectId);
    // The subject name of the stored "professional" code; "" when none or unknown.
    static QString stringWithUserProfesional();
    // Stored code -> SubjectID; "0" for an unknown code.
    static QString professionalNum(const QString &code);
    // Subject name -> SubjectID; "" for an unknown name.
    static QString SpecialtyChangeSpecialtyID(const QString &name);
    // SubjectID -> subject name; "" for an unknown ID.
    static QString getZhuanye(const QString &subjectId);
    // 0 -> "", 1..8 -> subject names.
    static QString professionalFromServiceAtIndex(int subjectId);
    // SubjectID -> stored code; the ID itself when unknown, "" for none.
    static QString professionalCodeForSubjectID(const std::optional<QString> &subjectId);
    static QString greadStringFromGreadsID(int grade);
    // Grade name -> its number as text; nothing for an unknown name.
    static std::optional<QString> greadIDStringFromGreadsString(const QString &name);
    // Writes the label tree to "Documents/tmvProfessionals.plist"; nothing without one.
    static void saveProfeesionalsFromServiec(const std::optional<QVariantMap> &labelTree);

    // ---- Dates (device calendar and time zone) ----

    static QString dateFormat() { return QStringLiteral("yyyy-MM-dd HH:mm:ss"); }
    // Takes a date, gives "yyyy-MM-dd HH:mm:ss".
    static QString dateNSDateWithString(const QDateTime &date);
    // Parses "yyyy-MM-dd HH:mm:ss"; nothing when the text does not fit.
    static std::optional<QDateTime> dateStringWithNSDate(const QString &text);
    static QString dateToString(const QDateTime &date) { return dateNSDateWithString(date); }
    static std::optional<QDateTime> stringToDate(const QString &text) { return dateStringWithNSDate(text); }
    // Whole days from the older to the newer date (truncated seconds / 86,400, toward zero).
    static qint64 dateCompareDay(const QDateTime &newer, const QDateTime &older);
    // (whole seconds mod 86,400) / 3,600 and / 60.
    static qint64 dateCompareHour(const QDateTime &newer, const QDateTime &older);
    static qint64 dateCompareMinite(const QDateTime &newer, const QDateTime &older);
    // The date moved forward by the local time zone's offset from GMT at that date.
    static QDateTime getNowDateFromatAnDate(const QDateTime &date);

    // ---- Share shortcuts ----

    // The share page of a theme on the application server.
    static QString sharePageAddress(const QString &themeId);

    // ---- Level gate and sign-out files ----

    // A copy of the stored rights entry whose "RoleType" is the code ("13", "40", "400"); nothing
    // when none matches.
    static std::optional<QVariantMap> AccountPermissions(const QString &code);
    // Deletes the signed-in user's profile file, then the login-user file.
    static void removeLoginUserInfos();
};
