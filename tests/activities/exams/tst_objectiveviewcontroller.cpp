// The objective test against the sample paper (10 questions of 10 points, 600 s) and small papers
// of its own: the header and countdown, answering and moving between questions, the score handed
// in, and the one hand-in at a time.
#include "ExamTestKit.h"
#include "HeldClock.h"
#include "Shots.h"
#include "Waits.h"

#include "activities/exams/ObjectiveScorllerChildView.h"
#include "activities/exams/ObjectiveTopMessageView.h"
#include "activities/exams/ObjectiveViewController.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Delay.h"
#include "platform/ui/RadioButton.h"

#include <QtTest>
#include <optional>

using namespace ExamTestKit;

namespace {
// A paper of answers.size() questions, each worth fraction, whose right answer is answers[i].
QByteArray objectivePaper(const QString &answers, const QString &fraction, int setTime)
{
    // Each question is built as a map holding a 1-based ID, the given fraction, a numbered stem, a
    // one-letter answer and four options, so every question in these papers has the same shape.
    QVariantList questions;
    for (int i = 0; i < answers.size(); ++i) {
        QVariantList options;
        // Options are always A, B, C, D in this order, so the option index 0..3 that answer() taps
        // maps to A..D.
        for (const QString &letter : {"A", "B", "C", "D"})
            options << QVariantMap{{"QueWord", letter}, {"QueOptions", QStringLiteral("选项%1").arg(letter)}};
        questions << QVariantMap{{"ID", QString::number(i + 1)},
                                 {"Fraction", fraction},
                                 {"QueName", QStringLiteral("第%1题的题干").arg(i + 1)},
                                 {"QueAnswer", answers.mid(i, 1)},
                                 {"OptionsList", options}};
    }
    // Count follows the answer string's length, while AllFraction is fixed at 10 whatever the
    // fraction is, so no test on these papers checks the header total.
    return examReply({{"Count", int(answers.size())},
                      {"AllFraction", 10},
                      {"SetTime", setTime},
                      {"TestPapersQueList", questions}});
}
} // namespace

class TestObjectiveViewController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    // Dropping the stage after each test closes the screen and its server, so each test starts
    // from a fresh stage.
    void cleanup() { m_stage.reset(); }
    void headerCountsDownFromTheTimeAllowed();
    void timeFormat_data();
    void timeFormat();
    void answersCountOncePerQuestionAndScore();
    void scoreIsTruncated_data();
    void scoreIsTruncated();
    void handInBeforeThePaperLoadsDoesNothing();
    void timeUpReplacesTheHandInPromptAndSendsOnce();
    void timeUpLeaveSendsNothing();
    void refusedHandInLeavesTheScreen();
    void noTimeAllowedRunsNoCountdown_data();
    void noTimeAllowedRunsNoCountdown();
    void edgeQuestionsOnlyToastAndMovesPauseTheButtons();
    void backLeavesWithoutHandingIn_data();
    void backLeavesWithoutHandingIn();
    void calledOffBackSwipeKeepsTheTimeRunning();
    void unusablePaperShowsTheToast();
    void looksAt375And320();

private:
    // With an empty paper the 5110 reply is left as the server's own, which is the sample paper of
    // 10 questions. The reply is set before the push so the screen's first load gets it, and
    // m_successes is zeroed before the screen can report a hand-in.
    ObjectiveViewController *open(const QByteArray &paper = {}, qreal width = 375)
    {
        m_stage = std::make_unique<ScreenStage>(kStudent, width);
        if (!paper.isEmpty())
            m_stage->fixture.server().setReply(QStringLiteral("5110"), paper);
        signIn(kStudent);
        auto *screen = new ObjectiveViewController;
        screen->setNavTitle(QStringLiteral("几何体结构 第1套"));
        screen->setQuestionsID(QStringLiteral("OBJ501"));
        screen->setSuccess([this] { ++m_successes; });
        m_successes = 0;
        m_stage->nav->pushViewController(screen, false);
        return screen;
    }
    // QList::value gives a null pointer for an index out of range, and qobject_cast of null is
    // null, so a missing page comes back as nullptr rather than crashing.
    ObjectiveScorllerChildView *page(ObjectiveViewController *screen, int index)
    {
        return qobject_cast<ObjectiveScorllerChildView *>(
            screen->bottomScrollerView()->viewArray().value(index));
    }
    // Chooses option (0 = A) on the current question.
    void answer(ObjectiveViewController *screen, int option)
    {
        ObjectiveScorllerChildView *current = page(screen, screen->scrollerIndex());
        QVERIFY(current);
        // The page's option buttons may appear after the paper arrives, so this waits until the
        // wanted option exists before tapping it.
        QTRY_VERIFY(current->buttons().size() > option);
        QVERIFY(Touch::tap(current->buttons().at(option)));
    }
    void move(ObjectiveViewController *screen, bool next)
    {
        QVERIFY(Touch::tap(next ? screen->nextQuestionButton() : screen->onQuestionButton()));
        // Both move buttons stay disabled for 0.4 s after a tap (see
        // edgeQuestionsOnlyToastAndMovesPauseTheButtons), so the wait lets the next move() be
        // taken rather than swallowed.
        Delay::fastForward(0.4);
    }
    // Returns null when the bar button can't be tapped, and otherwise whatever prompt the screen
    // has open, which is itself null while no paper has loaded.
    AlertView *handInPrompt(ObjectiveViewController *screen)
    {
        if (!Touch::tap(screen->rightBarButton()))
            return nullptr;
        return screen->openPrompt();
    }
    std::unique_ptr<ScreenStage> m_stage;
    int m_successes = 0;
};

void TestObjectiveViewController::headerCountsDownFromTheTimeAllowed()
{
    ObjectiveViewController *screen = open();
    ObjectiveTopMessageView *header = screen->topMessageView();
    // QTRY because the paper arrives asynchronously. The sample has 10 questions of 10 points and
    // 600 s, so it shows 共10题, 100 points and 00:10:00, and one tick leaves 599 s.
    QTRY_COMPARE(header->centerTitle()->text(), QStringLiteral("共10题"));
    QCOMPARE(header->allFractionTitle()->text(), QStringLiteral("(总分100分)"));
    QCOMPARE(header->rightTimeLable()->text(), QStringLiteral("00:10:00"));
    QVERIFY(header->isCounting());
    header->tick();
    QCOMPARE(header->rightTimeLable()->text(), QStringLiteral("00:09:59"));
    // The texts sit side by side, the time ending 10 from the right edge.
    QVERIFY(header->allFractionTitle()->x() >= header->centerTitle()->geometry().right());
    // QRect::right() is left + width - 1, so adding 1 gives the label's true right edge, which
    // must sit 10 from the header's width.
    QCOMPARE(header->rightTimeLable()->geometry().right() + 1, header->width() - 10);
    QCOMPARE(page(screen, 0)->titleLabel()->text(), QStringLiteral("1、素描中“三大面”指的是？(10分)"));
    QCOMPARE(page(screen, 0)->buttons().size(), 4);
    QCOMPARE(page(screen, 0)->buttons().at(1)->title(), QStringLiteral("B、亮面、明暗交界线、反光"));
}

void TestObjectiveViewController::timeFormat_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    // 5400 s is 1 h 30 min; 36061 s is 10 h, 1 min and 1 s, so hours above 9 keep both digits.
    QTest::newRow("90 minutes") << 5400 << "01:30:00";
    QTest::newRow("ten minutes") << 600 << "00:10:00";
    QTest::newRow("one short") << 599 << "00:09:59";
    QTest::newRow("zero") << 0 << "00:00:00";
    QTest::newRow("over ten hours") << 36061 << "10:01:01";
}

void TestObjectiveViewController::timeFormat()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(ObjectiveTopMessageView::TimeformatFromSeconds(seconds), text);
}

void TestObjectiveViewController::answersCountOncePerQuestionAndScore()
{
    // Answers of the sample paper: A B C C B C A D B A.
    ObjectiveViewController *screen = open();
    // Four questions end up answered and right: Q1 A, Q2 B (after changing from C), Q5 B and Q4 C.
    // That gives 4 × 10 = 40 points and the "4题" in the prompt.
    QTRY_COMPARE(screen->questionCount(), 10);
    answer(screen, 0); // Q1 A, right
    move(screen, true);
    answer(screen, 2); // Q2 C, wrong...
    answer(screen, 1); // ...changed to B, right: still one answer
    move(screen, true);
    move(screen, true);
    move(screen, true);
    // Three moves from Q2 (index 1) reach index 4, which is Q5.
    QCOMPARE(screen->scrollerIndex(), 4);
    answer(screen, 1); // Q5 B, right
    move(screen, false);
    QCOMPARE(screen->scrollerIndex(), 3);
    answer(screen, 2); // Q4 C, right
    // At index 3 the pager is scrolled exactly three page widths.
    QCOMPARE(screen->bottomScrollerView()->contentOffset().x(), screen->bottomScrollerView()->width() * 3.0);
    AlertView *prompt = handInPrompt(screen);
    QVERIFY(prompt);
    QCOMPARE(prompt->title(), QStringLiteral("温馨提示"));
    QCOMPARE(prompt->message(), QStringLiteral("您已回答了4题(共10题)"));
    QCOMPARE(prompt->buttonTitleAtIndex(0), QStringLiteral("交卷"));
    QCOMPARE(prompt->buttonTitleAtIndex(1), QStringLiteral("继续答题"));
    // Going on keeps the time running.
    QVERIFY(Touch::tap(prompt->buttonAtIndex(1)));
    QVERIFY(screen->topMessageView()->isCounting());
    prompt = handInPrompt(screen);
    QVERIFY(prompt);
    QVERIFY(Touch::tap(prompt->buttonAtIndex(0)));
    // The send is asynchronous, so QTRY waits for exactly one request with action 5131, whose
    // parameters carry the truncated score as text with the paper and user IDs.
    QTRY_COMPARE(m_stage->sent("5131").size(), 1);
    QCOMPARE(examParam(m_stage->sent("5131").first()),
             QVariantMap({{"Fraction", "40"}, {"TestPapersID", "OBJ501"}, {"UserID", kStudent}}));
    // After a successful hand-in the screen pops back to the host and the success callback runs
    // once.
    QTRY_COMPARE(m_stage->nav->topViewController(), m_stage->host);
    QCOMPARE(m_successes, 1);
}

void TestObjectiveViewController::scoreIsTruncated_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("sent");
    // With 2.5 points a question: 2 right give 5.0, sent as "5"; 3 right give 7.5, sent as "7" and
    // not rounded up to 8; none gives "0".
    QTest::newRow("two of 2.5") << 2 << "5";
    QTest::newRow("three of 2.5") << 3 << "7";
    QTest::newRow("none") << 0 << "0";
}

void TestObjectiveViewController::scoreIsTruncated()
{
    QFETCH(int, right);
    QFETCH(QString, sent);
    ObjectiveViewController *screen =
        open(objectivePaper(QStringLiteral("AAAA"), QStringLiteral("2.5"), 600));
    QTRY_COMPARE(screen->questionCount(), 4);
    // The first right questions get A, the rest a wrong B.
    for (int q = 0; q < 4; ++q) {
        // Option 0 is A, the right answer to every question here; option 1 is B, always wrong.
        answer(screen, q < right ? 0 : 1);
        // No move after the fourth question, since that tap would only raise the last-question
        // toast.
        if (q < 3)
            move(screen, true);
    }
    // OverallScore keeps the fraction (7.5 for three right); only the value sent is truncated.
    QCOMPARE(screen->OverallScore(), 2.5 * right);
    AlertView *prompt = handInPrompt(screen);
    QVERIFY(prompt);
    QVERIFY(Touch::tap(prompt->buttonAtIndex(0)));
    QTRY_COMPARE(m_stage->sent("5131").size(), 1);
    QCOMPARE(examParam(m_stage->sent("5131").first()).value("Fraction").toString(), sent);
}

void TestObjectiveViewController::handInBeforeThePaperLoadsDoesNothing()
{
    m_stage = std::make_unique<ScreenStage>(kStudent);
    // Stall keeps the 5110 request unanswered, so the paper never loads during this test.
    m_stage->fixture.server().setFault(QStringLiteral("5110"), LocalServer::Fault::Stall);
    signIn(kStudent);
    auto *screen = new ObjectiveViewController;
    screen->setQuestionsID(QStringLiteral("OBJ501"));
    m_stage->nav->pushViewController(screen, false);
    // Waiting for the load request to be sent makes the tap below land while that load is still
    // outstanding.
    QTRY_COMPARE(m_stage->sent("5110").size(), 1);
    QVERIFY(Touch::tap(screen->rightBarButton()));
    QVERIFY(!screen->openPrompt());
    // Besides no prompt opening, no 5131 request may go out within 200 ms and the countdown must
    // not have started.
    QVERIFY(m_stage->fixture.nothingSentFor(RequestMatch::action("5131"), 200));
    QVERIFY(m_stage->sent("5131").isEmpty());
    QVERIFY(!screen->topMessageView()->isCounting());
}

void TestObjectiveViewController::timeUpReplacesTheHandInPromptAndSendsOnce()
{
    m_stage.reset();
    // Two questions of 5 points with 2 s allowed. The 400 ms slow reply to 5131 keeps the first
    // hand-in in flight while the second confirm is tapped.
    ObjectiveViewController *screen = open(objectivePaper(QStringLiteral("AB"), QStringLiteral("5"), 2));
    m_stage->fixture.server().setFault(QStringLiteral("5131"), LocalServer::Fault::Slow);
    m_stage->fixture.server().setSlowDelay(400);
    QTRY_COMPARE(screen->questionCount(), 2);
    answer(screen, 0);
    QPointer<AlertView> handIn = handInPrompt(screen);
    QVERIFY(handIn);
    // The first tick leaves 1 s, so the hand-in prompt must still be open.
    screen->topMessageView()->tick();
    QVERIFY(handIn && !handIn->isDismissing()); // one second left: still open
    // The second tick reaches 0. The countdown stops, the time-up alert becomes the screen's open
    // prompt, and the earlier hand-in prompt is dismissed.
    screen->topMessageView()->tick();
    QCOMPARE(screen->topMessageView()->rightTimeLable()->text(), QStringLiteral("00:00:00"));
    QVERIFY(!screen->topMessageView()->isCounting());
    AlertView *timeUp = m_stage->alert(QStringLiteral("考试结束,确定交卷?"));
    QVERIFY(timeUp);
    QCOMPARE(screen->openPrompt(), timeUp);
    QVERIFY(!handIn || handIn->isDismissing());
    QCOMPARE(timeUp->buttonTitleAtIndex(1), QStringLiteral("不交卷"));
    // Button 0 confirms the time-up hand-in.
    QVERIFY(Touch::tap(timeUp->buttonAtIndex(0)));
    // A second confirm while the first is out sends nothing.
    AlertView *again = handInPrompt(screen);
    QVERIFY(again);
    QVERIFY(Touch::tap(again->buttonAtIndex(0)));
    QTRY_COMPARE(m_stage->nav->topViewController(), m_stage->host);
    QCOMPARE(m_stage->sent("5131").size(), 1);
    // Only Q1 was answered, with A, which is right, so the score is 5.
    QCOMPARE(examParam(m_stage->sent("5131").first()).value("Fraction").toString(), QStringLiteral("5"));
    QCOMPARE(m_successes, 1);
}

void TestObjectiveViewController::timeUpLeaveSendsNothing()
{
    // A one-second paper, so a single tick runs the time out.
    ObjectiveViewController *screen = open(objectivePaper(QStringLiteral("A"), QStringLiteral("5"), 1));
    QTRY_COMPARE(screen->questionCount(), 1);
    screen->topMessageView()->tick();
    AlertView *timeUp = m_stage->alert(QStringLiteral("考试结束,确定交卷?"));
    QVERIFY(timeUp);
    // Button 1 is 不交卷: the screen closes and no 5131 request may follow within 150 ms.
    QVERIFY(Touch::tap(timeUp->buttonAtIndex(1)));
    QTRY_COMPARE(m_stage->nav->topViewController(), m_stage->host);
    QVERIFY(m_stage->fixture.nothingSentFor(RequestMatch::action("5131"), 150));
    QVERIFY(m_stage->sent("5131").isEmpty());
}

void TestObjectiveViewController::refusedHandInLeavesTheScreen()
{
    ObjectiveViewController *screen = open();
    // The refusal reply is set after open() but before any hand-in, so only 5131 is refused.
    m_stage->fixture.server().setReply(QStringLiteral("5131"),
                                       LocalServer::codeReply(QStringLiteral("10001")));
    QTRY_COMPARE(screen->questionCount(), 10);
    AlertView *prompt = handInPrompt(screen);
    // On a refused hand-in the screen must stay on top for 200 ms with the countdown stopped and
    // no success reported. A later hand-in is still sent, making two requests.
    QVERIFY(Touch::tap(prompt->buttonAtIndex(0)));
    QTRY_COMPARE(m_stage->sent("5131").size(), 1);
    QVERIFY(Waits::holdsFor(200, [&] { return m_stage->nav->topViewController() == screen; }));
    QVERIFY(!screen->topMessageView()->isCounting());
    QCOMPARE(m_successes, 0);
    // "交卷" works again.
    prompt = handInPrompt(screen);
    QVERIFY(prompt);
    QVERIFY(Touch::tap(prompt->buttonAtIndex(0)));
    QTRY_COMPARE(m_stage->sent("5131").size(), 2);
}

void TestObjectiveViewController::noTimeAllowedRunsNoCountdown_data()
{
    QTest::addColumn<int>("setTime");
    // A zero or negative time allowed means no countdown. The label stays as first shown after a
    // tick, and no time-up alert appears.
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -5;
}

void TestObjectiveViewController::noTimeAllowedRunsNoCountdown()
{
    QFETCH(int, setTime);
    ObjectiveViewController *screen =
        open(objectivePaper(QStringLiteral("AB"), QStringLiteral("5"), setTime));
    QTRY_COMPARE(screen->questionCount(), 2);
    QVERIFY(!screen->topMessageView()->isCounting());
    const QString shown = screen->topMessageView()->rightTimeLable()->text();
    screen->topMessageView()->tick();
    QCOMPARE(screen->topMessageView()->rightTimeLable()->text(), shown);
    QVERIFY(!m_stage->alert(QStringLiteral("考试结束,确定交卷?")));
}

void TestObjectiveViewController::edgeQuestionsOnlyToastAndMovesPauseTheButtons()
{
    ObjectiveViewController *screen = open(objectivePaper(QStringLiteral("ABC"), QStringLiteral("5"), 600));
    QTRY_COMPARE(screen->questionCount(), 3);
    // Moving back from the first question only raises a toast and leaves the index at 0.
    QVERIFY(Touch::tap(screen->onQuestionButton()));
    QVERIFY(m_stage->toasts().contains(QStringLiteral("已经是第一题了!")));
    QCOMPARE(screen->scrollerIndex(), 0);
    Delay::fastForward(0.5); // the toast leaves
    // Two quick taps move once: both buttons wait 0.4 s.
    std::optional<HeldClock> held(std::in_place);
    QVERIFY(Touch::tap(screen->nextQuestionButton()));
    QVERIFY(!screen->nextQuestionButton()->isEnabled());
    QVERIFY(!screen->onQuestionButton()->isEnabled());
    // The second tap goes to the button's window point while the button is disabled, so the index
    // stays at 1.
    Touch::tapAt(m_stage->window.get(), Touch::windowPoint(screen->nextQuestionButton()));
    QCOMPARE(screen->scrollerIndex(), 1);
    // 0.39 s is still inside the 0.4 s pause; the extra 0.01 s reaches it and the button is
    // enabled again.
    Delay::fastForward(0.39);
    QVERIFY(!screen->nextQuestionButton()->isEnabled());
    Delay::fastForward(0.01);
    QVERIFY(screen->nextQuestionButton()->isEnabled());
    held.reset();
    move(screen, true);
    QCOMPARE(screen->scrollerIndex(), 2);
    QVERIFY(Touch::tap(screen->nextQuestionButton()));
    // Moving on from the last question (index 2) only raises a toast.
    QVERIFY(m_stage->toasts().contains(QStringLiteral("已经是最后一题了!")));
    QCOMPARE(screen->scrollerIndex(), 2);
    Delay::fastForward(0.5);
    // A swipe moves too, and the index follows the page at rest.
    const QRect pager(Touch::windowPoint(screen->bottomScrollerView(), QPoint(0, 0)),
                      screen->bottomScrollerView()->size());
    // Dragging from left to right across the pager swipes back one page, from index 2 to 1. QTRY
    // is used because the index is set only once the page comes to rest.
    Touch::drag(m_stage->window.get(), QPoint(pager.left() + 60, pager.center().y()),
                QPoint(pager.right() - 20, pager.center().y()), 12, 16, false);
    QTRY_COMPARE(screen->scrollerIndex(), 1);
}

void TestObjectiveViewController::backLeavesWithoutHandingIn_data()
{
    QTest::addColumn<bool>("swipe");
    QTest::newRow("back button") << false;
    QTest::newRow("back-swipe") << true;
}

void TestObjectiveViewController::backLeavesWithoutHandingIn()
{
    QFETCH(bool, swipe);
    ObjectiveViewController *screen = open();
    QTRY_COMPARE(screen->questionCount(), 10);
    answer(screen, 0);
    // QPointer, because the header may be destroyed with the screen after the pop; a null pointer
    // then counts as "not counting".
    QPointer<ObjectiveTopMessageView> header = screen->topMessageView();
    if (swipe)
        Touch::drag(m_stage->window.get(), QPoint(3, 300), QPoint(340, 300));
    else
        QVERIFY(Touch::tap(screen->leftBarButton()));
    QTRY_COMPARE(m_stage->nav->topViewController(), m_stage->host);
    QVERIFY(!header || !header->isCounting());
    QVERIFY(m_stage->fixture.nothingSentFor(RequestMatch::action("5131"), 150));
    QVERIFY(m_stage->sent("5131").isEmpty());
}

void TestObjectiveViewController::calledOffBackSwipeKeepsTheTimeRunning()
{
    ObjectiveViewController *screen = open();
    QTRY_COMPARE(screen->questionCount(), 10);
    // A short drag from the edge goes back to where it was.
    Touch::drag(m_stage->window.get(), QPoint(3, 300), QPoint(40, 300));
    QTRY_COMPARE(m_stage->nav->topViewController(), screen);
    QVERIFY(screen->topMessageView()->isCounting());
    // One tick from 600 s gives 00:09:59, so the called-off swipe neither restarted nor stopped
    // the time.
    screen->topMessageView()->tick();
    QCOMPARE(screen->topMessageView()->rightTimeLable()->text(), QStringLiteral("00:09:59"));
}

void TestObjectiveViewController::unusablePaperShowsTheToast()
{
    // Value is a string that is not valid JSON, so the screen must show the load-failed toast, no
    // questions, an empty header and no countdown.
    ObjectiveViewController *screen = open(QByteArray(R"({"Code":"10000","Value":"{broken"})"));
    QTRY_VERIFY(m_stage->toasts().contains(ExamStyle::loadFailed));
    QCOMPARE(screen->questionCount(), 0);
    QCOMPARE(screen->topMessageView()->centerTitle()->text(), QString());
    QVERIFY(!screen->topMessageView()->isCounting());
}

void TestObjectiveViewController::looksAt375And320()
{
    // Screenshots are taken only when Shots is enabled; otherwise the test is skipped.
    if (!Shots::enabled())
        QSKIP("TAMOR_SHOTS is not set");
    for (const qreal width : {375.0, 320.0}) {
        ObjectiveViewController *screen = open({}, width);
        QTRY_COMPARE(screen->questionCount(), 10);
        answer(screen, 1);
        const QString size = QString::number(int(width));
        Shots::save(m_stage->window.get(), QStringLiteral("exams"), QStringLiteral("objective-") + size);
        // The second shot is taken with the hand-in prompt open; the returned prompt is not
        // needed.
        handInPrompt(screen);
        Shots::save(m_stage->window.get(), QStringLiteral("exams"),
                    QStringLiteral("objective-hand-in-") + size);
        // Each width gets a stage of its own, so the one used for 375 is dropped before 320.
        m_stage.reset();
    }
}

QTEST_MAIN(TestObjectiveViewController)
#include "tst_objectiveviewcontroller.moc"
