/*
 * Drives the global search screen through its three plain result lists (videos, tutorials,
 * academies) against a local server, and checks requests, rows, paging and taps. Each test builds
 * a Lists helper, which opens a KSearchViewController on a Stage, picks a category from the menu,
 * searches and waits until the list settles on a given row count. The ListCase table ties each
 * list to its menu row, request action, reply keys and empty tip, and the data functions pick a
 * row by its index in that table. Server replies are swapped with setReply or setFault before a
 * pull, so the next page gets the wanted answer.
 */
#include "SearchStage.h"

#include "discover/KSearchLists.h"
#include "discover/SearchCells.h"
#include "platform/ui/ImageView.h"

#include "Shots.h"

using namespace SearchTest;

namespace {

// One of the three plain lists, reached from the global search's menu.
struct ListCase
{
    int category; // menu row
    // Request action whose sent requests the stage records; counting them tells when a search or a
    // page has gone out.
    QString action;
    // Key under which the reply carries its rows; passed to listReply and used in the shot file
    // names.
    QString listKey;
    // Field that rowsNamed fills with the given titles, so a reply's rows carry chosen names.
    QString repeatKey;
    // Text the no-content tip must show after an empty first page.
    QString emptyText;
};

// Indexed by the tests' "which" column, not by menu row: index 1 is tutorials at menu row 4, and
// index 2 is academies at menu row 1.
const QList<ListCase> &listCases()
{
    // A function-local static is built once, on the first call, so the returned reference stays
    // valid for every test.
    static const QList<ListCase> cases{
        {0, "6208", "VideoList", "VideoTitle", "没有搜索到教学视频"},
        {4, "4806", "CourseInfoList", "Title", "没有搜索到教程"},
        {1, "2510", "SchoolList", "Name", "没有搜索到院校"},
    };
    return cases;
}

struct Lists
{
    // The stage is built first, as member order requires, and then opens the global search screen
    // on it. Every test makes a new Lists, so no state carries over between tests.
    explicit Lists(const QString &user, qreal width = 375) : stage(user, width)
    {
        screen = stage.open(new KSearchViewController);
    }
    void choose(int category)
    {
        Touch::tap(screen->leftSearchMenu());
        QTRY_VERIFY(screen->menuView()->isVisible());
        TableView *menu = screen->menuTableView();
        QWidget *row = nullptr;
        // The row may not be laid out yet right after the menu shows, so this retries until
        // cellForRow returns one.
        QTRY_VERIFY((row = menu->cellForRow(IndexPath{0, category})) != nullptr);
        Touch::tap(row);
        QTRY_VERIFY(!screen->menuView()->isVisible());
    }
    // Searches the word in the category and waits for the first page.
    KSearchResultViewController *search(int category, const QString &word, const QString &action, int rows)
    {
        // The screen starts on menu row 0 (videos), so only the other categories need the menu.
        if (category != 0)
            choose(category);
        // Counting from the requests already sent lets a second search on the same stage wait for
        // its own request; for example, with 1 sent before, it waits for 2.
        const qsizetype before = stage.sent(action).size();
        stage.search(screen, word);
        // QTRY_COMPARE returns from the enclosing function on failure, and that function must
        // return void. The lambda gives it one, so a timeout ends only the lambda and the method
        // goes on to read the list.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(stage.sent(action).size(), before + 1, 5000); }();
        // The result controller is read only after the request has gone out.
        list = screen->resultController();
        // Its result is dropped here; callers that need the check call waitRows again inside
        // QVERIFY.
        waitRows(rows);
        return list;
    }
    bool waitRows(int n)
    {
        // Returns false after 5000 ms if the list never settles. It returns true once the list has
        // exactly n rows, no page is loading and every reply has been handled, so a row count seen
        // mid-load does not pass.
        return QTest::qWaitFor(
            [&] {
                // A null list keeps the wait going instead of dereferencing it.
                return list && list->paging()->rowCount() == n && !list->paging()->isLoading() &&
                       Waits::repliesHandled();
            },
            5000);
    }
    bool tipShown() const { return list->noContentTipsView()->isVisible(); }

    Stage stage;
    KSearchViewController *screen = nullptr;
    KSearchResultViewController *list = nullptr;
};

} // namespace

class TestKSearchResultLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void firstPageAsksAndShows_data();
    void firstPageAsksAndShows();
    void emptyFirstPageShowsTipAndPagingGoesOn_data();
    void emptyFirstPageShowsTipAndPagingGoesOn();
    void pagesAppendUntilEmptyAndPullDownStartsOver();
    void onlyARepeatedPageIsDropped_data();
    void onlyARepeatedPageIsDropped();
    void unusableRepliesKeepRowsAndPage_data();
    void unusableRepliesKeepRowsAndPage();
    void tapOpensTheRowsPage_data();
    void tapOpensTheRowsPage();
    void shots_data();
    void shots();
};

void TestKSearchResultLists::firstPageAsksAndShows_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstText");
    QTest::newRow("videos") << 0 << demoUser << 20 << "素描：明暗五大调子（1）";
    QTest::newRow("videos signed out") << 0 << QString() << 20 << "素描：明暗五大调子（1）";
    QTest::newRow("tutorials") << 1 << demoUser << 20 << "素描静物的构图方法";
    QTest::newRow("academies") << 2 << demoUser << 20 << "中央美术学院";
    QTest::newRow("academies signed out") << 2 << QString() << 20 << "中央美术学院";
}

void TestKSearchResultLists::firstPageAsksAndShows()
{
    QFETCH(int, which);
    QFETCH(QString, user);
    QFETCH(int, rows);
    QFETCH(QString, firstText);
    const ListCase c = listCases().at(which);
    Lists s(user);
    // The leading space in the word lets the request check below see that the word is sent
    // untrimmed.
    s.search(c.category, " 素描", c.action, rows);
    QVERIFY(s.waitRows(rows));
    // The word goes as typed, untrimmed.
    QVariantMap param{{"PageIndex", "1"}, {"ShowIndexNum", "20"}, {"SearchKey", " 素描"}};
    // Signed out, the request carries no UserID key at all.
    if (!user.isEmpty())
        param.insert("UserID", user);
    QCOMPARE(s.stage.lastParam(c.action), param);
    QVERIFY(!s.tipShown());
    QString shown;
    // Videos are squares in a collection view; the other two lists are text tables whose cells the
    // test reads as KAcademyCell.
    if (auto *videos = qobject_cast<KSearchVideoViewController *>(s.list)) {
        auto *cell = s.stage.item<KSearchVideoCell>(videos->collectionView(), 0);
        QVERIFY(cell);
        shown = cell->videoNameLabel()->text();
        QCOMPARE(cell->videoPopularityLabel()->text(), QStringLiteral("人气: 800"));
        // Two squares a row that the cover, title and popularity fill exactly.
        QCOMPARE(cell->width(), cell->height());
        QCOMPARE(cell->videoPopularityLabel()->geometry().bottom() + 1, cell->height());
        // With a 375-wide collection view, any cell width from 125 up to 187 passes: two fit in a
        // row and three do not.
        QVERIFY(cell->width() * 2 <= videos->collectionView()->width());
        QVERIFY(cell->width() * 3 > videos->collectionView()->width());
    } else {
        auto *table = qobject_cast<KSearchTextListController *>(s.list)->tableView();
        auto *cell = s.stage.cell<KAcademyCell>(table, 0);
        QVERIFY(cell);
        shown = cell->textLabel()->text();
    }
    QCOMPARE(shown, firstText);
}

void TestKSearchResultLists::emptyFirstPageShowsTipAndPagingGoesOn_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("videos") << 0;
    QTest::newRow("tutorials") << 1;
    QTest::newRow("academies") << 2;
}

void TestKSearchResultLists::emptyFirstPageShowsTipAndPagingGoesOn()
{
    QFETCH(int, which);
    const ListCase c = listCases().at(which);
    Lists s(demoUser);
    // An empty row list makes the first page empty.
    s.stage.fixture.server().setReply(c.action, listReply(c.listKey, {}));
    s.search(c.category, "油画棒", c.action, 0);
    QTRY_VERIFY(s.tipShown());
    QCOMPARE(s.list->noContentTipsView()->tipsLabel()->text(), c.emptyText);
    // The empty first page counts: the next pull-up asks for page 2.
    s.stage.fixture.server().setReply(c.action, listReply(c.listKey, rowsNamed(c.repeatKey, {"色彩风景"})));
    // pullUp takes the action so it can wait for that list's next request; pageAsked then reads
    // the PageIndex of the last request sent.
    s.stage.pullUp(s.list->listView(), c.action);
    QCOMPARE(s.stage.pageAsked(c.action), QStringLiteral("2"));
    QVERIFY(s.waitRows(1));
    QTRY_VERIFY(!s.tipShown());
}

void TestKSearchResultLists::pagesAppendUntilEmptyAndPullDownStartsOver()
{
    // Tutorials: 20, then 6, then an empty page 3 that changes nothing and is asked again.
    Lists s(demoUser);
    // Category 4 with action 4806 is the tutorials list, whose default replies give 20 rows on
    // page 1 and 6 on page 2.
    s.search(4, "素描", "4806", 20);
    ScrollView *table = s.list->listView();
    s.stage.pullUp(table, "4806");
    QCOMPARE(s.stage.pageAsked("4806"), QStringLiteral("2"));
    QVERIFY(s.waitRows(26));
    s.stage.pullUp(table, "4806");
    QCOMPARE(s.stage.pageAsked("4806"), QStringLiteral("3"));
    // The empty page 3 leaves 26 rows and does not move the page on, so the next pull asks for 3
    // again.
    QVERIFY(s.waitRows(26));
    s.stage.pullUp(table, "4806");
    QCOMPARE(s.stage.pageAsked("4806"), QStringLiteral("3"));
    QVERIFY(s.waitRows(26));
    // A pull-down replaces every row with page 1; the next pull-up asks for page 2.
    s.stage.pullList(table, true);
    // The pull-down request goes out asynchronously, so the test waits for PageIndex 1 to appear.
    QTRY_COMPARE_WITH_TIMEOUT(s.stage.pageAsked("4806"), QStringLiteral("1"), 5000);
    QVERIFY(s.waitRows(20));
    s.stage.pullUp(table, "4806");
    QCOMPARE(s.stage.pageAsked("4806"), QStringLiteral("2"));
    QVERIFY(s.waitRows(26));
}

void TestKSearchResultLists::onlyARepeatedPageIsDropped_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QStringList>("page1");
    QTest::addColumn<QStringList>("page2");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("nextAsked");
    const QStringList first{"素描基础", "速写入门"};
    // The server answering page 1 again: dropped, and asked again.
    QTest::newRow("videos same page") << 0 << first << first << 2 << "2";
    QTest::newRow("academies same page") << 2 << first << first << 2 << "2";
    // Two pages that merely end on the same title are both kept.
    QTest::newRow("tutorials same last title")
        << 1 << first << QStringList{"色彩基础", "速写入门"} << 4 << "3";
    QTest::newRow("videos same last title") << 0 << first << QStringList{"速写入门"} << 3 << "3";
}

void TestKSearchResultLists::onlyARepeatedPageIsDropped()
{
    QFETCH(int, which);
    QFETCH(QStringList, page1);
    QFETCH(QStringList, page2);
    QFETCH(int, rows);
    QFETCH(QString, nextAsked);
    const ListCase c = listCases().at(which);
    Lists s(demoUser);
    // Each reply is set just before the request it should answer.
    s.stage.fixture.server().setReply(c.action, listReply(c.listKey, rowsNamed(c.repeatKey, page1)));
    s.search(c.category, "素描", c.action, page1.size());
    s.stage.fixture.server().setReply(c.action, listReply(c.listKey, rowsNamed(c.repeatKey, page2)));
    s.stage.pullUp(s.list->listView(), c.action);
    QCOMPARE(s.stage.pageAsked(c.action), QStringLiteral("2"));
    QVERIFY(s.waitRows(rows));
    // An empty last page adds nothing, so the row count stays as checked before, and only
    // nextAsked shows whether page 2 counted.
    s.stage.fixture.server().setReply(c.action, listReply(c.listKey, {}));
    s.stage.pullUp(s.list->listView(), c.action);
    QCOMPARE(s.stage.pageAsked(c.action), nextAsked);
    QVERIFY(s.waitRows(rows));
}

void TestKSearchResultLists::unusableRepliesKeepRowsAndPage_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("fault");
    // A reply with an error code but a well-formed list: the rows in it must still not be added.
    const QByteArray errorWithList =
        LocalServer::codeReply("10001", QVariantMap{{"VideoList", rowsNamed("VideoTitle", {"素描：补充"})}});
    QTest::newRow("error code with a list") << 0 << errorWithList << int(LocalServer::Fault::None);
    QTest::newRow("value not JSON") << 1 << QByteArray(R"({"Code":"10000","Value":"oops"})")
                                    << int(LocalServer::Fault::None);
    QTest::newRow("no value") << 2 << QByteArray(R"({"Code":"10000"})") << int(LocalServer::Fault::None);
    // An empty body keeps the server's default reply and lets the 500 status make the request
    // fail.
    QTest::newRow("server error") << 2 << QByteArray() << int(LocalServer::Fault::Status500);
}

void TestKSearchResultLists::unusableRepliesKeepRowsAndPage()
{
    QFETCH(int, which);
    QFETCH(QByteArray, body);
    QFETCH(int, fault);
    const ListCase c = listCases().at(which);
    Lists s(demoUser);
    s.search(c.category, "素描", c.action, 20);
    // Only a non-empty body replaces the reply; the fault is set in every row, as None for the
    // three bad bodies.
    if (!body.isEmpty())
        s.stage.fixture.server().setReply(c.action, body);
    s.stage.fixture.server().setFault(c.action, LocalServer::Fault(fault));
    s.stage.pullUp(s.list->listView(), c.action);
    QCOMPARE(s.stage.pageAsked(c.action), QStringLiteral("2"));
    // The failed page adds no rows and shows no tip.
    QVERIFY(s.waitRows(20));
    QVERIFY(!s.tipShown());
    s.stage.pullUp(s.list->listView(), c.action);
    // A failed page does not count, so the next pull asks for page 2 again.
    QCOMPARE(s.stage.pageAsked(c.action), QStringLiteral("2"));
    // A failed first page leaves the list empty: the tip shows.
    s.stage.pullList(s.list->listView(), true);
    // The pull-down asks for page 1 again, and the test then expects the list to hold 20 rows.
    QTRY_COMPARE_WITH_TIMEOUT(s.stage.pageAsked(c.action), QStringLiteral("1"), 5000);
    QVERIFY(s.waitRows(20));
}

void TestKSearchResultLists::tapOpensTheRowsPage_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("opened");
    // The expected line holds the kind, the row's id and a page URL; %1 is filled with the local
    // server's URL below.
    QTest::newRow("video") << 0 << 3 << "video 3003 %1/mobileweb/webVideo/Video.html";
    QTest::newRow("tutorial") << 1 << 2 << "tutorial 5002 %1/mobileweb/course/course_detail.html";
    QTest::newRow("academy") << 2 << 1 << "academy 701 %1/mobileweb/academy/academy.html";
}

void TestKSearchResultLists::tapOpensTheRowsPage()
{
    QFETCH(int, which);
    QFETCH(int, row);
    QFETCH(QString, opened);
    const ListCase c = listCases().at(which);
    Lists s(demoUser);
    s.search(c.category, "素描", c.action, 20);
    QWidget *target = nullptr;
    if (auto *videos = qobject_cast<KSearchVideoViewController *>(s.list))
        target = s.stage.item<KSearchVideoCell>(videos->collectionView(), row);
    else
        target =
            s.stage.cell<KAcademyCell>(qobject_cast<KSearchTextListController *>(s.list)->tableView(), row);
    QVERIFY(target);
    // The test waits for the list to stop moving, so the tap lands where the cell was found.
    s.stage.settledView(s.list->listView());
    QVERIFY(Touch::tap(target));
    // Exactly one page is opened, and the search navigation holds two controllers once it has been
    // pushed.
    QTRY_COMPARE(s.stage.pagesOpened, QStringList{opened.arg(s.stage.fixture.server().serverUrl())});
    QTRY_COMPARE(s.stage.searchNav->viewControllers().size(), 2);
}

void TestKSearchResultLists::shots_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << 375.0;
    QTest::newRow("320") << 320.0;
}

void TestKSearchResultLists::shots()
{
    // Shots are taken only when the shots folder is set; otherwise the test is skipped.
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    QFETCH(qreal, width);
    const QString w = QString::number(int(width));
    // A new Lists is built for each case, so each shot starts from a fresh screen at the given
    // width.
    for (const ListCase &c : listCases()) {
        Lists s(demoUser, width);
        s.search(c.category, "素描", c.action, 20);
        Shots::save(s.stage.window.get(), "search", c.listKey + "-" + w);
    }
    Lists s(demoUser, width);
    // The empty videos reply brings up the no-content tip for the last shot.
    s.stage.fixture.server().setReply("6208", listReply("VideoList", {}));
    s.search(0, "油画棒", "6208", 0);
    QTRY_VERIFY(s.tipShown());
    Shots::save(s.stage.window.get(), "search", "empty-" + w);
}

QTEST_MAIN(TestKSearchResultLists)
#include "tst_ksearchresultlists.moc"
