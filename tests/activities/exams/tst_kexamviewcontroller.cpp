// The test entry "知识测练" opened as the home tile opens it, against the sample papers: both lists
// load for a subject, the subject panel reloads them, paging, the rows and what a row opens.
#include "ExamTestKit.h"
#include "Shots.h"
#include "Waits.h"

#include "account/LoginViewController.h"
#include "activities/exams/KExamViewController.h"
#include "activities/exams/ObjectiveViewController.h"
#include "activities/exams/SubjectiveViewController.h"
#include "core/shell/HomeEntryScreens.h"
#include "kit/list/NoContentTipsView.h"
#include "kit/ui/QDLeftRightStrButton.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Delay.h"
#include "platform/ui/NavigationBar.h"

#include <QLabel>
#include <QtTest>

using namespace ExamTestKit;

class TestKExamViewController : public QObject
{
    Q_OBJECT
private slots:
    // Animations are off so pushes, pops and the subject panel settle without waiting.
    void initTestCase() { Animations::setEnabled(false); }
    // Dropping the stage after each test means the next test builds a new window, navigation and
    // server.
    void cleanup() { m_stage.reset(); }
    void openingLoadsBothListsOfArt();
    void rowsShowEachPapersState();
    void choosingASubjectReloadsBothLists_data();
    void choosingASubjectReloadsBothLists();
    void storedSubjectStartsHighlighted();
    void panelGrid_data();
    void panelGrid();
    void panelClosesOnOutsideTapAndWhenTheScreenGoes_data();
    void panelClosesOnOutsideTapAndWhenTheScreenGoes();
    void headerSwitchesListsWithoutLoading();
    void pullUpAsksForPageTwoOnlyAfterAFullPage_data();
    void pullUpAsksForPageTwoOnlyAfterAFullPage();
    void unusableRepliesLeaveTheList_data();
    void unusableRepliesLeaveTheList();
    void rowOpensItsTest_data();
    void rowOpensItsTest();
    void signedOutRowTapOffersSignIn();
    void acceptedHandInReloadsTheObjectiveList();
    void looksAt375And320();
    void paperNamesFitTheirRowsAt320();

private:
    // Builds the stage at the given width, signs the user in with the stored subject code, then
    // pushes the screen from the home entry without animation. Processing events lets the push
    // happen and the first list requests start. An empty user signs nobody in.
    KExamViewController *open(const QString &user = kStudent, qreal width = 375,
                              const QString &professional = QStringLiteral("1"))
    {
        m_stage = std::make_unique<ScreenStage>(user, width);
        signIn(user, professional);
        auto *screen = static_cast<KExamViewController *>(HomeEntryScreens::shared().exams());
        m_stage->nav->pushViewController(screen, false);
        QCoreApplication::processEvents();
        return screen;
    }
    // Both first pages arrived.
    bool loaded(KExamViewController *screen)
    {
        return QTest::qWaitFor([&] {
            return !screen->ObjectiveTableView()->host().isLoading() &&
                   !screen->SubjectiveTableView()->host().isLoading() && Waits::repliesHandled();
        });
    }
    // Opens the subject panel from the title, waits for it to show, then taps the named subject,
    // which is expected to reload both lists.
    void choose(KExamViewController *screen, const QString &subject)
    {
        QVERIFY(Touch::tap(screen->navTitle()));
        QVERIFY(screen->specialtyScreeningView());
        QTRY_VERIFY(screen->specialtyScreeningView()->isVisible());
        QVERIFY(Touch::tap(screen->specialtyScreeningView()->buttonNamed(subject)));
    }
    std::unique_ptr<ScreenStage> m_stage;
};

// The first opening must send "5101" and then "5201", both asking for page 1 of 20 for the default
// subject "美术" as SubjectID "5". The objective list is the one shown.
void TestKExamViewController::openingLoadsBothListsOfArt()
{
    KExamViewController *screen = open();
    QVERIFY(loaded(screen));
    const QVariantMap expected{
        {"PageIndex", "1"}, {"PageShowNumber", "20"}, {"SubjectID", "5"}, {"UserID", kStudent}};
    QCOMPARE(m_stage->envelopes(), QStringList({"5101", "5201"}));
    QCOMPARE(examParam(m_stage->sent("5101").first()), expected);
    QCOMPARE(examParam(m_stage->sent("5201").first()), expected);
    // The samples give 20 objective papers, one full page, and 4 subjective ones.
    QCOMPARE(screen->ObjectiveTableView()->dataArray().size(), 20);
    QCOMPARE(screen->SubjectiveTableView()->dataArray().size(), 4);
    QCOMPARE(screen->navTitle()->leftLable()->text(), QStringLiteral("美术"));
    QCOMPARE(screen->navTitle()->rightLable()->text(), QStringLiteral("\u2013"));
    QVERIFY(screen->ObjectiveTableView()->isVisible());
    QVERIFY(!screen->SubjectiveTableView()->isVisible());
}

void TestKExamViewController::rowsShowEachPapersState()
{
    KExamViewController *screen = open();
    QVERIFY(loaded(screen));
    // The sample's first paper is done with 70 points, the second not done.
    ExamListTableViewCell *done = paperCell(screen->ObjectiveTableView(), 0);
    QVERIFY(done);
    QCOMPARE(done->circleLabel()->text(), QStringLiteral("70"));
    QCOMPARE(done->markLabel()->text(), QStringLiteral("J"));
    QCOMPARE(done->markLabel()->textColor(), ExamStyle::pink);
    QCOMPARE(done->titleLabel()->text(), QStringLiteral("几何体结构 第1套"));
    ExamListTableViewCell *open = paperCell(screen->ObjectiveTableView(), 1);
    QCOMPARE(open->circleLabel()->text(), QStringLiteral("未做"));
    QCOMPARE(open->markLabel()->textColor(), ExamStyle::grey);
    QVERIFY(Touch::tap(screen->SUBQButton()));
    // The subjective list must be shown before its cell is read. Its rows show "^", no mark, and a
    // title W - 90 wide, for example 285 at 375.
    ExamListTableViewCell *subjective = paperCell(screen->SubjectiveTableView(), 0);
    QCOMPARE(subjective->circleLabel()->text(), QStringLiteral("^"));
    QCOMPARE(subjective->markLabel()->text(), QString());
    QCOMPARE(subjective->titleLabel()->width(), int(ScreenMetrics::W() - 90));
}

void TestKExamViewController::choosingASubjectReloadsBothLists_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("subjectID");
    QTest::newRow("编导") << "编导"
                          << "8";
    QTest::newRow("书法") << "书法"
                          << "3";
    QTest::newRow("播音") << "播音"
                          << "7";
}

void TestKExamViewController::choosingASubjectReloadsBothLists()
{
    QFETCH(QString, subject);
    QFETCH(QString, subjectID);
    KExamViewController *screen = open();
    QVERIFY(loaded(screen));
    choose(screen, subject);
    QVERIFY(loaded(screen));
    // A choice sends each list action once more, so each has been sent twice; the last of each
    // carries the new SubjectID and restarts at page 1.
    QCOMPARE(m_stage->sent("5101").size(), 2);
    QCOMPARE(m_stage->sent("5201").size(), 2);
    for (const QString &action : {QStringLiteral("5101"), QStringLiteral("5201")}) {
        const QVariantMap param = examParam(m_stage->sent(action).last());
        QCOMPARE(param.value("SubjectID").toString(), subjectID);
        QCOMPARE(param.value("PageIndex").toString(), QStringLiteral("1"));
    }
    QCOMPARE(screen->selectSpecialty(), subject);
    QCOMPARE(screen->navTitle()->leftLable()->text(), subject);
    QCOMPARE(screen->navTitle()->rightLable()->text(), QStringLiteral("\u2013"));
    // Choosing closes the panel and clears the title's selected state.
    QVERIFY(!screen->specialtyScreeningView()->isVisible());
    QVERIFY(!screen->navTitle()->isSelected());
}

void TestKExamViewController::storedSubjectStartsHighlighted()
{
    // The stored code "0" is 音乐: highlighted while the lists show 美术.
    KExamViewController *screen = open(kStudent, 375, QStringLiteral("0"));
    QVERIFY(loaded(screen));
    QVERIFY(Touch::tap(screen->navTitle()));
    KExamSpecialtyScreeningView *panel = screen->specialtyScreeningView();
    QTRY_VERIFY(panel && panel->isVisible());
    // While the panel is open the title's right label shows "?", where "–" shows when it is
    // closed.
    QCOMPARE(screen->navTitle()->rightLable()->text(), QStringLiteral("?"));
    QCOMPARE(panel->selectButton(), panel->buttonNamed("音乐"));
    QCOMPARE(panel->buttonNamed("音乐")->backgroundColor(), KExamSpecialtyScreeningView::Style::chosenGround);
    // The highlighted subject is no choice: the panel stays and nothing is asked.
    QVERIFY(Touch::tap(panel->buttonNamed("音乐")));
    // The test waits 200 ms and checks that neither list action was sent.
    QVERIFY(m_stage->fixture.nothingSentFor(RequestMatch::actions({"5101", "5201"}), 200));
    QVERIFY(panel->isVisible());
    // After another subject, 音乐 can be chosen.
    QVERIFY(Touch::tap(panel->buttonNamed("舞蹈")));
    QVERIFY(loaded(screen));
    QCOMPARE(panel->buttonNamed("音乐")->currentTitleColor(), KExamSpecialtyScreeningView::Style::leftTitle);
    // choose reopens the panel, which the previous choice closed.
    choose(screen, QStringLiteral("音乐"));
    QVERIFY(loaded(screen));
    // 音乐 goes out as SubjectID "6", a different number from the stored code "0".
    QCOMPARE(examParam(m_stage->sent("5101").last()).value("SubjectID").toString(), QStringLiteral("6"));
}

void TestKExamViewController::panelGrid_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QRect>("frame");
    // Three a row, 40 high, (W - 120) / 3 wide, 30 apart across and 20 down.
    QTest::newRow("first at 375") << 375.0 << "美术" << QRect(30, 20, 85, 40);
    QTest::newRow("fifth at 375") << 375.0 << "播音" << QRect(145, 80, 85, 40);
    QTest::newRow("last at 375") << 375.0 << "书法" << QRect(145, 140, 85, 40);
    // At 320 the width is (320 - 120) / 3 ≈ 66.7, shown as 67, and the third column starts at 30 +
    // 2 × (66.7 + 30) ≈ 223.
    QTest::newRow("third at 320") << 320.0 << "舞蹈" << QRect(223, 20, 67, 40);
}

void TestKExamViewController::panelGrid()
{
    QFETCH(qreal, width);
    QFETCH(QString, subject);
    QFETCH(QRect, frame);
    KExamViewController *screen = open(kStudent, width);
    QVERIFY(Touch::tap(screen->navTitle()));
    KExamSpecialtyScreeningView *panel = screen->specialtyScreeningView();
    QVERIFY(panel);
    // The panel starts 65 below the window top and fills the rest of the height. Its 200-high band
    // holds the three button rows, which end at 140 + 40 = 180.
    QCOMPARE(panel->geometry(), QRect(0, 65, int(width), int(ScreenMetrics::H()) - 65));
    QCOMPARE(panel->btnBackView()->geometry(), QRect(0, 0, int(width), 200));
    QCOMPARE(panel->buttons().size(), 8);
    QCOMPARE(panel->buttonNamed(subject)->geometry(), frame);
}

void TestKExamViewController::panelClosesOnOutsideTapAndWhenTheScreenGoes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("tap below the band") << "outside";
    QTest::newRow("band between buttons keeps it") << "band";
    QTest::newRow("back button") << "back";
    QTest::newRow("back-swipe") << "swipe";
    QTest::newRow("stack popped from code") << "pop";
}

void TestKExamViewController::panelClosesOnOutsideTapAndWhenTheScreenGoes()
{
    QFETCH(QString, how);
    KExamViewController *screen = open();
    QVERIFY(loaded(screen));
    QVERIFY(Touch::tap(screen->navTitle()));
    // A QPointer is used because the panel may be deleted when the screen leaves, and the later
    // checks must then see null rather than a dangling pointer.
    QPointer<KExamSpecialtyScreeningView> panel = screen->specialtyScreeningView();
    QTRY_VERIFY(panel && panel->isVisible());
    QWidget *window = m_stage->window.get();
    if (how == "outside") {
        // The point (180, 500) lies below the band, which ends at 65 + 200 = 265 in window
        // coordinates.
        Touch::tapAt(window, QPoint(180, 500));
    } else if (how == "band") {
        // Between the first row's buttons: swallowed.
        Touch::tapAt(window, Touch::windowPoint(panel->btnBackView(), QPoint(15, 10)));
        QVERIFY(Waits::holdsFor(200, [&] { return panel->isVisible(); }));
        return;
    } else if (how == "back") {
        QVERIFY(Touch::tap(screen->leftBarButton()));
    } else if (how == "swipe") {
        // A drag from the left edge to the right is the back-swipe that pops the screen.
        Touch::drag(window, QPoint(3, 40), QPoint(330, 40));
    } else {
        m_stage->nav->popToRootViewController(false);
    }
    QTRY_VERIFY(!panel || !panel->isVisible());
    // An outside tap only closes the panel and restores the title. The other ways also leave the
    // screen, so the stage's host is back on top.
    if (how == "outside") {
        QVERIFY(!screen->navTitle()->isSelected());
        QCOMPARE(screen->navTitle()->rightLable()->text(), QStringLiteral("\u2013"));
    } else {
        QTRY_COMPARE(m_stage->nav->topViewController(), m_stage->host);
    }
}

void TestKExamViewController::headerSwitchesListsWithoutLoading()
{
    KExamViewController *screen = open();
    QVERIFY(loaded(screen));
    QVERIFY(Touch::tap(screen->SUBQButton()));
    QVERIFY(screen->SubjectiveTableView()->isVisible());
    QVERIFY(!screen->ObjectiveTableView()->isVisible());
    QVERIFY(screen->SUBQButton()->isSelected());
    QCOMPARE(screen->SUBQButton()->currentTitleColor(), ExamStyle::pink);
    QCOMPARE(screen->OBJQButton()->currentTitleColor(), ExamStyle::grey);
    QVERIFY(Touch::tap(screen->OBJQButton()));
    QVERIFY(screen->ObjectiveTableView()->isVisible());
    // Switching between the two lists reuses their loaded rows: nothing is sent for 100 ms, and
    // only the two first envelopes exist.
    QVERIFY(m_stage->fixture.nothingSentFor(RequestMatch::actions({"5101", "5201"}), 100));
    QCOMPARE(m_stage->envelopes().size(), 2);
}

void TestKExamViewController::pullUpAsksForPageTwoOnlyAfterAFullPage_data()
{
    QTest::addColumn<int>("firstRows");
    QTest::addColumn<int>("rowsAfterPull");
    // A full first page of 20 lets a pull add page two's 4 rows, making 24. A short page of 19
    // ends the list and no pull asks for more.
    QTest::newRow("20 papers") << 20 << 24;
    QTest::newRow("19 papers") << 19 << 19;
}

void TestKExamViewController::pullUpAsksForPageTwoOnlyAfterAFullPage()
{
    QFETCH(int, firstRows);
    QFETCH(int, rowsAfterPull);
    m_stage = std::make_unique<ScreenStage>(kStudent);
    // The short reply must be set before sign-in and the push, so the very first "5101" gets it;
    // otherwise the stage's default of 20 papers is served.
    if (firstRows != 20)
        m_stage->fixture.server().setReply(QStringLiteral("5101"), objectivePapers(firstRows));
    signIn(kStudent);
    auto *screen = static_cast<KExamViewController *>(HomeEntryScreens::shared().exams());
    m_stage->nav->pushViewController(screen, false);
    QVERIFY(loaded(screen));
    KExamOBJandSUBTableView *list = screen->ObjectiveTableView();
    QCOMPARE(list->dataArray().size(), firstRows);
    MyTableview *table = list->table();
    const QPoint top = Touch::windowPoint(table, QPoint(table->width() / 2, 40));
    const QPoint bottom = Touch::windowPoint(table, QPoint(table->width() / 2, table->height() - 20));
    bool asked = false;
    // Each drag from near the bottom to near the top pulls for the footer. The loop tries up to 10
    // drags, each followed by a 300 ms wait for a second "5101".
    for (int k = 0; k < 10 && !asked; ++k) {
        Touch::drag(m_stage->window.get(), bottom, top, 10, 16);
        asked = QTest::qWaitFor([&] { return m_stage->sent("5101").size() > 1; }, 300);
    }
    if (rowsAfterPull == firstRows) {
        QVERIFY(!asked);
        // After a short page no request goes out, and the footer must not be left refreshing.
        QTRY_VERIFY(!table->IsFooterRefresh());
        return;
    }
    QVERIFY(asked);
    // The second request asks for page "2", and its rows are appended, so the last id comes from
    // page two.
    QCOMPARE(examParam(m_stage->sent("5101").last()).value("PageIndex").toString(), QStringLiteral("2"));
    QTRY_COMPARE(list->dataArray().size(), rowsAfterPull);
    QCOMPARE(list->dataArray().last().ESM_PapersID, QStringLiteral("OBJ524"));
}

void TestKExamViewController::unusableRepliesLeaveTheList_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("toast");
    // Only a Value that is not JSON raises the load-failed toast. A null list and a refused code
    // leave the list empty with the no-content tip and no toast.
    QTest::newRow("null list") << QByteArray(R"({"Code":"10000","Value":"{\"TestPapersList\":null}"})")
                               << false;
    QTest::newRow("Value not JSON") << QByteArray(R"({"Code":"10000","Value":"<html>"})") << true;
    QTest::newRow("refused") << QByteArray(R"({"Code":"10001","Value":""})") << false;
}

void TestKExamViewController::unusableRepliesLeaveTheList()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, toast);
    m_stage = std::make_unique<ScreenStage>(kStudent);
    m_stage->fixture.server().setReply(QStringLiteral("5101"), reply);
    signIn(kStudent);
    auto *screen = static_cast<KExamViewController *>(HomeEntryScreens::shared().exams());
    m_stage->nav->pushViewController(screen, false);
    QVERIFY(loaded(screen));
    KExamOBJandSUBTableView *list = screen->ObjectiveTableView();
    QCOMPARE(list->dataArray().size(), 0);
    QTRY_VERIFY(list->tipView()->isVisible());
    QCOMPARE(list->tipView()->tipsLabel()->text(), QStringLiteral("暂无内容"));
    QCOMPARE(m_stage->toasts().contains(ExamStyle::loadFailed), toast);
    // The header refresh is ended even when the reply is unusable.
    QVERIFY(!list->table()->IsHeaderRefresh());
}

void TestKExamViewController::rowOpensItsTest_data()
{
    QTest::addColumn<bool>("objective");
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("name");
    QTest::newRow("done objective paper") << true << 0 << "几何体结构 第1套";
    QTest::newRow("open objective paper") << true << 1 << "色彩冷暖关系 第2套";
    QTest::newRow("subjective paper") << false << 2 << "作品讲评：听老师点评（语音）";
}

void TestKExamViewController::rowOpensItsTest()
{
    QFETCH(bool, objective);
    QFETCH(int, section);
    QFETCH(QString, name);
    KExamViewController *screen = open();
    QVERIFY(loaded(screen));
    // The subjective list is shown first so its cell can be scrolled to and tapped.
    if (!objective)
        QVERIFY(Touch::tap(screen->SUBQButton()));
    KExamOBJandSUBTableView *list = objective ? screen->ObjectiveTableView() : screen->SubjectiveTableView();
    QVERIFY(Touch::tap(paperCell(list, section)));
    QTRY_VERIFY(m_stage->nav->topViewController() != screen);
    ViewController *top = m_stage->nav->topViewController();
    // An objective row pushes the objective test and a subjective row the subjective one. Either
    // shows the paper name as its title and asks once, with "5110" or "5210", for that row's
    // PapersID.
    QCOMPARE(qobject_cast<ObjectiveViewController *>(top) != nullptr, objective);
    QCOMPARE(qobject_cast<SubjectiveViewController *>(top) != nullptr, !objective);
    auto *test = static_cast<PublicController *>(top);
    QCOMPARE(test->navTitleViewButton()->title(), name);
    const QString action = objective ? QStringLiteral("5110") : QStringLiteral("5210");
    QTRY_COMPARE(m_stage->sent(action).size(), 1);
    QCOMPARE(examParam(m_stage->sent(action).first()).value("PapersID").toString(),
             list->dataArray().at(section).ESM_PapersID);
}

void TestKExamViewController::signedOutRowTapOffersSignIn()
{
    // With no user signed in, tapping a row presents a navigation whose root is the login screen
    // over the whole stack. The exams screen stays on top beneath it and no paper is asked for.
    KExamViewController *screen = open(QString());
    QVERIFY(loaded(screen));
    QVERIFY(Touch::tap(paperCell(screen->ObjectiveTableView(), 0)));
    // Presented over the whole stack.
    QTRY_VERIFY(m_stage->nav->presentedViewController());
    auto *nav = qobject_cast<NavigationController *>(m_stage->nav->presentedViewController());
    QVERIFY(nav);
    QVERIFY(qobject_cast<LoginViewController *>(nav->viewControllers().value(0)));
    QCOMPARE(m_stage->nav->topViewController(), screen);
    QVERIFY(m_stage->sent("5110").isEmpty());
}

void TestKExamViewController::acceptedHandInReloadsTheObjectiveList()
{
    KExamViewController *screen = open();
    QVERIFY(loaded(screen));
    // Paged further first: the reload still starts from page 1.
    MyTableview *table = screen->ObjectiveTableView()->table();
    const QPoint top = Touch::windowPoint(table, QPoint(table->width() / 2, 40));
    const QPoint bottom = Touch::windowPoint(table, QPoint(table->width() / 2, table->height() - 20));
    for (int k = 0; k < 10 && m_stage->sent("5101").size() < 2; ++k) {
        Touch::drag(m_stage->window.get(), bottom, top, 10, 16);
        QTest::qWaitFor([&] { return m_stage->sent("5101").size() > 1; }, 300);
    }
    QTRY_COMPARE(screen->ObjectiveTableView()->dataArray().size(), 24);
    // Waiting for loading to end again keeps the footer load from still running when the row is
    // tapped.
    QVERIFY(loaded(screen));
    QVERIFY(Touch::tap(paperCell(screen->ObjectiveTableView(), 22)));
    QTRY_VERIFY(qobject_cast<ObjectiveViewController *>(m_stage->nav->topViewController()));
    auto *test = static_cast<ObjectiveViewController *>(m_stage->nav->topViewController());
    QTRY_COMPARE(test->questionCount(), 10);
    // The right bar button asks for confirmation with the answered count, 0 of 10. Its first
    // button hands the paper in and returns to the list.
    QVERIFY(Touch::tap(test->rightBarButton()));
    AlertView *prompt = m_stage->alert(QStringLiteral("您已回答了0题(共10题)"));
    QVERIFY(prompt);
    QVERIFY(Touch::tap(prompt->buttonAtIndex(0)));
    QTRY_COMPARE(m_stage->nav->topViewController(), screen);
    // The accepted hand-in sends "5101" a third time, at page 1, so the list drops back to 20
    // rows. The subjective list is not reloaded.
    QTRY_COMPARE(m_stage->sent("5101").size(), 3);
    QCOMPARE(examParam(m_stage->sent("5101").last()).value("PageIndex").toString(), QStringLiteral("1"));
    QTRY_COMPARE(screen->ObjectiveTableView()->dataArray().size(), 20);
    QCOMPARE(m_stage->sent("5201").size(), 1);
}

void TestKExamViewController::looksAt375And320()
{
    if (!Shots::enabled())
        QSKIP("TAMOR_SHOTS is not set");
    // Each width gets its own stage, reset at the end of the loop; the stored code "0" makes the
    // panel shot show a highlighted subject.
    for (const qreal width : {375.0, 320.0}) {
        KExamViewController *screen = open(kStudent, width, QStringLiteral("0"));
        QVERIFY(loaded(screen));
        const QString size = QString::number(int(width));
        Shots::save(m_stage->window.get(), QStringLiteral("exams"),
                    QStringLiteral("entry-objective-") + size);
        QVERIFY(Touch::tap(screen->SUBQButton()));
        Shots::save(m_stage->window.get(), QStringLiteral("exams"),
                    QStringLiteral("entry-subjective-") + size);
        QVERIFY(Touch::tap(screen->navTitle()));
        Shots::save(m_stage->window.get(), QStringLiteral("exams"), QStringLiteral("entry-panel-") + size);
        m_stage.reset();
    }
}

// The sample papers' names stand whole in a row on the narrow screen, as one line is all a row has.
void TestKExamViewController::paperNamesFitTheirRowsAt320()
{
    KExamViewController *screen = open(kStudent, 320);
    QVERIFY(loaded(screen));
    ExamListTableViewCell *first = paperCell(screen->ObjectiveTableView(), 0);
    QVERIFY(first);
    const QFontMetricsF metrics(first->titleLabel()->font());
    const qreal room = first->titleLabel()->width();
    // At 320 an objective title has 320 - 150 = 170 points of room.
    QCOMPARE(room, 320.0 - 150);
    QVERIFY(!screen->ObjectiveTableView()->dataArray().isEmpty());
    // Every paper name must fit that room in the title's font; a failure message names the paper
    // that overflowed.
    for (const ExamSubjectiveListModel &paper : screen->ObjectiveTableView()->dataArray())
        QVERIFY2(metrics.horizontalAdvance(paper.ESM_PapersName) <= room, qPrintable(paper.ESM_PapersName));
}

QTEST_MAIN(TestKExamViewController)
#include "tst_kexamviewcontroller.moc"
