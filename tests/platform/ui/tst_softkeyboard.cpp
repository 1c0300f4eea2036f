/*
 * Tests the window's soft keyboard: when it shows and hides as focus moves among text inputs, the
 * notices and signals it sends, the keys on each page, how taps on and between keys become typed
 * keys, and how it follows screens that leave, swipes and hidden inputs. Helpers build a window
 * with a few inputs (Form) or a tab-and-stack shell (LeavingShell), record keyboard notices, count
 * keys in a grab of the keyboard and set the screen size for one test through a guard that
 * restores it. Most tests first size the screen, then build the form, tap a field and wait until
 * the keyboard has taken it before tapping keys through Touch.
 */
#include "platform/services/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/SoftKeyboard.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TouchLock.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/scroll/ScrollView.h"

#include "Shots.h"
#include "Touch.h"
#include "Transitions.h"
#include "Waits.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <optional>
#include <tuple>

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
    void tapsBetweenKeysTypeTheNearest_data();
    void tapsBetweenKeysTypeTheNearest();
    void pagesKeepTheKeysLargeAndApart_data();
    void pagesKeepTheKeysLargeAndApart();
    void wholeTextsTypeOnTheKeys_data();
    void wholeTextsTypeOnTheKeys();
    void keysSendTheirQtKey_data();
    void keysSendTheirQtKey();
    void shiftTypesOneCapital_data();
    void shiftTypesOneCapital();
    void aNewInputStartsOnTheLetters_data();
    void aNewInputStartsOnTheLetters();
    void anInputInAScrollViewComesAboveTheKeyboard_data();
    void anInputInAScrollViewComesAboveTheKeyboard();
    void aScreenTakesItsKeyboardWithIt_data();
    void aScreenTakesItsKeyboardWithIt();
    void aSwipeCalledOffLeavesTheFieldEditing_data();
    void aSwipeCalledOffLeavesTheFieldEditing();
    void aHiddenInputTakesTheKeyboardWithIt_data();
    void aHiddenInputTakesTheKeyboardWithIt();
};

namespace {
// Records every keyboard notice from the default center in arrival order, together with its user
// info. A test builds it after any setup whose notices should not count.
struct Notices
{
    // This is the object registered with the center for each name. The handlers write into seen
    // through the captured this.
    QObject observer;
    QList<QPair<QString, QVariantMap>> seen;
    Notices()
    {
        // The same recording handler is added for all four will/did show/hide names.
        for (const char *name : {"UIKeyboardWillShowNotification", "UIKeyboardWillHideNotification",
                                 "UIKeyboardDidShowNotification", "UIKeyboardDidHideNotification"}) {
            NotificationCenter::defaultCenter().addObserver(&observer, name, [this](const Notification &n) {
                seen.append({n.name, n.userInfo});
            });
        }
    }
    // Returns the names alone, in order, so a test can compare the sequence of notices as one
    // list.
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
    // Maps a key count to the number of scanned lines that showed exactly that many keys.
    QMap<int, int> linesWith;
    for (int y = 0; y < std::min(60, keyboard.height()); ++y) {
        int keys = 0, run = 0;
        // The loop runs one column past the last so that a run touching the right edge is still
        // closed and counted.
        for (int x = 0; x <= keyboard.width(); ++x) {
            if (x < keyboard.width() && keyboard.pixelColor(x, y) == QColor(Qt::white)) {
                ++run;
                continue;
            }
            // A run shorter than 10 pixels, such as the stroke of a label, counts as no key. For
            // example, a line crossing ten key faces about 30 pixels wide each gives 10.
            keys += run >= 10 ? 1 : 0;
            run = 0;
        }
        // Lines that cross no key face at all, such as the gaps between rows, take no part in the
        // vote.
        if (keys > 0)
            ++linesWith[keys];
    }
    // usual starts at 0, which is never a key in the map, so its value reads 0 and the first count
    // present takes the lead. A later count must have strictly more lines to win, so a tie goes to
    // the smaller count.
    int usual = 0;
    for (auto it = linesWith.cbegin(); it != linesWith.cend(); ++it)
        if (it.value() > linesWith.value(usual))
            usual = it.key();
    return usual;
}

// The window's size for one test.
[[nodiscard]] auto atWidth(int width)
{
    // Widths up to 320 run on the narrow size and any wider width on the default size, so rows for
    // 320 and 375 each get their own screen.
    ScreenMetrics::setSize(width <= 320 ? ScreenMetrics::narrowSize : ScreenMetrics::defaultSize);
    // The returned guard resets the metrics when it goes out of scope. A caller that dropped it
    // would have the size reset at once, which is why the function is marked nodiscard and tests
    // keep the guard in restore.
    return qScopeGuard([] { ScreenMetrics::reset(); });
}

// The key that types text (or, for a function key, shows it) among keys, if any.
std::optional<SoftKeyboard::Key> keyFor(const QList<SoftKeyboard::Key> &keys, const QString &text)
{
    // The first match wins. A function key has empty text, so it is found by its label instead,
    // for example "123" or the del label.
    for (const SoftKeyboard::Key &key : keys) {
        if (key.text == text || (key.text.isEmpty() && key.label == text))
            return key;
    }
    return std::nullopt;
}

// A window whose root screen holds a single-line name field, a multi-line comment, a read-only
// field and a plain focusable widget. The constructor leaves the window shown and active, with
// focus on the plain widget and the keyboard hidden.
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
        // The result is stored rather than checked here, and each test that relies on activation
        // verifies it itself.
        active = QTest::qWaitForWindowActive(&window);
        // Activation hands the focus to the first input: start from a non-text widget.
        plain->setFocus();
        // This waits for the hide that the brief focus on a text input may have caused, so every
        // test starts with the keyboard down.
        QTRY_VERIFY(!window.softKeyboard()->isShown());
    }
    // Taps the name field and waits for the keyboard to come to it; answers whether it came.
    bool keyboardOnName()
    {
        // The wait runs only if the tap landed. It waits for the keyboard's input to be the name
        // field, not merely for the keyboard to be shown, so a keyboard still attached to another
        // input does not pass.
        return Touch::tap(name) && QTest::qWaitFor([this] { return window.softKeyboard()->input() == name; });
    }
    // Taps keys by their labels through the window; answers the first that could not be tapped.
    QString tapKeys(const QStringList &labels)
    {
        for (const QString &label : labels) {
            // The loop stops at the first label that could not be tapped and returns it, so a
            // failed comparison names the key. An empty string means every label was tapped.
            if (!Touch::tapKey(&window, label))
                return label;
        }
        return QString();
    }
    // Set by the constructor once the wait for activation ends.
    bool active = false;
};
} // namespace

void TestSoftKeyboard::focusOnATextInputShowsTheKeyboard()
{
    Form form;
    QVERIFY(form.active);
    // The recorder is built after the form, so only the show caused by the focus below is
    // recorded.
    Notices notices;
    QSignalSpy willShow(form.window.softKeyboard(), &SoftKeyboard::willShow);
    form.name->setFocus();
    QTRY_COMPARE(willShow.count(), 1);
    QCOMPARE(notices.names(),
             QStringList({"UIKeyboardWillShowNotification", "UIKeyboardDidShowNotification"}));
    const QVariantMap info = notices.seen.first().second;
    // The frame is where the keyboard ends: 216 tall, its top at 667 - 216 = 451, across the full
    // width of 375. The begin frame has the same size with its top at 667, just below it.
    QCOMPARE(info.value("frame").toRectF(), QRectF(0, 667 - 216, 375, 216));
    QCOMPARE(info.value("beginFrame").toRectF(), QRectF(0, 667, 375, 216));
    QCOMPARE(info.value("duration").toDouble(), 0.25);
    QVERIFY(form.window.softKeyboard()->isShown());
    QVERIFY(form.window.softKeyboard()->isVisible());
    Shots::save(&form.window, "ui", "keyboard");

    // Clearing the list lets the hide sequence be compared on its own.
    notices.seen.clear();
    form.plain->setFocus();
    QTRY_VERIFY(!form.window.softKeyboard()->isShown());
    QCOMPARE(notices.names(),
             QStringList({"UIKeyboardWillHideNotification", "UIKeyboardDidHideNotification"}));
    // The hide ends on the same off-screen frame that the show began from.
    QCOMPARE(notices.seen.first().second.value("frame").toRectF(), QRectF(0, 667, 375, 216));
}

void TestSoftKeyboard::movingBetweenInputsAnnouncesAgain()
{
    Form form;
    form.name->setFocus();
    QTRY_VERIFY(form.window.softKeyboard()->isShown());
    Notices notices;
    form.comment->setFocus();
    // Moving to another input while the keyboard is shown announces one more will-show and no
    // hide.
    QTRY_COMPARE(notices.names().count("UIKeyboardWillShowNotification"), 1);
    QVERIFY(!notices.names().contains("UIKeyboardWillHideNotification"));
    // The begin frame is the on-screen frame, since the keyboard starts where it already is.
    QCOMPARE(notices.seen.first().second.value("beginFrame").toRectF(), QRectF(0, 667 - 216, 375, 216));
    QCOMPARE(form.window.softKeyboard()->input(), form.comment);
}

void TestSoftKeyboard::readOnlyInputsAndOtherWidgetsDoNotCount()
{
    Form form;
    Notices notices;
    form.readOnly->setFocus();
    form.plain->setFocus();
    // Neither focus change sends any notice during the whole 20-unit hold, not only at its start.
    QVERIFY(Waits::holdsFor(20, [&] { return notices.seen.isEmpty(); }));
    QVERIFY(!SoftKeyboard::isTextInput(form.readOnly));
    QVERIFY(SoftKeyboard::isTextInput(form.comment));
}

// Drives the keyboard directly through inputFocused and inputUnfocused, without showing the window
// or moving focus. The counts are read without waiting, so both signals are sent during these
// calls.
void TestSoftKeyboard::testsCanDriveIt()
{
    Window window;
    QLineEdit edit(&window);
    SoftKeyboard *keyboard = window.softKeyboard();
    QSignalSpy willShow(keyboard, &SoftKeyboard::willShow);
    QSignalSpy willHide(keyboard, &SoftKeyboard::willHide);
    keyboard->inputFocused(&edit);
    QCOMPARE(willShow.count(), 1);
    // The second argument of willShow is the duration, the same 0.25 that the notices carry.
    QCOMPARE(willShow.first().at(1).toDouble(), 0.25);
    keyboard->inputUnfocused();
    keyboard->inputUnfocused(); // hidden already: nothing more
    QCOMPARE(willHide.count(), 1);
}

void TestSoftKeyboard::numberFieldsGetANumberPad_data()
{
    // Each row gives a width, the input hints for the name field and the number of keys expected
    // in the top row: 3 for any number pad and 10 for the letters.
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
    const auto restore = atWidth(width);
    Form form;
    QVERIFY(form.active);
    // The hints are set before the tap, so the first show already picks the page that matches
    // them.
    form.name->setInputMethodHints(Qt::InputMethodHints(hints));
    SoftKeyboard *keyboard = form.window.softKeyboard();
    QVERIFY(Touch::tap(form.name));
    QTRY_VERIFY(keyboard->isShown());
    // The shown frame is in window coordinates, so it also serves as the area to grab from the
    // window.
    const QRect frame = keyboard->shownFrame().toRect();
    QCOMPARE(frame.width(), width);
    QCOMPARE(keysInTopRow(form.window.grab(frame).toImage()), keys);
    Shots::save(
        &form.window, "ui",
        QStringLiteral("keyboard-%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));

    // Moving to a text input while shown brings the letters back.
    QVERIFY(Touch::tap(form.comment));
    QTRY_COMPARE(keyboard->input(), form.comment);
    // The frame from the first show is grabbed again, and after the move the top row holds ten
    // keys whatever the first input's hints were.
    QCOMPARE(keysInTopRow(form.window.grab(frame).toImage()), 10);
}

void TestSoftKeyboard::keyTapsTypeAndReachNothingBelow_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("hints");
    // Keys are tapped by their labels in the order given. typed is the field's text at the end,
    // and decimalKey says whether the shown page has a "." key.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("decimalKey");
    const QString del = QStringLiteral("\u232B");
    QTest::newRow("score 375") << 375 << int(Qt::ImhFormattedNumbersOnly) << QStringList{"9", ".", "5"}
                               << "9.5" << true;
    // The digits 1 and 0 give "10", del takes back the 0, and "." and 5 then make "1.5".
    QTest::newRow("score 320") << 320 << int(Qt::ImhFormattedNumbersOnly)
                               << QStringList{"1", "0", del, ".", "5"} << "1.5" << true;
    QTest::newRow("digits") << 375 << int(Qt::ImhDigitsOnly) << QStringList{"1", "3", del, "8", "0"} << "180"
                            << false;
    QTest::newRow("letters 375") << 375 << int(Qt::ImhNone) << QStringList{"q", "a", "space", "z"} << "qa z"
                                 << false;
    // The return key types nothing into a single-line field, so the text is "mpl", and it fires
    // returnPressed once.
    QTest::newRow("letters 320") << 320 << int(Qt::ImhPreferLatin) << QStringList{"m", "p", "return", "l"}
                                 << "mpl" << false;
    // del removes the "a" and space types a blank, leaving "q z".
    QTest::newRow("letters, delete 320")
        << 320 << int(Qt::ImhNone) << QStringList{"q", "a", del, "space", "z"} << "q z" << false;
    // Trace of the keys: 123 turns to digits and 1 types, #+= turns to symbols and _ types, 123
    // goes back and @ types, ABC returns to the letters, shift makes the next letter Q, the
    // following q is lower case again, and del removes it, leaving "1_@Q".
    QTest::newRow("pages 375") << 375 << int(Qt::ImhNone)
                               << QStringList{"123", "1",      "#+=", "_", "123", "@",
                                              "ABC", "\u21E7", "Q",   "q", del}
                               << "1_@Q" << false;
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
    const auto restore = atWidth(width);
    Form form;
    QVERIFY(form.active);
    // The button covers the bottom 300 of the window across the whole width, so it lies under the
    // keyboard once the keyboard shows.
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
    // The scan covers only the keys of the page shown for these hints.
    for (const SoftKeyboard::Key &key : keyboard->keys())
        hasDecimal = hasDecimal || key.label == QStringLiteral(".");
    QCOMPARE(hasDecimal, decimalKey);

    for (const QString &key : keys)
        QVERIFY2(Touch::tapKey(&form.window, key), qPrintable(key));
    QCOMPARE(form.name->text(), typed);
    // returnPressed must fire exactly once for each "return" in the row's key list, and never
    // otherwise.
    QCOMPARE(returned.count(), keys.count(QStringLiteral("return")));
    // Between the keys and in the pad's empty corner the tap is the keyboard's too.
    Touch::tap(keyboard, QPoint(1, 1));
    Touch::tap(keyboard, QPoint(5, keyboard->height() - 5));
    QCOMPARE(underTaps.count(), 0);
    QCOMPARE(QApplication::focusWidget(), form.name);
    QVERIFY(keyboard->isShown());
}

void TestSoftKeyboard::tapsBetweenKeysTypeTheNearest_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("hints");
    // side is "right", "left" or "above" the anchor; any other value means one key width plus one
    // gap to the left of the anchor's center.
    QTest::addColumn<QString>("anchor"); // the key the finger lands beside
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("typed");
    for (const int width : {375, 320}) {
        const QString w = QString::number(width);
        QTest::newRow(qPrintable("gap after h, " + w)) << width << int(Qt::ImhNone) << "h"
                                                       << "right"
                                                       << "h";
        QTest::newRow(qPrintable("gap before j, " + w)) << width << int(Qt::ImhNone) << "j"
                                                        << "left"
                                                        << "j";
        QTest::newRow(qPrintable("between the rows, " + w)) << width << int(Qt::ImhNone) << "a"
                                                            << "above"
                                                            << "a";
        // On the digits pad the gap just left of 5 still types 5.
        QTest::newRow(qPrintable("gap before 5, " + w)) << width << int(Qt::ImhDigitsOnly) << "5"
                                                        << "left"
                                                        << "5";
        // The pad's free corner is no key's.
        QTest::newRow(qPrintable("pad corner, " + w)) << width << int(Qt::ImhDigitsOnly) << "0"
                                                      << "a key left"
                                                      << "";
    }
}

// A finger that lands in the narrow gap between two keys types the nearer one; before, such taps
// (about one in six across a row) typed nothing.
void TestSoftKeyboard::tapsBetweenKeysTypeTheNearest()
{
    QFETCH(int, width);
    QFETCH(int, hints);
    QFETCH(QString, anchor);
    QFETCH(QString, side);
    QFETCH(QString, typed);
    const auto restore = atWidth(width);
    Form form;
    QVERIFY(form.active);
    form.name->setInputMethodHints(Qt::InputMethodHints(hints));
    QVERIFY(form.keyboardOnName());
    SoftKeyboard *keyboard = form.window.softKeyboard();
    QTRY_VERIFY(keyboard->isShown());
    const std::optional<SoftKeyboard::Key> key = keyFor(keyboard->keys(), anchor);
    QVERIFY(key);
    const QRectF r = key->rect;
    // The point lands 1.5 outside the key's right or left edge at its middle height, 2 above its
    // top, or at the center of a would-be key to the left of it.
    QPointF at;
    if (side == QStringLiteral("right"))
        at = QPointF(r.right() + 1.5, r.center().y());
    else if (side == QStringLiteral("left"))
        at = QPointF(r.left() - 1.5, r.center().y());
    else if (side == QStringLiteral("above"))
        at = QPointF(r.center().x(), r.top() - 2);
    else
        at = QPointF(r.center().x() - r.width() - SoftKeyboard::Style::gap, r.center().y());
    const QList<SoftKeyboard::Key> keys = keyboard->keys();
    // This guards the setup: the point must lie on no key at all, so the test exercises the
    // nearest-key rule rather than a direct hit.
    QVERIFY2(std::none_of(keys.begin(), keys.end(),
                          [&](const SoftKeyboard::Key &k) { return k.rect.contains(at); }),
             "the point lies on a key");
    // Key rects are in the keyboard's own coordinates, so the tap is sent to the keyboard and not
    // to the window.
    Touch::tap(keyboard, at.toPoint());
    QCOMPARE(form.name->text(), typed);
    QCOMPARE(QApplication::focusWidget(), form.name);
}

void TestSoftKeyboard::pagesKeepTheKeysLargeAndApart_data()
{
    QTest::addColumn<int>("width");
    // turns lists the labels tapped from the letters to reach the page. firstRow is the ten
    // characters of its top row, and characters is every other character the page types, in key
    // order.
    QTest::addColumn<QStringList>("turns"); // labels tapped from the letters
    QTest::addColumn<QString>("firstRow");
    QTest::addColumn<QString>("characters"); // the other characters the page types
    for (const int width : {375, 320}) {
        QTest::addRow("letters %d", width) << width << QStringList() << "qwertyuiop"
                                           << "asdfghjklzxcvbnm ";
        QTest::addRow("digits %d", width) << width << QStringList{"123"} << "1234567890"
                                          << "-/:;()$&@\".,?!' ";
        QTest::addRow("symbols %d", width) << width << QStringList{"123", "#+="} << "[]{}#%^*+="
                                           << "_\\|~<>\u20AC\u00A3\u00A5\u2022.,?!' ";
    }
}

// Every page keeps the letters' key size or more, inside the keyboard and apart from each other;
// the digits and symbols stand where q to p stand. Each page has delete and a way back.
void TestSoftKeyboard::pagesKeepTheKeysLargeAndApart()
{
    QFETCH(int, width);
    QFETCH(QStringList, turns);
    QFETCH(QString, firstRow);
    QFETCH(QString, characters);
    const auto restore = atWidth(width);
    Form form;
    QVERIFY(form.active);
    SoftKeyboard *keyboard = form.window.softKeyboard();
    QVERIFY(form.keyboardOnName());
    // The letters' rects are taken before turning, so the top row of each page can be compared
    // with q to p.
    const QList<SoftKeyboard::Key> letters = keyboard->keys();
    QCOMPARE(form.tapKeys(turns), QString());
    const QList<SoftKeyboard::Key> keys = keyboard->keys();

    // The smallest width allowed for a key: (375 - 66) / 10 = 30.9 points at 375, and (320 - 66) /
    // 10 = 25.4 at 320.
    const qreal letterWidth = (width - 6 * 11) / 10.0;
    // The whole keyboard in its own coordinates, with the same origin as the key rects.
    const QRectF board(QPointF(0, 0), keyboard->shownFrame().size());
    QString typed;
    for (int i = 0; i < keys.size(); ++i) {
        const SoftKeyboard::Key &key = keys.at(i);
        const QByteArray name = key.label.toUtf8();
        // The 0.01 allows for rounding in the key widths. Every key must also be at least 42 tall.
        QVERIFY2(key.rect.width() >= letterWidth - 0.01 && key.rect.height() >= 42, name);
        QVERIFY2(board.contains(key.rect), name);
        // Each pair of keys is compared once, and the message names both keys.
        for (int j = i + 1; j < keys.size(); ++j)
            QVERIFY2(!key.rect.intersects(keys.at(j).rect), name + " and " + keys.at(j).label.toUtf8());
        // Function keys have empty text, so typed collects only the character keys. The comparison
        // after the loop checks both the set of characters and their order.
        typed += key.text;
    }
    QCOMPARE(typed, firstRow + characters);
    for (int i = 0; i < firstRow.size(); ++i)
        QCOMPARE(keys.at(i).rect, letters.at(i).rect);
    QVERIFY(keyFor(keys, QStringLiteral("\u232B")));
    // The way back is "123" from the letters and "ABC" from the digit and symbol pages.
    QVERIFY(keyFor(keys, turns.isEmpty() ? QStringLiteral("123") : QStringLiteral("ABC")));
    // The drawn top row of the page must also show ten separate key faces.
    QCOMPARE(keysInTopRow(form.window.grab(keyboard->shownFrame().toRect()).toImage()), 10);
    Shots::save(&form.window, "ui",
                QStringLiteral("keyboard-page-%1")
                    .arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));
}

void TestSoftKeyboard::wholeTextsTypeOnTheKeys_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("validator"); // a pattern the field accepts, or none
    QTest::addColumn<QString>("shown");
    // 32767 is QLineEdit's default maxLength, so these rows set no real limit.
    const int none = 32767;
    // Typed whole: digits, both pages of symbols, capitals and a mix of them all.
    const QList<std::tuple<const char *, int, QString>> whole = {
        {"digits 375", 375, "0123456789"},
        {"digits 320", 320, "9081726354"},
        {"symbols 375", 375, "-/:;()$&@\".,?!'"},
        {"more symbols 320", 320, "[]{}#%^*+=_\\|~<>\u20AC\u00A3\u00A5\u2022"},
        {"capitals 375", 375, "The Quick Fox"},
        {"capitals 320", 320, "QWERTYUIOPASDFGHJKLZXCVBNM"},
        {"mixed 375", 375, "Abc_1-2@x.y/z"},
        {"mixed 320", 320, "Abc_1-2@x.y/z"},
        {"address 320", 320, "wang@example.com"},
    };
    // These rows have no validator, and the field must show the text exactly as it was typed.
    for (const auto &[tag, width, text] : whole)
        QTest::newRow(tag) << width << text << none << QString() << text;
    // Keys go to the field as typed keys: its limits and validator still decide.
    QTest::newRow("limit 320") << 320 << "Ab_12xyz" << 5 << ""
                               << "Ab_12";
    // The validator only accepts lower-case letters and digits, so "_", "B" and the space are
    // refused and "a1c" is left. In the row above, a maxLength of 5 stops "Ab_12xyz" at "Ab_12".
    QTest::newRow("validator 375") << 375 << "a_B1 c" << none << "[a-z0-9]*"
                                   << "a1c";
}

void TestSoftKeyboard::wholeTextsTypeOnTheKeys()
{
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(int, maxLength);
    QFETCH(QString, validator);
    QFETCH(QString, shown);
    const auto restore = atWidth(width);
    Form form;
    QVERIFY(form.active);
    form.name->setMaxLength(maxLength);
    if (!validator.isEmpty())
        form.name->setValidator(new QRegularExpressionValidator(QRegularExpression(validator), form.name));
    QVERIFY(form.keyboardOnName());
    QVERIFY(Touch::typeOnKeys(&form.window, text));
    QCOMPARE(form.name->text(), shown);
    QCOMPARE(QApplication::focusWidget(), form.name);
}

void TestSoftKeyboard::keysSendTheirQtKey_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("qtKey");
    // shift tells whether the press must carry the shift modifier, as it does for the capital A.
    QTest::addColumn<bool>("shift");
    QTest::newRow("a") << "a" << int(Qt::Key_A) << false;
    QTest::newRow("capital") << "A" << int(Qt::Key_A) << true;
    QTest::newRow("digit") << "7" << int(Qt::Key_7) << false;
    QTest::newRow("at") << "@" << int(Qt::Key_At) << false;
    QTest::newRow("quote") << "\"" << int(Qt::Key_QuoteDbl) << false;
    QTest::newRow("underscore") << "_" << int(Qt::Key_Underscore) << false;
    QTest::newRow("backslash") << "\\" << int(Qt::Key_Backslash) << false;
    QTest::newRow("pound") << "\u00A3" << int(Qt::Key_sterling) << false;
    QTest::newRow("space") << " " << int(Qt::Key_Space) << false;
}

// What a hardware keyboard would send: shortcuts, validators and screens that look at the key
// see the same.
void TestSoftKeyboard::keysSendTheirQtKey()
{
    QFETCH(QString, character);
    QFETCH(int, qtKey);
    QFETCH(bool, shift);
    Form form;
    QVERIFY(form.active);
    QVERIFY(form.keyboardOnName());
    // Records every key press that reaches the field as "key text modifiers". It returns false so
    // the field still handles each press.
    struct Recorder : QObject
    {
        QStringList presses; // key, text, modifiers
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress) {
                const auto *press = static_cast<QKeyEvent *>(event);
                presses.append(QStringLiteral("%1 %2 %3")
                                   .arg(press->key())
                                   .arg(press->text())
                                   .arg(int(press->modifiers())));
            }
            return false;
        }
    } recorder;
    form.name->installEventFilter(&recorder);
    QVERIFY(Touch::typeOnKeys(&form.window, character));
    // Exactly one press must arrive, with the expected key, the character as its text and either
    // the shift modifier or none.
    QCOMPARE(recorder.presses, QStringList{QStringLiteral("%1 %2 %3")
                                               .arg(qtKey)
                                               .arg(character)
                                               .arg(int(shift ? Qt::ShiftModifier : Qt::NoModifier))});
}

void TestSoftKeyboard::shiftTypesOneCapital_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("typed");
    const QString shift = QStringLiteral("\u21E7");
    // Shift makes only the next letter a capital, so after "T" the letters are lower case again.
    QTest::newRow("one capital 375") << 375 << QStringList{shift, "T", "a", "m"} << "Tam";
    QTest::newRow("one capital 320") << 320 << QStringList{"a", shift, "B", "c"} << "aBc";
    // A second shift takes the first back, so "t" stays lower case.
    QTest::newRow("shift taken back") << 320 << QStringList{shift, shift, "t"} << "t";
    // Each capital needs its own shift, and the "c" that follows is lower case.
    QTest::newRow("each capital its shift") << 375 << QStringList{shift, "A", shift, "B", "c"} << "ABc";
}

// Shift shows the capitals and types one; the letters come back in lower case after it.
void TestSoftKeyboard::shiftTypesOneCapital()
{
    QFETCH(int, width);
    QFETCH(QStringList, keys);
    QFETCH(QString, typed);
    const auto restore = atWidth(width);
    Form form;
    QVERIFY(form.active);
    SoftKeyboard *keyboard = form.window.softKeyboard();
    QVERIFY(form.keyboardOnName());
    QCOMPARE(form.tapKeys(keys), QString());
    QCOMPARE(form.name->text(), typed);
    // After the taps shift is off and the page shows the lower-case letters again.
    QVERIFY(!keyboard->isShifted());
    QVERIFY(keyFor(keyboard->keys(), QStringLiteral("q")));
    QVERIFY(!keyFor(keyboard->keys(), QStringLiteral("Q")));
}

void TestSoftKeyboard::aNewInputStartsOnTheLetters_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("before"); // keys tapped in the first input
    QTest::addColumn<bool>("sameInput");     // the first input again, after the keyboard went
    const QString shift = QStringLiteral("\u21E7");
    QTest::newRow("symbols, another input 375") << 375 << QStringList{"123", "#+="} << false;
    QTest::newRow("digits, same input 320") << 320 << QStringList{"123"} << true;
    QTest::newRow("shift, another input 320") << 320 << QStringList{shift} << false;
    QTest::newRow("shift, same input 375") << 375 << QStringList{shift} << true;
}

void TestSoftKeyboard::aNewInputStartsOnTheLetters()
{
    QFETCH(int, width);
    QFETCH(QStringList, before);
    QFETCH(bool, sameInput);
    const auto restore = atWidth(width);
    Form form;
    QVERIFY(form.active);
    SoftKeyboard *keyboard = form.window.softKeyboard();
    QVERIFY(form.keyboardOnName());
    QCOMPARE(form.tapKeys(before), QString());
    // This checks the setup: the taps must leave the keyboard off the letters page or shifted, so
    // that the checks below prove a reset.
    QVERIFY(keyboard->page() != SoftKeyboard::Page::Letters || keyboard->isShifted());

    QWidget *next = form.comment;
    // For the same input, the focus first leaves and the keyboard is allowed to hide before the
    // name field is tapped again.
    if (sameInput) {
        form.plain->setFocus();
        QTRY_VERIFY(!keyboard->isShown());
        next = form.name;
    }
    QVERIFY(Touch::tap(next));
    QTRY_COMPARE(keyboard->input(), next);
    QCOMPARE(keyboard->page(), SoftKeyboard::Page::Letters);
    QVERIFY(!keyboard->isShifted());
    // Where "1" or "[" stood a moment ago, "q" types.
    QVERIFY(Touch::tapKey(&form.window, QStringLiteral("q")));
    // The "q" lands in whichever input was tapped last.
    if (sameInput)
        QCOMPARE(form.name->text(), QStringLiteral("q"));
    else
        QCOMPARE(form.comment->toPlainText(), QStringLiteral("q"));
}

void TestSoftKeyboard::anInputInAScrollViewComesAboveTheKeyboard_data()
{
    QTest::addColumn<int>("width");
    // fieldTop is the field's top in content coordinates, and contentHeight is the scroll view's
    // content height.
    QTest::addColumn<int>("fieldTop");
    QTest::addColumn<int>("contentHeight");
    QTest::newRow("375, content below the field") << 375 << 470 << 900;
    // The field ends at 560 + 30 = 590 in content 600 tall, so raising it above the keyboard takes
    // scrolling past the content's own range.
    QTest::newRow("375, field at the content's end") << 375 << 560 << 600;
    QTest::newRow("320, content below the field") << 320 << 400 << 900;
    QTest::newRow("320, field at the content's end") << 320 << 480 << 520;
}

void TestSoftKeyboard::anInputInAScrollViewComesAboveTheKeyboard()
{
    QFETCH(int, width);
    QFETCH(int, fieldTop);
    QFETCH(int, contentHeight);
    const auto restore = atWidth(width);
    Form form;
    QVERIFY(form.active);
    auto *scroll = new ScrollView(form.window.rootViewController()->view());
    // The scroll view covers the window from y 20 to its bottom, so 20 is the highest a visible
    // field can stand.
    scroll->setGeometry(0, 20, width, form.window.height() - 20);
    scroll->setContentSize(QSizeF(width, contentHeight));
    auto *field = new QLineEdit(scroll->contentView());
    field->setGeometry(10, fieldTop, 200, 30);
    scroll->show();
    field->show();
    SoftKeyboard *keyboard = form.window.softKeyboard();
    const qreal keyboardTop = keyboard->shownFrame().top();
    // This checks the setup: the field's bottom row starts out below the keyboard's top, so the
    // keyboard would cover it if nothing moved.
    QVERIFY(Touch::windowPoint(field, QPoint(0, 29)).y() > keyboardTop); // covered once it comes

    QVERIFY(Touch::type(field, QStringLiteral("ab@cd.com")));
    // Positions are read only once the scroll view's offset animation has stopped.
    QTRY_VERIFY(!scroll->isAnimatingOffset());
    QVERIFY(keyboard->isShown());
    const QRect inWindow(Touch::windowPoint(field, QPoint(0, 0)), field->size());
    // The whole field must lie between the top of the scroll view and the keyboard's top.
    QVERIFY2(inWindow.bottom() < keyboardTop && inWindow.top() >= 20,
             qPrintable(QStringLiteral("field at %1..%2").arg(inWindow.top()).arg(inWindow.bottom())));
    // A hit test at the field's center must find the field itself, with nothing lying over it.
    QCOMPARE(Touch::widgetAt(&form.window, inWindow.center()), field);
    QCOMPARE(field->text(), QStringLiteral("ab@cd.com"));

    // Once the keyboard goes the room goes too: the content rests in its own range again.
    form.plain->setFocus();
    QTRY_VERIFY(!keyboard->isShown());
    // The extra room taken for the keyboard drops back to zero.
    QTRY_COMPARE(scroll->keyboardOverlap(), 0.0);
    QTRY_VERIFY(!scroll->isAnimatingOffset());
    // The offset equals its own clamped value, so it lies within the content's plain range again.
    QCOMPARE(scroll->contentOffset(), scroll->clampedContentOffset(scroll->contentOffset()));
}

namespace {
// A screen with a text field in its view and another as its bar's title.
class FieldScreen : public ViewController
{
public:
    // Both are QPointer, so they read null once the screen's widgets are deleted.
    QPointer<QLineEdit> field;
    QPointer<QLineEdit> barField;

protected:
    void viewDidLoad() override
    {
        // The view's field lies at y 120 of the view, and the bar field is sized here because the
        // title view is given no geometry of its own.
        field = new QLineEdit(view());
        field->setGeometry(10, 120, 200, 30);
        barField = new QLineEdit;
        barField->resize(200, 30);
        navigationItem()->setTitleView(barField);
    }
};

// Two tabs, each a stack; the first one's root has a field of its own, to which Qt would hand the
// focus a leaving field gives up. A field screen is pushed on the first stack or presented over
// the tabs.
struct LeavingShell
{
    // The members are built in declaration order: the window, the tabs, then the root and the
    // field screen. nav is set in the constructor because it wraps root.
    Window window;
    TabBarController *tabs = new TabBarController;
    NavigationController *nav = nullptr;
    FieldScreen *root = new FieldScreen;
    // QPointer, so code that checks it sees null if the screen is deleted after it leaves.
    QPointer<FieldScreen> screen = new FieldScreen;

    explicit LeavingShell(bool presented)
    {
        // The first tab is a stack on the root field screen, and the second is a stack on a plain
        // screen.
        nav = new NavigationController(root);
        tabs->setViewControllers({nav, new NavigationController(new ViewController)});
        window.setRootViewController(tabs);
        window.show();
        QApplication::setActiveWindow(&window);
        // Only the presented way wraps the field screen in a navigation controller of its own over
        // the tabs; otherwise it is pushed onto the first stack. Both are animated.
        if (presented)
            tabs->presentViewController(new NavigationController(screen), true);
        else
            nav->pushViewController(screen, true);
    }
    // Whether the field screen came, or went, and all has come to rest.
    bool settledWith(bool shown) const
    {
        // The screen counts as gone when it has been deleted or has disappeared. In both cases the
        // stack must be out of transition and no touch lock may be held.
        return QTest::qWaitFor([this, shown] {
            const bool on = screen && screen->isAppeared();
            const bool off = !screen || screen->appearance() == ViewController::Appearance::Disappeared;
            return !nav->isInTransition() && !TouchLock::isHeld() && (shown ? on : off);
        });
    }
    bool editing() const
    {
        const QWidget *focus = QApplication::focusWidget();
        // editing is false only when the keyboard is down and the focus also sits on no text
        // input, such as the root screen's field.
        return window.softKeyboard()->isShown() || SoftKeyboard::isTextInput(focus);
    }
};
} // namespace

void TestSoftKeyboard::aScreenTakesItsKeyboardWithIt_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("inBar");
    // Each of the six ways runs once with the field in the view and once with the field in the
    // bar, giving twelve rows.
    for (const char *way : {"pop", "pop kept alive", "pop to root", "back swipe", "dismiss", "tab change"}) {
        QTest::addRow("%s, field in the view", way) << QString::fromLatin1(way) << false;
        QTest::addRow("%s, field in the bar", way) << QString::fromLatin1(way) << true;
    }
}

// The keyboard belongs to the screen of its field: as the screen starts to go, by whatever way,
// the field gives up the focus and the keyboard goes with it, neither staying over what comes
// next nor moving to another screen's field.
void TestSoftKeyboard::aScreenTakesItsKeyboardWithIt()
{
    QFETCH(QString, way);
    QFETCH(bool, inBar);
    const Transitions::AnimationsFor switched(true);
    // Only the dismiss way presents the screen; every other way pushes it onto the first stack.
    LeavingShell shell(way == QLatin1String("dismiss"));
    QVERIFY(shell.settledWith(true));
    if (way == QLatin1String("pop kept alive"))
        shell.screen->setKeptAlive(true);
    QVERIFY(Touch::tap(inBar ? shell.screen->barField : shell.screen->field));
    QTRY_VERIFY(shell.window.softKeyboard()->isShown());
    QVERIFY(Touch::typeOnKeys(&shell.window, QStringLiteral("ab")));

    if (way.startsWith(QLatin1String("pop"))) {
        if (way == QLatin1String("pop to root"))
            shell.nav->popToRootViewController(true);
        else
            shell.nav->popViewController(true);
        // The pop must still be running, so the check below falls while the screen is leaving.
        QVERIFY(shell.nav->isInTransition());
    } else if (way == QLatin1String("back swipe")) {
        const int y = shell.window.height() / 2;
        // A drag from the left edge at mid height to four fifths of the width.
        Touch::drag(&shell.window, QPoint(4, y), QPoint(shell.window.width() * 4 / 5, y), 12, 16);
    } else if (way == QLatin1String("dismiss")) {
        shell.tabs->dismissViewController(true);
    } else {
        shell.tabs->setSelectedIndex(1);
    }
    // Going as the screen starts to go, not once it has gone.
    QVERIFY(!shell.editing());
    QVERIFY(shell.settledWith(false));
    // Once everything rests, editing must stay off for the whole hold, so a field that takes the
    // focus afterwards does not bring the keyboard back.
    QVERIFY(Waits::holdsFor(100, [&] { return !shell.editing(); }));
}

void TestSoftKeyboard::aSwipeCalledOffLeavesTheFieldEditing_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("inBar");
    for (const int width : {375, 320}) {
        QTest::addRow("%d, field in the view", width) << width << false;
        QTest::addRow("%d, field in the bar", width) << width << true;
    }
}

// The field's screen keeps its editing while a back swipe may still be called off: one that
// springs back leaves the field focused, its text and the keyboard as they were; one that goes
// through takes the keyboard with the screen as the finger lifts.
void TestSoftKeyboard::aSwipeCalledOffLeavesTheFieldEditing()
{
    QFETCH(int, width);
    QFETCH(bool, inBar);
    const auto restore = atWidth(width);
    const Transitions::AnimationsFor switched(true);
    LeavingShell shell(false);
    QVERIFY(shell.settledWith(true));
    QLineEdit *field = inBar ? shell.screen->barField : shell.screen->field;
    SoftKeyboard *keyboard = shell.window.softKeyboard();
    QVERIFY(Touch::tap(field));
    QTRY_COMPARE(keyboard->input(), field);
    QVERIFY(Touch::typeOnKeys(&shell.window, QStringLiteral("ab")));

    // A fifth of the width, slowly: the screen springs back.
    const int y = shell.window.height() / 2;
    // The drag covers only a fifth of the width (75 points at 375, starting from x 4), so the
    // swipe falls short and the screen springs back.
    Touch::drag(&shell.window, QPoint(4, y), QPoint(4 + width / 5, y), 12, 16);
    QVERIFY(shell.settledWith(true));
    // The field screen is still on top of the stack, so the springing back kept the screen in
    // place.
    QCOMPARE(shell.nav->topViewController(), static_cast<ViewController *>(shell.screen.data()));
    QVERIFY(field->hasFocus());
    QVERIFY(keyboard->isShown());
    QCOMPARE(keyboard->input(), field);
    // Typing still reaches the same field, after the "ab" typed before the swipe.
    QVERIFY(Touch::typeOnKeys(&shell.window, QStringLiteral("c")));
    QCOMPARE(field->text(), QStringLiteral("abc"));

    // This drag goes to four fifths of the width, so the screen leaves.
    Touch::drag(&shell.window, QPoint(4, y), QPoint(width * 4 / 5, y), 12, 16);
    // This is read right after the drag returns, when the finger has lifted but the screen has not
    // finished going.
    QVERIFY(!shell.editing());
    QVERIFY(shell.settledWith(false));
    QVERIFY(Waits::holdsFor(100, [&] { return !shell.editing(); }));
}

void TestSoftKeyboard::aHiddenInputTakesTheKeyboardWithIt_data()
{
    // otherField adds a second field outside the panel, which the focus may move to when the first
    // field is hidden.
    QTest::addColumn<bool>("otherField");
    QTest::newRow("the only field") << false;
    QTest::newRow("another field in the window") << true;
}

// A field hidden with the panel it lies on ends its editing: the keyboard neither stays for the
// hidden field nor follows the focus Qt hands to the next field.
void TestSoftKeyboard::aHiddenInputTakesTheKeyboardWithIt()
{
    QFETCH(bool, otherField);
    Window window;
    auto *root = new ViewController;
    window.setRootViewController(root);
    auto *panel = new QWidget(root->view());
    panel->setGeometry(0, 100, 375, 100);
    auto *field = new QLineEdit(panel);
    field->setGeometry(10, 10, 200, 30);
    // The extra field lies at y 300 of the root view, outside the panel.
    if (otherField)
        (new QLineEdit(root->view()))->setGeometry(10, 300, 200, 30);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(Touch::tap(field));
    QTRY_COMPARE(window.softKeyboard()->input(), field);

    panel->hide();
    // This is checked without waiting: the keyboard is already hidden when hide() returns.
    QVERIFY(!window.softKeyboard()->isShown());
    // The focus is on no text input, even when a second field exists.
    QVERIFY(!SoftKeyboard::isTextInput(QApplication::focusWidget()));
    // And no later focus change brings the keyboard back during the hold.
    QVERIFY(Waits::holdsFor(50, [&] { return !window.softKeyboard()->isShown(); }));
}

QTEST_MAIN(TestSoftKeyboard)
#include "tst_softkeyboard.moc"
