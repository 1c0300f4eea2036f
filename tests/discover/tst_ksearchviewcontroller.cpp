/*
 * Checks the global search screen and the three single-category entry screens: which controller
 * each maker returns, the category menu, the request each search sends, and how results are
 * replaced or cleared. A Global helper opens KSearchViewController on a Stage; choose picks a menu
 * row, and listed waits until an exact number of requests for an action has gone out and the
 * result controller has finished loading. Tests that must show nothing was sent pass all five
 * category actions to nothingSentFor, which waits a short time and expects none of them. The shots
 * test saves screens at two widths when a shots folder is set.
 */
#include "SearchStage.h"

#include "discover/KSearchCircleViewController.h"
#include "discover/KSearchInformationViewController.h"
#include "discover/KSearchLists.h"
#include "videos/KVideoWebView.h"

#include "Shots.h"

using namespace SearchTest;

namespace {

struct Global
{
    // Defaults to the demo user and a 375-wide window; a null user string runs the screen signed
    // out.
    explicit Global(const QString &user = demoUser, qreal width = 375) : stage(user, width)
    {
        screen = stage.open(new KSearchViewController);
    }
    void choose(int row)
    {
        if (!screen->menuView()->isVisible())
            Touch::tap(screen->leftSearchMenu());
        QWidget *cell = nullptr;
        QTRY_VERIFY((cell = screen->menuTableView()->cellForRow(IndexPath{0, row})) != nullptr);
        // The cell can exist before it is visible, and a tap on a hidden cell would do nothing.
        QTRY_VERIFY(cell->isVisible());
        Touch::tap(cell);
    }
    bool listed(const QString &action, qsizetype requests)
    {
        return QTest::qWaitFor(
            [&] {
                return stage.sent(action).size() == requests && screen->resultController() &&
                       !screen->resultController()->paging()->isLoading() && Waits::repliesHandled();
            },
            5000);
    }

    Stage stage;
    KSearchViewController *screen = nullptr;
};

} // namespace

class TestKSearchViewController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void makersGiveTheSearchScreens_data();
    void makersGiveTheSearchScreens();
    void startsOnVideosWithTheMenuClosed();
    void categoryBoxOpensAndClosesTheMenu();
    void choosingSetsTitleAndPlaceholderOnly_data();
    void choosingSetsTitleAndPlaceholderOnly();
    void searchSendsTheCategorysRequest_data();
    void searchSendsTheCategorysRequest();
    void emptyWordKeepsTheResults();
    void secondSearchReplacesTheList_data();
    void secondSearchReplacesTheList();
    void touchOnTheScreenClosesTheMenu();
    void backDismisses();
    void entryScreensSearchOneCategory_data();
    void entryScreensSearchOneCategory();
    void shots_data();
    void shots();
};

void TestKSearchViewController::makersGiveTheSearchScreens_data()
{
    QTest::addColumn<int>("segment");
    QTest::addColumn<QString>("screen");
    QTest::newRow("home search bar") << -1 << "KSearchViewController";
    QTest::newRow("新闻: none") << 0 << QString();
    QTest::newRow("院校") << 1 << "KAcademySearchViewController";
    QTest::newRow("资料") << 2 << "KImageTextSearchViewController";
    QTest::newRow("图文教程") << 3 << "KTutoriaSearchViewController";
}

void TestKSearchViewController::makersGiveTheSearchScreens()
{
    QFETCH(int, segment);
    QFETCH(QString, screen);
    const DiscoverPages &pages = DiscoverPages::shared();
    // Segment -1 asks for the global search and 0 to 3 for a segment's search; the unique_ptr
    // deletes whatever was made.
    std::unique_ptr<ViewController> made(segment < 0 ? pages.globalSearch() : pages.segmentSearch(segment));
    // A null result compares as an empty name, which matches the 新闻 row's empty expected string.
    QCOMPARE(made ? QString::fromLatin1(made->metaObject()->className()) : QString(), screen);
    // A found video opens its teaching page.
    std::unique_ptr<ViewController> video(TeachingVideoScreens::shared().videoModelPage(
        KVideoModel(QVariantMap{{"MsgID", "3003"}}),
        QUrl("http://127.0.0.1:1/mobileweb/webVideo/Video.html")));
    QVERIFY(qobject_cast<KVideoWebView *>(video.get()));
}

void TestKSearchViewController::startsOnVideosWithTheMenuClosed()
{
    Global s;
    // The menu titles come in row order; choose(row) and the data rows below index into this
    // order.
    QCOMPARE(s.screen->menuTitleArr(), (QStringList{"视频", "院校", "资料", "圈子", "教程"}));
    QCOMPARE(s.screen->textLabel()->text(), QStringLiteral("视频"));
    // The indicator shows one glyph while the menu is closed and another while it is open, as the
    // menu test checks.
    QCOMPARE(s.screen->indicatorIconLabel()->text(), QStringLiteral("–"));
    QCOMPARE(s.screen->inputField()->placeholderText(), QStringLiteral("搜索教学视频"));
    QVERIFY(!s.screen->menuView()->isVisible());
    QVERIFY(!s.screen->resultController());
    // Opening the screen must send no category's request within 200 ms.
    QVERIFY(
        s.stage.fixture.nothingSentFor(RequestMatch::actions({"6208", "2510", "2620", "2065", "4806"}), 200));
}

void TestKSearchViewController::categoryBoxOpensAndClosesTheMenu()
{
    Global s;
    QVERIFY(Touch::tap(s.screen->leftSearchMenu()));
    QTRY_VERIFY(s.screen->menuView()->isVisible());
    QCOMPARE(s.screen->indicatorIconLabel()->text(), QStringLiteral("?"));
    // Five rows, one for each title in menuTitleArr.
    QCOMPARE(s.screen->menuTableView()->numberOfRows(0), 5);
    QVERIFY(Touch::tap(s.screen->leftSearchMenu()));
    QTRY_VERIFY(!s.screen->menuView()->isVisible());
    QCOMPARE(s.screen->indicatorIconLabel()->text(), QStringLiteral("–"));
}

void TestKSearchViewController::choosingSetsTitleAndPlaceholderOnly_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("placeholder");
    QTest::newRow("视频") << 0 << "视频"
                          << "搜索教学视频";
    QTest::newRow("院校") << 1 << "院校"
                          << "搜索院校";
    QTest::newRow("资料") << 2 << "资料"
                          << "搜索资料";
    QTest::newRow("圈子") << 3 << "圈子"
                          << "搜索圈子";
    QTest::newRow("教程") << 4 << "教程"
                          << "搜索教程";
}

void TestKSearchViewController::choosingSetsTitleAndPlaceholderOnly()
{
    QFETCH(int, row);
    QFETCH(QString, title);
    QFETCH(QString, placeholder);
    Global s;
    // A first search fills the videos list, so the test can show that choosing a category leaves
    // it alone.
    s.stage.search(s.screen, "素描");
    QVERIFY(s.listed("6208", 1));
    KSearchResultViewController *videos = s.screen->resultController();
    s.choose(row);
    QTRY_COMPARE(s.screen->textLabel()->text(), title);
    QCOMPARE(s.screen->inputField()->placeholderText(), placeholder);
    QVERIFY(!s.screen->menuView()->isVisible());
    QCOMPARE(s.screen->indicatorIconLabel()->text(), QStringLiteral("–"));
    // Choosing neither searches nor touches the results shown.
    QCOMPARE(s.screen->resultController(), videos);
    QVERIFY(videos->view()->isVisible());
    QVERIFY(
        s.stage.fixture.nothingSentFor(RequestMatch::actions({"6208", "2510", "2620", "2065", "4806"}), 200));
}

void TestKSearchViewController::searchSendsTheCategorysRequest_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariantMap>("more");
    QTest::addColumn<QString>("listClass");
    QTest::newRow("视频") << 0 << demoUser << "6208" << QVariantMap() << "KSearchVideoViewController";
    QTest::newRow("院校") << 1 << demoUser << "2510" << QVariantMap() << "KSearchAcademyViewController";
    // The 资料 and 圈子 requests carry extra fields beyond the common three; they are merged into the
    // expected map below.
    QTest::newRow("资料") << 2 << demoUser << "2620" << QVariantMap{{"SubjectId", "0"}, {"SearchType", "2"}}
                          << "KSearchInformationViewController";
    QTest::newRow("圈子") << 3 << demoUser << "2065" << QVariantMap{{"ClubName", ""}}
                          << "KSearchCircleViewController";
    QTest::newRow("圈子 signed out") << 3 << QString() << "2065" << QVariantMap{{"ClubName", ""}}
                                     << "KSearchCircleViewController";
    QTest::newRow("教程") << 4 << demoUser << "4806" << QVariantMap() << "KSearchTutoriaViewController";
}

void TestKSearchViewController::searchSendsTheCategorysRequest()
{
    QFETCH(int, row);
    QFETCH(QString, user);
    QFETCH(QString, action);
    QFETCH(QVariantMap, more);
    QFETCH(QString, listClass);
    Global s(user);
    s.choose(row);
    // The keyboard's search key searches as the glyph does.
    s.stage.search(s.screen, "素描", row % 2 == 1);
    QVERIFY(s.listed(action, 1));
    QVariantMap param{{"PageIndex", "1"}, {"ShowIndexNum", "20"}, {"SearchKey", "素描"}};
    if (!user.isEmpty())
        param.insert("UserID", user);
    // QVariantMap::insert with a map adds the category's extra fields, and its values would
    // replace any common key of the same name.
    param.insert(more);
    QCOMPARE(s.stage.lastParam(action), param);
    // The stage recorded exactly one envelope, for this action.
    QCOMPARE(s.stage.envelopes(), QStringList{action});
    QCOMPARE(s.screen->resultController()->metaObject()->className(), listClass.toLatin1());
    QCOMPARE(s.screen->resultController()->searchKey(), QStringLiteral("素描"));
    // Behind the bar's menu: the list lies below it.
    QVERIFY(s.screen->resultController()->view()->isVisible());
    // The list is a child of the screen's own view and stays visible with the menu closed.
    QCOMPARE(s.screen->resultController()->view()->parentWidget(), s.screen->view());
}

void TestKSearchViewController::emptyWordKeepsTheResults()
{
    Global s;
    s.stage.search(s.screen, "素描");
    QVERIFY(s.listed("6208", 1));
    KSearchResultViewController *shown = s.screen->resultController();
    // A null word, the same as an empty field.
    s.stage.search(s.screen, QString());
    // No category request goes out for 300 ms, and the old list stays shown.
    QVERIFY(
        s.stage.fixture.nothingSentFor(RequestMatch::actions({"6208", "2510", "2620", "2065", "4806"}), 300));
    QCOMPARE(s.screen->resultController(), shown);
    QVERIFY(shown->view()->isVisible());
}

void TestKSearchViewController::secondSearchReplacesTheList_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("action");
    QTest::newRow("same category") << 0 << "6208";
    // "圈子" after the videos: the same field text, now in circles.
    QTest::newRow("circles") << 3 << "2065";
}

void TestKSearchViewController::secondSearchReplacesTheList()
{
    QFETCH(int, row);
    QFETCH(QString, action);
    Global s;
    s.stage.search(s.screen, "素描");
    QVERIFY(s.listed("6208", 1));
    // A QPointer turns null when the old controller is deleted, which the QTRY_VERIFY below waits
    // for.
    QPointer<KSearchResultViewController> first = s.screen->resultController();
    s.choose(row);
    QTRY_VERIFY(!s.screen->menuView()->isVisible());
    // The search button is tapped only after every reply so far has been handled; the result of
    // this wait is not checked.
    QTest::qWaitFor([&] { return Waits::repliesHandled(); }, 2000);
    Touch::tap(s.screen->searchButton());
    // In the same category the first search counts too, which gives 2; circles is a new action, so
    // it gives 1.
    QVERIFY(s.listed(action, action == "6208" ? 2 : 1));
    QVERIFY(s.screen->resultController() != first);
    QTRY_VERIFY(!first);
    // The old list is gone from the children, leaving just the new one.
    QCOMPARE(s.screen->childViewControllers().size(), 1);
    QCOMPARE(s.stage.lastParam(action).value("SearchKey").toString(), QStringLiteral("素描"));
    QCOMPARE(s.screen->resultController()->paging()->rowCount(), 20);
}

void TestKSearchViewController::touchOnTheScreenClosesTheMenu()
{
    Global s;
    Touch::tap(s.screen->leftSearchMenu());
    QTRY_VERIFY(s.screen->menuView()->isVisible());
    // Nothing lies there before a search: the bare screen.
    Touch::tap(s.screen->view(), QPoint(s.screen->view()->width() - 20, s.screen->view()->height() / 2));
    QTRY_VERIFY(!s.screen->menuView()->isVisible());
    QCOMPARE(s.screen->indicatorIconLabel()->text(), QStringLiteral("–"));
    QVERIFY(
        s.stage.fixture.nothingSentFor(RequestMatch::actions({"6208", "2510", "2620", "2065", "4806"}), 200));
}

void TestKSearchViewController::backDismisses()
{
    Global s;
    QVERIFY(Touch::tap(s.screen->leftBarButton()));
    // The back button ends the presentation, so the host presents nothing any more.
    QTRY_VERIFY(!s.stage.host->presentedViewController());
}

void TestKSearchViewController::entryScreensSearchOneCategory_data()
{
    QTest::addColumn<int>("segment");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("action");
    QTest::newRow("院校") << 1 << "搜索院校"
                          << "2510";
    QTest::newRow("资料") << 2 << "搜索资料"
                          << "2620";
    QTest::newRow("图文教程") << 3 << "搜索教程"
                              << "4806";
}

void TestKSearchViewController::entryScreensSearchOneCategory()
{
    QFETCH(int, segment);
    QFETCH(QString, placeholder);
    QFETCH(QString, action);
    Stage stage(demoUser);
    KSearchScreen *screen = nullptr;
    // Segments map as in the maker test: 1 is academies, 2 is 资料, and anything else is tutorials.
    if (segment == 1)
        screen = stage.open(new KAcademySearchViewController);
    else if (segment == 2)
        screen = stage.open(new KImageTextSearchViewController);
    else
        screen = stage.open(new KTutoriaSearchViewController);
    QCOMPARE(screen->inputField()->placeholderText(), placeholder);
    stage.search(screen, "色彩");
    // Exactly one request goes out for this screen's action.
    QTRY_COMPARE(stage.sent(action).size(), 1);
    QCOMPARE(stage.lastParam(action).value("SearchKey").toString(), QStringLiteral("色彩"));
    QTRY_VERIFY(screen->resultController() && screen->resultController()->view()->isVisible());
    QPointer<KSearchResultViewController> shown = screen->resultController();
    // An empty word clears the screen and sends nothing.
    QTest::qWaitFor([&] { return Waits::repliesHandled(); }, 2000);
    stage.search(screen, QString());
    // Unlike on the global screen, an empty word here removes the result controller, and the
    // QPointer shows this by turning null.
    QTRY_VERIFY(!shown);
    QVERIFY(!screen->resultController());
    QVERIFY(stage.fixture.nothingSentFor(RequestMatch::action(action), 300));
    // Across the whole test only one envelope went out, the first search's.
    QCOMPARE(stage.envelopes(), QStringList{action});
}

void TestKSearchViewController::shots_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << 375.0;
    QTest::newRow("320") << 320.0;
}

void TestKSearchViewController::shots()
{
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    QFETCH(qreal, width);
    const QString w = QString::number(int(width));
    Global s(demoUser, width);
    // Three shots per width: the bare screen, the screen with its menu open, and an entry screen
    // on a separate Stage.
    Shots::save(s.stage.window.get(), "search", "global-empty-" + w);
    Touch::tap(s.screen->leftSearchMenu());
    Shots::save(s.stage.window.get(), "search", "global-menu-" + w);
    Stage stage(demoUser, width);
    stage.open(new KAcademySearchViewController);
    Shots::save(stage.window.get(), "search", "entry-academy-" + w);
}

QTEST_MAIN(TestKSearchViewController)
#include "tst_ksearchviewcontroller.moc"
