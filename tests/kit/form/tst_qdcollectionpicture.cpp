/*
 * Tests for the thumbnail grid. Items are sized from the grid width and the count per row, with
 * 2-point gaps. A tap hands the delegate the whole large-picture list and the tapped index. An
 * empty list leaves the shown items alone, and clearMyData removes the collection while keeping
 * the large list. A screen built as the delegate opens the photo browser on the tapped picture,
 * and when TAMOR_SHOTS is set the grid is saved as screenshots at two widths.
 */
#include "Shots.h"
#include "TestHome.h"
#include "Waits.h"

#include "kit/form/QDCollectionPicture.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/ui/Animations.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/scroll/CollectionView.h"

#include "Touch.h"
#include <QTest>

namespace {

// A screen that opens the full-screen browser on a tapped thumbnail, as the theme rows do.
class PictureScreen : public ViewController, public QDCollectionPictureDelegate
{
public:
    // QPointer turns null if the browser is destroyed, so the test can wait on it and check it
    // before use.
    QPointer<PhotoBrowser> browser;
    // Presents the browser with one item per large address, opening on the tapped index.
    void QDCollectionPictureClickCell(const QStringList &large, qint64 index) override
    {
        browser = PhotoBrowser::present(
            this, int(large.size()),
            [&large](int i) -> PhotoBrowserItem {
                return {QStringLiteral("oo"), large.at(i), nullptr};
            },
            int(index));
    }
};

// Records each delegate call with its list and index, so a test can count calls and compare what
// they carried.
struct Taps : QDCollectionPictureDelegate
{
    QList<std::pair<QStringList, qint64>> calls;
    void QDCollectionPictureClickCell(const QStringList &large, qint64 index) override
    {
        calls.append({large, index});
    }
};

// Builds count addresses that differ by kind and index, e.g. addresses("thumb", 2) ends in
// thumb/0.jpg and thumb/1.jpg, so the thumbnail and large lists can be told apart.
QStringList addresses(const QString &kind, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("http://127.0.0.1:9/%1/%2.jpg").arg(kind).arg(i);
    return out;
}

// Looks up the cell in section 0; null when the collection gives no cell or it is not a
// QDCollectionPictureCell.
QDCollectionPictureCell *cellAt(QDCollectionPicture &grid, int item)
{
    return qobject_cast<QDCollectionPictureCell *>(grid.qdCollection()->cellForItem({0, item}));
}

} // namespace

class TestQDCollectionPicture : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void itemSizeFollowsTheCount_data();
    void itemSizeFollowsTheCount();
    void tapHandsOverTheWholeLargeList();
    void emptyListKeepsTheOldItems();
    void clearReturnsToNoGrid();
    void tapOpensThePhotoBrowser();
    void grab();

private:
    TestHome m_home;
};

void TestQDCollectionPicture::itemSizeFollowsTheCount_data()
{
    QTest::addColumn<int>("perRow");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<qreal>("side");
    // Three per row leaves two 2-point gaps in 300 points: (300 - 4) / 3 ≈ 98.67 per side.
    QTest::newRow("three per row") << 3 << 6 << (300 - 4) / 3.0;
    // Two per row leaves one gap: (300 - 2) / 2 = 149.
    QTest::newRow("four pictures, two per row") << 2 << 4 << 149.0;
    QTest::newRow("one picture") << 1 << 1 << 300.0;
}

void TestQDCollectionPicture::itemSizeFollowsTheCount()
{
    QFETCH(int, perRow);
    QFETCH(int, pictures);
    QFETCH(qreal, side);
    QDCollectionPicture grid(QRect(0, 0, 300, 300));
    grid.setQDCPDataArr(addresses(QStringLiteral("thumb"), pictures));
    grid.setQDCPmaxCountInLine(perRow);
    grid.show();
    // The collection fills the grid's whole rect and does not scroll, so every row must fit inside
    // it.
    QCOMPARE(grid.qdCollection()->geometry(), QRect(0, 0, 300, 300));
    QVERIFY(!grid.qdCollection()->isScrollEnabled());
    const auto first = grid.qdCollection()->layoutAttributesForItem({0, 0});
    QVERIFY(first);
    QCOMPARE(first->frame, QRectF(0, 0, side, side));
    // Only a list longer than one row has a second row to measure.
    if (pictures > perRow) {
        // The next row starts 2 points below; the neighbour 2 points to the right.
        QCOMPARE(grid.qdCollection()->layoutAttributesForItem({0, perRow})->frame.y(), side + 2);
        QCOMPARE(grid.qdCollection()->layoutAttributesForItem({0, 1})->frame.x(), side + 2);
    }
    // Checks the last cell, so the addresses are known to reach the end of the list in order.
    QDCollectionPictureCell *cell = cellAt(grid, pictures - 1);
    QVERIFY(cell);
    QCOMPARE(cell->QDCPC_imageUrl(), addresses(QStringLiteral("thumb"), pictures).last());
    // The placeholder fills the cell until the picture arrives.
    QCOMPARE(cell->QDCPC_imageView()->imageName(), QStringLiteral("图片.png"));
    QCOMPARE(cell->QDCPC_imageView()->contentMode(), ImageView::ContentMode::AspectFill);
    QCOMPARE(cell->QDCPC_imageView()->size(), cell->size());
}

void TestQDCollectionPicture::tapHandsOverTheWholeLargeList()
{
    QDCollectionPicture grid(QRect(0, 0, 300, 200));
    Taps taps;
    grid.setQDCPDelegate(&taps);
    grid.setQDCPDataArr(addresses(QStringLiteral("thumb"), 3));
    grid.setQDCPHDDataArr(addresses(QStringLiteral("large"), 3));
    grid.setQDCPmaxCountInLine(3);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The middle cell is tapped, yet the delegate gets all three large addresses and index 1.
    QVERIFY(Touch::tap(cellAt(grid, 1)));
    QTRY_COMPARE(taps.calls.size(), 1);
    QCOMPARE(taps.calls.first().first, addresses(QStringLiteral("large"), 3));
    QCOMPARE(taps.calls.first().second, 1);

    grid.setQDCPDelegate(nullptr); // no delegate: a tap does nothing
    QVERIFY(Touch::tap(cellAt(grid, 0)));
    // For 200 ms the count stays at one, showing the second tap reached no delegate.
    QVERIFY(Waits::holdsFor(200, [&] { return taps.calls.size() == 1; }));
}

void TestQDCollectionPicture::emptyListKeepsTheOldItems()
{
    QDCollectionPicture grid(QRect(0, 0, 300, 200));
    grid.setQDCPmaxCountInLine(3); // before the list: nothing to reload yet
    grid.setQDCPDataArr(addresses(QStringLiteral("thumb"), 2));
    grid.show();
    QCOMPARE(grid.qdCollection()->numberOfItems(0), 2);
    // An empty list leaves the collection untouched, so both items and their cells remain.
    grid.setQDCPDataArr({});
    QCOMPARE(grid.qdCollection()->numberOfItems(0), 2);
    QVERIFY(cellAt(grid, 1));
}

void TestQDCollectionPicture::clearReturnsToNoGrid()
{
    QDCollectionPicture grid(QRect(0, 0, 300, 200));
    grid.setQDCPDataArr(addresses(QStringLiteral("thumb"), 2));
    grid.setQDCPHDDataArr(addresses(QStringLiteral("large"), 2));
    grid.setQDCPmaxCountInLine(2);
    // Called after data, large list and count are all set, to show every one of them is dropped
    // except the large list.
    grid.clearMyData();
    QVERIFY(!grid.qdCollection());
    QVERIFY(View::subviews(&grid).isEmpty());
    QVERIFY(grid.QDCPDataArr().isEmpty());
    QCOMPARE(grid.QDCPmaxCountInLine(), 0);
    QCOMPARE(grid.QDCPHDDataArr().size(), 2); // kept until replaced

    // A reused row shows a new theme.
    grid.setQDCPDataArr(addresses(QStringLiteral("other"), 1));
    // Setting the count again builds a fresh collection, the grid's single subview.
    grid.setQDCPmaxCountInLine(1);
    grid.show();
    QCOMPARE(View::subviews(&grid).size(), 1);
    QCOMPARE(cellAt(grid, 0)->QDCPC_imageUrl(), addresses(QStringLiteral("other"), 1).first());
}

void TestQDCollectionPicture::tapOpensThePhotoBrowser()
{
    // Without animations the browser is presented and dismissed at once, so no test step waits on
    // a transition.
    Animations::setEnabled(false);
    Window window;
    auto *screen = new PictureScreen;
    window.setRootViewController(screen);
    window.show();
    // The grid is a child of the screen's view, the way a theme row places it.
    auto *grid = new QDCollectionPicture(QRect(10, 100, 300, 200), screen->view());
    grid->setQDCPDelegate(screen);
    grid->setQDCPDataArr(addresses(QStringLiteral("thumb"), 3));
    grid->setQDCPHDDataArr(addresses(QStringLiteral("large"), 3));
    grid->setQDCPmaxCountInLine(3);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(Touch::tap(cellAt(*grid, 1)));
    QTRY_VERIFY(screen->browser);
    QCOMPARE(screen->browser->currentIndex(), 1);
    QStringList shown;
    for (const PhotoBrowserItem &item : screen->browser->items())
        shown << item.address;
    QCOMPARE(shown, addresses(QStringLiteral("large"), 3));
    // The browser is shown as one of the window's overlays, not inside the screen's view.
    QVERIFY(window.overlays().contains(screen->browser.data()));
    screen->browser->dismiss(false);
}

void TestQDCollectionPicture::grab()
{
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    // The row is 20 points wider and taller than the grid, leaving a 10-point white margin on each
    // side.
    for (int width : {355, 300}) {
        QWidget row;
        row.resize(width + 20, width + 20);
        View::setBackgroundColor(&row, Qt::white);
        auto *grid = new QDCollectionPicture(QRect(10, 10, width, width), &row);
        // Seven pictures at three per row give three rows, the last with one picture.
        grid->setQDCPDataArr(addresses(QStringLiteral("thumb"), 7));
        grid->setQDCPmaxCountInLine(3);
        row.show();
        Shots::save(&row, "kit", QStringLiteral("qdcollectionpicture_%1").arg(width));
    }
}

QTEST_MAIN(TestQDCollectionPicture)
#include "tst_qdcollectionpicture.moc"
