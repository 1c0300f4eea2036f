/*
 * Tests the material search against the local server, where 2620 is the material list request.
 * Materials opens a KImageTextSearchViewController, searches a word and waits for the
 * KSearchInformationViewController rows. Segment 0 shows pictures in a four-column grid and asks
 * with SearchType "2". Segment 1 shows image-text rows in a table and asks with SearchType "1". A
 * switch rebuilds the view and asks for page 1 of the new kind, and a late reply for the old kind
 * adds nothing. The tests also cover empty pages, the photo browser a picture tap opens, and which
 * addresses an image-text row may open.
 */
#include "SearchStage.h"

#include "discover/KSearchInformationViewController.h"
#include "discover/SearchCells.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/SegmentedControl.h"

#include "Shots.h"

using namespace SearchTest;

namespace {

struct Materials
{
    // Always signed in as demoUser; only the width varies.
    explicit Materials(qreal width = 375) : stage(demoUser, width) {}
    // The discover tab's material search for the word, waiting for the first page.
    void search(const QString &word, int rows)
    {
        screen = stage.open(new KImageTextSearchViewController);
        stage.search(screen, word);
        QTRY_VERIFY(list = qobject_cast<KSearchInformationViewController *>(screen->resultController()));
        QVERIFY(waitRows(rows));
    }
    // The same wait as the one after a search: the row count matches, no page is loading and every
    // reply has been handled. Tests reuse it after paging and switching.
    bool waitRows(int rows)
    {
        return QTest::qWaitFor(
            [&] {
                return list->dataArr().size() == rows && !list->paging()->isLoading() &&
                       Waits::repliesHandled();
            },
            5000);
    }
    void switchTo(int index)
    {
        SegmentedControl *segment = list->segment();
        // Taps the centre of the segment's own rectangle, so the switch goes through a real touch.
        Touch::tap(segment, segment->segmentRect(index).center().toPoint());
    }
    QVariantMap asked() { return stage.lastParam("2620"); }
    bool tipShown() const { return list->noContentTipsView()->isVisible(); }

    Stage stage;
    KSearchScreen *screen = nullptr;
    KSearchInformationViewController *list = nullptr;
};

QByteArray materialPage(const QVariantList &rows)
{
    // Material pages are lists under "MethodList".
    return listReply("MethodList", rows);
}

} // namespace

class TestKSearchInformationViewController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void picturesComeFirstFourARow();
    void switchAsksForTheOtherKindFromPageOne();
    void switchDropsTheOtherKindsReply();
    void noPictureShowsTheTipWithoutAGrid();
    void anEmptyFirstPageIsAskedForAgain();
    void pullDownAsksForNothing();
    void pictureTapOpensTheBrowserOnIt();
    void imageTextTapOpensOnlyWebPages_data();
    void imageTextTapOpensOnlyWebPages();
    void shots_data();
    void shots();
};

void TestKSearchInformationViewController::picturesComeFirstFourARow()
{
    Materials s;
    s.search("素描", 20);
    // The page size key here is ShowIndexNum, not the ShowIndexNumber the school list sends.
    // SubjectId is "0".
    const QVariantMap param{{"UserID", demoUser},  {"PageIndex", "1"}, {"ShowIndexNum", "20"},
                            {"SearchKey", "素描"}, {"SubjectId", "0"}, {"SearchType", "2"}};
    QCOMPARE(s.asked(), param);
    QVERIFY(s.list->leftCollectionView() && s.list->leftCollectionView()->isVisible());
    // The image-text table does not exist until segment 1 is chosen.
    QVERIFY(!s.list->rightTableView());
    QCOMPARE(s.list->segment()->selectedSegmentIndex(), 0);
    // Four squares a row.
    QSet<int> lefts;
    // For the first four cells: each is square, its image fills the content view, and the four x
    // positions are all different.
    for (int i = 0; i < 4; ++i) {
        auto *cell = s.stage.item<KPictureCell>(s.list->leftCollectionView(), i);
        QVERIFY(cell);
        QCOMPARE(cell->width(), cell->height());
        QCOMPARE(cell->imageView()->geometry(), cell->contentView()->rect());
        lefts << cell->x();
    }
    QCOMPARE(lefts.size(), 4);
    auto *fifth = s.stage.item<KPictureCell>(s.list->leftCollectionView(), 4);
    // Cell 4 sits lower than cell 0, so a row holds exactly four pictures.
    QVERIFY(fifth->y() > s.stage.item<KPictureCell>(s.list->leftCollectionView(), 0)->y());
    QVERIFY(!s.tipShown());
}

void TestKSearchInformationViewController::switchAsksForTheOtherKindFromPageOne()
{
    Materials s;
    s.search("素描", 20);
    s.stage.pullUp(s.list->leftCollectionView(), "2620");
    QCOMPARE(s.asked().value("PageIndex").toString(), QStringLiteral("2"));
    // Page 2 adds 10 pictures: 20 + 10 = 30.
    QVERIFY(s.waitRows(30));
    s.switchTo(1);
    QVERIFY(s.waitRows(8));
    QCOMPARE(s.asked().value("SearchType").toString(), QStringLiteral("1"));
    QCOMPARE(s.asked().value("PageIndex").toString(), QStringLiteral("1"));
    QCOMPARE(s.list->typeCode(), 1);
    // The grid is destroyed rather than hidden once segment 1 is chosen.
    QVERIFY(!s.list->leftCollectionView());
    QVERIFY(s.list->rightTableView() && s.list->rightTableView()->isVisible());
    auto *row = s.stage.cell<KImageTextCell>(s.list->rightTableView(), 0);
    QVERIFY(row);
    QCOMPARE(row->titleLabel()->text(), QStringLiteral("联考素描高分卷分析"));
    // 70 a row, 5 of them a gap.
    QCOMPARE(row->height(), 70);
    QCOMPARE(row->contentView()->height(), 65);
    // Back to pictures: a fresh grid from page 1.
    s.switchTo(0);
    QVERIFY(s.waitRows(20));
    QCOMPARE(s.asked().value("SearchType").toString(), QStringLiteral("2"));
    QCOMPARE(s.asked().value("PageIndex").toString(), QStringLiteral("1"));
    QVERIFY(!s.list->rightTableView());
    QVERIFY(s.list->leftCollectionView() && s.list->leftCollectionView()->isVisible());
    // Four requests: pictures pages 1 and 2, image-text page 1, then pictures page 1 again.
    // Switching back reuses nothing that was loaded.
    QCOMPARE(s.stage.sent("2620").size(), 4);
}

void TestKSearchInformationViewController::switchDropsTheOtherKindsReply()
{
    Materials s;
    s.search("素描", 20);
    // Page 2 of the pictures is on its way when the user switches.
    s.stage.fixture.server().setSlowDelay(600);
    s.stage.fixture.server().setFault("2620", LocalServer::Fault::Slow);
    s.stage.pullList(s.list->leftCollectionView(), false);
    QTRY_COMPARE(s.stage.sent("2620").size(), 2);
    s.switchTo(1);
    // The third request is image-text page 1, sent by the switch.
    QTRY_COMPARE(s.stage.sent("2620").size(), 3);
    QVERIFY(s.waitRows(8));
    // 800 ms outlasts the 600 ms delay, so the late picture page arrives inside the window and
    // must not add rows. Every row keeps an OpenUrl, which image-text rows have in this data.
    QVERIFY(Waits::holdsFor(800, [&] { return s.list->dataArr().size() == 8; }));
    for (const KInformationImageTextModel &row : s.list->dataArr())
        QVERIFY(!row.OpenUrl.isEmpty());
}

void TestKSearchInformationViewController::noPictureShowsTheTipWithoutAGrid()
{
    Materials s;
    s.stage.fixture.server().setReply("2620", materialPage({}));
    s.search("版画", 0);
    QTRY_VERIFY(s.tipShown());
    QCOMPARE(s.list->noContentTipsView()->tipsLabel()->text(), QStringLiteral("没有搜索到资料"));
    // The grid is either absent or hidden.
    QVERIFY(!s.list->leftCollectionView() || !s.list->leftCollectionView()->isVisible());
    // Set before the switch so the image-text request gets one row and the tip goes away.
    s.stage.fixture.server().setReply("2620", materialPage({QVariantMap{{"MethName", "版画基础"}}}));
    s.switchTo(1);
    QVERIFY(s.waitRows(1));
    QCOMPARE(s.asked().value("SearchType").toString(), QStringLiteral("1"));
    QCOMPARE(s.asked().value("PageIndex").toString(), QStringLiteral("1"));
    QTRY_VERIFY(!s.tipShown());
}

void TestKSearchInformationViewController::anEmptyFirstPageIsAskedForAgain()
{
    Materials s;
    s.stage.fixture.server().setReply("2620", materialPage({}));
    s.search("版画", 0);
    s.switchTo(1);
    // Two requests: an empty picture page 1, then an empty image-text page 1.
    QTRY_COMPARE(s.stage.sent("2620").size(), 2);
    QVERIFY(s.waitRows(0));
    QTRY_VERIFY(s.tipShown());
    // Rows only grow by new pages: the empty page 1 is not held, so a pull-up asks for it again.
    s.stage.fixture.server().setReply("2620", materialPage({QVariantMap{{"MethName", "版画基础"}}}));
    s.stage.pullUp(s.list->rightTableView(), "2620");
    QCOMPARE(s.stage.pageAsked("2620"), QStringLiteral("1"));
    QCOMPARE(s.asked().value("SearchType").toString(), QStringLiteral("1"));
    QVERIFY(s.waitRows(1));
    QTRY_VERIFY(!s.tipShown());
    // Page 1 held: the next pull-up asks for page 2.
    s.stage.fixture.server().setReply("2620", materialPage({QVariantMap{{"MethName", "版画进阶"}}}));
    s.stage.pullUp(s.list->rightTableView(), "2620");
    QCOMPARE(s.stage.pageAsked("2620"), QStringLiteral("2"));
    QVERIFY(s.waitRows(2));
}

void TestKSearchInformationViewController::pullDownAsksForNothing()
{
    Materials s;
    s.search("素描", 20);
    s.stage.pullList(s.list->leftCollectionView(), true);
    // A pull-down sends no 2620 request within 500 ms and keeps the 20 rows.
    QVERIFY(s.stage.fixture.nothingSentFor(RequestMatch::action("2620"), 500));
    QCOMPARE(s.list->dataArr().size(), 20);
}

void TestKSearchInformationViewController::pictureTapOpensTheBrowserOnIt()
{
    Materials s;
    s.search("素描", 20);
    s.stage.pullUp(s.list->leftCollectionView(), "2620");
    QVERIFY(s.waitRows(30));
    // Item 25 comes from page 2, which holds items 20 to 29.
    auto *cell = s.stage.item<KPictureCell>(s.list->leftCollectionView(), 25);
    QVERIFY(cell);
    // The grid settles before the tap so the cell is at its final position.
    s.stage.settledView(s.list->leftCollectionView());
    QVERIFY(Touch::tap(cell));
    PhotoBrowser *browser = nullptr;
    QTRY_VERIFY((browser = s.stage.window->findChild<PhotoBrowser *>()) != nullptr);
    // The browser holds all 30 loaded pictures and starts on the tapped one. Each item's address
    // is that row's HDImageUrl, and every identifier is "pic".
    QCOMPARE(browser->count(), 30);
    QCOMPARE(browser->currentIndex(), 25);
    for (int i = 0; i < 30; ++i) {
        QCOMPARE(browser->items().at(i).address, s.list->dataArr().at(i).HDImageUrl);
        QCOMPARE(browser->items().at(i).identifier, QStringLiteral("pic"));
    }
    QVERIFY(browser->items().at(25).address.endsWith("/media/paint-8-large.jpg"));
    browser->dismiss(false);
}

void TestKSearchInformationViewController::imageTextTapOpensOnlyWebPages_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    // Only http and https addresses with a host open. javascript, file, host-less http and empty
    // addresses do not.
    QTest::newRow("http") << "http://127.0.0.1:1/mobileweb/data/material_detail.html?MethodID=1" << true;
    QTest::newRow("https") << "https://example.com/m.html" << true;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("no host") << "http:///x.html" << false;
    QTest::newRow("empty") << "" << false;
}

void TestKSearchInformationViewController::imageTextTapOpensOnlyWebPages()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);
    Materials s;
    s.search("素描", 20);
    s.stage.fixture.server().setReply(
        "2620", materialPage({QVariantMap{{"MethName", "艺考报名流程说明"}, {"OpenUrl", address}}}));
    s.switchTo(1);
    QVERIFY(s.waitRows(1));
    QVERIFY(s.stage.tapRow<KImageTextCell>(s.list->rightTableView(), 0));
    if (opens) {
        // The stage records an opened page as "material " followed by the address.
        QTRY_COMPARE(s.stage.pagesOpened, QStringList{"material " + address});
    } else {
        QVERIFY(Waits::holdsFor(400, [&] { return s.stage.pagesOpened.isEmpty(); }));
        // The rejected address pushes nothing: the search navigation stays one screen deep.
        QCOMPARE(s.stage.searchNav->viewControllers().size(), 1);
    }
}

void TestKSearchInformationViewController::shots_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << 375.0;
    QTest::newRow("320") << 320.0;
}

void TestKSearchInformationViewController::shots()
{
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    QFETCH(qreal, width);
    const QString w = QString::number(int(width));
    Materials s(width);
    s.search("素描", 20);
    Shots::save(s.stage.window.get(), "search", "materials-pictures-" + w);
    s.switchTo(1);
    QVERIFY(s.waitRows(8));
    Shots::save(s.stage.window.get(), "search", "materials-imagetext-" + w);
    s.switchTo(0);
    QVERIFY(s.waitRows(20));
    auto *cell = s.stage.item<KPictureCell>(s.list->leftCollectionView(), 2);
    // The tap opens the photo browser on picture 2 for the last shot.
    Touch::tap(cell);
    Shots::save(s.stage.window.get(), "search", "materials-browser-" + w);
}

QTEST_MAIN(TestKSearchInformationViewController)
#include "tst_ksearchinformationviewcontroller.moc"
