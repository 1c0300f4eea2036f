/*
 * Drives the admin-resignation screen by taps and typing on a stage whose local server answers
 * each action. The tests check what the screen sends, which toasts it shows, how its code button
 * counts down and where it draws. Each test builds its own Stage, pushes the screen with open and
 * types through enter, then reads back the requests recorded for an action. The countdown is
 * stepped with Delay::fastForward instead of real seconds, and animations are switched off once,
 * before any test runs.
 */
#include "DetailStage.h"

#include "Shots.h"

#include "circles/detail/ResignAdminVC.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Delay.h"
#include "platform/ui/Label.h"
#include "platform/ui/LimitedTextField.h"

using namespace DetailTest;

namespace {
// Eleven digits, the one length the phone checks below accept; the tests that ask for a code type
// it and expect it back as PhoneNumber.
const QString kPhone = QStringLiteral("13800138000");
}

// Each private slot is a test; the static helpers above them are shared and are not run as tests.
class TestResignAdminVC : public QObject
{
    Q_OBJECT

    // The resignation screen over the root.
    static ResignAdminVC *open(Stage &stage)
    {
        auto *screen = new ResignAdminVC;
        // The record's circle id "15" is what later comes back as ClubID in the resignation
        // request.
        auto r = record("15");
        r->circleCreateUser = QStringLiteral("99999"); // not what is sent
        screen->setAcscm(r);
        return stage.push(screen);
    }
    // A failed QVERIFY here returns from this helper only, but the test is still marked failed.
    static void enter(LimitedTextField *field, const QString &text)
    {
        QVERIFY(Touch::tap(field));
        // Selecting first makes the typed text replace what the field held, which matters where
        // resigning retypes the phone field.
        field->selectAll();
        QVERIFY(Touch::type(field, text));
    }

    // The field's clear button (Qt's own, shown while the field holds text).
    static QWidget *clearGlyph(QLineEdit *field)
    {
        // Found by the object name Qt gives the action behind a line edit's clear button; a field
        // without that button yields null.
        auto *action = field->findChild<QAction *>(QStringLiteral("_q_qlineeditclearaction"));
        if (!action)
            return nullptr;
        // The action is associated with the field itself as well, so the first other widget is
        // taken to be the one that draws the glyph.
        for (QObject *object : action->associatedObjects())
            if (auto *widget = qobject_cast<QWidget *>(object); widget && widget != field)
                return widget;
        return nullptr;
    }
    // The first and last columns where two pictures of the same size differ ({-1, -1}: none).
    static std::pair<int, int> changedColumns(const QImage &a, const QImage &b)
    {
        // Both pictures must have the same size. Each column is scanned top to bottom and counts
        // once; if only columns 120 to 190 differ, the result is {120, 190}.
        int first = -1, last = -1;
        for (int x = 0; x < a.width(); ++x)
            for (int y = 0; y < a.height(); ++y)
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    if (first < 0)
                        first = x;
                    last = x;
                    // One differing pixel is enough to mark the column, so the rest of it is not
                    // read.
                    break;
                }
        return {first, last};
    }

private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }

    // Each row is a number the screen must refuse, with the toast it must show for it.
    void thePhoneNumberIsChecked_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("toast");
        // The number pad types no space: the field keeps ten digits.
        QTest::newRow("a space in 11") << "1380013 800"
                                       << "手机号码只能是11位数字";
        // Ten and twelve digits sit on each side of the eleven that kPhone has.
        QTest::newRow("10 digits") << "1380013800"
                                   << "手机号码只能是11位数字";
        QTest::newRow("12 digits") << "138001380001"
                                   << "手机号码只能是11位数字";
    }
    // The number is checked before any request: the button stays enabled and no code request
    // (action 1005) goes out for 300 ms.
    void thePhoneNumberIsChecked()
    {
        QFETCH(QString, phone);
        QFETCH(QString, toast);
        Stage stage;
        ResignAdminVC *screen = open(stage);
        enter(screen->phoneField(), phone);
        QVERIFY(Touch::tap(screen->codeButton()));
        QTRY_VERIFY(stage.toasts().contains(toast));
        QVERIFY(screen->codeButton()->isEnabled());
        QVERIFY(stage.fixture.nothingSentFor(RequestMatch::action("1005"), 300));
    }

    // After a code is sent the button is disabled and counts down one second per fastForward. Tick
    // 1 shows 59, ticks 2 to 60 bring it to 0, and tick 61 enables it again with its first title,
    // so 61 ticks in all.
    void theCodeButtonCountsDown()
    {
        Stage stage;
        ResignAdminVC *screen = open(stage);
        Button *button = screen->codeButton();
        enter(screen->phoneField(), kPhone);
        QVERIFY(Touch::tap(button));
        QTRY_COMPARE(stage.sent("1005").size(), 1);
        // The code request carries the phone number alone: no circle and no user.
        QCOMPARE(stage.sent("1005").first().param(), (QVariantMap{{"PhoneNumber", kPhone}}));
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("短短信验证码已发送")));
        QVERIFY(!button->isEnabled());
        Delay::fastForward(1.0);
        QCOMPARE(button->currentTitle(), QStringLiteral("59秒后重新获取"));
        // Fifty-nine more ticks, 60 seconds in all since the tap.
        for (int tick = 2; tick <= 60; ++tick)
            Delay::fastForward(1.0);
        QCOMPARE(button->currentTitle(), QStringLiteral("0秒后重新获取"));
        QVERIFY(!button->isEnabled());
        Delay::fastForward(1.0);
        QVERIFY(button->isEnabled());
        QCOMPARE(button->currentTitle(), QStringLiteral("获取验证码"));
    }

    // A success reply with CodeIsPush "0" gives the failure toast, but the button counts down all
    // the same.
    void aCodeNotPushedStillCountsDown()
    {
        Stage stage;
        stage.fixture.server().setReply("1005", LocalServer::successReply(QVariantMap{{"CodeIsPush", "0"}}));
        ResignAdminVC *screen = open(stage);
        enter(screen->phoneField(), kPhone);
        QVERIFY(Touch::tap(screen->codeButton()));
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("操作失败")));
        Delay::fastForward(1.0);
        QCOMPARE(screen->codeButton()->currentTitle(), QStringLiteral("59秒后重新获取"));
    }

    void resigning()
    {
        Stage stage;
        // The first confirm gets an error reply with code 10004; the wrong-code toast below comes
        // from it.
        stage.fixture.server().setReply("2067-1", LocalServer::codeReply(QStringLiteral("10004")));
        ResignAdminVC *screen = open(stage);
        enter(screen->phoneField(), kPhone);
        QVERIFY(Touch::tap(screen->codeButton()));
        QTRY_COMPARE(stage.sent("1005").size(), 1);
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("短短信验证码已发送")));
        QTRY_VERIFY(stage.shownToasts().isEmpty()); // the tip holds the screen while it shows
        // The number sent is the one the code went to, whatever the field says now.
        enter(screen->phoneField(), QStringLiteral("13900139000"));
        enter(screen->codeField(), QStringLiteral("246810"));
        QVERIFY(Touch::tap(screen->okButton()));
        QTRY_COMPARE(stage.sent("2067-1").size(), 1);
        // ClubID comes from the record, PhoneNumber from the earlier code request rather than the
        // retyped field, and MSMCode from the code field.
        QCOMPARE(stage.sent("2067-1").first().param(),
                 (QVariantMap{
                     {"ClubID", "15"}, {"UserID", kUser}, {"PhoneNumber", kPhone}, {"MSMCode", "246810"}}));
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("验证码错误")));
        // A failed resignation leaves the screen on top, so the user can try again.
        QCOMPARE(stage.top(), screen);

        // Another try succeeds and returns to the root.
        stage.fixture.server().setReply("2067-1", LocalServer::successReply(QVariantMap{}));
        // The error toast must be gone before the next tap reaches the button.
        QTRY_VERIFY(stage.shownToasts().isEmpty());
        QVERIFY(Touch::tap(screen->okButton()));
        QTRY_COMPARE(stage.sent("2067-1").size(), 2);
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("操作成功")));
        // On success the stack pops back to its root.
        QTRY_COMPARE(stage.top(), stage.host);
    }

    // Confirming without asking for a code sends only ClubID and UserID, with no PhoneNumber or
    // MSMCode keys, and the default reply returns to the root.
    void theSampleResignationSucceeds()
    {
        Stage stage;
        ResignAdminVC *screen = open(stage);
        // Without asking for a code: the circle and the user only.
        QVERIFY(Touch::tap(screen->okButton()));
        QTRY_COMPARE(stage.sent("2067-1").size(), 1);
        QCOMPARE(stage.sent("2067-1").first().param(), (QVariantMap{{"ClubID", "15"}, {"UserID", kUser}}));
        QTRY_COMPARE(stage.top(), stage.host);
    }

    void aSecondConfirmWaitsForTheFirst()
    {
        Stage stage;
        // Stall leaves the first request unanswered, so the second tap comes while it is still
        // out.
        stage.fixture.server().setFault("2067-1", LocalServer::Fault::Stall);
        ResignAdminVC *screen = open(stage);
        QVERIFY(Touch::tap(screen->okButton()));
        QTRY_COMPARE(stage.sent("2067-1").size(), 1);
        QVERIFY(Touch::tap(screen->okButton()));
        // For 300 ms no second resignation request may be sent.
        QVERIFY(Waits::holdsFor(300, [&] { return stage.sent("2067-1").size() == 1; }));
    }

    void aSpaceInTheCodeIsRefused()
    {
        Stage stage;
        ResignAdminVC *screen = open(stage);
        // The space makes the code invalid even though it has digits around it.
        enter(screen->codeField(), QStringLiteral("12 34"));
        QVERIFY(Touch::tap(screen->okButton()));
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("请输入您收到的验证码")));
        // The refusal happens before any request: nothing is sent for 300 ms.
        QVERIFY(stage.fixture.nothingSentFor(RequestMatch::action("2067-1"), 300));
    }

    void theCodeStaysBetweenItsLabelAndItsButton_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("375") << 375;
        QTest::newRow("320") << 320;
    }
    // The code row is grabbed before and after typing, and the columns that the typing changed
    // must lie right of the field's left label and left of the code button, at both widths.
    void theCodeStaysBetweenItsLabelAndItsButton()
    {
        QFETCH(int, width);
        Stage stage(kUser, width);
        ResignAdminVC *screen = open(stage);
        LimitedTextField *code = screen->codeField();
        // The rectangle starts at the field's top-left and is as wide as the window, so drawing
        // that spills past the field is caught too.
        const QRect row(Touch::windowPoint(code, QPoint(0, 0)), QSize(width, code->height()));
        const QImage before = stage.window->grab(row).toImage();
        enter(code, QStringLiteral("246810"));
        QWidget *clear = clearGlyph(code);
        QVERIFY(clear);
        // Qt fades the glyph in; compare the row once it is fully there.
        QTRY_VERIFY(clear->isVisible());
        QTRY_COMPARE(clear->property("opacity").toReal(), 1.0);
        const auto [first, last] = changedColumns(before, stage.window->grab(row).toImage());
        QVERIFY(first >= 0);
        const int labelRight = code->leftView()->width();
        const int buttonLeft = Touch::windowPoint(screen->codeButton(), QPoint(0, 0)).x();
        QVERIFY2(first >= labelRight,
                 qPrintable(QStringLiteral("drawn from x %1, over the label").arg(first)));
        QVERIFY2(last < buttonLeft, qPrintable(QStringLiteral("drawn to x %1, under the button").arg(last)));
        // The clear glyph right of the code is what a tap there reaches, and it empties the field.
        QVERIFY(Touch::windowPoint(clear).x() < buttonLeft);
        // Tapping the glyph must reach it and not the button beside it.
        QVERIFY(Touch::tap(clear));
        QTRY_VERIFY(code->text().isEmpty());
    }

    void pictures_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("row");
        // At 375 points the rows are 50 high; at 320 they are 40.
        QTest::newRow("375") << 375 << 50;
        QTest::newRow("320") << 320 << 40;
    }
    void pictures()
    {
        QFETCH(int, width);
        QFETCH(int, row);
        Stage stage(kUser, width);
        ResignAdminVC *screen = open(stage);
        QCOMPARE(screen->phoneField()->height(), row);
        // The phone row and the code row stand one point apart, with 20 above them and 20 below
        // before the button. At 375 the button's top is 20+50+1+50+20 = 141, and it is inset 15 on
        // each side, so 345 wide.
        QCOMPARE(screen->okButton()->geometry(), QRect(15, 20 + row + 1 + row + 20, width - 30, row));
        QCOMPARE(screen->hintLabel()->text(), QStringLiteral("辞去管理员后成为艺圈普通成员"));
        // Saves the window as a picture, named by width, for looking at by hand.
        Shots::save(stage.window.get(), QStringLiteral("circle-resign"),
                    QStringLiteral("resign-%1").arg(width));
    }
};

// Builds main with an application object, so the whole class runs as one test program.
QTEST_MAIN(TestResignAdminVC)
#include "tst_resignadminvc.moc"
