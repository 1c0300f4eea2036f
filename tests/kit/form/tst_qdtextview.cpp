/*
 * Tests for QDTextView, a text box with a placeholder and a label counting what is left, and for
 * TextLimit::cut. The counts are in UTF-16 units, yet no cut leaves part of a user-perceived
 * character. The limit must hold whether text arrives by one key event, a paste or an input-method
 * commit, and after an edit the counter and placeholder must follow the text. Return only drops
 * focus, blank input is let through, and setTextString and clearing cut and reset the box. When
 * TAMOR_SHOTS is set, screenshots of an empty and a filled box are saved at two widths.
 */
#include "kit/form/QDTextView.h"
#include "kit/form/TextLimit.h"
#include "platform/ui/Label.h"

#include "Shots.h"
#include "Touch.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>

namespace {

enum class Entry
{
    Type,
    Paste,
    Commit
};

void showOnScreen(QDTextView &box)
{
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
}

// Enters text at the caret the way a user would: keys, a paste or an input-method commit.
void enter(QDTextView &box, Entry how, const QString &text)
{
    QDTextEditor *editor = box.textView();
    switch (how) {
    case Entry::Type: {
        // One key press carrying the whole text, as a keyboard sends an emoji key.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        // Sent straight to the editor, so the edit is done before the caller reads the text back.
        QCoreApplication::sendEvent(editor, &press);
        break;
    }
    case Entry::Paste:
        // Replaces the application clipboard's text, then pastes it with Ctrl+V.
        QApplication::clipboard()->setText(text);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::Commit: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(editor, &commit);
        break;
    }
    }
}

// The counter label shows how many units are still left, as text.
QString counter(const QDTextView &box)
{
    return box.textContent()->text();
}

const QString family = QStringLiteral("👨‍👩‍👧‍👦"); // 11 UTF-16 units, one character
const QString thumb = QStringLiteral("👍🏽");                   // 4 units, one character

} // namespace

// Declared so Entry can be a column of the data tables.
Q_DECLARE_METATYPE(Entry)

class TestQDTextView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cutKeepsWholeCharacters_data();
    void cutKeepsWholeCharacters();
    void defaultsOfThePlainInitialiser();
    void editsStopAtTheLimit_data();
    void editsStopAtTheLimit();
    void fullBoxRefusesTheNextCharacter();
    void returnClosesTheKeyboardAndInsertsNothing();
    void blankTextSkipsTheCountBeforeTheEdit();
    void placeholderFollowsTheText();
    void textStringAndSetTextStringCut();
    void clearingResetsCounterAndPlaceholder();
    void grab();
};

void TestQDTextView::cutKeepsWholeCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("within the limit") << QStringLiteral("abc") << 5 << QStringLiteral("abc");
    QTest::newRow("exactly the limit") << QStringLiteral("abcde") << 5 << QStringLiteral("abcde");
    QTest::newRow("plain cut") << QStringLiteral("abcdef") << 3 << QStringLiteral("abc");
    QTest::newRow("CJK counts one each") << QStringLiteral("中文字符") << 2 << QStringLiteral("中文");
    // The emoji is two units: 2 + 2 = 4 exceeds 3, so it is left out and "c" after it too.
    QTest::newRow("surrogate pair not split") << QStringLiteral("ab😀c") << 3 << QStringLiteral("ab");
    QTest::newRow("surrogate pair kept whole") << QStringLiteral("ab😀c") << 4 << QStringLiteral("ab😀");
    QTest::newRow("CJK extension B is a pair") << QStringLiteral("𠀀𠀁") << 3 << QStringLiteral("𠀀");
    QTest::newRow("skin tone stays with its emoji")
        << QStringLiteral("a") + thumb << 4 << QStringLiteral("a");
    // The family is 11 units: 1 + 11 = 12 exceeds 11, so it is dropped whole and only "a" stays.
    QTest::newRow("joined family stays whole")
        << QStringLiteral("a") + family + QStringLiteral("b") << 11 << QStringLiteral("a");
    QTest::newRow("joined family fits")
        << QStringLiteral("a") + family + QStringLiteral("b") << 12 << QStringLiteral("a") + family;
    // Each flag is two regional letters of two units each, 4 units in all; a second flag would
    // reach 8, past 6.
    QTest::newRow("flags are letter pairs") << QStringLiteral("🇨🇳🇺🇸") << 6 << QStringLiteral("🇨🇳");
    // The e and its combining accent are one character of two units; 2 + 2 = 4 exceeds 3.
    QTest::newRow("letter with combining mark") << QStringLiteral("abe\u0301") << 3 << QStringLiteral("ab");
    // Digit, variation selector and keycap mark are one character of three units; 1 + 3 = 4
    // exceeds 3.
    QTest::newRow("keycap sequence") << QStringLiteral("x1\uFE0F\u20E3") << 3 << QStringLiteral("x");
    QTest::newRow("zero limit") << QStringLiteral("abc") << 0 << QString();
}

void TestQDTextView::cutKeepsWholeCharacters()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    QCOMPARE(TextLimit::cut(text, limit), expected);
}

void TestQDTextView::defaultsOfThePlainInitialiser()
{
    // The constructor without placeholder or limit gives these defaults, and the counter starts at
    // the full 1498.
    QDTextView box(QRect(0, 0, 375, 150));
    QCOMPARE(box.placeholderString(), QStringLiteral("此刻，想和大家分享什么?"));
    QCOMPARE(box.maxTextCount(), 1498);
    QCOMPARE(counter(box), QStringLiteral("1498"));
    QCOMPARE(box.textPlaceholderLable()->text(), QStringLiteral("此刻，想和大家分享什么?"));
    // The text area leaves the bottom 20 points to the counter in the lower right corner.
    QCOMPARE(box.textView()->geometry(), QRect(0, 0, 375, 130));
    // The counter spans 330 to 370, so it ends 5 points from the right edge, where the placeholder
    // ends too (5 + 365).
    QCOMPARE(box.textContent()->geometry(), QRect(330, 130, 40, 15));
    QCOMPARE(box.textPlaceholderLable()->geometry(), QRect(5, 9, 365, 15));
}

void TestQDTextView::editsStopAtTheLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("before");
    QTest::addColumn<Entry>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("left");

    const QString thirty(30, QLatin1Char('a'));
    const QString hundred(100, QLatin1Char('b'));
    QTest::newRow("long paste keeps the first 50")
        << 50 << thirty << Entry::Paste << hundred << (thirty + hundred).left(50) << QStringLiteral("0");
    QTest::newRow("paste within the limit") << 50 << thirty << Entry::Paste << QStringLiteral("xyz")
                                            << thirty + QStringLiteral("xyz") << QStringLiteral("17");
    QTest::newRow("typed CJK counts one each")
        << 10 << QString() << Entry::Commit << QStringLiteral("你好世界") << QStringLiteral("你好世界")
        << QStringLiteral("6");
    // Each CJK character is one unit: "ab" plus two of the three fills the 4.
    QTest::newRow("CJK paste cut at the limit")
        << 4 << QStringLiteral("ab") << Entry::Paste << QStringLiteral("中文字") << QStringLiteral("ab中文")
        << QStringLiteral("0");
    QTest::newRow("emoji fits in two units")
        << 5 << QStringLiteral("abc") << Entry::Commit << QStringLiteral("😀") << QStringLiteral("abc😀")
        << QStringLiteral("0");
    // "abcd" plus a two-unit emoji would be 6 in a limit of 5, so the whole emoji is refused and 1
    // stays left.
    QTest::newRow("emoji refused by one unit")
        << 5 << QStringLiteral("abcd") << Entry::Commit << QStringLiteral("😀") << QStringLiteral("abcd")
        << QStringLiteral("1");
    QTest::newRow("typed emoji key") << 5 << QStringLiteral("abcd") << Entry::Type << QStringLiteral("😀")
                                     << QStringLiteral("abcd") << QStringLiteral("1");
    QTest::newRow("emoji paste never split")
        << 6 << QStringLiteral("a") << Entry::Paste << QStringLiteral("bc😀😀") << QStringLiteral("abc😀")
        << QStringLiteral("1");
    QTest::newRow("joined family stays out whole")
        << 8 << QStringLiteral("a") << Entry::Paste << family << QStringLiteral("a") << QStringLiteral("7");
    QTest::newRow("skin tone stays with its emoji")
        << 4 << QStringLiteral("a") << Entry::Commit << thumb << QStringLiteral("a") << QStringLiteral("3");
    // The pasted newline counts as one unit: 3 of 20 used, 17 left.
    QTest::newRow("pasted line breaks are kept") << 20 << QString() << Entry::Paste << QStringLiteral("a\nb")
                                                 << QStringLiteral("a\nb") << QStringLiteral("17");
}

void TestQDTextView::editsStopAtTheLimit()
{
    QFETCH(int, limit);
    QFETCH(QString, before);
    QFETCH(Entry, how);
    QFETCH(QString, input);
    QFETCH(QString, after);
    QFETCH(QString, left);

    QDTextView box(QRect(0, 0, 375, 150), QStringLiteral("圈子的描述..."), limit);
    // Text set before the entry, so the limit is applied against what is already in the box.
    box.setTextString(before);
    enter(box, how, input);
    QCOMPARE(box.textView()->toPlainText(), after);
    QCOMPARE(counter(box), left);
    // textString agrees with what the editor shows.
    QCOMPARE(box.textString(), after);
}

void TestQDTextView::fullBoxRefusesTheNextCharacter()
{
    QDTextView box(QRect(0, 0, 375, 150), QStringLiteral("圈子的描述..."), 1498);
    // 1497 of 1498 leaves room for exactly one more character.
    const QString almost(1497, QLatin1Char('x'));
    box.setTextString(almost);
    showOnScreen(box);
    QCOMPARE(counter(box), QStringLiteral("1"));
    // The tap puts the caret where the finger lands; the user moves it to the end.
    QVERIFY(Touch::tap(box.textView()));
    Touch::key(Qt::Key_End, Qt::ControlModifier);
    Touch::key(Qt::Key_Y);
    QCOMPARE(box.textView()->toPlainText(), almost + QLatin1Char('y'));
    QCOMPARE(counter(box), QStringLiteral("0"));
    // At 0 left the next key is refused and the text is unchanged.
    Touch::key(Qt::Key_Z);
    QCOMPARE(box.textView()->toPlainText(), almost + QLatin1Char('y'));
    QCOMPARE(counter(box), QStringLiteral("0"));
    // Deleting gives room again.
    Touch::key(Qt::Key_Backspace);
    QCOMPARE(counter(box), QStringLiteral("1"));
}

void TestQDTextView::returnClosesTheKeyboardAndInsertsNothing()
{
    QDTextView box(QRect(0, 0, 375, 150), QStringLiteral("p"), 50);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Gives the editor focus, so the following key presses reach it.
    box.qdTextbecomeFirstResponder();
    QTRY_VERIFY(box.textView()->hasFocus());
    Touch::key(Qt::Key_A);
    Touch::key(Qt::Key_B);
    Touch::key(Qt::Key_Return);
    // Return leaves "ab" without a line break, and the editor loses focus; only 2 of 50 units are
    // used.
    QCOMPARE(box.textView()->toPlainText(), QStringLiteral("ab"));
    QVERIFY(!box.textView()->hasFocus());
    QCOMPARE(counter(box), QStringLiteral("48"));
}

void TestQDTextView::blankTextSkipsTheCountBeforeTheEdit()
{
    QDTextView box(QRect(0, 0, 375, 150), QStringLiteral("p"), 2);
    showOnScreen(box);
    // Blank input is let through; the selection change after it applies the limit.
    QVERIFY(Touch::type(box.textView(), QStringLiteral("   ")));
    // With a limit of 2, three typed spaces end as two.
    QCOMPARE(box.textView()->toPlainText(), QStringLiteral("  "));
    QCOMPARE(counter(box), QStringLiteral("0"));
    QVERIFY(QDTextView::isWhitespaceAndNewlineCharacter(QStringLiteral(" \n\t ")));
    // An empty string counts as blank as well.
    QVERIFY(QDTextView::isWhitespaceAndNewlineCharacter(QString()));
    QVERIFY(!QDTextView::isWhitespaceAndNewlineCharacter(QStringLiteral(" a ")));
}

void TestQDTextView::placeholderFollowsTheText()
{
    QDTextView box(QRect(0, 0, 375, 150), QStringLiteral("圈子的描述..."), 1498);
    showOnScreen(box);
    QVERIFY(!box.textPlaceholderLable()->isHidden());
    QVERIFY(Touch::type(box.textView(), QStringLiteral("hi")));
    // Any text hides the placeholder, and 1498 - 2 = 1496 are left.
    QVERIFY(box.textPlaceholderLable()->isHidden());
    QCOMPARE(counter(box), QStringLiteral("1496"));
    Touch::key(Qt::Key_Backspace);
    Touch::key(Qt::Key_Backspace);
    // Deleting back to empty shows the placeholder again and restores the full count.
    QVERIFY(!box.textPlaceholderLable()->isHidden());
    QCOMPARE(counter(box), QStringLiteral("1498"));
}

void TestQDTextView::textStringAndSetTextStringCut()
{
    QDTextView box(QRect(0, 0, 375, 150), QStringLiteral("p"), 1498);
    const QString exact(1498, QLatin1Char('k'));
    box.setTextString(exact);
    QCOMPARE(box.textString(), exact);
    // 2000 units are cut to the limit, in both textString and the editor.
    box.setTextString(QString(2000, QLatin1Char('m')));
    QCOMPARE(box.textString(), QString(1498, QLatin1Char('m')));
    QCOMPARE(box.textView()->toPlainText().size(), 1498);
    // A cut never ends in half an emoji.
    box.setTextString(QString(1497, QLatin1Char('m')) + QStringLiteral("😀"));
    QCOMPARE(box.textString(), QString(1497, QLatin1Char('m')));
}

void TestQDTextView::clearingResetsCounterAndPlaceholder()
{
    QDTextView box(QRect(0, 0, 375, 150), QStringLiteral("p"), 50);
    // Keys go to an editor that has not been shown, and the counter still follows: 50 - 5 = 45.
    QTest::keyClicks(box.textView(), QStringLiteral("hello"));
    QCOMPARE(counter(box), QStringLiteral("45"));
    // Clearing empties the text, restores the full count and shows the placeholder.
    box.clearTextString();
    QCOMPARE(box.textView()->toPlainText(), QString());
    QCOMPARE(counter(box), QStringLiteral("50"));
    QVERIFY(!box.textPlaceholderLable()->isHidden());
}

void TestQDTextView::grab()
{
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    for (int width : {375, 320}) {
        QWidget screen;
        screen.resize(width, 330);
        screen.setAutoFillBackground(true);
        QPalette grey = screen.palette();
        grey.setColor(QPalette::Window, QColor(0xf7, 0xf8, 0xf8));
        screen.setPalette(grey);
        // The first box keeps the default placeholder and limit; the second gets text with an
        // emoji under a limit of 50.
        auto *empty = new QDTextView(QRect(0, 10, width, 150), &screen);
        auto *filled =
            new QDTextView(QRect(0, 170, width, 150), QStringLiteral("圈子的描述..."), 50, &screen);
        filled->setTextString(QStringLiteral("周末一起去写生吧！带上画板和颜料 🎨，我们在湖边见。"));
        // The empty box is only there to be drawn in the screenshot.
        Q_UNUSED(empty);
        screen.show();
        Shots::save(&screen, "kit", QStringLiteral("qdtextview_%1").arg(width));
    }
}

QTEST_MAIN(TestQDTextView)
#include "tst_qdtextview.moc"
