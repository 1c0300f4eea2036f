/*
 * Tests of the account-and-security screen and the password screen it opens, each run in a shown
 * window against the local server fixture. Each test writes a signed-in session with signIn,
 * builds a Stage, pushes the screen with open or openPassword, then clicks rows and buttons or
 * types into fields. It then checks four things: the rows' titles and positions, the alerts and
 * toasts on the window, the requests the server recorded, and the document files and kit call log
 * left behind. init resets the kits and forces the network reachable before each test; cleanup
 * lifts that override.
 */
#include "AccountTestKit.h"
#include "Touch.h"
#include "Transitions.h"

#include "account/AccountFormView.h"
#include "account/AccountSafeController.h"
#include "account/MobilePhoneBindingControll.h"
#include "account/MobilePhoneChangeBindViewController.h"
#include "account/PasswordSettingsController.h"
#include "kit/form/ScrollerCell.h"
#include "kit/list/MyTouchScroller.h"
#include "kit/ui/MyButton.h"
#include "net/convert/MD5Encypt.h"
#include "net/session/CacheController.h"
#include "net/session/WriteHelper.h"
#include "platform/kits/ShareKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LimitedTextField.h"
#include "platform/ui/SoftKeyboard.h"

using namespace AccountTestKit;

namespace {
// Eleven digits, so the phone row shows it masked as "138****8000" followed by the bound text.
const QString kPhone = QStringLiteral("13800138000");

// Writes user ID "42" and a profile holding that ID, a UUID and any extra keys, plus the status
// and professional record. Passing a "Phone" key is what makes the screen show the password row,
// so the password tests all sign in with kPhone.
void signIn(const QVariantMap &extra = {})
{
    QVERIFY(WriteHelper::writeUserIDToFile(QStringLiteral("42"), QStringLiteral("1")));
    QVariantMap profile{{QStringLiteral("UserID"), QStringLiteral("42")},
                        {QStringLiteral("UUID"), QStringLiteral("8F0C6A6E-0D7A-4C47-9B5B-3C8C2B9B1A11")}};
    // Extra keys are merged over the base profile, so a caller may also replace UserID or UUID.
    profile.insert(extra);
    QVERIFY(WriteHelper::writeUserInfosToFileWithDictionary(profile));
    QVERIFY(CacheController::MySaveUserStatusAndProfessional(
        {{QStringLiteral("status"), QStringLiteral("0")},
         {QStringLiteral("professional"), QStringLiteral("1")}}));
}

// A missing row yields an empty title, so a test can compare the title of an absent row without
// dereferencing null.
QString rowTitle(ScrollerCell *row)
{
    return row ? row->titleLable()->text() : QString();
}
} // namespace

class TestAccountSafeController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Animations stay off for every test, so pushes and pops finish at once; only the swipe test
    // switches transitions back on for its own scope.
    void initTestCase() { Animations::setEnabled(false); }
    void init();
    void cleanup();

    void accountWithoutPhoneSeesTwoRows();
    void accountWithPhoneSeesThreeRows();
    void rowsAreRebuiltOnEveryAppearance();
    void phoneBoundHereOpensTheChangeScreenNextTime();
    void maskedPhone_data();
    void maskedPhone();
    void cancelledSignOutChangesNothing();
    void signOutTellsTheServerThenClearsTheSession();
    void signOutGoesOnWhenTheNoticeFails();

    void passwordChecks_data();
    void passwordChecks();
    void passwordChangeSendsDigestsAndSignsOut();
    void refusedPasswordChange_data();
    void refusedPasswordChange();
    void failedPasswordChangeGivesTheButtonBack();
    void aSwipeCalledOffKeepsThePasswordBeingTyped_data();
    void aSwipeCalledOffKeepsThePasswordBeingTyped();
    void grabScreens();

private:
    AccountSafeController *open(Stage &stage);
    PasswordSettingsController *openPassword(Stage &stage);
    void fillPasswords(PasswordSettingsController *screen, const QString &oldPassword,
                       const QString &newPassword, const QString &repeat);

    std::unique_ptr<ServerFixture> m_fixture;
};

// resetWorld runs before the fixture exists, so the fixture starts with fresh kits and a network
// forced reachable.
void TestAccountSafeController::init()
{
    resetWorld();
    // Every request the screens send gets a success reply unless a test sets a reply or a fault
    // for its action.
    m_fixture = std::make_unique<ServerFixture>(3000);
    m_fixture->server().setDefaultReply(LocalServer::successReply());
}

void TestAccountSafeController::cleanup()
{
    m_fixture.reset();
    // Takes away the forced reachability that resetWorld set, so it does not carry into whatever
    // runs next.
    Reachability::shared().setOverride(std::nullopt);
}

AccountSafeController *TestAccountSafeController::open(Stage &stage)
{
    auto *screen = new AccountSafeController;
    stage.push(screen);
    return screen;
}

// Only works when the profile has a phone, because the password row exists only then. The result
// is null if the row's click did not put a password screen on top.
PasswordSettingsController *TestAccountSafeController::openPassword(Stage &stage)
{
    AccountSafeController *safe = open(stage);
    click(safe->miMaCell()->mybutton());
    // qobject_cast yields null for any other screen, and the tests check for that with
    // QVERIFY(screen).
    return qobject_cast<PasswordSettingsController *>(stage.rootNav->topViewController());
}

void TestAccountSafeController::fillPasswords(PasswordSettingsController *screen, const QString &oldPassword,
                                              const QString &newPassword, const QString &repeat)
{
    enter(screen->oldPasswordText(), oldPassword);
    enter(screen->enterThePasswordText(), newPassword);
    enter(screen->reEnterText(), repeat);
}

// Without a phone there is no password row, so the phone row takes the first slot. Worked layout:
// the phone row is at y 20 with height 50, and the sign-out row starts at 20 + 50 + 10 = 80.
void TestAccountSafeController::accountWithoutPhoneSeesTwoRows()
{
    signIn();
    Stage stage;
    AccountSafeController *screen = open(stage);
    QCOMPARE(screen->navTitleViewButton()->title(), QStringLiteral("账号与安全"));
    QVERIFY(!screen->miMaCell());
    QCOMPARE(rowTitle(screen->phoneCell()), QStringLiteral("手机绑定"));
    QCOMPARE(screen->phoneCell()->messageLable()->text(), QStringLiteral("未绑定"));
    // At the default width of 375 the row spans the whole screen.
    QCOMPARE(screen->phoneCell()->geometry(), QRect(0, 20, 375, 50));
    QCOMPARE(screen->anQuanTuiChuCell()->y(), 80);
    QCOMPARE(screen->scrollView()->contentSize(), QSizeF(375, 358));
    click(screen->phoneCell()->mybutton());
    QVERIFY(qobject_cast<MobilePhoneBindingControll *>(stage.rootNav->topViewController()));
}

// With a phone the password row sits at 20 and the phone row moves down to 69. The sign-out row
// follows at 69 + 50 + 10 = 129.
void TestAccountSafeController::accountWithPhoneSeesThreeRows()
{
    signIn({{QStringLiteral("Phone"), kPhone}});
    Stage stage;
    AccountSafeController *screen = open(stage);
    QCOMPARE(rowTitle(screen->miMaCell()), QStringLiteral("密码设置"));
    QCOMPARE(screen->miMaCell()->y(), 20);
    QCOMPARE(screen->miMaCell()->mybutton()->tag(), AccountSafeController::kPasswordTag);
    QCOMPARE(rowTitle(screen->phoneCell()), QStringLiteral("更改绑定"));
    QCOMPARE(screen->phoneCell()->mybutton()->textTag, QStringLiteral("更改绑定"));
    QCOMPARE(screen->phoneCell()->y(), 69);
    // Only the first three and last four digits of kPhone remain visible.
    QCOMPARE(screen->phoneCell()->messageLable()->text(), QStringLiteral("138****8000 已绑定"));
    QCOMPARE(screen->anQuanTuiChuCell()->y(), 129);
    click(screen->phoneCell()->mybutton());
    QVERIFY(qobject_cast<MobilePhoneChangeBindViewController *>(stage.rootNav->topViewController()));
    // Pops back without animation so the same screen can be tested again, this time through its
    // password row.
    stage.rootNav->popViewController(false);
    click(screen->miMaCell()->mybutton());
    QVERIFY(qobject_cast<PasswordSettingsController *>(stage.rootNav->topViewController()));
}

// The profile is edited while the binding screen is on top, and popping back must show the phone
// state read afresh.
void TestAccountSafeController::rowsAreRebuiltOnEveryAppearance()
{
    signIn();
    Stage stage;
    AccountSafeController *screen = open(stage);
    click(screen->phoneCell()->mybutton());
    // A phone bound meanwhile shows as soon as the user comes back.
    QVariantMap profile = WriteHelper::getUserInfosFromFileWithUserID().value_or(QVariantMap());
    profile.insert(QStringLiteral("Phone"), kPhone);
    QVERIFY(WriteHelper::writeUserInfosToFileWithDictionary(profile));
    stage.rootNav->popViewController(false);
    QCOMPARE(rowTitle(screen->miMaCell()), QStringLiteral("密码设置"));
    QCOMPARE(rowTitle(screen->phoneCell()), QStringLiteral("更改绑定"));
    // The scroll view is still attached to the screen's view after the rebuild.
    QCOMPARE(screen->scrollView()->parentWidget(), screen->view());
    // Exactly three rows means the old rows were removed rather than left under the new ones.
    QCOMPARE(screen->view()->findChildren<ScrollerCell *>().size(), 3);
}

// Binding a phone through the real form brings the user back to the safety screen already showing
// the change rows. Once the success alert is answered, the phone row leads to the change screen
// instead of the binding screen.
void TestAccountSafeController::phoneBoundHereOpensTheChangeScreenNextTime()
{
    signIn();
    Stage stage;
    AccountSafeController *screen = open(stage);
    click(screen->phoneCell()->mybutton());
    auto *binding = qobject_cast<MobilePhoneBindingControll *>(stage.rootNav->topViewController());
    QVERIFY(binding);
    enter(binding->mobilePhoneNumberText(), kPhone);
    enter(binding->verificationCodeText(), QStringLiteral("123456"));
    enter(binding->passwordOne(), QStringLiteral("secret66"));
    enter(binding->passwordOneRepeat(), QStringLiteral("secret66"));
    click(binding->completeButton());
    // Waits until the binding reply has come back and the binding screen has popped off the stack.
    QTRY_COMPARE(stage.rootNav->topViewController(), screen);

    // The binding went out as exactly one request with action "1007".
    QCOMPARE(m_fixture->server().requestsFor(QStringLiteral("1007")).size(), 1);
    QCOMPARE(rowTitle(screen->miMaCell()), QStringLiteral("密码设置"));
    QCOMPARE(rowTitle(screen->phoneCell()), QStringLiteral("更改绑定"));
    QCOMPARE(screen->phoneCell()->messageLable()->text(), QStringLiteral("138****8000 已绑定"));
    // The success alert stands over the screen until it is answered.
    QVERIFY(stage.answerAlert(QStringLiteral("恭喜你绑定成功，下次登录可以直接用手机号码和密码登录"), 0));
    QTRY_VERIFY(stage.alerts().isEmpty());
    click(screen->phoneCell()->mybutton());
    QVERIFY(qobject_cast<MobilePhoneChangeBindViewController *>(stage.rootNav->topViewController()));
}

// Worked cases: an empty phone gives the unbound text. "13912345678" keeps 139, four stars and
// 5678. A five-digit number keeps only its first three digits before the stars.
void TestAccountSafeController::maskedPhone_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << QString() << QStringLiteral("未绑定");
    QTest::newRow("eleven digits") << QStringLiteral("13912345678") << QStringLiteral("139****5678 已绑定");
    QTest::newRow("short") << QStringLiteral("12345") << QStringLiteral("123**** 已绑定");
}

void TestAccountSafeController::maskedPhone()
{
    QFETCH(QString, phone);
    QFETCH(QString, shown);
    QCOMPARE(AccountSafeController::maskedPhone(phone), shown);
}

// Button 0 of the sign-out alert cancels. The session file stays, the screen stays on top and
// nothing reaches the server.
void TestAccountSafeController::cancelledSignOutChangesNothing()
{
    signIn();
    Stage stage;
    AccountSafeController *screen = open(stage);
    click(screen->anQuanTuiChuCell()->mybutton());
    QCOMPARE(stage.alerts(), QStringList{QStringLiteral("提示|确认退出？")});
    QVERIFY(stage.answerAlert(QStringLiteral("确认退出？"), 0));
    QVERIFY(documentExists(QStringLiteral("tmvLoginUser.plist")));
    QCOMPARE(stage.rootNav->topViewController(), screen);
    // Waits briefly to be sure no "1501" request arrives, then checks that the server saw no
    // request at all.
    QVERIFY(m_fixture->nothingSentFor(RequestMatch::action("1501"), 50));
    QCOMPARE(m_fixture->server().requestCount(), 0);
}

// Button 1 confirms the sign-out. The "1501" notice goes out, then the session and profile files
// are deleted, then the kits are told in a fixed order.
void TestAccountSafeController::signOutTellsTheServerThenClearsTheSession()
{
    signIn();
    Kits::shareStandIn().setAuthorized(SharePlatform::QQ, true);
    Stage stage;
    AccountSafeController *screen = open(stage);
    click(screen->anQuanTuiChuCell()->mybutton());
    QVERIFY(stage.answerAlert(QStringLiteral("确认退出？"), 1));

    // The notice carries the user ID, so it went before the files were deleted.
    QTRY_COMPARE(m_fixture->server().requestsFor(QStringLiteral("1501")).size(), 1);
    const QList<RecordedRequest> notices = m_fixture->server().requestsFor(QStringLiteral("1501"));
    QCOMPARE(notices.size(), 1);
    // The notice carries the signed-in user ID and an empty LoginHash.
    QCOMPARE(notices.first().param(), (QVariantMap{{QStringLiteral("UserID"), QStringLiteral("42")},
                                                   {QStringLiteral("LoginHash"), QString()}}));
    QVERIFY(!documentExists(QStringLiteral("tmvLoginUser.plist")));
    QVERIFY(!documentExists(QStringLiteral("42.plist")));
    // The status and professional record outlives the sign-out, while the login and profile files
    // do not.
    QVERIFY(documentExists(QStringLiteral("StatusAndProfessionalDic.plist")));

    const QStringList calls = KitCallLog::shared().lines();
    // Gives the index of the first log line with this prefix, or -1 when there is none. The order
    // checks below therefore rely on the earlier ">= 0" checks to prove that a line is present.
    const auto at = [&calls](const QString &prefix) {
        for (int i = 0; i < calls.size(); ++i) {
            if (calls.at(i).startsWith(prefix))
                return i;
        }
        return -1;
    };
    QVERIFY(at(QStringLiteral("push.deleteTag UserType_1")) >= 0);
    QVERIFY(at(QStringLiteral("share.cancelAuthorize platform=998")) >= 0);
    // Only the share platform authorized in this test is called off.
    QVERIFY(kitCalls(QStringLiteral("share.cancelAuthorize platform=1")).isEmpty());
    QVERIFY(at(QStringLiteral("push.unregisterDevice")) > at(QStringLiteral("push.deleteTag")));
    // Push registers again with nobody signed in, then the analytics profile ends.
    QVERIFY(at(QStringLiteral("push.start")) > at(QStringLiteral("push.unregisterDevice")));
    QVERIFY(kitCalls(QStringLiteral("push.setAccount")).isEmpty());
    // Ending the analytics profile is the very last kit call.
    QCOMPARE(calls.last(), QStringLiteral("analytics.profileSignOff"));
    // Only the host remains on the stack, so the safety screen was popped.
    QCOMPARE(stage.rootNav->viewControllers().size(), 1);
}

// A truncated reply to the notice does not stop the sign-out. The files still go, analytics still
// signs off once, the screen pops, and no alert or toast reports the failure.
void TestAccountSafeController::signOutGoesOnWhenTheNoticeFails()
{
    signIn();
    m_fixture->server().setFault(QStringLiteral("1501"), LocalServer::Fault::TruncatedBody);
    Stage stage;
    AccountSafeController *screen = open(stage);
    click(screen->anQuanTuiChuCell()->mybutton());
    QVERIFY(stage.answerAlert(QStringLiteral("确认退出？"), 1));
    QTRY_COMPARE(m_fixture->server().requestsFor(QStringLiteral("1501")).size(), 1);
    QVERIFY(!documentExists(QStringLiteral("tmvLoginUser.plist")));
    QVERIFY(!documentExists(QStringLiteral("42.plist")));
    QCOMPARE(kitCalls(QStringLiteral("analytics.profileSignOff")).size(), 1);
    QCOMPARE(stage.rootNav->viewControllers().size(), 1);
    QVERIFY(stage.alerts().isEmpty() && stage.toasts().isEmpty());
}

// Each row fails one local check, and the expected toast is given with it. Worked: "abcde" has
// five characters, one short of the six the new-password rule needs; the same length for the old
// password gives the old-password text.
void TestAccountSafeController::passwordChecks_data()
{
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("message");
    QTest::newRow("no old") << QString() << QStringLiteral("newpass") << QStringLiteral("newpass")
                            << QStringLiteral("请输入旧密码");
    QTest::newRow("short old") << QStringLiteral("abcde") << QStringLiteral("newpass")
                               << QStringLiteral("newpass") << QStringLiteral("旧密码错误");
    QTest::newRow("short new") << QStringLiteral("oldpass") << QStringLiteral("abcde")
                               << QStringLiteral("abcde") << QStringLiteral("密码长度必须大于或等于6位");
    QTest::newRow("different") << QStringLiteral("oldpass") << QStringLiteral("newpass")
                               << QStringLiteral("newpasz") << QStringLiteral("两次密码输入不一致");
}

void TestAccountSafeController::passwordChecks()
{
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, repeat);
    QFETCH(QString, message);
    signIn({{QStringLiteral("Phone"), kPhone}});
    Stage stage;
    PasswordSettingsController *screen = openPassword(stage);
    QVERIFY(screen);
    fillPasswords(screen, oldPassword, newPassword, repeat);
    click(screen->btnOk());
    // The check shows exactly one toast, and it is the one for the failed rule.
    QCOMPARE(stage.toasts(), QStringList{message});
    QVERIFY(screen->btnOk()->isEnabled());
    // A local refusal sends no "1027" request, and the server saw nothing else either.
    QVERIFY(m_fixture->nothingSentFor(RequestMatch::action("1027"), 50));
    QCOMPARE(m_fixture->server().requestCount(), 0);
}

// A valid change sends "1027" with the MD5 digests of the two passwords, then signs out. This
// sign-out differs from the user's own: the profile file survives and the push tag, push start and
// analytics sign-off are all skipped.
void TestAccountSafeController::passwordChangeSendsDigestsAndSignsOut()
{
    signIn({{QStringLiteral("Phone"), kPhone}});
    Kits::shareStandIn().setAuthorized(SharePlatform::SinaWeibo, true);
    Stage stage;
    PasswordSettingsController *screen = openPassword(stage);
    fillPasswords(screen, QStringLiteral("oldpass"), QStringLiteral("newpass"), QStringLiteral("newpass"));
    click(screen->btnOk());
    // The button stays disabled while the request is out, and both new-password fields are emptied
    // at once.
    QVERIFY(!screen->btnOk()->isEnabled());
    QVERIFY(screen->enterThePasswordText()->text().isEmpty());
    QVERIFY(screen->reEnterText()->text().isEmpty());
    // Waits for the sign-out that follows the success reply to pop everything down to the host.
    QTRY_COMPARE(stage.rootNav->viewControllers().size(), 1);

    const QList<RecordedRequest> sent = m_fixture->server().requestsFor(QStringLiteral("1027"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(
        sent.first().param(),
        (QVariantMap{
            {QStringLiteral("UserID"), QStringLiteral("42")},
            {QStringLiteral("OldPassword"), MD5Encypt::StringWithMD5String(QStringLiteral("oldpass"))},
            {QStringLiteral("NewPassword"), MD5Encypt::StringWithMD5String(QStringLiteral("newpass"))}}));
    // The raw body must not contain either plain password, not even outside the parsed parameters.
    QVERIFY(!sent.first().body.contains("oldpass") && !sent.first().body.contains("newpass"));
    QVERIFY(stage.toasts().contains(QStringLiteral("修改密码成功,请重新登录")));
    QTRY_COMPARE(m_fixture->server().requestsFor(QStringLiteral("1501")).size(), 1);
    const QList<RecordedRequest> notices = m_fixture->server().requestsFor(QStringLiteral("1501"));
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().param().value(QStringLiteral("UserID")).toString(), QStringLiteral("42"));
    QCOMPARE(notices.first().param().value(QStringLiteral("LoginHash")).toString(), QString());
    QVERIFY(!documentExists(QStringLiteral("tmvLoginUser.plist")));
    // Unlike the user's own sign-out, this keeps the "42" profile file.
    QVERIFY(documentExists(QStringLiteral("42.plist")));
    QCOMPARE(kitCalls(QStringLiteral("share.cancelAuthorize")),
             QStringList{QStringLiteral("share.cancelAuthorize platform=1")});
    QCOMPARE(kitCalls(QStringLiteral("push.unregisterDevice")).size(), 1);
    QVERIFY(kitCalls(QStringLiteral("push.deleteTag")).isEmpty());
    QVERIFY(kitCalls(QStringLiteral("push.start")).isEmpty());
    QVERIFY(kitCalls(QStringLiteral("analytics.profileSignOff")).isEmpty());
}

// Each server code maps to its own toast, and any code not listed falls to the generic failure
// text.
void TestAccountSafeController::refusedPasswordChange_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong old password") << QStringLiteral("10006") << QStringLiteral("旧密码错误");
    QTest::newRow("bad parameters") << QStringLiteral("10007") << QStringLiteral("网络参数错误。");
    QTest::newRow("other refusal") << QStringLiteral("10001") << QStringLiteral("修改密码失败，请稍后再试");
}

void TestAccountSafeController::refusedPasswordChange()
{
    QFETCH(QString, code);
    QFETCH(QString, message);
    signIn({{QStringLiteral("Phone"), kPhone}});
    m_fixture->server().setReply(QStringLiteral("1027"), LocalServer::codeReply(code));
    Stage stage;
    PasswordSettingsController *screen = openPassword(stage);
    fillPasswords(screen, QStringLiteral("oldpass"), QStringLiteral("newpass"), QStringLiteral("newpass"));
    click(screen->btnOk());
    // Waits for the reply and its toast, since the refusal comes from the server and not from a
    // local check.
    QTRY_COMPARE(stage.toasts(), QStringList{message});
    QVERIFY(screen->btnOk()->isEnabled());
    // The new password is cleared but the old one is kept, so the user can retype only what
    // changed.
    QVERIFY(screen->enterThePasswordText()->text().isEmpty());
    QCOMPARE(screen->oldPasswordText()->text(), QStringLiteral("oldpass"));
    QVERIFY(documentExists(QStringLiteral("tmvLoginUser.plist")));
    QCOMPARE(stage.rootNav->topViewController(), screen);
}

// A connection closed with no reply gives the network-failure toast. The button is enabled again
// and the session survives.
void TestAccountSafeController::failedPasswordChangeGivesTheButtonBack()
{
    signIn({{QStringLiteral("Phone"), kPhone}});
    m_fixture->server().setFault(QStringLiteral("1027"), LocalServer::Fault::CloseWithoutReply);
    Stage stage;
    PasswordSettingsController *screen = openPassword(stage);
    fillPasswords(screen, QStringLiteral("oldpass"), QStringLiteral("newpass"), QStringLiteral("newpass"));
    click(screen->btnOk());
    QTRY_COMPARE(stage.toasts(), QStringList{QStringLiteral("网络请求失败")});
    QVERIFY(screen->btnOk()->isEnabled());
    QVERIFY(documentExists(QStringLiteral("tmvLoginUser.plist")));
}

void TestAccountSafeController::aSwipeCalledOffKeepsThePasswordBeingTyped_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << 375.0;
    QTest::newRow("320") << 320.0;
}

// A back swipe begun on the form's background and called off leaves the field being typed in as
// it was: its focus, its keyboard and its text, and typing goes on. A tap on the background still
// ends the editing.
void TestAccountSafeController::aSwipeCalledOffKeepsThePasswordBeingTyped()
{
    QFETCH(qreal, width);
    signIn({{QStringLiteral("Phone"), kPhone}});
    Stage stage(width);
    PasswordSettingsController *screen = openPassword(stage);
    QVERIFY(screen);
    // Turns transitions on while `switched` lives, so the back swipe runs as a real, interruptible
    // transition despite initTestCase.
    const Transitions::AnimationsFor switched(true);
    LimitedTextField *field = screen->enterThePasswordText();
    SoftKeyboard *keyboard = stage.window->softKeyboard();
    QVERIFY(Touch::tap(field));
    // Waits for the soft keyboard to attach to the tapped field before typing on its keys.
    QTRY_COMPARE(keyboard->input(), field);
    QVERIFY(Touch::typeOnKeys(stage.window.get(), QStringLiteral("abc")));

    // The point lies 4 px from the left edge and 30 px above the keyboard, on the form's
    // background and not on a field or button.
    const QPoint background(4, int(keyboard->shownFrame().top()) - 30); // below the button
    // The drag must start on the form view itself, or it would exercise a different widget.
    QVERIFY(qobject_cast<AccountFormView *>(Touch::widgetAt(stage.window.get(), background)));
    // Drags a fifth of the width (75 px at 375, 64 px at 320), which is short enough that the
    // swipe is called off and the screen settles back.
    Touch::drag(stage.window.get(), background, background + QPoint(int(width) / 5, 0), 12, 16);
    QTRY_VERIFY(!stage.rootNav->isInTransition());
    QCOMPARE(stage.rootNav->topViewController(), screen);
    // The view is back at the navigation controller's content rectangle, with no leftover offset
    // from the swipe.
    QCOMPARE(screen->view()->geometry(), stage.rootNav->contentRect());
    QVERIFY(field->hasFocus());
    QVERIFY(keyboard->isShown());
    QCOMPARE(keyboard->input(), field);
    // Typing still reaches the same field, so "abc" becomes "abcd".
    QVERIFY(Touch::typeOnKeys(stage.window.get(), QStringLiteral("d")));
    QCOMPARE(field->text(), QStringLiteral("abcd"));

    // A plain tap at the same height in mid-screen ends editing. The keyboard hides and the field
    // loses focus, but the text stays as typed.
    Touch::tapAt(stage.window.get(), QPoint(int(width) / 2, background.y()));
    QTRY_VERIFY(!keyboard->isShown());
    QVERIFY(!field->hasFocus());
    QCOMPARE(field->text(), QStringLiteral("abcd"));
}

// Only saves pictures at both widths and asserts nothing about them beyond the password screen
// opening.
void TestAccountSafeController::grabScreens()
{
    for (const qreal width : {375.0, 320.0}) {
        const QString suffix = QString::number(int(width));
        {
            signIn();
            Stage stage(width);
            AccountSafeController *screen = open(stage);
            shot(stage.window.get(), QStringLiteral("account_safe_nophone_") + suffix);
            click(screen->anQuanTuiChuCell()->mybutton());
            shot(stage.window.get(), QStringLiteral("account_safe_signout_") + suffix);
        }
        signIn({{QStringLiteral("Phone"), kPhone}});
        Stage stage(width);
        PasswordSettingsController *password = openPassword(stage);
        // Pops the password screen first so the safety screen with a phone is grabbed, then opens
        // the password screen again for its own pictures.
        stage.rootNav->popViewController(false);
        shot(stage.window.get(), QStringLiteral("account_safe_phone_") + suffix);
        password = openPassword(stage);
        QVERIFY(password);
        shot(stage.window.get(), QStringLiteral("password_settings_") + suffix);
        fillPasswords(password, QStringLiteral("oldpass"), QStringLiteral("newpass"),
                      QStringLiteral("newpass"));
        shot(stage.window.get(), QStringLiteral("password_settings_typed_") + suffix);
    }
}

QTEST_MAIN(TestAccountSafeController)
#include "tst_accountsafecontroller.moc"
