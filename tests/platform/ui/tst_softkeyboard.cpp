#include "platform/services/NotificationCenter.h"
#include "platform/ui/SoftKeyboard.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include "Shots.h"
#include "Waits.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

class TestSoftKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void focusOnATextInputShowsTheKeyboard();
    void movingBetweenInputsAnnouncesAgain();
    void readOnlyInputsAndOtherWidgetsDoNotCount();
    void testsCanDriveIt();
};

namespace {
struct Notices
{
    QObject observer;
    QList<QPair<QString, QVariantMap>> seen;
    Notices()
    {
        for (const char *name : {"UIKeyboardWillShowNotification", "UIKeyboardWillHideNotification",
                                 "UIKeyboardDidShowNotification", "UIKeyboardDidHideNotification"}) {
            NotificationCenter::defaultCenter().addObserver(&observer, name, [this](const Notification &n) {
                seen.append({n.name, n.userInfo});
            });
        }
    }
    QStringList names() const
    {
        QStringList result;
        for (const auto &s : seen)
            result.append(s.first);
        return result;
    }
};

struct Form
{
    Window window;
    QLineEdit *name = nullptr;
    QPlainTextEdit *comment = nullptr;
    QLineEdit *readOnly = nullptr;
    QWidget *plain = nullptr;
    Form()
    {
        auto *root = new ViewController;
        window.setRootViewController(root);
        name = new QLineEdit(root->view());
        name->setGeometry(10, 100, 200, 30);
        comment = new QPlainTextEdit(root->view());
        comment->setGeometry(10, 150, 200, 80);
        readOnly = new QLineEdit(root->view());
        readOnly->setReadOnly(true);
        plain = new QWidget(root->view());
        plain->setFocusPolicy(Qt::StrongFocus);
        window.show();
        QApplication::setActiveWindow(&window);
        active = QTest::qWaitForWindowActive(&window);
        // Activation hands the focus to the first input: start from a non-text widget.
        plain->setFocus();
        QTRY_VERIFY(!window.softKeyboard()->isShown());
    }
    bool active = false;
};
} // namespace

void TestSoftKeyboard::focusOnATextInputShowsTheKeyboard()
{
    Form form;
    QVERIFY(form.active);
    Notices notices;
    QSignalSpy willShow(form.window.softKeyboard(), &SoftKeyboard::willShow);
    form.name->setFocus();
    QTRY_COMPARE(willShow.count(), 1);
    QCOMPARE(notices.names(),
             QStringList({"UIKeyboardWillShowNotification", "UIKeyboardDidShowNotification"}));
    const QVariantMap info = notices.seen.first().second;
    QCOMPARE(info.value("frame").toRectF(), QRectF(0, 667 - 216, 375, 216));
    QCOMPARE(info.value("beginFrame").toRectF(), QRectF(0, 667, 375, 216));
    QCOMPARE(info.value("duration").toDouble(), 0.25);
    QVERIFY(form.window.softKeyboard()->isShown());
    QVERIFY(form.window.softKeyboard()->isVisible());
    Shots::save(&form.window, "ui", "keyboard");

    notices.seen.clear();
    form.plain->setFocus();
    QTRY_VERIFY(!form.window.softKeyboard()->isShown());
    QCOMPARE(notices.names(),
             QStringList({"UIKeyboardWillHideNotification", "UIKeyboardDidHideNotification"}));
    QCOMPARE(notices.seen.first().second.value("frame").toRectF(), QRectF(0, 667, 375, 216));
}

void TestSoftKeyboard::movingBetweenInputsAnnouncesAgain()
{
    Form form;
    form.name->setFocus();
    QTRY_VERIFY(form.window.softKeyboard()->isShown());
    Notices notices;
    form.comment->setFocus();
    QTRY_COMPARE(notices.names().count("UIKeyboardWillShowNotification"), 1);
    QVERIFY(!notices.names().contains("UIKeyboardWillHideNotification"));
    QCOMPARE(notices.seen.first().second.value("beginFrame").toRectF(), QRectF(0, 667 - 216, 375, 216));
    QCOMPARE(form.window.softKeyboard()->input(), form.comment);
}

void TestSoftKeyboard::readOnlyInputsAndOtherWidgetsDoNotCount()
{
    Form form;
    Notices notices;
    form.readOnly->setFocus();
    form.plain->setFocus();
    QVERIFY(Waits::holdsFor(20, [&] { return notices.seen.isEmpty(); }));
    QVERIFY(!SoftKeyboard::isTextInput(form.readOnly));
    QVERIFY(SoftKeyboard::isTextInput(form.comment));
}

void TestSoftKeyboard::testsCanDriveIt()
{
    Window window;
    QLineEdit edit(&window);
    SoftKeyboard *keyboard = window.softKeyboard();
    QSignalSpy willShow(keyboard, &SoftKeyboard::willShow);
    QSignalSpy willHide(keyboard, &SoftKeyboard::willHide);
    keyboard->inputFocused(&edit);
    QCOMPARE(willShow.count(), 1);
    QCOMPARE(willShow.first().at(1).toDouble(), 0.25);
    keyboard->inputUnfocused();
    keyboard->inputUnfocused(); // hidden already: nothing more
    QCOMPARE(willHide.count(), 1);
}

QTEST_MAIN(TestSoftKeyboard)
#include "tst_softkeyboard.moc"
