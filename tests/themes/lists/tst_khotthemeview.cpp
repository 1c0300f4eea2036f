/*
 * Exercises the hot theme list against the local server, which records every request. HotStage
 * builds on the shared stage: by default it pins action 2003 to the 18-row sample page, then
 * open() pushes a KHotThemeViewController onto the stage's stack. Each test sets replies, delays
 * or faults before open() when they shape the first load, waits for the row count, then taps rows,
 * bars and panels through ListTest and Touch. Outcomes are checked through the recorded requests'
 * params, the navigation stack, toasts, alerts and the rows' data models.
 */
#include "themes/lists/KHotThemeView.h"
#include "themes/lists/KHotThemeViewController.h"

#include "StandInScreen.h"
#include "personal/PersonalHomepageController.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/AudioStandIns.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/ui/Animations.h"
#include "themes/detail/DetailsViewController.h"
#include "themes/detail/ThemeHeadView.h"

#include "ListStage.h"
#include "Shots.h"
#include "Waits.h"

using ListTest::Stage;

namespace {

// The stage with a hot theme screen; screen is a QPointer, so list() answers null both before
// open() and once the controller is gone.
struct HotStage : Stage
{
    // Rows from the 18-row sample page, or with bySamples from the hot pages the server picks.
    explicit HotStage(const QString &user, qreal width = 375, bool bySamples = false) : Stage(user, width)
    {
        // Without bySamples every 2003 request gets the same 18-row page whatever its PageIndex; a
        // test wanting another page sets its own 2003 reply after construction and before open().
        if (!bySamples)
            fixture.server().setReply(QStringLiteral("2003"),
                                      ListTest::sampleBody(fixture.server(), QStringLiteral("2003.json")));
    }

    // Pushes without animation; anything that must shape the first page request has to be set on
    // the server before this call.
    KHotThemeView *open()
    {
        screen = new KHotThemeViewController;
        nav->pushViewController(screen, false);
        return list();
    }
    // Null-safe access to the list view, so waits can poll it before the screen exists.
    KHotThemeView *list() const { return screen ? screen->hotThemeView() : nullptr; }
    // Waits up to 5 s for an exact count: once page 2 brings 20 rows to 28, loaded(20) no longer
    // holds.
    bool loaded(int rows)
    {
        return QTest::qWaitFor([&] { return list() && list()->rowCount() == rows; }, 5000);
    }
    // PageIndex of every recorded 2003 request in send order; a delete followed by a reload reads
    // {"1", "1"}.
    QStringList pagesAsked()
    {
        QStringList pages;
        for (const RecordedRequest &r : sent(QStringLiteral("2003")))
            pages << r.param().value(QStringLiteral("PageIndex")).toString();
        return pages;
    }
    // Drags the list up past its end until a page request leaves, or a few tries.
    void pullUp()
    {
        MyTableview *table = list()->table();
        const QPoint top = Touch::windowPoint(table, QPoint(table->width() / 2, 60));
        const QPoint bottom = Touch::windowPoint(table, QPoint(table->width() / 2, table->height() - 20));
        // The last row is brought to the bottom first, so the drag below pulls past the list's end
        // rather than just scrolling it.
        table->scrollToRow(IndexPath(0, list()->rowCount() - 1), TableView::ScrollPosition::Bottom, false);
        Touch::drag(window.get(), bottom, top, 10, 16);
    }

    QPointer<KHotThemeViewController> screen;
};

} // namespace

// Each slot builds its own HotStage, so no server replies, faults or recorded requests carry over
// between tests.
class TestKHotThemeView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        Animations::setEnabled(false);
        AudioStandIns::install();
    }
    void cleanupTestCase() { AudioStandIns::uninstall(); }

    void firstPageAsksForHotThemes_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::newRow("375") << qreal(375);
        QTest::newRow("320") << qreal(320);
    }
    // At both widths the first load sends one 2003 request for page 1 with 20 rows per page and
    // the signed-in user's ID, and fills the 18 sample rows.
    void firstPageAsksForHotThemes()
    {
        QFETCH(qreal, width);
        HotStage stage(QStringLiteral("3003"), width);
        stage.open();
        QVERIFY(stage.loaded(18));
        const auto pages = stage.sent(QStringLiteral("2003"));
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.first().param(), (QVariantMap{{"PageIndex", "1"},
                                                     {"PageShowNumber", "20"},
                                                     {"MsgType", "0"},
                                                     {"UserID", "3003"},
                                                     {"ClubID", "0"},
                                                     {"LabelList", ""}}));
        // With rows present the no-content tip must stay hidden.
        QVERIFY(!stage.list()->nocontTips()->isVisible());
        QVERIFY(ListTest::showRow(stage.list(), 0));
        Shots::save(stage.window.get(), "lists", QStringLiteral("hot-%1").arg(int(width)));
    }

    // The page size is 20: a 19-row page is short and ends the list, a 20-row page lets a pull ask
    // for page 2.
    void pullUpAsksForMoreOnlyAfterAFullPage_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("19 rows: no page 2") << 19 << QStringList{"1"};
        QTest::newRow("20 rows: page 2") << 20 << QStringList{"1", "2"};
    }
    void pullUpAsksForMoreOnlyAfterAFullPage()
    {
        QFETCH(int, rows);
        QFETCH(QStringList, asked);
        HotStage stage(QStringLiteral("3003"));
        // pageOf serves the same rows for every page, so a second page doubles the count: 20 rows
        // become 40.
        stage.fixture.server().setReply(QStringLiteral("2003"), ListTest::pageOf(rows));
        stage.open();
        QVERIFY(stage.loaded(rows));
        // The pull starts only after the first load's header refresh has ended.
        QTRY_VERIFY(!stage.list()->table()->IsHeaderRefresh());
        // Up to four drags, stopping as soon as the expected number of pages has been asked.
        for (int k = 0; k < 4 && stage.pagesAsked().size() < asked.size(); ++k)
            stage.pullUp();
        // In the short-page case QTRY_COMPARE would pass at once, so this first proves that no
        // 2003 leaves for 300 ms.
        if (asked.size() == 1)
            QVERIFY(stage.fixture.nothingSentFor(RequestMatch::action("2003"), 300));
        QTRY_COMPARE(stage.pagesAsked(), asked);
        QTRY_VERIFY(!stage.list()->table()->IsFooterRefresh());
        QCOMPARE(stage.list()->rowCount(), asked.size() == 2 ? 2 * rows : rows);
    }

    // The demo's two hot pages, whose rows open their own themes.
    void samplePagesAndTheirThemes()
    {
        // bySamples leaves the server to pick each hot page by its Param values: page 1 gives 20
        // rows and page 2 adds 8, making 28.
        HotStage stage(QStringLiteral("10086"), 375, true);
        stage.open();
        QVERIFY(stage.loaded(20));
        QTRY_VERIFY(!stage.list()->table()->IsHeaderRefresh());
        for (int k = 0; k < 4 && stage.pagesAsked().size() < 2; ++k)
            stage.pullUp();
        QVERIFY(stage.loaded(28));
        QCOMPARE(stage.pagesAsked(), (QStringList{"1", "2"}));

        // Row 21 lies on page 2, so this checks that appended rows open their own theme (7322) and
        // not one from page 1.
        Touch::tapAt(stage.window.get(),
                     Touch::windowPoint(ListTest::showRow(stage.list(), 21)->lbl_TextMessger()));
        QTRY_VERIFY(qobject_cast<DetailsViewController *>(stage.nav->topViewController()));
        QTRY_COMPARE(stage.sent(QStringLiteral("2012")).size(), 1);
        QCOMPARE(stage.sent(QStringLiteral("2012")).first().param().value("ThemeID").toString(),
                 QStringLiteral("7322"));
        auto *page = qobject_cast<DetailsViewController *>(stage.nav->topViewController());
        QTRY_COMPARE(page->headView()->lbl_Content()->text(), QStringLiteral("素描几何体组合，第一次画。"));
    }

    // Three failing first loads: a null ThemeList, a refusing code, and a Value that is the string
    // "null"; only the last is expected to toast.
    void emptyOrRefusedPagesLeaveTheTip_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("toast");
        QTest::newRow("null list") << LocalServer::successReply(QVariantMap{{"ThemeList", QVariant()}})
                                   << QString();
        QTest::newRow("refused") << LocalServer::codeReply(QStringLiteral("10001")) << QString();
        QTest::newRow("no value") << QByteArray(R"({"Code":"10000","Value":"null"})")
                                  << QStringLiteral("加载失败，请在好网络环境下重试");
    }
    void emptyOrRefusedPagesLeaveTheTip()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, toast);
        HotStage stage(QStringLiteral("3003"));
        stage.fixture.server().setReply(QStringLiteral("2003"), reply);
        stage.open();
        QTRY_COMPARE(stage.sent(QStringLiteral("2003")).size(), 1);
        QTRY_VERIFY(!stage.list()->table()->IsHeaderRefresh());
        // Each reply leaves the list empty with the "暂无内容" tip shown.
        QCOMPARE(stage.list()->rowCount(), 0);
        QVERIFY(stage.list()->nocontTips()->isVisible());
        QCOMPARE(stage.list()->nocontTips()->tipsLabel()->text(), QStringLiteral("暂无内容"));
        if (!toast.isEmpty())
            QTRY_VERIFY(stage.toasts().contains(toast));
        else
            QVERIFY(stage.shownToasts().isEmpty());
    }

    // The Tall sample row starts unliked with 7 likes; liking moves it to 8 with one 2006 request,
    // and liking again, with the glyph now in likedGlyph, sends 2007 and returns to 7.
    void likeThenUnlike()
    {
        HotStage stage(QStringLiteral("3003"));
        stage.open();
        QVERIFY(stage.loaded(18));
        const int row = ListTest::rowOf(stage.list(), ThemeRowFixture::Tall); // "IsPraise" 0, 7 likes
        QVERIFY(ListTest::openBar(stage, stage.list(), row));
        QCOMPARE(stage.list()->expandView()->icon_Left()->lbl_iconName()->text(), QStringLiteral("赞"));
        QCOMPARE(stage.list()->expandView()->icon_Center()->lbl_iconName()->text(), QStringLiteral("评论"));
        QCOMPARE(stage.list()->expandView()->icon_Right()->lbl_iconName()->text(), QStringLiteral("更多"));
        Shots::save(stage.window.get(), "lists", "hot-bar-375");
        ListTest::tapBarButton(stage.list(), 0);
        // The cell is fetched again on each poll, since scrolling can reuse cells.
        QTRY_COMPARE(ListTest::showRow(stage.list(), row)->lbl_zambiaCount()->text(), QStringLiteral("8"));
        QCOMPARE(stage.sent(QStringLiteral("2006")).size(), 1);
        QCOMPARE(stage.sent(QStringLiteral("2006")).first().param(),
                 (QVariantMap{{"ThemeID", "30103"}, {"UserID", "3003"}}));
        QVERIFY(ListTest::openBar(stage, stage.list(), row));
        QCOMPARE(stage.list()->expandView()->icon_Left()->lbl_icon()->textColor(), ThemeListHost::likedGlyph);
        ListTest::tapBarButton(stage.list(), 0);
        QTRY_COMPARE(ListTest::showRow(stage.list(), row)->lbl_zambiaCount()->text(), QStringLiteral("7"));
        QCOMPARE(stage.sent(QStringLiteral("2007")).size(), 1);
    }

    void aSecondLikeWhileTheFirstIsOutSendsNothing()
    {
        HotStage stage(QStringLiteral("3003"));
        stage.open();
        QVERIFY(stage.loaded(18));
        const int row = ListTest::rowOf(stage.list(), ThemeRowFixture::Tall); // "IsPraise" 0, 7 likes
        // The like is answered 1.5 s late: the bar is opened again and "赞" tapped meanwhile.
        stage.fixture.server().setSlowDelay(1500);
        // Only 2006 is slowed, by 1500 ms, so the second tap lands while the first like is still
        // unanswered.
        stage.fixture.server().setFault(QStringLiteral("2006"), LocalServer::Fault::Slow);
        QVERIFY(ListTest::openBar(stage, stage.list(), row));
        ListTest::tapBarButton(stage.list(), 0);
        QTRY_COMPARE(stage.sent(QStringLiteral("2006")).size(), 1);
        QVERIFY(ListTest::openBar(stage, stage.list(), row));
        ListTest::tapBarButton(stage.list(), 0);
        // Allows 5 s because the answer itself takes 1.5 s.
        QTRY_COMPARE_WITH_TIMEOUT(ListTest::showRow(stage.list(), row)->lbl_zambiaCount()->text(),
                                  QStringLiteral("8"), 5000);
        // After the answer the counts must stay at one 2006 and no 2007 for 300 ms: the second tap
        // neither repeated the like nor turned it into an unlike.
        QVERIFY(Waits::holdsFor(300, [&] {
            return stage.sent(QStringLiteral("2006")).size() == 1 &&
                   stage.sent(QStringLiteral("2007")).isEmpty();
        }));
        QCOMPARE(ListTest::showRow(stage.list(), row)->lbl_zambiaCount()->text(), QStringLiteral("8"));
    }

    // The answer arrives while another row's bar is open; it must update the Tall row's model (7
    // to 8) and leave the Two row at 2.
    void likeReplyChangesTheRowItWasSentFor()
    {
        HotStage stage(QStringLiteral("3003"));
        stage.fixture.server().setSlowDelay(400);
        stage.open();
        QVERIFY(stage.loaded(18));
        const int tall = ListTest::rowOf(stage.list(), ThemeRowFixture::Tall);
        const int two = ListTest::rowOf(stage.list(), ThemeRowFixture::Two);
        QVERIFY(ListTest::openBar(stage, stage.list(), tall));
        ListTest::tapBarButton(stage.list(), 0);
        // Another row's bar is open when the answer comes.
        QVERIFY(ListTest::openBar(stage, stage.list(), two));
        QTRY_COMPARE(stage.list()->frameAt(tall)->qdDataModel().QD_PraiseNum, QStringLiteral("8"));
        QCOMPARE(stage.list()->frameAt(two)->qdDataModel().QD_PraiseNum, QStringLiteral("2"));
    }

    void signedOutBarButtonsAskForSignIn()
    {
        // An empty user stands for no one signed in.
        HotStage stage{QString()};
        stage.open();
        QVERIFY(stage.loaded(18));
        // Even signed out the list loads, sending an empty UserID.
        QVERIFY(!stage.sent(QStringLiteral("2003")).first().param().value("UserID").toString().size());
        // Cleared so the check below covers only the bar tap.
        stage.fixture.server().clearRequests();
        QVERIFY(ListTest::openBar(stage, stage.list(), 2));
        ListTest::tapBarButton(stage.list(), 0);
        // Tapping "赞" while signed out presents a controller over the stack instead of sending a
        // like, and neither 2006 nor 2007 goes out.
        QTRY_VERIFY(stage.nav->presentedViewController() != nullptr);
        QVERIFY(stage.fixture.nothingSentFor(RequestMatch::actions({"2006", "2007"}), 300));
    }

    // Row 0's author is 10087, so signing in as 10087 makes it the user's own theme, whose share
    // panel offers only delete.
    void ownThemeIsDeletedAndPageOneReloadsOnce()
    {
        // Row 0 belongs to the signed-in user.
        HotStage stage(QStringLiteral("10087"));
        stage.open();
        QVERIFY(stage.loaded(18));
        QVERIFY(ListTest::openBar(stage, stage.list(), 0));
        ListTest::tapBarButton(stage.list(), 2);
        QTRY_VERIFY(stage.shareView() && stage.shareView()->isVisible());
        QCOMPARE(stage.shareView()->functionListArrTitle(), QStringList{QStringLiteral("删除\n")});
        Shots::save(stage.window.get(), "lists", "hot-share-375");
        QVERIFY(ListTest::tapFirstFunction(stage.shareView()));
        QTRY_VERIFY(stage.alert(QStringLiteral("确定删除该主题?")));
        // Button 0 of the "确定删除该主题?" alert confirms the delete, which sends 2017 for theme 30101.
        QVERIFY(Touch::tap(stage.alert(QStringLiteral("确定删除该主题?"))->buttonAtIndex(0)));
        QTRY_COMPARE(stage.sent(QStringLiteral("2017")).size(), 1);
        QCOMPARE(stage.sent(QStringLiteral("2017")).first().param(),
                 (QVariantMap{{"ThemeID", "30101"}, {"UserID", "10087"}}));
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("已删除")));
        // After the delete, page 1 is asked again exactly once and nothing more goes out for 300
        // ms; the pinned sample refills 18 rows.
        QTRY_COMPARE(stage.pagesAsked(), (QStringList{"1", "1"}));
        QVERIFY(stage.fixture.nothingSentFor(RequestMatch::actions({"2003", "2017"}), 300));
        QCOMPARE(stage.list()->rowCount(), 18);
    }

    // For someone else's theme the panel offers only report, which sends 2035 with the theme ID
    // alone and toasts "已举报".
    void othersThemeOffersTheReportWhichIsSent()
    {
        HotStage stage(QStringLiteral("3003"));
        stage.open();
        QVERIFY(stage.loaded(18));
        QVERIFY(ListTest::openBar(stage, stage.list(), 0));
        ListTest::tapBarButton(stage.list(), 2);
        QTRY_VERIFY(stage.shareView() && stage.shareView()->isVisible());
        QCOMPARE(stage.shareView()->functionListArrTitle(), QStringList{QStringLiteral("举报\n")});
        // Cleared so the count of 2035 below belongs to this tap.
        stage.fixture.server().clearRequests();
        QVERIFY(ListTest::tapFirstFunction(stage.shareView()));
        QTRY_VERIFY(!stage.shareView()->isVisible());
        // As on the circles tab's rows: the report goes, and the user is told.
        QTRY_COMPARE(stage.sent(QStringLiteral("2035")).size(), 1);
        QCOMPARE(stage.sent(QStringLiteral("2035")).first().param(), (QVariantMap{{"ThemeID", "30101"}}));
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("已举报")));
    }

    // One tap on the voice image starts playerOne and sets the row's QD_isAnimation; a second tap
    // stops it and clears the flag, and neither tap opens the detail page.
    void voiceClipPlaysAndStops()
    {
        HotStage stage(QStringLiteral("3003"));
        stage.open();
        QVERIFY(stage.loaded(18));
        const int row = ListTest::rowOf(stage.list(), ThemeRowFixture::Voice);
        QDTableCell *cell = ListTest::showRow(stage.list(), row);
        QVERIFY(cell);
        QVERIFY(Touch::tap(cell->img_pictureAudio()));
        QTRY_VERIFY(stage.list()->playerOne() && stage.list()->playerOne()->isPlaying());
        QVERIFY(stage.list()->frameAt(row)->qdDataModel().QD_isAnimation);
        // The cell is looked up again rather than reusing the earlier pointer.
        QVERIFY(Touch::tap(ListTest::showRow(stage.list(), row)->img_pictureAudio()));
        QTRY_VERIFY(!stage.list()->playerOne()->isPlaying());
        QVERIFY(!stage.list()->frameAt(row)->qdDataModel().QD_isAnimation);
        QCOMPARE(stage.nav->topViewController(), stage.screen.data());
    }

    // A voice row whose ThemeID holds path segments ("../../escape") must not be played: tapping
    // it shows the "播放出错" alert, leaves the row unanimated and creates no player.
    void clipOfAnUnsafeThemeIdIsRefused()
    {
        HotStage stage(QStringLiteral("3003"));
        // The rows are built with this server's URL so the clip's link points at the local server.
        QVariantMap voice = ThemeRowFixture::row(ThemeRowFixture::rows(stage.fixture.server().serverUrl()),
                                                 ThemeRowFixture::Voice);
        voice.insert(QStringLiteral("ThemeID"), QStringLiteral("../../escape"));
        stage.fixture.server().setReply(QStringLiteral("2003"), LocalServer::successReply(QVariantMap{
                                                                    {"ThemeList", QVariantList{voice}}}));
        stage.open();
        QVERIFY(stage.loaded(1));
        stage.fixture.server().clearRequests();
        QVERIFY(Touch::tap(ListTest::showRow(stage.list(), 0)->img_pictureAudio()));
        QTRY_VERIFY(stage.alert(QStringLiteral("播放出错")));
        QVERIFY(!stage.list()->frameAt(0)->qdDataModel().QD_isAnimation);
        QVERIFY(!stage.list()->playerOne());
    }

    // The Wide sample row holds one picture; tapping it adds a PhotoBrowser to the window.
    void singlePictureOpensTheBrowser()
    {
        HotStage stage(QStringLiteral("3003"));
        stage.open();
        QVERIFY(stage.loaded(18));
        QDTableCell *cell =
            ListTest::showRow(stage.list(), ListTest::rowOf(stage.list(), ThemeRowFixture::Wide));
        QVERIFY(Touch::tap(cell->imgV_ImageView()));
        QTRY_VERIFY(stage.window->findChild<PhotoBrowser *>());
        // The picture's tap is not also a tap of the row.
        QCOMPARE(stage.nav->topViewController(), stage.screen.data());
    }

    // Row 1 is theme 30102 by author 10088: its text opens that theme's detail page, and after
    // popping back its head opens that user's home page.
    void rowTapOpensTheDetailPageAndHeadTheHomePage()
    {
        HotStage stage(QStringLiteral("3003"));
        stage.open();
        QVERIFY(stage.loaded(18));
        QDTableCell *cell = ListTest::showRow(stage.list(), 1);
        Touch::tapAt(stage.window.get(), Touch::windowPoint(cell->lbl_TextMessger()));
        QTRY_VERIFY(qobject_cast<DetailsViewController *>(stage.nav->topViewController()));
        QCOMPARE(qobject_cast<DetailsViewController *>(stage.nav->topViewController())->themeID(),
                 QStringLiteral("30102"));
        // Popped without animation so the list is on top again before the head tap.
        stage.nav->popViewController(false);
        QTRY_COMPARE(stage.nav->topViewController(), stage.screen.data());
        QVERIFY(Touch::tap(ListTest::showRow(stage.list(), 1)->img_Head()));
        QTRY_VERIFY(qobject_cast<PersonalHomepageController *>(stage.nav->topViewController()));
        QCOMPARE(qobject_cast<PersonalHomepageController *>(stage.nav->topViewController())->userid(),
                 QStringLiteral("10088"));
    }
};

// Builds the application object the widgets need and runs every private slot above in order.
QTEST_MAIN(TestKHotThemeView)
#include "tst_khotthemeview.moc"
