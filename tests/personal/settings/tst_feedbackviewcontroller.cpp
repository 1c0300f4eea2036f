/*
 * Drives the feedback form the way a user would and checks what it shows and what it sends to the
 * local server under action "8002". Typing goes through touch helpers, committed input-method text
 * or the soft keyboard, and submitting is a tap on the right bar button. The tests then check the
 * counter, the placeholder, keyboard focus, where navigation lands and the sent parameters. Each
 * test calls open() for a fresh stage, and cleanup() tears it down again. Data-driven rows rerun
 * the touch-sensitive cases at widths of 375 and 320.
 */
#include "ScreenStage.h"
#include "Shots.h"
#include "Touch.h"
#include "TouchChecks.h"
#include "Transitions.h"
#include "Waits.h"

#include "personal/settings/FeedbackViewController.h"
#include "platform/ui/Animations.h"
#include "platform/ui/SoftKeyboard.h"

#include <QInputMethodEvent>
#include <QTest>

namespace {
// The signed-in user of every stage; textIsSentAsTyped expects it back as the "UserID" parameter
// of the sent request.
const QString kFeedbackUser = QStringLiteral("10086");
}

// The feedback form typed into as a user types, against the local server's "8002".
class TestFeedbackViewController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    // Qt Test calls this after every test function, so no stage outlives its test; m_form is
    // cleared first because it points at a controller held by the stage being reset.
    void cleanup()
    {
        m_form = nullptr;
        m_stage.reset();
    }

    void counterStartsWithoutTheMeasureWord();
    void limitCountsUtf16Units_data();
    void limitCountsUtf16Units();
    void returnKeyClosesTheKeyboard();
    void aSwipeCalledOffKeepsTheTextBeingTyped_data();
    void aSwipeCalledOffKeepsTheTextBeingTyped();
    void textIsSentAsTyped();
    void blankTextIsRefused();
    void aDoubleTapOnSubmitSendsOnce();
    void failureKeepsTheText_data();
    void failureKeepsTheText();
    void grabs_data();
    void grabs();

private:
    FeedbackViewController *open(qreal width = 375);
    void tapSubmit() { TouchChecks::tap(m_form->rightBarButton()); }
    QString text() const { return m_form->textView()->toPlainText(); }

    std::unique_ptr<ScreenStage> m_stage;
    FeedbackViewController *m_form = nullptr;
};

// Replaces any earlier stage. A ScreenStageHost is pushed under the form, without animation, so
// that an accepted submit or a completed back swipe has a controller to return to; the form ends
// up on top.
FeedbackViewController *TestFeedbackViewController::open(qreal width)
{
    m_stage = std::make_unique<ScreenStage>(kFeedbackUser, width);
    auto *below = new ScreenStageHost;
    m_stage->nav->pushViewController(below, false);
    m_form = new FeedbackViewController;
    m_stage->nav->pushViewController(m_form, false);
    return m_form;
}

void TestFeedbackViewController::counterStartsWithoutTheMeasureWord()
{
    open();
    // The untouched counter has no "个" before "字", while every later count has it.
    QCOMPARE(m_form->counterLabel()->text(), QStringLiteral("还可输入198字"));
    QVERIFY(m_form->placeholderLabel()->isVisible());
    TouchChecks::type(m_form->textView(), QStringLiteral("a"));
    QCOMPARE(m_form->counterLabel()->text(), QStringLiteral("还可输入197个字"));
    QVERIFY(!m_form->placeholderLabel()->isVisible());
}

void TestFeedbackViewController::limitCountsUtf16Units_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("counter");
    // Rows give the committed text, the text then typed at the end, what must remain and the
    // counter. 0x753B is one UTF-16 unit, so 198 of them fill the form; 190 of them plus 20 'y'
    // keep just 8 'y' (190 + 8 = 198), and U+1F3A8 is a surrogate pair, so 197 + 2 = 199 would
    // pass the limit and the whole pair is refused, leaving 1.
    const QString full(198, QChar(0x753B));
    QTest::newRow("198 typed, the 199th refused") << full << "x" << full << "还可输入0个字";
    QTest::newRow("a paste past the limit keeps its first 198")
        << QString(190, QChar(0x753B)) << QString(20, QLatin1Char('y'))
        << QString(190, QChar(0x753B)) + QString(8, QLatin1Char('y')) << "还可输入0个字";
    // A character outside the basic plane counts two and is never split.
    QTest::newRow("a pair on the limit is not split")
        << QString(197, QChar(0x753B)) << QStringLiteral("\U0001F3A8") << QString(197, QChar(0x753B))
        << "还可输入1个字";
}

void TestFeedbackViewController::limitCountsUtf16Units()
{
    QFETCH(QString, first);
    QFETCH(QString, then);
    QFETCH(QString, kept);
    QFETCH(QString, counter);
    open();
    QVERIFY(Touch::commit(m_form->textView(), first));
    QCOMPARE(text(), first);
    // Typing on at the end, without tapping the text again.
    m_form->textView()->moveCursor(QTextCursor::End);
    // A bare QInputMethodEvent carrying only a commit string is sent to the focus widget, so the
    // extra text arrives as a keyboard commit at the end cursor, the path the length limit must
    // catch.
    QInputMethodEvent more;
    more.setCommitString(then);
    QApplication::sendEvent(QApplication::focusWidget(), &more);
    QCOMPARE(text(), kept);
    QCOMPARE(m_form->counterLabel()->text(), counter);
}

void TestFeedbackViewController::returnKeyClosesTheKeyboard()
{
    open();
    TouchChecks::type(m_form->textView(), QStringLiteral("ab"));
    // Return closes the keyboard instead of adding a line: the text is still "ab" and focus has
    // left the text view, while the placeholder stays hidden because text remains.
    Touch::key(Qt::Key_Return);
    QCOMPARE(text(), QStringLiteral("ab"));
    QVERIFY(!m_form->textView()->hasFocus());
    QVERIFY(!m_form->placeholderLabel()->isVisible());
    // Emptied, and the keyboard closed by a touch beside the text: the placeholder comes back.
    TouchChecks::tap(m_form->textView());
    Touch::key(Qt::Key_Backspace);
    Touch::key(Qt::Key_Backspace);
    QCOMPARE(text(), QString());
    // The point 80 px below the counter label lies beside the text view; after the two backspaces
    // the text is empty, so losing focus there must bring the placeholder back.
    Touch::tapAt(m_stage->window.get(), Touch::windowPoint(m_form->counterLabel()) + QPoint(0, 80));
    QTRY_VERIFY(!m_form->textView()->hasFocus());
    QVERIFY(m_form->placeholderLabel()->isVisible());
}

void TestFeedbackViewController::aSwipeCalledOffKeepsTheTextBeingTyped_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << 375.0;
    QTest::newRow("320") << 320.0;
}

// A back swipe begun beside the text and called off leaves the text being typed as it was: its
// focus and keyboard stay, and typing goes on. A tap there still closes the keyboard.
void TestFeedbackViewController::aSwipeCalledOffKeepsTheTextBeingTyped()
{
    QFETCH(qreal, width);
    open(width);
    const Transitions::AnimationsFor switched(true);
    SoftKeyboard *keyboard = m_stage->window->softKeyboard();
    QVERIFY(Touch::tap(m_form->textView()));
    QTRY_VERIFY(keyboard->isShown());
    QVERIFY(Touch::typeOnKeys(m_stage->window.get(), QStringLiteral("ab")));

    const int y = Touch::windowPoint(m_form->counterLabel()).y() + 80;
    // The drag starts 4 px from the left edge and covers a fifth of the width (75 px at 375, 64 px
    // at 320), and the finger lifts without finishing the back swipe; the checks below show that
    // the form is still on top with its focus and keyboard.
    Touch::drag(m_stage->window.get(), QPoint(4, y), QPoint(4 + int(width) / 5, y), 12, 16);
    QTRY_VERIFY(!m_stage->nav->isInTransition());
    QCOMPARE(m_stage->nav->topViewController(), m_form);
    QVERIFY(m_form->textView()->hasFocus());
    QVERIFY(keyboard->isShown());
    QVERIFY(Touch::typeOnKeys(m_stage->window.get(), QStringLiteral("c")));
    QCOMPARE(text(), QStringLiteral("abc"));

    // Same row as the swipe but mid-screen: a plain tap there still closes the keyboard.
    Touch::tapAt(m_stage->window.get(), QPoint(int(width) / 2, y));
    QTRY_VERIFY(!keyboard->isShown());
    QVERIFY(!m_form->textView()->hasFocus());
}

void TestFeedbackViewController::textIsSentAsTyped()
{
    open();
    // Leading and trailing spaces go out unchanged in "ReportMsg"; only all-blank text is refused,
    // as blankTextIsRefused shows.
    TouchChecks::type(m_form->textView(), QStringLiteral("  x "));
    tapSubmit();
    QTRY_COMPARE(m_stage->sent(QStringLiteral("8002")).size(), 1);
    QCOMPARE(m_stage->sent(QStringLiteral("8002")).first().param(),
             (QVariantMap{{"ReportMsg", "  x "}, {"UserID", kFeedbackUser}}));
    // Accepted: back where the form was opened from.
    QTRY_VERIFY(m_stage->nav->topViewController() != m_form);
}

void TestFeedbackViewController::aDoubleTapOnSubmitSendsOnce()
{
    open();
    // The opinion is answered 1.5 s late: the second tap comes while it is still out.
    m_stage->fixture.server().setSlowDelay(1500);
    // With a 1500 ms delay the reply is still out when the double tap's second tap lands. The
    // button must then be disabled; the 5000 ms wait covers the delayed acceptance, and the 300 ms
    // hold proves that no second request follows late.
    m_stage->fixture.server().setFault(QStringLiteral("8002"), LocalServer::Fault::Slow);
    TouchChecks::type(m_form->textView(), QStringLiteral("ok"));
    QVERIFY(Touch::doubleTap(m_form->rightBarButton()));
    QTRY_COMPARE(m_stage->sent(QStringLiteral("8002")).size(), 1);
    QVERIFY(!m_form->rightBarButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(m_stage->nav->topViewController() != m_form, 5000);
    QVERIFY(Waits::holdsFor(300, [&] { return m_stage->sent(QStringLiteral("8002")).size() == 1; }));
}

void TestFeedbackViewController::blankTextIsRefused()
{
    open();
    // Submitting with empty text and then with "   " both raise the same alert, and the alert is
    // dismissed through button 0 before typing. Nothing may reach "8002" within 300 ms.
    tapSubmit();
    QTRY_VERIFY(m_stage->alert(QStringLiteral("请输入意见反馈")));
    QVERIFY(Touch::tap(m_stage->alert(QStringLiteral("请输入意见反馈"))->buttonAtIndex(0)));
    TouchChecks::type(m_form->textView(), QStringLiteral("   "));
    tapSubmit();
    QTRY_VERIFY(m_stage->alert(QStringLiteral("请输入意见反馈")));
    QVERIFY(m_stage->fixture.nothingSentFor(RequestMatch::action("8002"), 300));
}

void TestFeedbackViewController::failureKeepsTheText_data()
{
    // A transport failure (the server closes without replying) shows "操作失败", while a reply with
    // code "10001" shows no alert. In both cases the form stays on top with its text, and the
    // button works again.
    QTest::addColumn<bool>("transportFails");
    QTest::addColumn<bool>("alerts");
    QTest::newRow("no connection") << true << true;
    QTest::newRow("refused") << false << false;
}

void TestFeedbackViewController::failureKeepsTheText()
{
    QFETCH(bool, transportFails);
    QFETCH(bool, alerts);
    open();
    if (transportFails)
        m_stage->fixture.server().setFault(QStringLiteral("8002"), LocalServer::Fault::CloseWithoutReply);
    else
        m_stage->fixture.server().setReply(QStringLiteral("8002"),
                                           QByteArray("{\"Code\":\"10001\",\"Value\":\"\"}"));
    QVERIFY(Touch::commit(m_form->textView(), QStringLiteral("希望多一些色彩课")));
    tapSubmit();
    QTRY_COMPARE(m_stage->sent(QStringLiteral("8002")).size(), 1);
    // The reply must be fully handled before checking the alert, or an absent alert could only
    // mean the reply had not arrived yet.
    QTRY_VERIFY(Waits::repliesHandled());
    QTRY_COMPARE(m_stage->alert(QStringLiteral("操作失败")) != nullptr, alerts);
    QCOMPARE(m_stage->nav->topViewController(), m_form);
    QCOMPARE(text(), QStringLiteral("希望多一些色彩课"));
    // Answered: "提交" takes taps again.
    QVERIFY(m_form->rightBarButton()->isEnabled());
}

void TestFeedbackViewController::grabs_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << qreal(375);
    QTest::newRow("320") << qreal(320);
}

void TestFeedbackViewController::grabs()
{
    QFETCH(qreal, width);
    // Screenshots are taken only when TAMOR_SHOTS is set; they are saved under "settings" as
    // feedback-375 or feedback-320.
    if (qEnvironmentVariableIsEmpty("TAMOR_SHOTS"))
        QSKIP("TAMOR_SHOTS not set");
    open(width);
    QVERIFY(Touch::commit(m_form->textView(), QStringLiteral("希望能多一些色彩静物的教学视频，谢谢！")));
    Shots::save(m_stage->window.get(), QStringLiteral("settings"),
                QStringLiteral("feedback-%1").arg(int(width)));
}

QTEST_MAIN(TestFeedbackViewController)
#include "tst_feedbackviewcontroller.moc"
