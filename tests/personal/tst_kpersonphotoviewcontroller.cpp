/*
 * Opens another user's album and checks it against "1040" replies from the local server. It covers
 * the request parameters, grid cells, paging by pull-up and pull-down, the tip shown on failure
 * and the photo browser opened by a tap. personPhotos and personPage build pages of sample photos,
 * and the personDrag, personPullUp and personPullDown helpers scroll the grid by real drags and
 * wait for it to settle. PersonAlbum holds the stage and the controller, and its reply() sets what
 * the server answers next, so each test sets it before the pull that triggers the request.
 */
#include "../platform/ui/scroll/ScrollTestSupport.h"
#include "ScreenStage.h"
#include "Shots.h"
#include "TouchChecks.h"

#include "kit/form/RoundImageView.h"
#include "kit/list/MyCollectionView.h"
#include "kit/list/NoContentTipsView.h"
#include "personal/KPersonPhotoViewController.h"
#include "personal/PersonalPages.h"
#include "personal/PersonalPhotoCell.h"
#include "platform/images/RemoteImageLoader.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/ui/Animations.h"

#include <QLabel>
#include <QtTest>

namespace {

QVariantList personPhotos(int first, int count)
{
    QVariantList photos;
    // Photo i gets id 8000 + i and picture i % 9 + 1; for example, i = 4 gives paint-5, which
    // tapBrowsesTheLargePictures expects, and i = 9 wraps back to paint-1. "{{server}}" is filled
    // in by reply() through filledSample.
    for (int i = first; i < first + count; ++i)
        photos << QVariantMap{
            {"PhotoAlID", QString::number(8000 + i)},
            {"Path", QStringLiteral("{{server}}/media/paint-%1-large.jpg").arg(i % 9 + 1)},
            {"ThumPath", QStringLiteral("{{server}}/media/paint-%1-thumb.jpg").arg(i % 9 + 1)}};
    return photos;
}

QByteArray personPage(int first, int count)
{
    return LocalServer::successReply(QVariantMap{{"PhotoList", personPhotos(first, count)}});
}

void personDrag(QWidget *grid, QPoint from, QPoint delta)
{
    QWidget *window = grid->window();
    const QPoint start = Touch::windowPoint(grid, from);
    QCursor::setPos(window->windowHandle()->screen(), window->mapToGlobal(start));
    QCoreApplication::processEvents();
    Touch::drag(window, start, start + delta);
    // Waiting for the scroll to rest lets the checks that follow see the settled offset and any
    // request the pull triggered.
    ScrollTestSupport::waitForRest(static_cast<ScrollView *>(grid));
}

void personPullUp(MyCollectionView *grid)
{
    // Starting at the maximum offset means the 300 px upward drag begins 40 px above the bottom
    // and pulls past the end of the content.
    grid->setContentOffset(grid->maximumContentOffset());
    personDrag(grid, QPoint(grid->width() / 2, grid->height() - 40), QPoint(0, -300));
}

void personPullDown(MyCollectionView *grid)
{
    grid->setContentOffset({0, 0});
    personDrag(grid, QPoint(grid->width() / 2, 60), QPoint(0, 300));
}

// Another user's album, opened as a home page's album link opens it.
struct PersonAlbum
{
    explicit PersonAlbum(const QByteArray &firstPage, qreal width = 375)
        : stage(QStringLiteral("10086"), width)
    {
        // The first page's reply is set before the controller is pushed, so the one request the
        // constructor waits for is answered with it.
        reply(firstPage);
        stage.nav->pushViewController(PersonalPages::shared().userAlbum(QStringLiteral("301")), false);
        vc = qobject_cast<KPersonPhotoViewController *>(stage.nav->topViewController());
        QVERIFY(vc);
        QTRY_COMPARE(stage.sent("1040").size(), 1);
    }
    QWidget *window() { return stage.window.get(); }
    // The next album pages, their pictures on this server.
    void reply(const QByteArray &page)
    {
        stage.fixture.server().setReply("1040",
                                        LocalServer::filledSample(page, stage.fixture.server().serverUrl()));
    }
    QVariantMap lastAsked() { return stage.sent("1040").last().param(); }
    // Can be null until the grid has laid the item out; tests wait on it with QTRY_VERIFY before
    // use.
    PersonalPhotoCell *cell(int item) const
    {
        return qobject_cast<PersonalPhotoCell *>(vc->collectionView()->cellForItem(IndexPath{0, item}));
    }

    ScreenStage stage;
    KPersonPhotoViewController *vc = nullptr;
};

} // namespace

class TestKPersonPhotoViewController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void firstPage_data();
    void firstPage();
    void pagesOfTwentyDropARepeatedPage();
    void failureShowsTheTip();
    void tapBrowsesTheLargePictures();
};

void TestKPersonPhotoViewController::firstPage_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("count");
    QTest::newRow("375, 8 photos") << 375.0 << 8;
    QTest::newRow("320, 8 photos") << 320.0 << 8;
    QTest::newRow("no photos") << 375.0 << 0;
}

void TestKPersonPhotoViewController::firstPage()
{
    QFETCH(qreal, width);
    QFETCH(int, count);
    PersonAlbum a(personPage(0, count), width);
    QCOMPARE(a.vc->title(), QStringLiteral("相册"));
    QCOMPARE(a.lastAsked(), QVariantMap({{"UserID", "301"}, {"PageIndex", "1"}, {"ShowIndexNum", "20"}}));
    QTRY_COMPARE(a.vc->photoArray().size(), count);
    QCOMPARE(a.vc->collectionView()->numberOfItems(0), count);
    QTRY_COMPARE(a.vc->emptyTip()->isVisible(), count == 0);
    QCOMPARE(a.vc->emptyTip()->tipsLabel()->text(), QStringLiteral("暂时没有照片"));
    if (count > 0) {
        QTRY_VERIFY(a.cell(0));
        // Three cells share the width less 30 px: at 375 this is 345 / 3 = 115, and at 320 it is
        // 290 / 3 ≈ 96.7, rounded to 97. The empty tip's text is checked even when the tip is
        // hidden.
        QCOMPARE(a.cell(0)->width(), qRound((width - 30) / 3));
        QVERIFY(a.cell(0)->address().endsWith("/media/paint-1-thumb.jpg"));
        // Decoded for the cell: just covering it (a 4:3 picture on a square cell).
        QTRY_COMPARE(a.cell(0)->picture()->image().height(), a.cell(0)->picture()->height());
    }
    Shots::save(a.window(), "personal", QStringLiteral("person_album_%1_%2").arg(int(width)).arg(count));
}

void TestKPersonPhotoViewController::pagesOfTwentyDropARepeatedPage()
{
    PersonAlbum a(personPage(0, 20));
    QTRY_COMPARE(a.vc->photoArray().size(), 20);
    MyCollectionView *grid = a.vc->collectionView();

    a.reply(personPage(20, 5));
    personPullUp(grid);
    QTRY_COMPARE(a.vc->photoArray().size(), 25);
    QCOMPARE(a.lastAsked().value("PageIndex").toString(), QStringLiteral("2"));

    // A page ending with the photo held last is one already held: dropped, the page stays 3.
    a.reply(personPage(5, 20));
    personPullUp(grid);
    QTRY_COMPARE(a.stage.sent("1040").size(), 3);
    QCOMPARE(a.lastAsked().value("PageIndex").toString(), QStringLiteral("3"));
    QTRY_VERIFY(!a.vc->paging()->isLoading());
    QCOMPARE(a.vc->photoArray().size(), 25);
    // An empty page likewise.
    a.reply(personPage(0, 0));
    personPullUp(grid);
    QTRY_COMPARE(a.stage.sent("1040").size(), 4);
    QCOMPARE(a.lastAsked().value("PageIndex").toString(), QStringLiteral("3"));
    QTRY_VERIFY(!a.vc->paging()->isLoading());
    QCOMPARE(a.vc->photoArray().size(), 25);

    // A pull-down starts again from page 1 and replaces the list.
    a.reply(personPage(40, 20));
    personPullDown(grid);
    QTRY_COMPARE(a.stage.sent("1040").size(), 5);
    QCOMPARE(a.lastAsked().value("PageIndex").toString(), QStringLiteral("1"));
    QTRY_COMPARE(a.vc->photoArray().size(), 20);
    QCOMPARE(a.vc->photoArray().first().toMap().value("PhotoAlID").toString(), QStringLiteral("8040"));
}

void TestKPersonPhotoViewController::failureShowsTheTip()
{
    ScreenStage stage(QStringLiteral("10086"));
    // The controller is built directly with setUserID here rather than through PersonalPages. A
    // reset connection must end paging and show the tip over an empty list.
    stage.fixture.server().setFault("1040", LocalServer::Fault::Reset);
    auto *vc = new KPersonPhotoViewController;
    vc->setUserID(QStringLiteral("302"));
    stage.nav->pushViewController(vc, false);
    QTRY_VERIFY(vc->emptyTip()->isVisible());
    QTRY_VERIFY(!vc->paging()->isLoading());
    QCOMPARE(vc->photoArray().size(), 0);
}

void TestKPersonPhotoViewController::tapBrowsesTheLargePictures()
{
    PersonAlbum a(personPage(0, 8));
    QTRY_VERIFY(a.cell(4));
    const QPoint at = Touch::windowPoint(a.cell(4));
    QCursor::setPos(a.window()->windowHandle()->screen(), a.window()->mapToGlobal(at));
    QCoreApplication::processEvents();
    // Tapping item 4 opens a browser over all 8 photos, positioned at index 4, with that photo's
    // large picture.
    TouchChecks::tap(a.cell(4));
    PhotoBrowser *browser = nullptr;
    QTRY_VERIFY((browser = a.window()->findChild<PhotoBrowser *>()));
    QCOMPARE(browser->count(), 8);
    QCOMPARE(browser->currentIndex(), 4);
    QVERIFY(browser->items().at(4).address.endsWith("/media/paint-5-large.jpg"));
}

QTEST_MAIN(TestKPersonPhotoViewController)
#include "tst_kpersonphotoviewcontroller.moc"
