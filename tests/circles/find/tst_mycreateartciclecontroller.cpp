/*
 * Drives the screen that lists the circles a user created, through a test stage and the local
 * server. Each test builds a MineScreen, pushes the controller with open(), and waits for the list
 * reply with rows(). It then taps, drags or pulls, and checks the requests sent, the rows and
 * labels shown, the toasts and which pages opened. MineScreen keeps the Stage and the pushed
 * controller together. Faults and replies are set on the stage's server before or between steps,
 * so only the next request under action "1133" meets them.
 */
#include "FindStage.h"

#include "circles/find/ArtCircleSearchTableViewCell.h"
#include "circles/find/MyCreateArtCicleController.h"
#include "platform/ui/Button.h"

#include "Shots.h"
#include "Transitions.h"

using namespace FindTest;

namespace {

using Cell = ArtCircleSearchTableViewCell;

// Pairs one Stage with the controller it shows. screen stays null until open(), and table(),
// rows(), tipShown() and names() all dereference it, so open() must come first.
struct MineScreen
{
    explicit MineScreen(const QString &user, qreal width = 375) : stage(user, width) {}
    MyCreateArtCicleController *open()
    {
        // The stage takes the new controller onto its navigation. The pointer kept here is what
        // every later helper reads.
        screen = stage.push(new MyCreateArtCicleController);
        return screen;
    }
    MyTableview *table() const { return screen->myCreateArtCicleTable(); }
    bool rows(int n)
    {
        // Waits up to 5000 ms for section 0 to hold exactly n rows and for every reply to be
        // handled. It returns false on timeout, so callers wrap it in QVERIFY. Requiring
        // repliesHandled too keeps a count reached before a later reply from passing early.
        return QTest::qWaitFor([&] { return table()->numberOfRows(0) == n && Waits::repliesHandled(); },
                               5000);
    }
    bool tipShown() const { return screen->videoNocontTips()->isVisible(); }
    QStringList names()
    {
        QStringList out;
        // Reads each row's cell through the stage in table order. An empty table gives an empty
        // list.
        for (int row = 0; row < table()->numberOfRows(0); ++row)
            out << stage.cell<Cell>(table(), row)->nameLabel()->text();
        return out;
    }
    Stage stage;
    MyCreateArtCicleController *screen = nullptr;
};

} // namespace

class TestMyCreateArtCicleController : public QObject
{
    Q_OBJECT

private slots:
    void listsTheCirclesTheUserCreated();
    void noCircleShowsTheTipWithoutLines();
    void unusableRepliesKeepTheRows_data();
    void unusableRepliesKeepTheRows();
    void onlyAPullDownReloads();
    void rowTapOpensTheCircleWithoutPassword();
    void edgeSwipeOverARowGoesBackOpeningNothing_data();
    void edgeSwipeOverARowGoesBackOpeningNothing();
    void signedOutTapAsksForSignIn();
    void createOpensTheCreator();
    void shots_data();
    void shots();
};

void TestMyCreateArtCicleController::listsTheCirclesTheUserCreated()
{
    MineScreen s(demoUser);
    s.open();
    QVERIFY(s.rows(3));
    // Opening sends the list request exactly once; a second one here would mean the screen reloads
    // on its own.
    QCOMPARE(s.stage.sent("1133").size(), 1);
    // The request's parameters hold only the signed-in user's ID.
    QCOMPARE(s.stage.lastParam("1133"), (QVariantMap{{"UserID", demoUser}}));
    QCOMPARE(s.names(), (QStringList{"书法圈", "速写研习社", "私密小组"}));
    QVERIFY(!s.tipShown());
    // With rows present the table draws single-line separators; the empty case in the next test
    // expects none.
    QCOMPARE(s.table()->separatorStyle(), TableView::SeparatorStyle::SingleLine);
    // A type-1 circle shows no member count; the private one its mark.
    QCOMPARE(shown(s.stage.cell<Cell>(s.table(), 1)->memberCountLabel()), QString());
    // The first row's label shows the member count with its prefix.
    QCOMPARE(shown(s.stage.cell<Cell>(s.table(), 0)->memberCountLabel()), QStringLiteral("成员31"));
    QVERIFY(s.stage.cell<Cell>(s.table(), 2)->privateMark()->isVisible());
    QCOMPARE(s.screen->navTitleViewButton()->currentTitle(), QStringLiteral("我创建的圈子"));
    QCOMPARE(s.screen->rightBarButton()->currentTitle(), QStringLiteral("创建"));
}

void TestMyCreateArtCicleController::noCircleShowsTheTipWithoutLines()
{
    MineScreen s(QStringLiteral("10087"));
    // The slow fault holds the reply back, so the empty tip and the separator style can be checked
    // while the request is still pending.
    s.stage.fixture.server().setFault(QStringLiteral("1133"), LocalServer::Fault::Slow);
    s.open();
    // Before the reply too.
    QVERIFY(s.tipShown());
    QCOMPARE(s.screen->videoNocontTips()->tipsLabel()->text(), QStringLiteral("暂无内容"));
    QCOMPARE(s.table()->separatorStyle(), TableView::SeparatorStyle::None);
    QTRY_COMPARE(s.stage.sent("1133").size(), 1);
    // Once the reply arrives, the tip and zero rows must both hold for 800 ms, so a late fill of
    // the table fails the test.
    QVERIFY(Waits::holdsFor(800, [&] { return s.tipShown() && s.table()->numberOfRows(0) == 0; }));
}

void TestMyCreateArtCicleController::unusableRepliesKeepTheRows_data()
{
    // Per row: the reply body for the reload, the toast that must appear (empty means none is
    // looked for), and the row count left afterwards.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<int>("rows");
    // A code other than the sample's keeps the three rows already shown and raises no toast this
    // test waits for.
    QTest::newRow("another code") << QByteArray(R"({"Code":"10001","Value":""})") << QString() << 3;
    QTest::newRow("null value") << QByteArray(R"({"Code":"10000","Value":null})")
                                << "加载失败，请在好网络环境下重试" << 3;
    // An object without "ClubList": an empty list.
    QTest::newRow("no list") << QByteArray(R"({"Code":"10000","Value":"{}"})") << QString() << 0;
}

void TestMyCreateArtCicleController::unusableRepliesKeepTheRows()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, toast);
    QFETCH(int, rows);
    MineScreen s(demoUser);
    s.open();
    QVERIFY(s.rows(3));
    s.stage.fixture.server().setReply(QStringLiteral("1133"), body);
    // pull(table, true) is the pull-down that reloads; false is the pull-up that
    // onlyAPullDownReloads shows sends nothing.
    s.stage.pull(s.table(), true);
    // A count of 2 means the request sent on open plus this reload.
    QTRY_COMPARE_WITH_TIMEOUT(s.stage.sent("1133").size(), 2, 5000);
    if (!toast.isEmpty())
        QTRY_VERIFY(s.stage.toasts().contains(toast));
    QTRY_VERIFY(Waits::repliesHandled());
    // The row count must hold for 400 ms after replies are handled, so a delayed redraw or retry
    // cannot pass by chance.
    QVERIFY(Waits::holdsFor(400, [&] { return s.table()->numberOfRows(0) == rows; }));
    // The tip shows exactly when the list ends empty, as in the "no list" row.
    QCOMPARE(s.tipShown(), rows == 0);
}

void TestMyCreateArtCicleController::onlyAPullDownReloads()
{
    MineScreen s(demoUser);
    s.open();
    QVERIFY(s.rows(3));
    // Back from a circle's page: nothing asked.
    QVERIFY(s.stage.tapRow<Cell>(s.table(), 0));
    // Waits until the circle's page is on top before popping back to the list.
    QTRY_VERIFY(s.stage.nav->topViewController() != s.screen);
    s.stage.nav->popViewController(false);
    QTRY_COMPARE(s.stage.nav->topViewController(), static_cast<ViewController *>(s.screen));
    // Coming back to the screen must not send a second list request within 300 ms.
    QVERIFY(Waits::holdsFor(300, [&] { return s.stage.sent("1133").size() == 1; }));
    // A pull-up asks for nothing either.
    s.stage.pull(s.table(), false);
    QVERIFY(Waits::holdsFor(300, [&] { return s.stage.sent("1133").size() == 1; }));
    s.stage.pull(s.table(), true);
    QTRY_COMPARE_WITH_TIMEOUT(s.stage.sent("1133").size(), 2, 5000);
    // After the pull-down reload, the same three rows come back.
    QVERIFY(s.rows(3));
}

void TestMyCreateArtCicleController::rowTapOpensTheCircleWithoutPassword()
{
    MineScreen s(demoUser);
    s.open();
    QVERIFY(s.rows(3));
    QVERIFY(s.stage.tapRow<Cell>(s.table(), 2));
    // Tapping the private third row opens that circle's page directly.
    QTRY_COMPARE(s.stage.opened.pages, QStringList{"Art:46"});
    // No join request under action "2070" was sent, so no password step stood between the tap and
    // the page.
    QVERIFY(s.stage.sent("2070").isEmpty());
}

void TestMyCreateArtCicleController::edgeSwipeOverARowGoesBackOpeningNothing_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("row");
    QTest::newRow("375, first row") << 375.0 << 0;
    QTest::newRow("375, the public circle") << 375.0 << 1;
    QTest::newRow("320, first row") << 320.0 << 0;
    QTest::newRow("320, the public circle") << 320.0 << 1;
}

// A drag from the left edge across a row goes back to the screen under the list, as quick as a
// user's (200 points in 300 ms); the row never takes it as a tap.
void TestMyCreateArtCicleController::edgeSwipeOverARowGoesBackOpeningNothing()
{
    QFETCH(qreal, width);
    QFETCH(int, row);
    MineScreen s(demoUser, width);
    const Transitions::AnimationsFor switched(true);
    s.open();
    QVERIFY(s.rows(3));
    Cell *target = s.stage.cell<Cell>(s.table(), row);
    QVERIFY(target);
    // Waits for the table to stop moving before the drag starts.
    QVERIFY(s.stage.settled(s.table()));
    // The drag starts 5 points from the window's left edge, at the target row's height in window
    // coordinates, so it crosses that row.
    const QPoint from(5, Touch::windowPoint(target).y());
    // Moves 200 points right in 12 steps of 25 ms each: 12 × 25 = 300 ms, the pace the comment
    // above names.
    Touch::drag(s.stage.window.get(), from, from + QPoint(200, 0), 12, 25);
    // Only the host is left on the stack, so the swipe popped the list screen.
    QTRY_COMPARE(s.stage.nav->viewControllers(), QList<ViewController *>{s.stage.host});
    // No page opens for 400 ms after the drag, so the row did not take the release as a tap.
    QVERIFY(Waits::holdsFor(400, [&] { return s.stage.opened.pages.isEmpty(); }));
    QCOMPARE(s.stage.nav->topViewController(), s.stage.host);
    QVERIFY(s.stage.sent("2070").isEmpty());
}

void TestMyCreateArtCicleController::signedOutTapAsksForSignIn()
{
    // Rows of a user who signed out meanwhile.
    MineScreen s(demoUser);
    s.open();
    QVERIFY(s.rows(3));
    // Clears the stored user ID after the rows have loaded, so the rows shown belong to a user who
    // is no longer signed in.
    WriteHelper::writeUserIDToFile(QString(), QStringLiteral("1"));
    QVERIFY(s.stage.tapRow<Cell>(s.table(), 0));
    // The tap asks for sign-in instead of opening the circle, as the next check confirms.
    QTRY_VERIFY(s.stage.loginShown());
    QVERIFY(s.stage.opened.pages.isEmpty());
}

void TestMyCreateArtCicleController::createOpensTheCreator()
{
    MineScreen s(demoUser);
    s.open();
    QVERIFY(s.rows(3));
    QVERIFY(Touch::tap(s.screen->rightBarButton()));
    // The right bar button opens the creator page.
    QTRY_COMPARE(s.stage.opened.pages, QStringList{"create"});
    QTRY_VERIFY(s.stage.nav->topViewController() != s.screen);
    s.stage.nav->popViewController(false);
    // Back from the creator: the list stays as it was.
    QVERIFY(Waits::holdsFor(300, [&] { return s.stage.sent("1133").size() == 1; }));
    // The left bar button leaves the list for the host screen.
    QVERIFY(Touch::tap(s.screen->leftBarButton()));
    QTRY_COMPARE(s.stage.nav->topViewController(), static_cast<ViewController *>(s.stage.host));
}

void TestMyCreateArtCicleController::shots_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << 375.0;
    QTest::newRow("320") << 320.0;
}

void TestMyCreateArtCicleController::shots()
{
    // Skipped unless Shots reports it is enabled; pictures are only saved then.
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    QFETCH(qreal, width);
    const QString w = QString::number(int(width));
    {
        MineScreen s(demoUser, width);
        s.open();
        QVERIFY(s.rows(3));
        Shots::save(s.stage.window.get(), "my-circles", "three-" + w);
    }
    // User "10087" gets no circles, as noCircleShowsTheTipWithoutLines shows, so this picture is
    // of the empty tip.
    MineScreen s(QStringLiteral("10087"), width);
    s.open();
    // No rows() wait here: the empty tip shows from the start.
    Shots::save(s.stage.window.get(), "my-circles", "none-" + w);
}

QTEST_MAIN(TestMyCreateArtCicleController)
#include "tst_mycreateartciclecontroller.moc"
