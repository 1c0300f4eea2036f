/*
 * Drives the first-time phone-binding screen and the change-binding screen through the same form
 * checks, request flows and countdowns, with each data row choosing a screen through its change
 * flag. Every test function gets a fresh world, a new server fixture whose default reply is a
 * success, and a signed-in user 42 from init(). open() pushes the chosen screen onto a Stage, and
 * fill() types the phone, the code and whichever password fields that screen has. Assertions read
 * alerts, toasts, button and indicator state, and the requests the fixture recorded for action
 * 1003 (sent by the code button) and 1007 (sent by the complete button). They also read the
 * 42.plist profile the screens write.
 */
#include "AccountTestKit.h"

#include "account/MobilePhoneBindingControll.h"
#include "account/MobilePhoneChangeBindViewController.h"
#include "account/VerifyCodeCountdown.h"
#include "net/convert/MD5Encypt.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"

#include <QFileInfo>

using namespace AccountTestKit;

namespace {
// Eleven digits with no spaces, so it passes every phone check; it is also the value expected back
// in request parameters and the stored profile.
const QString kPhone = QStringLiteral("13900139000");

// Writes user 42's id and a profile with a Name, so the screens have a current user whose profile
// the binding must merge into. QVERIFY inside a void helper only returns from the helper, so a
// failure is recorded but the calling init() still carries on. Keys in extra replace the defaults
// of the same name.
void signIn(const QVariantMap &extra = {})
{
    QVERIFY(WriteHelper::writeUserIDToFile(QStringLiteral("42"), QStringLiteral("1")));
    QVariantMap profile{{QStringLiteral("UserID"), QStringLiteral("42")},
                        {QStringLiteral("Name"), QStringLiteral("墨")}};
    profile.insert(extra);
    QVERIFY(WriteHelper::writeUserInfosToFileWithDictionary(profile));
}
} // namespace

class TestPhoneBinding : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before any init(), so the setting holds for every test function in the run.
    void initTestCase() { Animations::setEnabled(false); }
    void init();
    void cleanup();

    void formRows_data();
    void formRows();
    void phoneChecks_data();
    void phoneChecks();
    void codeMustHaveSixCharacters();
    void bindingPasswordChecks_data();
    void bindingPasswordChecks();
    void changeNeedsTheCurrentPassword();
    void successfulBindingStoresThePhone_data();
    void successfulBindingStoresThePhone();
    void refusedBinding_data();
    void refusedBinding();
    void codeRequestCountsDownFrom59To0_data();
    void codeRequestCountsDownFrom59To0();
    void registeredPhoneGivesTheCodeButtonBack();
    void failedRequestKeepsTheCountdown();
    void offlineShowsTheNetworkAlertOnly();
    void grabScreens();

private:
    PhoneBindingScreen *open(Stage &stage, bool change);
    void fill(PhoneBindingScreen *screen, bool change, const QString &code = QStringLiteral("12ab56"),
              const QString &password = QStringLiteral("secret66"),
              const QString &repeat = QStringLiteral("secret66"));

    std::unique_ptr<ServerFixture> m_fixture;
};

// Order matters: resetWorld() clears stored state before signIn() writes the user files, and the
// default success reply covers every action that a test does not override with setReply or
// setFault.
void TestPhoneBinding::init()
{
    resetWorld();
    m_fixture = std::make_unique<ServerFixture>(3000);
    m_fixture->server().setDefaultReply(LocalServer::successReply());
    signIn();
}

// Clearing the reachability override here keeps the offline test from leaking a forced offline
// state into the next test function.
void TestPhoneBinding::cleanup()
{
    m_fixture.reset();
    Reachability::shared().setOverride(std::nullopt);
}

// The static_cast gives both branches of the conditional the common PhoneBindingScreen pointer
// type; the concrete type is picked again by the change flag wherever a screen-specific field is
// needed.
PhoneBindingScreen *TestPhoneBinding::open(Stage &stage, bool change)
{
    PhoneBindingScreen *screen =
        change ? static_cast<PhoneBindingScreen *>(new MobilePhoneChangeBindViewController)
               : new MobilePhoneBindingControll;
    stage.push(screen);
    return screen;
}

// The change screen has a single current-password field, so repeat is ignored there; the binding
// screen gets both password and repeat. The default code "12ab56" has letters but six characters,
// and the success test shows it is sent as is.
void TestPhoneBinding::fill(PhoneBindingScreen *screen, bool change, const QString &code,
                            const QString &password, const QString &repeat)
{
    enter(screen->mobilePhoneNumberText(), kPhone);
    enter(screen->verificationCodeText(), code);
    if (change) {
        enter(static_cast<MobilePhoneChangeBindViewController *>(screen)->passwordText(), password);
        return;
    }
    auto *binding = static_cast<MobilePhoneBindingControll *>(screen);
    enter(binding->passwordOne(), password);
    enter(binding->passwordOneRepeat(), repeat);
}

// codeRowTop and completeTop are the only layout values that differ between the screens; the
// change screen's code row sits 49 px lower and its complete button 51 px higher.
void TestPhoneBinding::formRows_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("codeRowTop");
    QTest::addColumn<int>("completeTop");
    QTest::newRow("binding") << false << QStringLiteral("绑定手机号码") << 80 << 250;
    QTest::newRow("change") << true << QStringLiteral("更改绑定") << 129 << 199;
}

void TestPhoneBinding::formRows()
{
    QFETCH(bool, change);
    QFETCH(QString, title);
    QFETCH(int, codeRowTop);
    QFETCH(int, completeTop);
    Stage stage;
    PhoneBindingScreen *screen = open(stage, change);
    QCOMPARE(screen->navTitleViewButton()->title(), title);
    QWidget *codeBox = screen->verificationCodeText()->parentWidget();
    // The code row spans 377 px from x = -1. The phone field is 377 - 97 = 280 px wide at x 95,
    // and the code button starts at 377 - 110 = 267, is 100 px wide, and uses the red enabled
    // colour.
    QCOMPARE(codeBox->geometry(), QRect(-1, codeRowTop, 377, 50));
    QCOMPARE(screen->verificationCodeText()->width(), 90);
    QCOMPARE(screen->mobilePhoneNumberText()->width(), 377 - 97);
    QCOMPARE(screen->mobilePhoneNumberText()->x(), 95);
    QCOMPARE(screen->verificationCodeButton()->geometry(), QRect(377 - 110, 8, 100, 34));
    QCOMPARE(screen->verificationCodeButton()->backgroundColor(), QColor(233, 111, 121));
    QCOMPARE(screen->completeButton()->geometry(), QRect(10, completeTop, 355, 50));
}

void TestPhoneBinding::phoneChecks_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << QStringLiteral("请输入手机号码");
    QTest::newRow("space") << QStringLiteral("139 0013900")
                           << QStringLiteral("手机号码不能含有空格等特殊字符串");
    QTest::newRow("short") << QStringLiteral("1390013900") << QStringLiteral("手机号码只能为11位数字");
}

// Both screens run inside one data row, and the same bad phone must be refused by the code button
// and by the complete button. closeOverlays() between the clicks means the second comparison sees
// only the complete button's alert. Alerts read back as "title|message".
void TestPhoneBinding::phoneChecks()
{
    QFETCH(QString, phone);
    QFETCH(QString, message);
    for (const bool change : {false, true}) {
        Stage stage;
        PhoneBindingScreen *screen = open(stage, change);
        fill(screen, change);
        enter(screen->mobilePhoneNumberText(), phone);
        click(screen->verificationCodeButton());
        QCOMPARE(stage.alerts(), QStringList{QStringLiteral("提示|") + message});
        stage.closeOverlays();
        click(screen->completeButton());
        QCOMPARE(stage.alerts(), QStringList{QStringLiteral("提示|") + message});
    }
    // The short wait would catch a send that was queued asynchronously, and requestCount() then
    // confirms that no action of any kind reached the server during the loop.
    QVERIFY(m_fixture->nothingSentFor(RequestMatch::actions({"1003", "1007"}), 50));
    QCOMPARE(m_fixture->server().requestCount(), 0);
}

// A five-character code is refused with focus sent back to the code field. Typing "67" onto
// "12345" gives "123456": the "6" fills the sixth place and the "7" is dropped, which shows the
// field holds at most six characters.
void TestPhoneBinding::codeMustHaveSixCharacters()
{
    Stage stage;
    PhoneBindingScreen *screen = open(stage, false);
    fill(screen, false, QStringLiteral("12345"));
    click(screen->completeButton());
    QCOMPARE(stage.alerts(), QStringList{QStringLiteral("提示|验证码未输入完整")});
    QCOMPARE(QApplication::focusWidget(), screen->verificationCodeText());
    stage.closeOverlays();
    type(screen->verificationCodeText(), QStringLiteral("67"));
    QCOMPARE(screen->verificationCodeText()->text(), QStringLiteral("123456"));
}

// focusTag names the field that must take focus: 2 is the first password and 3 the repeat,
// matching which one is too short. -1 skips the focus check, because mismatched passwords name no
// single field.
void TestPhoneBinding::bindingPasswordChecks_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<int>("focusTag");
    QTest::addColumn<QString>("message");
    QTest::newRow("short password") << QStringLiteral("abcde") << QStringLiteral("abcdef") << 2
                                    << QStringLiteral("密码应由6-16个字符组成，且不包含空格");
    QTest::newRow("short repeat") << QStringLiteral("abcdef") << QStringLiteral("abcde") << 3
                                  << QStringLiteral("密码应由6-16个字符组成，且不包含空格");
    QTest::newRow("different") << QStringLiteral("abcdef") << QStringLiteral("abcdeg") << -1
                               << QStringLiteral("两次密码输入必须一致");
}

void TestPhoneBinding::bindingPasswordChecks()
{
    QFETCH(QString, password);
    QFETCH(QString, repeat);
    QFETCH(int, focusTag);
    QFETCH(QString, message);
    Stage stage;
    PhoneBindingScreen *screen = open(stage, false);
    // A valid six-digit code is used so that the password rule is the first check to fail.
    fill(screen, false, QStringLiteral("123456"), password, repeat);
    click(screen->completeButton());
    QCOMPARE(stage.alerts(), QStringList{QStringLiteral("提示|") + message});
    if (focusTag >= 0)
        QCOMPARE(QApplication::focusWidget(), screen->field(focusTag));
    QVERIFY(m_fixture->nothingSentFor(RequestMatch::actions({"1003", "1007"}), 50));
    QCOMPARE(m_fixture->server().requestCount(), 0);
}

// The change screen applies the binding screen's length rule and message to its current-password
// field, and it focuses that field.
void TestPhoneBinding::changeNeedsTheCurrentPassword()
{
    Stage stage;
    auto *screen = static_cast<MobilePhoneChangeBindViewController *>(open(stage, true));
    fill(screen, true, QStringLiteral("123456"), QStringLiteral("abcde"));
    click(screen->completeButton());
    QCOMPARE(stage.alerts(), QStringList{QStringLiteral("提示|密码应由6-16个字符组成，且不包含空格")});
    QCOMPARE(QApplication::focusWidget(), screen->passwordText());
}

void TestPhoneBinding::successfulBindingStoresThePhone_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("setType");
    QTest::newRow("binding") << false << QStringLiteral("1");
    QTest::newRow("change") << true << QStringLiteral("2");
}

// The indicator must already be animating right after the click, before any reply. QTRY_COMPARE
// waits for the asynchronous reply to pop the screen, leaving only the root (one controller; a
// refusal leaves two). The 1007 parameters carry the MD5 of the password and a SetType of "1" or
// "2", and the raw body must not hold the plain password.
void TestPhoneBinding::successfulBindingStoresThePhone()
{
    QFETCH(bool, change);
    QFETCH(QString, setType);
    Stage stage;
    PhoneBindingScreen *screen = open(stage, change);
    fill(screen, change);
    click(screen->completeButton());
    QVERIFY(screen->activity()->isAnimating());
    QTRY_COMPARE(stage.rootNav->viewControllers().size(), 1);
    QCOMPARE(stage.alerts(),
             QStringList{QStringLiteral("提示|恭喜你绑定成功，下次登录可以直接用手机号码和密码登录")});
    const QList<RecordedRequest> sent = m_fixture->server().requestsFor(QStringLiteral("1007"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().param(), (QVariantMap{{QStringLiteral("UserID"), QStringLiteral("42")},
                                                {QStringLiteral("PhoneNumber"), kPhone},
                                                {QStringLiteral("MSMCode"), QStringLiteral("12ab56")},
                                                {QStringLiteral("PassWord"),
                                                 MD5Encypt::StringWithMD5String(QStringLiteral("secret66"))},
                                                {QStringLiteral("SetType"), setType}}));
    QVERIFY(!sent.first().body.contains("secret66"));
    // The stored profile gains Phone while keeping the Name written by signIn(), so the screen
    // merges into the profile rather than replacing it. The file must also carry no read
    // permission for others.
    const QVariantMap profile = readPlist(QStringLiteral("42.plist"));
    QCOMPARE(profile.value(QStringLiteral("Phone")).toString(), kPhone);
    QCOMPARE(profile.value(QStringLiteral("Name")).toString(), QStringLiteral("墨"));
    QCOMPARE(WriteHelper::getUserPhoneWithCurrentLoginer().value_or(QString()), kPhone);
    QCOMPARE(QFileInfo(AppPaths::documentFile(QStringLiteral("42.plist"))).permissions() &
                 QFileDevice::ReadOther,
             QFileDevice::Permissions());
}

// An error code gets an alert only where a screen knows it: 10006 is announced on the change
// screen but not on the binding screen, and an unlisted code is silent on either screen.
void TestPhoneBinding::refusedBinding_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("alerts");
    QTest::newRow("wrong code") << false << QStringLiteral("10004")
                                << QStringList{QStringLiteral("提示|验证码错误")};
    QTest::newRow("taken") << true << QStringLiteral("10005")
                           << QStringList{
                                  QStringLiteral("提示|绑定失败，该手机已被注册或已经被其他账号绑定")};
    QTest::newRow("wrong password, change")
        << true << QStringLiteral("10006") << QStringList{QStringLiteral("提示|绑定失败，原密码错误")};
    QTest::newRow("10006 on binding") << false << QStringLiteral("10006") << QStringList{};
    QTest::newRow("unlisted") << true << QStringLiteral("10045") << QStringList{};
}

void TestPhoneBinding::refusedBinding()
{
    QFETCH(bool, change);
    QFETCH(QString, code);
    QFETCH(QStringList, alerts);
    m_fixture->server().setReply(QStringLiteral("1007"), LocalServer::codeReply(code));
    Stage stage;
    PhoneBindingScreen *screen = open(stage, change);
    fill(screen, change);
    click(screen->completeButton());
    // Waiting for the request first makes sure the indicator check sees it stop after the reply,
    // not before the send. The screen stays pushed and no Phone is stored.
    QVERIFY(m_fixture->server().waitForRequests(1));
    QTRY_VERIFY(!screen->activity()->isAnimating());
    QCOMPARE(stage.alerts(), alerts);
    QCOMPARE(stage.rootNav->viewControllers().size(), 2);
    QVERIFY(!readPlist(QStringLiteral("42.plist")).contains(QStringLiteral("Phone")));
}

void TestPhoneBinding::codeRequestCountsDownFrom59To0_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<QColor>("grey");
    QTest::newRow("binding") << false << QColor(190, 190, 190);
    QTest::newRow("change") << true << QColor(176, 176, 176);
}

// The button is disabled and greyed at once on click, with each screen using its own grey. Sixty
// one-second ticks read titles 59 down to 0 while the button stays disabled, and only the 61st
// tick restores the enabled title and the red colour. The 1003 request carries only PhoneNumber.
void TestPhoneBinding::codeRequestCountsDownFrom59To0()
{
    QFETCH(bool, change);
    QFETCH(QColor, grey);
    Stage stage;
    PhoneBindingScreen *screen = open(stage, change);
    Button *codeButton = screen->verificationCodeButton();
    enter(screen->mobilePhoneNumberText(), kPhone);
    click(codeButton);
    QVERIFY(!codeButton->isEnabled());
    QCOMPARE(codeButton->backgroundColor(), grey);
    QTRY_COMPARE(stage.alerts(), QStringList{QStringLiteral("提示|系统已发送验证码")});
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
    QCOMPARE(codeButton->backgroundColor(), QColor(233, 111, 121));
}

// A 10005 reply to the code request gives a toast, not an alert. The button comes back enabled and
// red, and the countdown value is reset to 60.
void TestPhoneBinding::registeredPhoneGivesTheCodeButtonBack()
{
    m_fixture->server().setReply(QStringLiteral("1003"), LocalServer::codeReply(QStringLiteral("10005")));
    Stage stage;
    PhoneBindingScreen *screen = open(stage, false);
    enter(screen->mobilePhoneNumberText(), kPhone);
    click(screen->verificationCodeButton());
    QTRY_COMPARE(stage.toasts(), QStringList{QStringLiteral("该手机号码已被注册")});
    QVERIFY(screen->verificationCodeButton()->isEnabled());
    QCOMPARE(screen->verificationCodeButton()->backgroundColor(), QColor(233, 111, 121));
    QCOMPARE(screen->countdown()->secondsCountDown(), 60);
    QVERIFY(stage.alerts().isEmpty());
}

// When the connection closes without a reply, a toast appears and the complete button stays
// usable, but the countdown that started on the click keeps running: one second later the title
// reads 59.
void TestPhoneBinding::failedRequestKeepsTheCountdown()
{
    m_fixture->server().setFault(QStringLiteral("1003"), LocalServer::Fault::CloseWithoutReply);
    Stage stage;
    PhoneBindingScreen *screen = open(stage, true);
    enter(screen->mobilePhoneNumberText(), kPhone);
    click(screen->verificationCodeButton());
    QTRY_COMPARE(stage.toasts(), QStringList{QStringLiteral("操作失败，请稍后再试")});
    QVERIFY(!screen->activity()->isAnimating());
    QVERIFY(screen->completeButton()->isEnabled());
    Delay::fastForward(1.0);
    QVERIFY(!screen->verificationCodeButton()->isEnabled());
    QCOMPARE(screen->verificationCodeButton()->currentTitle(), QStringLiteral("59秒后重新获取"));
}

// Offline, both buttons show only the network alert before any request. No indicator starts and no
// countdown disables the code button, on either screen.
void TestPhoneBinding::offlineShowsTheNetworkAlertOnly()
{
    Reachability::shared().setOverride(false);
    for (const bool change : {false, true}) {
        Stage stage;
        PhoneBindingScreen *screen = open(stage, change);
        fill(screen, change);
        click(screen->completeButton());
        QCOMPARE(stage.alerts(), QStringList{QStringLiteral("提示|未检查到网络")});
        stage.closeOverlays();
        click(screen->verificationCodeButton());
        QCOMPARE(stage.alerts(), QStringList{QStringLiteral("提示|未检查到网络")});
        QVERIFY(!screen->activity()->isAnimating());
        QVERIFY(screen->verificationCodeButton()->isEnabled());
    }
    QVERIFY(m_fixture->nothingSentFor(RequestMatch::actions({"1003", "1007"}), 50));
    QCOMPARE(m_fixture->server().requestCount(), 0);
}

// Takes an idle shot and a counting shot of each screen at both widths. After one fast-forwarded
// second it waits for the code request's alert and closes it before the second shot. resetTimer()
// runs on each screen before its Stage leaves scope.
void TestPhoneBinding::grabScreens()
{
    for (const qreal width : {375.0, 320.0}) {
        for (const bool change : {false, true}) {
            Stage stage(width);
            PhoneBindingScreen *screen = open(stage, change);
            const QString name = change ? QStringLiteral("phone_change") : QStringLiteral("phone_binding");
            shot(stage.window.get(), QStringLiteral("%1_%2").arg(name).arg(int(width)));
            fill(screen, change);
            click(screen->verificationCodeButton());
            Delay::fastForward(1.0);
            QTRY_VERIFY(!stage.alerts().isEmpty());
            stage.closeOverlays();
            shot(stage.window.get(), QStringLiteral("%1_counting_%2").arg(name).arg(int(width)));
            screen->resetTimer();
        }
    }
}

// The moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestPhoneBinding)
#include "tst_phonebinding.moc"
