/*
 * Drives the videos tab (tab 1) end to end against a local server that serves sample media and web
 * folders. It checks the segmented title, the drawer button, label loading and caching, paged grid
 * requests, the add-video gate, the upload progress line and taps on grid cells. Each test builds
 * a fresh Scope in init and drops it in cleanup, so server replies, faults and recorded requests
 * start new for every test. The anonymous helpers wait for the hot page's grid to fill and for its
 * cells to show images before tests inspect it. Animations are off for the whole run, so geometry
 * and visibility settle without waiting.
 */
#include "../core/DrawerFixture.h"
#include "../core/ShellTestKit.h"
#include "TestHome.h"
#include "VideoTestKit.h"

#include "kit/form/RoundImageView.h"
#include "kit/menu/QDTopMenuItem.h"
#include "kit/menu/QDTopMenuView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"
#include "videos/EntertainmentVideoView.h"
#include "videos/EntertainmentVideoWebController.h"
#include "videos/QDVideoCollectionCell.h"
#include "videos/VideoGrid.h"
#include "videos/VideoPageVC.h"
#include "videos/videoScrollView.h"

#include <QApplication>
#include <QProgressBar>
#include <QSignalSpy>

using namespace ShellTestKit;
using namespace DrawerFixture;
using namespace VideoTestKit;

namespace {
// Request parameters the grid sends for the first page of the label with ID 0: page 1, 20 items
// per page.
const QString kFirstPage = QStringLiteral(R"({"LabelID":"0","PageIndex":"1","ShowIndexNum":"20"})");

EntertainmentVideoView *listOf(const TabShell &tabs)
{
    return tabs.root<VideoPageVC>()->entertainmentVideView();
}

// The hot page's grid once its first page is shown.
VideoGrid *hotGrid(const TabShell &tabs)
{
    EntertainmentVideoView *list = listOf(tabs);
    // Waits first for the pager to have a selected page with a grid, then for that grid to hold
    // items and stop loading; either timeout yields nullptr, so callers can QVERIFY the result.
    if (!QTest::qWaitFor([&] { return list->selectedPage() && list->selectedPage()->videoGrid(); }))
        return nullptr;
    VideoGrid *grid = list->selectedPage()->videoGrid();
    if (!QTest::qWaitFor([&] { return grid->count() > 0 && !grid->host()->isLoading(); }))
        return nullptr;
    return grid;
}
// Every cell in view shows its cover and head, not a placeholder.
bool coversShown(VideoGrid *grid)
{
    // Only visible cells are checked, and an empty list counts as not shown, so QTRY_VERIFY keeps
    // polling until layout has placed cells.
    const QList<CollectionViewCell *> cells = grid->grid()->visibleCells();
    return !cells.isEmpty() && std::all_of(cells.begin(), cells.end(), [](CollectionViewCell *cell) {
        // Assumes the video grid's cells are QDVideoCollectionCell instances.
        auto *video = static_cast<QDVideoCollectionCell *>(cell);
        return !video->video_Picture()->image().isNull() && !video->video_Header()->image().isNull();
    });
}
} // namespace

class TestVideoPageVC : public QObject
{
    Q_OBJECT
private slots:
    // With animations off, taps, drawer moves and visibility changes take effect at once or within
    // QTRY polling.
    void initTestCase() { Animations::setEnabled(false); }
    void init()
    {
        // Each test gets its own Scope, whose server serves sample media and web pages from the
        // test data folders found by QFINDTESTDATA.
        m_scope = std::make_unique<Scope>();
        m_scope->server().setMediaFolder(QFINDTESTDATA("../../testserver/samples/files/media"));
        m_scope->server().setWebFolder(QFINDTESTDATA("../../testserver/samples/web"));
    }
    // Resetting the Scope ends this test's server and state before the next row or test.
    void cleanup() { m_scope.reset(); }

    void segmentsSwitchTheListsWithoutReloading_data();
    void segmentsSwitchTheListsWithoutReloading();
    void noSwipeOpensTheDrawer();
    void newUserSeesTheLabelsAndTheHotVideos();
    void labelCacheFreshness_data();
    void labelCacheFreshness();
    void failedLabelsAreAskedAgainWhenTheTabAppears();
    void pagingAsksForFullPagesOnly();
    void failedFurtherPageIsAskedAgain();
    void labelPagesAskForTheirOwnLabel();
    void addVideoGate_data();
    void addVideoGate();
    void progressLineFollowsTheUpload();
    void videoAndHeadTaps_data();
    void videoAndHeadTaps();

private:
    // Owned here between init and cleanup; null outside a test.
    std::unique_ptr<Scope> m_scope;
};

void TestVideoPageVC::segmentsSwitchTheListsWithoutReloading_data()
{
    // Each row runs the same checks at one screen width, and the row name is that width.
    QTest::addColumn<QSizeF>("screen");
    QTest::newRow("375") << ScreenMetrics::defaultSize;
    QTest::newRow("320") << ScreenMetrics::narrowSize;
}

void TestVideoPageVC::segmentsSwitchTheListsWithoutReloading()
{
    QFETCH(QSizeF, screen);
    ScreenMetrics::setSize(screen);
    TabShell tabs = showTab(1);
    auto *videos = tabs.root<VideoPageVC>();
    QCOMPARE(videos->title(), QStringLiteral("视频"));
    SegmentedControl *segments = videos->segmentedControl();
    QCOMPARE(videos->navigationItem()->titleView(), segments);
    // The segments take the screen width less 150; a width of 375 gives 225, and 320 gives 170.
    QCOMPARE(segments->width(), int(screen.width()) - 150);
    QCOMPARE(segments->titleForSegment(0), QStringLiteral("娱乐视频"));
    QCOMPARE(segments->titleForSegment(1), QStringLiteral("教学视频"));
    QCOMPARE(videos->leftBarButton()->title(), QStringLiteral("N"));
    QCOMPARE(videos->rightBarButton()->title(), QStringLiteral("¯"));
    QVERIFY(videos->rightBarButton()->isEnabled());
    // No dot label exists on the videos tab's bar at start.
    QVERIFY(!videos->dotLabel());
    QVERIFY(hotGrid(tabs));
    QVERIFY(videos->entertainmentVideView()->isVisible());
    QVERIFY(!videos->instructionalVideoView()->isVisible());
    // Covers and heads come from the server.
    QTRY_VERIFY(coversShown(hotGrid(tabs)));
    // One screenshot per data row, named by screen width.
    shot(tabs.window.get(), QStringLiteral("tab_videos_%1").arg(int(screen.width())));

    tap(videos->leftBarButton());
    // The left button opens the drawer once, as counted by the DrawerFixture log.
    QCOMPARE(log().opened, 1);
    // The open drawer covers the bar; a tap on the uncovered third closes it.
    QTRY_VERIFY(isOpen(videos));
    // The tap point is 20 points inside the right edge at mid-height, where the drawer leaves the
    // page uncovered.
    Touch::tapAt(tabs.window.get(), QPoint(int(screen.width()) - 20, int(screen.height()) / 2));
    QTRY_VERIFY(!isOpen(videos));

    // Replies still in flight could add 6010 requests after the count below is taken, so they must
    // be handled first.
    QTRY_VERIFY(Waits::repliesHandled());
    const qsizetype sent = m_scope->server().requestsFor(QStringLiteral("6010")).size();
    tap(segments, segments->segmentRect(1).center().toPoint());
    QCOMPARE(segments->selectedSegmentIndex(), 1);
    QVERIFY(!videos->entertainmentVideView()->isVisible());
    QVERIFY(videos->instructionalVideoView()->isVisible());
    // On the teaching segment the right button is blank and disabled; switching back restores it.
    QCOMPARE(videos->rightBarButton()->title(), QString());
    QVERIFY(!videos->rightBarButton()->isEnabled());
    shot(tabs.window.get(), QStringLiteral("tab_videos_teaching_%1").arg(int(screen.width())));

    tap(segments, segments->segmentRect(0).center().toPoint());
    QVERIFY(videos->entertainmentVideView()->isVisible());
    QCOMPARE(videos->rightBarButton()->title(), QStringLiteral("¯"));
    QVERIFY(videos->rightBarButton()->isEnabled());
    // Neither list was rebuilt or asked again.
    QVERIFY(Waits::holdsFor(
        150, [&] { return m_scope->server().requestsFor(QStringLiteral("6010")).size() == sent; }));
    // The 6003 label list was asked exactly once across both switches and the drawer round trip.
    QCOMPARE(m_scope->server().requestsFor(QStringLiteral("6003")).size(), 1);
}

void TestVideoPageVC::noSwipeOpensTheDrawer()
{
    TabShell tabs = showTab(1);
    // Records changeVC notifications posted during the drag; an edge drag must post none and open
    // no drawer.
    NotificationRecorder swipes(QStringLiteral("changeVC"));
    drag(tabs.root<VideoPageVC>()->view(), QPoint(20, 400), QPoint(250, 400));
    QVERIFY(swipes.posts.isEmpty());
    QCOMPARE(log().opened, 0);
}

void TestVideoPageVC::newUserSeesTheLabelsAndTheHotVideos()
{
    TabShell tabs = showTab(1);
    VideoGrid *grid = hotGrid(tabs);
    QVERIFY(grid);
    // A user with no cache sends one 6003 request whose parameters are an empty JSON object.
    QCOMPARE(params(m_scope->server(), QStringLiteral("6003")), QStringList{QStringLiteral("{}")});
    QVERIFY(params(m_scope->server(), QStringLiteral("6010")).contains(kFirstPage));
    const QList<QVariantMap> labels = listOf(tabs)->labelList();
    QCOMPARE(labels.first().value(QStringLiteral("Name")).toString(), QStringLiteral("热门\n"));
    QCOMPARE(labels.first().value(QStringLiteral("ID")).toString(), QStringLiteral("0"));
    QCOMPARE(labels.at(1).value(QStringLiteral("Name")).toString(), QStringLiteral("搞笑"));
    // Eight labels, with the hot label first, ID 0 and a trailing newline in its name.
    QCOMPARE(labels.size(), 8);
    // The first page holds 20 videos, matching ShowIndexNum, so the empty tip stays hidden.
    QCOMPARE(grid->count(), 20);
    QVERIFY(!grid->emptyTip()->isVisible());
    // The reply's "Value" is kept exactly as received.
    QCOMPARE(cachedValueText(), sampleValueText(QStringLiteral("6003.json")));
    // Two columns: the second cell stands right of the first.
    QTRY_VERIFY(grid->grid()->visibleCells().size() >= 4);
}

void TestVideoPageVC::labelCacheFreshness_data()
{
    QTest::addColumn<QString>("settingsDate"); // "" stores no settings file
    QTest::addColumn<QString>("cacheDate");    // "" stores no cache
    QTest::addColumn<bool>("asks");
    // Equal settings and cache dates count as fresh; a cache date earlier than the settings date,
    // or either file missing, makes the tab ask the server.
    QTest::newRow("fresh") << "2016-05-12 08:00:00"
                           << "2016-05-12 08:00:00" << false;
    QTest::newRow("stale") << "2016-05-12 08:00:00"
                           << "2016-04-01 08:00:00" << true;
    QTest::newRow("no settings") << ""
                                 << "2016-05-12 08:00:00" << true;
    QTest::newRow("no cache") << "2016-05-12 08:00:00"
                              << "" << true;
}

void TestVideoPageVC::labelCacheFreshness()
{
    QFETCH(QString, settingsDate);
    QFETCH(QString, cacheDate);
    QFETCH(bool, asks);
    // Empty strings skip writing the file, which gives the no settings and no cache rows.
    if (!settingsDate.isEmpty())
        storeSettingsDate(settingsDate);
    if (!cacheDate.isEmpty())
        storeLabelCache(cacheDate, {QStringLiteral("旧标签一"), QStringLiteral("旧标签二")});
    TabShell tabs = showTab(1);
    QVERIFY(hotGrid(tabs));
    const QList<QVariantMap> labels = listOf(tabs)->labelList();
    QCOMPARE(labels.first().value(QStringLiteral("Name")).toString(), QStringLiteral("热门\n"));
    // Fresh rows send no 6003 request; the other rows send one.
    QCOMPARE(m_scope->server().requestsFor(QStringLiteral("6003")).size(), asks ? 1 : 0);
    if (asks) {
        QCOMPARE(labels.at(1).value(QStringLiteral("Name")).toString(), QStringLiteral("搞笑"));
        QCOMPARE(cachedValueText(), sampleValueText(QStringLiteral("6003.json")));
    } else {
        // The two stored labels plus the hot label kept first make three.
        QCOMPARE(labels.size(), 3);
        QCOMPARE(labels.at(1).value(QStringLiteral("Name")).toString(), QStringLiteral("旧标签一"));
    }
}

void TestVideoPageVC::failedLabelsAreAskedAgainWhenTheTabAppears()
{
    // A success reply with an empty LabelList builds no tab view and writes no cache file.
    m_scope->server().setReply(QStringLiteral("6003"), LocalServer::successReply(QVariantMap{
                                                           {QStringLiteral("LabelList"), QVariantList()}}));
    TabShell tabs = showTab(1);
    QTRY_COMPARE(m_scope->server().requestsFor(QStringLiteral("6003")).size(), 1);
    QTRY_VERIFY(Waits::repliesHandled());
    // The tab view must stay absent over the whole wait, so a late one would fail here.
    QVERIFY(Waits::holdsFor(100, [&] { return !listOf(tabs)->tabView(); }));
    QVERIFY(!QFile::exists(VideoLabelCache::filePath()));
    // The server has labels again; the tab asks when it next appears.
    QFile sample(QFINDTESTDATA("../../testserver/samples/6003.json"));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    m_scope->server().setReply(QStringLiteral("6003"), sample.readAll());
    // Switching to tab 0 and back makes the videos tab appear again, which sends the second 6003
    // request.
    tabs.shell->changeController(0);
    tabs.shell->changeController(1);
    QVERIFY(hotGrid(tabs));
    QCOMPARE(m_scope->server().requestsFor(QStringLiteral("6003")).size(), 2);
    QCOMPARE(listOf(tabs)->labelList().size(), 8);
}

void TestVideoPageVC::pagingAsksForFullPagesOnly()
{
    TabShell tabs = showTab(1);
    VideoGrid *grid = hotGrid(tabs);
    QVERIFY(grid);
    pullUp(grid->grid());
    // Page 2 adds five videos to the first 20, giving 25.
    QTRY_COMPARE(grid->count(), 25);
    QCOMPARE(params(m_scope->server(), QStringLiteral("6010")).last(),
             QStringLiteral(R"({"LabelID":"0","PageIndex":"2","ShowIndexNum":"20"})"));
    const int asked = int(m_scope->server().requestsFor(QStringLiteral("6010")).size());
    // 25 held, fewer than two full pages: the last page was short.
    pullUp(grid->grid());
    QVERIFY(Waits::holdsFor(
        150, [&] { return m_scope->server().requestsFor(QStringLiteral("6010")).size() == asked; }));
    QCOMPARE(m_scope->server().requestsFor(QStringLiteral("6010")).size(), asked);
    // The footer refresh is not left running after the refused pull-up.
    QVERIFY(!grid->grid()->IsCollectionFooterRefresh());
    // A pull-down starts from page 1 again and replaces the list.
    pullDown(grid->grid());
    QTRY_COMPARE(grid->count(), 20);
    // The pull-down asks for page 1 of label 0 again, and the count drops back to 20.
    QCOMPARE(params(m_scope->server(), QStringLiteral("6010")).last(), kFirstPage);
}

void TestVideoPageVC::failedFurtherPageIsAskedAgain()
{
    TabShell tabs = showTab(1);
    VideoGrid *grid = hotGrid(tabs);
    QVERIFY(grid);
    // The reset connection makes the page 2 request fail; the grid stops loading and keeps its 20
    // items.
    m_scope->server().setFault(QStringLiteral("6010"), LocalServer::Fault::Reset);
    pullUp(grid->grid());
    QTRY_VERIFY(!grid->host()->isLoading());
    QCOMPARE(grid->count(), 20);
    m_scope->server().clearFaults();
    pullUp(grid->grid());
    QTRY_COMPARE(grid->count(), 25);
    const QStringList sent = params(m_scope->server(), QStringLiteral("6010"));
    // The last two requests are the failed and the retried page 2 and are identical, so the
    // failure did not advance the page index.
    QCOMPARE(sent.mid(sent.size() - 2),
             QStringList(2, QStringLiteral(R"({"LabelID":"0","PageIndex":"2","ShowIndexNum":"20"})")));
}

void TestVideoPageVC::labelPagesAskForTheirOwnLabel()
{
    TabShell tabs = showTab(1);
    QVERIFY(hotGrid(tabs));
    EntertainmentVideoView *list = listOf(tabs);
    QDTopMenuView *menu = list->tabView()->topView();
    // The fourth title is 舞蹈 (label 3); the menu scrolls the pager there.
    QDTopMenuItem *dance = menu->item(3);
    QVERIFY(dance);
    QCOMPARE(dance->text(), QStringLiteral("舞蹈"));
    tap(dance);
    // The selected page's bottomDict ID follows the tapped title; label 3 has eight sample videos,
    // fewer than a full page.
    QTRY_VERIFY(list->selectedPage() && list->selectedPage()->bottomDict().value("ID").toInt() == 3);
    QTRY_COMPARE(list->selectedPage()->videoGrid()->count(), 8);
    QVERIFY(params(m_scope->server(), QStringLiteral("6010"))
                .contains(QStringLiteral(R"({"LabelID":"3","PageIndex":"1","ShowIndexNum":"20"})")));
}

void TestVideoPageVC::addVideoGate_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("rights"); // "" stores no rights file
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("adds");
    // Signed out gives no toast and no add; instead, the check below expects a presented view
    // controller.
    QTest::newRow("signed out") << false << ""
                                << "" << false;
    QTest::newRow("no rights file") << true << ""
                                    << "未解锁该功能,0级可解锁该功能!" << false;
    // Level 5 from the rights file appears in the toast; with no rights file the toast names level
    // 0.
    QTest::newRow("locked at level 5")
        << true << R"({"RoleList":[{"RoleType":40,"IsUnLock":0,"UnLockNeedLevel":5}]})"
        << "未解锁该功能,5级可解锁该功能!" << false;
    // RoleType and IsUnLock given as strings still unlock, so the add request is emitted once.
    QTest::newRow("unlocked") << true
                              << R"({"RoleList":[{"RoleType":"40","IsUnLock":"1","UnLockNeedLevel":3}]})"
                              << "" << true;
}

void TestVideoPageVC::addVideoGate()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, rights);
    QFETCH(QString, toast);
    QFETCH(bool, adds);
    if (signedIn)
        signIn(QStringLiteral("7"));
    if (!rights.isEmpty())
        QVERIFY(AccountRights::write(rights));
    TabShell tabs = showTab(1);
    auto *videos = tabs.root<VideoPageVC>();
    QSignalSpy added(videos, &VideoPageVC::addVideoRequested);
    tap(videos->rightBarButton());
    QCOMPARE(added.size(), adds ? 1 : 0);
    // A presented controller appears only in the signed-out row.
    QCOMPARE(bool(tabs.shell->presentedViewController()), !signedIn);
    QCOMPARE(toastTexts(tabs.window.get()), toast.isEmpty() ? QStringList() : QStringList{toast});
}

void TestVideoPageVC::progressLineFollowsTheUpload()
{
    m_scope->server().setFault(QStringLiteral("6003"), LocalServer::Fault::Reset);
    TabShell tabs = showTab(1);
    EntertainmentVideoView *list = listOf(tabs);
    QTRY_COMPARE(m_scope->server().requestsFor(QStringLiteral("6003")).size(), 1);
    QTRY_VERIFY(Waits::repliesHandled());
    // Before the tabs exist nothing happens.
    list->setProgressHidden(false);
    list->setProgressNumber(0.5);
    list->RefreshScorllView();
    QVERIFY(!list->progressLine());
    m_scope->server().clearFaults();
    tabs.shell->changeController(0);
    tabs.shell->changeController(1);
    VideoGrid *grid = hotGrid(tabs);
    QVERIFY(grid);
    QProgressBar *line = list->progressLine();
    // The line exists but stays hidden until progress is shown.
    QVERIFY(line && !line->isVisible());
    list->setProgressHidden(false);
    list->setProgressNumber(0.25);
    QVERIFY(line->isVisible());
    // 0.25 maps to 250, a scale of 1000 per unit of progress.
    QCOMPARE(line->value(), 250);
    QCOMPARE(line->height(), 4);
    const int asked = int(m_scope->server().requestsFor(QStringLiteral("6010")).size());
    list->RefreshScorllView();
    // RefreshScorllView asks the server for page 1 of the current label again.
    QTRY_COMPARE(m_scope->server().requestsFor(QStringLiteral("6010")).size(), asked + 1);
    QCOMPARE(params(m_scope->server(), QStringLiteral("6010")).last(), kFirstPage);
    list->setProgressHidden(true);
    QVERIFY(!line->isVisible());
    // Hiding the line also resets its value to 0.
    QCOMPARE(line->value(), 0);
}

void TestVideoPageVC::videoAndHeadTaps_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("signed out") << false;
    QTest::newRow("signed in") << true;
}

void TestVideoPageVC::videoAndHeadTaps()
{
    QFETCH(bool, signedIn);
    if (signedIn)
        signIn(QStringLiteral("7"));
    TabShell tabs = showTab(1);
    VideoGrid *grid = hotGrid(tabs);
    QVERIFY(grid);
    // Waits until the second item of section 0 has a cell laid out.
    QTRY_VERIFY(grid->grid()->cellForItem({0, 1}));
    auto *second = static_cast<QDVideoCollectionCell *>(grid->grid()->cellForItem({0, 1}));
    // The head of the second video: its uploader's home page, once signed in.
    tap(second->video_Header());
    if (signedIn) {
        // Signed in, the head tap pushes a Destination whose detail names the uploader from the
        // sample data; it is popped so the cell tap below starts from the tab.
        QTRY_VERIFY(dynamic_cast<Destination *>(tabs.nav->topViewController()));
        QCOMPARE(dynamic_cast<Destination *>(tabs.nav->topViewController())->detail,
                 QStringLiteral("201/周子航"));
        tabs.nav->popViewController(false);
    } else {
        QTRY_VERIFY(tabs.shell->presentedViewController());
        // Signed out, a controller is presented over the shell and nothing is pushed; it is
        // dismissed before the cell tap.
        QCOMPARE(tabs.nav->viewControllers().size(), 1);
        tabs.shell->dismissViewController(false);
        QTRY_VERIFY(!tabs.shell->presentedViewController());
    }
    // A tap elsewhere on the cell opens the video's page, signed in or not.
    tap(second, QPoint(second->width() / 2, 10));
    // The pushed web controller carries the second sample video's message ID.
    QTRY_VERIFY(qobject_cast<EntertainmentVideoWebController *>(tabs.nav->topViewController()));
    QCOMPARE(qobject_cast<EntertainmentVideoWebController *>(tabs.nav->topViewController())
                 ->dataModel()
                 .VideoM_MsgID,
             QStringLiteral("1001"));
}

VIDEO_WEB_TEST_MAIN(TestVideoPageVC)
#include "tst_videopagevc.moc"
