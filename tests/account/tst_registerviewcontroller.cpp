/*
 * Tests the registration screen, which is reached by tapping the register link on the login screen
 * that open() presents. init() resets the world and starts a server fixture that answers success
 * by default, with no user signed in. fill() sets the phone directly and types the code and
 * passwords key by key, so typing filters apply to all but the phone. The tests follow the form's
 * checks, the agreement box that gates submit, the 1003 code request and its countdown, and the
 * 1004 registration request. They also cover the success path, which writes the login plists and
 * swaps in a tab shell, as well as the subject panel and the form lifting for the keyboard on
 * narrow screens.
 */
#include "AccountTestKit.h"
#include "Touch.h"

#include "account/LoginView.h"
#include "account/LoginViewController.h"
#include "account/ProfessionalChoiceChoose.h"
#include "account/RegisterView.h"
#include "account/RegisterViewController.h"
#include "account/VerifyCodeCountdown.h"
#include "core/app/StartupExchanges.h"
#include "core/shell/MytabBarViewController.h"
#include "core/shell/QDTabBarController.h"
#include "core/web/WebBrowserController.h"
#include "net/convert/MD5Encypt.h"
#include "net/session/CacheController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LimitedTextField.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SoftKeyboard.h"
#include "platform/ui/View.h"

using namespace AccountTestKit;

namespace {
// Eleven digits, so it passes both the code button's and the submit checks; the sent-code toast
// repeats it verbatim.
const QString kPhone = QStringLiteral("13800138000");
// Eight characters, inside the 6 to 16 range the password check enforces.
const QString kPassword = QStringLiteral("secret66");

// Builds the 1004 success reply for account 20001. userType is passed through so a test can say
// which shell the app should pick. Name is a null QVariant, which the student test later reads
// back from the profile as an empty string.
QByteArray newAccount(int userType)
{
    return LocalServer::successReply(QVariantMap{{QStringLiteral("UserID"), QStringLiteral("20001")},
                                                 {QStringLiteral("Phone"), kPhone},
                                                 {QStringLiteral("UserType"), userType},
                                                 {QStringLiteral("Name"), QVariant::fromValue(nullptr)}});
}

// Stores the status/professional pair that the register screen reads when it opens to preselect
// the role and subject. QVERIFY here only returns from the helper on failure.
void storeIdentity(const QString &status, const QString &professional)
{
    QVERIFY(CacheController::MySaveUserStatusAndProfessional(
        {{QStringLiteral("status"), status}, {QStringLiteral("professional"), professional}}));
}
} // namespace

class TestRegisterViewController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }
    void init();
    void cleanup();

    void opensWithTheStoredChoice_data();
    void opensWithTheStoredChoice();
    void submitChecks_data();
    void submitChecks();
    void codeButtonChecks_data();
    void codeButtonChecks();
    void typingLimits();
    void checkboxGatesTheSubmitButton();
    void offlineSendsNothingAndShowsNothing();
    void codeRequestCountsDownFrom59To0();
    void registeredPhoneGivesTheCodeButtonBack();
    void doubleTapOnTheCodeButtonSendsOnce();
    void refusedRegistration_data();
    void refusedRegistration();
    void failedRequest();
    void subjectPanelChoosesOne();
    void unknownStoredSubjectConfirmsNothing();
    void agreementOpensInTheBrowser();
    void successfulStudentRegistration_data();
    void successfulStudentRegistration();
    void teacherAndInstitutionLandInTheFiveTabShell_data();
    void teacherAndInstitutionLandInTheFiveTabShell();
    void narrowScreenLiftsTheFormForTheKeyboard_data();
    void narrowScreenLiftsTheFormForTheKeyboard();
    void grabScreens();

private:
    RegisterViewController *open(Stage &stage);
    void fill(RegisterView *form, const QString &phone = kPhone,
              const QString &code = QStringLiteral("123456"), const QString &password = kPassword,
              const QString &repeat = kPassword);
    void registerAndConfirm(Stage &stage, int answer);

    std::unique_ptr<ServerFixture> m_fixture;
};

void TestRegisterViewController::init()
{
    resetWorld();
    m_fixture = std::make_unique<ServerFixture>(3000);
    m_fixture->server().setDefaultReply(LocalServer::successReply());
}

void TestRegisterViewController::cleanup()
{
    m_fixture.reset();
    Reachability::shared().setOverride(std::nullopt);
}

// Goes through the real entry path: presentLogin puts a navigation controller on the stage, the
// login screen is its first controller, and tapping the register link pushes the register screen
// as top.
RegisterViewController *TestRegisterViewController::open(Stage &stage)
{
    LoginGate::presentLogin(stage.host);
    auto *nav = qobject_cast<NavigationController *>(stage.presented());
    auto *login = qobject_cast<LoginViewController *>(nav->viewControllers().value(0));
    click(login->loginView()->lbl_RegisterNow());
    return qobject_cast<RegisterViewController *>(nav->topViewController());
}

// The phone goes in with enter() and the rest with type(). That is how the "space" row of
// submitChecks gets "1380013800 " into the field, though typing would drop the space as
// typingLimits shows.
void TestRegisterViewController::fill(RegisterView *form, const QString &phone, const QString &code,
                                      const QString &password, const QString &repeat)
{
    enter(form->txt_PhoneNum(), phone);
    type(form->txt_VerifyCode(), code);
    type(form->txt_Password(), password);
    type(form->txt_PasswordRepet(), repeat);
}

void TestRegisterViewController::opensWithTheStoredChoice_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("professional");
    QTest::addColumn<bool>("student");
    QTest::addColumn<bool>("teacher");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("userType");
    QTest::addColumn<QString>("subjectId");
    QTest::newRow("nothing stored") << QString() << QString() << true << false << QStringLiteral("美术")
                                    << QStringLiteral("1") << QStringLiteral("5");
    QTest::newRow("teacher of music") << QStringLiteral("1") << QStringLiteral("0") << false << true
                                      << QStringLiteral("音乐") << QStringLiteral("2") << QStringLiteral("6");
    QTest::newRow("institution") << QStringLiteral("2") << QStringLiteral("7") << false << false
                                 << QStringLiteral("播音") << QStringLiteral("3") << QStringLiteral("7");
}

// With nothing stored the form preselects student and 美术, sending UserType 1 and SubjectID 5; the
// other rows show the stored pair choosing the role and subject. The 1004 reply is an error so no
// success flow navigates away. Submit stays disabled from the click until the reply arrives, and
// the sent parameters carry the MD5 of the password, never the plain text.
void TestRegisterViewController::opensWithTheStoredChoice()
{
    QFETCH(QString, status);
    QFETCH(QString, professional);
    QFETCH(bool, student);
    QFETCH(bool, teacher);
    QFETCH(QString, subject);
    QFETCH(QString, userType);
    QFETCH(QString, subjectId);
    if (!status.isEmpty())
        storeIdentity(status, professional);
    m_fixture->server().setReply(QStringLiteral("1004"), LocalServer::codeReply(QStringLiteral("10004")));
    Stage stage;
    RegisterViewController *screen = open(stage);
    RegisterView *form = screen->regsterV();
    QCOMPARE(form->rdb_Student()->isChecked(), student);
    QCOMPARE(form->rdb_Teacher()->isChecked(), teacher);
    QVERIFY(form->rdb_Organization()->isHidden());
    QCOMPARE(form->lbl_Subject()->text(), subject);
    QVERIFY(form->btnCK_Checkbox()->isSelected());
    QVERIFY(form->btn_Ok()->isEnabled());
    // Nothing is focused (and no keyboard up) until a field is tapped.
    QVERIFY(!SoftKeyboard::isTextInput(QApplication::focusWidget()));
    QVERIFY(!stage.window->softKeyboard()->isShown());

    fill(form);
    type(form->txt_YaoQingCode(), QStringLiteral("AB12"));
    click(form->btn_Ok());
    QVERIFY(!form->btn_Ok()->isEnabled());
    QVERIFY(m_fixture->server().waitForRequests(1));
    const RecordedRequest sent = m_fixture->server().requestsFor(QStringLiteral("1004")).value(0);
    QCOMPARE(sent.param(),
             (QVariantMap{{QStringLiteral("PhoneNumber"), kPhone},
                          {QStringLiteral("MSMCode"), QStringLiteral("123456")},
                          {QStringLiteral("Password"), MD5Encypt::StringWithMD5String(kPassword)},
                          {QStringLiteral("UserType"), userType},
                          {QStringLiteral("SubjectID"), subjectId},
                          {QStringLiteral("InvitationCode"), QStringLiteral("AB12")}}));
    QVERIFY(!sent.body.contains(kPassword.toUtf8()));
    QTRY_VERIFY(form->btn_Ok()->isEnabled());
}

// A one-character code is enough here, because the submit check only refuses an empty code. "six
// spaces" has a valid length but is refused for containing spaces, and the trailing space in the
// "space" row is reported before the length.
void TestRegisterViewController::submitChecks_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<bool>("agreed");
    QTest::addColumn<QString>("message");
    QTest::newRow("space") << QStringLiteral("1380013800 ") << QStringLiteral("1") << kPassword << kPassword
                           << true << QStringLiteral("手机号码不能有空格");
    QTest::newRow("empty phone") << QString() << QStringLiteral("1") << kPassword << kPassword << true
                                 << QStringLiteral("请输入手机号码");
    QTest::newRow("ten digits") << QStringLiteral("1380013800") << QStringLiteral("1") << kPassword
                                << kPassword << true << QStringLiteral("手机号码长度为11位");
    QTest::newRow("no code") << kPhone << QString() << kPassword << kPassword << true
                             << QStringLiteral("请输入验证码");
    QTest::newRow("short password") << kPhone << QStringLiteral("1") << QStringLiteral("abcde")
                                    << QStringLiteral("abcde") << true
                                    << QStringLiteral("密码应由6-16个字符组成，且不包含空格");
    QTest::newRow("six spaces") << kPhone << QStringLiteral("1") << QStringLiteral("      ")
                                << QStringLiteral("      ") << true
                                << QStringLiteral("密码应由6-16个字符组成，且不包含空格");
    QTest::newRow("different") << kPhone << QStringLiteral("1") << kPassword << QStringLiteral("secret67")
                               << true << QStringLiteral("两次密码不一致");
    QTest::newRow("not agreed") << kPhone << QStringLiteral("1") << kPassword << kPassword << false
                                << QStringLiteral("请仔细阅读塔墨维用户协议并勾选同意");
}

// Submit errors come as alerts titled 系统提示. The repeat field keeps its text after a refusal.
void TestRegisterViewController::submitChecks()
{
    QFETCH(QString, phone);
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(QString, repeat);
    QFETCH(bool, agreed);
    QFETCH(QString, message);
    Stage stage;
    RegisterViewController *screen = open(stage);
    RegisterView *form = screen->regsterV();
    fill(form, phone, code, password, repeat);
    if (!agreed) {
        // The box is cleared, which takes the submit button away; a code request's reply gives
        // it back without ticking the box. The return key first puts the keyboard over it away.
        QVERIFY(Touch::tapKey(stage.window.get(), QStringLiteral("return")));
        QVERIFY(!stage.window->softKeyboard()->isShown());
        click(form->btnCK_Checkbox());
        QVERIFY(!form->btn_Ok()->isEnabled());
        click(form->btn_VerifyCode());
        QTRY_VERIFY(form->btn_Ok()->isEnabled());
        stage.closeOverlays();
    }
    click(form->btn_Ok());
    QCOMPARE(stage.alerts(), QStringList{QStringLiteral("系统提示|") + message});
    // Only 1004 is counted, not every request, because the "not agreed" row has already sent a
    // 1003 code request on purpose.
    QVERIFY(m_fixture->nothingSentFor(RequestMatch::actions({"1003", "1004"}), 50));
    QCOMPARE(m_fixture->server().requestsFor(QStringLiteral("1004")).size(), 0);
    QCOMPARE(form->txt_PasswordRepet()->text(), repeat);
}

// The code button reports through toasts, and an empty phone gets the length message here rather
// than the submit check's 请输入手机号码.
void TestRegisterViewController::codeButtonChecks_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("message");
    QTest::newRow("space") << QStringLiteral("138 0013800")
                           << QStringLiteral("手机号码不能含有空格等特殊字符串");
    QTest::newRow("ten digits") << QStringLiteral("1380013800") << QStringLiteral("手机号码只能是11位数字");
    QTest::newRow("empty") << QString() << QStringLiteral("手机号码只能是11位数字");
}

void TestRegisterViewController::codeButtonChecks()
{
    QFETCH(QString, phone);
    QFETCH(QString, message);
    Stage stage;
    RegisterView *form = open(stage)->regsterV();
    enter(form->txt_PhoneNum(), phone);
    click(form->btn_VerifyCode());
    QCOMPARE(stage.toasts(), QStringList{message});
    QVERIFY(form->btn_VerifyCode()->isEnabled());
    QVERIFY(m_fixture->nothingSentFor(RequestMatch::action("1003"), 50));
    QCOMPARE(m_fixture->server().requestCount(), 0);
}

// The phone input keeps the digits "138001380001" and stops at 11, which gives kPhone. "12a34-567"
// keeps six digits, "123456". The password stops at 16 characters and the invitation code at 8.
void TestRegisterViewController::typingLimits()
{
    Stage stage;
    RegisterView *form = open(stage)->regsterV();
    // The number pads type digits only.
    type(form->txt_PhoneNum(), QStringLiteral("138 0013 8000 1"));
    QCOMPARE(form->txt_PhoneNum()->text(), kPhone);
    type(form->txt_VerifyCode(), QStringLiteral("12a34-567"));
    QCOMPARE(form->txt_VerifyCode()->text(), QStringLiteral("123456"));
    type(form->txt_Password(), QStringLiteral("abcdefghijklmnopq"));
    QCOMPARE(form->txt_Password()->text().size(), 16);
    type(form->txt_YaoQingCode(), QStringLiteral("ABCDEFGHI"));
    QCOMPARE(form->txt_YaoQingCode()->text(), QStringLiteral("ABCDEFGH"));
}

// Clearing the box disables submit, and tapping the words beside it ticks it again and re-enables
// submit.
void TestRegisterViewController::checkboxGatesTheSubmitButton()
{
    m_fixture->server().setReply(QStringLiteral("1003"), LocalServer::successReply());
    Stage stage;
    RegisterViewController *screen = open(stage);
    RegisterView *form = screen->regsterV();
    click(form->btnCK_Checkbox());
    QVERIFY(!form->btnCK_Checkbox()->isSelected());
    QVERIFY(!form->btn_Ok()->isEnabled());
    // The words beside the box tick it too.
    click(form->lbl_TamorvXieYi0());
    QVERIFY(form->btnCK_Checkbox()->isSelected());
    QVERIFY(form->btn_Ok()->isEnabled());
    click(form->btnCK_Checkbox());
    // Any reply gives the submit button back, whatever the box shows.
    type(form->txt_PhoneNum(), kPhone);
    click(form->btn_VerifyCode());
    QTRY_VERIFY(form->btn_Ok()->isEnabled());
    QVERIFY(!form->btnCK_Checkbox()->isSelected());
}

// Unlike a refused or failed request, going offline produces no alert or toast at all, and submit
// stays enabled.
void TestRegisterViewController::offlineSendsNothingAndShowsNothing()
{
    Reachability::shared().setOverride(false);
    Stage stage;
    RegisterViewController *screen = open(stage);
    fill(screen->regsterV());
    click(screen->regsterV()->btn_Ok());
    QVERIFY(m_fixture->nothingSentFor(RequestMatch::actions({"1003", "1004"}), 50));
    QCOMPARE(m_fixture->server().requestCount(), 0);
    QVERIFY(stage.alerts().isEmpty());
    QVERIFY(stage.toasts().isEmpty());
    QVERIFY(screen->regsterV()->btn_Ok()->isEnabled());
}

// The button disables on click, before the sent-code toast. The countdown runs from 59 to 0 over
// sixty ticks, and the 61st tick restores 获取验证码 with a 16 px title font.
void TestRegisterViewController::codeRequestCountsDownFrom59To0()
{
    Stage stage;
    RegisterView *form = open(stage)->regsterV();
    Button *codeButton = form->btn_VerifyCode();
    type(form->txt_PhoneNum(), kPhone);
    click(codeButton);
    QVERIFY(!codeButton->isEnabled());
    QTRY_COMPARE(stage.toasts(), QStringList{QStringLiteral("系统已发送验证码到手机号码13800138000上")});
    QCOMPARE(m_fixture->server().requestsFor(QStringLiteral("1003")).first().param(),
             (QVariantMap{{QStringLiteral("PhoneNumber"), kPhone}}));
    QStringList titles;
    for (int tick = 1; tick <= 60; ++tick) {
        Delay::fastForward(1.0);
        titles << codeButton->currentTitle();
    }
    QCOMPARE(titles.first(), QStringLiteral("59秒后重新获取"));
    QCOMPARE(titles.last(), QStringLiteral("0秒后重新获取"));
    QVERIFY(!codeButton->isEnabled());
    Delay::fastForward(1.0);
    QVERIFY(codeButton->isEnabled());
    QCOMPARE(codeButton->currentTitle(), QStringLiteral("获取验证码"));
    QCOMPARE(codeButton->titleFont().pixelSize(), 16);
}

// A 10005 code reply restores the button at once, with a 14 px title font, and resets the
// countdown to 60. The unchanged title one second later shows no countdown is ticking.
void TestRegisterViewController::registeredPhoneGivesTheCodeButtonBack()
{
    m_fixture->server().setReply(QStringLiteral("1003"), LocalServer::codeReply(QStringLiteral("10005")));
    Stage stage;
    RegisterViewController *screen = open(stage);
    Button *codeButton = screen->regsterV()->btn_VerifyCode();
    type(screen->regsterV()->txt_PhoneNum(), kPhone);
    click(codeButton);
    QTRY_COMPARE(stage.toasts(), QStringList{QStringLiteral("该手机号码已被注册")});
    QVERIFY(codeButton->isEnabled());
    QCOMPARE(codeButton->currentTitle(), QStringLiteral("获取验证码"));
    QCOMPARE(codeButton->titleFont().pixelSize(), 14);
    QCOMPARE(screen->countdown()->secondsCountDown(), 60);
    Delay::fastForward(1.0);
    QCOMPARE(codeButton->currentTitle(), QStringLiteral("获取验证码"));
}

void TestRegisterViewController::refusedRegistration_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("10004") << QStringLiteral("10004") << QStringLiteral("验证码错误");
    QTest::newRow("10005") << QStringLiteral("10005") << QStringLiteral("该手机已被注册");
    QTest::newRow("other") << QStringLiteral("10001") << QStringLiteral("注册失败，请稍后再试");
}

// Each refused 1004 code maps to its own toast, and any code not listed falls back to the generic
// message. Submit comes back enabled and no login user file is written.
void TestRegisterViewController::refusedRegistration()
{
    QFETCH(QString, code);
    QFETCH(QString, message);
    m_fixture->server().setReply(QStringLiteral("1004"), LocalServer::codeReply(code));
    Stage stage;
    RegisterViewController *screen = open(stage);
    fill(screen->regsterV());
    click(screen->regsterV()->btn_Ok());
    QTRY_COMPARE(stage.toasts(), QStringList{message});
    QVERIFY(screen->regsterV()->btn_Ok()->isEnabled());
    QVERIFY(!documentExists(QStringLiteral("tmvLoginUser.plist")));
}

// A connection closed without a reply gives the network toast and gives submit back.
void TestRegisterViewController::failedRequest()
{
    m_fixture->server().setFault(QStringLiteral("1004"), LocalServer::Fault::CloseWithoutReply);
    Stage stage;
    RegisterViewController *screen = open(stage);
    fill(screen->regsterV());
    click(screen->regsterV()->btn_Ok());
    QTRY_COMPARE(stage.toasts(), QStringList{QStringLiteral("请在网络好的环境下重试")});
    QVERIFY(screen->regsterV()->btn_Ok()->isEnabled());
}

// The panel is a child of the window, not of the screen. It allows one choice and sits 20 px in
// from each side and one sixth of the window height down. Confirming 书法 sets the label and
// techangID "3"; reopening and cancelling leaves that choice in place.
void TestRegisterViewController::subjectPanelChoosesOne()
{
    Stage stage;
    RegisterViewController *screen = open(stage);
    click(screen->regsterV()->btn_Subject());
    ProfessionalChoiceChoose *panel = screen->perfessionsView();
    QVERIFY(panel);
    QCOMPARE(panel->parentWidget(), stage.window.get());
    QVERIFY(panel->SingeChose());
    QCOMPARE(panel->geometry(), QRect(20, stage.window->height() / 6, screen->view()->width() - 40, 300));
    // The current subject ("美术", SubjectID 5) is preset.
    QCOMPARE(panel->chooseData().values(), QStringList{QStringLiteral("美术")});
    shot(stage.window.get(), QStringLiteral("register_subjects_375"));
    click(panel->subjectButtons().at(2)); // "书法"
    click(panel->determineButton());
    QTRY_VERIFY(!screen->perfessionsView());
    QCOMPARE(screen->regsterV()->lbl_Subject()->text(), QStringLiteral("书法"));
    QCOMPARE(screen->techangID(), QStringLiteral("3"));

    click(screen->regsterV()->btn_Subject());
    click(screen->perfessionsView()->cancelButton());
    QTRY_VERIFY(!screen->perfessionsView());
    QCOMPARE(screen->regsterV()->lbl_Subject()->text(), QStringLiteral("书法"));
}

void TestRegisterViewController::unknownStoredSubjectConfirmsNothing()
{
    // A stored subject code outside the table names no subject: the panel opens with none chosen.
    storeIdentity(QStringLiteral("0"), QString());
    Stage stage;
    RegisterViewController *screen = open(stage);
    QCOMPARE(screen->regsterV()->lbl_Subject()->text(), QString());
    QCOMPARE(screen->techangID(), QStringLiteral("0"));
    click(screen->regsterV()->btn_Subject());
    QVERIFY(screen->perfessionsView()->chooseData().isEmpty());
    click(screen->perfessionsView()->determineButton());
    QTRY_VERIFY(!screen->perfessionsView());
    QVERIFY(stage.window->findChildren<ProfessionalChoiceChoose *>().isEmpty());
    QCOMPARE(screen->regsterV()->lbl_Subject()->text(), QString());
    QCOMPARE(screen->techangID(), QStringLiteral("0"));
}

void TestRegisterViewController::agreementOpensInTheBrowser()
{
    // The agreement address comes from the startup settings file, which holds a JSON string under
    // "Value" whose Agreement key the screen opens. Tapping the agreement name pushes a browser
    // with that URL, title and loading bar.
    const QString address =
        m_fixture->server().serverUrl() + QStringLiteral("/MobileWeb/Agreement/Agreement.html");
    QVERIFY(PlistIO::write(
        StartupExchanges::settingsFilePath(),
        QVariantMap{{QStringLiteral("Value"),
                     QStringLiteral(R"({"Agreement":"%1","QAThemeLabelUpdateDate":""})").arg(address)}}));
    Stage stage;
    RegisterViewController *screen = open(stage);
    click(screen->regsterV()->lbl_TamorvXieYi1());
    auto *browser = qobject_cast<WebBrowserController *>(screen->navigationController()->topViewController());
    QVERIFY(browser);
    QCOMPARE(browser->url(), QUrl(address));
    QCOMPARE(browser->SourceName(), QStringLiteral("塔墨维用户协议"));
    QVERIFY(browser->showsLoadingBar());
    // The agreement's name does not tick the box; the words before it do.
    QVERIFY(screen->regsterV()->btnCK_Checkbox()->isSelected());
}

// Runs the whole successful registration up to the 注册成功 alert and answers it with the given button
// index. answerAlert fails the test if no alert with that message is found.
void TestRegisterViewController::registerAndConfirm(Stage &stage, int answer)
{
    RegisterViewController *screen = open(stage);
    fill(screen->regsterV());
    click(screen->regsterV()->btn_Ok());
    QTRY_COMPARE(stage.alerts(), QStringList{QStringLiteral("注册成功|是否完善资料？")});
    QVERIFY(stage.answerAlert(QStringLiteral("是否完善资料？"), answer));
}

// The row names are the alert's button labels: answer 0 (取消) lands on tab 0 and answer 1 (确定) on
// tab 3.
void TestRegisterViewController::successfulStudentRegistration_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("tab");
    QTest::newRow("取消") << 0 << 0;
    QTest::newRow("确定") << 1 << 3;
}

// A student account replaces the window's root with a five-tab MytabBarViewController; if the cast
// fails, QVERIFY2 prints the class that took its place. The login plist and the 20001 profile are
// written. The UUID has 36 characters, the hyphenated UUID text form. With nothing stored before,
// the identity file becomes status "0", professional "1".
void TestRegisterViewController::successfulStudentRegistration()
{
    QFETCH(int, answer);
    QFETCH(int, tab);
    m_fixture->server().setReply(QStringLiteral("1004"), newAccount(1));
    Stage stage;
    registerAndConfirm(stage, answer);

    auto *shell = qobject_cast<MytabBarViewController *>(stage.window->rootViewController());
    QVERIFY2(shell, stage.window->rootViewController()
                        ? stage.window->rootViewController()->metaObject()->className()
                        : "none");
    QCOMPARE(shell->viewControllers().size(), 5);
    QCOMPARE(shell->selectedIndex(), tab);
    QVERIFY(!shell->presentedViewController());

    const QVariantMap loginUser = readPlist(QStringLiteral("tmvLoginUser.plist"));
    QCOMPARE(loginUser.value(QStringLiteral("UserID")).toString(), QStringLiteral("20001"));
    QCOMPARE(loginUser.value(QStringLiteral("UserType")).toString(), QStringLiteral("1"));
    const QVariantMap profile = readPlist(QStringLiteral("20001.plist"));
    QCOMPARE(profile.value(QStringLiteral("islogined")).toString(), QStringLiteral("1"));
    QCOMPARE(profile.value(QStringLiteral("Name")).toString(), QString());
    const QString uuid = profile.value(QStringLiteral("UUID")).toString();
    QCOMPARE(uuid.size(), 36);
    QCOMPARE(readPlist(QStringLiteral("StatusAndProfessionalDic.plist")),
             (QVariantMap{{QStringLiteral("status"), QStringLiteral("0")},
                          {QStringLiteral("professional"), QStringLiteral("1")}}));
    // Push registration sends the sign-in notice with the new account's UUID.
    QTRY_COMPARE(m_fixture->server().requestsFor(QStringLiteral("1501")).size(), 1);
    // Re-reading after the QTRY makes sure no second notice arrived in the meantime.
    const QList<RecordedRequest> notices = m_fixture->server().requestsFor(QStringLiteral("1501"));
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().param().value(QStringLiteral("LoginHash")).toString(), uuid);
    // Registration does not sign in to the analytics service.
    QVERIFY(kitCalls(QStringLiteral("analytics.profileSignIn")).isEmpty());
}

// Teachers and institutions get a QDTabBarController instead. The landing tab depends on both role
// and answer: a teacher lands on 3 for 确定 and 0 for 取消, an institution on 2.
void TestRegisterViewController::teacherAndInstitutionLandInTheFiveTabShell_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("storedStatus");
    QTest::addColumn<int>("tab");
    QTest::newRow("teacher, 确定") << QStringLiteral("1") << 1 << QStringLiteral("1") << 3;
    QTest::newRow("teacher, 取消") << QStringLiteral("1") << 0 << QStringLiteral("1") << 0;
    QTest::newRow("institution, 确定") << QStringLiteral("2") << 1 << QStringLiteral("2") << 2;
}

void TestRegisterViewController::teacherAndInstitutionLandInTheFiveTabShell()
{
    QFETCH(QString, status);
    QFETCH(int, answer);
    QFETCH(QString, storedStatus);
    QFETCH(int, tab);
    storeIdentity(status, QStringLiteral("4"));
    // The reply's UserType is status + 1, so "1" gives 2 and "2" gives 3, the same mapping
    // opensWithTheStoredChoice expects in its request. The stored status and professional "4"
    // survive the registration unchanged.
    m_fixture->server().setReply(QStringLiteral("1004"), newAccount(status.toInt() + 1));
    Stage stage;
    registerAndConfirm(stage, answer);
    auto *shell = qobject_cast<QDTabBarController *>(stage.window->rootViewController());
    QVERIFY(shell);
    QCOMPARE(shell->viewControllers().size(), 5);
    QCOMPARE(shell->selectedIndex(), tab);
    QCOMPARE(readPlist(QStringLiteral("StatusAndProfessionalDic.plist")),
             (QVariantMap{{QStringLiteral("status"), storedStatus},
                          {QStringLiteral("professional"), QStringLiteral("4")}}));
}

void TestRegisterViewController::narrowScreenLiftsTheFormForTheKeyboard_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("first time") << QString();
    // The form is on screen again after the agreement was read, or after a second 注册.
    QTest::newRow("back from the agreement") << QStringLiteral("agreement");
    QTest::newRow("注册 again") << QStringLiteral("again");
}

// On a 320-wide stage, focusing the password field shows the keyboard and lifts the form by 216 -
// 130 = 86 px. The "again" row pops the screen with the left bar button and opens a new one from
// the login screen, so screen is reassigned before the checks. Only the first row saves a
// screenshot, so the shot is not overwritten by the other rows.
void TestRegisterViewController::narrowScreenLiftsTheFormForTheKeyboard()
{
    QFETCH(QString, before);
    Stage stage(320);
    RegisterViewController *screen = open(stage);
    if (before == QStringLiteral("agreement")) {
        click(screen->regsterV()->lbl_TamorvXieYi1());
        auto *browser =
            qobject_cast<WebBrowserController *>(screen->navigationController()->topViewController());
        QVERIFY(browser);
        click(browser->backButton());
        QCOMPARE(screen->navigationController()->topViewController(), screen);
    } else if (before == QStringLiteral("again")) {
        NavigationController *nav = screen->navigationController();
        click(screen->leftBarButton());
        QTRY_VERIFY(!nav->viewControllers().contains(screen));
        click(qobject_cast<LoginViewController *>(nav->topViewController())->loginView()->lbl_RegisterNow());
        screen = qobject_cast<RegisterViewController *>(nav->topViewController());
        QVERIFY(screen);
    }
    RegisterView *form = screen->regsterV();
    QCOMPARE(form->y(), 0); // no field focused as the screen comes up
    click(form->txt_Password());
    QVERIFY(stage.window->softKeyboard()->isShown());
    QCOMPARE(form->y(), -(216 - 130));
    if (before.isEmpty())
        shot(stage.window.get(), QStringLiteral("register_keyboard_320"));
    // The return key ends editing: the keyboard and the form go back.
    Touch::key(Qt::Key_Return);
    QVERIFY(!stage.window->softKeyboard()->isShown());
    QCOMPARE(form->y(), 0);
}

// Saves idle, counting and success shots at both widths. The 20000 timeouts exceed QTRY's default
// five seconds for the code and registration replies. The subject panel shot is taken here only at
// 320, since the 375 one comes from subjectPanelChoosesOne.
void TestRegisterViewController::grabScreens()
{
    for (const qreal width : {375.0, 320.0}) {
        Stage stage(width);
        RegisterViewController *screen = open(stage);
        shot(stage.window.get(), QStringLiteral("register_%1").arg(int(width)));
        fill(screen->regsterV());
        click(screen->regsterV()->btn_VerifyCode());
        Delay::fastForward(1.0);
        QTRY_VERIFY_WITH_TIMEOUT(!stage.toasts().isEmpty(), 20000);
        stage.closeOverlays();
        shot(stage.window.get(), QStringLiteral("register_counting_%1").arg(int(width)));
        click(screen->regsterV()->btn_Ok());
        QTRY_VERIFY_WITH_TIMEOUT(!stage.alerts().isEmpty(), 20000);
        shot(stage.window.get(), QStringLiteral("register_done_%1").arg(int(width)));
        stage.closeOverlays();
        if (width < 375) {
            click(screen->regsterV()->btn_Subject());
            shot(stage.window.get(), QStringLiteral("register_subjects_320"));
        }
    }
}

// The slow 1003 reply keeps the first request in flight while the second tap lands. Exactly one
// request must be recorded, still one after a further quiet window, and a single tick then shows
// 59.
void TestRegisterViewController::doubleTapOnTheCodeButtonSendsOnce()
{
    m_fixture->server().setFault(QStringLiteral("1003"), LocalServer::Fault::Slow);
    m_fixture->server().setSlowDelay(300);
    Stage stage;
    RegisterView *form = open(stage)->regsterV();
    QVERIFY(Touch::type(form->txt_PhoneNum(), kPhone));

    QVERIFY(Touch::doubleTap(form->btn_VerifyCode()));
    QVERIFY(m_fixture->server().waitForRequests(1));
    QTRY_COMPARE(stage.toasts(), QStringList{QStringLiteral("系统已发送验证码到手机号码13800138000上")});
    QVERIFY(m_fixture->nothingSentFor(RequestMatch::action("1003"), 200));
    QCOMPARE(m_fixture->server().requestsFor(QStringLiteral("1003")).size(), 1);
    // One countdown runs.
    QVERIFY(!form->btn_VerifyCode()->isEnabled());
    Delay::fastForward(1.0);
    QCOMPARE(form->btn_VerifyCode()->currentTitle(), QStringLiteral("59秒后重新获取"));
}

// An explicit main builds the QApplication that the widget screens need and returns the result of
// running the test object.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestRegisterViewController test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_registerviewcontroller.moc"
