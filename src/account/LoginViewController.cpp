/*
 * Drives the sign-in screen: it builds a LoginView, wires its fields, links and buttons, and turns
 * each action into a request through AccountRequests or the share kit. Phone sign-in validates the
 * fields and sends them. On an accepted reply that is not disabled, it stores the account, asks
 * for the account rights and registers push. External sign-in first fetches the platform's user
 * info, then signs in with its uid; a first sign-in or a missing subject leads to the subject
 * picker, and otherwise the account is stored as a student. m_loginclicked and m_externalAccepted
 * keep stale or repeated external answers from acting.
 */
#include "LoginViewController.h"

#include "AccountSetUp.h"
#include "AccountStyle.h"
#include "FindPasswordViewController.h"
#include "FirstLoginChooseSubjectViewController.h"
#include "LoginView.h"
#include "RegisterViewController.h"
#include "core/common/CommonHelper.h"
#include "kit/ui/Palette.h"
#include "platform/kits/Kits.h"
#include "platform/kits/ShareKit.h"
#include "platform/services/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LimitedTextField.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

#include <QtDebug>

namespace {
const QString kDisabledText = QStringLiteral("登陆失败，你的账号被禁用，请联系客服！");
} // namespace

LoginViewController::LoginViewController(QObject *parent)
    : PublicController(parent), m_requests(new AccountRequests(this))
{
    setTitle(QStringLiteral("登录"));
}

void LoginViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    const ShareKit &kit = Kits::share();
    // The install flags are read only once, on load.
    m_isQQInstalled = kit.isClientInstalled(SharePlatform::QQ);
    m_isWXInstalled = kit.isClientInstalled(SharePlatform::WeChat);
    if (NavigationController *nav = navigationController())
        nav->navigationBar()->setTranslucent(false);
    AccountStyle::applyBar(this, QStringLiteral("登录"));
    createLoginView();
}

void LoginViewController::viewDidDisappear(bool animated)
{
    PublicController::viewDidDisappear(animated);
    // Leaving the screen writes "NO" under "wxOperation" and flushes it at once.
    UserDefaults::standard().setValue(QStringLiteral("wxOperation"), QStringLiteral("NO"));
    UserDefaults::standard().synchronize();
}

void LoginViewController::createLoginView()
{
    m_loginView = new LoginView(QRect(0, 0, view()->width(), view()->height()), view());
    m_loginView->show();
    // Return in either field ends editing on the whole view.
    for (LimitedTextField *field : {m_loginView->txt_PhoneNum(), m_loginView->txt_Password()})
        connect(field, &LimitedTextField::shouldReturn, this, [this] { View::endEditing(view()); });
    connect(m_loginView->registerTap(), &GestureRecognizer::triggered, this, [this] { registerNow(); });
    connect(m_loginView->forgetTap(), &GestureRecognizer::triggered, this, [this] { findPwd(); });
    connect(m_loginView->btn_Login(), &Button::clicked, this, [this] { LoginClick(); });
    connect(m_loginView->btn_QQLogin(), &Button::clicked, this, [this] { qqLoginClick(); });
    connect(m_loginView->btn_WeChatLogin(), &Button::clicked, this, [this] { weChatLoginClick(); });
    connect(m_loginView->btn_WeboLogin(), &Button::clicked, this, [this] { weboLoginClick(); });
}

// ---- phone sign-in

void LoginViewController::LoginClick()
{
    // The checks run in order and stop at the first failure: an empty phone, then a phone that
    // contains a space or is not exactly 11 characters, then a password of 5 or fewer characters.
    const QString phone = m_loginView->txt_PhoneNum()->text();
    const QString password = m_loginView->txt_Password()->text();
    if (phone.isEmpty()) {
        alert(QStringLiteral("请输入手机号码"));
        return;
    }
    if (phone.contains(QLatin1Char(' ')) || phone.size() != 11) {
        alert(QStringLiteral("手机号码格式不正确。"));
        return;
    }
    if (password.size() <= 5) {
        alert(QStringLiteral("密码应由6-16个字符组成，且不包含空格"));
        return;
    }
    // The indicator starts before the reachability check and is hidden again if the host is
    // unreachable. This check shows no message.
    hiddenActivity(false);
    if (CommonHelper::hostReachCheck() == CommonHelper::NotReachable) {
        hiddenActivity(true);
        return;
    }
    // The button is turned back on when the callback runs, whether or not a reply came.
    m_loginView->btn_Login()->setEnabled(false);
    // One sign-in at a time: a second tap sends nothing.
    m_requests->signInByPhone(phone, password, [this](const AccountRequests::SignInResult &result) {
        m_loginView->btn_Login()->setEnabled(true);
        if (result.replied)
            phoneReply(result);
        else
            signInFailed();
    });
}

void LoginViewController::signInFailed()
{
    // The failure path shared by phone and external sign-in when no reply arrives. It resets the
    // indicator, the button and the external-tap flag.
    hiddenActivity(true);
    m_loginView->btn_Login()->setEnabled(true);
    m_loginclicked = false;
    alert(QStringLiteral("请求超时，请稍后再试"));
}

bool LoginViewController::isDisabled(const QVariantMap &record)
{
    const QVariant state = record.value(QStringLiteral("State"));
    // A missing or null "State" does not count as disabled. Only a value that converts to 2, such
    // as 2 or "2", does.
    return state.isValid() && !state.isNull() && state.toInt() == 2;
}

void LoginViewController::phoneReply(const AccountRequests::SignInResult &result)
{
    const QString code = result.code;
    if (result.succeeded()) {
        View::endEditing(view());
        // An accepted reply without a record goes on with an empty map.
        const QVariantMap record = result.payload.record.value_or(QVariantMap());
        if (isDisabled(record)) {
            m_loginclicked = false;
            hiddenActivity(true);
            alert(kDisabledText);
            return;
        }
        // The indicator keeps running until the screen closes.
        setUpPhoneAccount(record);
        return;
    }
    // Only these two codes have their own messages; every other refusal shows the generic one.
    if (code == QLatin1String("10006"))
        alert(QStringLiteral("用户名或密码错误"));
    else if (code == QLatin1String("10001"))
        alert(QStringLiteral("服务器处理出错"));
    else
        alert(QStringLiteral("服务器处理不成功。"));
    hiddenActivity(true);
    m_loginclicked = false;
}

void LoginViewController::setUpPhoneAccount(QVariantMap record)
{
    // UserType is read through its text, and the stored type is one less: "2" stores "1", and a
    // missing value stores "-1".
    const int userType = record.value(QStringLiteral("UserType")).toString().toInt();
    const QString professional =
        AccountSetUp::professionalForSubjectID(record.value(QStringLiteral("SubjectID")));
    AccountSetUp::storeSignedInUser(record, QString::number(userType - 1), professional,
                                    QStringLiteral("tamor"));
    // Rights are requested before push registration, and the rights answer is what closes the
    // screen.
    requestAccountPermissions();
    // Push registration reads the files just written and sends the sign-in notice with the new UUID.
    CommonHelper::registerPushHubSDK(std::nullopt);
}

// ---- external sign-in

void LoginViewController::qqLoginClick()
{
    signInWithPlatform(SharePlatform::QQ, true);
}

void LoginViewController::weChatLoginClick()
{
    signInWithPlatform(SharePlatform::WeChat, true);
}

void LoginViewController::weboLoginClick()
{
    // Sina Weibo passes false, so it is tried whether or not its client is installed.
    signInWithPlatform(SharePlatform::SinaWeibo, false);
}

void LoginViewController::didReceiveWeiboRequest(const QVariantMap &request)
{
    Q_UNUSED(request);
    // The request is only logged.
    qDebug() << "[login] Sina Weibo request received";
}

// When a required client is missing, the tap does nothing and shows no message.
void LoginViewController::signInWithPlatform(quint64 platform, bool needsClient)
{
    // An accepted sign-in is on its way out: a late second tap must not sign in again.
    if (m_externalAccepted || (needsClient && !Kits::share().isClientInstalled(platform)))
        return;
    // The flag marks a live tap, and the user-info callback acts only while it is still set. A
    // failed reachability check, which shows its own message, clears it.
    m_loginclicked = true;
    if (CommonHelper::hostReachCheckWithAlertMsg() == CommonHelper::NotReachable) {
        m_loginclicked = false;
        return;
    }
    // The guarded pointer lets the user-info answer arrive after the screen is gone.
    QPointer<LoginViewController> self(this);
    Kits::share().getUserInfo(
        platform, [self, platform](ShareState state, const ShareUser &user, const QString &) {
            if (!self)
                return;
            if (state != ShareState::Success) {
                self->alert(QStringLiteral("登录失败"));
                return;
            }
            if (!self->m_loginclicked)
                return;
            self->m_userNameQQ = user.nickname;
            self->m_uid = user.uid;
            self->m_token = user.token;
            const bool qq = platform == SharePlatform::QQ;
            const bool weChat = platform == SharePlatform::WeChat;
            // The account type sent is "2" for QQ, "4" for WeChat and "6" for Sina Weibo. WeChat
            // sends an empty token.
            const QString numberType = qq       ? QStringLiteral("2")
                                       : weChat ? QStringLiteral("4")
                                                : QStringLiteral("6");
            self->m_requests->signInExternal(numberType, user.uid, weChat ? QString() : user.token,
                                             [self, qq](const AccountRequests::SignInResult &result) {
                                                 self->m_loginView->btn_Login()->setEnabled(true);
                                                 if (result.replied)
                                                     self->externalReply(result, qq);
                                                 else
                                                     self->signInFailed();
                                             });
            // The flag is cleared right after the request is sent, so any further user-info answer
            // without a new tap does nothing.
            self->m_loginclicked = false;
        });
}

void LoginViewController::externalReply(const AccountRequests::SignInResult &result, bool qq)
{
    m_loginclicked = false;
    // An unreadable payload is reported only for WeChat and Sina Weibo; QQ ends quietly.
    if (!result.payload.readable) {
        if (!qq)
            alert(QStringLiteral("登录失败，请检查网络设置，或稍后再试"));
        return;
    }
    // Only an accepted reply signs in; a refusal is reported, whatever its "Value" holds.
    if (!result.succeeded()) {
        alert(QStringLiteral("登录失败"));
        return;
    }
    // A reply with no value or no record ends quietly. m_externalAccepted stays false, so another
    // tap can try again.
    if (!result.payload.hasValue)
        return;
    const std::optional<QVariantMap> &record = result.payload.record;
    if (!record)
        return;
    if (isDisabled(*record)) {
        alert(kDisabledText);
        return;
    }
    // This is set only once the reply is accepted and not disabled, so signInWithPlatform refuses
    // every later tap.
    m_externalAccepted = true;
    // A nonzero "IsFirstLogin" or a zero "IsSelectedSubject" sends the user to pick a subject
    // before any account is stored.
    if (record->value(QStringLiteral("IsFirstLogin")).toInt() != 0 ||
        record->value(QStringLiteral("IsSelectedSubject")).toInt() == 0) {
        openSubjectChoice(*record, qq);
        return;
    }
    setUpExternalAccount(*record, qq);
}

void LoginViewController::openSubjectChoice(const QVariantMap &record, bool qq)
{
    // The picker gets the user id from the record and the nickname from the platform; QQ also
    // passes its uid and token.
    auto *choose = new FirstLoginChooseSubjectViewController;
    choose->setUserID(AccountSetUp::userIdOf(record));
    choose->setUserName(m_userNameQQ);
    choose->setLoginVC(this);
    if (qq) {
        choose->setQQUserOpenID(m_uid);
        choose->setQQUserToken(m_token);
    }
    // The picker is pushed without animation. Outside a navigation stack, the picker is deleted
    // and the tap leads nowhere.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(choose, false);
    else
        delete choose;
}

void LoginViewController::setUpExternalAccount(QVariantMap record, bool qq)
{
    // Which name each platform reports to the analytics service is ours to choose; these are the
    // names the service already knows.
    const QString provider =
        qq ? (m_token.isEmpty() ? QStringLiteral("qq") : QStringLiteral("weiBo")) : QStringLiteral("weiXin");
    // External accounts are always stored as students.
    const QString professional =
        AccountSetUp::professionalForSubjectID(record.value(QStringLiteral("SubjectID")));
    // The record is stored with user type "0", as in the subject picker.
    AccountSetUp::storeSignedInUser(record, QStringLiteral("0"), professional, provider);
    CommonHelper::registerPushHubSDK(std::nullopt);
    requestAccountPermissions();
}

// ---- closing, alerts, other screens

void LoginViewController::requestAccountPermissions()
{
    // The rights answer dismisses this screen only if it still exists.
    QPointer<LoginViewController> self(this);
    AccountRightsRequest::send(this, [self] {
        if (self)
            self->dismissViewController(true);
    });
}

// Each call shows a new alert with a single confirm button.
void LoginViewController::alert(const QString &text)
{
    (new AlertView(QStringLiteral("提示"), text, QStringLiteral("确定")))->show();
}

void LoginViewController::findPwd()
{
    auto *nav = new NavigationController;
    // The view is loaded first so that the bar exists before its colour is set.
    nav->loadViewIfNeeded();
    nav->navigationBar()->setBarTintColor(Palette::themeRed);
    nav->setViewControllers({new FindPasswordViewController});
    // Password reset opens as its own modal stack over this screen rather than being pushed.
    presentViewController(nav, true);
}

void LoginViewController::registerNow()
{
    // Registration is pushed only when this screen is inside a navigation stack, and this
    // controller becomes the new screen's parent.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new RegisterViewController(this), true);
}

void LoginViewController::NavButtonClick(Button *sender)
{
    // Only the left button closes the screen; other tags are ignored.
    if (sender && sender->tag() == kLeftTag)
        dismissViewController(true);
}

// Tapping a field's icon moves focus to that field.
void LoginViewController::nameIconClick()
{
    m_loginView->txt_PhoneNum()->setFocus();
}

void LoginViewController::pwdIconClick()
{
    m_loginView->txt_Password()->setFocus();
}
