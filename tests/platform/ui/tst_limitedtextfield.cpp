/*
 * Tests a length-limited text field by driving a real, active window with simulated touches. The
 * Form fixture puts a number-pad field and a secure field on a phone-sized window. Each test
 * builds a fresh Form, taps or types into the fields, and checks focus, the soft keyboard and the
 * text that results.
 */
#include "platform/ui/LimitedTextField.h"
#include "platform/ui/SoftKeyboard.h"
#include "platform/ui/Window.h"

#include "Touch.h"

#include <QApplication>
#include <QTest>

namespace {
// A shown window with two fields, as a form screen has them.
struct Form
{
    Form()
    {
        window.resize(375, 667);
        phone = new LimitedTextField(0, 11, &window);
        phone->setGeometry(10, 100, 300, 40);
        phone->setKeyboard(LimitedTextField::Keyboard::NumberPad);
        password = new LimitedTextField(1, 16, &window);
        password->setGeometry(10, 160, 300, 40);
        password->setSecure(true);
        window.makeKeyAndVisible();
        QApplication::setActiveWindow(&window);
        // The tests check this flag first, because the focus and keyboard checks mean nothing
        // unless the window actually became active.
        active = QTest::qWaitForWindowActive(&window);
    }
    Window window;
    LimitedTextField *phone = nullptr;
    LimitedTextField *password = nullptr;
    bool active = false;
};
} // namespace

class TestLimitedTextField : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aWindowComingUpFocusesNoField();
    void numberPadTypesDigitsOnly_data();
    void numberPadTypesDigitsOnly();
    void textSetInCodeCanBeEditedDown();
};

void TestLimitedTextField::aWindowComingUpFocusesNoField()
{
    Form form;
    QVERIFY(form.active);
    QVERIFY(!SoftKeyboard::isTextInput(QApplication::focusWidget()));
    QVERIFY(!form.window.softKeyboard()->isShown());
    // A tap focuses a field and brings the keyboard up; hiding that field hands the focus to no
    // other field.
    QVERIFY(Touch::tap(form.phone));
    QCOMPARE(QApplication::focusWidget(), form.phone);
    QVERIFY(form.window.softKeyboard()->isShown());
    form.phone->hide();
    QVERIFY(!form.password->hasFocus());
}

void TestLimitedTextField::numberPadTypesDigitsOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("digits") << QStringLiteral("13800138000") << QStringLiteral("13800138000");
    // The space and the dash are dropped, leaving the 11 digits unchanged.
    QTest::newRow("spaces and dashes") << QStringLiteral("138 0013-8000") << QStringLiteral("13800138000");
    QTest::newRow("letters") << QStringLiteral("1a3b8") << QStringLiteral("138");
    // Of the 13 digits typed, only the first 11 are kept, the same length as the plain-digits row.
    QTest::newRow("past the limit") << QStringLiteral("1380013800099") << QStringLiteral("13800138000");
}

void TestLimitedTextField::numberPadTypesDigitsOnly()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Form form;
    QVERIFY(Touch::type(form.phone, typed));
    QCOMPARE(form.phone->text(), shown);
    // Other keyboards take anything, up to their limit.
    QVERIFY(Touch::type(form.password, QStringLiteral("a b-1")));
    QCOMPARE(form.password->text(), QStringLiteral("a b-1"));
}

void TestLimitedTextField::textSetInCodeCanBeEditedDown()
{
    Form form;
    // Text set in code is not filtered. Spaces stay, and the text runs past 11 characters until an
    // edit ends.
    form.phone->setText(QStringLiteral("138 00138000 9"));
    QVERIFY(Touch::tap(form.phone));
    // This puts the cursor after the last character, so the Backspace below removes the trailing
    // "9".
    form.phone->end(false);
    Touch::key(Qt::Key_Backspace);
    QCOMPARE(form.phone->text(), QStringLiteral("138 00138000 "));
    // Ending the edit cuts it to the limit.
    QVERIFY(Touch::tap(form.password));
    // Tapping the other field ends the phone's edit. "138 00138000 " is cut to its first 11
    // characters, spaces included, which gives "138 0013800".
    QCOMPARE(form.phone->text(), QStringLiteral("138 0013800"));
}

QTEST_MAIN(TestLimitedTextField)
#include "tst_limitedtextfield.moc"
