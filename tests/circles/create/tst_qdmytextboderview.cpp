/*
 * Drives QDMyTextBoderView with taps and simulated keys on a ScreenStage window. The tests check
 * the box layout and tags, what each box shows, the code text, the soft keyboard and the delayed
 * completion call. Field builds the view with 10 points between boxes and a chosen count, left
 * offset and preset, and its keys() turns a script into key presses. Completions records each
 * enterComplete call with the keyboard state at that moment and the time since its clock started.
 * Each test builds its own Field, so no view or keyboard state carries over between tests.
 */
#include "circles/create/QDMyTextBoderView.h"

#include "ScreenStage.h"
#include "Shots.h"
#include "Touch.h"
#include "Waits.h"

#include "platform/ui/Delay.h"
#include "platform/ui/SoftKeyboard.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QElapsedTimer>
#include <QStyle>
#include <QtTest>

namespace {

// Stores one entry per enterComplete call in each of its three lists, so a test can compare how
// many calls came and when. The keyboard state is read inside the call, so it shows whether the
// keyboard was gone before the code arrived.
struct Completions : QObject, QDMyTextBoderViewDelegate
{
    void enterComplete(const QString &code) override
    {
        codes << code;
        keyboardShownThen << Window::keyWindow()->softKeyboard()->isShown();
        elapsed << clock.elapsed();
    }
    QStringList codes;
    QList<bool> keyboardShownThen;
    QList<qint64> elapsed;
    QElapsedTimer clock;
};

// A four-box field as circle creation and the password prompt place it: 190 x 50, boxes 10 apart.
struct Field
{
    // The 190-point width fits four 40-point boxes with 10 between them: 4*40 + 3*10 = 190, which
    // gives the box offsets 0, 50, 100 and 150 that the layout test expects.
    explicit Field(bool password, const QString &preset = {}, int number = 4, qreal leftspring = 0)
    {
        view = new QDMyTextBoderView(QRect(40, 120, 190, 50), password, stage.host->view());
        view->setSpring(10);
        view->setLeftspring(leftspring);
        view->setTextString(preset);
        view->setNumber(number);
        view->show();
    }
    // What each box shows on screen.
    QStringList shown() const
    {
        QStringList out;
        for (int i = 0; i < view->number(); ++i)
            out << view->box(i)->displayText();
        return out;
    }
    // Qt key codes for digits and Latin letters equal their uppercase Unicode values, so '7'
    // becomes Qt::Key_7 and 'a' becomes Qt::Key_A. '#' calls the clear method directly instead of
    // sending a key.
    void keys(const QString &script)
    {
        for (QChar c : script) {
            if (c == u'<')
                Touch::key(Qt::Key_Backspace);
            else if (c == u'#')
                view->QDMyClearString();
            else
                Touch::key(Qt::Key(c.toUpper().unicode()));
        }
    }

    ScreenStage stage{QString()};
    QDMyTextBoderView *view = nullptr;
};

// Takes the mask character from the running style, so masked expectations follow the platform's
// glyph.
QString dot()
{
    return QString(QChar(qApp->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter)));
}

} // namespace

class TestQDMyTextBoderView : public QObject
{
    Q_OBJECT
private slots:
    void boxesStandInARowTaggedFromTheFirst_data()
    {
        QTest::addColumn<qreal>("leftspring");
        QTest::newRow("flush") << 0.0;
        QTest::newRow("inset") << 15.0;
    }
    // Box i sits at x = leftspring + i*50 and y = 5, because a 40-point box leaves 5 points above
    // and below in the 50-point field. For example, box 2 of the inset row is at x = 115. A fifth
    // tag must not exist.
    void boxesStandInARowTaggedFromTheFirst()
    {
        QFETCH(qreal, leftspring);
        Field f(false, {}, 4, leftspring);
        for (int i = 0; i < 4; ++i) {
            QWidget *box = View::viewWithTag(f.view, 1920 + i);
            QVERIFY(box);
            QCOMPARE(box->geometry(), QRect(int(leftspring) + i * 50, 5, 40, 40));
        }
        QVERIFY(!View::viewWithTag(f.view, 1924));
        // The boxes take no touches: a tap on one is the view's.
        QCOMPARE(Touch::widgetAt(f.stage.window.get(), Touch::windowPoint(f.view->box(2))), f.view);
        Shots::save(f.stage.window.get(), "circles-code-field", "empty");
    }

    // With a count of zero, not even the first tag is created.
    void noBoxesBelowOne()
    {
        Field f(false, {}, 0);
        QVERIFY(!View::viewWithTag(f.view, 1920));
    }

    // Each row types its script after a tap and then compares the boxes and the code. A preset
    // that is not exactly four long fills no box but still counts as the text. A preset of six
    // therefore refuses the typed "7", as a full code does.
    void typing_data()
    {
        QTest::addColumn<bool>("password");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("script"); // digits typed, "<" deletes, "#" clears
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("code");

        QTest::newRow("four digits") << false << ""
                                     << "1234" << QStringList{"1", "2", "3", "4"} << "1234";
        QTest::newRow("a fifth digit is refused") << false << ""
                                                  << "12345" << QStringList{"1", "2", "3", "4"} << "1234";
        QTest::newRow("letters are not typed") << false << ""
                                               << "1a2" << QStringList{"1", "2", "", ""} << "12";
        QTest::newRow("a deletion empties the last box") << false << ""
                                                         << "123<" << QStringList{"1", "2", "", ""} << "12";
        QTest::newRow("a deletion on nothing") << false << ""
                                               << "<1" << QStringList{"1", "", "", ""} << "1";
        QTest::newRow("cleared, typing starts again at the first box")
            << false << ""
            << "1234#9" << QStringList{"9", "", "", ""} << "9";
        QTest::newRow("a preset of four is shown") << false << "5678"
                                                   << "" << QStringList{"5", "6", "7", "8"} << "5678";
        QTest::newRow("a preset of four refuses more") << false << "5678"
                                                       << "9" << QStringList{"5", "6", "7", "8"} << "5678";
        QTest::newRow("a preset of another length fills no box")
            << false << "123"
            << "" << QStringList{"", "", "", ""} << "123";
        QTest::newRow("a longer preset counts for the length rule")
            << false << "123456"
            << "7" << QStringList{"", "", "", ""} << "123456";
        QTest::newRow("masked boxes show dots") << true << ""
                                                << "12" << QStringList{dot(), dot(), "", ""} << "12";
        QTest::newRow("masked preset") << true << "4321"
                                       << "" << QStringList{dot(), dot(), dot(), dot()} << "4321";
    }
    void typing()
    {
        QFETCH(bool, password);
        QFETCH(QString, preset);
        QFETCH(QString, script);
        QFETCH(QStringList, boxes);
        QFETCH(QString, code);

        Field f(password, preset);
        Touch::tap(f.view);
        QVERIFY(f.stage.window->softKeyboard()->isShown());
        f.keys(script);
        QCOMPARE(f.shown(), boxes);
        // Every box's secure flag follows the password argument, whether or not the box holds
        // text.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.view->box(i)->isSecure(), password);
        QCOMPARE(f.view->textString(), code);
        // Reading the code takes the keyboard away.
        QTRY_VERIFY(!f.stage.window->softKeyboard()->isShown());
        // Only one row saves a screenshot, so the masked picture is taken once.
        if (password && script == "12")
            Shots::save(f.stage.window.get(), "circles-code-field", "masked");
    }

    // The three-digit wait shows that nothing fires early. The clock starts just before the fourth
    // digit, and the call must still be pending right after that key, then arrive at least 90 ms
    // later. A fifth digit after a new tap is refused, so the call count stays at one for 300 ms.
    void theLastDigitCompletesTheCodeATenthOfASecondLater()
    {
        Field f(true);
        Completions done;
        f.view->setDelegate(&done);
        Touch::tap(f.view);
        f.keys("123");
        QVERIFY(Waits::holdsFor(300, [&] { return done.codes.isEmpty(); }));
        done.clock.start();
        f.keys("4");
        QVERIFY(done.codes.isEmpty());
        QTRY_COMPARE(done.codes, QStringList{"1234"});
        QVERIFY(done.elapsed.first() >= 90);
        // The keyboard was already gone; the view keeps its text until cleared.
        QCOMPARE(done.keyboardShownThen, QList<bool>{false});
        QCOMPARE(f.shown(), QStringList(4, dot()));
        // A refused fifth digit completes nothing again.
        Touch::tap(f.view);
        f.keys("5");
        QVERIFY(Waits::holdsFor(300, [&] { return done.codes.size() == 1; }));
    }

    // Without a delegate, a full code schedules no Delay and leaves the keyboard up, unlike the
    // delegated case.
    void withoutADelegateNothingIsScheduled()
    {
        Field f(false);
        Touch::tap(f.view);
        const int before = Delay::pendingCount();
        f.keys("1234");
        QCOMPARE(Delay::pendingCount(), before);
        QVERIFY(f.stage.window->softKeyboard()->isShown());
    }

    // Point (185, 2) lies over the last box horizontally but in the 5-point top margin, and a tap
    // on box 3 itself also reaches the view, so both taps run the callback. Both times the
    // keyboard is already shown.
    void aTapGivesTheKeyboardThenRunsTheCallback()
    {
        Field f(false);
        QStringList seen;
        f.view->setQDMybecomeFirstResponder(
            [&] { seen << (f.stage.window->softKeyboard()->isShown() ? "keyboard" : "none"); });
        Touch::tap(f.view->box(3));
        Touch::tap(f.view, QPoint(185, 2));
        QCOMPARE(seen, (QStringList{"keyboard", "keyboard"}));
        f.view->QDMyresignFirstResponder();
        QTRY_VERIFY(!f.stage.window->softKeyboard()->isShown());
    }
};

QTEST_MAIN(TestQDMyTextBoderView)
#include "tst_qdmytextboderview.moc"
