/*
 * Checks the find-password screen: its input checks before anything is sent, the typing limits of
 * its four fields, the code button with its 59-second countdown, and the reset request with its
 * replies. Each test presents a fresh FindPasswordViewController on a Stage through open, fills
 * the form through fill, then reads toasts, button state and the requests the local ServerFixture
 * recorded. Replies and failures are set per action before the screen opens: the code button sends
 * action 1005 and the finish button sends 1028. The countdown moves only through
 * Delay::fastForward, one second per tick.
 */
#include "AccountTestKit.h"

#include "account/FindPasswordView.h"
#include "account/FindPasswordViewController.h"
#include "account/VerifyCodeCountdown.h"
#include "net/convert/MD5Encypt.h"
#include "platform/ui/Button.h"
#include "platform/ui/LimitedTextField.h"
#include "platform/ui/View.h"

using namespace AccountTestKit;

namespace {
// Eleven digits, the length the phone checks accept.
const QString kPhone = QStringLiteral("13800138000");
} // namespace

class TestFindPasswordViewController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }
    void init();
    void cleanup();

    void phoneChecks_data();
    void phoneChecks();
    void codeAndPasswordChecks_data();
    void codeAndPasswordChecks();
    void typingLimits();
    void codeRequestCountsDownFrom59To1();
    void codeReplies_data();
    void codeReplies();
    void failedCodeRequestGivesTheButtonBackAtOnce();
    void resetSendsTheDigestAndCloses();
    void refusedResetStaysOpen_data();
    void refusedResetStaysOpen();
    void backButtonCloses();
    void grabScreens();

private:
    FindPasswordViewController *open(Stage &stage);
    void fill(FindPasswordView *form, const QString &phone, const QString &code, const QString &password,
              const QString &repeat);

    std::unique_ptr<ServerFixture> m_fixture;
};

void TestFindPasswordViewController::init()
{
    resetWorld();
    // A new server fixture for each test, so recorded requests and set replies start empty.
    m_fixture = std::make_unique<ServerFixture>(3000);
}

void TestFindPasswordViewController::cleanup()
{
    m_fixture.reset();
    // Clears a forced reachability so it cannot reach the next test.
    Reachability::shared().setOverride(std::nullopt);
}

FindPasswordViewController *TestFindPasswordViewController::open(Stage &stage)
{
    // Presented on the stage straight away, so the form is laid out and live when the test touches
    // it.
    auto *screen = new FindPasswordViewController;
    stage.present(screen);
    return screen;
}

void TestFindPasswordViewController::fill(FindPasswordView *form, const QString &phone, const QString &code,
                                          const QString &password, const QString &repeat)
{
    // Fills all four fields; an empty string leaves that field empty, so the check for it is the
    // one that fires.
    enter(form->txt_PhoneNum(), phone);
    enter(form->txt_VerifyCode(), code);
    enter(form->txt_Password(), password);
    enter(form->txt_PasswordRepet(), repeat);
}

void TestFindPasswordViewController::phoneChecks_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << QStringLiteral("请输入手机号码");
    // Ten digits and a trailing space make eleven characters, so the space check fires, not the
    // length check.
    QTest::newRow("space") << QStringLiteral("1380013800 ")
                           << QStringLiteral("手机号码不能含有空格等特殊字符串");
    // Ten digits with nothing else reach the length check.
    QTest::newRow("ten digits") << QStringLiteral("1380013800") << QStringLiteral("手机号码只能为11位数字");
}

void TestFindPasswordViewController::phoneChecks()
{
    QFETCH(QString, phone);
    QFETCH(QString, message);
    Stage stage;
    FindPasswordViewController *screen = open(stage);
    FindPasswordView *form = screen->fpView();
    fill(form, phone, QStringLiteral("123456"), QStringLiteral("newpass"), QStringLiteral("newpass"));
    // The same check guards the code button and "完成".
    click(form->btn_VerifyCode());
    QCOMPARE(stage.toasts(), QStringList{message});
    QVERIFY(form->btn_VerifyCode()->isEnabled());
    // Overlays are closed between the two taps so the second list holds only the finish button's
    // toast.
    stage.closeOverlays();
    click(form->btn_Ok());
    QCOMPARE(stage.toasts(), QStringList{message});
    // Neither action goes out within 50 ms, and the server recorded no request of any kind.
    QVERIFY(m_fixture->nothingSentFor(RequestMatch::actions({"1005", "1028"}), 50));
    QCOMPARE(m_fixture->server().requestCount(), 0);
    // A refused check keeps what was typed in the phone field.
    QCOMPARE(form->txt_PhoneNum()->text(), phone);
}

void TestFindPasswordViewController::codeAndPasswordChecks_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("message");
    // Rows are checked with a valid phone: no code, a five-character password, then two passwords
    // that differ in their last letter.
    QTest::newRow("no code") << QString() << QStringLiteral("newpass") << QStringLiteral("newpass")
                             << QStringLiteral("请输入正确的验证码");
    QTest::newRow("five characters") << QStringLiteral("123456") << QStringLiteral("abcde")
                                     << QStringLiteral("abcde") << QStringLiteral("密码不能少于6位");
    QTest::newRow("different") << QStringLiteral("123456") << QStringLiteral("newpass")
                               << QStringLiteral("newpasz") << QStringLiteral("两次输入密码不一致");
}

void TestFindPasswordViewController::codeAndPasswordChecks()
{
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(QString, repeat);
    QFETCH(QString, message);
    Stage stage;
    FindPasswordViewController *screen = open(stage);
    fill(screen->fpView(), kPhone, code, password, repeat);
    click(screen->fpView()->btn_Ok());
    QCOMPARE(stage.toasts(), QStringList{message});
    QVERIFY(m_fixture->nothingSentFor(RequestMatch::action("1028"), 50));
    QCOMPARE(m_fixture->server().requestCount(), 0);
}

void TestFindPasswordViewController::typingLimits()
{
    Stage stage;
    FindPasswordView *form = open(stage)->fpView();
    // Thirteen digits typed: the phone field keeps the first eleven.
    type(form->txt_PhoneNum(), QStringLiteral("1380013800012"));
    QCOMPARE(form->txt_PhoneNum()->text(), kPhone);
    // Seven digits typed: the code field keeps six.
    type(form->txt_VerifyCode(), QStringLiteral("1234567"));
    QCOMPARE(form->txt_VerifyCode()->text(), QStringLiteral("123456"));
    // Eighteen letters typed: the repeat field keeps sixteen.
    type(form->txt_PasswordRepet(), QStringLiteral("abcdefghijklmnopqr"));
    QCOMPARE(form->txt_PasswordRepet()->text().size(), 16);
}

void TestFindPasswordViewController::codeRequestCountsDownFrom59To1()
{
    // Only the code action gets a success reply; the countdown is then read tick by tick.
    m_fixture->server().setReply(QStringLiteral("1005"), LocalServer::successReply());
    Stage stage;
    FindPasswordViewController *screen = open(stage);
    Button *codeButton = screen->fpView()->btn_VerifyCode();
    enter(screen->fpView()->txt_PhoneNum(), kPhone);
    click(codeButton);
    // The button is disabled as soon as it is tapped, before the reply arrives.
    QVERIFY(!codeButton->isEnabled());
    QTRY_VERIFY(stage.toasts().contains(QStringLiteral("系统已经将验证码发送到你的手机")));
    // The code request carries the phone number as its only parameter.
    QCOMPARE(m_fixture->server().requestsFor(QStringLiteral("1005")).first().param(),
             (QVariantMap{{QStringLiteral("PhoneNumber"), kPhone}}));

    QStringList titles;
    // 59 one-second advances: the title counts from 59 down to 1, the button stays disabled
    // throughout, and the title font is 12 pixels.
    for (int tick = 1; tick <= 59; ++tick) {
        Delay::fastForward(1.0);
        titles << codeButton->currentTitle();
        QVERIFY(!codeButton->isEnabled());
    }
    QCOMPARE(titles.first(), QStringLiteral("59秒后重新获取"));
    QCOMPARE(titles.last(), QStringLiteral("1秒后重新获取"));
    QCOMPARE(codeButton->titleFont().pixelSize(), 12);
    // The 60th second gives the button back with its first title and a 14-pixel font, and the
    // countdown value is back at 60 for the next request.
    Delay::fastForward(1.0);
    QVERIFY(codeButton->isEnabled());
    QCOMPARE(codeButton->currentTitle(), QStringLiteral("获取验证码"));
    QCOMPARE(codeButton->titleFont().pixelSize(), 14);
    QCOMPARE(screen->countdown()->secondsCountDown(), 60);
    // Nothing ticks once the countdown is over.
    Delay::fastForward(1.0);
    QCOMPARE(codeButton->currentTitle(), QStringLiteral("获取验证码"));
}

void TestFindPasswordViewController::codeReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    // Two refusal codes mapped to toasts: 10009 has its own message, and another code, here 10001,
    // gets the general one.
    QTest::newRow("not registered") << LocalServer::codeReply(QStringLiteral("10009"))
                                    << QStringLiteral("该手机号码尚未注册");
    QTest::newRow("other") << LocalServer::codeReply(QStringLiteral("10001"))
                           << QStringLiteral("系统未发送验证码，请稍后再试");
}

void TestFindPasswordViewController::codeReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    m_fixture->server().setReply(QStringLiteral("1005"), reply);
    Stage stage;
    FindPasswordViewController *screen = open(stage);
    enter(screen->fpView()->txt_PhoneNum(), kPhone);
    click(screen->fpView()->btn_VerifyCode());
    QTRY_COMPARE(stage.toasts(), QStringList{message});
    // A code reply never stops the countdown.
    Delay::fastForward(1.0);
    // One second after a refusal the title reads 59, so the countdown started at the tap and a
    // refusal leaves it running.
    QVERIFY(!screen->fpView()->btn_VerifyCode()->isEnabled());
    QCOMPARE(screen->fpView()->btn_VerifyCode()->currentTitle(), QStringLiteral("59秒后重新获取"));
}

void TestFindPasswordViewController::failedCodeRequestGivesTheButtonBackAtOnce()
{
    // The server closes the connection without a reply for the code action.
    m_fixture->server().setFault(QStringLiteral("1005"), LocalServer::Fault::CloseWithoutReply);
    Stage stage;
    FindPasswordViewController *screen = open(stage);
    enter(screen->fpView()->txt_PhoneNum(), kPhone);
    click(screen->fpView()->btn_VerifyCode());
    QTRY_COMPARE(stage.toasts(), QStringList{QStringLiteral("服务器返回数据错误")});
    // A failed request, unlike a refused one, enables the button and restores its title at once,
    // and the next second changes nothing.
    QVERIFY(screen->fpView()->btn_VerifyCode()->isEnabled());
    QCOMPARE(screen->fpView()->btn_VerifyCode()->currentTitle(), QStringLiteral("获取验证码"));
    Delay::fastForward(1.0);
    QCOMPARE(screen->fpView()->btn_VerifyCode()->currentTitle(), QStringLiteral("获取验证码"));
}

void TestFindPasswordViewController::resetSendsTheDigestAndCloses()
{
    m_fixture->server().setReply(QStringLiteral("1028"), LocalServer::successReply());
    Stage stage;
    FindPasswordViewController *screen = open(stage);
    // The code is sent exactly as typed, letters included.
    fill(screen->fpView(), kPhone, QStringLiteral("a1b2c3"), QStringLiteral("newpass"),
         QStringLiteral("newpass"));
    click(screen->fpView()->btn_Ok());
    // The screen is dismissed once the reset succeeds, and the success toast is left behind.
    QTRY_VERIFY(!stage.presented());
    QVERIFY(stage.toasts().contains(QStringLiteral("操作成功")));
    const QList<RecordedRequest> sent = m_fixture->server().requestsFor(QStringLiteral("1028"));
    QCOMPARE(sent.size(), 1);
    // The new password goes out only as its MD5 digest, and the raw body is checked to hold no
    // plain copy.
    QCOMPARE(sent.first().param(),
             (QVariantMap{{QStringLiteral("PhoneNumber"), kPhone},
                          {QStringLiteral("MSMCode"), QStringLiteral("a1b2c3")},
                          {QStringLiteral("NewPassword"),
                           MD5Encypt::StringWithMD5String(QStringLiteral("newpass"))}}));
    QVERIFY(!sent.first().body.contains("newpass"));
}

void TestFindPasswordViewController::refusedResetStaysOpen_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused") << false << QStringLiteral("验证码错误或该手机未注册");
    QTest::newRow("request fails") << true << QStringLiteral("服务器返回数据错误");
}

void TestFindPasswordViewController::refusedResetStaysOpen()
{
    QFETCH(bool, fails);
    QFETCH(QString, message);
    // Both rows set the refusal reply; the failing row also truncates the body for the same
    // action, so its request fails instead of being refused.
    m_fixture->server().setReply(QStringLiteral("1028"), LocalServer::codeReply(QStringLiteral("10004")));
    if (fails)
        m_fixture->server().setFault(QStringLiteral("1028"), LocalServer::Fault::TruncatedBody);
    Stage stage;
    FindPasswordViewController *screen = open(stage);
    fill(screen->fpView(), kPhone, QStringLiteral("111111"), QStringLiteral("newpass"),
         QStringLiteral("newpass"));
    click(screen->fpView()->btn_Ok());
    QTRY_COMPARE(stage.toasts(), QStringList{message});
    // Either way the screen stays, the finish button is enabled again and the typed password is
    // kept for another try.
    QVERIFY(stage.presented());
    QVERIFY(screen->fpView()->btn_Ok()->isEnabled());
    QCOMPARE(screen->fpView()->txt_Password()->text(), QStringLiteral("newpass"));
}

void TestFindPasswordViewController::backButtonCloses()
{
    Stage stage;
    FindPasswordViewController *screen = open(stage);
    // The back button on the left bar dismisses the screen.
    click(screen->leftBarButton());
    QVERIFY(!stage.presented());
}

void TestFindPasswordViewController::grabScreens()
{
    // Unlike the other shot tests, this one does not skip when Shots::enabled is false.
    m_fixture->server().setReply(QStringLiteral("1005"), LocalServer::successReply());
    for (const qreal width : {375.0, 320.0}) {
        Stage stage(width);
        FindPasswordViewController *screen = open(stage);
        shot(stage.window.get(), QStringLiteral("findpassword_%1").arg(int(width)));
        fill(screen->fpView(), kPhone, QStringLiteral("123456"), QStringLiteral("newpass"),
             QStringLiteral("newpass"));
        click(screen->fpView()->btn_VerifyCode());
        // One second in, the title shows the countdown; waiting up to 20 seconds for a toast lets
        // the code reply land before the second shot.
        Delay::fastForward(1.0);
        QTRY_VERIFY_WITH_TIMEOUT(!stage.toasts().isEmpty(), 20000);
        shot(stage.window.get(), QStringLiteral("findpassword_counting_%1").arg(int(width)));
        // Toasts are closed and the screen's timer is reset before the next width's stage.
        stage.closeOverlays();
        screen->resetTimer();
    }
}

QTEST_MAIN(TestFindPasswordViewController)
#include "tst_findpasswordviewcontroller.moc"
