/*
 * Tests the label grid of videoTypeCollectionView inside a PublicController's view, below a
 * 64-point bar, with a new local server fixture for each test. Each test may seed the settings
 * date and label cache, then shows the grid and waits until seven labels are laid out. It then
 * checks cell frames, window pixels, chosen names and the requests the server recorded. Taps and
 * reads go through cellAt, which runs pending events first so the laid-out cells can be fetched.
 * cleanup undoes any screen size a data row set, so every test starts at the default metrics.
 */
#include "../core/ShellTestKit.h"
#include "ServerFixture.h"
#include "VideoTestKit.h"

#include "core/base/PublicController.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Label.h"
#include "videos/videoTypeCollectionView.h"

using namespace ShellTestKit;
using namespace VideoTestKit;

// The label grid in a host of its chooser's frame (below a 64-point bar), tapped as the author does.
class TestVideoTypeCollectionView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void init();
    void cleanup();

    void labelsThreeToARow_data();
    void labelsThreeToARow();
    void everyLabelShowsItsWholeBorder_data();
    void everyLabelShowsItsWholeBorder();
    void choosesAtMostThree();
    void staleCacheIsAskedForAndRewritten();
    void replyWithoutValueLeavesTheGridEmpty();

private:
    videoTypeCollectionView *show();
    videoTypeCollectionCell *cellAt(videoTypeCollectionView *grid, int row);
    QStringList chosenNames(videoTypeCollectionView *grid);

    std::unique_ptr<ServerFixture> m_server;
    std::unique_ptr<MyWindow> m_window;
};

void TestVideoTypeCollectionView::init()
{
    // A new fixture for every test, so request counts such as the one for 6003 start from zero
    // each time.
    m_server = std::make_unique<ServerFixture>();
    m_server->server().setSamplesFolder(QFINDTESTDATA("../../testserver/samples"));
}

void TestVideoTypeCollectionView::cleanup()
{
    // The window goes first, and the host and grid inside it go with it. The fixture goes next,
    // and then the screen size set by setSize returns to the default for the next test.
    m_window.reset();
    m_server.reset();
    ScreenMetrics::reset();
}

videoTypeCollectionView *TestVideoTypeCollectionView::show()
{
    auto *host = new PublicController;
    m_window = showInWindow(host);
    // The frame starts at y 64 and is 64 points shorter than the screen. The grid is a child of
    // the host's view, so it is destroyed with m_window.
    auto *grid = new videoTypeCollectionView(
        QRectF(0, 64, ScreenMetrics::W(), ScreenMetrics::H() - 64).toRect(), host->view());
    grid->show();
    return grid;
}

videoTypeCollectionCell *TestVideoTypeCollectionView::cellAt(videoTypeCollectionView *grid, int row)
{
    // Pending events run first so the grid has laid out its cells before one is asked for.
    QCoreApplication::processEvents();
    return static_cast<videoTypeCollectionCell *>(grid->videoTypeCollection()->cellForItem({0, row}));
}

QStringList TestVideoTypeCollectionView::chosenNames(videoTypeCollectionView *grid)
{
    QStringList names;
    // Each entry of getSelectListData is read as a map, and only its Name is kept, in the order
    // the grid returns them.
    for (const QVariant &entry : grid->getSelectListData())
        names << entry.toMap().value(QStringLiteral("Name")).toString();
    return names;
}

void TestVideoTypeCollectionView::labelsThreeToARow_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<bool>("fresh");
    // With fresh true, the row stores a cache dated the same as the settings date; with false,
    // there is no cache at all.
    QTest::newRow("375, fresh cache") << ScreenMetrics::defaultSize << true;
    QTest::newRow("320, no cache") << ScreenMetrics::narrowSize << false;
}

void TestVideoTypeCollectionView::labelsThreeToARow()
{
    QFETCH(QSizeF, screen);
    QFETCH(bool, fresh);
    ScreenMetrics::setSize(screen);
    if (fresh) {
        storeSettingsDate(QStringLiteral("2016-05-12 08:00:00"));
        storeLabelCache(QStringLiteral("2016-05-12 08:00:00"),
                        {"搞笑", "才艺", "舞蹈", "声乐", "美术", "器乐", "表演"});
    }
    videoTypeCollectionView *grid = show();
    QTRY_COMPARE(grid->videoTypeCollection()->numberOfItems(0), 7);
    // A cache matching the settings date is used with no request for 6003; without a cache,
    // exactly one request fetches the labels.
    QCOMPARE(m_server->server().requestsFor(QStringLiteral("6003")).size(), fresh ? 0 : 1);
    QCOMPARE(grid->promptLable()->text(), QStringLiteral("最多三项"));
    QCOMPARE(grid->promptLable()->geometry(), QRect(0, 0, int(screen.width()), 50));
    QCOMPARE(cellAt(grid, 0)->title()->text(), QStringLiteral("搞笑"));
    QCOMPARE(cellAt(grid, 6)->title()->text(), QStringLiteral("表演"));
    // At 375 points each label is (375 - 30) / 3 = 115 wide. At 320 it is fractional, which
    // QCOMPARE on qreal accepts only when fuzzy-equal.
    const qreal width = (screen.width() - 30) / 3;
    for (int row = 0; row < 4; ++row) {
        const QRectF frame = grid->videoTypeCollection()->layoutAttributesForItem({0, row})->frame;
        QCOMPARE(frame.width(), width);
        QCOMPARE(frame.height(), 30.0);
    }
    // Three to a row: the fourth label starts the second row.
    QCOMPARE(cellAt(grid, 2)->y(), cellAt(grid, 0)->y());
    // Labels are 30 high and rows step by 35, so 5 points separate the rows, the same as the first
    // cell's left inset of 5.
    QCOMPARE(cellAt(grid, 3)->y(), cellAt(grid, 0)->y() + 35);
    QCOMPARE(cellAt(grid, 0)->x(), 5);
    // One label is chosen before the picture is saved, so the screenshot shows both the chosen and
    // the plain look.
    tap(cellAt(grid, 1));
    Shots::save(m_window.get(), "videos", QStringLiteral("label_grid_%1").arg(int(screen.width())));
}

void TestVideoTypeCollectionView::everyLabelShowsItsWholeBorder_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::newRow("375") << ScreenMetrics::defaultSize;
    QTest::newRow("320") << ScreenMetrics::narrowSize;
}

// Read from the window's picture: each label's four edges are drawn in the border grey, inside its
// cell, whatever the column (a third of 290 points is no whole number).
void TestVideoTypeCollectionView::everyLabelShowsItsWholeBorder()
{
    QFETCH(QSizeF, screen);
    ScreenMetrics::setSize(screen);
    videoTypeCollectionView *grid = show();
    QTRY_COMPARE(grid->videoTypeCollection()->numberOfItems(0), 7);
    const QImage picture = m_window->grab().toImage();
    // Any pixel darker than grey level 245 counts as border; the white inside of a label reads
    // above that.
    const auto isBorder = [&](QPoint at) { return qGray(picture.pixel(at)) < 245; };
    for (int row = 0; row < 7; ++row) {
        videoTypeCollectionCell *cell = cellAt(grid, row);
        QVERIFY(cell);
        Label *title = cell->title();
        // The title must cover its cell exactly, so the border drawn on the title's edges lies on
        // the cell's edges.
        QCOMPARE(QRect(title->mapTo(cell, QPoint(0, 0)), title->size()), cell->rect());
        // The cell's right edge must stay inside the collection, so rounding a fractional column
        // never pushes the last column's border out of view.
        QVERIFY(cell->geometry().right() < grid->videoTypeCollection()->width());
        const int w = title->width(), h = title->height();
        // The midpoints of the left, right, top and bottom edges, one pixel in from the far sides.
        for (const QPoint edge :
             {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1)})
            QVERIFY2(isBorder(Touch::windowPoint(title, edge)),
                     qPrintable(QStringLiteral("label %1 at %2,%3").arg(row).arg(edge.x()).arg(edge.y())));
        // Inside the border the label is white.
        QVERIFY(!isBorder(Touch::windowPoint(title, QPoint(w - 3, 3))));
    }
}

void TestVideoTypeCollectionView::choosesAtMostThree()
{
    videoTypeCollectionView *grid = show();
    QTRY_COMPARE(grid->videoTypeCollection()->numberOfItems(0), 7);
    QVERIFY(grid->getSelectListData().isEmpty());
    // The taps are out of list order, so the next check shows that the result is sorted by list
    // position, not by tap order.
    for (int row : {4, 0, 2})
        tap(cellAt(grid, row));
    for (int row : {0, 2, 4}) {
        QCOMPARE(cellAt(grid, row)->title()->textColor(), QColor(Qt::white));
        QCOMPARE(cellAt(grid, row)->title()->box().background.name(), QStringLiteral("#e60344"));
    }
    // A label that was not chosen keeps its grey text.
    QCOMPARE(cellAt(grid, 1)->title()->textColor(), QColor::fromRgbF(0.412f, 0.404f, 0.404f));
    // Chosen 美术, 搞笑, 舞蹈; given back in list order.
    QCOMPARE(chosenNames(grid), (QStringList{"搞笑", "舞蹈", "美术"}));
    tap(cellAt(grid, 6));
    // A fourth choice is refused with a toast: label 6 stays grey and the count stays at three.
    QTRY_COMPARE(toastTexts(m_window.get()), QStringList{QStringLiteral("最多选择三项")});
    QCOMPARE(cellAt(grid, 6)->title()->textColor(), QColor::fromRgbF(0.412f, 0.404f, 0.404f));
    QCOMPARE(chosenNames(grid).size(), 3);
    // Deleting the alert views clears that toast, so the later check can expect no message at all.
    qDeleteAll(m_window->findChildren<QDAlerterView *>());
    // One of three off, another on, without a message.
    tap(cellAt(grid, 0));
    tap(cellAt(grid, 6));
    QVERIFY(toastTexts(m_window.get()).isEmpty());
    QCOMPARE(chosenNames(grid), (QStringList{"舞蹈", "美术", "表演"}));
}

void TestVideoTypeCollectionView::staleCacheIsAskedForAndRewritten()
{
    storeSettingsDate(QStringLiteral("2016-05-12 08:00:00"));
    // The cache is dated before the settings date, so it is stale. The grid asks again with an
    // empty parameter object and writes the reply's Value text over the old cache.
    storeLabelCache(QStringLiteral("2016-01-01 08:00:00"), {"旧"});
    videoTypeCollectionView *grid = show();
    QTRY_COMPARE(grid->videoTypeCollection()->numberOfItems(0), 7);
    QCOMPARE(params(m_server->server(), QStringLiteral("6003")), QStringList{QStringLiteral("{}")});
    QCOMPARE(cachedValueText(), sampleValueText(QStringLiteral("6003.json")));
}

void TestVideoTypeCollectionView::replyWithoutValueLeavesTheGridEmpty()
{
    // A success code with a null Value still counts as a failure: a toast, an empty grid and no
    // cache file written.
    m_server->server().setReply(QStringLiteral("6003"), QByteArray(R"({"Code":"10000","Value":null})"));
    videoTypeCollectionView *grid = show();
    QTRY_COMPARE(toastTexts(m_window.get()), QStringList{QStringLiteral("加载失败，请在好网络环境下重试")});
    QCOMPARE(grid->videoTypeCollection()->numberOfItems(0), 0);
    QVERIFY(!QFile::exists(VideoLabelCache::filePath()));
}

QTEST_MAIN(TestVideoTypeCollectionView)
#include "tst_videotypecollectionview.moc"
