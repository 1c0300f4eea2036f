/*
 * Tests the school list screen against the local test server, where action 2508 is the school list
 * request. SchoolScreen pushes the controller on a Stage. Before that, it swaps the shared
 * DiscoverPages academyPage hook for one that records each academy the list opens, and it restores
 * the saved pages when it is destroyed. The tests check four things: the first request's filter
 * parameters, paging on pull-up and pull-down, what happens to repeated, failed or empty pages,
 * and the academy page a row tap opens. Screenshots are saved only when Shots is enabled.
 */
#include "../circles/find/FindStage.h"

#include "core/shell/DiscoverPages.h"
#include "discover/KSchoolListController.h"
#include "platform/services/AppConfig.h"

#include "Shots.h"

using namespace FindTest;

namespace {

// One entry of the reply's SchoolList: an ID and a Name, both strings.
QVariantMap school(const QString &id, const QString &name)
{
    return {{"ID", id}, {"Name", name}};
}

// Wraps the schools in a success reply under "SchoolList", the key this screen's 2508 reply is
// read from.
QByteArray schoolList(const QVariantList &schools)
{
    return LocalServer::successReply(QVariantMap{{"SchoolList", schools}});
}

// The school list pushed as the form pushes it, with the academy pages it opens recorded.
struct SchoolScreen
{
    explicit SchoolScreen(const QString &user, qreal width = 375) : stage(user, width)
    {
        // Every hook is copied before academyPage is replaced, so the destructor restores all of
        // DiscoverPages. Without that, later tests would keep a lambda that captures a destroyed
        // SchoolScreen.
        saved = DiscoverPages::shared();
        DiscoverPages::shared().academyPage = [this](const QString &id,
                                                     const QString &address) -> ViewController * {
            // The record is the school ID, a space, then the address. rowOpensTheAcademyPage
            // compares against that exact form.
            academies << id + QLatin1Char(' ') + address;
            return new StandInScreen(QStringLiteral("院校"), id);
        };
    }
    ~SchoolScreen() { DiscoverPages::shared() = saved; }

    KSchoolListController *open(const QString &area = {}, const QString &level = {}, const QString &rank = {},
                                const QString &subject = {})
    {
        // Empty filters are the default, so open() with no arguments asks for the unfiltered list.
        screen = stage.push(new KSchoolListController(area, level, rank, subject));
        return screen;
    }
    MyTableview *table() const { return screen->tableView(); }
    // rowsSettled gives a bool, so callers wrap it in QVERIFY; false fails the test.
    bool rows(int n) { return stage.rowsSettled(table(), n); }
    // Reads PageIndex of the last 2508 request as a string, such as "2".
    QString pageAsked() { return stage.lastParam("2508").value("PageIndex").toString(); }
    void pullUp() { stage.pullUpAsking(table(), "2508"); }
    bool tipShown() const { return screen->noContentTipsView()->isVisible(); }

    Stage stage;
    KSchoolListController *screen = nullptr;
    QStringList academies;
    DiscoverPages saved;
};

} // namespace

class TestKSchoolListController : public QObject
{
    Q_OBJECT
private slots:
    void firstPageAsksWithTheFiltersSet_data();
    void firstPageAsksWithTheFiltersSet();
    void pullUpsAskForEveryNextPage();
    void onlyARepeatedPageIsDropped();
    void failedRepliesKeepRowsAndPage_data();
    void failedRepliesKeepRowsAndPage();
    void emptyOrFailedFirstPageShowsTheTip_data();
    void emptyOrFailedFirstPageShowsTheTip();
    void rowOpensTheAcademyPage();
    void shots_data();
    void shots();
};

void TestKSchoolListController::firstPageAsksWithTheFiltersSet_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QStringList>("filters"); // area, level, rank, subject
    QTest::addColumn<QVariantMap>("param");
    // Every first request carries PageIndex "1" and ShowIndexNumber "20". Each row adds only the
    // filters it sets, and lastParam is compared as a whole map, so a filter sent empty would fail
    // the test.
    const QVariantMap page{{"PageIndex", "1"}, {"ShowIndexNumber", "20"}};
    QVariantMap calligraphy = page;
    // Identity "1" with a signed-in user also expects UserID.
    calligraphy.insert({{"SubjectID", "3"}, {"UserID", demoUser}});
    QTest::newRow("a student, the subject only")
        << demoUser << "1" << QStringList{"", "", "", "3"} << calligraphy;
    QVariantMap all = page;
    all.insert(
        {{"ProMaryID", "110000"}, {"CRM_EducationLevel", "4"}, {"SchoolTypeItem", "6"}, {"SubjectID", "1"}});
    // Identity "2" expects no UserID even though a user is signed in. The four filters map in
    // order to ProMaryID, CRM_EducationLevel, SchoolTypeItem and SubjectID.
    QTest::newRow("a teacher: no UserID") << demoUser << "2" << QStringList{"110000", "4", "6", "1"} << all;
    QVariantMap level = page;
    level.insert("CRM_EducationLevel", "5");
    QTest::newRow("signed out") << QString() << "1" << QStringList{"", "5", "", ""} << level;
}

void TestKSchoolListController::firstPageAsksWithTheFiltersSet()
{
    QFETCH(QString, user);
    QFETCH(QString, identity);
    QFETCH(QStringList, filters);
    QFETCH(QVariantMap, param);
    SchoolScreen s(user);
    // The identity is written only for a signed-in user. It is written before open() so the first
    // request can see it.
    if (!user.isEmpty())
        QVERIFY(WriteHelper::writeUserIDToFile(user, identity));
    s.open(filters.at(0), filters.at(1), filters.at(2), filters.at(3));
    // Exactly one 2508 request within 5 s. A second request would fail the test.
    QTRY_COMPARE_WITH_TIMEOUT(s.stage.sent("2508").size(), 1, 5000);
    QCOMPARE(s.stage.lastParam("2508"), param);
    QCOMPARE(s.screen->navTitleViewButton()->title(), QStringLiteral("院校推荐"));
}

void TestKSchoolListController::pullUpsAskForEveryNextPage()
{
    SchoolScreen s(demoUser);
    s.open();
    // The server's default first page gives 20 rows; the first is 中央美术学院.
    QVERIFY(s.rows(20));
    QCOMPARE(s.screen->names().first(), QStringLiteral("中央美术学院"));
    s.pullUp();
    QCOMPARE(s.pageAsked(), QStringLiteral("2"));
    // Page 2 of the default reply adds 7 rows: 20 + 7 = 27.
    QVERIFY(s.rows(27));
    // A short page does not end the list; an empty one brings nothing and is asked again.
    s.pullUp();
    QCOMPARE(s.pageAsked(), QStringLiteral("3"));
    QVERIFY(s.rows(27));
    s.pullUp();
    // Still "3": the empty page 3 did not move the page index on.
    QCOMPARE(s.pageAsked(), QStringLiteral("3"));
    QVERIFY(!s.tipShown());
    // A pull-down starts from the first page again.
    s.stage.pull(s.table(), true);
    QTRY_COMPARE_WITH_TIMEOUT(s.pageAsked(), QStringLiteral("1"), 5000);
    QVERIFY(s.rows(20));
}

void TestKSchoolListController::onlyARepeatedPageIsDropped()
{
    SchoolScreen s(demoUser);
    LocalServer &server = s.stage.fixture.server();
    // This reply holds for every later 2508 request until it is set again.
    server.setReply("2508", schoolList({school("1", "南京艺术学院"), school("2", "山东艺术学院")}));
    s.open();
    QVERIFY(s.rows(2));
    // Other schools, but the same last name: kept.
    server.setReply("2508", schoolList({school("3", "云南艺术学院"), school("2", "山东艺术学院")}));
    s.pullUp();
    QCOMPARE(s.pageAsked(), QStringLiteral("2"));
    QVERIFY(s.rows(4));
    // The same page again: dropped, and asked for again.
    s.pullUp();
    QCOMPARE(s.pageAsked(), QStringLiteral("3"));
    QVERIFY(s.rows(4));
    // The third request still asks for page "3". The final names keep the page-2 copy once, and a
    // name repeated across pages is not removed.
    s.pullUp();
    QCOMPARE(s.pageAsked(), QStringLiteral("3"));
    QCOMPARE(s.screen->names(),
             QStringList({"南京艺术学院", "山东艺术学院", "云南艺术学院", "山东艺术学院"}));
}

void TestKSchoolListController::failedRepliesKeepRowsAndPage_data()
{
    QTest::addColumn<QByteArray>("reply"); // empty: the connection is reset
    // A valid SchoolList under code 10001: the code alone has to make the page fail.
    QTest::newRow("another code") << LocalServer::codeReply("10001",
                                                            QVariantMap{{"SchoolList", QVariantList()}});
    // Success code, but the Value string is not JSON.
    QTest::newRow("Value not JSON") << QByteArray(R"({"Code":"10000","Value":"<html>"})");
    QTest::newRow("no reply") << QByteArray();
}

void TestKSchoolListController::failedRepliesKeepRowsAndPage()
{
    QFETCH(QByteArray, reply);
    SchoolScreen s(demoUser);
    s.open();
    QVERIFY(s.rows(20));
    LocalServer &server = s.stage.fixture.server();
    // The empty row uses a connection reset instead of a reply body.
    if (reply.isEmpty())
        server.setFault("2508", LocalServer::Fault::Reset);
    else
        server.setReply("2508", reply);
    s.pullUp();
    QCOMPARE(s.pageAsked(), QStringLiteral("2"));
    // The failed page 2 leaves the 20 rows and keeps the tip hidden.
    QVERIFY(s.rows(20));
    QVERIFY(!s.tipShown());
    // The reset is cleared and a one-school reply is set. The next pull-up asks for page "2"
    // again, which proves the failed page was not counted, and rows grow to 21.
    server.clearFaults();
    server.setReply("2508", schoolList({school("9", "中国戏曲学院")}));
    s.pullUp();
    QCOMPARE(s.pageAsked(), QStringLiteral("2"));
    QVERIFY(s.rows(21));
}

void TestKSchoolListController::emptyOrFailedFirstPageShowsTheTip_data()
{
    QTest::addColumn<QByteArray>("reply");
    // A success reply with an empty SchoolList.
    QTest::newRow("no school") << schoolList({});
    // An error code with no value at all.
    QTest::newRow("another code") << LocalServer::codeReply("10001");
}

void TestKSchoolListController::emptyOrFailedFirstPageShowsTheTip()
{
    QFETCH(QByteArray, reply);
    SchoolScreen s(demoUser);
    s.stage.fixture.server().setReply("2508", reply);
    s.open();
    QVERIFY(s.rows(0));
    // QTRY, because the tip may appear after the rows settle.
    QTRY_VERIFY(s.tipShown());
    QCOMPARE(s.screen->noContentTipsView()->tipsLabel()->text(), QStringLiteral("没有筛选到院校"));
}

void TestKSchoolListController::rowOpensTheAcademyPage()
{
    SchoolScreen s(demoUser);
    // Only the subject "3" filter is set. The test expects 8 schools, with ID 841 in row 1.
    s.open(QString(), QString(), QString(), "3");
    QVERIFY(s.rows(8));
    QVERIFY(s.stage.tapRow<TableViewCell>(s.table(), 1));
    // The address is AppConfig's serverBase plus /mobileweb/academy/academy.html, after the school
    // ID and a space.
    QCOMPARE(s.academies,
             QStringList{"841 " + AppConfig::instance().serverBase() + "/mobileweb/academy/academy.html"});
    // The page returned by the hook makes the navigation stack three deep.
    QTRY_COMPARE(s.stage.nav->viewControllers().size(), 3);
}

void TestKSchoolListController::shots_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << 375.0;
    QTest::newRow("320") << 320.0;
}

void TestKSchoolListController::shots()
{
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    QFETCH(qreal, width);
    SchoolScreen s(demoUser, width);
    s.open();
    QVERIFY(s.rows(20));
    // Waits for the table to settle so the image does not catch a moving list.
    QVERIFY(s.stage.settled(s.table()));
    // Saved under "home" as school_list_375 or school_list_320.
    Shots::save(s.stage.window.get(), "home", QStringLiteral("school_list_%1").arg(int(width)));
}

QTEST_MAIN(TestKSchoolListController)
#include "tst_kschoollistcontroller.moc"
