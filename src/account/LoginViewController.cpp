#include "LoginViewController.h"

#include "AccountSetUp.h"
#include "AccountStyle.h"
#include "FindPasswordViewController.h"
#include "FirstLoginChooseSubjectViewController.h"
#include "LoginView.h"
#include "RegisterViewController.h"
#include "core/common/CommonHelper.h"
#include "kit/ui/Palette.h"
#include "net/convert/MD5Encypt.h"
#include "net/request/FormRequest.h"
#include "net/request/ReplyConvention.h"
#include "net/request/postRequest.h"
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
const QString kPhoneAction = QStringLiteral("1011");
const QString kExternalAction = QStringLiteral("1421");
const QString kDisabledText = QStringLiteral("登陆失败，你的账号被禁用，请联系客服！");
} // namespace

LoginViewController::LoginViewController(QObject *parent) : PublicController(parent)
{
    setTitle(QStringLiteral("登录"));
}

void LoginViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    const ShareKit &kit = Kits::share();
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
    UserDefaults::standard().setValue(QStringLiteral("wxOperation"), QStringLiteral("NO"));
    UserDefaults::standard().synchronize();
}

void LoginViewController::createLoginView()
{
    m_loginView = new LoginView(QRect(0, 0, view()->width(), view()->height()), view());
    m_loginView->show();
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
    hiddenActivity(false);
    if (CommonHelper::hostReachCheck() == CommonHelper::NotReachable) {
        hiddenActivity(true);
        return;
    }
    m_loginView->btn_Login()->setEnabled(false);
    const QVariantMap param{{QStringLiteral("PhoneNumber"), phone},
                            {QStringLiteral("Password"), MD5Encypt::StringWithMD5String(password)}};
    postRequest::postWithDictionaryParams(param, kPhoneAction, this, PhoneTag);
}

void LoginViewController::requestFinished(FormRequest *request)
{
    m_loginView->btn_Login()->setEnabled(true);
    if (request->tag() == PhoneTag) {
        phoneReply(ReplyConvention::parse(request->responseString()).value_or(QVariantMap()));
        return;
    }
    if (request->tag() == QQTag || request->tag() == WeChatOrWeiboTag)
        externalReply(request);
}

void LoginViewController::requestFailed(FormRequest *request)
{
    Q_UNUSED(request);
    hiddenActivity(true);
    m_loginView->btn_Login()->setEnabled(true);
    m_loginclicked = false;
    alert(QStringLiteral("请求超时，请稍后再试"));
}

bool LoginViewController::isDisabled(const QVariantMap &record)
{
    const QVariant state = record.value(QStringLiteral("State"));
    return state.isValid() && !state.isNull() && state.toInt() == 2;
}

void LoginViewController::phoneReply(const QVariantMap &reply)
{
    const QString code = ReplyConvention::code(reply);
    if (code == ReplyConvention::successCode()) {
        View::endEditing(view());
        const QVariantMap record = ReplyConvention::valueObject(reply).value_or(QVariantMap());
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
    const int userType = record.value(QStringLiteral("UserType")).toString().toInt();
    const QString professional =
        AccountSetUp::professionalForSubjectID(record.value(QStringLiteral("SubjectID")));
    AccountSetUp::storeSignedInUser(record, QString::number(userType - 1), professional,
                                    QStringLiteral("tamor"));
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
    signInWithPlatform(SharePlatform::SinaWeibo, false);
}

void LoginViewController::didReceiveWeiboRequest(const QVariantMap &request)
{
    Q_UNUSED(request);
    qDebug() << "[login] Sina Weibo request received";
}

void LoginViewController::signInWithPlatform(quint64 platform, bool needsClient)
{
    if (needsClient && !Kits::share().isClientInstalled(platform))
        return;
    m_loginclicked = true;
    if (CommonHelper::hostReachCheckWithAlertMsg() == CommonHelper::NotReachable) {
        m_loginclicked = false;
        return;
    }
    QPointer<LoginViewController> self(this);
    Kits::share().getUserInfo(platform, [self, platform](ShareState state, const ShareUser &user,
                                                         const QString &) {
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
        const QString numberType = qq       ? QStringLiteral("2")
                                   : weChat ? QStringLiteral("4")
                                            : QStringLiteral("6");
        const QVariantMap param{{QStringLiteral("NumberType"), numberType},
                                {QStringLiteral("OpenID"), user.uid},
                                {QStringLiteral("ToKen"), weChat ? QString() : user.token},
                                {QStringLiteral("Number"), QString()}};
        postRequest::postWithDictionaryParams(param, kExternalAction, self, qq ? QQTag : WeChatOrWeiboTag);
        self->m_loginclicked = false;
    });
}

void LoginViewController::externalReply(FormRequest *request)
{
    const int tag = request->tag();
    m_loginclicked = false;
    const std::optional<QVariantMap> reply = ReplyConvention::parse(request->responseString());
    if (!reply) {
        if (tag == WeChatOrWeiboTag)
            alert(QStringLiteral("登录失败，请检查网络设置，或稍后再试"));
        return;
    }
    // Only an accepted reply signs in; a refusal is reported, whatever its "Value" holds.
    if (!ReplyConvention::isSuccess(*reply)) {
        alert(QStringLiteral("登录失败"));
        return;
    }
    if (!reply->contains(QStringLiteral("Value")))
        return;
    const std::optional<QVariantMap> record = ReplyConvention::valueObject(*reply);
    if (!record)
        return;
    if (isDisabled(*record)) {
        alert(kDisabledText);
        return;
    }
    if (record->value(QStringLiteral("IsFirstLogin")).toInt() != 0 ||
        record->value(QStringLiteral("IsSelectedSubject")).toInt() == 0) {
        openSubjectChoice(*record, tag);
        return;
    }
    setUpExternalAccount(*record, tag);
}

void LoginViewController::openSubjectChoice(const QVariantMap &record, int tag)
{
    auto *choose = new FirstLoginChooseSubjectViewController;
    choose->setUserID(AccountSetUp::userIdOf(record));
    choose->setUserName(m_userNameQQ);
    choose->setLoginVC(this);
    if (tag == QQTag) {
        choose->setQQUserOpenID(m_uid);
        choose->setQQUserToken(m_token);
    }
    if (NavigationController *nav = navigationController())
        nav->pushViewController(choose, false);
    else
        delete choose;
}

void LoginViewController::setUpExternalAccount(QVariantMap record, int tag)
{
    // Which name each platform reports to the analytics service is ours to choose; these are the
    // names the service already knows.
    const QString provider = tag == QQTag
                                 ? (m_token.isEmpty() ? QStringLiteral("qq") : QStringLiteral("weiBo"))
                                 : QStringLiteral("weiXin");
    // External accounts are always stored as students.
    const QString professional =
        AccountSetUp::professionalForSubjectID(record.value(QStringLiteral("SubjectID")));
    AccountSetUp::storeSignedInUser(record, QStringLiteral("0"), professional, provider);
    CommonHelper::registerPushHubSDK(std::nullopt);
    requestAccountPermissions();
}

// ---- closing, alerts, other screens

void LoginViewController::requestAccountPermissions()
{
    QPointer<LoginViewController> self(this);
    AccountRightsRequest::send(this, [self] {
        if (self)
            self->dismissViewController(true);
    });
}

void LoginViewController::alert(const QString &text)
{
    (new AlertView(QStringLiteral("提示"), text, QStringLiteral("确定")))->show();
}

void LoginViewController::findPwd()
{
    auto *nav = new NavigationController;
    nav->loadViewIfNeeded();
    nav->navigationBar()->setBarTintColor(Palette::themeRed);
    nav->setViewControllers({new FindPasswordViewController});
    presentViewController(nav, true);
}

void LoginViewController::registerNow()
{
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new RegisterViewController(this), true);
}

void LoginViewController::NavButtonClick(Button *sender)
{
    if (sender && sender->tag() == kLeftTag)
        dismissViewController(true);
}

void LoginViewController::nameIconClick()
{
    m_loginView->txt_PhoneNum()->setFocus();
}

void LoginViewController::pwdIconClick()
{
    m_loginView->txt_Password()->setFocus();
}
