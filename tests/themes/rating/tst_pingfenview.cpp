/*
 * Tests the score input overlay and the tab button on their own, away from the rating page. Page
 * sets the screen metrics, then builds a window with an empty root controller and lays the input
 * over the whole window, hidden. A Scores delegate records every text the input hands over. Tests
 * call showSelf to bring up the input and keyboard and type or paste through Touch. They then
 * check the bar's frame, the field's text, what the delegate got and whether input and keyboard
 * went away. tabLooks and grab build pingFenButton instances directly.
 */
#include "themes/rating/PingFenView.h"
#include "themes/rating/pingFenButton.h"

#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/SoftKeyboard.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include "Shots.h"
#include "Touch.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// Delegate that keeps each handed-over text in order, so a test can check both what was sent and
// how often.
class Scores : public QObject, public PingFenViewDelegate
{
public:
    void PingFenNumber(const QString &text) override { sent << text; }
    QStringList sent;
};

// A page's window with the score input on it, as the rating page makes it.
struct ScreenSize
{
    // Sets the global screen metrics for the test's lifetime and resets them when the test ends.
    explicit ScreenSize(QSizeF size) { ScreenMetrics::setSize(size); }
    ~ScreenSize() { ScreenMetrics::reset(); }
};

struct Page
{
    // screenSize is declared first, so the metrics are set before the window is built and reset
    // only after it is destroyed.
    explicit Page(QSizeF size = ScreenMetrics::defaultSize) : screenSize(size)
    {
        window.resize(size.toSize());
        screen = new ViewController;
        window.setRootViewController(screen);
        window.makeKeyAndVisible();
        window.activateWindow();
        // The input covers the whole window: its dimmed part is everything above the bar.
        input = new PingFenView(window.rect());
        // Half-transparent black, the dim the page itself uses.
        View::setBackgroundColor(input, QColor(0, 0, 0, 128));
        input->setDelegate(&scores);
        window.addOverlay(input);
        // Starts hidden, and showSelf shows it.
        input->hide();
    }
    // The bar holding the field and the send button.
    QRect barFrame() const { return input->textViewBack()->geometry(); }
    ScreenSize screenSize;
    Window window;
    ViewController *screen = nullptr;
    PingFenView *input = nullptr;
    Scores scores;
};

} // namespace

class TestPingFenView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }
    void layout_data();
    void layout();
    void barRidesOnTheKeyboard();
    void sendHandsOverTheTypedText_data();
    void sendHandsOverTheTypedText();
    void pasteLongerThanThreeIsRefusedWhole();
    void tapOnTheDimmedAreaSendsNothing();
    void showingAgainEmptiesTheField();
    void tabLooks();
    void grab_data();
    void grab();
};

void TestPingFenView::layout_data()
{
    QTest::addColumn<QSizeF>("screen");
    // The same rows feed grab through grab_data.
    QTest::newRow("375") << ScreenMetrics::defaultSize;
    QTest::newRow("320") << ScreenMetrics::narrowSize;
}

void TestPingFenView::layout()
{
    QFETCH(QSizeF, screen);
    Page page(screen);
    const int w = int(screen.width());
    const int h = int(screen.height());
    // At rest the 80-high bar sits at the bottom of the screen, full width.
    QCOMPARE(page.barFrame(), QRect(0, h - 80, w, 80));
    // The field starts 10 in and leaves 60 on the right for the send button.
    QCOMPARE(page.input->pingFenTextField()->geometry(), QRect(10, 5, w - 60, 70));
    QCOMPARE(page.input->faSongButton()->geometry(), QRect(w - 45, 45, 40, 30));
    QCOMPARE(page.input->faSongButton()->title(), QStringLiteral("发送"));
    // It listens to the keyboard from its making on.
    QVERIFY(page.input->isRegistedKeyboardNotif());
}

void TestPingFenView::barRidesOnTheKeyboard()
{
    Page page;
    page.input->showSelf();
    QVERIFY(page.input->isVisible());
    QTRY_VERIFY(page.window.softKeyboard()->isShown());
    // With the keyboard up, the bar's bottom edge lies 216 above the 667-high overlay's bottom.
    QCOMPARE(page.barFrame(), QRect(0, 667 - 80 - 216, 375, 80));
    page.input->hiddenSelf();
    // hiddenSelf drops the keyboard at once, and stops listening for keyboard changes.
    QVERIFY(!page.window.softKeyboard()->isShown());
    QVERIFY(!page.input->isVisible());
    QVERIFY(!page.input->isRegistedKeyboardNotif());
    // Below the overlay's bottom edge once the keyboard went.
    QCOMPARE(page.barFrame(), QRect(0, 667, 375, 80));
    // Hidden, it no longer follows the keyboard.
    QLineEdit other(page.screen->view());
    // Another field on the screen raises the keyboard while the input is hidden.
    other.show();
    other.setFocus();
    QTRY_VERIFY(page.window.softKeyboard()->isShown());
    // The hidden bar stays put below the edge.
    QCOMPARE(page.barFrame(), QRect(0, 667, 375, 80));
    other.clearFocus();
    // Shown again, it comes back above the keyboard.
    page.input->showSelf();
    // showSelf registers again, so the bar moves back above the keyboard.
    QTRY_COMPARE(page.barFrame(), QRect(0, 667 - 80 - 216, 375, 80));
}

void TestPingFenView::sendHandsOverTheTypedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::newRow("three digits") << "100"
                                  << "100";
    // Only three characters fit, so the fourth is dropped.
    QTest::newRow("a fourth is refused") << "1015"
                                         << "101";
    QTest::newRow("decimal") << "9.5"
                             << "9.5";
    // The letter is refused, because only the keypad's characters are accepted.
    QTest::newRow("letters are not on the keypad") << "8a"
                                                   << "8";
    // An empty field is still handed over, as one empty string.
    QTest::newRow("empty") << ""
                           << "";
}

void TestPingFenView::sendHandsOverTheTypedText()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    Page page;
    page.input->showSelf();
    QVERIFY(Touch::type(page.input->pingFenTextField(), typed));
    QCOMPARE(page.input->pingFenTextField()->text(), sent);
    QVERIFY(Touch::tap(page.input->faSongButton()));
    // The delegate is called exactly once, with the text as the field holds it.
    QCOMPARE(page.scores.sent, QStringList{sent});
    QVERIFY(!page.input->isVisible());
    QVERIFY(!page.window.softKeyboard()->isShown());
}

void TestPingFenView::pasteLongerThanThreeIsRefusedWhole()
{
    Page page;
    page.input->showSelf();
    QLineEdit *field = page.input->pingFenTextField();
    // A four-character paste is refused as a whole, not cut to three.
    QGuiApplication::clipboard()->setText(QStringLiteral("1234"));
    Touch::key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QString());
    // Only the keypad's ASCII digits and separator.
    QGuiApplication::clipboard()->setText(QStringLiteral("\uFF15\u0665"));
    Touch::key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QString());
    // Replacing a selection keeps the limit on the text it gives.
    QVERIFY(Touch::type(field, QStringLiteral("12")));
    Touch::key(Qt::Key_Left, Qt::ShiftModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("34"));
    Touch::key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("134"));
    // With everything selected, "5678" would give four characters, so the paste is refused and
    // "134" stays.
    Touch::key(Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("5678"));
    Touch::key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("134"));
}

void TestPingFenView::tapOnTheDimmedAreaSendsNothing()
{
    Page page;
    page.input->showSelf();
    QVERIFY(Touch::type(page.input->pingFenTextField(), QStringLiteral("95")));
    // A tap on the bar beside the field is part of typing.
    Touch::tap(page.input->textViewBack(), QPoint(5, 40));
    QVERIFY(page.input->isVisible());
    // The dimmed area above the bar closes the input, hands over nothing and drops the keyboard.
    Touch::tapAt(&page.window, QPoint(187, 150));
    QVERIFY(!page.input->isVisible());
    QVERIFY(page.scores.sent.isEmpty());
    QVERIFY(!page.window.softKeyboard()->isShown());
}

void TestPingFenView::showingAgainEmptiesTheField()
{
    Page page;
    page.input->showSelf();
    QVERIFY(Touch::type(page.input->pingFenTextField(), QStringLiteral("77")));
    // Closes the input by tapping the dimmed area.
    Touch::tapAt(&page.window, QPoint(187, 150));
    page.input->showSelf();
    QCOMPARE(page.input->pingFenTextField()->text(), QString());
    // Showing again empties the field and gives it focus for typing.
    QVERIFY(page.input->pingFenTextField()->hasFocus());
    QVERIFY(Touch::type(page.input->pingFenTextField(), QStringLiteral("66")));
    QVERIFY(Touch::tap(page.input->faSongButton()));
    QCOMPARE(page.scores.sent, QStringList{QStringLiteral("66")});
}

void TestPingFenView::tabLooks()
{
    Page page;
    auto *teacher = new pingFenButton(page.screen->view());
    // A 187-wide tab, about half of the default 375 screen.
    teacher->setGeometry(0, 200, 187, 50);
    teacher->pingfenTitle()->setText(QStringLiteral("评分老师"));
    teacher->pingfenNumber()->setText(QStringLiteral("3"));
    teacher->show();
    QSignalSpy taps(teacher, &Button::clicked);
    // Title, number and underline split the 50 height as 5 to 25, 25 to 45 and the bottom row at
    // 49.
    QCOMPARE(teacher->pingfenTitle()->geometry(), QRect(0, 5, 187, 20));
    QCOMPARE(teacher->pingfenNumber()->geometry(), QRect(0, 25, 187, 20));
    QCOMPARE(teacher->pingfenLine()->geometry(), QRect(0, 49, 187, 1));
    const QColor grey = QColor::fromRgbF(0.682f, 0.682f, 0.682f);
    const QColor chosen = QColor::fromRgbF(0.933f, 0.416f, 0.447f);
    QCOMPARE(teacher->pingfenTitle()->textColor(), grey);
    QCOMPARE(teacher->pingfenNumber()->textColor(), grey);
    QCOMPARE(teacher->pingfenLine()->box().background, grey);
    // changeColor(true) turns title, number and underline to the chosen colour, and false turns
    // them back to grey.
    teacher->changeColor(true);
    QCOMPARE(teacher->pingfenTitle()->textColor(), chosen);
    QCOMPARE(teacher->pingfenNumber()->textColor(), chosen);
    QCOMPARE(teacher->pingfenLine()->box().background, chosen);
    teacher->changeColor(false);
    QCOMPARE(teacher->pingfenLine()->box().background, grey);
    // A tap on the title or the number is the tab's.
    QVERIFY(Touch::tap(teacher, QPoint(90, 15)));
    QVERIFY(Touch::tap(teacher, QPoint(90, 35)));
    QCOMPARE(taps.size(), 2);
}

void TestPingFenView::grab_data()
{
    layout_data();
}

void TestPingFenView::grab()
{
    QFETCH(QSizeF, screen);
    Page page(screen);
    const int w = int(screen.width());
    auto *teacher = new pingFenButton(page.screen->view());
    auto *student = new pingFenButton(page.screen->view());
    teacher->setGeometry(0, 200, w / 2, 50);
    // The student tab takes w - w / 2, so an odd width is fully covered: at 375, 187 + 188.
    student->setGeometry(w / 2, 200, w - w / 2, 50);
    teacher->pingfenTitle()->setText(QStringLiteral("评分老师"));
    teacher->pingfenNumber()->setText(QStringLiteral("3"));
    student->pingfenTitle()->setText(QStringLiteral("评分学生"));
    student->pingfenNumber()->setText(QStringLiteral("25"));
    // The teacher tab is shown selected, as on the page.
    teacher->changeColor(true);
    teacher->show();
    student->show();
    Shots::save(&page.window, "rating", QStringLiteral("tabs-%1").arg(w));
    page.input->showSelf();
    QVERIFY(Touch::type(page.input->pingFenTextField(), QStringLiteral("9.5")));
    Shots::save(&page.window, "rating", QStringLiteral("input-%1").arg(w));
}

QTEST_MAIN(TestPingFenView)
#include "tst_pingfenview.moc"
