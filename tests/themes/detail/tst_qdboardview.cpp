/*
 * Tests for the comment board of the theme detail page. Each test builds a Stage signed in as user
 * 3003, opens theme 501, taps the bar's second icon to bring up the board, and waits for the
 * board's text view to take the keyboard. The tests then drive the board with simulated keys,
 * pastes and taps. They check where it docks at two widths, how the send button's state and colour
 * follow the text, the 198-unit limit, how the text row grows, the switch to voice mode and back,
 * and that a tap on the backdrop closes the board and clears it.
 */
#include "themes/detail/QDBoardView.h"

#include "../ThemePageStage.h"

#include "kit/form/QDTextView.h"
#include "kit/ui/IconButtonView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"

#include "Shots.h"
#include "Touch.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

using ThemePageTest::Stage;

namespace {

// Opens the board with the bar's comment button, as a user does.
QDBoardView *openBoard(Stage &stage)
{
    // The tap goes to a window point rather than straight to the widget, so it is hit-tested as a
    // real touch would be. The board is read from the page only after the tap.
    Touch::tapAt(stage.window.get(), Touch::windowPoint(stage.page->detailsBottomButton()->icon_Two()));
    return stage.page->qdBoardView();
}

// The page of theme 501 loaded and its board taking the keyboard; nullptr when either fails.
QDBoardView *boardOnTheTheme(Stage &stage)
{
    stage.open(QStringLiteral("501"));
    // A page that never loads returns before any tap, so callers fail on QVERIFY(board) instead of
    // using a null board.
    if (!stage.loaded(5))
        return nullptr;
    QDBoardView *board = openBoard(stage);
    // qWaitFor polls for up to 3000 ms. A board that never gains focus is reported as nullptr
    // rather than returned half-ready.
    return QTest::qWaitFor([&] { return board->textView()->hasFocus(); }, 3000) ? board : nullptr;
}

} // namespace

class TestQDBoardView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Animations stay off for the whole case, so positions and sizes are final when they are read.
    void initTestCase() { Animations::setEnabled(false); }

    // The same docking checks run once at 375 and once at 320 points wide.
    void docksOnTheKeyboard_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::newRow("375") << 375.0;
        QTest::newRow("320") << 320.0;
    }
    void docksOnTheKeyboard()
    {
        QFETCH(qreal, width);
        Stage stage(QStringLiteral("3003"), width);
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        QDBoardView *board = openBoard(stage);
        QTRY_VERIFY(board->textView()->hasFocus());
        // In the page (under the 64-point bars): H - textHeight - keyboard - 64.
        QTRY_COMPARE(board->y(), int(ScreenMetrics::H() - 44 - 216 - 64));
        QCOMPARE(board->height(), 44);
        // With the text still empty, the send button must be disabled and grey.
        QVERIFY(!board->btn_sendOut()->isEnabled());
        QCOMPARE(board->btn_sendOut()->backgroundColor(), QDBoardView::Style::grey);
        // The text background sits 4 points down and is 36 high, which leaves 4 points below it in
        // the 44-point board. Its width is width - 98: 277 at 375 and 222 at 320.
        QCOMPARE(board->textBackView()->geometry(), QRectF(39, 4, width - 98, 36).toRect());
        Shots::save(stage.window.get(), "detail", QStringLiteral("board-typing-%1").arg(int(width)));
    }

    void textLimitAndReturn()
    {
        Stage stage(QStringLiteral("3003"));
        QDBoardView *board = boardOnTheTheme(stage);
        QVERIFY(board);
        ThemePageTest::commit(board->textView(), QStringLiteral("好"));
        QCOMPARE(board->text(), QStringLiteral("好"));
        QVERIFY(board->btn_sendOut()->isEnabled());
        // A single committed character is enough to enable sending and turn the button pink.
        QCOMPARE(board->btn_sendOut()->backgroundColor(), QDBoardView::Style::pink);
        // Return neither breaks the line nor sends.
        Touch::key(Qt::Key_Return);
        QCOMPARE(board->text(), QStringLiteral("好"));
        // No request with either action may go out within 100 ms of the Return key.
        QVERIFY(stage.fixture.nothingSentFor(RequestMatch::actions({"2020", "2020-1"}), 100));
        // A paste that would make 199 units keeps the first 198.
        QGuiApplication::clipboard()->setText(QString(198, QLatin1Char('a')));
        Touch::key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(board->text().size(), 198);
        // The pasted run is cut at the end, so the one earlier character plus 197 of the 198
        // pasted ones makes 198.
        QCOMPARE(board->text(), QStringLiteral("好") + QString(197, QLatin1Char('a')));
        // The toast can appear after the paste returns, so the test retries until it is listed.
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("输入字数不能超过198")));
        // 198 units are accepted as they are.
        Touch::key(Qt::Key_Backspace);
        Touch::key(Qt::Key_B);
        // Backspace leaves 197 units, so the typed B brings the text to exactly 198, and that
        // count is kept.
        QCOMPARE(board->text().size(), 198);
    }

    void textRowGrowsToItsLimit()
    {
        Stage stage(QStringLiteral("3003"));
        QDBoardView *board = boardOnTheTheme(stage);
        QVERIFY(board);
        // The bottom edge is noted before the paste, so the check below can show that the board
        // grew upward.
        const int bottom = board->geometry().bottom();
        QCOMPARE(board->textView()->height(), 34);
        // 120 copies of one character are enough to push the text view to its tallest.
        QGuiApplication::clipboard()->setText(QString(120, QChar(0x753B)));
        Touch::key(Qt::Key_V, Qt::ControlModifier);
        // The text view grows from 34 to 80. Its background is 2 taller (82), and the board adds 4
        // above and 4 below (90), the same margins as the 36-high background in the 44-high board.
        QCOMPARE(board->textView()->height(), 80);
        QCOMPARE(board->textBackView()->height(), 82);
        QCOMPARE(board->textHeight(), 90.0f);
        QCOMPARE(board->height(), 90);
        QCOMPARE(board->geometry().bottom(), bottom);
        Shots::save(stage.window.get(), "detail", "board-grown-375");
    }

    void voiceModeKeepsTheText()
    {
        Stage stage(QStringLiteral("3003"));
        QDBoardView *board = boardOnTheTheme(stage);
        QVERIFY(board);
        ThemePageTest::commit(board->textView(), QStringLiteral("好看"));
        // A tap on the sound label switches to voice mode. The text view is hidden, and sending is
        // disabled even though text was typed.
        QVERIFY(Touch::tap(board->lbl_soundRecording()));
        QVERIFY(board->isSound());
        QVERIFY(board->btn_input()->isVisible());
        QVERIFY(!board->textView()->isVisible());
        QVERIFY(!board->btn_sendOut()->isEnabled());
        // The 44-point bar on the page's bottom edge.
        QTRY_COMPARE(board->geometry().bottom() + 1, int(ScreenMetrics::H() - 64));
        Shots::save(stage.window.get(), "detail", "board-voice-375");
        // A second tap on the same label toggles back, and the earlier text and the enabled send
        // button return.
        QVERIFY(Touch::tap(board->lbl_soundRecording()));
        QVERIFY(!board->isSound());
        QVERIFY(board->textView()->isVisible());
        QCOMPARE(board->text(), QStringLiteral("好看"));
        QVERIFY(board->btn_sendOut()->isEnabled());
    }

    void backdropTapClosesAndClears()
    {
        Stage stage(QStringLiteral("3003"));
        QDBoardView *board = boardOnTheTheme(stage);
        QVERIFY(board);
        ThemePageTest::commit(board->textView(), QStringLiteral("好"));
        // The point is near the top of the window, far above the docked board, so the tap lands on
        // the backdrop.
        Touch::tapAt(stage.window.get(), QPoint(180, 120));
        QTRY_VERIFY(!board->textView()->hasFocus());
        // Closing through the backdrop empties the text and hides the backdrop view too.
        QCOMPARE(board->text(), QString());
        QVERIFY(!stage.page->qdBoardBackView()->isVisible());
    }
};

QTEST_MAIN(TestQDBoardView)
#include "tst_qdboardview.moc"
