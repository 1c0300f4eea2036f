/*
 * Drives the circle detail page end to end against a local server, as a user would. Each test
 * builds a Stage and opens the page, either through the maker CirclePages holds or by tapping a
 * row of MyCreateArtCicleController. It then waits for the theme list (2003) and circle (2063)
 * replies, taps, drags or types, and checks the requests sent, the header, the tips, the toasts
 * and the pages pushed or presented. The static helpers poll with timeouts instead of assuming a
 * state, and return null or false when it never comes, so the caller's QVERIFY fails at that step.
 * ThemePages swaps the shared theme-detail and login makers only for the life of one local.
 * Animations are turned off and the audio replacements installed once, before any test runs.
 */
#include "DetailStage.h"

#include "Shots.h"

#include <QLabel>

#include "circles/CirclePages.h"
#include "circles/detail/ArtBriefIntroductionController.h"
#include "circles/detail/ArtCircleDetailController.h"
#include "circles/find/MyCreateArtCicleController.h"
#include "circles/join/CircleJoin.h"
#include "circles/join/passwordAlertView.h"
#include "core/base/PublicController.h"
#include "core/common/CommonHelper.h"
#include "core/shell/ShellScreens.h"
#include "core/shell/ThemeDetailScreens.h"
#include "kit/form/RoundImageView.h"
#include "kit/list/NoContentTipsView.h"
#include "kit/share/QDShareView.h"
#include "kit/ui/IconButtonView.h"
#include "net/session/MyMessageObject.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/AudioStandIns.h"
#include "platform/services/UserDefaults.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/scroll/CollectionView.h"
#include "themes/lists/ThemeRowActions.h"
#include "themes/row/ExpandView.h"
#include "themes/row/QDTableCell.h"

using namespace DetailTest;

namespace {

// UserDefaults key read by headerFollowsTheCircle, which resets it to "0" and expects "1" after
// the page loads, and by aRefusedJoinKeepsTheButton, which expects a refused join to leave it at
// "0".
const QString kFlag = QStringLiteral("needRefreshEditView");
// Toast text expected when the join request is answered with the refusing code 10045.
const QString kGeneric = QStringLiteral("获取数据失败，请在良好的网络环境下重试");

// Exact parameter map a theme page request must carry: only the page index and club vary, the page
// size is fixed at "20", and every value is a string. For example, pageParam("2", "13") is what
// the first pull-up on club 13 must send.
QVariantMap pageParam(const QString &page, const QString &club)
{
    return {
        {"PageIndex", page}, {"PageShowNumber", "20"}, {"MsgType", "0"}, {"UserID", kUser}, {"ClubID", club}};
}

// The theme page a row opens, recording how it was asked for, and a stand-in sign-in, while alive.
struct ThemePages
{
    // Page returned by the replaced theme maker; it keeps only the ThemeDetailOpening it was built
    // with, so a test can read themeID and isRespons after a tap opens it.
    struct Theme : PublicController
    {
        ThemeDetailOpening opening;
    };
    // Both shared makers are saved before being replaced and restored in the destructor, so an
    // early return from a failed QVERIFY still puts them back.
    ThemePages() : saved(ThemeDetailScreens::shared().themeDetail), savedLogin(ShellScreens::shared().login)
    {
        // Sign-in becomes a plain PublicController, so a test only checks that something was
        // presented, not its content.
        ShellScreens::shared().login = []() -> ViewController * { return new PublicController; };
        // Each opening builds a new Theme and copies in the request, so the topmost page shows how
        // the last row asked for it.
        ThemeDetailScreens::shared().themeDetail = [](const ThemeDetailOpening &opening) {
            auto *page = new Theme;
            page->opening = opening;
            return page;
        };
    }
    ~ThemePages()
    {
        ThemeDetailScreens::shared().themeDetail = saved;
        ShellScreens::shared().login = savedLogin;
    }
    // Makers in place before this object existed, written back by the destructor.
    std::function<PublicController *(const ThemeDetailOpening &)> saved;
    std::function<ViewController *()> savedLogin;
};

} // namespace

class TestArtCircleDetailController : public QObject
{
    Q_OBJECT

    // Opens a circle's page as the lists do: through the maker set at start-up.
    static ArtCircleDetailController *open(Stage &stage, const std::shared_ptr<ArtCircleSearchCellModel> &r,
                                           CirclePages::DetailKind kind = CirclePages::DetailKind::Art)
    {
        // qobject_cast yields null when the maker returns a page of another class; then nothing is
        // pushed and the caller's QVERIFY(page) fails. For the hot kind, the page must be a
        // KCircleDetailController and still cast to ArtCircleDetailController here.
        auto *page = qobject_cast<ArtCircleDetailController *>(CirclePages::shared().detail(r, kind));
        if (page)
            stage.push(page);
        return page;
    }
    // True once the page holds exactly rows rows and the header refresh has ended, within 5 s.
    // Checking both keeps later steps from starting while a refresh is still running.
    static bool loaded(ArtCircleDetailController *page, int rows)
    {
        return QTest::qWaitFor(
            [&] { return int(page->rows().size()) == rows && !page->tableView()->IsHeaderRefresh(); }, 5000);
    }
    static QDTableCell *cell(ArtCircleDetailController *page, int row)
    {
        MyTableview *table = page->tableView();
        // The row is scrolled to the top without animation, and cellForRow is then polled until it
        // is non-null, so a row off screen, such as row 9 in anyReplyStopsAClip, can still be
        // reached.
        table->scrollToRow(IndexPath{0, row}, TableView::ScrollPosition::Top, false);
        if (!QTest::qWaitFor([&] { return table->cellForRow(IndexPath{0, row}) != nullptr; }, 2000))
            return nullptr;
        // The static_cast takes every row of this table to be a QDTableCell.
        return static_cast<QDTableCell *>(table->cellForRow(IndexPath{0, row}));
    }

    // The page as "我创建的圈子" opens it: that list's row tapped.
    static ArtCircleDetailController *openFromCreatedCircles(Stage &stage, int row)
    {
        // A created-circles list is pushed first, so the detail page is reached through its row
        // tap, as the user would reach it.
        auto *mine = stage.push(new MyCreateArtCicleController);
        MyTableview *table = mine->myCreateArtCicleTable();
        // The wait needs both the wanted row and all replies handled, so the tap is not made on a
        // list that may still change.
        if (!QTest::qWaitFor([&] { return table->numberOfRows(0) > row && Waits::repliesHandled(); }, 5000))
            return nullptr;
        // One more event pass runs before the cell is read.
        QCoreApplication::processEvents();
        TableViewCell *cell = table->cellForRow(IndexPath{0, row});
        if (!cell || !Touch::tap(cell))
            return nullptr;
        ArtCircleDetailController *page = nullptr;
        QTest::qWaitFor(
            [&] {
                // The top page is re-read on each poll. The wait ends only when it is a detail
                // page, the navigation transition is over and its view is visible; on timeout the
                // result may be null or a page not yet shown, and the caller checks it.
                page = qobject_cast<ArtCircleDetailController *>(stage.top());
                return page && !stage.nav->isInTransition() && page->view()->isVisible();
            },
            5000);
        return page;
    }
    // Opens the row's bar and taps its button: 0 "解答", 1 "更多".
    static bool tapBar(ArtCircleDetailController *page, int row, int button)
    {
        QDTableCell *shown = cell(page, row);
        // Tapping the row's open control is what brings up the bar.
        if (!shown || !Touch::tap(shown->lbl_OpenBtn()))
            return false;
        // The bar counts as open once it exists and has a non-zero width.
        if (!QTest::qWaitFor([&] { return page->actionBar() && page->actionBar()->width() > 0; }, 2000))
            return false;
        ExpandView *bar = page->actionBar();
        // Any button value other than 0 taps the centre icon.
        return Touch::tap(button == 0 ? bar->icon_Left() : bar->icon_Center());
    }
    static QDShareView *shownPanel(ArtCircleDetailController *page)
    {
        QDShareView *panel = nullptr;
        QTest::qWaitFor(
            [&] {
                // The share view is re-read on each poll; the result is null unless it exists and
                // is visible within 2 s.
                panel = page->rowActions()->shareView();
                return panel && panel->isVisible();
            },
            2000);
        return panel && panel->isVisible() ? panel : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // With animations off, navigation and layout reach their end states at once, so positions
        // such as the private mark's x can be compared exactly.
        Animations::setEnabled(false);
        // Installed once for the whole run and removed in cleanupTestCase.
        AudioStandIns::install();
    }
    void cleanupTestCase() { AudioStandIns::uninstall(); }

    void headerFollowsTheCircle_data()
    {
        // kind is cast to CirclePages::DetailKind (0 circle lists, 1 hot list). button is the
        // expected join title, or empty when it must be hidden, as for the creator and for type 1.
        QTest::addColumn<QString>("club");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("isPrivate");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("button"); // empty: hidden
        QTest::addColumn<QString>("themes");
        QTest::addColumn<QString>("members");
        QTest::newRow("member") << "12" << 2 << 0 << 0 << "退出"
                                << "主题128"
                                << "成员56";
        QTest::newRow("not a member, hot list") << "13" << 2 << 0 << 1 << "加入"
                                                << "主题96"
                                                << "成员41";
        QTest::newRow("private member") << "14" << 2 << 1 << 0 << "退出"
                                        << "主题37"
                                        << "成员12";
        QTest::newRow("the creator") << "15" << 2 << 0 << 1 << ""
                                     << "主题64"
                                     << "成员23";
        QTest::newRow("type 1") << "16" << 1 << 0 << 0 << ""
                                << "主题45"
                                << "成员0";
    }
    void headerFollowsTheCircle()
    {
        QFETCH(QString, club);
        QFETCH(int, type);
        QFETCH(int, isPrivate);
        QFETCH(int, kind);
        QFETCH(QString, button);
        QFETCH(QString, themes);
        QFETCH(QString, members);
        Stage stage;
        // Reset first, so the "1" checked at the end can only come from this load.
        UserDefaults::standard().setValue(kFlag, QStringLiteral("0"));
        auto r = record(club, type, isPrivate);
        auto *page = open(stage, r, CirclePages::DetailKind(kind));
        QVERIFY(page);
        QCOMPARE(kind == 1, qobject_cast<KCircleDetailController *>(page) != nullptr);
        QVERIFY(loaded(page, 20));
        // The first theme request asks for page 1 of this club.
        QCOMPARE(stage.sent("2003").first().param(), pageParam("1", club));
        // Exactly one circle request is sent, carrying only the club and the user.
        QTRY_COMPARE(stage.sent("2063").size(), 1);
        QCOMPARE(stage.sent("2063").first().param(), (QVariantMap{{"ClubID", club}, {"UserID", kUser}}));

        ArtCricleDetailHeaderView *header = page->headerView();
        QTRY_COMPARE(header->themeLabel()->text(), themes);
        QCOMPARE(header->memberLabel()->text(), members);
        QTRY_VERIFY(page->loaded());
        // Read after page->loaded(), once the header has its final shape.
        QCOMPARE(header->joinButton()->isVisible(), !button.isEmpty());
        if (!button.isEmpty()) {
            QCOMPARE(header->joinButton()->title(), button);
            // With a button, the private mark sits 40 px left of it.
            QCOMPARE(header->privateMark()->x(), header->joinButton()->x() - 40);
        } else if (type != 2) {
            // With no button and a type other than 2, the mark sits 40 px from the right edge, for
            // example at x 335 on a 375 px screen. For the creator row (type 2, no button) its
            // position is not checked.
            QCOMPARE(header->privateMark()->x(), qRound(ScreenMetrics::W() - 40));
        }
        QCOMPARE(header->privateMark()->isVisible(), isPrivate != 0);
        // The record the list handed over is the one refreshed.
        QCOMPARE(r->circleThemeNumStr, themes);
        // The creation date is filled in from the circle reply; value_or keeps an unset optional
        // from failing the comparison with a throw.
        QCOMPARE(r->circleCreateDate.value_or(QString()), QStringLiteral("2026-03-01 09:30:00"));
        // The background picture loads as well.
        QTRY_VERIFY(!header->backImage()->image().isNull());
        QCOMPARE(UserDefaults::standard().stringValue(kFlag), QStringLiteral("1"));
    }

    void noButtonBeforeTheCircleArrives()
    {
        Stage stage;
        // With 2063 stalled the circle never arrives, while the theme list still loads.
        stage.fixture.server().setFault("2063", LocalServer::Fault::Stall);
        auto *page = open(stage, record("13"));
        QVERIFY(loaded(page, 20));
        QTRY_COMPARE(stage.sent("2063").size(), 1);
        // holdsFor requires the button to stay hidden for the whole 300 ms, not merely at one
        // moment.
        QVERIFY(Waits::holdsFor(300, [&] { return !page->headerView()->joinButton()->isVisible(); }));
    }

    void joinThenQuit()
    {
        Stage stage;
        // Join (2070) and quit (2073) both succeed with an empty value.
        stage.fixture.server().setReply("2070", LocalServer::successReply(QVariantMap{}));
        stage.fixture.server().setReply("2073", LocalServer::successReply(QVariantMap{}));
        auto *page = open(stage, record("13"));
        QVERIFY(loaded(page, 20));
        Button *button = page->headerView()->joinButton();
        QTRY_COMPARE(button->title(), QStringLiteral("加入"));
        // Checked clear before each tap, so no toast lies over the button.
        QVERIFY(stage.noToast());
        QVERIFY(Touch::tap(button));
        QTRY_COMPARE(stage.sent("2070").size(), 1);
        // The join request carries only the club and the user.
        QCOMPARE(stage.sent("2070").first().param(), (QVariantMap{{"ClubID", "13"}, {"UserID", kUser}}));
        QTRY_COMPARE(button->title(), QStringLiteral("退出"));
        // The success toast is seen, then the window is checked clear again before the quit tap.
        QVERIFY(stage.toastShown(QStringLiteral("您已加入")));
        QVERIFY(stage.noToast());
        QVERIFY(Touch::tap(button));
        QTRY_COMPARE(stage.sent("2073").size(), 1);
        QCOMPARE(stage.sent("2073").first().param(), (QVariantMap{{"ClubID", "13"}, {"UserID", kUser}}));
        QTRY_COMPARE(button->title(), QStringLiteral("加入"));
        // Joining changes the button only.
        QCOMPARE(page->acscm()->circleUserInClub, 0);
    }

    void aPasswordJoinShowsOnTheCirclePage_data()
    {
        // A correct password should end with the button on "退出"; a wrong one should leave it on
        // "加入".
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("button");
        QTest::newRow("its password") << "1234"
                                      << "退出";
        QTest::newRow("a wrong one") << "4321"
                                     << "加入";
    }
    void aPasswordJoinShowsOnTheCirclePage()
    {
        QFETCH(QString, password);
        QFETCH(QString, button);
        // The demo samples and their server as they are: 素描私享会 is private, password "1234".
        Stage stage;
        // The current user object is filled, as after sign-in.
        MyMessageObject::MySelfInfoUser()->setMySelfUserID(kUser);
        // The scope guard clears the user ID on every exit, including a failed QVERIFY, so later
        // tests do not inherit it.
        const auto forget =
            qScopeGuard([] { MyMessageObject::MySelfInfoUser()->setMySelfUserID(QString()); });
        CircleJoin join(stage.host);
        // Circle 42's join starts from its entry and shows a password prompt; typing into the
        // prompt's field is what sends 2070.
        join.tapped(CircleEntry{QStringLiteral("42"), QStringLiteral("10034"), 0, 1}, {});
        QTRY_VERIFY(join.prompt() && join.prompt()->isVisible());
        QVERIFY(Touch::type(join.prompt()->codeField(), password));
        QTRY_COMPARE(stage.sent("2070").size(), 1);
        QCOMPARE(stage.sent("2070").first().param(),
                 (QVariantMap{{"ClubID", "42"}, {"Password", password}, {"UserID", kUser}}));
        // All replies are handled before the page opens, so its circle request reflects the join's
        // outcome.
        QTRY_VERIFY(Waits::repliesHandled());
        auto *page = open(stage, record("42", 2, 1, QStringLiteral("素描私享会")));
        QTRY_COMPARE(stage.sent("2063").size(), 1);
        QTRY_VERIFY(Waits::repliesHandled());
        // The button follows the membership the server reports, not anything the page was told
        // locally.
        QCOMPARE(page->headerView()->joinButton()->title(), button);
    }

    void aRefusedJoinKeepsTheButton()
    {
        Stage stage;
        // The join is refused with code 10045.
        stage.fixture.server().setReply("2070", LocalServer::codeReply(QStringLiteral("10045")));
        auto *page = open(stage, record("13"));
        QVERIFY(loaded(page, 20));
        Button *button = page->headerView()->joinButton();
        QTRY_COMPARE(button->title(), QStringLiteral("加入"));
        QVERIFY(stage.noToast());
        // Reset after the load, so only the refused join could change it; it stays "0".
        UserDefaults::standard().setValue(kFlag, QStringLiteral("0"));
        QVERIFY(Touch::tap(button));
        QTRY_VERIFY(stage.toastShown(kGeneric));
        QCOMPARE(button->title(), QStringLiteral("加入"));
        QCOMPARE(UserDefaults::standard().stringValue(kFlag), QStringLiteral("0"));
    }

    void pullUpAsksWhileThePagesAreFull_data()
    {
        // first and second are the row counts of pages 1 and 2 (-1: no second page); third says
        // whether page 3 is asked for. A further pull only happens after a full page of 20: 19
        // rows stop at once, 20+19 stop after page 2, and 20+20 ask for page 3.
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("third");
        QTest::newRow("19 rows: no second page") << 19 << -1 << false;
        QTest::newRow("40 rows: page 3") << 20 << 20 << true;
        QTest::newRow("39 rows: no page 3") << 20 << 19 << false;
    }
    void pullUpAsksWhileThePagesAreFull()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(bool, third);
        Stage stage;
        LocalServer &server = stage.fixture.server();
        // Page 1 theme IDs start at 50001 and page 2 at 50101, so the last row's ID is
        // 50100+second, for example 50120.
        server.setReply("2003", themeRows(server.serverUrl(), first, 50001));
        auto *page = open(stage, record("13"));
        QVERIFY(loaded(page, first));
        MyTableview *table = page->tableView();
        if (second < 0) {
            // pullUp returns false when no 2003 request follows the drag.
            QVERIFY(!stage.pullUp(table, "2003"));
            return;
        }
        server.setReply("2003", themeRows(server.serverUrl(), second, 50101));
        QVERIFY(stage.pullUp(table, "2003"));
        QCOMPARE(stage.sent("2003").last().param(), pageParam("2", "13"));
        QVERIFY(loaded(page, first + second));
        // The second page is appended after the first, not put in its place.
        QCOMPARE(page->rows().front()->qdDataModel().QD_ThemeID.toString(), QStringLiteral("50001"));
        QCOMPARE(page->rows().back()->qdDataModel().QD_ThemeID.toString(), QString::number(50100 + second));
        // The footer refresh must end before a third pull can be judged.
        QTRY_VERIFY(!table->IsFooterRefresh());
        QCOMPARE(stage.pullUp(table, "2003"), third);
        if (third)
            QCOMPARE(stage.sent("2003").last().param().value("PageIndex"), QVariant("3"));
    }

    void anEmptyPageShowsTheTip()
    {
        Stage stage;
        // A successful reply with an empty theme list must show the "没有主题" tip rather than a
        // failure.
        stage.fixture.server().setReply(
            "2003", LocalServer::successReply(QVariantMap{{"ThemeList", QVariantList()}}));
        auto *page = open(stage, record("13"));
        QTRY_COMPARE(stage.sent("2003").size(), 1);
        QTRY_VERIFY(!page->tableView()->IsHeaderRefresh());
        QVERIFY(page->emptyTip()->isVisible());
        QCOMPARE(page->emptyTip()->tipsLabel()->text(), QStringLiteral("没有主题"));
    }

    void aFailedListShowsTheTipAndAPullAsksAgain_data()
    {
        // Three transport faults, a refusing code, and a success code with a null value; each must
        // end in the failure tip. An empty reply column marks a fault row.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("reset") << int(LocalServer::Fault::Reset) << QByteArray();
        QTest::newRow("closed without reply") << int(LocalServer::Fault::CloseWithoutReply) << QByteArray();
        QTest::newRow("status 500") << int(LocalServer::Fault::Status500) << QByteArray();
        QTest::newRow("refused") << int(LocalServer::Fault::None)
                                 << LocalServer::codeReply(QStringLiteral("10001"));
        QTest::newRow("no value") << int(LocalServer::Fault::None)
                                  << QByteArray(R"({"Code":"10000","Value":null})");
    }
    void aFailedListShowsTheTipAndAPullAsksAgain()
    {
        QFETCH(int, fault);
        QFETCH(QByteArray, reply);
        Stage stage;
        LocalServer &server = stage.fixture.server();
        if (reply.isEmpty())
            server.setFault("2003", LocalServer::Fault(fault));
        else
            server.setReply("2003", reply);
        auto *page = open(stage, record("13"));
        QTRY_COMPARE(stage.sent("2003").size(), 1);
        QTRY_VERIFY(!page->tableView()->IsHeaderRefresh());
        // What the user sees where the rows would be: the load failed and a pull asks again (not
        // that the circle has no themes).
        NoContentTipsView *tip = page->emptyTip();
        QTRY_VERIFY(tip->isVisible());
        QCOMPARE(tip->tipsLabel()->text(), QStringLiteral("加载失败，下拉重试"));
        // Drawn over the list, inside the window.
        const QObjectList layers = tip->parentWidget()->children();
        // Being later among its parent's children than the table puts the tip above it in Qt's
        // widget stacking.
        QVERIFY(layers.indexOf(tip) > layers.indexOf(page->tableView()));
        // The tip's whole rectangle, mapped to window coordinates, must lie inside the window.
        QVERIFY(stage.window->rect().contains(QRect(tip->mapTo(stage.window.get(), QPoint()), tip->size())));
        QVERIFY(page->rows().empty());
        // The screenshot is taken only for the reset row.
        if (QByteArray(QTest::currentDataTag()) == "reset")
            Shots::save(stage.window.get(), QStringLiteral("circle-detail"), QStringLiteral("list-failed"));

        // A pull asks again, and the rows replace the tip.
        server.clearFaults();
        server.setReply("2003", themeRows(server.serverUrl(), 20, 50001));
        // The table must be settled before the drag, so it is taken as a new pull.
        QVERIFY(Stage::settled(page->tableView()));
        // Pulled from where the tip is, as a finger would, once no toast covers the window.
        QVERIFY(stage.noToast());
        const QPoint onTip = tip->mapTo(stage.window.get(), tip->rect().center());
        // A 300 px downward drag starting on the tip's centre.
        Touch::drag(stage.window.get(), onTip, onTip + QPoint(0, 300), 14, 16);
        QTRY_COMPARE(stage.sent("2003").size(), 2);
        QVERIFY(loaded(page, 20));
        QTRY_VERIFY(!tip->isVisible());
        // Hidden after success, with the tip's text back to the empty-list wording.
        QCOMPARE(tip->tipsLabel()->text(), QStringLiteral("没有主题"));
    }

    void anyReplyStopsAClip()
    {
        Stage stage;
        auto *page = open(stage, record("12"));
        QVERIFY(loaded(page, 20));
        // Row 9 of the default theme reply is the one with an audio clip.
        const int voice = 9;
        QVERIFY(Touch::tap(cell(page, voice)->img_pictureAudio()));
        QTRY_VERIFY(page->player() && page->player()->isPlaying());
        // The pull's reply, a theme page, stops it.
        page->tableView()->setContentOffset(QPointF(0, 0), false);
        QVERIFY(Stage::settled(page->tableView()));
        stage.pullDown(page->tableView());
        QTRY_COMPARE(stage.sent("2003").size(), 2);
        QTRY_VERIFY(!page->player()->isPlaying());
        // The row's animation flag is cleared along with the player.
        QVERIFY(!page->rows()[voice]->qdDataModel().QD_isAnimation);
    }

    void theHeaderPictureOpensTheIntroductionAgainAfterReturning()
    {
        Stage stage;
        // A join that never answers holds the page's slot until the page is left.
        stage.fixture.server().setFault("2070", LocalServer::Fault::Stall);
        const auto r = record("13");
        auto *page = open(stage, r);
        QVERIFY(loaded(page, 20));
        ArtCricleDetailHeaderView *header = page->headerView();
        QTRY_COMPARE(header->joinButton()->title(), QStringLiteral("加入"));
        QVERIFY(stage.noToast());
        QVERIFY(Touch::tap(header->joinButton()));
        QTRY_COMPARE(stage.sent("2070").size(), 1);
        // A header picture tap made while the join is still pending is expected to push nothing
        // for 300 ms.
        QVERIFY(Touch::tap(header->backImage()));
        QVERIFY(Waits::holdsFor(300, [&] { return stage.top() == page; }));

        // A theme's page and back: the header answers again.
        QVERIFY(Touch::tap(cell(page, 0), QPoint(cell(page, 0)->width() - 30, cell(page, 0)->height() - 8)));
        QTRY_VERIFY(stage.top() != page);
        QVERIFY(stage.back());
        QTRY_COMPARE(stage.top(), page);
        // Scrolled to the top, so the header picture can be tapped again.
        page->tableView()->setContentOffset(QPointF(0, 0), false);
        QVERIFY(Stage::settled(page->tableView()));
        QVERIFY(Touch::tap(header->backImage()));
        QTRY_VERIFY(qobject_cast<ArtBriefIntroductionController *>(stage.top()));
        auto *intro = qobject_cast<ArtBriefIntroductionController *>(stage.top());
        // The introduction is handed the very record the page was opened with (the pointers are
        // compared).
        QCOMPARE(intro->acscm(), r);
        // The introduction's fresh copy reaches the page, which keeps its button.
        QTRY_COMPARE(stage.sent("2063").size(), 2);
        // The page then holds a different record object, the same one the introduction holds.
        QTRY_VERIFY(page->acscm() != r);
        QCOMPARE(page->acscm(), intro->acscm());
        QVERIFY(stage.back());
        QTRY_COMPARE(stage.top(), page);
        QVERIFY(header->joinButton()->isVisible());
        // The button is still visible and still "加入", despite the pending join.
        QCOMPARE(header->joinButton()->title(), QStringLiteral("加入"));
    }

    void theBackButtonLeaves_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("circle lists") << 0;
        QTest::newRow("hot circles") << 1;
    }
    void theBackButtonLeaves()
    {
        QFETCH(int, kind);
        Stage stage;
        auto *page = open(stage, record("12"), CirclePages::DetailKind(kind));
        QVERIFY(loaded(page, 20));
        // Both kinds show "<" as the left bar button.
        QCOMPARE(page->leftBarButton()->title(), QStringLiteral("<"));
        QVERIFY(stage.back());
        // Going back returns to the stage's host page.
        QTRY_COMPARE(stage.top(), stage.host);
    }

    void theBarsAnswerOpensTheThemeWithItsBoard()
    {
        Stage stage;
        ThemePages pages;
        // "私密小组", the third circle the demo user created.
        auto *page = openFromCreatedCircles(stage, 2);
        QVERIFY(page);
        // That row's circle is 46, with three themes.
        QCOMPARE(page->acscm()->circleID.value_or(QString()), QStringLiteral("46"));
        QVERIFY(loaded(page, 3));
        QTRY_VERIFY(Waits::repliesHandled());
        // Row 1's "解答" button.
        QVERIFY(tapBar(page, 1, 0));
        QCOMPARE(page->actionBar()->icon_Left()->lbl_iconName()->text(), QStringLiteral("解答"));
        ThemePages::Theme *theme = nullptr;
        QTRY_VERIFY((theme = dynamic_cast<ThemePages::Theme *>(stage.top())));
        // Row 1's theme is 44602, opened as an answer (isRespons).
        QCOMPARE(theme->opening.themeID, QStringLiteral("44602"));
        QVERIFY(theme->opening.isRespons);
    }

    void theBarsMoreReportsAndSaysHowItWent_data()
    {
        // A success reply expects one toast; a refusing code expects the failure toast.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("toast");
        QTest::newRow("taken") << LocalServer::successReply() << "已举报";
        QTest::newRow("refused") << QByteArray(R"({"Code":"10001","Value":""})")
                                 << "操作失败，请在好网络环境下重试";
    }
    void theBarsMoreReportsAndSaysHowItWent()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, toast);
        Stage stage;
        stage.fixture.server().setReply("2035", reply);
        auto *page = openFromCreatedCircles(stage, 2);
        QVERIFY(page);
        QVERIFY(loaded(page, 3));
        QTRY_VERIFY(Waits::repliesHandled());
        // Another user's theme: the panel offers the report.
        QVERIFY(tapBar(page, 0, 1));
        QCOMPARE(page->actionBar()->icon_Center()->lbl_iconName()->text(), QStringLiteral("更多"));
        QDShareView *panel = shownPanel(page);
        QVERIFY(panel);
        // The panel offers one entry only, its title ending in a newline.
        QCOMPARE(panel->functionListArrTitle(), QStringList{QStringLiteral("举报\n")});
        QVERIFY(Touch::tap(panel->collectionViewFunction()->cellForItem(IndexPath(0, 0))));
        QTRY_COMPARE(stage.sent("2035").size(), 1);
        // The report carries only the row 0 theme's ID, 44601.
        QCOMPARE(stage.sent("2035").first().param(), (QVariantMap{{"ThemeID", "44601"}}));
        QTRY_VERIFY(stage.toasts().contains(toast));
        // The panel closes and the detail page stays on top.
        QTRY_VERIFY(!panel->isVisible());
        QCOMPARE(stage.top(), page);
    }

    void theBarsMoreOffersTheOwnThemesDelete()
    {
        Stage stage;
        auto *page = openFromCreatedCircles(stage, 2);
        QVERIFY(page);
        QVERIFY(loaded(page, 3));
        QTRY_VERIFY(Waits::repliesHandled());
        // Row 1 is the user's own theme (44602), so the panel offers delete instead of report.
        QVERIFY(tapBar(page, 1, 1));
        QDShareView *panel = shownPanel(page);
        QVERIFY(panel);
        QCOMPARE(panel->functionListArrTitle(), QStringList{QStringLiteral("删除\n")});
        QVERIFY(Touch::tap(panel->collectionViewFunction()->cellForItem(IndexPath(0, 0))));
        QTRY_VERIFY(stage.alert(QStringLiteral("确定删除该主题?")));
        // The confirm alert's first button is the one that confirms.
        QVERIFY(Touch::tap(stage.alert(QStringLiteral("确定删除该主题?"))->buttonAtIndex(0)));
        QTRY_COMPARE(stage.sent("2017").size(), 1);
        QCOMPARE(stage.sent("2017").first().param(), (QVariantMap{{"ThemeID", "44602"}, {"UserID", kUser}}));
        // Page 1 again.
        QTRY_COMPARE(stage.sent("2003").size(), 2);
        // After a delete the list is fetched again from page 1 of club 46.
        QCOMPARE(stage.sent("2003").last().param(), pageParam("1", "46"));
    }

    // Signed out since the page opened: its header and its bar name nobody.
    void signedOutJoinLeaveAndTheBarAskForSignIn_data()
    {
        // part names what is tapped after sign-out. Club 14 is private and already joined, so its
        // button reads "退出"; the other rows use club 13.
        QTest::addColumn<QString>("club");
        QTest::addColumn<QString>("part");
        QTest::newRow("join") << "13"
                              << "加入";
        QTest::newRow("leave a private circle") << "14"
                                                << "退出";
        QTest::newRow("解答") << "13"
                              << "解答";
        QTest::newRow("更多") << "13"
                              << "更多";
    }
    void signedOutJoinLeaveAndTheBarAskForSignIn()
    {
        QFETCH(QString, club);
        QFETCH(QString, part);
        Stage stage;
        ThemePages pages;
        auto *page = open(stage, record(club, 2, club == "14" ? 1 : 0));
        QVERIFY(page);
        QVERIFY(loaded(page, 20));
        QTRY_VERIFY(page->loaded());
        QTRY_VERIFY(Waits::repliesHandled());
        Button *button = page->headerView()->joinButton();
        if (part == "加入" || part == "退出")
            QCOMPARE(button->title(), part);
        // Sign-out comes after the page loaded, and the request log is cleared, so only what
        // follows is counted.
        CommonHelper::removeLoginUserInfos();
        stage.fixture.server().clearRequests();
        if (part == "加入" || part == "退出")
            QVERIFY(Touch::tap(button));
        else
            QVERIFY(tapBar(page, 0, part == "解答" ? 0 : 1));
        // Something must be presented, on the navigation controller or on the page.
        QTRY_VERIFY(stage.nav->presentedViewController() || page->presentedViewController());
        // Within 200 ms, none of join, quit, report or delete is sent.
        QVERIFY(stage.fixture.nothingSentFor(RequestMatch::actions({"2070", "2073", "2035", "2017"}), 200));
        QCOMPARE(stage.top(), page);
        // The share panel is never created.
        QVERIFY(!page->rowActions()->shareView());
        // The title is unchanged: "退出" for club 14, "加入" otherwise.
        QCOMPARE(button->title(), part == "退出" ? part : QStringLiteral("加入"));
    }

    void pictures_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("375") << 375;
        QTest::newRow("320") << 320;
    }
    void pictures()
    {
        QFETCH(int, width);
        // The stage is built at the row's screen width.
        Stage stage(kUser, width);
        auto r = record("14", 2, 1, QStringLiteral("声乐圈"));
        // The icon is pointed at a picture on the local server, so it loads within the test.
        r->circleImgUrl = stage.fixture.server().serverUrl() + QStringLiteral("/media/head-3.jpg");
        auto *page = open(stage, r);
        QVERIFY(loaded(page, 20));
        ArtCricleDetailHeaderView *header = page->headerView();
        QTRY_VERIFY(!header->iconImage()->image().isNull());
        QTRY_VERIFY(!header->backImage()->image().isNull());
        // Header height is width/5 + 2*width/25, rounded: 75+30 = 105 at 375, and 64+25.6 = 89.6,
        // so 90, at 320.
        QCOMPARE(header->height(), qRound(width / 5.0 + 2 * width / 25.0));
        // right()+1 is the button's right edge, which must sit 10 px in from the screen edge.
        QCOMPARE(header->joinButton()->geometry().right() + 1, width - 10);
        QVERIFY(stage.noToast());
        Shots::save(stage.window.get(), QStringLiteral("circle-detail"),
                    QStringLiteral("page-%1").arg(width));
    }
};

QTEST_MAIN(TestArtCircleDetailController)
#include "tst_artcircledetailcontroller.moc"
