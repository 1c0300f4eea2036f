/*
 * Checks QDVCollectionView, a grid of picked pictures that ends in an add cell. The slots cover
 * its height and add-cell position for each count, reordering by long press, unticking in the
 * photo viewer, where taps on the add cell go, and adding from the library or the camera. Pictures
 * are solid colours from colourOf, and numbers() maps them back to their numbers by nearest
 * colour, so orders can be compared as lists of ints. A Screen places the grid in a shown window
 * with a Host that records every delegate call. StandInCamera becomes the CameraCapture instance
 * for each slot.
 */
#include "PhotoLibraryFixture.h"
#include "Shots.h"
#include "TestHome.h"
#include "Touch.h"
#include "Waits.h"

#include "composer/PZPhotoManeger.h"
#include "composer/QDDownView.h"
#include "composer/QDPhotoGropViewController.h"
#include "composer/QDPhotoListViewController.h"
#include "composer/QDVCollectionCell.h"
#include "composer/QDVCollectionView.h"
#include "platform/photos/CameraCapture.h"
#include "platform/photos/ImagePicker.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Delay.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/TableViewCell.h"

#include <QTest>

using namespace PhotoLibraryFixture;

namespace {
// A 200 x 150 picture in the number's colour, built through MyCommentWithQDImageModelWithImage,
// with a 50 x 50 thumbnail unless withThumbnail is false.
QDImageModelPtr numbered(int number, bool withThumbnail = true)
{
    QImage full(200, 150, QImage::Format_RGB32);
    full.fill(colourOf(number));
    auto model = QDImageModel::MyCommentWithQDImageModelWithImage(full);
    if (withThumbnail)
        model->setQDIM_Thumbnail(full.scaled(50, 50));
    return model;
}

// Pictures numbered 0 to count - 1 in order.
QList<QDImageModelPtr> numberedList(int count)
{
    QList<QDImageModelPtr> out;
    for (int i = 0; i < count; ++i)
        out.append(numbered(i));
    return out;
}

// Which numbered pictures the list holds, in order (the nearest colour).
QList<int> numbers(const QList<QDImageModelPtr> &pictures)
{
    QList<int> out;
    for (const QDImageModelPtr &picture : pictures) {
        const QImage image = picture->QDIM_FullScreenImage();
        // Samples the centre pixel of the full-screen image, then picks the n in 0 to 299 whose
        // colour has the least summed channel difference. The start of 1 << 20 is above the
        // largest possible sum of 765, so n = 0 is always taken first, and ties keep the lower
        // number.
        const QColor got = image.pixelColor(image.width() / 2, image.height() / 2);
        int best = -1;
        int bestDistance = 1 << 20;
        for (int n = 0; n < 300; ++n) {
            const QColor want = colourOf(n);
            const int distance = qAbs(got.red() - want.red()) + qAbs(got.green() - want.green()) +
                                 qAbs(got.blue() - want.blue());
            if (distance < bestDistance) {
                bestDistance = distance;
                best = n;
            }
        }
        out.append(best);
    }
    return out;
}

// Counts add-cell taps, keeps every list passed to pictureDidSelect, and keeps every index passed
// to selectCollectionCell, each in call order.
struct Host : QDVCollectionViewDelegate
{
    int addTaps = 0;
    QList<QList<QDImageModelPtr>> reports;
    QList<int> selected;
    void clickAddButton() override { ++addTaps; }
    void pictureDidSelect(const QList<QDImageModelPtr> &pictures) override { reports.append(pictures); }
    void selectCollectionCell(int index) override { selected.append(index); }
};

// A screen holding a grid of 300 points' width at (10, 80), as the composer places it.
struct Screen
{
    Window window;
    ViewController *screen = new ViewController;
    QDVCollectionView *grid = nullptr;
    Host host;

    explicit Screen(int perRow = 4, bool fits = true)
    {
        window.setRootViewController(screen);
        window.show();
        // The grid goes into the screen's view at (10, 80), 300 wide. The starting height of 100
        // is replaced once pictures are set and isCalculationFrame is on.
        grid = new QDVCollectionView(QRect(10, 80, 300, 100), screen->view());
        grid->setIsCalculationFrame(fits);
        grid->setQDVDelegate(&host);
        grid->setDelegate(screen);
        grid->setQDmaxCountInLine(perRow);
        grid->show();
    }

    // The window point of the middle of picture index (or of a local point of the grid).
    QPoint cellPoint(int index) const
    {
        // The local point is the 10 inset plus the column or row times (side + 2), plus half a
        // side. With a side of 68.5, index 5 gives 10 + 70.5 + 34.25 = 114.75 on both axes, which
        // rounds to (115, 115).
        const qreal s = grid->itemSide();
        const int n = grid->QDmaxCountInLine();
        const QPointF local(10 + (index % n) * (s + 2) + s / 2, 10 + (index / n) * (s + 2) + s / 2);
        return Touch::windowPoint(grid, local.toPoint());
    }

    // Press, Delay::fastForward(1), two moves through the midpoint, then a release. The reorder
    // slots expect this to count as a long-press drag.
    void longPressDrag(QPoint from, QPoint to)
    {
        Touch::press(&window, from);
        Delay::fastForward(1);
        Touch::move(&window, (from + to) / 2);
        Touch::move(&window, to);
        Touch::release(&window, to);
    }

    ActionSheet *sheet() const
    {
        const auto sheets = window.findChildren<ActionSheet *>();
        // Takes the last ActionSheet found, or null when none exists.
        return sheets.isEmpty() ? nullptr : sheets.last();
    }

    // The sheet's button with that title.
    Button *sheetButton(const QString &title) const
    {
        ActionSheet *shown = sheet();
        // Checks shown on every step, so no sheet or no matching title both give null.
        for (int i = 0; shown && i < shown->numberOfButtons(); ++i) {
            if (shown->buttonTitleAtIndex(i) == title)
                return shown->buttonAtIndex(i);
        }
        return nullptr;
    }

    PhotoBrowser *viewer() const
    {
        const auto browsers = window.findChildren<PhotoBrowser *>();
        return browsers.isEmpty() ? nullptr : browsers.last();
    }
};

// hasCamera reports present. start and capture both call back at once with picture, so a shutter
// tap delivers that image immediately.
class StandInCamera : public CameraCapture
{
public:
    bool present = true;
    QImage picture;
    bool hasCamera() override { return present; }
    void start(std::function<void(const QImage &)> preview) override { preview(picture); }
    void capture(std::function<void(const QImage &)> done) override { done(picture); }
    void stop() override {}
};
} // namespace

class TestQDVCollectionView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        Animations::setEnabled(false);
        PhotoLibrary::shared().clearCache();
        // The slot's camera replaces CameraCapture for the grid. present and picture are reset
        // because addFromTheCamera changes present.
        CameraCapture::setInstance(&m_camera);
        m_camera.present = true;
        m_camera.picture = QImage(120, 80, QImage::Format_RGB32);
        m_camera.picture.fill(colourOf(250));
    }
    void cleanup()
    {
        // The instance is cleared before the home goes away, so no later code reaches this slot's
        // camera.
        CameraCapture::setInstance(nullptr);
        m_home.reset();
    }
    void heightAndAddCell_data();
    void heightAndAddCell();
    void reorderByLongPress_data();
    void reorderByLongPress();
    void heldPictureFloatsUntilTheFingerLifts();
    void untickedPicturesLeaveWhenTheViewerCloses();
    void addTapGoesToTheHostUnlessTheGridAdds();
    void addFromTheLibraryUpToNine();
    void addFromTheCamera_data();
    void addFromTheCamera();
    void grab();

private:
    std::unique_ptr<TestHome> m_home;
    StandInCamera m_camera;
};

// Side = (300 - 2 * 10 - 3 * 2) / 4 = 68.5. One row is 10 + 68.5 + 10 = 88.5, and each further row
// adds 70.5. The add cell follows the last picture: after three pictures it sits at x 10 + 3 *
// 70.5 = 221.5. After four it wraps to y 80.5, after eight it opens row three at y 151, and at
// nine it is gone.
void TestQDVCollectionView::heightAndAddCell_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("height");
    QTest::addColumn<QPoint>("addCell"); // grid-local top left; (-1, -1) hidden
    QTest::newRow("none") << 0 << 88.5 << QPoint(10, 10);
    QTest::newRow("3: one row") << 3 << 88.5 << QPoint(221, 10);
    QTest::newRow("4: the add cell wraps") << 4 << 159.0 << QPoint(10, 80);
    QTest::newRow("8: add cell opens row 3") << 8 << 229.5 << QPoint(10, 151);
    QTest::newRow("9: no add cell") << 9 << 229.5 << QPoint(-1, -1);
}

void TestQDVCollectionView::heightAndAddCell()
{
    QFETCH(int, count);
    QFETCH(double, height);
    QFETCH(QPoint, addCell);
    Screen screen;
    screen.grid->setCollectionArr(numberedList(count));
    QCOMPARE(screen.grid->itemSide(), 68.5);
    QCOMPARE(screen.grid->fittingHeight(count), height);
    // The grid takes the fitting height rounded, so 88.5 becomes 89.
    QCOMPARE(screen.grid->height(), qRound(height));
    QCOMPARE(screen.grid->qdCollection()->geometry(), screen.grid->rect());
    if (addCell.x() < 0) {
        QVERIFY(!screen.grid->plusLbl()->isVisible());
    } else {
        QVERIFY(screen.grid->plusLbl()->isVisible());
        QVERIFY(qAbs(screen.grid->plusLbl()->x() - addCell.x()) <= 1);
        QVERIFY(qAbs(screen.grid->plusLbl()->y() - addCell.y()) <= 1);
        QCOMPARE(screen.grid->plusLbl()->text(), QStringLiteral("+"));
    }
    // Each picture shows in its cell.
    for (int i = 0; i < count; ++i) {
        QWidget *hit = Touch::widgetAt(&screen.window, screen.cellPoint(i));
        auto *cell = hit ? qobject_cast<QDVCollectionCell *>(hit) : nullptr;
        // The hit may be a child of the cell, such as its thumbnail, so parents are walked until a
        // QDVCollectionCell is found.
        for (QWidget *w = hit; w && !cell; w = w->parentWidget())
            cell = qobject_cast<QDVCollectionCell *>(w);
        QVERIFY2(cell, qPrintable(QString::number(i) + " " + (hit ? hit->metaObject()->className() : "none") +
                                  " grid " + QString::number(screen.grid->height())));
        QVERIFY(shows(cell->QDV_thumbnail()->image().toImage(), i));
    }
}

// Dropping 0 on 3 swaps the two pictures, giving {3, 1, 2, 0}, rather than shifting the others
// along. A release in a gap, or a press that starts outside every picture, leaves the order alone.
void TestQDVCollectionView::reorderByLongPress_data()
{
    QTest::addColumn<int>("from");   // picture index, or -1 for the add cell's gap corner
    QTest::addColumn<QString>("to"); // "cell:<i>" or "gap"
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("0 dropped on 3") << 0 << QStringLiteral("cell:3") << QList<int>{3, 1, 2, 0};
    QTest::newRow("released in a gap") << 1 << QStringLiteral("gap") << QList<int>{0, 1, 2, 3};
    QTest::newRow("started outside every picture")
        << -1 << QStringLiteral("cell:2") << QList<int>{0, 1, 2, 3};
}

void TestQDVCollectionView::reorderByLongPress()
{
    QFETCH(int, from);
    QFETCH(QString, to);
    QFETCH(QList<int>, order);
    Screen screen;
    screen.grid->setCollectionArr(numberedList(4));
    // x = 79 falls between picture 0's right edge at 78.5 and picture 1's left edge at 80.5.
    const QPoint gap = Touch::windowPoint(screen.grid, QPoint(10 + 68 + 1, 40)); // between 0 and 1
    // (5, 5) lies in the 10-point inset, outside every picture.
    const QPoint start = from >= 0 ? screen.cellPoint(from) : Touch::windowPoint(screen.grid, QPoint(5, 5));
    const QPoint end = to == "gap" ? gap : screen.cellPoint(to.mid(5).toInt());
    screen.longPressDrag(start, end);
    // One report comes even when the order is unchanged.
    QCOMPARE(screen.host.reports.size(), 1);
    QCOMPARE(numbers(screen.host.reports.first()), order);
    QCOMPARE(numbers(screen.grid->collectionArr()), order);
    // The floating copy is hidden once the drag ends.
    QVERIFY(!screen.grid->chooseView()->isVisible());
}

// In real time, so the scroll view's held-back press takes part as on the phone.
void TestQDVCollectionView::heldPictureFloatsUntilTheFingerLifts()
{
    Screen screen;
    screen.grid->setCollectionArr(numberedList(4));
    const QPoint start = screen.cellPoint(0);
    Touch::press(&screen.window, start);
    QTRY_VERIFY(screen.grid->chooseView()->isVisible());
    // While the finger stays down, the floating copy must stay visible for 400 ms, and nothing is
    // reported before the release.
    QVERIFY(Waits::holdsFor(400, [&] { return screen.grid->chooseView()->isVisible(); }));
    QVERIFY(screen.host.reports.isEmpty());
    const QPoint end = screen.cellPoint(2);
    Touch::move(&screen.window, (start + end) / 2);
    Touch::move(&screen.window, end);
    QVERIFY(screen.grid->chooseView()->isVisible());
    Touch::release(&screen.window, end);
    QTRY_COMPARE(screen.host.reports.size(), 1);
    // Pictures 0 and 2 swap places, as in reorderByLongPress.
    QCOMPARE(numbers(screen.grid->collectionArr()), (QList<int>{2, 1, 0, 3}));
    QVERIFY(!screen.grid->chooseView()->isVisible());
}

void TestQDVCollectionView::untickedPicturesLeaveWhenTheViewerCloses()
{
    Screen screen;
    screen.grid->setCollectionArr(numberedList(5));
    // The tap is sent to the collection itself, with the window point mapped into its coordinates.
    QVERIFY(Touch::tap(screen.grid->qdCollection(),
                       screen.grid->qdCollection()->mapFrom(&screen.window, screen.cellPoint(1))));
    QCOMPARE(screen.host.selected, QList<int>{1});
    PhotoBrowser *viewer = screen.viewer();
    QVERIFY(viewer);
    QCOMPARE(viewer->currentIndex(), 1);
    QDDownView *bar = screen.grid->photoManeger()->downView();
    QVERIFY(bar->selectBtn()->isSelected());
    QVERIFY(shows(viewer->currentPage()->picture(), 1));
    // Untick picture 1, page on to 3 and untick it too.
    QVERIFY(Touch::tap(bar->selectBtn()));
    QVERIFY(!bar->selectBtn()->isSelected());
    for (int step = 0; step < 2; ++step) {
        ScrollView *pager = viewer->findChild<ScrollView *>();
        const QPoint from = Touch::windowPoint(pager, QPoint(300, 400));
        // Each 250-point swipe to the left moves one page, so the index goes from 1 to 2 and then
        // to 3.
        Touch::drag(&screen.window, from, from - QPoint(250, 0));
        QTRY_COMPARE(viewer->currentIndex(), 2 + step);
    }
    QTRY_COMPARE(bar->selectCell(), 3);
    QVERIFY(bar->selectBtn()->isSelected());
    QVERIFY(Touch::tap(bar->selectBtn()));
    // Unticking only marks pictures while the viewer is open: nothing is reported yet.
    QVERIFY(screen.host.reports.isEmpty());
    // A tap on the picture closes the viewer.
    Touch::tapAt(&screen.window, QPoint(187, 400));
    QTRY_VERIFY(!screen.viewer());
    QCOMPARE(screen.host.reports.size(), 1);
    QCOMPARE(numbers(screen.host.reports.first()), (QList<int>{0, 2, 4}));
    QCOMPARE(numbers(screen.grid->collectionArr()), (QList<int>{0, 2, 4}));
    // Three pictures plus the add cell fit in one row, so the grid shrinks back to 89.
    QCOMPARE(screen.grid->height(), qRound(88.5));
}

void TestQDVCollectionView::addTapGoesToTheHostUnlessTheGridAdds()
{
    Screen screen;
    screen.grid->setCollectionArr(numberedList(2));
    // With isClickMyAdd off, a tap on the add cell goes to the host's clickAddButton and no sheet
    // opens.
    QVERIFY(Touch::tap(screen.grid->plusLbl()));
    QCOMPARE(screen.host.addTaps, 1);
    QVERIFY(!screen.sheet());
    screen.grid->setIsClickMyAdd(true);
    QVERIFY(Touch::tap(screen.grid->plusLbl()));
    // With it on, the grid handles the tap itself, so the host count stays at 1 and a sheet with
    // three buttons opens instead.
    QCOMPARE(screen.host.addTaps, 1);
    ActionSheet *sheet = screen.sheet();
    QVERIFY(sheet);
    QCOMPARE(sheet->title(), QString());
    QCOMPARE(sheet->numberOfButtons(), 3);
    QCOMPARE(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), QStringLiteral("取消"));
    QVERIFY(screen.sheetButton(QStringLiteral("本地图片")));
    QVERIFY(screen.sheetButton(QStringLiteral("相机")));
    QVERIFY(Touch::tap(screen.sheetButton(QStringLiteral("取消"))));
    QTRY_VERIFY(!screen.sheet());
    QVERIFY(!screen.screen->presentedViewController());
    QVERIFY(screen.host.reports.isEmpty());
}

void TestQDVCollectionView::addFromTheLibraryUpToNine()
{
    addPhotos("PhotoAlbum", 6);
    Screen screen;
    screen.grid->setIsClickMyAdd(true);
    screen.grid->setCollectionArr(numberedList(7));
    QVERIFY(Touch::tap(screen.grid->plusLbl()));
    QVERIFY(Touch::tap(screen.sheetButton(QStringLiteral("本地图片"))));
    QTRY_VERIFY(screen.grid->qdPhotoGrop());
    QDPhotoGropViewController *albums = screen.grid->qdPhotoGrop();
    // Seven pictures are held, so the album picker allows 9 - 7 = 2.
    QCOMPARE(albums->maxSelectionCount(), 2);
    QTRY_COMPARE(albums->groupList().size(), 1);
    // Into the camera roll, tick photos 4 and 2, confirm.
    TableView *table = albums->tableView();
    QTRY_VERIFY(table->cellForRow(IndexPath{0, 0}));
    QVERIFY(Touch::tap(table->cellForRow(IndexPath{0, 0})));
    auto *list =
        qobject_cast<QDPhotoListViewController *>(albums->navigationController()->topViewController());
    QVERIFY(list);
    // Indices 3 and 1 are photos 4 and 2. They are appended in tick order after the seven pictures
    // already held, reaching nine, so the add cell disappears.
    for (int index : {3, 1}) {
        QTRY_VERIFY(list->collectionView()->cellForItem(IndexPath{0, index}));
        QVERIFY(Touch::tap(list->collectionView()->cellForItem(IndexPath{0, index})));
    }
    QVERIFY(Touch::tap(list->finishButton()));
    QTRY_VERIFY(!screen.screen->presentedViewController());
    QCOMPARE(screen.host.reports.size(), 1);
    QCOMPARE(numbers(screen.host.reports.first()), (QList<int>{0, 1, 2, 3, 4, 5, 6, 4, 2}));
    // Library pictures carry the library's thumbnail.
    QVERIFY(!screen.grid->collectionArr().last()->QDIM_Thumbnail().isNull());
    QVERIFY(!screen.grid->plusLbl()->isVisible());
}

void TestQDVCollectionView::addFromTheCamera_data()
{
    QTest::addColumn<bool>("camera");
    QTest::newRow("camera") << true;
    QTest::newRow("no camera: saved photos instead") << false;
}

void TestQDVCollectionView::addFromTheCamera()
{
    QFETCH(bool, camera);
    m_camera.present = camera;
    // The library photos are numbered 40 and 41, so item 1 in the saved-photos grid is 41.
    addPhotos("PhotoAlbum", 2, 40);
    Screen screen;
    screen.grid->setIsClickMyAdd(true);
    screen.grid->setCollectionArr(numberedList(1));
    QVERIFY(Touch::tap(screen.grid->plusLbl()));
    QVERIFY(Touch::tap(screen.sheetButton(QStringLiteral("相机"))));
    QTRY_VERIFY(screen.grid->imagePicker());
    ImagePicker *picker = screen.grid->imagePicker();
    QTRY_VERIFY(picker->isAppeared());
    if (camera) {
        QCOMPARE(picker->sourceType(), ImagePicker::SourceType::Camera);
        QVERIFY(Touch::tap(picker->shutterButton()));
    } else {
        QCOMPARE(picker->sourceType(), ImagePicker::SourceType::SavedPhotosAlbum);
        QTRY_VERIFY(picker->photoGrid()->cellForItem(IndexPath{0, 1}));
        QVERIFY(Touch::tap(picker->photoGrid()->cellForItem(IndexPath{0, 1})));
    }
    QTRY_VERIFY(!screen.screen->presentedViewController());
    QCOMPARE(screen.host.reports.size(), 1);
    // Without a camera the picker falls back to saved photos. Either way, the new picture is
    // appended after picture 0.
    QCOMPARE(numbers(screen.host.reports.first()), (QList<int>{0, camera ? 250 : 41}));
    // A taken picture has no thumbnail: its cell shows the full-screen picture.
    const QDImageModelPtr taken = screen.grid->collectionArr().last();
    QVERIFY(taken->QDIM_Thumbnail().isNull());
    auto *cell = static_cast<QDVCollectionCell *>(screen.grid->qdCollection()->cellForItem(IndexPath{0, 1}));
    QVERIFY(cell);
    // Without a thumbnail, the cell shows the full-screen picture, so its colour still matches.
    QVERIFY(shows(cell->QDV_thumbnail()->image().toImage(), camera ? 250 : 41));
}

void TestQDVCollectionView::grab()
{
    // Each width gets its own Screen, with the grid across the whole width. The viewer is
    // dismissed without animation before the Screen is destroyed at the end of the loop body.
    for (const int width : {375, 320}) {
        Screen screen;
        screen.window.resize(width, width == 375 ? 667 : 568);
        screen.grid->setGeometry(0, 80, width, 100);
        screen.grid->setQDmaxCountInLine(4);
        screen.grid->setCollectionArr(numberedList(6));
        Shots::save(&screen.window, "pickedpictures", QStringLiteral("grid-%1").arg(width));
        QVERIFY(Touch::tap(screen.grid->qdCollection(),
                           screen.grid->qdCollection()->mapFrom(&screen.window, screen.cellPoint(2))));
        QTRY_VERIFY(screen.viewer());
        Shots::save(&screen.window, "pickedpictures", QStringLiteral("viewer-%1").arg(width));
        screen.viewer()->dismiss(false);
    }
}

QTEST_MAIN(TestQDVCollectionView)
#include "tst_qdvcollectionview.moc"
