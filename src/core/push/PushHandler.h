#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class AlertView;

// What the application delegate does with push notifications: launch-time registration, the
// device token, received payloads (live and the one that launched the app) and their action
// codes: 101 system message, 220 level-up, 310 teacher-student message, 900 signed in elsewhere,
// 905 account disabled. Payloads come only from the push kit's own channel.
class PushHandler : public QObject
{
    Q_OBJECT
public:
    // Alert tags the alert handler tells apart.
    enum AlertTag
    {
        SystemMessageAlert = 0,
        TeacherStudentAlert = 1,
        SignOutAlert = 2,
        LevelUpAlert = 3,
    };

    static QString signedInElsewhereMessage()
    {
        return QStringLiteral("你的账号在另一台设备上登录，为了你的账号安全，请重新登录修改密码！");
    }
    static QString disabledMessage()
    {
        return QStringLiteral("你的账号被禁用，无法进行任何操作，请点击确定退出！");
    }
    // Where the launch options keep a push that launched the app.
    static QString remoteNotificationLaunchKey() { return QStringLiteral("remoteNotification"); }

    explicit PushHandler(QObject *parent = nullptr);

    // Listens to the push kit's channel (received payloads and device tokens); call again after
    // the kits were replaced.
    void connectPushKit();
    // Installs the kit part of every sign-out: held QQ and Sina Weibo authorisations cancelled,
    // the push device unregistered unless it already is, the analytics profile ended.
    static void installSignOutKitCleanup();

    // Launch-time registration: drops the device tag, then the shared registration.
    void registerPushHubSDK(const std::optional<QVariantMap> &launchOptions);
    // The push that launched the app (run 3.5 s after launch).
    void handleNotificationFromPushHub(const std::optional<QVariantMap> &launchOptions);

    // Platform callbacks.
    void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken);
    void didFailToRegisterForRemoteNotificationsWithError(const QString &error);
    void handleActionWithIdentifier(const QString &identifier, const QVariantMap &payload,
                                    const std::function<void()> &completionHandler);
    void didReceiveRemoteNotification(const QVariantMap &payload);

    // The dispatcher and what it calls.
    void totoPage(int actionCode, const QVariantMap &payload);
    void jumpToMesageList();
    void jumpToLevel(const QVariantMap &payload);
    void jumpToTeacherAndStudentRelationship();
    void loginOutApp();
    void loginOutAppByEnabled();
    void loginOutWithMessage(const QString &message);
    void seeSysMessage();
    void pushLevelController(const QString &level);
    void alertViewClickedButtonAtIndex(AlertView *alert, int index);

    // "customContent"."ActionCode" as an integer; 0 when absent or unreadable.
    static int actionCodeOf(const QVariantMap &payload);
    // "customContent"."PushValue"."Level" as decimal integer text; empty when it is not a number.
    static QString levelOf(const QVariantMap &payload);
    // The level-rights page for a level.
    static QString levelRightsAddress(const QString &level);

    QVariantMap lastLevelPayload() const { return m_levelPayload; }

private:
    AlertView *showAlert(const QString &message, AlertTag tag, bool withHandler);

    QVariantMap m_levelPayload;
};
