/*
 * Qt Test cases that push a PersonalPhotoAlbum onto a ScreenStage's navigation stack while a local
 * server answers the list ("1040"), upload ("1041") and delete ("1042") actions. The Album helper
 * stores the account rights and the list reply before it pushes the controller, so both are in
 * place when the album first shows. Each case then waits on the grid, the sent requests, the
 * toasts or the action sheets. Together they cover: leaving when locked, grid layout and photo
 * browsing, unusable lists, the upload-count gate, upload replies, and deletion on long press.
 */
#include "PersonalPicking.h"
#include "ScreenStage.h"
#include "Shots.h"
#include "TouchChecks.h"

#include "kit/form/RoundImageView.h"
#include "net/session/AccountRights.h"
#include "personal/PersonalPhotoAlbum.h"
#include "personal/PersonalPhotoCell.h"
#include "platform/images/RemoteImageLoader.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Delay.h"
#include "platform/ui/scroll/CollectionView.h"

#include <QtTest>

namespace {

// Each photo gets id 7001+i, and its pictures cycle through nine names by i % 9 + 1. So item 2
// uses paint-3 and item 9 wraps back to paint-1.
QVariantList albumPhotos(int count)
{
    QVariantList photos;
    for (int i = 0; i < count; ++i)
        photos << QVariantMap{
            {"PhotoAlID", QString::number(7001 + i)},
            {"Path", QStringLiteral("{{server}}/media/paint-%1-large.jpg").arg(i % 9 + 1)},
            {"ThumPath", QStringLiteral("{{server}}/media/paint-%1-thumb.jpg").arg(i % 9 + 1)}};
    return photos;
}

QByteArray albumReply(int count)
{
    return LocalServer::successReply(QVariantMap{{"PhotoList", albumPhotos(count)}});
}

// The given JSON object becomes the only entry of RoleList. A failing QVERIFY returns only from
// this helper, not from the calling test.
void storeAlbumRight(const QString &rightJson)
{
    QVERIFY(AccountRights::write(QStringLiteral(R"({"RoleList":[%1]})").arg(rightJson)));
}

// The album pushed for the demo user, with right "13" as given and the list reply as given.
struct Album
{
    // The defaults are an unlocked right 13 with CanDoCount 20, eight photos and a 375-wide stage
    // for user "10086".
    explicit Album(
        const QString &right = R"({"RoleType":13,"IsUnLock":1,"UnLockNeedLevel":2,"CanDoCount":20})",
        const QByteArray &list = albumReply(8), qreal width = 375)
        : stage(QStringLiteral("10086"), width)
    {
        storeAlbumRight(right);
        // The list reply goes through filledSample with the server's URL before it is served for
        // action "1040".
        stage.fixture.server().setReply("1040",
                                        LocalServer::filledSample(list, stage.fixture.server().serverUrl()));
        vc = new PersonalPhotoAlbum;
        stage.nav->pushViewController(vc, false);
    }
    QWidget *window() { return stage.window.get(); }
    PersonalPhotoCell *cell(int item) const
    {
        // qobject_cast yields null for a missing cell, so callers wait on cell() with QTRY_VERIFY
        // before using it.
        return qobject_cast<PersonalPhotoCell *>(vc->grid()->cellForItem(IndexPath{0, item}));
    }
    // The grid scrolls: rest the pointer where the finger goes, as a real one is.
    void park(QPoint windowPos)
    {
        QCursor::setPos(window()->windowHandle()->screen(), window()->mapToGlobal(windowPos));
        // Lets the cursor move be processed before the following touch.
        QCoreApplication::processEvents();
    }
    void tapUpload() { TouchChecks::tap(vc->rightBarButton()); }

    ScreenStage stage;
    PersonalPhotoAlbum *vc = nullptr;
};

} // namespace

class TestPersonalPhotoAlbum : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void lockedAlbumLeaves_data();
    void lockedAlbumLeaves();
    void gridShowsTheListAndBrowsesThumbnails_data();
    void gridShowsTheListAndBrowsesThumbnails();
    void unusableListsLeaveTheGrid_data();
    void unusableListsLeaveTheGrid();
    void fullAlbumOffersNoUpload_data();
    void fullAlbumOffersNoUpload();
    void uploadAnswers_data();
    void uploadAnswers();
    void longPressDeletesAtOnce();
};

void TestPersonalPhotoAlbum::lockedAlbumLeaves_data()
{
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("toast");
    // One row has no role 13 at all, and its toast names level 0. The other has role 13 locked,
    // and its toast names level 5.
    QTest::newRow("no right 13") << R"({"RoleType":400,"IsUnLock":1,"UnLockNeedLevel":1})"
                                 << "未解锁该功能,0级可解锁该功能!";
    QTest::newRow("locked until 5") << R"({"RoleType":13,"IsUnLock":0,"UnLockNeedLevel":5,"CanDoCount":20})"
                                    << "未解锁该功能,5级可解锁该功能!";
}

void TestPersonalPhotoAlbum::lockedAlbumLeaves()
{
    QFETCH(QString, right);
    QFETCH(QString, toast);
    Album a(right);
    // The controller leaves on its own, so the test waits until it is no longer on top.
    QTRY_VERIFY(a.stage.nav->topViewController() != a.vc);
    QVERIFY(a.stage.toasts().contains(toast));
}

void TestPersonalPhotoAlbum::gridShowsTheListAndBrowsesThumbnails_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << 375.0;
    QTest::newRow("320") << 320.0;
}

void TestPersonalPhotoAlbum::gridShowsTheListAndBrowsesThumbnails()
{
    QFETCH(qreal, width);
    Album a(R"({"RoleType":13,"IsUnLock":1,"UnLockNeedLevel":2,"CanDoCount":20})", albumReply(8), width);
    QTRY_COMPARE(a.vc->grid()->numberOfItems(0), 8);
    const RecordedRequest list = a.stage.sent("1040").first();
    QCOMPARE(list.param(), QVariantMap({{"UserID", "10086"}, {"PageIndex", "1"}, {"ShowIndexNum", "99"}}));
    QCOMPARE(a.vc->title(), QStringLiteral("个人相册"));
    QCOMPARE(a.vc->rightBarButton()->currentTitle(), QStringLiteral("上传"));
    // The side is the view width divided by 3.5 and truncated, so 375 gives 107 and 320 gives 91.
    const int side = int(a.vc->view()->width() / 3.5);
    QTRY_VERIFY(a.cell(2));
    QCOMPARE(a.cell(2)->width(), side);
    // Grid cells load the large path, while the browser below is given the thumbnail path of the
    // same item.
    QVERIFY(a.cell(2)->address().endsWith("/media/paint-3-large.jpg"));
    // Pictures are decoded at the cell's size.
    // Decoded for the cell: just covering it (a 4:3 picture on a square cell).
    QTRY_COMPARE(a.cell(0)->picture()->image().height(), a.cell(0)->picture()->height());
    Shots::save(a.window(), "personal", QStringLiteral("own_album_%1").arg(int(width)));
    // Parks the pointer over cell 2 before tapping it, so the touch lands where the pointer rests.
    a.park(Touch::windowPoint(a.cell(2)));
    TouchChecks::tap(a.cell(2));
    PhotoBrowser *browser = nullptr;
    QTRY_VERIFY((browser = a.window()->findChild<PhotoBrowser *>()));
    QCOMPARE(browser->count(), 8);
    // Tapping item 2 opens all eight photos with item 2 current.
    QCOMPARE(browser->currentIndex(), 2);
    QVERIFY(browser->items().at(2).address.endsWith("/media/paint-3-thumb.jpg"));
    QCOMPARE(browser->items().at(2).identifier, QStringLiteral("pic"));
}

void TestPersonalPhotoAlbum::unusableListsLeaveTheGrid_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("toast");
    // All three rows expect no toast. The refused row returns code 20000 even though its list
    // holds three photos.
    QTest::newRow("empty list") << albumReply(0) << "";
    QTest::newRow("null list") << LocalServer::successReply(QVariantMap{{"PhotoList", QVariant()}}) << "";
    QTest::newRow("refused") << LocalServer::codeReply("20000", QVariantMap{{"PhotoList", albumPhotos(3)}})
                             << "";
}

void TestPersonalPhotoAlbum::unusableListsLeaveTheGrid()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, toast);
    Album a(R"({"RoleType":13,"IsUnLock":1,"UnLockNeedLevel":2,"CanDoCount":20})", reply);
    QTRY_COMPARE(a.stage.sent("1040").size(), 1);
    // Checks that for the wait of 200 no list retry, upload or delete request goes out.
    QVERIFY(a.stage.fixture.nothingSentFor(RequestMatch::actions({"1040", "1041", "1042"}), 200));
    QCOMPARE(a.vc->grid()->numberOfItems(0), 0);
    QVERIFY(a.stage.toasts().isEmpty());
}

void TestPersonalPhotoAlbum::fullAlbumOffersNoUpload_data()
{
    QTest::addColumn<int>("canDo");
    QTest::addColumn<int>("photos");
    QTest::addColumn<bool>("sheet");
    QTest::newRow("3 of 3") << 3 << 3 << false;
    QTest::newRow("3 of 2") << 3 << 2 << true;
    // Four photos against a limit of three still offer the sheet. Only an exact match with
    // CanDoCount blocks the upload.
    QTest::newRow("3 of 4: only equality blocks") << 3 << 4 << true;
}

void TestPersonalPhotoAlbum::fullAlbumOffersNoUpload()
{
    QFETCH(int, canDo);
    QFETCH(int, photos);
    QFETCH(bool, sheet);
    Album a(QStringLiteral(R"({"RoleType":13,"IsUnLock":1,"UnLockNeedLevel":2,"CanDoCount":%1})").arg(canDo),
            albumReply(photos));
    QTRY_COMPARE(a.vc->photos().size(), photos);
    a.tapUpload();
    if (!sheet) {
        QTRY_VERIFY(a.stage.toasts().contains("已达到最大上传数量!"));
        QVERIFY(a.window()->findChildren<ActionSheet *>().isEmpty());
        return;
    }
    ActionSheet *offered = nullptr;
    QTRY_VERIFY((offered = a.window()->findChildren<ActionSheet *>().value(0)));
    QCOMPARE(offered->title(), QStringLiteral("上传图片"));
    QCOMPARE(offered->tag(), 125);
    QCOMPARE(offered->buttonTitleAtIndex(0), QStringLiteral("相册"));
    QCOMPARE(offered->buttonTitleAtIndex(offered->cancelButtonIndex()), QStringLiteral("取消"));
}

void TestPersonalPhotoAlbum::uploadAnswers_data()
{
    // The lists column is how many list requests are expected in total. Only a successful upload
    // adds a second one, as a reload.
    QTest::addColumn<QByteArray>("reply"); // empty: the connection is reset
    QTest::addColumn<QString>("toast");
    QTest::addColumn<int>("lists");
    QTest::newRow("taken") << LocalServer::successReply(QVariantMap{{"PhotoAlID", "7100"}}) << "" << 2;
    QTest::newRow("taken, null value")
        << LocalServer::successReply() << "获取数据失败，请在良好的网络环境下重试" << 1;
    QTest::newRow("locked") << LocalServer::codeReply("11001") << "该功能未解锁" << 1;
    QTest::newRow("full") << LocalServer::codeReply("11005") << "已达到最大上传数量" << 1;
    QTest::newRow("not a picture") << LocalServer::codeReply("10012") << "上传内容非图片" << 1;
    QTest::newRow("transport") << QByteArray() << "请求失败，请在良好的网络环境下重试" << 1;
}

void TestPersonalPhotoAlbum::uploadAnswers()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, toast);
    QFETCH(int, lists);
    Album a;
    // Adds a library photo so that choosing the library entry in the sheet has a picture to
    // upload.
    PersonalPicking::addLibraryPhoto("IMG_0001.JPG", QColor(40, 90, 200));
    if (reply.isEmpty())
        a.stage.fixture.server().setFault("1041", LocalServer::Fault::Reset);
    else
        a.stage.fixture.server().setReply("1041", reply);
    QTRY_COMPARE(a.vc->photos().size(), 8);
    a.tapUpload();
    PersonalPicking::pickFromSheet(a.window(), a.stage.nav, QStringLiteral("相册"));
    QTRY_COMPARE(a.stage.sent("1041").size(), 1);
    const RecordedRequest upload = a.stage.sent("1041").first();
    QCOMPARE(upload.param(), QVariantMap({{"UserID", "10086"}}));
    QCOMPARE(upload.files.size(), 1);
    QCOMPARE(upload.files.first().fieldName, QStringLiteral("Image"));
    // The sent picture is 300 by 300, and the file left at uploadPath has the same size as the
    // bytes sent.
    QCOMPARE(QImage::fromData(upload.files.first().bytes).size(), QSize(300, 300));
    QCOMPARE(QFile(PersonalPhotoAlbum::uploadPath()).size(), upload.files.first().size);
    if (!toast.isEmpty())
        QTRY_VERIFY(a.stage.toasts().contains(toast));
    // The test waits for the expected list count, then checks that no further list request
    // follows, so reloads are not repeated.
    QTRY_COMPARE(a.stage.sent("1040").size(), lists);
    QVERIFY(a.stage.fixture.nothingSentFor(RequestMatch::action("1040"), 200));
    QCOMPARE(a.stage.sent("1040").size(), lists);
}

void TestPersonalPhotoAlbum::longPressDeletesAtOnce()
{
    Album a;
    // Stalling the delete means its answer never arrives, which shows that removal from the grid
    // does not wait for the server.
    a.stage.fixture.server().setFault("1042", LocalServer::Fault::Stall);
    QTRY_VERIFY(a.cell(1));
    const QPoint at = Touch::windowPoint(a.cell(1));
    a.park(at);
    Touch::press(a.window(), at);
    ActionSheet *sheet = nullptr;
    // The comma expression advances Delay by 0.2 on every poll until the long-press sheet appears.
    // The finger is held down until then.
    QTRY_VERIFY((Delay::fastForward(0.2), sheet = a.window()->findChildren<ActionSheet *>().value(0)));
    Touch::release(a.window(), at);
    QCOMPARE(sheet->title(), QStringLiteral("删除照片"));
    QCOMPARE(sheet->buttonTitleAtIndex(0), QStringLiteral("删除"));
    QCOMPARE(sheet->buttonTitleAtIndex(1), QStringLiteral("取消"));
    TouchChecks::tap(sheet->buttonAtIndex(0));
    // Gone from the grid before the server has answered.
    QCOMPARE(a.vc->photos().size(), 7);
    QCOMPARE(a.vc->grid()->numberOfItems(0), 7);
    // With item 1 (paint-2) removed, the former item 2 with paint-3 moves into slot 1.
    QVERIFY(a.cell(1)->address().endsWith("/media/paint-3-large.jpg"));
    QTRY_COMPARE(a.stage.sent("1042").size(), 1);
    // The delete names the removed photo's id: 7001 + 1 = 7002.
    QCOMPARE(a.stage.sent("1042").first().param(), QVariantMap({{"UserID", "10086"}, {"PhotoAlID", "7002"}}));
}

QTEST_MAIN(TestPersonalPhotoAlbum)
#include "tst_personalphotoalbum.moc"
