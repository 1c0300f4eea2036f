/*
 * Pushes the hot video screen, or its own-video subclass, onto a fresh navigation stack in a
 * window. It then checks first pages, paging, failures and taps against a local server. push wraps
 * a NavigationController with a PublicController root, so closing the screen leaves a root behind.
 * init gives each test a new Scope; cleanup drops the window, clears the signed-in user ID and
 * resets the Scope, in that order. Actions 6010 and 1140 are the requests the hot and own screens
 * send, and params reads back what each one sent.
 */
#include "../core/DrawerFixture.h"
#include "../core/ShellTestKit.h"
#include "VideoTestKit.h"

#include "HostileCovers.h"

#include "kit/list/NoContentTipsView.h"
#include "net/session/MyMessageObject.h"
#include "platform/services/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/ImageView.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/scroll/CollectionViewCell.h"
#include "videos/EntertainmentVideoWebController.h"
#include "videos/KHotVideoViewController.h"
#include "videos/QDVideoCollectionCell.h"
#include "videos/VideoGrid.h"
#include <QApplication>
#include <QLabel>

using namespace ShellTestKit;
using namespace DrawerFixture;
using namespace VideoTestKit;

// The hot and own video screens, pushed as the home tile and the personal centre push them.
class TestKHotVideoViewController : public QObject
{
    Q_OBJECT
private slots:
    // Pushes and panels run without animation for the whole run.
    void initTestCase() { Animations::setEnabled(false); }
    void init();
    void cleanup();

    void firstPageAndPaging_data();
    void firstPageAndPaging();
    void failedFurtherPageIsAskedAgain();
    void pullDownWithoutNetworkAlertsAndAsksNothing();
    void emptyListShowsTheTip();
    void replyWithoutValueKeepsTheList();
    void anUnbelievableCoverKeepsTheGridInReach_data();
    void anUnbelievableCoverKeepsTheGridInReach();
    void aFailedFirstPageShowsTheTipAndAPullAsksAgain_data();
    void aFailedFirstPageShowsTheTipAndAPullAsksAgain();
    void tapOpensTheTappedVideo();

private:
    KHotVideoViewController *push(KHotVideoViewController *screen);

    std::unique_ptr<Scope> m_scope;
    std::unique_ptr<MyWindow> m_window;
    NavigationController *m_nav = nullptr;
};

void TestKHotVideoViewController::init()
{
    m_scope = std::make_unique<Scope>();
    m_scope->server().setMediaFolder(QFINDTESTDATA("../../testserver/samples/files/media"));
}

void TestKHotVideoViewController::cleanup()
{
    // Closes the window before the Scope is reset, and clears the user ID that signed-in tests set
    // so it does not carry into the next test.
    m_window.reset();
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(QString());
    m_scope.reset();
}

KHotVideoViewController *TestKHotVideoViewController::push(KHotVideoViewController *screen)
{
    // The PublicController root lets the back button pop the screen and still leave a controller
    // on the stack.
    m_nav = new NavigationController(new PublicController);
    m_window = showInWindow(m_nav);
    // Pushed without animation; the screen then loads its first page by itself, which the tests
    // wait for.
    m_nav->pushViewController(screen, false);
    return screen;
}

void TestKHotVideoViewController::firstPageAndPaging_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<bool>("own");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("firstPage");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("afterPullUp");
    // Hot requests carry label 0 and a page size of 20; only PageIndex changes between pages.
    const QString hot = QStringLiteral(R"({"LabelID":"0","PageIndex":"%1","ShowIndexNum":"20"})");
    QTest::newRow("hot 375") << ScreenMetrics::defaultSize << false << "6010"
                             << "热门视频" << hot.arg(1) << 20 << 25;
    QTest::newRow("hot 320") << ScreenMetrics::narrowSize << false << "6010"
                             << "热门视频" << hot.arg(1) << 20 << 25;
    // The own screen sends user ID 456, and its sample holds only 6 videos, so a pull-up adds
    // nothing.
    QTest::newRow("own 375") << ScreenMetrics::defaultSize << true << "1140"
                             << "我的视频"
                             << R"({"PageIndex":"1","ShowIndexNum":"20","UserID":"456"})" << 6 << 6;
}

void TestKHotVideoViewController::firstPageAndPaging()
{
    QFETCH(QSizeF, screen);
    QFETCH(bool, own);
    QFETCH(QString, action);
    QFETCH(int, count);
    QFETCH(int, afterPullUp);
    ScreenMetrics::setSize(screen);
    signIn(QStringLiteral("456"));
    // Both the session and the shared user object carry ID 456, which the own screen's request
    // sends.
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(QStringLiteral("456"));
    // MyVideoViewControler is used through its KHotVideoViewController base.
    KHotVideoViewController *page = push(
        own ? static_cast<KHotVideoViewController *>(new MyVideoViewControler) : new KHotVideoViewController);
    QTEST(page->title(), "title");
    QCOMPARE(page->leftBarButton()->title(), QStringLiteral("<"));
    VideoGrid *grid = page->videoGrid();
    QTRY_COMPARE(grid->count(), count);
    // The first request's parameters must match the row's JSON text exactly.
    QTEST(params(m_scope->server(), action).value(0), "firstPage");
    // The grid spans the screen's width and its height less 64.
    QCOMPARE(grid->grid()->geometry(), QRectF(0, 0, screen.width(), screen.height() - 64).toRect());
    QVERIFY(!grid->emptyTip()->isVisible());
    QTRY_VERIFY(!grid->grid()->visibleCells().isEmpty());
    QTRY_VERIFY(!static_cast<QDVideoCollectionCell *>(grid->grid()->visibleCells().first())
                     ->video_Picture()
                     ->image()
                     .isNull());
    Shots::save(m_window.get(), "videos",
                QStringLiteral("%1_grid_%2").arg(own ? "own" : "hot").arg(int(screen.width())));

    const qsizetype asked = m_scope->server().requestsFor(action).size();
    pullUp(grid->grid());
    QTRY_COMPARE(grid->count(), afterPullUp);
    // One more request only when the pull-up added rows: hot goes from 20 to 25 with page 2, while
    // own stays at 6 and sends nothing.
    QCOMPARE(m_scope->server().requestsFor(action).size(), asked + (afterPullUp > count ? 1 : 0));
    if (afterPullUp > count)
        QVERIFY(params(m_scope->server(), action).last().contains(QStringLiteral(R"("PageIndex":"2")")));
    // A short last page: no further page is asked for.
    pullUp(grid->grid());
    QVERIFY(Waits::holdsFor(150, [&] {
        return m_scope->server().requestsFor(action).size() == asked + (afterPullUp > count ? 1 : 0);
    }));
    // No footer refresh stays active after a pull that asked for nothing.
    QVERIFY(!grid->grid()->IsCollectionFooterRefresh());
    // The back glyph closes the screen.
    tap(page->leftBarButton());
    QTRY_VERIFY(m_nav->topViewController() != page);
}

void TestKHotVideoViewController::failedFurtherPageIsAskedAgain()
{
    KHotVideoViewController *page = push(new KHotVideoViewController);
    VideoGrid *grid = page->videoGrid();
    QTRY_COMPARE(grid->count(), 20);
    // Page 2 fails with status 500, and the 20 rows must stay.
    m_scope->server().setFault(QStringLiteral("6010"), LocalServer::Fault::Status500);
    pullUp(grid->grid());
    // Loading must have ended before the count is checked.
    QTRY_VERIFY(!grid->host()->isLoading());
    QCOMPARE(grid->count(), 20);
    m_scope->server().clearFaults();
    pullUp(grid->grid());
    QTRY_COMPARE(grid->count(), 25);
    const QStringList sent = params(m_scope->server(), QStringLiteral("6010"));
    // Three requests: page 1, the failed page 2 and its retry, with the last two identical.
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent.at(1), sent.at(2));
}

void TestKHotVideoViewController::pullDownWithoutNetworkAlertsAndAsksNothing()
{
    KHotVideoViewController *page = push(new KHotVideoViewController);
    VideoGrid *grid = page->videoGrid();
    QTRY_COMPARE(grid->count(), 20);
    // The network is reported down only for the pull-down, and the override is lifted right after
    // it.
    Reachability::shared().setOverride(false);
    pullDown(grid->grid());
    Reachability::shared().setOverride(std::nullopt);
    QTRY_VERIFY(m_window->findChild<AlertView *>());
    QCOMPARE(m_window->findChild<AlertView *>()->message(), QStringLiteral("未检查到网络"));
    QVERIFY(!grid->host()->isLoading());
    // Only the first page's request was sent.
    QCOMPARE(m_scope->server().requestsFor(QStringLiteral("6010")).size(), 1);
    QCOMPARE(grid->count(), 20);
    // With the network back a pull-down reloads page 1.
    QVERIFY(Touch::tap(m_window->findChild<AlertView *>()->buttonAtIndex(0)));
    pullDown(grid->grid());
    QTRY_COMPARE(m_scope->server().requestsFor(QStringLiteral("6010")).size(), 2);
}

void TestKHotVideoViewController::emptyListShowsTheTip()
{
    // A success reply whose "VideoList" is null, which the screen shows as an empty list.
    m_scope->server().setReply(QStringLiteral("1140"), LocalServer::successReply(QVariantMap{
                                                           {QStringLiteral("VideoList"), QVariant()}}));
    KHotVideoViewController *page = push(new MyVideoViewControler);
    QTRY_VERIFY(page->videoGrid()->emptyTip()->isVisible());
    QCOMPARE(page->videoGrid()->count(), 0);
    QCOMPARE(page->videoGrid()->emptyTip()->tipsLabel()->text(), QStringLiteral("暂无内容"));
}

void TestKHotVideoViewController::replyWithoutValueKeepsTheList()
{
    KHotVideoViewController *page = push(new KHotVideoViewController);
    VideoGrid *grid = page->videoGrid();
    QTRY_COMPARE(grid->count(), 20);
    // A success code with a null Value.
    m_scope->server().setReply(QStringLiteral("6010"), QByteArray(R"({"Code":"10000","Value":null})"));
    pullDown(grid->grid());
    // Only the failure toast appears, and page 1 stays.
    QTRY_COMPARE(toastTexts(m_window.get()), QStringList{QStringLiteral("加载失败，请在好网络环境下重试")});
    QCOMPARE(grid->count(), 20);
    // The header refresh ends even though the reply carried nothing.
    QTRY_VERIFY(!grid->grid()->IsCollectionHeaderRefresh());
}

void TestKHotVideoViewController::anUnbelievableCoverKeepsTheGridInReach_data()
{
    HostileCovers::addRows();
}

void TestKHotVideoViewController::anUnbelievableCoverKeepsTheGridInReach()
{
    QFETCH(QJsonValue, width);
    QFETCH(QJsonValue, height);
    // The sample's first page with its first cover of a size no picture has.
    QFile sample(QFINDTESTDATA("../../testserver/samples/6010.json"));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    m_scope->server().setReply(
        QStringLiteral("6010"),
        HostileCovers::withFirstCover(sample.readAll(), QStringLiteral("VideoList"), width, height));
    KHotVideoViewController *page = push(new KHotVideoViewController);
    VideoGrid *grid = page->videoGrid();
    QTRY_COMPARE(grid->count(), 20);
    // Drawn 16:9 like a cover without a size: the grid stays a few screens tall.
    QCOMPARE(grid->frameAt(0).cellHeight(), grid->frameAt(0).videoF_Picture().width() * 0.5625);
    QVERIFY2(grid->grid()->contentSize().height() < 10 * grid->grid()->height(),
             qPrintable(QString::number(grid->grid()->contentSize().height())));
    // The last video of the page is on screen at the end, and a pull-up there brings the next.
    grid->grid()->setContentOffset(grid->grid()->maximumContentOffset());
    auto lastShown = [grid] {
        const QList<CollectionViewCell *> cells = grid->grid()->visibleCells();
        return std::any_of(cells.cbegin(), cells.cend(), [grid](CollectionViewCell *cell) {
            return grid->grid()->indexPathForCell(cell)->row == 19;
        });
    };
    QTRY_VERIFY(lastShown());
    pullUp(grid->grid());
    // The fixed reply serves the same 20 videos again, so the count reaches 40.
    QTRY_COMPARE(grid->count(), 40);
}

void TestKHotVideoViewController::aFailedFirstPageShowsTheTipAndAPullAsksAgain_data()
{
    QTest::addColumn<bool>("own");
    // The fault is stored as an int and cast back to LocalServer::Fault when used.
    QTest::addColumn<int>("fault");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("hot, reset") << false << int(LocalServer::Fault::Reset) << QByteArray();
    QTest::newRow("hot, status 500") << false << int(LocalServer::Fault::Status500) << QByteArray();
    QTest::newRow("hot, refused") << false << int(LocalServer::Fault::None)
                                  << LocalServer::codeReply(QStringLiteral("10001"));
    QTest::newRow("own, closed without reply")
        << true << int(LocalServer::Fault::CloseWithoutReply) << QByteArray();
    QTest::newRow("own, no value") << true << int(LocalServer::Fault::None)
                                   << QByteArray(R"({"Code":"10000","Value":null})");
}

void TestKHotVideoViewController::aFailedFirstPageShowsTheTipAndAPullAsksAgain()
{
    QFETCH(bool, own);
    QFETCH(int, fault);
    QFETCH(QByteArray, reply);
    const QString action = own ? QStringLiteral("1140") : QStringLiteral("6010");
    signIn(QStringLiteral("456"));
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(QStringLiteral("456"));
    // An empty reply lets the fault decide the answer; otherwise the body is sent as it is.
    if (reply.isEmpty())
        m_scope->server().setFault(action, LocalServer::Fault(fault));
    else
        m_scope->server().setReply(action, reply);
    KHotVideoViewController *page = push(
        own ? static_cast<KHotVideoViewController *>(new MyVideoViewControler) : new KHotVideoViewController);
    VideoGrid *grid = page->videoGrid();
    // Exactly one first-page request is sent before the tip is checked.
    QTRY_COMPARE(m_scope->server().requestsFor(action).size(), 1);
    QTRY_VERIFY(!grid->host()->isLoading());
    // Where the videos would be the user sees the tip, not an empty page.
    NoContentTipsView *tip = grid->emptyTip();
    QTRY_VERIFY(tip->isVisible());
    QCOMPARE(tip->tipsLabel()->text(), QStringLiteral("加载失败，下拉重试"));
    // Drawn over the grid, inside the window.
    const QObjectList layers = tip->parentWidget()->children();
    // Among siblings, later children are drawn on top, so the tip must come after the grid in its
    // parent's children.
    QVERIFY(layers.indexOf(tip) > layers.indexOf(grid->grid()));
    // The tip lies wholly inside the window.
    QVERIFY(m_window->rect().contains(QRect(tip->mapTo(m_window.get(), QPoint()), tip->size())));
    QCOMPARE(grid->count(), 0);
    if (QByteArray(QTest::currentDataTag()) == "hot, reset")
        Shots::save(m_window.get(), "videos", "hot_grid_failed_375");

    // A pull asks again; the videos replace the tip.
    m_scope->server().clearFaults();
    QFile sample(QFINDTESTDATA("../../testserver/samples/" + action + ".json"));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    // The sample is passed through filledSample with the server's URL before it is served.
    m_scope->server().setReply(action,
                               LocalServer::filledSample(sample.readAll(), m_scope->server().serverUrl()));
    // Pulled where the tip is, as a finger would, once a toast no longer covers the window.
    QTRY_VERIFY(toastTexts(m_window.get()).isEmpty());
    // Drags 300 px down, starting at the tip's centre, which is moved into the grid's coordinates
    // by subtracting the grid's position.
    dragBy(grid->grid(), tip->geometry().center() - grid->grid()->pos(), QPoint(0, 300));
    ScrollTestSupport::waitForRest(grid->grid());
    QTRY_COMPARE(m_scope->server().requestsFor(action).size(), 2);
    QTRY_VERIFY(grid->count() > 0);
    QVERIFY(!tip->isVisible());
    // The tip's text goes back to "暂无内容" once loading succeeds.
    QCOMPARE(tip->tipsLabel()->text(), QStringLiteral("暂无内容"));
}

void TestKHotVideoViewController::tapOpensTheTappedVideo()
{
    KHotVideoViewController *page = push(new KHotVideoViewController);
    VideoGrid *grid = page->videoGrid();
    QTRY_COMPARE(grid->count(), 20);
    pullUp(grid->grid());
    QTRY_COMPARE(grid->count(), 25);
    // The grid now shows the end of page 2; tap the last cell in view.
    QTRY_VERIFY(!grid->grid()->visibleCells().isEmpty());
    // Keeps the cell with the highest row whose bottom is above the grid's lower edge and whose
    // top is below its upper edge, so the tap lands on a cell shown in full.
    CollectionViewCell *last = nullptr;
    int row = -1;
    for (CollectionViewCell *cell : grid->grid()->visibleCells()) {
        const int at = grid->grid()->indexPathForCell(cell)->row;
        if (at > row && cell->geometry().bottom() < grid->grid()->height() &&
            cell->mapTo(grid->grid(), QPoint()).y() > 0) {
            row = at;
            last = cell;
        }
    }
    QVERIFY(last);
    // The ID of that row's video, which the opened page must carry.
    const QString msgId = grid->frameAt(row).qdVideoModel().VideoM_MsgID;
    tap(last, QPoint(10, 10));
    QTRY_VERIFY(qobject_cast<EntertainmentVideoWebController *>(m_nav->topViewController()));
    QCOMPARE(
        qobject_cast<EntertainmentVideoWebController *>(m_nav->topViewController())->dataModel().VideoM_MsgID,
        msgId);
}

// VIDEO_WEB_TEST_MAIN starts the run in place of QTEST_MAIN.
VIDEO_WEB_TEST_MAIN(TestKHotVideoViewController)
#include "tst_khotvideoviewcontroller.moc"
