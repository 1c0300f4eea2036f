/*
 * Drives the sign-in screen from its presentation through LoginGate to each way it ends: phone
 * sign-in, sign-in through QQ, WeChat or Sina Weibo via the share kit, refusals, failures, the
 * offline case and the back button. openLogin presents the screen inside a navigation controller
 * on a Stage; init has the local server answer sign-in (action 1011), rights (8100) and the
 * sign-in notice (1501) with success, and external sign-in uses action 1421 once a test sets its
 * reply. A full sign-in writes tmvLoginUser, the user's profile, StatusAndProfessionalDic and
 * AccountPermissions, sends the notice with the profile's UUID and records analytics and push
 * calls. Touch, Transitions and Waits drive real taps, on-screen keys and animated transitions
 * where timing matters.
 */
#include "AccountTestKit.h"
#include "Touch.h"
#include "Transitions.h"
#include "Waits.h"

#include "account/FirstLoginChooseSubjectViewController.h"
#include "account/LoginView.h"
#include "account/LoginViewController.h"
#include "net/convert/MD5Encypt.h"
#include "net/request/ReplyConvention.h"
#include "net/session/WriteHelper.h"
#include "platform/kits/ShareKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LimitedTextField.h"
#include "platform/ui/SoftKeyboard.h"
#include "platform/ui/TouchLock.h"
#include "platform/ui/View.h"

using namespace AccountTestKit;

namespace {
// An eleven-digit phone and an eight-character password that pass every check before sending.
const QString kPhone = QStringLiteral("13800138000");
const QString kPassword = QStringLiteral("secret66");

// Builds a success reply around user 10086 with State 1, UserType 1 and SubjectID 1; keys in extra
// replace or add to these before the reply is built.
QByteArray userRecord(const QVariantMap &extra = {})
{
    QVariantMap record{{QStringLiteral("UserID"), QStringLiteral("10086")},
                       {QStringLiteral("Name"), QStringLiteral("塔墨同学")},
                       {QStringLiteral("Phone"), kPhone},
                       {QStringLiteral("State"), 1},
                       {QStringLiteral("UserType"), 1},
                       {QStringLiteral("SubjectID"), 1}};
    record.insert(extra);
    return LocalServer::successReply(record);
}

QByteArray rightsReply()
{
    // One role entry; the permissions file later holds this reply's value text.
    return LocalServer::successReply(QVariantMap{
        {QStringLiteral("RoleList"),
         QVariantList{QVariantMap{{QStringLiteral("RoleType"), 13}, {QStringLiteral("IsUnLock"), 1}}}}});
}
} // namespace

class TestLoginViewController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }
    void init();
    void cleanup();

    void phoneChecksStopBeforeSending_data();
    void phoneChecksStopBeforeSending();
    void typingLimits();
    void phoneSignInSendsTheDigestAndSetsTheAccountUp();
    void passwordTypedOnTheKeysSignsIn_data();
    void passwordTypedOnTheKeysSignsIn();
    void subjectIsStoredByTheTable_data();
    void subjectIsStoredByTheTable();
    void disabledAccountStoresNothing();
    void refusedSignIn_data();
    void refusedSignIn();
    void failedRequestGivesTheButtonBack();
    void failedRightsStillCloseTheScreen();
    void offlineSendsNothing();
    void backButtonClosesWithoutFiles_data();
    void backButtonClosesWithoutFiles();

    void quickButtonsFollowTheClients_data();
    void quickButtonsFollowTheClients();
    void externalSignIn_data();
    void externalSignIn();
    void firstExternalSignInOpensTheSubjectChoice_data();
    void firstExternalSignInOpensTheSubjectChoice();
    void refusedExternalSignInIsNotAccepted();
    void disabledExternalAccount();
    void externalFailures_data();
    void externalFailures();
    void missingClientDoesNothing();
    void externalAttemptWithoutAnAnswer_data();
    void externalAttemptWithoutAnAnswer();
    void secondTapWhileTheKitAnswersSendsOnce();
    void doubleTapOnSignInSendsOnce();

    void linksOpenRegistrationAndReset();
    void tapOutsideTheFieldsEndsEditing();
    void grabScreens();

private:
    LoginViewController *openLogin(Stage &stage);
    void signInByPhone(LoginViewController *login, const QString &phone = kPhone,
                       const QString &password = kPassword);

    std::unique_ptr<ServerFixture> m_fixture;
};

void TestLoginViewController::init()
{
    resetWorld();
    m_fixture = std::make_unique<ServerFixture>(3000);
    // Each test starts with a phone sign-in, rights and notice that all succeed; tests change one
    // of these before opening the screen.
    m_fixture->server().setReply(QStringLiteral("1011"), userRecord());
    m_fixture->server().setReply(QStringLiteral("8100"), rightsReply());
    m_fixture->server().setReply(QStringLiteral("1501"), LocalServer::successReply());
}

void TestLoginViewController::cleanup()
{
    m_fixture.reset();
    Reachability::shared().setOverride(std::nullopt);
}

LoginViewController *TestLoginViewController::openLogin(Stage &stage)
{
    // LoginGate presents a navigation controller whose first controller is the login screen; null
    // comes back if either cast fails.
    LoginGate::presentLogin(stage.host);
    auto *nav = qobject_cast<NavigationController *>(stage.presented());
    return nav ? qobject_cast<LoginViewController *>(nav->viewControllers().value(0)) : nullptr;
}

void TestLoginViewController::signInByPhone(LoginViewController *login, const QString &phone,
                                            const QString &password)
{
    // Typed as a user would, so the fields' typing limits apply to what is entered.
    type(login->loginView()->txt_PhoneNum(), phone);
    type(login->loginView()->txt_Password(), password);
    click(login->loginView()->btn_Login());
}

void TestLoginViewController::phoneChecksStopBeforeSending_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty phone") << QString() << kPassword << QStringLiteral("请输入手机号码");
    // Ten digits reach the format check.
    QTest::newRow("ten digits") << QStringLiteral("1380013800") << kPassword
                                << QStringLiteral("手机号码格式不正确。");
    // The number pad types no space: what is left is ten digits.
    QTest::newRow("space inside") << QStringLiteral("1380 138000") << kPassword
                                  << QStringLiteral("手机号码格式不正确。");
    // A five-character password fails the length rule.
    QTest::newRow("five-character password")
        << kPhone << QStringLiteral("12345") << QStringLiteral("密码应由6-16个字符组成，且不包含空格");
}

void TestLoginViewController::phoneChecksStopBeforeSending()
{
    QFETCH(QString, phone);
    QFETCH(QString, password);
    QFETCH(QString, message);
    Stage stage;
    LoginViewController *login = openLogin(stage);
    QVERIFY(login);
    signInByPhone(login, phone, password);
    // Each check ends in an alert under the common title, and nothing is sent.
    QCOMPARE(stage.alerts(), QStringList{QStringLiteral("提示|") + message});
    QVERIFY(m_fixture->nothingSentWithin(50));
    QCOMPARE(m_fixture->server().requestCount(), 0);
    // The sign-in button stays enabled because no request was started.
    QVERIFY(login->loginView()->btn_Login()->isEnabled());
}

void TestLoginViewController::typingLimits()
{
    Stage stage;
    LoginViewController *login = openLogin(stage);
    LimitedTextField *phone = login->loginView()->txt_PhoneNum();
    LimitedTextField *password = login->loginView()->txt_Password();
    // The number pad types digits only, eleven at most.
    type(phone, QStringLiteral("138 0013-8000a1"));
    // Of the typed text only the digits 138001380001 pass, twelve of them, and the field keeps the
    // first eleven, which is kPhone.
    QCOMPARE(phone->text(), kPhone);
    // Seventeen letters typed, sixteen kept.
    type(password, QStringLiteral("abcdefghijklmnopq"));
    QCOMPARE(password->text(), QStringLiteral("abcdefghijklmnop"));
    // A deletion is always accepted, and a text set longer is cut when editing ends.
    Touch::key(Qt::Key_Backspace);
    // The backspace goes to the focused password field: 16 down to 15.
    QCOMPARE(password->text().size(), 15);
    // setText passes the typing limit, leaving 13 digits until the phone field's editing ends.
    phone->setText(QStringLiteral("1380013800099"));
    // Focusing the phone and then the password ends the phone's editing, which cuts it back to
    // eleven.
    click(phone);
    click(password);
    QCOMPARE(phone->text(), kPhone);
}

void TestLoginViewController::phoneSignInSendsTheDigestAndSetsTheAccountUp()
{
    // The reply says UserType 2 and SubjectID 7; the identity file below stores status 1 and
    // professional 7.
    m_fixture->server().setReply(QStringLiteral("1011"), userRecord({{QStringLiteral("UserType"), 2},
                                                                     {QStringLiteral("SubjectID"), 7}}));
    Stage stage;
    LoginViewController *login = openLogin(stage);
    signInByPhone(login);
    // The button is disabled while the sign-in is out.
    QVERIFY(!login->loginView()->btn_Login()->isEnabled());
    QTRY_VERIFY(!stage.presented());

    const QList<RecordedRequest> signIns = m_fixture->server().requestsFor(QStringLiteral("1011"));
    QCOMPARE(signIns.size(), 1);
    const QVariantMap expectedParam{{QStringLiteral("PhoneNumber"), kPhone},
                                    {QStringLiteral("Password"), MD5Encypt::StringWithMD5String(kPassword)}};
    // The password is sent only as its MD5 digest, and the raw body holds no plain copy.
    QCOMPARE(signIns.first().param(), expectedParam);
    QVERIFY(!signIns.first().body.contains(kPassword.toUtf8()));

    const QVariantMap loginUser = readPlist(QStringLiteral("tmvLoginUser.plist"));
    QCOMPARE(loginUser.value(QStringLiteral("UserID")).toString(), QStringLiteral("10086"));
    QCOMPARE(loginUser.value(QStringLiteral("UserType")).toString(), QStringLiteral("1"));
    const QVariantMap profile = readPlist(QStringLiteral("10086.plist"));
    const QString uuid = profile.value(QStringLiteral("UUID")).toString();
    // The profile gets a new UUID of 36 characters, the hyphenated text form.
    QCOMPARE(uuid.size(), 36);
    QCOMPARE(profile.value(QStringLiteral("Phone")).toString(), kPhone);
    const QVariantMap identity = readPlist(QStringLiteral("StatusAndProfessionalDic.plist"));
    QCOMPARE(identity, (QVariantMap{{QStringLiteral("status"), QStringLiteral("1")},
                                    {QStringLiteral("professional"), QStringLiteral("7")}}));
    // The permissions file keeps the Value text of the rights reply, as ReplyConvention reads it.
    QCOMPARE(readPlist(QStringLiteral("AccountPermissions.plist")).value(QStringLiteral("Value")).toString(),
             ReplyConvention::valueText(*ReplyConvention::parse(rightsReply())));

    // The rights request asks for the new user; the sign-in notice carries the new UUID.
    QCOMPARE(m_fixture->server().requestsFor(QStringLiteral("8100")).first().param(),
             (QVariantMap{{QStringLiteral("UserID"), QStringLiteral("10086")}}));
    const QList<RecordedRequest> notices = m_fixture->server().requestsFor(QStringLiteral("1501"));
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().param().value(QStringLiteral("LoginHash")).toString(), uuid);
    // Phone sign-in reports its own provider name to analytics.
    QCOMPARE(kitCalls(QStringLiteral("analytics.profileSignIn")),
             QStringList{QStringLiteral("analytics.profileSignIn user=10086 provider=tamor")});
    QCOMPARE(kitCalls(QStringLiteral("push.setAccount")),
             QStringList{QStringLiteral("push.setAccount user=10086")});
}

void TestLoginViewController::passwordTypedOnTheKeysSignsIn_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<QString>("password");
    QTest::newRow("abc123 375") << 375.0 << QStringLiteral("abc123");
    QTest::newRow("abc123 320") << 320.0 << QStringLiteral("abc123");
    QTest::newRow("capitals and symbols 320") << 320.0 << QStringLiteral("Tamor_2024!Ok");
}

// The whole sign-in on the on-screen keys, as the form moves for the keyboard: the number pad
// for the phone, the letters and their pages for the password.
void TestLoginViewController::passwordTypedOnTheKeysSignsIn()
{
    QFETCH(qreal, width);
    QFETCH(QString, password);
    Stage stage(width);
    LoginViewController *login = openLogin(stage);
    QVERIFY(login);
    // Animations are on so the form moves for the keyboard as keys are tapped; the scope guard
    // turns them off again even when a check returns early.
    Animations::setEnabled(true);
    const auto instant = qScopeGuard([] { Animations::setEnabled(false); });
    LoginView *form = login->loginView();
    click(form->txt_PhoneNum());
    QVERIFY(Touch::typeOnKeys(stage.window.get(), kPhone));
    click(form->txt_Password());
    QVERIFY(Touch::typeOnKeys(stage.window.get(), password));
    QCOMPARE(form->txt_PhoneNum()->text(), kPhone);
    QCOMPARE(form->txt_Password()->text(), password);
    click(form->btn_Login());

    QTRY_COMPARE(m_fixture->server().requestsFor(QStringLiteral("1011")).size(), 1);
    const QVariantMap expectedParam{{QStringLiteral("PhoneNumber"), kPhone},
                                    {QStringLiteral("Password"), MD5Encypt::StringWithMD5String(password)}};
    // The digest sent matches the password typed on the keys, so every key landed.
    QCOMPARE(m_fixture->server().requestsFor(QStringLiteral("1011")).first().param(), expectedParam);
    QTRY_VERIFY(!stage.presented());
    QVERIFY(documentExists(QStringLiteral("tmvLoginUser.plist")));
}

void TestLoginViewController::subjectIsStoredByTheTable_data()
{
    QTest::addColumn<QVariant>("subjectId");
    QTest::addColumn<QString>("professional");
    // Rows: the SubjectID in the reply and the professional stored for it. Null and 1 both store
    // 5, 8 stores 6, and empty text and the unknown 12 both store 1.
    QTest::newRow("null") << QVariant::fromValue(nullptr) << QStringLiteral("5");
    QTest::newRow("empty text") << QVariant(QString()) << QStringLiteral("1");
    QTest::newRow("dance 1") << QVariant(1) << QStringLiteral("5");
    QTest::newRow("directing 8") << QVariant(QStringLiteral("8")) << QStringLiteral("6");
    QTest::newRow("unknown 12") << QVariant(12) << QStringLiteral("1");
}

void TestLoginViewController::subjectIsStoredByTheTable()
{
    QFETCH(QVariant, subjectId);
    QFETCH(QString, professional);
    m_fixture->server().setReply(QStringLiteral("1011"),
                                 userRecord({{QStringLiteral("SubjectID"), subjectId}}));
    Stage stage;
    signInByPhone(openLogin(stage));
    QTRY_VERIFY(!stage.presented());
    const QVariantMap identity = readPlist(QStringLiteral("StatusAndProfessionalDic.plist"));
    // With the base record's UserType 1 the status is 0, where UserType 2 in the phone test stores
    // 1.
    QCOMPARE(identity.value(QStringLiteral("status")).toString(), QStringLiteral("0"));
    QCOMPARE(identity.value(QStringLiteral("professional")).toString(), professional);
}

void TestLoginViewController::disabledAccountStoresNothing()
{
    // State 2 is answered with the disabled-account alert, and nothing is stored.
    m_fixture->server().setReply(QStringLiteral("1011"), userRecord({{QStringLiteral("State"), 2}}));
    Stage stage;
    LoginViewController *login = openLogin(stage);
    signInByPhone(login);
    QTRY_COMPARE(stage.alerts(), QStringList{QStringLiteral("提示|登陆失败，你的账号被禁用，请联系客服！")});
    QVERIFY(!documentExists(QStringLiteral("tmvLoginUser.plist")));
    QVERIFY(!documentExists(QStringLiteral("10086.plist")));
    QVERIFY(!documentExists(QStringLiteral("StatusAndProfessionalDic.plist")));
    QVERIFY(stage.presented());
    QVERIFY(login->loginView()->btn_Login()->isEnabled());
    // The activity indicator exists and is hidden again, and no rights request follows.
    QVERIFY(login->activity() && login->activity()->isHidden());
    QCOMPARE(m_fixture->server().requestsFor(QStringLiteral("8100")).size(), 0);
}

void TestLoginViewController::refusedSignIn_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    // Three refusal codes: 10006 and 10001 have their own messages, and another code, here 10045,
    // gets the general one.
    QTest::newRow("10006") << QStringLiteral("10006") << QStringLiteral("用户名或密码错误");
    QTest::newRow("10001") << QStringLiteral("10001") << QStringLiteral("服务器处理出错");
    QTest::newRow("other") << QStringLiteral("10045") << QStringLiteral("服务器处理不成功。");
}

void TestLoginViewController::refusedSignIn()
{
    QFETCH(QString, code);
    QFETCH(QString, message);
    m_fixture->server().setReply(QStringLiteral("1011"), LocalServer::codeReply(code));
    Stage stage;
    LoginViewController *login = openLogin(stage);
    signInByPhone(login);
    QTRY_COMPARE(stage.alerts(), QStringList{QStringLiteral("提示|") + message});
    QVERIFY(login->loginView()->btn_Login()->isEnabled());
    QVERIFY(!documentExists(QStringLiteral("tmvLoginUser.plist")));
}

void TestLoginViewController::failedRequestGivesTheButtonBack()
{
    // The server closes the connection without a reply, which ends in the timeout alert.
    m_fixture->server().setFault(QStringLiteral("1011"), LocalServer::Fault::CloseWithoutReply);
    Stage stage;
    LoginViewController *login = openLogin(stage);
    signInByPhone(login);
    QTRY_COMPARE(stage.alerts(), QStringList{QStringLiteral("提示|请求超时，请稍后再试")});
    QVERIFY(login->loginView()->btn_Login()->isEnabled());
    QVERIFY(login->activity()->isHidden());
}

void TestLoginViewController::failedRightsStillCloseTheScreen()
{
    // Rights fail with status 500 after a good sign-in: a toast shows and the screen still closes,
    // with the login stored but no permissions file.
    m_fixture->server().setFault(QStringLiteral("8100"), LocalServer::Fault::Status500);
    Stage stage;
    signInByPhone(openLogin(stage));
    QTRY_VERIFY(!stage.presented());
    QVERIFY(stage.toasts().contains(QStringLiteral("加载失败，请在好网络环境下重试")));
    QVERIFY(documentExists(QStringLiteral("tmvLoginUser.plist")));
    QVERIFY(!documentExists(QStringLiteral("AccountPermissions.plist")));
}

void TestLoginViewController::offlineSendsNothing()
{
    // Forced offline, the tap sends nothing and, unlike the external buttons, shows no alert; the
    // indicator stays hidden and the button enabled.
    Reachability::shared().setOverride(false);
    Stage stage;
    LoginViewController *login = openLogin(stage);
    signInByPhone(login);
    QVERIFY(m_fixture->nothingSentWithin(50));
    QCOMPARE(m_fixture->server().requestCount(), 0);
    QVERIFY(stage.alerts().isEmpty());
    QVERIFY(login->activity()->isHidden());
    QVERIFY(login->loginView()->btn_Login()->isEnabled());
}

void TestLoginViewController::backButtonClosesWithoutFiles_data()
{
    QTest::addColumn<bool>("keyboardUp");
    QTest::addColumn<bool>("animations");
    // All four mixes of keyboard shown and animations on.
    QTest::newRow("animations off") << false << false;
    QTest::newRow("keyboard up, animations off") << true << false;
    QTest::newRow("animations on") << false << true;
    QTest::newRow("keyboard up, animations on") << true << true;
}

void TestLoginViewController::backButtonClosesWithoutFiles()
{
    QFETCH(bool, keyboardUp);
    QFETCH(bool, animations);
    // Holds this row's animation setting until the test returns.
    const Transitions::AnimationsFor switched(animations);
    Stage stage;
    LoginViewController *login = openLogin(stage);
    QVERIFY_ONCE_ENDED(!TouchLock::isHeld()); // a user waits for the screen to come up
    if (keyboardUp) {
        // Typing into the phone field brings up the soft keyboard.
        type(login->loginView()->txt_PhoneNum(), QStringLiteral("138"));
        QVERIFY(stage.window->softKeyboard()->isShown());
    }
    click(login->leftBarButton());
    QVERIFY_ONCE_ENDED(!stage.presented());
    // Closing without signing in leaves the documents folder with no files.
    QVERIFY(QDir(AppPaths::documents()).entryList(QDir::Files).isEmpty());
    // The keyboard went with the screen, and nothing is left over the screen under it.
    QTRY_VERIFY(!stage.window->softKeyboard()->isShown());
    QTRY_VERIFY(!TouchLock::isHeld());
    // The window's middle must reach the host page's view or a child of it, so no leftover layer
    // takes the touch; otherwise the message names what was hit.
    const QPoint middle = stage.window->rect().center();
    QWidget *reached = Touch::widgetAt(stage.window.get(), middle);
    QVERIFY2(reached == stage.host->view() || stage.host->view()->isAncestorOf(reached),
             TouchChecks::nameOf(reached).constData());
}

void TestLoginViewController::quickButtonsFollowTheClients_data()
{
    QTest::addColumn<bool>("qq");
    QTest::addColumn<bool>("weChat");
    QTest::addColumn<QString>("shown"); // left to right
    // Rows: which clients are installed, and the buttons shown left to right; the Weibo button
    // shows in every row.
    QTest::newRow("both") << true << true << QStringLiteral("qq,wx,wb");
    QTest::newRow("neither") << false << false << QStringLiteral("wb");
    QTest::newRow("qq only") << true << false << QStringLiteral("qq,wb");
    QTest::newRow("wechat only") << false << true << QStringLiteral("wx,wb");
}

void TestLoginViewController::quickButtonsFollowTheClients()
{
    QFETCH(bool, qq);
    QFETCH(bool, weChat);
    QFETCH(QString, shown);
    Kits::shareStandIn().setClientInstalled(SharePlatform::QQ, qq);
    Kits::shareStandIn().setClientInstalled(SharePlatform::WeChat, weChat);
    Stage stage;
    LoginView *form = openLogin(stage)->loginView();
    // Keyed by x so the names come out left to right.
    QMap<int, QString> visible;
    const QList<QPair<Button *, QString>> buttons{{form->btn_QQLogin(), QStringLiteral("qq")},
                                                  {form->btn_WeChatLogin(), QStringLiteral("wx")},
                                                  {form->btn_WeboLogin(), QStringLiteral("wb")}};
    QRect span;
    for (const auto &[button, name] : buttons) {
        if (button->isVisible()) {
            visible.insert(button->x(), name);
            // span grows to cover every shown button, so its centre is the group's centre.
            span = span.united(button->geometry());
        }
    }
    QCOMPARE(QStringList(visible.values()).join(QLatin1Char(',')), shown);
    // The shown buttons are centred as a group, 36 points wide each.
    QVERIFY(qAbs(span.center().x() - form->width() / 2) <= 1);
    QCOMPARE(form->btn_WeboLogin()->size(), QSize(36, 36));
    // QRect::bottom is inclusive, hence the + 1: the buttons end 70 above the form's bottom.
    QCOMPARE(form->btn_WeboLogin()->geometry().bottom() + 1, form->height() - 70);
    // The tip and its two lines show in every row.
    QVERIFY(form->lbl_TiShi()->isVisible());
    QVERIFY(form->lblLeftLine()->isVisible() && form->lblRightLine()->isVisible());
}

void TestLoginViewController::externalSignIn_data()
{
    QTest::addColumn<int>("which"); // 0 QQ, 1 WeChat, 2 Sina Weibo
    QTest::addColumn<quint64>("platform");
    QTest::addColumn<QString>("numberType");
    QTest::addColumn<QString>("sentToken");
    QTest::addColumn<QString>("provider");
    // Rows: the button index, its platform, the NumberType sent, the token expected in the request
    // and the analytics provider name.
    QTest::newRow("qq") << 0 << SharePlatform::QQ << QStringLiteral("2") << QStringLiteral("tok-qq")
                        << QStringLiteral("weiBo");
    QTest::newRow("wechat") << 1 << SharePlatform::WeChat << QStringLiteral("4") << QString()
                            << QStringLiteral("weiXin");
    QTest::newRow("weibo") << 2 << SharePlatform::SinaWeibo << QStringLiteral("6") << QStringLiteral("tok-wb")
                           << QStringLiteral("weiXin");
}

void TestLoginViewController::externalSignIn()
{
    QFETCH(int, which);
    QFETCH(quint64, platform);
    QFETCH(QString, numberType);
    QFETCH(QString, sentToken);
    QFETCH(QString, provider);
    // The kit answers each platform with its own token; the row says what the request must carry.
    const QString token = which == 0   ? QStringLiteral("tok-qq")
                          : which == 1 ? QStringLiteral("tok-wx")
                                       : QStringLiteral("tok-wb");
    Kits::shareStandIn().setUserAnswer(platform, ShareState::Success,
                                       ShareUser{QStringLiteral("小墨"), QStringLiteral("open-7"), token});
    // A teacher's record with a subject: set up at once, and always as a student.
    m_fixture->server().setReply(QStringLiteral("1421"), userRecord({{QStringLiteral("IsFirstLogin"), 0},
                                                                     {QStringLiteral("IsSelectedSubject"), 1},
                                                                     {QStringLiteral("UserType"), 2},
                                                                     {QStringLiteral("SubjectID"), 3}}));
    Stage stage;
    LoginViewController *login = openLogin(stage);
    // Indexed by the row's which: 0 QQ, 1 WeChat, 2 Sina Weibo.
    Button *buttons[] = {login->loginView()->btn_QQLogin(), login->loginView()->btn_WeChatLogin(),
                         login->loginView()->btn_WeboLogin()};
    click(buttons[which]);
    QTRY_VERIFY(!stage.presented());

    const QList<RecordedRequest> sent = m_fixture->server().requestsFor(QStringLiteral("1421"));
    QCOMPARE(sent.size(), 1);
    // The request carries the kit's OpenID and an empty Number beside the row's NumberType and
    // token.
    QCOMPARE(sent.first().param(), (QVariantMap{{QStringLiteral("NumberType"), numberType},
                                                {QStringLiteral("OpenID"), QStringLiteral("open-7")},
                                                {QStringLiteral("ToKen"), sentToken},
                                                {QStringLiteral("Number"), QString()}}));
    // UserType 2 and SubjectID 3 in the reply store status 0 and professional 3.
    QCOMPARE(readPlist(QStringLiteral("StatusAndProfessionalDic.plist")),
             (QVariantMap{{QStringLiteral("status"), QStringLiteral("0")},
                          {QStringLiteral("professional"), QStringLiteral("3")}}));
    QCOMPARE(readPlist(QStringLiteral("tmvLoginUser.plist")).value(QStringLiteral("UserID")).toString(),
             QStringLiteral("10086"));
    QCOMPARE(readPlist(QStringLiteral("10086.plist")).value(QStringLiteral("UUID")).toString().size(), 36);
    QVERIFY(documentExists(QStringLiteral("AccountPermissions.plist")));
    QCOMPARE(kitCalls(QStringLiteral("analytics.profileSignIn")),
             QStringList{QStringLiteral("analytics.profileSignIn user=10086 provider=") + provider});
    // One notice is sent, as for a phone sign-in.
    QCOMPARE(m_fixture->server().requestsFor(QStringLiteral("1501")).size(), 1);
}

void TestLoginViewController::firstExternalSignInOpensTheSubjectChoice_data()
{
    QTest::addColumn<int>("isFirstLogin");
    QTest::addColumn<int>("isSelectedSubject");
    // Either a first sign-in or a missing subject opens the subject screen.
    QTest::newRow("first sign-in with a subject") << 1 << 1;
    QTest::newRow("no subject yet") << 0 << 0;
}

void TestLoginViewController::firstExternalSignInOpensTheSubjectChoice()
{
    QFETCH(int, isFirstLogin);
    QFETCH(int, isSelectedSubject);
    Kits::shareStandIn().setUserAnswer(
        SharePlatform::QQ, ShareState::Success,
        ShareUser{QStringLiteral("小墨"), QStringLiteral("open-7"), QString()});
    m_fixture->server().setReply(QStringLiteral("1421"),
                                 userRecord({{QStringLiteral("IsFirstLogin"), isFirstLogin},
                                             {QStringLiteral("IsSelectedSubject"), isSelectedSubject}}));
    Stage stage;
    LoginViewController *login = openLogin(stage);
    NavigationController *nav = login->navigationController();
    click(login->loginView()->btn_QQLogin());
    // The subject screen is pushed on the same navigation stack, polled until it holds two.
    QTRY_COMPARE(nav->viewControllers().size(), 2);
    auto *choose = qobject_cast<FirstLoginChooseSubjectViewController *>(nav->topViewController());
    QVERIFY(choose);
    QCOMPARE(choose->UserID(), QStringLiteral("10086"));
    // The name comes from the kit's answer, not from the record's Name.
    QCOMPARE(choose->UserName(), QStringLiteral("小墨"));
    // The tap flag is clear once the subject screen is pushed.
    QVERIFY(!login->loginclicked());
    // Nothing is stored before the subject is chosen.
    QVERIFY(!documentExists(QStringLiteral("tmvLoginUser.plist")));
}

void TestLoginViewController::refusedExternalSignInIsNotAccepted()
{
    Kits::shareStandIn().setUserAnswer(
        SharePlatform::SinaWeibo, ShareState::Success,
        ShareUser{QStringLiteral("小墨"), QStringLiteral("open-7"), QStringLiteral("t")});
    // A refusal that still carries a readable record.
    m_fixture->server().setReply(
        QStringLiteral("1421"),
        LocalServer::codeReply(QStringLiteral("10001"),
                               QVariantMap{{QStringLiteral("UserID"), QStringLiteral("10086")},
                                           {QStringLiteral("IsFirstLogin"), 0},
                                           {QStringLiteral("IsSelectedSubject"), 1}}));
    Stage stage;
    LoginViewController *login = openLogin(stage);
    click(login->loginView()->btn_WeboLogin());
    // Code 10001 is refused even with a readable record: a failure alert, no push, no files and no
    // rights request.
    QTRY_COMPARE(stage.alerts(), QStringList{QStringLiteral("提示|登录失败")});
    QVERIFY(stage.presented());
    QCOMPARE(login->navigationController()->viewControllers().size(), 1);
    QVERIFY(!documentExists(QStringLiteral("tmvLoginUser.plist")));
    QVERIFY(!documentExists(QStringLiteral("10086.plist")));
    QCOMPARE(m_fixture->server().requestsFor(QStringLiteral("8100")).size(), 0);
}

void TestLoginViewController::disabledExternalAccount()
{
    // State 2 wins over IsFirstLogin 1, so no subject screen is pushed.
    m_fixture->server().setReply(QStringLiteral("1421"), userRecord({{QStringLiteral("State"), 2},
                                                                     {QStringLiteral("IsFirstLogin"), 1}}));
    Stage stage;
    LoginViewController *login = openLogin(stage);
    click(login->loginView()->btn_WeChatLogin());
    QTRY_COMPARE(stage.alerts(), QStringList{QStringLiteral("提示|登陆失败，你的账号被禁用，请联系客服！")});
    QCOMPARE(login->navigationController()->viewControllers().size(), 1);
    QVERIFY(!documentExists(QStringLiteral("tmvLoginUser.plist")));
}

void TestLoginViewController::externalFailures_data()
{
    QTest::addColumn<int>("which"); // 0 QQ, 2 Sina Weibo
    QTest::addColumn<bool>("kitFails");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("alerts");
    // Rows: the button, whether the kit fails, the server reply and the alerts expected; a failing
    // kit never reaches the server.
    QTest::newRow("kit fails") << 2 << true << QByteArray() << QStringList{QStringLiteral("提示|登录失败")};
    QTest::newRow("unreadable reply, weibo")
        << 2 << false << QByteArray("<html>")
        << QStringList{QStringLiteral("提示|登录失败，请检查网络设置，或稍后再试")};
    // The same unreadable reply alerts after a Weibo attempt but not after a QQ one, and a reply
    // without Value gives no alert.
    QTest::newRow("unreadable reply, qq") << 0 << false << QByteArray("<html>") << QStringList{};
    QTest::newRow("no Value") << 0 << false << QByteArray(R"({"Code":"10000"})") << QStringList{};
}

void TestLoginViewController::externalFailures()
{
    QFETCH(int, which);
    QFETCH(bool, kitFails);
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, alerts);
    const quint64 platform = which == 0 ? SharePlatform::QQ : SharePlatform::SinaWeibo;
    if (kitFails)
        Kits::shareStandIn().setUserAnswer(platform, ShareState::Fail, ShareUser{}, QStringLiteral("denied"));
    m_fixture->server().setReply(QStringLiteral("1421"), reply);
    Stage stage;
    LoginViewController *login = openLogin(stage);
    click(which == 0 ? login->loginView()->btn_QQLogin() : login->loginView()->btn_WeboLogin());
    if (kitFails) {
        QTRY_COMPARE(stage.alerts(), alerts);
        QCOMPARE(m_fixture->server().requestCount(), 0);
        // After a kit failure the tap flag is left set.
        QVERIFY(login->loginclicked());
        return;
    }
    // Waits for the one 1421 request before looking at alerts.
    QVERIFY(m_fixture->server().waitForRequests(1));
    // The reply is read soon after: an alert when one is due, and none otherwise.
    if (alerts.isEmpty())
        QVERIFY(Waits::holdsFor(100, [&] { return stage.alerts().isEmpty(); }));
    QTRY_COMPARE(stage.alerts(), alerts);
    // Once the reply is read the tap flag is clear and nothing is stored.
    QVERIFY(!login->loginclicked());
    QVERIFY(!documentExists(QStringLiteral("tmvLoginUser.plist")));
    QVERIFY(stage.presented());
}

void TestLoginViewController::missingClientDoesNothing()
{
    // The client went away after the screen showed its button: the tap checks again.
    Kits::shareStandIn().setClientInstalled(SharePlatform::QQ, true);
    Kits::shareStandIn().setClientInstalled(SharePlatform::WeChat, true);
    Stage stage;
    LoginViewController *login = openLogin(stage);
    // Uninstalled after the screen is shown, with its QQ button already laid out.
    Kits::shareStandIn().setClientInstalled(SharePlatform::QQ, false);
    click(login->loginView()->btn_QQLogin());
    QVERIFY(m_fixture->nothingSentWithin(50));
    // The kit is not asked for the user, and the tap flag stays clear.
    QVERIFY(kitCalls(QStringLiteral("share.getUserInfo")).isEmpty());
    QVERIFY(!login->loginclicked());
    QCOMPARE(m_fixture->server().requestCount(), 0);
}

void TestLoginViewController::externalAttemptWithoutAnAnswer_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("sent");
    // Offline: network alert, no kit call and no request. Online: the kit answers, one request
    // goes out, and its truncated body ends in the timeout alert.
    QTest::newRow("offline") << false << QStringLiteral("提示|未检查到网络") << 0;
    QTest::newRow("request fails") << true << QStringLiteral("提示|请求超时，请稍后再试") << 1;
}

void TestLoginViewController::externalAttemptWithoutAnAnswer()
{
    QFETCH(bool, online);
    QFETCH(QString, message);
    QFETCH(int, sent);
    // The override takes the row's value either way; cleanup clears it.
    Reachability::shared().setOverride(online);
    m_fixture->server().setFault(QStringLiteral("1421"), LocalServer::Fault::TruncatedBody);
    Stage stage;
    LoginViewController *login = openLogin(stage);
    click(login->loginView()->btn_WeboLogin());
    QTRY_COMPARE(stage.alerts(), QStringList{message});
    // No retry follows within 50 ms.
    QVERIFY(m_fixture->nothingSentWithin(50));
    QCOMPARE(kitCalls(QStringLiteral("share.getUserInfo")).size(), sent);
    QCOMPARE(m_fixture->server().requestsFor(QStringLiteral("1421")).size(), sent);
    QVERIFY(!login->loginclicked());
    QVERIFY(!documentExists(QStringLiteral("tmvLoginUser.plist")));
    QVERIFY(stage.presented());
}

void TestLoginViewController::secondTapWhileTheKitAnswersSendsOnce()
{
    m_fixture->server().setReply(
        QStringLiteral("1421"),
        userRecord({{QStringLiteral("IsFirstLogin"), 0}, {QStringLiteral("IsSelectedSubject"), 1}}));
    Stage stage;
    LoginViewController *login = openLogin(stage);
    // The kit answers the first tap at once: the second comes while that sign-in is on its way
    // or the screen is already going.
    Animations::setEnabled(true);
    const auto instant = qScopeGuard([] { Animations::setEnabled(false); });
    QVERIFY(Touch::doubleTap(login->loginView()->btn_WeboLogin()));
    // The kit was asked at least once; what must stay at one is the count of sign-in requests
    // below.
    QVERIFY(!kitCalls(QStringLiteral("share.getUserInfo")).isEmpty());
    QTRY_VERIFY(!stage.presented());
    QVERIFY(m_fixture->nothingSentWithin(50));
    // Only one external sign-in reaches the server.
    QCOMPARE(m_fixture->server().requestsFor(QStringLiteral("1421")).size(), 1);
}

void TestLoginViewController::linksOpenRegistrationAndReset()
{
    Stage stage;
    LoginViewController *login = openLogin(stage);
    NavigationController *nav = login->navigationController();
    click(login->loginView()->lbl_RegisterNow());
    // The registration link pushes onto the same stack, and its back button pops it again.
    QCOMPARE(nav->viewControllers().size(), 2);
    QCOMPARE(nav->topViewController()->title(), QStringLiteral("注册"));
    auto *form = qobject_cast<PublicController *>(nav->topViewController());
    QVERIFY(form && form->leftBarButton());
    click(form->leftBarButton());
    QTRY_COMPARE(nav->viewControllers().size(), 1);
    click(login->loginView()->lbl_ForgetPassword());
    // The reset link presents its own navigation controller over the login navigation instead of
    // pushing.
    auto *resetNav = qobject_cast<NavigationController *>(nav->presentedViewController());
    QVERIFY(resetNav);
    QCOMPARE(resetNav->topViewController()->title(), QStringLiteral("找回密码"));
    // This shot is taken on every run, with no Shots::enabled check.
    shot(stage.window.get(), QStringLiteral("login_reset_opened"));
}

void TestLoginViewController::tapOutsideTheFieldsEndsEditing()
{
    Stage stage;
    LoginViewController *login = openLogin(stage);
    LoginView *form = login->loginView();
    // Nothing is focused when the screen comes up; a tap on a field focuses it.
    QVERIFY(!SoftKeyboard::isTextInput(QApplication::focusWidget()));
    QVERIFY(!stage.window->softKeyboard()->isShown());
    click(form->txt_PhoneNum());
    QCOMPARE(QApplication::focusWidget(), form->txt_PhoneNum());
    QVERIFY(stage.window->softKeyboard()->isShown());
    // An empty spot between the two links, above the keyboard.
    const QRect links = form->lbl_RegisterNow()->geometry();
    // The tap point lies above the keyboard, so the tap reaches the form and not the keyboard.
    QVERIFY(form->mapTo(stage.window.get(), links.bottomLeft()).y() <
            stage.window->softKeyboard()->shownFrame().top());
    // A tap on an empty spot of the form takes focus off the field and hides the keyboard.
    click(form, QPoint(form->width() / 2, links.center().y()));
    QVERIFY(QApplication::focusWidget() != form->txt_PhoneNum());
    QVERIFY(!stage.window->softKeyboard()->isShown());
}

void TestLoginViewController::grabScreens()
{
    for (const qreal width : {375.0, 320.0}) {
        Kits::shareStandIn().setClientInstalled(SharePlatform::QQ, true);
        Kits::shareStandIn().setClientInstalled(SharePlatform::WeChat, true);
        Stage stage(width);
        LoginViewController *login = openLogin(stage);
        // Stage(width) gives the window the asked width.
        QCOMPARE(stage.window->width(), int(width));
        shot(stage.window.get(), QStringLiteral("login_%1").arg(int(width)));
        type(login->loginView()->txt_PhoneNum(), kPhone);
        type(login->loginView()->txt_Password(), kPassword);
        shot(stage.window.get(), QStringLiteral("login_typed_%1").arg(int(width)));
        // Both fields are cleared so the ten-digit number below goes into empty fields and raises
        // the format alert for the next shot.
        login->loginView()->txt_PhoneNum()->clear();
        login->loginView()->txt_Password()->clear();
        signInByPhone(login, QStringLiteral("1380013800"), kPassword);
        shot(stage.window.get(), QStringLiteral("login_alert_%1").arg(int(width)));
        stage.closeOverlays();
        Kits::shareStandIn().setClientInstalled(SharePlatform::QQ, false);
        Kits::shareStandIn().setClientInstalled(SharePlatform::WeChat, false);
        // With both clients gone the quick buttons are rebuilt, leaving only Weibo.
        login->loginView()->createKuaiJieDengluButton();
        // Editing is ended so the keyboard is not in the last shot.
        View::endEditing(stage.window.get());
        shot(stage.window.get(), QStringLiteral("login_weibo_only_%1").arg(int(width)));
    }
}

void TestLoginViewController::doubleTapOnSignInSendsOnce()
{
    // A server that takes its time, as a phone network does: the first sign-in is still out when
    // the second tap lands.
    m_fixture->server().setFault(QStringLiteral("1011"), LocalServer::Fault::Slow);
    // Each 1011 reply is held 300 ms, so the second tap lands while the first sign-in is out.
    m_fixture->server().setSlowDelay(300);
    Stage stage;
    LoginViewController *login = openLogin(stage);
    QVERIFY(login);
    QVERIFY(Touch::type(login->loginView()->txt_PhoneNum(), kPhone));
    QVERIFY(Touch::type(login->loginView()->txt_Password(), kPassword));

    QVERIFY(Touch::doubleTap(login->loginView()->btn_Login()));
    QVERIFY(m_fixture->server().waitForRequests(1));
    // Signed in once: the account is stored and the screen closes after the rights answer.
    QTRY_VERIFY(documentExists(QStringLiteral("tmvLoginUser.plist")));
    QTRY_VERIFY(!stage.presented());
    // A further 200 ms gives any second request time to reach the server before the counts.
    QTest::qWait(200);
    QCOMPARE(m_fixture->server().requestsFor(QStringLiteral("1011")).size(), 1);
    QCOMPARE(m_fixture->server().requestsFor(QStringLiteral("8100")).size(), 1);
    // The second tap raises no alert.
    QVERIFY(stage.alerts().isEmpty());
}

QTEST_MAIN(TestLoginViewController)
#include "tst_loginviewcontroller.moc"
