/*
 * Checks the album picker end to end by tapping its widgets. A Picker presents a
 * QDPhotoGropViewController, wrapped in a NavigationController, over a root screen with a given
 * selection limit, and a Receiver records every didSelectPhotos call. init builds a fresh library
 * with three photo albums, a clip album and an empty folder. The slots then check the listed rows
 * and their thumbnails, the limit alert, the order of confirmed photos and the alert for a refused
 * library. Each slot waits for groupList to reach 3, or for an alert, before it touches a row.
 */
#include "PhotoLibraryFixture.h"
#include "Shots.h"
#include "TestHome.h"
#include "Touch.h"

#include "composer/QDPhotoCollectionCell.h"
#include "composer/QDPhotoGropViewController.h"
#include "composer/QDPhotoListViewController.h"
#include "composer/QDPhotoTableCell.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Window.h"
#include "platform/ui/scroll/CollectionView.h"

#include <QTest>

using namespace PhotoLibraryFixture;

namespace {
// Appends the asset list of each delegate call, so calls.size() is the number of confirmations and
// each entry keeps its order.
struct Receiver : QDPhotoGropViewControllerDelegate
{
    QList<QList<PhotoAsset>> calls;
    void didSelectPhotos(const QList<PhotoAsset> &assets) override { calls.append(assets); }
};

// The picker presented over a screen, as the grid and the composer present it.
struct Picker
{
    Window window;
    ViewController *screen = new ViewController;
    // The navigation root, so the list that a row tap pushes becomes navigation's
    // topViewController above it.
    QDPhotoGropViewController *albums = new QDPhotoGropViewController;
    NavigationController *navigation = new NavigationController(albums);
    Receiver receiver;

    // Sets the window's root and shows it, then sets the limit and delegate, and only then
    // presents the navigation stack without animation.
    explicit Picker(int limit)
    {
        window.setRootViewController(screen);
        window.show();
        albums->setMaxSelectionCount(limit);
        albums->setDelegate(&receiver);
        screen->presentViewController(navigation, false);
    }

    // Polls with qWaitFor (five seconds by Qt's default) until the table has a cell at that row.
    // If it never appears the result is null, which callers catch with QVERIFY.
    QDPhotoTableCell *row(int index)
    {
        TableView *table = albums->tableView();
        QTest::qWaitFor([table, index] { return table->cellForRow(IndexPath{0, index}) != nullptr; });
        return static_cast<QDPhotoTableCell *>(table->cellForRow(IndexPath{0, index}));
    }

    // Returns null if the row never appears or the tap is not delivered, and also if the new top
    // controller is not a QDPhotoListViewController. The wait for the list's view is not checked,
    // so a list that stays hidden is still returned.
    QDPhotoListViewController *open(int rowIndex)
    {
        QDPhotoTableCell *cell = row(rowIndex);
        if (!cell || !Touch::tap(cell))
            return nullptr;
        auto *list = qobject_cast<QDPhotoListViewController *>(navigation->topViewController());
        if (list)
            QTest::qWaitFor([list] { return list->view()->isVisible(); });
        return list;
    }
};

// Scrolls without animation first, so that an index beyond the visible rows (10 and 11 in grab)
// gets a cell before the wait.
QDPhotoCollectionCell *photoCell(QDPhotoListViewController *list, int index)
{
    CollectionView *grid = list->collectionView();
    grid->scrollToItem(IndexPath{0, index}, false);
    QTest::qWaitFor([grid, index] { return grid->cellForItem(IndexPath{0, index}) != nullptr; });
    return static_cast<QDPhotoCollectionCell *>(grid->cellForItem(IndexPath{0, index}));
}

// A tap on a photo cell ticks it, and a second tap unticks it. The result is false only when the
// cell never appears or the tap is not delivered.
bool tick(QDPhotoListViewController *list, int index)
{
    QDPhotoCollectionCell *cell = photoCell(list, index);
    return cell && Touch::tap(cell);
}

// Returns the first visible AlertView among all of the window's children, so an alert that is
// dismissed but still present is skipped.
AlertView *alertOn(QWidget *window)
{
    const auto alerts = window->findChildren<AlertView *>();
    for (AlertView *alert : alerts) {
        if (alert->isVisible())
            return alert;
    }
    return nullptr;
}

// Presses button 0 without animation, then waits until no visible alert is left, so later checks
// see the state after the dismissal.
void closeAlert(QWidget *window)
{
    if (AlertView *alert = alertOn(window))
        alert->dismissWithClickedButtonIndex(0, false);
    QTest::qWaitFor([window] { return !alertOn(window); });
}
} // namespace

class TestQDPhotoGropViewController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // setRefusal(0) and clearCache undo what an earlier slot left behind. The third argument of
    // addPhotos is the first photo number, so the second album holds 101 to 105 and the third
    // holds 201 and 202.
    void init()
    {
        m_home = std::make_unique<TestHome>();
        Animations::setEnabled(false);
        PhotoLibrary::shared().setRefusal(0);
        PhotoLibrary::shared().clearCache();
        addPhotos("PhotoAlbum", 12);
        addPhotos("素描", 5, 101);
        addPhotos("色彩", 2, 201);
        addClip("Clips");
        QDir(PhotoLibrary::folder()).mkpath("Empty");
    }
    // Clears the refusal here as well, so a failed refusedLibrary row cannot leak into the next
    // slot.
    void cleanup()
    {
        PhotoLibrary::shared().setRefusal(0);
        m_home.reset();
    }
    void albumsWithPhotosOnly();
    void rowThumbnails_data();
    void rowThumbnails();
    void limitRefusesTheTickBeyondIt_data();
    void limitRefusesTheTickBeyondIt();
    void confirmedInTickOrder();
    void refusedLibrary_data();
    void refusedLibrary();
    void grab();

private:
    // Recreated in init and released in cleanup, so each slot gets its own home.
    std::unique_ptr<TestHome> m_home;
};

void TestQDPhotoGropViewController::albumsWithPhotosOnly()
{
    Picker picker(9);
    // Five albums and folders exist, but only three are listed: the clip album and the empty
    // folder are left out.
    QTRY_COMPARE(picker.albums->groupList().size(), 3);
    QCOMPARE(picker.albums->title(), QStringLiteral("相薄"));
    const QStringList expected{"相机胶卷", "素描", "色彩"};
    const QStringList counts{"12", "5", "2"};
    for (int i = 0; i < 3; ++i) {
        QDPhotoTableCell *cell = picker.row(i);
        QVERIFY(cell);
        QCOMPARE(cell->QDPTC_PhotoName()->text(), expected.at(i));
        QCOMPARE(cell->QDPTC_PhotoCount()->text(), counts.at(i));
        QCOMPARE(cell->height(), 85);
    }
    // A row opens its album with the shown name as the title.
    QDPhotoListViewController *list = picker.open(1);
    QVERIFY(list);
    QCOMPARE(list->title(), QStringLiteral("素描"));
    QCOMPARE(list->assetList().size(), 5);
    QCOMPARE(list->finishButton()->title(), QStringLiteral("确定选择"));
    // Nothing is ticked yet, so confirming is disabled.
    QVERIFY(!list->finishButton()->isEnabled());
    // Four a row over the width, the bar below the grid.
    const int W = picker.window.width();
    // For a width of 375 this gives qRound(369 / 4.0) = qRound(92.25) = 92.
    QCOMPARE(photoCell(list, 0)->width(), qRound((W - 6) / 4.0));
    // QRect::bottom() is top + height - 1, so the + 1 puts the bar's lower edge exactly on the
    // view's lower edge.
    QCOMPARE(list->finishButton()->geometry().bottom() + 1, list->view()->height());
    QCOMPARE(list->view()->height(), picker.window.height() - 64);
}

// Each row lists the photo numbers expected in PhotoOne, PhotoTwo and PhotoThree. The camera roll
// of 12 shows 10, 11 and 12, while album 101 to 105 shows 103, 102 and 101.
void TestQDPhotoGropViewController::rowThumbnails_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("backToFront"); // photo numbers; 0 = hidden
    QTest::newRow("camera roll: its newest three, newest in front") << 0 << QList<int>{10, 11, 12};
    QTest::newRow("other album: its first three reversed, first in front") << 1 << QList<int>{103, 102, 101};
    QTest::newRow("two photos: back hidden") << 2 << QList<int>{0, 201, 202};
}

void TestQDPhotoGropViewController::rowThumbnails()
{
    QFETCH(int, row);
    QFETCH(QList<int>, backToFront);
    Picker picker(9);
    QTRY_COMPARE(picker.albums->groupList().size(), 3);
    QDPhotoTableCell *cell = picker.row(row);
    const QList<ImageView *> views{cell->QDPTC_PhotoOne(), cell->QDPTC_PhotoTwo(), cell->QDPTC_PhotoThree()};
    for (int i = 0; i < 3; ++i) {
        // A 0 in the row means the view must be hidden: the third album has only two photos, so
        // its back view stays empty.
        if (backToFront.at(i) == 0) {
            QVERIFY(!views.at(i)->isVisible());
            continue;
        }
        QVERIFY(views.at(i)->isVisible());
        // The failure message names the view's index, from 0 for PhotoOne to 2 for PhotoThree.
        QVERIFY2(shows(views.at(i)->image().toImage(), backToFront.at(i)), qPrintable(QString::number(i)));
    }
}

// limit is the room left, as the row names say. The bar shows a count in its title only when
// something is ticked, so limit 0 expects the bare title.
void TestQDPhotoGropViewController::limitRefusesTheTickBeyondIt_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("barTitle");
    QTest::newRow("7 held: 2 left") << 2 << QStringLiteral("最多选择2张图片")
                                    << QStringLiteral("确定选择(2张)");
    QTest::newRow("9 held: none left")
        << 0 << QStringLiteral("最多选择0张图片") << QStringLiteral("确定选择");
}

void TestQDPhotoGropViewController::limitRefusesTheTickBeyondIt()
{
    QFETCH(int, limit);
    QFETCH(QString, message);
    QFETCH(QString, barTitle);
    Picker picker(limit);
    QTRY_COMPARE(picker.albums->groupList().size(), 3);
    QDPhotoListViewController *list = picker.open(0);
    QVERIFY(list);
    // Ticks photos 0 to limit - 1, each of which must go through without an alert.
    for (int i = 0; i < limit; ++i) {
        QVERIFY(tick(list, i));
        QVERIFY(!alertOn(&picker.window));
    }
    // Index 5 lies outside 0 to limit - 1 for both rows, so this is a fresh tick that would go
    // beyond the limit, not an untick.
    QVERIFY(tick(list, 5));
    AlertView *alert = alertOn(&picker.window);
    QVERIFY(alert);
    QCOMPARE(alert->title(), QString());
    QCOMPARE(alert->message(), message);
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("确定"));
    closeAlert(&picker.window);
    // The refused tick changes nothing: the count stays at the limit and photo 5 stays unticked.
    QCOMPARE(list->selectedCount(), limit);
    QVERIFY(!photoCell(list, 5)->isChosen());
    QCOMPARE(list->finishButton()->title(), barTitle);
    // Enabled only when at least one photo is ticked, which here means limit > 0.
    QCOMPARE(list->finishButton()->isEnabled(), limit > 0);
}

// Ticks 5, 2, 9 and 7, then unticks 7. The three assets delivered must follow the tick order (6,
// 3, 10), not the album order.
void TestQDPhotoGropViewController::confirmedInTickOrder()
{
    Picker picker(9);
    QTRY_COMPARE(picker.albums->groupList().size(), 3);
    QDPhotoListViewController *list = picker.open(0);
    QVERIFY(list);
    for (int index : {5, 2, 9, 7})
        QVERIFY(tick(list, index));
    QVERIFY(photoCell(list, 7)->isChosen());
    // A ticked cell carries a non-null check image.
    QVERIFY(!photoCell(list, 7)->QDPC_choseImage()->currentImage().isNull());
    QVERIFY(tick(list, 7)); // untick
    QVERIFY(!photoCell(list, 7)->isChosen());
    QCOMPARE(list->finishButton()->title(), QStringLiteral("确定选择(3张)"));
    QVERIFY(Touch::tap(list->finishButton()));
    // One tap on the finish button gives exactly one delegate call.
    QCOMPARE(picker.receiver.calls.size(), 1);
    const QList<PhotoAsset> got = picker.receiver.calls.first();
    QCOMPARE(got.size(), 3);
    // Photo numbers are the index + 1 in this album.
    QVERIFY(got.at(0).path.endsWith("IMG_0006.JPG"));
    QVERIFY(got.at(1).path.endsWith("IMG_0003.JPG"));
    QVERIFY(got.at(2).path.endsWith("IMG_0010.JPG"));
    // Confirming also dismisses the whole picker from the screen.
    QTRY_VERIFY(!picker.screen->presentedViewController());
}

// The first two rows expect the same message, and the third code gets the generic text.
void TestQDPhotoGropViewController::refusedLibrary_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("by the user") << -3311 << QStringLiteral("用户拒绝访问相册,请在<隐私>中开启");
    QTest::newRow("by restrictions") << -3312 << QStringLiteral("用户拒绝访问相册,请在<隐私>中开启");
    QTest::newRow("other") << -1 << QStringLiteral("Reason unknown.");
}

void TestQDPhotoGropViewController::refusedLibrary()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    // The refusal is set before the Picker is built, so the albums load against a refusing
    // library.
    PhotoLibrary::shared().setRefusal(code);
    Picker picker(9);
    QTRY_VERIFY(alertOn(&picker.window));
    AlertView *alert = alertOn(&picker.window);
    // Unlike the limit alert, which has an empty title, this alert has a title.
    QCOMPARE(alert->title(), QStringLiteral("错误,无法访问!"));
    QCOMPARE(alert->message(), message);
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("确定"));
    QVERIFY(picker.albums->groupList().isEmpty());
    closeAlert(&picker.window);
    // "返回" leaves.
    auto *back =
        qobject_cast<Button *>(picker.albums->navigationItem()->leftBarButtonItems().first().customView());
    QVERIFY(back);
    QVERIFY(Touch::tap(back));
    QTRY_VERIFY(!picker.screen->presentedViewController());
    QVERIFY(picker.receiver.calls.isEmpty());
}

// Saves screenshots at both screen sizes. The Picker sits in an inner scope, so its window is
// destroyed before ScreenMetrics::reset.
void TestQDPhotoGropViewController::grab()
{
    for (const QSizeF size : {ScreenMetrics::defaultSize, ScreenMetrics::narrowSize}) {
        ScreenMetrics::setSize(size);
        {
            Picker picker(2);
            QTRY_COMPARE(picker.albums->groupList().size(), 3);
            Shots::save(&picker.window, "photopicker", QStringLiteral("albums-%1").arg(size.width()));
            QDPhotoListViewController *list = picker.open(0);
            QVERIFY(list);
            // The results of tick are ignored here, and qWait(100) lets the ticks paint before the
            // second shot.
            tick(list, 10);
            tick(list, 11);
            QTest::qWait(100);
            Shots::save(&picker.window, "photopicker", QStringLiteral("photos-%1").arg(size.width()));
        }
        ScreenMetrics::reset();
    }
}

QTEST_MAIN(TestQDPhotoGropViewController)
#include "tst_qdphotogropviewcontroller.moc"
