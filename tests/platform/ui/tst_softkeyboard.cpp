#include "platform/services/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/SoftKeyboard.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/scroll/ScrollView.h"

#include "Shots.h"
#include "Touch.h"
#include "Waits.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>

class TestSoftKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void focusOnATextInputShowsTheKeyboard();
    void movingBetweenInputsAnnouncesAgain();
    void readOnlyInputsAndOtherWidgetsDoNotCount();
    void testsCanDriveIt();
    void numberFieldsGetANumberPad_data();
    void numberFieldsGetANumberPad();
    void keyTapsTypeAndReachNothingBelow_data();
    void keyTapsTypeAndReachNothingBelow();
    void anInputInAScrollViewComesAboveTheKeyboard_data();
    void anInputInAScrollViewComesAboveTheKeyboard();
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

// How many keys the picture of the keyboard shows side by side in its top row: runs of white key
// faces at least 10 pixels wide along a line, as most lines of the top 60 pixels that cross keys
// count them (a line through the labels splits keys, so the usual count is taken).
int keysInTopRow(const QImage &keyboard)
{
    QMap<int, int> linesWith;
    for (int y = 0; y < std::min(60, keyboard.height()); ++y) {
        int keys = 0, run = 0;
        for (int x = 0; x <= keyboard.width(); ++x) {
            if (x < keyboard.width() && keyboard.pixelColor(x, y) == QColor(Qt::white)) {
                ++run;
                continue;
            }
            keys += run >= 10 ? 1 : 0;
            run = 0;
        }
        if (keys > 0)
            ++linesWith[keys];
    }
    int usual = 0;
    for (auto it = linesWith.cbegin(); it != linesWith.cend(); ++it)
        if (it.value() > linesWith.value(usual))
            usual = it.key();
    return usual;
}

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

void TestSoftKeyboard::numberFieldsGetANumberPad_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("hints");
    QTest::addColumn<int>("keys");
    QTest::newRow("digits 375") << 375 << int(Qt::ImhDigitsOnly) << 3;
    QTest::newRow("digits 320") << 320 << int(Qt::ImhDigitsOnly) << 3;
    QTest::newRow("formatted numbers") << 375 << int(Qt::ImhFormattedNumbersOnly) << 3;
    QTest::newRow("dialable") << 375 << int(Qt::ImhDialableCharactersOnly) << 3;
    QTest::newRow("text 375") << 375 << int(Qt::ImhNone) << 10;
    QTest::newRow("text 320") << 320 << int(Qt::ImhPreferLatin) << 10;
}

void TestSoftKeyboard::numberFieldsGetANumberPad()
{
    QFETCH(int, width);
    QFETCH(int, hints);
    QFETCH(int, keys);
    ScreenMetrics::setSize(width <= 320 ? ScreenMetrics::narrowSize : ScreenMetrics::defaultSize);
    const auto restore = qScopeGuard([] { ScreenMetrics::reset(); });
    Form form;
    QVERIFY(form.active);
    form.name->setInputMethodHints(Qt::InputMethodHints(hints));
    SoftKeyboard *keyboard = form.window.softKeyboard();
    QVERIFY(Touch::tap(form.name));
    QTRY_VERIFY(keyboard->isShown());
    const QRect frame = keyboard->shownFrame().toRect();
    QCOMPARE(frame.width(), width);
    QCOMPARE(keysInTopRow(form.window.grab(frame).toImage()), keys);
    Shots::save(
        &form.window, "ui",
        QStringLiteral("keyboard-%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));

    // Moving to a text input while shown brings the letters back.
    QVERIFY(Touch::tap(form.comment));
    QTRY_COMPARE(keyboard->input(), form.comment);
    QCOMPARE(keysInTopRow(form.window.grab(frame).toImage()), 10);
}

void TestSoftKeyboard::keyTapsTypeAndReachNothingBelow_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("hints");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("decimalKey");
    const QString del = QStringLiteral("\u232B");
    QTest::newRow("score 375") << 375 << int(Qt::ImhFormattedNumbersOnly) << QStringList{"9", ".", "5"}
                               << "9.5" << true;
    QTest::newRow("score 320") << 320 << int(Qt::ImhFormattedNumbersOnly)
                               << QStringList{"1", "0", del, ".", "5"} << "1.5" << true;
    QTest::newRow("digits") << 375 << int(Qt::ImhDigitsOnly) << QStringList{"1", "3", del, "8", "0"} << "180"
                            << false;
    QTest::newRow("letters 375") << 375 << int(Qt::ImhNone) << QStringList{"q", "a", "space", "z"} << "qa z"
                                 << false;
    QTest::newRow("letters 320") << 320 << int(Qt::ImhPreferLatin) << QStringList{"m", "p", "return", "l"}
                                 << "mpl" << false;
}

// Under the keyboard lies a button over the whole bottom of the screen: no key tap, and no tap
// between the keys, reaches it; the field keeps the focus and gets each key.
void TestSoftKeyboard::keyTapsTypeAndReachNothingBelow()
{
    QFETCH(int, width);
    QFETCH(int, hints);
    QFETCH(QStringList, keys);
    QFETCH(QString, typed);
    QFETCH(bool, decimalKey);
    ScreenMetrics::setSize(width <= 320 ? ScreenMetrics::narrowSize : ScreenMetrics::defaultSize);
    const auto restore = qScopeGuard([] { ScreenMetrics::reset(); });
    Form form;
    QVERIFY(form.active);
    auto *under = new Button(form.window.rootViewController()->view());
    under->setGeometry(0, form.window.height() - 300, width, 300);
    under->show();
    QSignalSpy underTaps(under, &Button::clicked);
    QSignalSpy returned(form.name, &QLineEdit::returnPressed);
    form.name->setInputMethodHints(Qt::InputMethodHints(hints));
    SoftKeyboard *keyboard = form.window.softKeyboard();
    QVERIFY(Touch::tap(form.name));
    QTRY_VERIFY(keyboard->isShown());
    bool hasDecimal = false;
    for (const SoftKeyboard::Key &key : keyboard->keys())
        hasDecimal = hasDecimal || key.label == QStringLiteral(".");
    QCOMPARE(hasDecimal, decimalKey);

    for (const QString &key : keys)
        QVERIFY2(Touch::tapKey(&form.window, key), qPrintable(key));
    QCOMPARE(form.name->text(), typed);
    QCOMPARE(returned.count(), keys.count(QStringLiteral("return")));
    // Between the keys and in the pad's empty corner the tap is the keyboard's too.
    Touch::tap(keyboard, QPoint(1, 1));
    Touch::tap(keyboard, QPoint(5, keyboard->height() - 5));
    QCOMPARE(underTaps.count(), 0);
    QCOMPARE(QApplication::focusWidget(), form.name);
    QVERIFY(keyboard->isShown());
}

void TestSoftKeyboard::anInputInAScrollViewComesAboveTheKeyboard_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("fieldTop");
    QTest::addColumn<int>("contentHeight");
    QTest::newRow("375, content below the field") << 375 << 470 << 900;
    QTest::newRow("375, field at the content's end") << 375 << 560 << 600;
    QTest::newRow("320, content below the field") << 320 << 400 << 900;
    QTest::newRow("320, field at the content's end") << 320 << 480 << 520;
}

void TestSoftKeyboard::anInputInAScrollViewComesAboveTheKeyboard()
{
    QFETCH(int, width);
    QFETCH(int, fieldTop);
    QFETCH(int, contentHeight);
    ScreenMetrics::setSize(width <= 320 ? ScreenMetrics::narrowSize : ScreenMetrics::defaultSize);
    const auto restore = qScopeGuard([] { ScreenMetrics::reset(); });
    Form form;
    QVERIFY(form.active);
    auto *scroll = new ScrollView(form.window.rootViewController()->view());
    scroll->setGeometry(0, 20, width, form.window.height() - 20);
    scroll->setContentSize(QSizeF(width, contentHeight));
    auto *field = new QLineEdit(scroll->contentView());
    field->setGeometry(10, fieldTop, 200, 30);
    scroll->show();
    field->show();
    SoftKeyboard *keyboard = form.window.softKeyboard();
    const qreal keyboardTop = keyboard->shownFrame().top();
    QVERIFY(Touch::windowPoint(field, QPoint(0, 29)).y() > keyboardTop); // covered once it comes

    QVERIFY(Touch::type(field, QStringLiteral("ab@cd.com")));
    QTRY_VERIFY(!scroll->isAnimatingOffset());
    QVERIFY(keyboard->isShown());
    const QRect inWindow(Touch::windowPoint(field, QPoint(0, 0)), field->size());
    QVERIFY2(inWindow.bottom() < keyboardTop && inWindow.top() >= 20,
             qPrintable(QStringLiteral("field at %1..%2").arg(inWindow.top()).arg(inWindow.bottom())));
    QCOMPARE(Touch::widgetAt(&form.window, inWindow.center()), field);
    QCOMPARE(field->text(), QStringLiteral("ab@cd.com"));

    // Once the keyboard goes the room goes too: the content rests in its own range again.
    form.plain->setFocus();
    QTRY_VERIFY(!keyboard->isShown());
    QTRY_COMPARE(scroll->keyboardOverlap(), 0.0);
    QTRY_VERIFY(!scroll->isAnimatingOffset());
    QCOMPARE(scroll->contentOffset(), scroll->clampedContentOffset(scroll->contentOffset()));
}

QTEST_MAIN(TestSoftKeyboard)
#include "tst_softkeyboard.moc"
