/*
 * Turns push-kit events and launch options into in-app actions. Launch and live payloads both
 * reach totoPage, which reads the integer under "customContent"."ActionCode" and either shows an
 * alert or signs the user out. Confirming the system-message or level-up alert then pushes a
 * screen onto the selected tab's stack. The level-up payload is kept in m_levelPayload between
 * showing the alert and the tap. Sign-out cleanup of the kits is installed once, as a static hook
 * independent of any handler object.
 */
#include "PushHandler.h"

#include "core/common/CommonHelper.h"
#include "core/shell/DrawerScreens.h"
#include "core/shell/QDTabBarController.h"
#include "kit/util/LogRedaction.h"
#include "net/request/ReplyConvention.h"
#include "net/session/SessionSignOut.h"
#include "net/session/WriteHelper.h"
#include "platform/kits/AnalyticsKit.h"
#include "platform/kits/Kits.h"
#include "platform/kits/PushKit.h"
#include "platform/kits/ShareKit.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/util/VariantText.h"

#include <QRegularExpression>
#include <QtDebug>

namespace {
// A dictionary, or JSON text of one; anything else reads as empty.
QVariantMap dictionaryOf(const QVariant &value)
{
    // A "customContent" or launch value may arrive as a map or as JSON text; JSON that is not an
    // object still yields an empty map through toMap.
    if (value.typeId() == QMetaType::QVariantMap)
        return value.toMap();
    if (value.typeId() == QMetaType::QString)
        return ReplyConvention::parseJsonText(value.toString()).toMap();
    return {};
}

QVariantMap customContentOf(const QVariantMap &payload)
{
    return dictionaryOf(payload.value(QStringLiteral("customContent")));
}

// The navigation stack of the selected tab, when the window's root is the five-tab shell.
NavigationController *selectedTabStack()
{
    Window *window = Window::keyWindow();
    auto *tabs = window ? qobject_cast<QDTabBarController *>(window->rootViewController()) : nullptr;
    // A first tab that is not a navigation stack means another root is showing, so nothing is
    // pushed; the selected tab itself may still not be a stack, giving null.
    if (!tabs || !qobject_cast<NavigationController *>(tabs->viewControllers().value(0)))
        return nullptr;
    return qobject_cast<NavigationController *>(tabs->selectedViewController());
}

void pushOnSelectedTab(ViewController *screen)
{
    NavigationController *nav = selectedTabStack();
    if (!screen)
        return;
    // No stack takes the new screen, so it is deleted here rather than left without an owner.
    if (!nav) {
        delete screen;
        return;
    }
    nav->pushViewController(screen, true);
}
} // namespace

PushHandler::PushHandler(QObject *parent) : QObject(parent) {}

void PushHandler::connectPushKit()
{
    PushKit *kit = &Kits::push();
    // Dropping earlier connections first keeps a repeated call from delivering each payload or
    // token twice.
    disconnect(kit, nullptr, this, nullptr);
    connect(kit, &PushKit::received, this, &PushHandler::didReceiveRemoteNotification);
    connect(kit, &PushKit::deviceTokenReady, this,
            &PushHandler::didRegisterForRemoteNotificationsWithDeviceToken);
}

void PushHandler::installSignOutKitCleanup()
{
    // The lambda captures nothing, so the hook keeps working after any PushHandler is destroyed.
    SessionSignOut::setKitCleanup([] {
        ShareKit &share = Kits::share();
        for (const quint64 platform : {SharePlatform::QQ, SharePlatform::SinaWeibo}) {
            if (share.hasAuthorized(platform))
                share.cancelAuthorize(platform);
        }
        if (!Kits::push().isUnregistered())
            Kits::push().unregisterDevice();
        Kits::analytics().profileSignOff();
    });
}

void PushHandler::registerPushHubSDK(const std::optional<QVariantMap> &launchOptions)
{
    // An empty tag name means no tag is deleted before registering.
    if (const QString tag = CommonHelper::deviceTagName(); !tag.isEmpty())
        Kits::push().deleteTag(tag);
    CommonHelper::registerPushHubSDK(launchOptions);
}

void PushHandler::handleNotificationFromPushHub(const std::optional<QVariantMap> &launchOptions)
{
    if (!launchOptions)
        return;
    QVariantMap payload;
    // A payload carrying "customContent" at the top level is used whole; otherwise the
    // remote-notification entry, as a map or JSON text, is unwrapped.
    if (launchOptions->contains(QStringLiteral("customContent")))
        payload = *launchOptions;
    else if (launchOptions->contains(remoteNotificationLaunchKey()))
        payload = dictionaryOf(launchOptions->value(remoteNotificationLaunchKey()));
    else
        return;
    totoPage(actionCodeOf(payload), payload);
}

void PushHandler::didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken)
{
    const QString token = Kits::push().registerDevice(deviceToken);
    // The token identifies the device to the push service: it never goes to the log in clear.
    qDebug().noquote() << "[push] device registered, token"
                       << (token.isEmpty() ? QString() : LogRedaction::mask());
}

void PushHandler::didFailToRegisterForRemoteNotificationsWithError(const QString &error)
{
    qDebug().noquote() << "[push] registration failed:" << error;
}

void PushHandler::handleActionWithIdentifier(const QString &identifier, const QVariantMap &payload,
                                             const std::function<void()> &completionHandler)
{
    Q_UNUSED(payload);
    // The completion handler runs for every identifier; only the accept action also logs.
    if (identifier == CommonHelper::acceptActionIdentifier())
        qDebug() << "[push] accept action";
    if (completionHandler)
        completionHandler();
}

void PushHandler::didReceiveRemoteNotification(const QVariantMap &payload)
{
    PushKit &kit = Kits::push();
    kit.handleReceiveNotification(payload);
    // The callback may run after this handler is gone; the guarded pointer turns that case into a
    // no-op.
    QPointer<PushHandler> self(this);
    kit.handleReceiveNotification(
        payload, [] {}, [] { qDebug() << "[push] receipt handling failed"; },
        [self, payload] {
            if (self)
                self->totoPage(actionCodeOf(payload), payload);
        });
}

void PushHandler::totoPage(int actionCode, const QVariantMap &payload)
{
    // Code 0 (no readable "ActionCode") stops before the kit sees the payload; unknown non-zero
    // codes reach the kit but open nothing.
    if (actionCode == 0)
        return;
    Kits::push().handleReceiveNotification(payload);
    switch (actionCode) {
    case 101:
        jumpToMesageList();
        break;
    case 220:
        jumpToLevel(payload);
        break;
    case 310:
        jumpToTeacherAndStudentRelationship();
        break;
    case 900:
        loginOutApp();
        break;
    case 905:
        loginOutAppByEnabled();
        break;
    default:
        break;
    }
}

AlertView *PushHandler::showAlert(const QString &message, AlertTag tag, bool withHandler)
{
    auto *alert =
        new AlertView(QStringLiteral("提示"), message, QStringLiteral("取消"), {QStringLiteral("确定")});
    alert->setTag(tag);
    // Without the handler, tapping the alert only dismisses it; the sign-out alert uses this.
    if (withHandler)
        connect(alert, &AlertView::clickedButtonAtIndex, this, &PushHandler::alertViewClickedButtonAtIndex);
    alert->show();
    return alert;
}

void PushHandler::jumpToMesageList()
{
    showAlert(QStringLiteral("你收到一条系统消息，请到系统消息查看"), SystemMessageAlert, true);
}

void PushHandler::jumpToLevel(const QVariantMap &payload)
{
    // The click handler receives only the alert, so the payload is kept for levelOf at tap time; a
    // later level-up push replaces it.
    m_levelPayload = payload;
    showAlert(QStringLiteral("恭喜，您已升级到%1级!").arg(levelOf(payload)), LevelUpAlert, true);
}

void PushHandler::jumpToTeacherAndStudentRelationship()
{
    showAlert(QStringLiteral("你收到一条师生关系消息，请到系统消息查看"), TeacherStudentAlert, true);
}

void PushHandler::loginOutApp()
{
    loginOutWithMessage(signedInElsewhereMessage());
}

void PushHandler::loginOutAppByEnabled()
{
    // The server hears of it while the session is still stored; the session goes once answered.
    auto signOut = [this] { loginOutWithMessage(disabledMessage()); };
    // A false return means no request went out, so sign-out happens at once; without a stored user
    // the ID sent is empty.
    if (!CommonHelper::tellServerSignedOut(WriteHelper::getUserIDWithCurrentLoginer().value_or(QString()),
                                           this, signOut))
        signOut();
}

void PushHandler::loginOutWithMessage(const QString &message)
{
    // The session ends before the alert appears, so either button leaves the user signed out.
    SessionSignOut::signOut();
    showAlert(message, SignOutAlert, false);
}

void PushHandler::seeSysMessage()
{
    // Checking for a stack first avoids building a screen that would only be deleted.
    if (!selectedTabStack() || !DrawerScreens::shared().messages)
        return;
    pushOnSelectedTab(DrawerScreens::shared().messages());
}

void PushHandler::pushLevelController(const QString &level)
{
    if (!selectedTabStack() || !DrawerScreens::shared().userRights)
        return;
    pushOnSelectedTab(DrawerScreens::shared().userRights(QUrl(levelRightsAddress(level))));
}

void PushHandler::alertViewClickedButtonAtIndex(AlertView *alert, int index)
{
    // Only button index 1 acts; other indexes and the sign-out and teacher-student tags do
    // nothing.
    if (!alert || index != 1)
        return;
    if (alert->tag() == SystemMessageAlert)
        seeSysMessage();
    else if (alert->tag() == LevelUpAlert)
        pushLevelController(levelOf(m_levelPayload));
}

int PushHandler::actionCodeOf(const QVariantMap &payload)
{
    return VariantText::intValue(customContentOf(payload).value(QStringLiteral("ActionCode")));
}

QString PushHandler::levelOf(const QVariantMap &payload)
{
    const QVariant level = dictionaryOf(customContentOf(payload).value(QStringLiteral("PushValue")))
                               .value(QStringLiteral("Level"));
    // Only a whole number goes into the page address; anything else is no level.
    const QString text = VariantText::text(level).trimmed();
    // At most nine digits keep toInt within int range. For example " 007 " trims to "007", matches
    // and becomes "7"; "3.5" or "12a" give empty text.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]{1,9}$"));
    if (!number.match(text).hasMatch())
        return QString();
    return QString::number(text.toInt());
}

QString PushHandler::levelRightsAddress(const QString &level)
{
    // The level is appended unescaped; levelOf leaves only digits and an optional minus sign in
    // it.
    return AppConfig::instance().webBase() +
           QStringLiteral("/mobileweb/jurisdiction/jurisdiction.html?userLv=") + level;
}
