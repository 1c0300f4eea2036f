/*
 * Tests the password prompt on its own. Prompt shows a passwordAlertView over the stage's whole
 * window and records each password passed to its success callback, along with the clock's elapsed
 * time. Its texts() reads the card's labels. The tests check the layout at two widths, the card
 * lifting once for the soft keyboard, the delayed single hand-over on the fourth digit, and
 * closing on taps away from the code field.
 */
#include "circles/join/passwordAlertView.h"

#include "JoinStage.h"
#include "Shots.h"
#include "Touch.h"
#include "Waits.h"

#include "platform/ui/Animations.h"
#include "platform/ui/Label.h"
#include "platform/ui/SoftKeyboard.h"
#include "platform/ui/Window.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

struct Prompt
{
    explicit Prompt(qreal width = 375) : stage(QStringLiteral("10086"), width)
    {
        // Covers the whole window rect, which the layout test checks as the view's geometry.
        view = new passwordAlertView(stage.window->rect());
        view->setPasswordSuccess([this](const QString &password) {
            passwords << password;
            // elapsed is only read by the test that starts clock before the last digit.
            elapsed << clock.elapsed();
        });
        view->show();
    }
    // The QPointer makes this false once the view is deleted, as well as when it is hidden or sits
    // in another window.
    bool onScreen() const { return view && view->isVisible() && view->window() == stage.window.get(); }
    QStringList texts() const
    {
        QStringList out;
        for (Label *label : view->card()->findChildren<Label *>())
            out << label->text();
        return out;
    }

    JoinTest::Stage stage;
    QPointer<passwordAlertView> view;
    QStringList passwords;
    QList<qint64> elapsed;
    QElapsedTimer clock;
};

} // namespace

class TestPasswordAlertView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void aCardCentredOverTheDimmedWindow_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::newRow("375") << 375.0;
        QTest::newRow("320") << 320.0;
    }
    void aCardCentredOverTheDimmedWindow()
    {
        QFETCH(qreal, width);
        Prompt p(width);
        QVERIFY(p.onScreen());
        const QRect window = p.stage.window->rect();
        QCOMPARE(p.view->geometry(), window);
        // The card is inset 20 on each side: 375 - 40 = 335 wide, or 280 at 320.
        const int cw = window.width() - 40;
        // 150 high and centred vertically, its y rounded from the half of the spare height.
        QCOMPARE(p.view->card()->geometry(), QRect(20, qRound((window.height() - 150) / 2.0), cw, 150));
        QCOMPARE(p.texts(), (QStringList{"该圈子为私密圈子", "请输入密码加入该圈子"}));
        // Four masked boxes, 10 apart, centred in the card.
        QDMyTextBoderView *code = p.view->codeField();
        const int side = code->height() - 10;
        // The four boxes plus spacing are centred in the card. For example, a 60-point field gives
        // side 50; at cw 335, left = (335 - 250) / 2 = 42.5, and box 1 sits at qRound(42.5 + 60) =
        // 103.
        const qreal left = (cw - (side * 4 + 50)) / 2.0;
        for (int i = 0; i < 4; ++i) {
            QVERIFY(code->box(i)->isSecure());
            QCOMPARE(code->box(i)->x(), qRound(left + i * (side + 10)));
        }
        // There are only four boxes: index 4 gives none.
        QVERIFY(!code->box(4));
        Touch::type(code, "12");
        Shots::save(p.stage.window.get(), "circles-password-prompt", QString::number(int(width)));
    }

    void theCodeFieldLiftsTheCardOnce()
    {
        Prompt p;
        const int centred = p.view->card()->y();
        Touch::tap(p.view->codeField());
        QVERIFY(p.stage.window->softKeyboard()->isShown());
        // The first tap shows the keyboard and lifts the card 100 points; the second tap leaves it
        // there, so the lift is not applied twice.
        QCOMPARE(p.view->card()->y(), centred - 100);
        Touch::tap(p.view->codeField());
        QCOMPARE(p.view->card()->y(), centred - 100);
        QVERIFY(p.onScreen());
    }

    void theFourthDigitHandsThePasswordOnceAndCloses()
    {
        Prompt p;
        Touch::type(p.view->codeField(), "123");
        // Three digits hand nothing over for 300 ms, and the prompt stays.
        QVERIFY(Waits::holdsFor(300, [&] { return p.passwords.isEmpty() && p.onScreen(); }));
        p.clock.start();
        Touch::key(Qt::Key_4);
        // Nothing is handed over at the moment the fourth key goes in.
        QVERIFY(p.passwords.isEmpty());
        QTRY_COMPARE(p.passwords, QStringList{"1234"});
        // The hand-over comes at least 90 ms after the fourth digit.
        QVERIFY(p.elapsed.first() >= 90);
        QVERIFY(!p.onScreen());
        // Only one password is handed over, even 300 ms later.
        QVERIFY(Waits::holdsFor(300, [&] { return p.passwords.size() == 1; }));
        // The view is then deleted, not just hidden.
        QTRY_VERIFY(!p.view);
    }

    void tapsAwayFromTheCodeFieldClose_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("backdrop") << "backdrop";
        QTest::newRow("title") << "title";
        QTest::newRow("content") << "content";
    }
    void tapsAwayFromTheCodeFieldClose()
    {
        QFETCH(QString, where);
        Prompt p;
        Touch::type(p.view->codeField(), "12");
        QWidget *card = p.view->card();
        // The backdrop tap lands at window point (10, 10). Card taps land at y 20 for the title or
        // 60 for the content, both away from the code field.
        if (where == "backdrop")
            Touch::tapAt(p.stage.window.get(), QPoint(10, 10));
        else
            Touch::tap(card, QPoint(card->width() / 2, where == "title" ? 20 : 60));
        QTRY_VERIFY(!p.onScreen());
        // Closing also hides the soft keyboard.
        QTRY_VERIFY(!p.stage.window->softKeyboard()->isShown());
        // The digits typed before closing are never handed over.
        QVERIFY(Waits::holdsFor(300, [&] { return p.passwords.isEmpty(); }));
    }
};

QTEST_MAIN(TestPasswordAlertView)
#include "tst_passwordalertview.moc"
