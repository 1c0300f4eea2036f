/*
 * Drives a channel page through the stage's window and local server as a user would. Each test
 * opens the page, waits for its rows, taps or drags widgets, and then checks what the server
 * recorded, the toasts and alerts shown, the screens pushed or presented, and the page's own
 * widgets. Requests are matched by their action names, such as "2003" for the list pages, whose
 * parameters listParam rebuilds. The helpers in the anonymous namespace build replies from the
 * sample theme rows, swap in recording screen makers and reach a row's share sheet. Each helper
 * returns null or false at the first step that fails, so a test can stop on it.
 */
#include "ChannelStage.h"

#include "../../themes/row/ThemeRowFixture.h"
#include "Shots.h"
#include "Waits.h"

#include "core/base/PublicController.h"
#include "core/common/CommonHelper.h"
#include "core/shell/DrawerScreens.h"
#include "core/shell/ShellScreens.h"
#include "core/shell/ThemeDetailScreens.h"
#include "core/web/SystemMessageWebView.h"
#include "kit/form/QDCollectionPicture.h"
#include "kit/form/RoundImageView.h"
#include "kit/list/NoContentTipsView.h"
#include "kit/share/QDShareCell.h"
#include "kit/share/QDShareView.h"
#include "kit/ui/IconButtonView.h"
#include "platform/kits/Kits.h"
#include "platform/kits/ShareKit.h"
#include "platform/media/AudioStandIns.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/services/UserDefaults.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/scroll/CollectionView.h"

#include <QLabel>

using ChannelTest::Stage;

namespace {

// The signed-in user of most tests; the own-theme rows and the expected UserID parameters both use
// this ID, so changing it here keeps them matched.
const QString kUser = QStringLiteral("10086");

// A reply of n theme rows made from the plain sample row, IDs from firstID on.
QByteArray themeRows(const QString &server, int n, int firstID, const QVariantMap &change = {})
{
    // Every row starts as a copy of the plain sample row, taken from the sample rows made for this
    // server address, so only ThemeID and the keys in change differ between rows.
    const QVariantMap plain = ThemeRowFixture::row(ThemeRowFixture::rows(server), ThemeRowFixture::Plain);
    QVariantList list;
    for (int i = 0; i < n; ++i) {
        QVariantMap row = plain;
        // IDs run on from firstID: themeRows(url, 3, 50001) gives 50001, 50002 and 50003, so row 1
        // is theme 50002, as the like and comment tests expect.
        row.insert(QStringLiteral("ThemeID"), firstID + i);
        // Keys in change are written after the ID, so they overwrite the sample's values in every
        // row; a change holding ThemeID would replace the numbering too.
        for (auto it = change.cbegin(); it != change.cend(); ++it)
            row.insert(it.key(), it.value());
        list << row;
    }
    return LocalServer::successReply(QVariantMap{{QStringLiteral("ThemeList"), list}});
}

// Rebuilds the list request's parameters as the page sends them, all as strings: listParam("1",
// "10086", "13") gives PageIndex "1", PageShowNumber "20", MsgType "0", UserID "10086" and ClubID
// "13". An empty user leaves UserID out, and no club leaves ClubID out.
QVariantMap listParam(const QString &page, const QString &user, const std::optional<QString> &club)
{
    QVariantMap p{{"PageIndex", page}, {"PageShowNumber", "20"}, {"MsgType", "0"}};
    if (!user.isEmpty())
        p.insert("UserID", user);
    if (club)
        p.insert("ClubID", *club);
    return p;
}

int barWidth(TrendsView *page)
{
    // Zero covers both a missing bar and a closed one; the tests read width 0 as closed and any
    // positive width as open.
    return page->actionBar() ? page->actionBar()->width() : 0;
}

// The screens a row opens, as the app's makers would make them, recording how they were asked.
struct OpenedScreens
{
    // Records the arguments the personal-home maker was called with, so a test can compare them
    // with the tapped row's author.
    struct Home : PublicController
    {
        QString userId;
        QString userName;
    };
    // Records the ThemeDetailOpening it was made with, including the deletion callback that the
    // rows tests call by hand.
    struct Theme : PublicController
    {
        ThemeDetailOpening opening;
    };
    // Installs recording makers into the shared maker objects for as long as this object lives; a
    // test declares it before the taps that push screens.
    OpenedScreens()
    {
        DrawerScreens::shared().personalHome = [](const QString &userId, const QString &userName) {
            auto *home = new Home;
            home->userId = userId;
            home->userName = userName;
            return home;
        };
        ThemeDetailScreens::shared().themeDetail = [](const ThemeDetailOpening &opening) {
            auto *page = new Theme;
            page->opening = opening;
            return page;
        };
        // Sign-in gets a bare controller so there is something to present; the tests only check
        // that some controller is presented.
        ShellScreens::shared().login = []() -> ViewController * { return new PublicController; };
    }
    ~OpenedScreens()
    {
        // All three makers are cleared so that no test after this one gets the recording screens
        // by accident.
        ShellScreens::shared().login = nullptr;
        DrawerScreens::shared().personalHome = nullptr;
        ThemeDetailScreens::shared().themeDetail = nullptr;
    }
};

// Two rows: the signed-in user's own text theme, and another user's voice theme.
QByteArray ownAndOtherRows(const QString &server)
{
    const QVariantList all = ThemeRowFixture::rows(server);
    QVariantMap mine = ThemeRowFixture::row(all, ThemeRowFixture::Plain);
    mine.insert("ThemeID", 70001);
    // Giving row 0 the signed-in user's ID makes it the user's own theme, which is what puts the
    // delete entry in its share sheet.
    mine.insert("UserID", kUser);
    mine.insert("Content", QStringLiteral("我的素描作业"));
    QVariantMap theirs = ThemeRowFixture::row(all, ThemeRowFixture::Voice);
    theirs.insert("ThemeID", 70002);
    theirs.insert("UserID", "20001");
    theirs.insert("Content", QStringLiteral("一段练声"));
    // The voice row keeps only its first clip, with its address replaced by "v.amr"; the sharing
    // test expects that address at the end of the shared text.
    QVariantMap clip = theirs.value("MediaList").toList().first().toMap();
    clip.insert("MediaUrl", "v.amr");
    theirs.insert("MediaList", QVariantList{clip});
    return LocalServer::successReply(QVariantMap{{"ThemeList", QVariantList{mine, theirs}}});
}

// Opens the page on the two rows (first time) and the share sheet of a row through its bar.
QDShareView *openShareSheet(ChannelTest::Stage &stage, int row, bool firstTime = true)
{
    // With firstTime false the page opened earlier is reused, for example after the delete
    // confirmation was cancelled, rather than opening a second page on the stage.
    if (firstTime) {
        stage.fixture.server().setReply(QStringLiteral("2003"),
                                        ownAndOtherRows(stage.fixture.server().serverUrl()));
        stage.open(QStringLiteral("推荐"), QStringLiteral("1"));
        if (!stage.loaded(2))
            return nullptr;
    }
    // Tapping the row's open button opens the action bar; a positive bar width is taken as the
    // sign that it is open.
    if (!Touch::tap(stage.cell(row)->lbl_OpenBtn()))
        return nullptr;
    if (!QTest::qWaitFor([&] { return barWidth(stage.page) > 0; }))
        return nullptr;
    // The bar's right icon opens the share sheet.
    if (!Touch::tap(stage.page->actionBar()->icon_Right()))
        return nullptr;
    // shareView() can be null before the sheet is first made, so both the pointer and its
    // visibility are checked.
    if (!QTest::qWaitFor([&] {
            QDShareView *sheet = stage.page->rowActions()->shareView();
            return sheet && sheet->isVisible();
        }))
        return nullptr;
    return stage.page->rowActions()->shareView();
}

QDShareCell *functionCell(QDShareView *sheet)
{
    // The first item of the sheet's function list (delete or report); it is null until the
    // collection lays the cell out, so callers wait with QTRY.
    return qobject_cast<QDShareCell *>(sheet->collectionViewFunction()->cellForItem({0, 0}));
}

// What a cell's glyph shows in the window, inside its rounded corners; with text, what a label of
// the same look shows for that text instead.
QImage glyphPicture(Label *shown, const QString &text = QString())
{
    // Trimming 6 pixels from every side keeps the rounded corners out of the compared area: a
    // 40x40 label leaves a 28x28 square.
    const int corner = 6;
    const QRect inside = shown->rect().adjusted(corner, corner, -corner, -corner);
    // Without text, grabs that inner square from the window itself, moved to where the label sits
    // in the window, so the picture is what is really drawn on screen.
    if (text.isEmpty())
        return shown->window()
            ->grab(inside.translated(Touch::windowPoint(shown, QPoint(0, 0))))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    // With text, a free label copying the shown one's size, font, colour and alignment draws the
    // text on white; if the two pictures are equal, the shown glyph came from that same font.
    Label reference(text);
    reference.resize(shown->size());
    reference.setFont(shown->font());
    reference.setTextColor(shown->textColor());
    reference.setTextAlignment(shown->textAlignment());
    reference.setBackgroundColor(Qt::white);
    // Both pictures are converted to RGB32 so that QImage equality compares pixels and not two
    // different formats.
    return reference.grab(inside).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestTrendsView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Animations are turned off for the whole run, so positions and widths read right after a
        // tap are final values rather than values caught partway through an animation.
        Animations::setEnabled(false);
        AudioStandIns::install();
    }
    void cleanupTestCase() { AudioStandIns::uninstall(); }

    void firstLoad_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("club"); // "-": a name the circle cache does not know
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("asksCircle");
        QTest::addColumn<bool>("header");
        QTest::newRow("recommended, ID 1") << kUser << "1" << 20 << false << false;
        QTest::newRow("ID 0") << kUser << "0" << 18 << false << false;
        // Clubs 3 and 12 ask for their circle while 0, 1 and an unknown name do not; only club 12
        // puts the header on the table, even when signed out, where no circle request is sent.
        QTest::newRow("one character, ID 3") << kUser << "3" << 18 << true << false;
        QTest::newRow("a circle, ID 12") << kUser << "12" << 20 << true << true;
        QTest::newRow("unknown name") << kUser << "-" << 18 << false << false;
        QTest::newRow("signed out, ID 12") << QString() << "12" << 20 << false << true;
    }
    void firstLoad()
    {
        QFETCH(QString, user);
        QFETCH(QString, club);
        QFETCH(int, rows);
        QFETCH(bool, asksCircle);
        QFETCH(bool, header);
        Stage stage(user);
        // "-" becomes no club at all, so the page is made without an ID and the expected
        // parameters leave out ClubID.
        const std::optional<QString> id = club == QLatin1String("-") ? std::nullopt : std::optional(club);
        stage.open(QStringLiteral("素描圈"), id);
        QVERIFY(stage.loaded(rows));
        const auto list = stage.sent(QStringLiteral("2003"));
        // The first load sends exactly one list request, for page 1.
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().param(), listParam("1", user, id));
        if (asksCircle) {
            // The circle request may follow the list reply, so its arrival is waited for rather
            // than checked at once.
            QTRY_COMPARE(stage.sent(QStringLiteral("2063")).size(), 1);
            QCOMPARE(stage.sent(QStringLiteral("2063")).first().param(),
                     (QVariantMap{{"ClubID", club}, {"UserID", user}}));
        } else {
            // That no circle request goes out can only be shown by waiting: the list stays empty
            // for 300 ms.
            QVERIFY(Waits::holdsFor(300, [&] { return stage.sent(QStringLiteral("2063")).isEmpty(); }));
        }
        // The header is on the table exactly when the table's header view is the page's own header
        // view.
        QCOMPARE(stage.page->tableView()->tableHeaderView() == stage.page->headerView(), header);
        // With rows loaded, the empty-list tip stays hidden.
        QVERIFY(!stage.page->emptyTip()->isVisible());
    }

    void headerShowsTheCircle_data()
    {
        QTest::addColumn<QString>("club");
        QTest::addColumn<QString>("button"); // empty: hidden
        QTest::addColumn<bool>("privateMark");
        QTest::addColumn<QString>("themes");
        QTest::addColumn<bool>("members");
        // Each row gives the header's expected state: the join button's title (empty means
        // hidden), whether the private mark shows, the theme count text, and whether the member
        // label has any width.
        QTest::newRow("member") << "12"
                                << "退出" << false << "主题128" << true;
        QTest::newRow("not a member") << "13"
                                      << "加入" << false << "主题96" << true;
        QTest::newRow("private member") << "14"
                                        << "退出" << true << "主题37" << true;
        QTest::newRow("the creator") << "15"
                                     << "" << false << "主题64" << true;
        QTest::newRow("type 1, no members") << "16"
                                            << "" << false << "主题45" << false;
    }
    void headerShowsTheCircle()
    {
        QFETCH(QString, club);
        QFETCH(QString, button);
        QFETCH(bool, privateMark);
        QFETCH(QString, themes);
        QFETCH(bool, members);
        Stage stage(kUser);
        stage.open(QStringLiteral("圈"), club);
        QVERIFY(stage.loaded(20));
        TMClubHeaderView *header = stage.page->headerView();
        // The header fills in after the circle reply, so the first check waits; the ones after it
        // can read at once.
        QTRY_COMPARE(header->themeLabel()->text(), themes);
        QCOMPARE(header->memberLabel()->width() > 0, members);
        QCOMPARE(header->joinButton()->isVisible(), !button.isEmpty());
        if (!button.isEmpty())
            QCOMPARE(header->joinButton()->title(), button);
        QCOMPARE(header->privateMark()->isVisible(), privateMark);
        // The picture is waited for before tapping it, so the tap lands on a loaded header.
        QTRY_VERIFY(!header->backImage()->image().isNull());

        // The header picture hands the circle to the tab.
        QVERIFY(Touch::tap(header->backImage()));
        // value(0) is empty until the first call, so QTRY keeps retrying until the tap has reached
        // the tab.
        QTRY_COMPARE(stage.tab.calls.value(0), QStringLiteral("circle:") + club);
    }

    void joinThenQuit()
    {
        Stage stage(kUser);
        // Both membership requests are answered with code "10000", which the page takes as success
        // here: the title flips and a toast appears.
        stage.fixture.server().setReply(QStringLiteral("2070"),
                                        LocalServer::codeReply(QStringLiteral("10000")));
        stage.fixture.server().setReply(QStringLiteral("2073"),
                                        LocalServer::codeReply(QStringLiteral("10000")));
        // The flag is set to "0" first, so reading "1" afterwards proves that the join itself
        // wrote it.
        UserDefaults::standard().setValue(QStringLiteral("needRefreshEditView"), QStringLiteral("0"));
        stage.open(QStringLiteral("色彩圈"), QStringLiteral("13"));
        QVERIFY(stage.loaded(20));
        Button *button = stage.page->headerView()->joinButton();
        QTRY_COMPARE(button->title(), QStringLiteral("加入"));
        // Saves a screenshot of the header while it still offers "加入".
        Shots::save(stage.window.get(), QStringLiteral("channel"), QStringLiteral("header-join-375"));

        QVERIFY(Touch::tap(button));
        QTRY_COMPARE(stage.sent(QStringLiteral("2070")).size(), 1);
        // The join request carries only the circle and the signed-in user.
        QCOMPARE(stage.sent(QStringLiteral("2070")).first().param(),
                 (QVariantMap{{"ClubID", "13"}, {"UserID", kUser}}));
        QTRY_COMPARE(button->title(), QStringLiteral("退出"));
        QVERIFY(stage.toasts().contains(QStringLiteral("您已加入")));
        QCOMPARE(UserDefaults::standard().stringValue(QStringLiteral("needRefreshEditView")),
                 QStringLiteral("1"));

        // The flag is reset again so the quit step has to write "1" on its own.
        UserDefaults::standard().setValue(QStringLiteral("needRefreshEditView"), QStringLiteral("0"));
        QTRY_VERIFY(!stage.toastShown()); // the tip holds the screen while it shows
        QVERIFY(Touch::tap(button));
        QTRY_COMPARE(stage.sent(QStringLiteral("2073")).size(), 1);
        QCOMPARE(stage.sent(QStringLiteral("2073")).first().param(),
                 (QVariantMap{{"ClubID", "13"}, {"UserID", kUser}}));
        QTRY_COMPARE(button->title(), QStringLiteral("加入"));
        QVERIFY(stage.toasts().contains(QStringLiteral("您已退出")));
        QCOMPARE(UserDefaults::standard().stringValue(QStringLiteral("needRefreshEditView")),
                 QStringLiteral("1"));
    }

    // The header still shows the membership of the user who has since signed out.
    void signedOutJoinAndLeaveAskForSignIn_data()
    {
        QTest::addColumn<QString>("club");
        QTest::addColumn<QString>("button");
        QTest::newRow("leave a private circle") << "14"
                                                << "退出";
        QTest::newRow("join") << "13"
                              << "加入";
    }
    void signedOutJoinAndLeaveAskForSignIn()
    {
        QFETCH(QString, club);
        QFETCH(QString, button);
        Stage stage(kUser);
        OpenedScreens opened;
        stage.open(QStringLiteral("声乐圈"), club);
        QVERIFY(stage.loaded(20));
        Button *header = stage.page->headerView()->joinButton();
        QTRY_COMPARE(header->title(), button);
        // Waiting until every reply has been handled keeps a late reply from acting after the
        // sign-out below.
        QTRY_VERIFY(Waits::repliesHandled());
        // After the user's stored sign-in is removed, the header still shows the old membership,
        // so the tap meets a signed-out page.
        CommonHelper::removeLoginUserInfos();
        QVERIFY(Touch::tap(header));
        // The sign-in screen may be presented from the host or from the navigation, so either
        // counts.
        QTRY_VERIFY(stage.host->presentedViewController() || stage.nav->presentedViewController());
        // Nothing matching either membership action goes out for 200 ms; the recorded lists are
        // then checked as well, in case something was sent before that window began.
        QVERIFY(stage.fixture.nothingSentFor(RequestMatch::actions({"2070", "2073"}), 200));
        QVERIFY(stage.sent(QStringLiteral("2070")).isEmpty());
        QVERIFY(stage.sent(QStringLiteral("2073")).isEmpty());
        QVERIFY(!stage.toasts().contains(QStringLiteral("您已退出")));
        // The button keeps its title because no request was made.
        QCOMPARE(header->title(), button);
    }

    void quittingAPrivateCircleSendsItsPassword()
    {
        Stage stage(kUser);
        stage.fixture.server().setReply(QStringLiteral("2073"),
                                        LocalServer::codeReply(QStringLiteral("10000")));
        stage.open(QStringLiteral("声乐圈"), QStringLiteral("14"));
        QVERIFY(stage.loaded(20));
        Button *button = stage.page->headerView()->joinButton();
        QTRY_COMPARE(button->title(), QStringLiteral("退出"));
        QVERIFY(Touch::tap(button));
        QTRY_COMPARE(stage.sent(QStringLiteral("2073")).size(), 1);
        QCOMPARE(stage.sent(QStringLiteral("2073")).first().param(),
                 (QVariantMap{{"ClubID", "14"}, {"UserID", kUser}, {"Password", "2468"}}));
    }

    void refusedJoinChangesNothing()
    {
        Stage stage(kUser);
        stage.fixture.server().setReply(QStringLiteral("2070"),
                                        LocalServer::codeReply(QStringLiteral("10001")));
        UserDefaults::standard().setValue(QStringLiteral("needRefreshEditView"), QStringLiteral("0"));
        stage.open(QStringLiteral("色彩圈"), QStringLiteral("13"));
        QVERIFY(stage.loaded(20));
        Button *button = stage.page->headerView()->joinButton();
        QTRY_COMPARE(button->title(), QStringLiteral("加入"));
        QVERIFY(Touch::tap(button));
        QTRY_COMPARE(stage.sent(QStringLiteral("2070")).size(), 1);
        // The title is held for 300 ms, long enough for the refused reply to have arrived and been
        // handled.
        QVERIFY(Waits::holdsFor(300, [&] { return button->title() == QStringLiteral("加入"); }));
        QVERIFY(stage.toasts().isEmpty());
        QCOMPARE(UserDefaults::standard().stringValue(QStringLiteral("needRefreshEditView")),
                 QStringLiteral("0"));
    }

    void joinWhileTheListLoadsSendsNothing()
    {
        Stage stage(kUser);
        stage.open(QStringLiteral("色彩圈"), QStringLiteral("13"));
        QVERIFY(stage.loaded(20));
        Button *button = stage.page->headerView()->joinButton();
        QTRY_COMPARE(button->title(), QStringLiteral("加入"));
        // Stall keeps the next list request open with no reply, so the pull-down refresh never
        // finishes.
        stage.fixture.server().setFault(QStringLiteral("2003"), LocalServer::Fault::Stall);
        stage.pullDown();
        // The second list request is the refresh started by the pull, now waiting on the stalled
        // server.
        QTRY_COMPARE(stage.sent(QStringLiteral("2003")).size(), 2);
        // The list is left to stop bouncing first, so the tap lands on the button and not on a
        // moving header.
        QVERIFY(stage.settled());
        QVERIFY(Touch::tap(button));
        // While the list is still loading, the join tap sends nothing for 400 ms.
        QVERIFY(Waits::holdsFor(400, [&] { return stage.sent(QStringLiteral("2070")).isEmpty(); }));
    }

    void emptyCircleInformationTellsTheUser()
    {
        Stage stage(kUser);
        stage.fixture.server().setReply(QStringLiteral("2063"),
                                        LocalServer::codeReply(QStringLiteral("10000")));
        stage.open(QStringLiteral("色彩圈"), QStringLiteral("13"));
        QVERIFY(stage.loaded(20));
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("获取数据失败，请在良好的网络环境下重试")));
        QVERIFY(!stage.page->headerView()->joinButton()->isVisible());
        QVERIFY(stage.page->headerView()->themeLabel()->text().isEmpty());
    }

    void aLostRequestKeepsTheHeaderWaiting()
    {
        Stage stage(kUser);
        LocalServer &server = stage.fixture.server();
        server.setReply(QStringLiteral("2070"), LocalServer::codeReply(QStringLiteral("10000")));
        stage.open(QStringLiteral("色彩圈"), QStringLiteral("13"));
        QVERIFY(stage.loaded(20));
        Button *button = stage.page->headerView()->joinButton();
        QTRY_COMPARE(button->title(), QStringLiteral("加入"));
        // The next list request has its connection closed with no reply at all.
        server.setFault(QStringLiteral("2003"), LocalServer::Fault::CloseWithoutReply);
        stage.pullDown();
        QTRY_COMPARE(stage.sent(QStringLiteral("2003")).size(), 2);
        // The refresh indicator ends even though no reply came, and the 20 rows already shown are
        // kept.
        QTRY_VERIFY(!stage.page->tableView()->IsHeaderRefresh());
        QCOMPARE(stage.page->rows().size(), size_t(20)); // the rows stay
        QVERIFY(stage.settled());
        QVERIFY(Touch::tap(button));
        // The header still refuses to send a join after the lost request.
        QVERIFY(Waits::holdsFor(300, [&] { return stage.sent(QStringLiteral("2070")).isEmpty(); }));
        // The next reply frees it.
        server.setFault(QStringLiteral("2003"), LocalServer::Fault::None);
        stage.pullDown();
        // A third list request, this one answered, lets the next tap send the join.
        QTRY_COMPARE(stage.sent(QStringLiteral("2003")).size(), 3);
        QTRY_VERIFY(!stage.page->tableView()->IsHeaderRefresh());
        QVERIFY(stage.settled());
        QVERIFY(Touch::tap(button));
        QTRY_COMPARE(stage.sent(QStringLiteral("2070")).size(), 1);
    }

    void pullUpAsksWhileThePagesAreFull_data()
    {
        QTest::addColumn<int>("secondPage");
        QTest::addColumn<bool>("third");
        // A second page of 20 fills it, so the 40 rows held lead to a request for page 3; a page
        // of 19 is short, and with 39 rows held no further request goes.
        QTest::newRow("40 rows held") << 20 << true;
        QTest::newRow("39 rows held") << 19 << false;
    }
    void pullUpAsksWhileThePagesAreFull()
    {
        QFETCH(int, secondPage);
        QFETCH(bool, third);
        Stage stage(kUser);
        LocalServer &server = stage.fixture.server();
        // First page IDs run 50001 to 50020; the second page starts at 50101 so the two pages
        // never share an ID.
        server.setReply(QStringLiteral("2003"), themeRows(server.serverUrl(), 20, 50001));
        stage.open(QStringLiteral("色彩圈"), QStringLiteral("13"));
        QVERIFY(stage.loaded(20));
        server.setReply(QStringLiteral("2003"), themeRows(server.serverUrl(), secondPage, 50101));
        QVERIFY(stage.pullUp());
        QVERIFY(stage.loaded(20 + secondPage));
        // The pull-up asks for page 2 with the same user and club as page 1.
        QCOMPARE(stage.sent(QStringLiteral("2003")).last().param(),
                 listParam("2", kUser, QStringLiteral("13")));
        // The footer refresh must end before pulling again, or the next drag would meet a load
        // that is still running.
        QTRY_VERIFY(!stage.page->tableView()->IsFooterRefresh());
        // pullUp drags up to ten times and waits 300 ms after each drag, so a page that asks no
        // more takes about three seconds to return false.
        QCOMPARE(stage.pullUp(), third);
        if (third)
            QCOMPARE(stage.sent(QStringLiteral("2003")).last().param().value("PageIndex"), QVariant("3"));
    }

    void theSamplePagesEndAfterTwo()
    {
        Stage stage(kUser);
        stage.open(QStringLiteral("素描圈"), QStringLiteral("12"));
        QVERIFY(stage.loaded(20));
        QVERIFY(stage.pullUp());
        // The sample server gives 20 rows and then 7, for 27; a second page shorter than 20 ends
        // the list, so the next pull sends nothing.
        QVERIFY(stage.loaded(27));
        QTRY_VERIFY(!stage.page->tableView()->IsFooterRefresh());
        QVERIFY(!stage.pullUp());
    }

    void anEmptyFirstPageShowsTheTip()
    {
        Stage stage(kUser);
        stage.open(QStringLiteral("素描圈"), QStringLiteral("12"));
        QVERIFY(stage.loaded(20));
        QVERIFY(!stage.page->emptyTip()->isVisible());
        // The reply is changed only after the first load, so the empty list arrives through a
        // pull-down refresh of a page that had rows.
        stage.fixture.server().setReply(
            QStringLiteral("2003"), LocalServer::successReply(QVariantMap{{"ThemeList", QVariantList()}}));
        stage.pullDown();
        // loaded(0) also waits for the header refresh to end, so the tip is checked after the
        // reply has been handled.
        QVERIFY(stage.loaded(0));
        QTRY_VERIFY(stage.page->emptyTip()->isVisible());
        QCOMPARE(stage.page->emptyTip()->tipsLabel()->text(), QStringLiteral("暂无内容"));
        // The table itself reports no rows, not just a hidden list.
        QCOMPARE(stage.page->tableView()->numberOfRows(0), 0);
        Shots::save(stage.window.get(), QStringLiteral("channel"), QStringLiteral("empty-375"));
    }

    void likeAndUnlikeFromTheActionBar()
    {
        Stage stage(kUser);
        LocalServer &server = stage.fixture.server();
        server.setReply(QStringLiteral("2003"),
                        themeRows(server.serverUrl(), 3, 50001, {{"PraiseNum", 7}, {"IsPraise", "0"}}));
        stage.open(QStringLiteral("推荐"), QStringLiteral("1"));
        QVERIFY(stage.loaded(3));
        QDTableCell *cell = stage.cell(1);
        QVERIFY(cell);
        QCOMPARE(cell->lbl_zambiaCount()->text(), QStringLiteral("7"));

        QVERIFY(Touch::tap(cell->lbl_OpenBtn()));
        QTRY_VERIFY(barWidth(stage.page) > 100);
        ExpandView *bar = stage.page->actionBar();
        // The like icon is white while the row is not liked; after liking it turns to (231, 111,
        // 122).
        QCOMPARE(bar->icon_Left()->lbl_icon()->textColor(), QColor(Qt::white));
        QVERIFY(Touch::tap(bar->icon_Left()));
        QTRY_COMPARE(stage.sent(QStringLiteral("2006")).size(), 1);
        // The like request sends row 1's ID as the string "50002", though the reply gave it as a
        // number.
        QCOMPARE(stage.sent(QStringLiteral("2006")).first().param(),
                 (QVariantMap{{"ThemeID", "50002"}, {"UserID", kUser}}));
        // Liking pushes no screen and closes the bar.
        QCOMPARE(stage.nav->viewControllers().size(), 1);
        QCOMPARE(barWidth(stage.page), 0);
        // The cell is fetched again because the table may hand the row a different cell after the
        // update; the count goes from 7 to 8.
        QTRY_COMPARE(stage.cell(1)->lbl_zambiaCount()->text(), QStringLiteral("8"));

        cell = stage.cell(1);
        QVERIFY(Touch::tap(cell->lbl_OpenBtn()));
        QTRY_VERIFY(barWidth(stage.page) > 100);
        QCOMPARE(bar->icon_Left()->lbl_icon()->textColor(), QColor(231, 111, 122));
        QVERIFY(Touch::tap(bar->icon_Left()));
        QTRY_COMPARE(stage.sent(QStringLiteral("2007")).size(), 1);
        // Unliking sends its own request and brings the count back to 7.
        QTRY_COMPARE(stage.cell(1)->lbl_zambiaCount()->text(), QStringLiteral("7"));
    }

    void theActionBarOpensClosesAndMoves()
    {
        Stage stage(kUser);
        LocalServer &server = stage.fixture.server();
        server.setReply(QStringLiteral("2003"), themeRows(server.serverUrl(), 3, 50001));
        stage.open(QStringLiteral("推荐"), QStringLiteral("1"));
        QVERIFY(stage.loaded(3));
        const qreal w = ScreenMetrics::W();
        QVERIFY(Touch::tap(stage.cell(0)->lbl_OpenBtn()));
        QTRY_VERIFY(barWidth(stage.page) > 0);
        ExpandView *bar = stage.page->actionBar();
        // With a 375-wide screen the bar starts at qRound(375 * 2.3 / 20 + 20) = qRound(63.125) =
        // 63 and is qRound(375 * 14.7 / 20 - 20) = qRound(255.625) = 256 wide.
        QCOMPARE(bar->geometry().x(), qRound(w * 2.3 / 20 + 20));
        QCOMPARE(bar->width(), qRound(w * 14.7 / 20 - 20));
        const int firstY = bar->y();
        // Another row's button moves the bar there.
        QVERIFY(Touch::tap(stage.cell(1)->lbl_OpenBtn()));
        // One bar is shared by all rows: opening it on row 1 moves it down and clears row 0's
        // selected button.
        QTRY_VERIFY(bar->y() > firstY);
        QVERIFY(barWidth(stage.page) > 0);
        QVERIFY(!stage.cell(0)->lbl_OpenBtn()->isSelected());
        // Its own button again closes it.
        QVERIFY(Touch::tap(stage.cell(1)->lbl_OpenBtn()));
        QTRY_COMPARE(barWidth(stage.page), 0);
        // "更多" opens the share panel and closes the bar.
        QVERIFY(Touch::tap(stage.cell(2)->lbl_OpenBtn()));
        QTRY_VERIFY(barWidth(stage.page) > 0);
        QVERIFY(Touch::tap(bar->icon_Right()));
        QTRY_VERIFY(stage.page->rowActions()->shareView() &&
                    stage.page->rowActions()->shareView()->isVisible());
        // Opening the share sheet also closes the bar, and nothing is sent for a like.
        QTRY_COMPARE(barWidth(stage.page), 0);
        QVERIFY(stage.sent(QStringLiteral("2006")).isEmpty());
    }

    void rowTapsOpenTheirPages()
    {
        Stage stage(kUser);
        OpenedScreens opened;
        // Club 0 gets the 18 sample rows, whose indexes are the ones used below: 1 for a single
        // picture and 10 for a video.
        stage.open(QStringLiteral("推荐"), QStringLiteral("0"));
        QVERIFY(stage.loaded(18));
        using namespace ThemeRowFixture;
        const QVariantList rows = ThemeRowFixture::rows(stage.fixture.server().serverUrl());

        // A single picture opens the browser on its large picture, and the theme stays shut.
        const int wide = 1;
        QVERIFY(Touch::tap(stage.cell(wide)->imgV_ImageView()));
        PhotoBrowser *browser = nullptr;
        QTRY_VERIFY((browser = stage.window->findChild<PhotoBrowser *>()));
        const QVariantMap wideRow = rows.at(wide).toMap();
        // The browser is given the first clip's large picture address.
        QCOMPARE(browser->items().value(0).address,
                 wideRow.value("MediaList").toList().first().toMap().value("HDImageUrl").toString());
        // The identifier is compared as the literal string shown.
        QCOMPARE(browser->items().value(0).identifier, QStringLiteral("oo"));
        // The theme page must stay shut for 200 ms after the picture tap.
        QVERIFY(Waits::holdsFor(200, [&] { return stage.nav->viewControllers().size() == 1; }));
        browser->close();
        // The browser is closed and deleted so it no longer covers the window for the taps that
        // follow.
        browser->deleteLater();

        // The head: the author's home page.
        QVERIFY(Touch::tap(stage.cell(0)->img_Head()));
        QTRY_VERIFY(stage.pushed<OpenedScreens::Home>());
        // The home page gets the row's author ID and name, as the recording maker saw them.
        QCOMPARE(stage.pushed<OpenedScreens::Home>()->userId, rows.at(0).toMap().value("UserID").toString());
        QCOMPARE(stage.pushed<OpenedScreens::Home>()->userName,
                 rows.at(0).toMap().value("PostUserName").toString());
        // Popping without animation leaves one controller right away for the next check.
        stage.nav->popViewController(false);

        // The row's foot: the theme's page, whose deletion loads the channel again.
        QDTableCell *cell = stage.cell(0);
        // A tap 30 pixels in from the right edge and 8 up from the bottom lands on the row's foot
        // rather than on its content.
        QVERIFY(Touch::tap(cell, QPoint(cell->width() - 30, cell->height() - 8)));
        QTRY_VERIFY(stage.pushed<OpenedScreens::Theme>());
        const ThemeDetailOpening opening = stage.pushed<OpenedScreens::Theme>()->opening;
        // Plain is the fixture's row kind, used here as that row's theme ID.
        QCOMPARE(opening.themeID, QString::number(Plain));
        QVERIFY(!opening.isRespons);
        QVERIFY(opening.deleteDataUpdate);
        const qsizetype loads = stage.sent(QStringLiteral("2003")).size();
        // The callback is called as the theme page would call it after a deletion; the page
        // answers with one new list request for page 1.
        opening.deleteDataUpdate();
        QTRY_COMPARE(stage.sent(QStringLiteral("2003")).size(), loads + 1);
        QCOMPARE(stage.sent(QStringLiteral("2003")).last().param().value("PageIndex").toString(),
                 QStringLiteral("1"));
        stage.nav->popViewController(false);

        // A video cover opens the theme too.
        const int video = 10;
        // A video row's cover opens the theme page instead of the picture browser.
        QVERIFY(Touch::tap(stage.cell(video)->imgV_ImageView()));
        QTRY_VERIFY(stage.pushed<OpenedScreens::Theme>());
        QCOMPARE(stage.pushed<OpenedScreens::Theme>()->opening.themeID, QString::number(Video));
    }

    void theBarsCommentOpensTheThemeWithItsBoard()
    {
        Stage stage(kUser);
        OpenedScreens opened;
        LocalServer &server = stage.fixture.server();
        server.setReply(QStringLiteral("2003"), themeRows(server.serverUrl(), 3, 50001));
        stage.open(QStringLiteral("推荐"), QStringLiteral("1"));
        QVERIFY(stage.loaded(3));
        QVERIFY(Touch::tap(stage.cell(1)->lbl_OpenBtn()));
        QTRY_VERIFY(barWidth(stage.page) > 0);
        // The bar's centre icon opens the theme page on its reply board, with isRespons set, for
        // row 1, theme 50002.
        QVERIFY(Touch::tap(stage.page->actionBar()->icon_Center()));
        QTRY_VERIFY(stage.pushed<OpenedScreens::Theme>());
        QCOMPARE(stage.pushed<OpenedScreens::Theme>()->opening.themeID, QStringLiteral("50002"));
        QVERIFY(stage.pushed<OpenedScreens::Theme>()->opening.isRespons);
    }

    void signedOutTheBarAndTheHeadAskForSignIn_data()
    {
        QTest::addColumn<QString>("part");
        QTest::newRow("like") << "like";
        QTest::newRow("more") << "more";
        QTest::newRow("head") << "head";
    }
    void signedOutTheBarAndTheHeadAskForSignIn()
    {
        QFETCH(QString, part);
        // An empty user makes a signed-out stage.
        Stage stage{QString()};
        OpenedScreens opened;
        LocalServer &server = stage.fixture.server();
        server.setReply(QStringLiteral("2003"), themeRows(server.serverUrl(), 3, 50001));
        stage.open(QStringLiteral("推荐"), QStringLiteral("1"));
        QVERIFY(stage.loaded(3));
        if (part == QLatin1String("head")) {
            QVERIFY(Touch::tap(stage.cell(0)->img_Head()));
        } else {
            QVERIFY(Touch::tap(stage.cell(0)->lbl_OpenBtn()));
            QTRY_VERIFY(barWidth(stage.page) > 0);
            ExpandView *bar = stage.page->actionBar();
            // "like" taps the bar's left icon and "more" taps its right one.
            QVERIFY(Touch::tap(part == QLatin1String("like") ? bar->icon_Left() : bar->icon_Right()));
        }
        QTRY_VERIFY(stage.host->presentedViewController() || stage.nav->presentedViewController());
        // Nothing is sent and nothing opens before the sign-in.
        QVERIFY(stage.fixture.nothingSentFor(RequestMatch::actions({"2006", "2007", "2008", "2009"}), 200));
        QVERIFY(stage.sent(QStringLiteral("2006")).isEmpty());
        // No share sheet was made and no screen was pushed.
        QVERIFY(!stage.page->rowActions()->shareView());
        QCOMPARE(stage.nav->viewControllers().size(), 1);
    }

    void shareSheetOffersDeleteOnlyForOwnThemes_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("glyph");
        // Each row gives the single title offered, with its trailing newline, and the icon font
        // code point expected in the cell.
        QTest::newRow("own theme") << 0 << "删除\n" << QStringLiteral("\u2126");
        QTest::newRow("another user's theme") << 1 << "举报\n" << QStringLiteral("\u2030");
    }
    void shareSheetOffersDeleteOnlyForOwnThemes()
    {
        QFETCH(int, row);
        QFETCH(QString, offered);
        QFETCH(QString, glyph);
        Stage stage(kUser);
        QDShareView *sheet = openShareSheet(stage, row);
        QVERIFY(sheet);
        // Exactly one function is offered: delete for an own theme, report for another user's.
        QCOMPARE(sheet->functionListArrTitle(), QStringList{offered});
        QCOMPARE(sheet->functionListArrImage(), QStringList{glyph});
        // The cell shows the icon font's own glyph (trash or flag), not a letter from a fallback font.
        QTRY_VERIFY(functionCell(sheet));
        Label *shownGlyph = functionCell(sheet)->share_iconLable();
        QCOMPARE(shownGlyph->text(), glyph);
        // inFontUcs4 confirms the label's own font holds the code point, so no fallback font has
        // to draw it.
        QVERIFY(QFontMetrics(shownGlyph->font()).inFontUcs4(glyph.at(0).unicode()));
        QCOMPARE(glyphPicture(shownGlyph), glyphPicture(shownGlyph, glyph));
        // "取消" hides the sheet and sends nothing.
        QVERIFY(Touch::tap(sheet->cancelButton()));
        QTRY_VERIFY(!sheet->isVisible());
        // Cancelling sends neither the report request nor the delete request for 200 ms.
        QVERIFY(Waits::holdsFor(
            200, [&stage] { return stage.sent("2035").isEmpty() && stage.sent("2017").isEmpty(); }));
    }

    void reportSendsTheThemeAndSaysHowItWent_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("toast");
        // The plain success reply leads to the "已举报" toast; a raw reply with code "10001" leads to
        // the failure toast.
        QTest::newRow("taken") << LocalServer::successReply() << "已举报";
        QTest::newRow("refused") << QByteArray(R"({"Code":"10001","Value":""})")
                                 << "操作失败，请在好网络环境下重试";
    }
    void reportSendsTheThemeAndSaysHowItWent()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, toast);
        Stage stage(kUser);
        stage.fixture.server().setReply("2035", reply);
        QDShareView *sheet = openShareSheet(stage, 1);
        QVERIFY(sheet);
        QTRY_VERIFY(functionCell(sheet));
        QVERIFY(Touch::tap(functionCell(sheet)));
        QTRY_COMPARE(stage.sent("2035").size(), 1);
        // The report carries only the reported theme's ID, that of the other user's row.
        QCOMPARE(stage.sent("2035").first().param(), QVariantMap({{"ThemeID", "70002"}}));
        QTRY_VERIFY(stage.toasts().contains(toast));
    }

    void deleteAsksFirstAndSendsTheSignedInAuthor()
    {
        Stage stage(kUser);
        stage.fixture.server().setReply("2017", LocalServer::successReply());
        // The alert is looked up again on every call, so it returns null once the alert is gone.
        const auto alertFor = [&stage]() { return stage.alert(QStringLiteral("确定删除该主题?")); };
        // "取消" in the confirmation sends nothing.
        QDShareView *sheet = openShareSheet(stage, 0);
        QVERIFY(sheet);
        QTRY_VERIFY(functionCell(sheet));
        QVERIFY(Touch::tap(functionCell(sheet)));
        QTRY_VERIFY(alertFor());
        QCOMPARE(alertFor()->title(), QStringLiteral("提示"));
        // Button 0 is the confirming "确定"; button 1 is the other choice, which cancels.
        QCOMPARE(alertFor()->buttonTitleAtIndex(0), QStringLiteral("确定"));
        QVERIFY(Touch::tap(alertFor()->buttonAtIndex(1)));
        // After cancelling, no delete request goes out for 300 ms and the alert goes away.
        QVERIFY(Waits::holdsFor(300, [&stage] { return stage.sent("2017").isEmpty(); }));
        QTRY_VERIFY(!alertFor());

        // The sheet is opened again on the same page, so the list load count below counts only
        // reloads caused by the deletion.
        sheet = openShareSheet(stage, 0, false);
        QVERIFY(sheet);
        QVERIFY(Touch::tap(functionCell(sheet)));
        QTRY_VERIFY(alertFor());
        const qsizetype loads = stage.sent(QStringLiteral("2003")).size();
        QVERIFY(Touch::tap(alertFor()->buttonAtIndex(0)));
        QTRY_COMPARE(stage.sent("2017").size(), 1);
        // The delete request carries the theme and the signed-in author.
        QCOMPARE(stage.sent("2017").first().param(), QVariantMap({{"ThemeID", "70001"}, {"UserID", kUser}}));
        QTRY_VERIFY(stage.toasts().contains("已删除"));
        // The channel loads page 1 again.
        QTRY_COMPARE(stage.sent(QStringLiteral("2003")).size(), loads + 1);
    }

    void sharingAThemeByItsKind_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("theme");
        // A voice theme's shared text ends with its clip address after the content, and its title
        // differs from a text theme's.
        QTest::newRow("voice theme") << 1 << "#主题#一段练声 v.amr"
                                     << "通过塔墨维分享了"
                                     << "70002";
        QTest::newRow("text theme") << 0 << "#主题#我的素描作业"
                                    << "塔墨维分享帖子"
                                    << "70001";
    }
    void sharingAThemeByItsKind()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, theme);
        Stage stage(kUser);
        QDShareView *sheet = openShareSheet(stage, row);
        QVERIFY(sheet);
        QDShareCell *cell = nullptr;
        QTRY_VERIFY((cell = qobject_cast<QDShareCell *>(sheet->collectionViewShare()->cellForItem({0, 0}))));
        QVERIFY(Touch::tap(cell));
        QTRY_COMPARE(Kits::shareStandIn().lastContent().text, text);
        // QTEST reads the expected title straight from the "title" column, which is why it is not
        // fetched above.
        QTEST(Kits::shareStandIn().lastContent().title, "title");
        // The shared link carries the theme's ID.
        QVERIFY(Kits::shareStandIn().lastContent().url.contains(theme));
        if (row == 0) {
            // A theme without pictures shares the app's link picture, a file that exists.
            const QStringList pictures = Kits::shareStandIn().lastContent().images;
            QCOMPARE(pictures.size(), 1);
            QVERIFY2(QFile::exists(pictures.first()), qPrintable(pictures.first()));
        }
    }

    void advertLinksWithoutAWebAddressOpenTheFallback_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("address");
        // A null address, an empty one and a file address all open the page's fallback address;
        // only the http address opens as given.
        QTest::newRow("null address") << 0 << "无地址" << TrendsView::advertFallback;
        QTest::newRow("empty address") << 1 << "空地址" << TrendsView::advertFallback;
        QTest::newRow("another scheme") << 2 << "本地文件" << TrendsView::advertFallback;
        QTest::newRow("address") << 3 << "集训营"
                                 << "http://ad.example/camp";
    }
    void advertLinksWithoutAWebAddressOpenTheFallback()
    {
        QFETCH(int, line);
        QFETCH(QString, title);
        QFETCH(QString, address);
        Stage stage(kUser);
        LocalServer &server = stage.fixture.server();
        QVariantMap adverts =
            ThemeRowFixture::row(ThemeRowFixture::rows(server.serverUrl()), ThemeRowFixture::TextAdverts);
        const QVariantList lines{
            QVariantMap{{"Title", "无地址"}, {"AdverUrl", QVariant()}, {"AdverType", 1}},
            QVariantMap{{"Title", "空地址"}, {"AdverUrl", ""}, {"AdverType", 1}},
            QVariantMap{{"Title", "本地文件"}, {"AdverUrl", "file:///etc/passwd"}, {"AdverType", 1}},
            QVariantMap{{"Title", "集训营"}, {"AdverUrl", "http://ad.example/camp"}, {"AdverType", 1}}};
        // The advert sample row's lines are replaced by the four test lines, in the order used as
        // line numbers.
        adverts.insert("AdverList", lines);
        server.setReply(QStringLiteral("2003"),
                        LocalServer::successReply(QVariantMap{{"ThemeList", QVariantList{adverts}}}));
        stage.open(QStringLiteral("推荐"), QStringLiteral("1"));
        QVERIFY(stage.loaded(1));
        // value(line) is null if the cell shows fewer lines, so the check below fails instead of
        // crashing.
        QWidget *target = stage.cell(0)->arrTextAdv().value(line);
        QVERIFY(target && target->isVisible());
        // The tap goes through the window at the line's position, as a finger would.
        Touch::tapAt(stage.window.get(), Touch::windowPoint(target));
        QTRY_VERIFY(stage.pushed<SystemMessageWebView>());
        QCOMPARE(stage.pushed<SystemMessageWebView>()->navTitle(), title);
        // The pushed web page gets the line's title and the address chosen for it.
        QCOMPARE(stage.pushed<SystemMessageWebView>()->webUrl(), address);
    }

    void gridPicturesOpenTheBrowserAtTheTappedOne()
    {
        Stage stage(kUser);
        LocalServer &server = stage.fixture.server();
        const QVariantMap three =
            ThemeRowFixture::row(ThemeRowFixture::rows(server.serverUrl()), ThemeRowFixture::Three);
        server.setReply(QStringLiteral("2003"),
                        LocalServer::successReply(QVariantMap{{"ThemeList", QVariantList{three}}}));
        stage.open(QStringLiteral("推荐"), QStringLiteral("1"));
        QVERIFY(stage.loaded(1));
        // The second picture of the three-picture grid, item 1 of section 0.
        QWidget *second = stage.cell(0)->clt_Collection()->qdCollection()->cellForItem({0, 1});
        QVERIFY(second);
        Touch::tapAt(stage.window.get(), Touch::windowPoint(second));
        PhotoBrowser *browser = nullptr;
        QTRY_VERIFY((browser = stage.window->findChild<PhotoBrowser *>()));
        QCOMPARE(browser->count(), 3);
        QCOMPARE(browser->currentIndex(), 1);
        // The counter reads the index plus one over the count: index 1 of 3 shows "2/3".
        QCOMPARE(browser->counterLabel()->text(), QStringLiteral("2/3"));
        // The browser holds every picture of the grid, the third one with its large picture
        // address.
        QVERIFY(browser->items().at(2).address.endsWith(QStringLiteral("paint-3-large.jpg")));
    }

    void aVoiceThemePlaysAndStops()
    {
        Stage stage(kUser);
        stage.open(QStringLiteral("推荐"), QStringLiteral("0"));
        QVERIFY(stage.loaded(18));
        // Row 9 of the 18 sample rows is the voice theme.
        const int voice = 9;
        QDTableCell *cell = stage.cell(voice);
        QVERIFY(Touch::tap(cell->img_pictureAudio()));
        QTRY_VERIFY(stage.page->player() && stage.page->player()->isPlaying());
        // While the clip plays, the row's model marks it as animating; a second tap stops the
        // player and clears the mark.
        QVERIFY(stage.page->rows()[voice]->qdDataModel().QD_isAnimation);
        QVERIFY(Touch::tap(stage.cell(voice)->img_pictureAudio()));
        QTRY_VERIFY(!stage.page->player()->isPlaying());
        QVERIFY(!stage.page->rows()[voice]->qdDataModel().QD_isAnimation);
    }

    void aClipThatCannotBeFetchedSaysSo()
    {
        Stage stage(kUser);
        LocalServer &server = stage.fixture.server();
        QVariantMap voice =
            ThemeRowFixture::row(ThemeRowFixture::rows(server.serverUrl()), ThemeRowFixture::Voice);
        QVariantMap media = voice.value("MediaList").toList().first().toMap();
        // The clip is pointed at a path on the local server that serves no file, so fetching it
        // fails.
        media.insert("MediaUrl", server.serverUrl() + QStringLiteral("/media/gone.amr"));
        voice.insert("MediaList", QVariantList{media});
        server.setReply(QStringLiteral("2003"),
                        LocalServer::successReply(QVariantMap{{"ThemeList", QVariantList{voice}}}));
        stage.open(QStringLiteral("推荐"), QStringLiteral("1"));
        QVERIFY(stage.loaded(1));
        QVERIFY(Touch::tap(stage.cell(0)->img_pictureAudio()));
        // The failure shows a "播放出错" alert, leaves the row unmarked and leaves no player.
        QTRY_VERIFY(stage.alert(QStringLiteral("播放出错")));
        QVERIFY(!stage.page->rows()[0]->qdDataModel().QD_isAnimation);
        QVERIFY(!stage.page->player());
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
        // The stage is built at each width, so the header must follow the screen width.
        Stage stage(kUser, width);
        stage.open(QStringLiteral("素描圈"), QStringLiteral("12"));
        QVERIFY(stage.loaded(20));
        TMClubHeaderView *header = stage.page->headerView();
        QTRY_VERIFY(!header->backImage()->image().isNull());
        QCOMPARE(header->width(), width);
        // Height is width / 5 plus 2 * width / 25: 75 + 30 = 105 at 375, and qRound(64 + 25.6) =
        // 90 at 320.
        QCOMPARE(header->height(), qRound(width / 5.0 + 2 * width / 25.0));
        // The join button's right edge stays 10 pixels in from the side: it ends at 365 on a
        // 375-wide screen.
        QCOMPARE(header->joinButton()->geometry().right() + 1, width - 10);
        QVERIFY(Touch::tap(stage.cell(0)->lbl_OpenBtn()));
        QTRY_VERIFY(barWidth(stage.page) > 0);
        Shots::save(stage.window.get(), QStringLiteral("channel"), QStringLiteral("page-%1").arg(width));
    }
};

// QTEST_MAIN makes the application and runs each private slot in order, calling a test's _data
// slot first and running the test once for each data row.
QTEST_MAIN(TestTrendsView)
#include "tst_trendsview.moc"
