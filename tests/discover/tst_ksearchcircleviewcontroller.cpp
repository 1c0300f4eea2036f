/*
 * Tests the circle results of the global search against the local server. In this file, 2065 is
 * the club list request, 2063 the request sent before a circle opens, and 2070 the password join.
 * Circles opens a KSearchViewController, picks the 圈子 menu row, searches a word and waits for the
 * KSearchCircleViewController rows. Tapping a private circle the user neither created nor joined
 * brings up a password prompt. Typing into the prompt sends 2070 and, if that succeeds, 2063.
 * During that step a message handler captures every log line so the test can check the password
 * never appears. Tapping outside the prompt or getting a failed 2063 reply opens nothing.
 */
#include "SearchStage.h"

#include "discover/KSearchCircleViewController.h"
#include "discover/SearchCells.h"

#include "Shots.h"

#include <QLabel>

using namespace SearchTest;
using FindTest::circle;
using FindTest::clubList;

namespace {

// Every log line of the test, to show what never reaches the log.
QStringList &circleSearchLog()
{
    // A function-level static, so the list lasts for the whole process. passwordJoinsThenOpens
    // clears it before each capture.
    static QStringList lines;
    return lines;
}

// Has the QtMessageHandler signature. It only appends the text, so nothing is printed while it is
// installed.
void keepCircleSearchLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    circleSearchLog() << message;
}

struct Circles
{
    // An empty user means signed out.
    explicit Circles(const QString &user, qreal width = 375) : stage(user, width) {}
    // Searches the word from the global search's "圈子" and waits for the rows.
    void search(const QString &word, int rows)
    {
        // Each call opens a new search screen on the stage.
        screen = stage.open(new KSearchViewController);
        Touch::tap(screen->leftSearchMenu());
        QWidget *row = nullptr;
        // QTRY polls until the menu has built row 3 of section 0, the entry whose tap sets the
        // label to 圈子.
        QTRY_VERIFY((row = screen->menuTableView()->cellForRow(IndexPath{0, 3})) != nullptr);
        Touch::tap(row);
        QTRY_COMPARE(screen->textLabel()->text(), QStringLiteral("圈子"));
        stage.search(screen, word);
        // qobject_cast gives null until the result controller is a circle list, so QTRY waits for
        // the switch.
        QTRY_VERIFY(list = qobject_cast<KSearchCircleViewController *>(screen->resultController()));
        // Waits up to 5 s until the row count matches, no page is loading and every server reply
        // has been handled.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return list->dataArr().size() == rows && !list->paging()->isLoading() &&
                       Waits::repliesHandled();
            },
            5000));
    }
    bool tap(int row) { return stage.tapRow<KCircleCell>(list->tableView(), row); }

    Stage stage;
    KSearchViewController *screen = nullptr;
    KSearchCircleViewController *list = nullptr;
};

} // namespace

class TestKSearchCircleViewController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void rowsMarkTheWordAndPrivateCircles_data();
    void rowsMarkTheWordAndPrivateCircles();
    void tapOpensOrAsksForThePassword_data();
    void tapOpensOrAsksForThePassword();
    void passwordJoinsThenOpens_data();
    void passwordJoinsThenOpens();
    void tapOutsideThePromptSendsNothing();
    void onlyAGivenCircleOpens_data();
    void onlyAGivenCircleOpens();
    void shots_data();
    void shots();
};

void TestKSearchCircleViewController::rowsMarkTheWordAndPrivateCircles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QVariant>("isPrivate");
    QTest::addColumn<int>("highlight");
    QTest::addColumn<bool>("glyph");
    QTest::newRow("word first, private") << "素描私享会"
                                         << "素描" << QVariant(1) << 0 << true;
    QTest::newRow("twice: the first") << "速写素描素描"
                                      << "素描" << QVariant("0") << 2 << false;
    QTest::newRow("not in the name") << "色彩圈"
                                     << "素描" << QVariant(0) << -1 << false;
    QTest::newRow("case counts") << "Sketch圈"
                                 << "sketch" << QVariant("2") << -1 << true;
}

void TestKSearchCircleViewController::rowsMarkTheWordAndPrivateCircles()
{
    QFETCH(QString, name);
    QFETCH(QString, word);
    QFETCH(QVariant, isPrivate);
    QFETCH(int, highlight);
    QFETCH(bool, glyph);
    Circles s(demoUser);
    s.stage.fixture.server().setReply("2065", clubList({circle("201", name, {{"IsPrivate", isPrivate}})}));
    s.search(word, 1);
    // QVariant(QString()) is a valid empty string, unlike the QVariant a missing key gives. So
    // ClubName must be sent, and empty.
    QCOMPARE(s.stage.lastParam("2065").value("ClubName"), QVariant(QString()));
    auto *cell = s.stage.cell<KCircleCell>(s.list->tableView(), 0);
    QVERIFY(cell);
    QCOMPARE(cell->height(), 80);
    QCOMPARE(cell->highlightStart(), qsizetype(highlight));
    // The expected span ends with the linkRed colour and the HTML-escaped word, as the cell's
    // title markup writes it.
    const QString red =
        QStringLiteral("color:%1\">%2</span>").arg(Palette::linkRed.name(), word.toHtmlEscaped());
    QCOMPARE(cell->circleTitleLabel()->text().contains(red), highlight >= 0);
    // The colour name appears once when the word is found and never otherwise.
    QCOMPARE(cell->circleTitleLabel()->text().count(Palette::linkRed.name()), highlight >= 0 ? 1 : 0);
    QCOMPARE(cell->circlePrivateIcon()->isVisible(), glyph);
    QCOMPARE(cell->circleThemeNumber()->text(), QStringLiteral("主题3"));
    QCOMPARE(cell->circleMemberNumber()->text(), QStringLiteral("成员4"));
}

void TestKSearchCircleViewController::tapOpensOrAsksForThePassword_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QVariantMap>("entry");
    QTest::addColumn<bool>("asks");
    QTest::newRow("own private") << demoUser << QVariantMap{{"CreateUserID", demoUser}, {"IsPrivate", 1}}
                                 << false;
    QTest::newRow("member of private")
        << demoUser << QVariantMap{{"UserInClub", 1}, {"IsPrivate", 1}} << false;
    QTest::newRow("public") << demoUser << QVariantMap() << false;
    QTest::newRow("public signed out") << QString() << QVariantMap() << false;
    // IsPrivate as the string "1" counts as private too.
    QTest::newRow("private, not a member") << demoUser << QVariantMap{{"IsPrivate", "1"}} << true;
    // A signed-out user is asked for a private circle's password as well.
    QTest::newRow("private signed out") << QString() << QVariantMap{{"IsPrivate", 1}} << true;
}

void TestKSearchCircleViewController::tapOpensOrAsksForThePassword()
{
    QFETCH(QString, user);
    QFETCH(QVariantMap, entry);
    QFETCH(bool, asks);
    Circles s(user);
    s.stage.fixture.server().setReply("2065", clubList({circle("42", "素描私享会", entry)}));
    s.search("素描", 1);
    QVERIFY(s.tap(0));
    if (asks) {
        QTRY_VERIFY(s.stage.prompt());
        // For 300 ms while the prompt is up, neither a join nor an open request goes out.
        QVERIFY(s.stage.fixture.nothingSentFor(RequestMatch::actions({"2070", "2063"}), 300));
        return;
    }
    QTRY_COMPARE(s.stage.sent("2063").size(), 1);
    // 2063 carries ClubID, plus UserID only when a user is signed in.
    QVariantMap circleParam{{"ClubID", "42"}};
    if (!user.isEmpty())
        circleParam.insert("UserID", user);
    QCOMPARE(s.stage.lastParam("2063"), circleParam);
    // The stage records the opened circle as "Hot:42".
    QTRY_COMPARE(s.stage.opened.pages, QStringList{"Hot:42"});
    QVERIFY(!s.stage.prompt());
    // Nobody is asked to sign in on this path.
    QVERIFY(!s.stage.loginShown());
}

void TestKSearchCircleViewController::passwordJoinsThenOpens_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("toast");
    // An empty reply keeps the server's default 2070 answer. Password 1234 opens the circle, 1111
    // shows the 密码错误 toast, and code 10001 neither opens it nor shows a toast.
    QTest::newRow("right") << demoUser << "1234" << QByteArray() << true << QString();
    QTest::newRow("right signed out") << QString() << "1234" << QByteArray() << true << QString();
    QTest::newRow("wrong") << demoUser << "1111" << QByteArray() << false << "密码错误";
    QTest::newRow("other code") << demoUser << "1234" << LocalServer::codeReply("10001") << false
                                << QString();
}

void TestKSearchCircleViewController::passwordJoinsThenOpens()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QByteArray, reply);
    QFETCH(bool, opens);
    QFETCH(QString, toast);
    Circles s(user);
    if (!reply.isEmpty())
        s.stage.fixture.server().setReply("2070", reply);
    // The sample page: 42 素描私享会 is private and the user is not in it.
    s.search("素描", 20);
    // Checks that row 7 of the default page is club 42 before tapping it.
    QCOMPARE(s.list->dataArr().at(7).ClubID, QStringLiteral("42"));
    QVERIFY(s.tap(7));
    QTRY_VERIFY(s.stage.prompt());
    circleSearchLog().clear();
    // Installed after the prompt appears, so lines from the typing through the join and open are
    // captured. The previous handler is put back after the branches.
    const QtMessageHandler previous = qInstallMessageHandler(keepCircleSearchLog);
    // No confirm tap follows: typing the password alone is expected to send 2070.
    Touch::type(s.stage.prompt()->codeField(), password);
    QTRY_COMPARE(s.stage.sent("2070").size(), 1);
    QVariantMap join{{"ClubID", "42"}, {"Password", password}};
    if (!user.isEmpty())
        join.insert("UserID", user);
    QCOMPARE(s.stage.lastParam("2070"), join);
    // The prompt closes in every row, whether or not the join succeeds.
    QTRY_VERIFY(!s.stage.prompt());
    if (opens) {
        QTRY_COMPARE(s.stage.sent("2063").size(), 1);
        QCOMPARE(s.stage.lastParam("2063").contains("UserID"), !user.isEmpty());
        QTRY_COMPARE(s.stage.opened.pages, QStringList{"Hot:42"});
    } else {
        if (!toast.isEmpty())
            QTRY_VERIFY(s.stage.toasts().contains(toast));
        // Over 400 ms, no further join or open request goes out after the failed join.
        QVERIFY(s.stage.fixture.nothingSentFor(RequestMatch::actions({"2070", "2063"}), 400));
        QVERIFY(s.stage.sent("2063").isEmpty());
        // Either the expected toast is present, or no toast was expected and none was shown.
        QVERIFY(s.stage.toasts().contains(toast) || toast.isEmpty());
        if (toast.isEmpty())
            QVERIFY(s.stage.toasts().isEmpty());
    }
    qInstallMessageHandler(previous);
    // Each captured line is checked for the password. QVERIFY2 prints the line that holds it.
    for (const QString &line : circleSearchLog())
        QVERIFY2(!line.contains(password), qPrintable(line));
}

void TestKSearchCircleViewController::tapOutsideThePromptSendsNothing()
{
    Circles s(demoUser);
    s.search("素描", 20);
    QVERIFY(s.tap(7));
    QTRY_VERIFY(s.stage.prompt());
    passwordAlertView *prompt = s.stage.prompt();
    // The card's rectangle in window coordinates. The tap point is 40 px above its top, on the
    // backdrop.
    const QRect card = QRect(Touch::windowPoint(prompt->card(), QPoint(0, 0)), prompt->card()->size());
    const QPoint outside(card.center().x(), card.top() - 40);
    QVERIFY(!card.contains(outside));
    // Taps the window itself, not the card.
    Touch::tapAt(s.stage.window.get(), outside);
    QTRY_VERIFY(!s.stage.prompt());
    QVERIFY(s.stage.fixture.nothingSentFor(RequestMatch::actions({"2070", "2063"}), 400));
    QVERIFY(s.stage.opened.pages.isEmpty());
}

void TestKSearchCircleViewController::onlyAGivenCircleOpens_data()
{
    QTest::addColumn<QByteArray>("reply");
    // An error code whose body does describe a circle still must not open anything.
    QTest::newRow("error code with a circle")
        << LocalServer::codeReply("10001", QVariantMap{{"ClubID", "13"}, {"ClubName", "色彩圈"}});
    // Success, but Value is an empty JSON list, so there is no circle.
    QTest::newRow("no circle") << QByteArray(R"({"Code":"10000","Value":"[]"})");
    QTest::newRow("value not JSON") << QByteArray(R"({"Code":"10000","Value":"oops"})");
}

void TestKSearchCircleViewController::onlyAGivenCircleOpens()
{
    QFETCH(QByteArray, reply);
    Circles s(demoUser);
    s.stage.fixture.server().setReply("2063", reply);
    s.search("素描", 20);
    // 13 色彩圈: public.
    QVERIFY(s.tap(1));
    QTRY_COMPARE(s.stage.sent("2063").size(), 1);
    // For 500 ms nothing opens, and none of the three replies shows a toast.
    QVERIFY(Waits::holdsFor(500, [&] { return s.stage.opened.pages.isEmpty(); }));
    QVERIFY(s.stage.toasts().isEmpty());
}

void TestKSearchCircleViewController::shots_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << 375.0;
    QTest::newRow("320") << 320.0;
}

void TestKSearchCircleViewController::shots()
{
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    QFETCH(qreal, width);
    const QString w = QString::number(int(width));
    Circles s(demoUser, width);
    s.search("素描", 20);
    Shots::save(s.stage.window.get(), "search", "circles-" + w);
    // Row 7 is the private circle 42, so the second shot shows the password prompt.
    QVERIFY(s.tap(7));
    QTRY_VERIFY(s.stage.prompt());
    Shots::save(s.stage.window.get(), "search", "circle-prompt-" + w);
}

QTEST_MAIN(TestKSearchCircleViewController)
#include "tst_ksearchcircleviewcontroller.moc"
