/*
 * Checks the circle search screen against a local server. It covers the blank rows and the
 * recommended list the screen shows first, what the search button sends, and how replies, empty
 * input and failures change the rows. It also covers what a tap on a row opens or asks for, and
 * how the head pictures play. SearchScreen pairs a Stage with a pushed screen and reads rows back
 * through the cells the table shows. Most tests wait for the ten recommended rows first, so the
 * search that follows is the second request of action 2065. A row never opens a real circle page:
 * Stage records it as "Art:<ClubID>" in opened.pages, which the tests compare.
 */
#include "FindStage.h"

#include "circles/find/ArtCircleSearchTableViewCell.h"
#include "circles/find/ArtCircleSearchVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/SoftKeyboard.h"

#include "Shots.h"
#include "Transitions.h"

#include <QInputMethodEvent>
#include <QLineEdit>

using namespace FindTest;

namespace {

using Cell = ArtCircleSearchTableViewCell;

// Builds its own stage and pushes a fresh search screen; the screen sends its first list request
// as it appears, so callers wait with rowsShown before they act.
struct SearchScreen
{
    explicit SearchScreen(const QString &user, qreal width = 375) : stage(user, width)
    {
        screen = stage.push(new ArtCircleSearchVC);
    }
    MyTableview *table() const { return screen->tbData(); }
    // The names on the rows, as the list shows them.
    QStringList names()
    {
        // Goes through cell<Cell>, which scrolls each row into view first, because rows off the
        // screen have no cell. A row whose cell never shows is skipped, so the list can be shorter
        // than the row count.
        QStringList out;
        for (int row = 0; row < table()->numberOfRows(0); ++row)
            if (Cell *c = stage.cell<Cell>(table(), row))
                out << c->nameLabel()->text();
        return out;
    }
    // Both the table's row count and the screen's own shownRows must equal n, and every reply must
    // be handled, so the check passes only once the table and the screen's records agree.
    bool rowsShown(int n)
    {
        return QTest::qWaitFor(
            [&] {
                return table()->numberOfRows(0) == n && int(screen->shownRows().size()) == n &&
                       Waits::repliesHandled();
            },
            5000);
    }
    // The field is cleared first so each search starts from empty; with empty text nothing is
    // typed and only the search button is tapped.
    void searchFor(const QString &text)
    {
        screen->tvSearch()->clear();
        if (!text.isEmpty()) {
            // Chinese comes from the input method as committed text.
            QVERIFY(Touch::tap(screen->tvSearch()));
            QInputMethodEvent commit;
            commit.setCommitString(text);
            // The tap must have given some widget focus, or the commit would have nowhere to go.
            QVERIFY(QApplication::focusWidget());
            QApplication::sendEvent(QApplication::focusWidget(), &commit);
        }
        QVERIFY(Touch::tap(screen->btnSearch()));
    }
    qreal headerHeight() const
    {
        // 0 means the table has no header: search results show without one, while the recommended
        // list has a header 38 high.
        return table()->tableHeaderView() ? table()->tableHeaderView()->height() : 0;
    }

    Stage stage;
    ArtCircleSearchVC *screen = nullptr;
};

} // namespace

class TestArtCircleSearchVC : public QObject
{
    Q_OBJECT

private slots:
    void recommendedCirclesUnderTheirHeader_data();
    void recommendedCirclesUnderTheirHeader();
    void searchSendsTheNameAsTyped_data();
    void searchSendsTheNameAsTyped();
    void emptySearchIsRefused();
    void searchThatFindsNothingKeepsTheRows();
    void pullShowsTheRecommendedAgain();
    void tapBesideTheRowsClosesTheKeyboard();
    void aSwipeCalledOffBesideTheRowsKeepsTheKeyboard_data();
    void aSwipeCalledOffBesideTheRowsKeepsTheKeyboard();
    void rowTexts_data();
    void rowTexts();
    void rowTapOpensTheCircle_data();
    void rowTapOpensTheCircle();
    void signedOutTapAsksForSignIn();
    void promptRule_data();
    void promptRule();
    void privateCircleJoinsWithItsPassword_data();
    void privateCircleJoinsWithItsPassword();
    void placeholderRowsOpenNothing();
    void leavingBeforeTheReplyDropsIt();
    void gifHeadsPlayOnlyForLowerCaseGif_data();
    void gifHeadsPlayOnlyForLowerCaseGif();
    void lateGifNeverLandsOnAReusedRow();
    void shots_data();
    void shots();
};

void TestArtCircleSearchVC::recommendedCirclesUnderTheirHeader_data()
{
    QTest::addColumn<QString>("user");
    QTest::newRow("signed in") << demoUser;
    QTest::newRow("signed out") << QString();
}

void TestArtCircleSearchVC::recommendedCirclesUnderTheirHeader()
{
    QFETCH(QString, user);
    Stage stage(user);
    // Replies to the list request come 600 ms late, long enough to see the placeholder state
    // first.
    stage.fixture.server().setFault(QStringLiteral("2065"), LocalServer::Fault::Slow);
    stage.fixture.server().setSlowDelay(600);
    auto *screen = stage.push(new ArtCircleSearchVC);
    // Eight blank rows under "热门推荐" until the circles come.
    QCOMPARE(screen->tbData()->numberOfRows(0), 8);
    QCOMPARE(stage.cell<Cell>(screen->tbData(), 0)->nameLabel()->text(), QString());
    auto *header = screen->tbData()->tableHeaderView();
    QVERIFY(header && header->height() == 38);
    QCOMPARE(header->findChild<Label *>()->text(), QStringLiteral("热门推荐"));

    // The ten circles come from the server's default reply.
    QTRY_COMPARE_WITH_TIMEOUT(screen->tbData()->numberOfRows(0), 10, 5000);
    QCOMPARE(stage.sent("2065").size(), 1);
    // Only the name, empty: no user, no paging.
    QCOMPARE(stage.lastParam("2065"), (QVariantMap{{"ClubName", ""}}));
    QCOMPARE(stage.cell<Cell>(screen->tbData(), 0)->nameLabel()->text(), QStringLiteral("素描圈"));
}

void TestArtCircleSearchVC::searchSendsTheNameAsTyped_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariantMap>("param");
    QTest::addColumn<QStringList>("names");
    // The three names the default reply holds for a search on this text.
    const QStringList found{"素描圈", "素描基础班", "素描私享会"};
    QTest::newRow("signed in") << demoUser << "素描"
                               << QVariantMap{{"ClubName", "素描"}, {"UserID", demoUser}} << found;
    QTest::newRow("signed out") << QString() << "素描" << QVariantMap{{"ClubName", "素描"}} << found;
    // Spaces are sent as they are (the server finds nothing for them here).
    QTest::newRow("spaces") << demoUser << "  " << QVariantMap{{"ClubName", "  "}, {"UserID", demoUser}}
                            << QStringList();
}

void TestArtCircleSearchVC::searchSendsTheNameAsTyped()
{
    QFETCH(QString, user);
    QFETCH(QString, text);
    QFETCH(QVariantMap, param);
    QFETCH(QStringList, names);
    SearchScreen s(user);
    // Once the first request's rows are in, the search is the second list request.
    QVERIFY(s.rowsShown(10));
    // Expecting no names swaps in a reply with an empty club list.
    if (names.isEmpty())
        s.stage.fixture.server().setReply(QStringLiteral("2065"), clubList({}));
    s.searchFor(text);
    QTRY_COMPARE(s.stage.sent("2065").size(), 2);
    QCOMPARE(s.stage.lastParam("2065"), param);
    // Search results show without the recommended header.
    QCOMPARE(s.headerHeight(), 0.0);
    // With no names, only the request and the header are checked.
    if (!names.isEmpty()) {
        QVERIFY(s.rowsShown(names.size()));
        QCOMPARE(s.names(), names);
    }
}

void TestArtCircleSearchVC::emptySearchIsRefused()
{
    SearchScreen s(demoUser);
    QVERIFY(s.rowsShown(10));
    // An empty search: the field is cleared and only the button is tapped.
    s.searchFor(QString());
    QTRY_VERIFY(s.stage.toasts().contains(QStringLiteral("请输入圈子名称")));
    // No second list request may go out within 300 ms.
    QVERIFY(Waits::holdsFor(300, [&] { return s.stage.sent("2065").size() == 1; }));
    // The header goes even though nothing was sent, while the ten rows stay.
    QCOMPARE(s.headerHeight(), 0.0);
    QCOMPARE(s.table()->numberOfRows(0), 10);
}

void TestArtCircleSearchVC::searchThatFindsNothingKeepsTheRows()
{
    SearchScreen s(demoUser);
    QVERIFY(s.rowsShown(10));
    s.searchFor(QStringLiteral("油画"));
    // A reply without the circles gives this failure toast and keeps the ten recommended rows; it
    // differs by one character from the transport failure's toast below.
    QTRY_VERIFY(s.stage.toasts().contains(QStringLiteral("获取数据失败，请在良好的网络环境下重试")));
    QCOMPARE(s.table()->numberOfRows(0), 10);
    QCOMPARE(s.names().value(0), QStringLiteral("素描圈"));
    QCOMPARE(s.headerHeight(), 0.0);

    // A transport failure has its own wording.
    s.stage.fixture.server().setFault(QStringLiteral("2065"), LocalServer::Fault::CloseWithoutReply);
    // Waits until no toast shows, so the one checked next comes from the second search.
    QTRY_VERIFY_WITH_TIMEOUT(s.stage.shownToasts().isEmpty(), 3000);
    s.searchFor(QStringLiteral("素描"));
    QTRY_VERIFY(s.stage.toasts().contains(QStringLiteral("获取数据失败，请在良好网络环境下重试")));
    QCOMPARE(s.table()->numberOfRows(0), 10);
}

// A pull to refresh after a search asks for the recommended list again, with an empty ClubName.
void TestArtCircleSearchVC::pullShowsTheRecommendedAgain()
{
    SearchScreen s(demoUser);
    QVERIFY(s.rowsShown(10));
    s.searchFor(QStringLiteral("素描"));
    QVERIFY(s.rowsShown(3));
    s.stage.pull(s.table(), true);
    // Three requests: the first list, the search and the pull.
    QTRY_COMPARE_WITH_TIMEOUT(s.stage.sent("2065").size(), 3, 5000);
    QCOMPARE(s.stage.lastParam("2065"), (QVariantMap{{"ClubName", ""}}));
    QVERIFY(s.rowsShown(10));
    QCOMPARE(s.headerHeight(), 38.0);
    // The typed text stays in the field after the reload.
    QCOMPARE(s.screen->tvSearch()->text(), QStringLiteral("素描"));
}

void TestArtCircleSearchVC::tapBesideTheRowsClosesTheKeyboard()
{
    SearchScreen s(demoUser);
    QVERIFY(s.rowsShown(10));
    s.searchFor(QStringLiteral("素描"));
    QVERIFY(s.rowsShown(3));
    // The search tap has already taken focus from the field, so a tap is needed to focus it again.
    QVERIFY(!s.screen->tvSearch()->hasFocus());
    QVERIFY(Touch::tap(s.screen->tvSearch()));
    QTRY_VERIFY(s.screen->tvSearch()->hasFocus());
    // Just below the three rows, above the keyboard.
    TableViewCell *last = s.table()->cellForRow(IndexPath{0, 2});
    QVERIFY(last);
    // Twenty points below the third row is empty list area, above the keyboard.
    const QPoint below = Touch::windowPoint(last, QPoint(100, last->height() + 20));
    QVERIFY(below.y() < s.stage.window->softKeyboard()->shownFrame().top());
    Touch::tapAt(s.stage.window.get(), below);
    QTRY_VERIFY(!s.screen->tvSearch()->hasFocus());
    // The tap reached no row.
    QVERIFY(s.stage.opened.pages.isEmpty());
}

void TestArtCircleSearchVC::aSwipeCalledOffBesideTheRowsKeepsTheKeyboard_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("restMs"); // the finger rests before it moves: the list hands the press on
    for (const qreal width : {375.0, 320.0}) {
        QTest::addRow("%d", int(width)) << width << 0;
        QTest::addRow("%d, rested first", int(width)) << width << 250;
    }
}

// A back swipe begun beside the rows and called off is no tap there: the search field keeps its
// focus and the keyboard, and typing goes on.
void TestArtCircleSearchVC::aSwipeCalledOffBesideTheRowsKeepsTheKeyboard()
{
    QFETCH(qreal, width);
    QFETCH(int, restMs);
    SearchScreen s(demoUser, width);
    QVERIFY(s.rowsShown(10));
    s.searchFor(QStringLiteral("素描"));
    QVERIFY(s.rowsShown(3));
    // Held until the end of the test.
    const Transitions::AnimationsFor switched(true);
    QLineEdit *field = s.screen->tvSearch();
    QVERIFY(Touch::tap(field));
    QTRY_VERIFY(s.stage.window->softKeyboard()->isShown());
    TableViewCell *last = s.table()->cellForRow(IndexPath{0, 2});
    QVERIFY(last);
    // x 4 is at the window's left edge, where a back swipe starts; y is 20 below the last row, off
    // every cell.
    const QPoint from(4, Touch::windowPoint(last, QPoint(0, last->height() + 20)).y());
    const QPoint to = from + QPoint(int(width) / 5, 0); // slow and short: called off
    QWidget *window = s.stage.window.get();
    Touch::dragAfterRest(window, from, to, restMs);
    // The swipe must have ended with no transition running and the search screen still on top.
    QTRY_VERIFY(!s.stage.nav->isInTransition());
    QCOMPARE(s.stage.nav->topViewController(), s.screen);
    QVERIFY(field->hasFocus());
    QVERIFY(s.stage.window->softKeyboard()->isShown());
    // Keys tapped on the on-screen keyboard must still reach the field, after whatever text it
    // held.
    QVERIFY(Touch::typeOnKeys(window, QStringLiteral("ab")));
    QVERIFY2(field->text().endsWith(QStringLiteral("ab")), qPrintable(field->text()));
    // The swipe opened no circle either.
    QVERIFY(s.stage.opened.pages.isEmpty());
}

void TestArtCircleSearchVC::rowTexts_data()
{
    QTest::addColumn<QVariantMap>("entry");
    QTest::addColumn<QString>("themes");
    QTest::addColumn<QString>("members");
    QTest::addColumn<bool>("mark");
    // A JSON null, which the counts must show as 0.
    const QVariant null = QVariant::fromValue(nullptr);
    // A count sent as the string "12" still shows as a number.
    QTest::newRow("type 2") << QVariantMap{{"UserCount", 35}, {"ThemeCount", "12"}} << "主题12"
                            << "成员35" << false;
    // ClubType 1 hides the member count, so that label shows nothing; the theme count keeps the
    // default 3.
    QTest::newRow("type 1 of 35") << QVariantMap{{"ClubType", 1}, {"UserCount", 35}} << "主题3"
                                  << "" << false;
    // Null counts and absent counts both show 0.
    QTest::newRow("null counts") << QVariantMap{{"UserCount", null}, {"ThemeCount", null}} << "主题0"
                                 << "成员0" << false;
    QTest::newRow("missing counts") << QVariantMap{{"UserCount", "-"}, {"ThemeCount", "-"}} << "主题0"
                                    << "成员0" << false;
    // Only "1" shows the private mark; "0", an empty string and other text do not.
    QTest::newRow("private 1") << QVariantMap{{"IsPrivate", "1"}} << "主题3"
                               << "成员4" << true;
    QTest::newRow("private 0") << QVariantMap{{"IsPrivate", "0"}} << "主题3"
                               << "成员4" << false;
    QTest::newRow("private empty") << QVariantMap{{"IsPrivate", ""}} << "主题3"
                                   << "成员4" << false;
    QTest::newRow("private x") << QVariantMap{{"IsPrivate", "x"}} << "主题3"
                               << "成员4" << false;
}

void TestArtCircleSearchVC::rowTexts()
{
    QFETCH(QVariantMap, entry);
    QFETCH(QString, themes);
    QFETCH(QString, members);
    QFETCH(bool, mark);
    Stage stage(demoUser);
    // The very long name checks that the name label stops before the private mark.
    QVariantMap row0 = circle("70", "一个很长很长很长很长很长很长很长很长很长的圈子名字", entry);
    // "-" stands for a key the entry lacks.
    for (const QString &key : entry.keys())
        if (entry.value(key) == QVariant("-"))
            row0.remove(key);
    stage.fixture.server().setReply(QStringLiteral("2065"), clubList({row0}));
    auto *screen = stage.push(new ArtCircleSearchVC);
    // One row only, from the reply set above.
    QTRY_COMPARE(int(screen->shownRows().size()), 1);
    Cell *row = stage.cell<Cell>(screen->tbData(), 0);
    QVERIFY(row);
    QCOMPARE(shown(row->themeCountLabel()), themes);
    QCOMPARE(shown(row->memberCountLabel()), members);
    QCOMPARE(row->privateMark()->isVisible(), mark);
    // The member count follows the theme count 5 pt on; a long name stops before the mark.
    QCOMPARE(row->memberCountLabel()->x(), row->themeCountLabel()->geometry().right() + 1 + 5);
    QVERIFY(row->nameLabel()->geometry().right() < row->privateMark()->x());
    // Each row is 60 high.
    QCOMPARE(row->height(), 60);
}

void TestArtCircleSearchVC::rowTapOpensTheCircle_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("opened");
    // Rows index into the default ten-circle reply; each one opens its circle without a prompt.
    QTest::newRow("member") << 0 << "Art:12";
    QTest::newRow("public") << 6 << "Art:41";
    QTest::newRow("creator") << 3 << "Art:15";
    QTest::newRow("member of a private circle") << 2 << "Art:14";
}

void TestArtCircleSearchVC::rowTapOpensTheCircle()
{
    QFETCH(int, row);
    QFETCH(QString, opened);
    SearchScreen s(demoUser);
    QVERIFY(s.rowsShown(10));
    QVERIFY(s.stage.tapRow<Cell>(s.table(), row));
    // Exactly one page opened, named by the row's ClubID.
    QTRY_COMPARE(s.stage.opened.pages, QStringList{opened});
    // The page works on the row's own record.
    QCOMPARE(s.stage.opened.records.front(), s.screen->shownRows()[size_t(row)]);
    QTRY_VERIFY(s.stage.nav->topViewController() != s.screen);
}

void TestArtCircleSearchVC::signedOutTapAsksForSignIn()
{
    // Braces, because SearchScreen s(QString()) would declare a function; the empty user means
    // nobody is signed in.
    SearchScreen s{QString()};
    QVERIFY(s.rowsShown(10));
    // A private circle too: the sign-in comes first.
    QVERIFY(s.stage.tapRow<Cell>(s.table(), 7));
    QTRY_VERIFY(s.stage.loginShown());
    QVERIFY(s.stage.opened.pages.isEmpty());
    // No join request is sent either.
    QVERIFY(s.stage.sent("2070").isEmpty());
}

void TestArtCircleSearchVC::promptRule_data()
{
    QTest::addColumn<QString>("creator");
    QTest::addColumn<int>("inClub");
    QTest::addColumn<QVariant>("isPrivate");
    QTest::addColumn<bool>("asks");
    // The prompt shows only for a private circle that the user neither created nor joined; a
    // circle that is not private opens straight away.
    QTest::newRow("own private circle") << demoUser << 0 << QVariant("1") << false;
    QTest::newRow("member of a private circle") << "10001" << 1 << QVariant(1) << false;
    QTest::newRow("private circle of another") << "10001" << 0 << QVariant("1") << true;
    QTest::newRow("public circle of another") << "10001" << 0 << QVariant("0") << false;
}

void TestArtCircleSearchVC::promptRule()
{
    QFETCH(QString, creator);
    QFETCH(int, inClub);
    QFETCH(QVariant, isPrivate);
    QFETCH(bool, asks);
    Stage stage(demoUser);
    // The reply holds one circle with the creator, membership and privacy under test.
    stage.fixture.server().setReply(
        QStringLiteral("2065"),
        clubList({circle("70", "素描私享会",
                         {{"CreateUserID", creator}, {"UserInClub", inClub}, {"IsPrivate", isPrivate}})}));
    auto *screen = stage.push(new ArtCircleSearchVC);
    QTRY_COMPARE(int(screen->shownRows().size()), 1);
    QVERIFY(stage.tapRow<Cell>(screen->tbData(), 0));
    if (asks) {
        QTRY_VERIFY(stage.prompt());
        // While the prompt shows, no page is opened.
        QVERIFY(stage.opened.pages.isEmpty());
    } else {
        QTRY_COMPARE(stage.opened.pages, QStringList{"Art:70"});
        // A circle that opens must not show the prompt as well.
        QVERIFY(!stage.prompt());
    }
}

void TestArtCircleSearchVC::privateCircleJoinsWithItsPassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QString>("toast");
    QTest::newRow("right") << "1234" << QStringList{"Art:42"} << QString();
    QTest::newRow("wrong") << "1111" << QStringList() << "密码错误";
}

void TestArtCircleSearchVC::privateCircleJoinsWithItsPassword()
{
    QFETCH(QString, password);
    QFETCH(QStringList, opened);
    QFETCH(QString, toast);
    SearchScreen s(demoUser);
    QVERIFY(s.rowsShown(10));
    // Row 7 is a private circle that the demo user neither created nor joined.
    QVERIFY(s.stage.tapRow<Cell>(s.table(), 7));
    QTRY_VERIFY(s.stage.prompt());
    // A reload while the prompt is open: the join still names the tapped circle.
    s.stage.fixture.server().setReply(QStringLiteral("2065"), clubList({circle("99", "另一个圈子")}));
    // The reload replaces the rows with a single other circle.
    s.screen->refreshData();
    QTRY_COMPARE(int(s.screen->shownRows().size()), 1);
    // No confirm tap: typing the password alone sends the join request.
    Touch::type(s.stage.prompt()->codeField(), password);
    QTRY_COMPARE(s.stage.sent("2070").size(), 1);
    // ClubID is the tapped circle's 42, not the reloaded circle's 99.
    QCOMPARE(s.stage.lastParam("2070"),
             (QVariantMap{{"ClubID", "42"}, {"UserID", demoUser}, {"Password", password}}));
    if (!toast.isEmpty())
        QTRY_VERIFY(s.stage.toasts().contains(toast));
    QTRY_VERIFY(Waits::repliesHandled());
    // For 300 ms the opened pages must equal the expected ones exactly: the tapped circle once on
    // success, nothing after a wrong password.
    QVERIFY(Waits::holdsFor(300, [&] { return s.stage.opened.pages == opened; }));
    // The page gets the tapped circle's record, not the record that replaced it.
    if (!opened.isEmpty())
        QCOMPARE(s.stage.opened.records.front()->circleName.value_or(QString()),
                 QStringLiteral("素描私享会"));
}

void TestArtCircleSearchVC::placeholderRowsOpenNothing()
{
    Stage stage(demoUser);
    // Stall keeps the eight blank rows on screen for the whole test.
    stage.fixture.server().setFault(QStringLiteral("2065"), LocalServer::Fault::Stall);
    auto *screen = stage.push(new ArtCircleSearchVC);
    QCOMPARE(screen->tbData()->numberOfRows(0), 8);
    Cell *row = stage.cell<Cell>(screen->tbData(), 2);
    QVERIFY(Touch::tap(row));
    // A blank row opens nothing and leaves the screen on top.
    QVERIFY(Waits::holdsFor(300, [&] { return stage.opened.pages.isEmpty(); }));
    QCOMPARE(stage.nav->topViewController(), screen);
}

void TestArtCircleSearchVC::leavingBeforeTheReplyDropsIt()
{
    Stage stage(demoUser);
    // A 500 ms delay keeps the reply out while another screen is pushed.
    stage.fixture.server().setFault(QStringLiteral("2065"), LocalServer::Fault::Slow);
    stage.fixture.server().setSlowDelay(500);
    auto *screen = stage.push(new ArtCircleSearchVC);
    QTRY_COMPARE(stage.sent("2065").size(), 1);
    auto *other = new StandInScreen(QStringLiteral("素描圈"), QString());
    // The search screen is covered before its reply lands.
    stage.push(other);
    // The server has answered the held request, so the reply arrives while the screen is covered.
    QTRY_COMPARE_WITH_TIMEOUT(stage.fixture.server().heldConnections(), 0, 3000);
    stage.nav->popViewController(false);
    // Cast so that QCOMPARE sees the same pointer type on both sides.
    QTRY_COMPARE(stage.nav->topViewController(), static_cast<ViewController *>(screen));
    // Back on the screen: the blank rows stay, nothing is asked again.
    QVERIFY(Waits::holdsFor(
        500, [&] { return screen->tbData()->numberOfRows(0) == 8 && stage.sent("2065").size() == 1; }));
    QCOMPARE(stage.cell<Cell>(screen->tbData(), 0)->nameLabel()->text(), QString());
}

void TestArtCircleSearchVC::gifHeadsPlayOnlyForLowerCaseGif_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("plays");
    // Only the lower-case .gif ending under a server address plays; upper case does not, and
    // neither does a bare ".gif".
    QTest::newRow(".gif") << "circle-head.gif" << true;
    QTest::newRow(".GIF") << "circle-head.GIF" << false;
    QTest::newRow("only .gif") << ".gif" << false;
}

void TestArtCircleSearchVC::gifHeadsPlayOnlyForLowerCaseGif()
{
    QFETCH(QString, file);
    QFETCH(bool, plays);
    Stage stage(demoUser);
    const QString server = stage.fixture.server().serverUrl();
    // A name starting with a dot is sent as it stands, without the server's address.
    const QString address = file.startsWith('.') ? file : server + "/media/" + file;
    stage.fixture.server().setReply(QStringLiteral("2065"),
                                    clubList({circle("43", "动画设计圈", {{"HeadPhotoUrl", address}})}));
    auto *screen = stage.push(new ArtCircleSearchVC);
    QTRY_COMPARE(int(screen->shownRows().size()), 1);
    CircleHeadView *head = stage.cell<Cell>(screen->tbData(), 0)->headImage();
    if (plays) {
        // The head runs through differently coloured frames.
        QTRY_VERIFY_WITH_TIMEOUT(head->isAnimating(), 5000);
        const QColor first = middleOf(head);
        // The frames differ in colour, so the middle pixel changes once the movie moves on.
        QTRY_VERIFY_WITH_TIMEOUT(middleOf(head) != first, 3000);
    } else {
        // For 800 ms the head must not start animating.
        QVERIFY(Waits::holdsFor(800, [&] { return !head->isAnimating(); }));
    }
}

void TestArtCircleSearchVC::lateGifNeverLandsOnAReusedRow()
{
    Stage stage(demoUser);
    LocalServer &server = stage.fixture.server();
    const QString gif = server.serverUrl() + "/media/circle-head.gif";
    // The movie's bytes are held back for 700 ms.
    server.setFault(QStringLiteral("/media/circle-head.gif"), LocalServer::Fault::Slow);
    server.setSlowDelay(700);
    server.setReply(QStringLiteral("2065"), clubList({circle("43", "动画设计圈", {{"HeadPhotoUrl", gif}})}));
    auto *screen = stage.push(new ArtCircleSearchVC);
    QTRY_COMPARE(int(screen->shownRows().size()), 1);
    // The same row now shows another circle, before the movie's bytes are back.
    server.setReply(
        QStringLiteral("2065"),
        clubList({circle("44", "摄影圈", {{"HeadPhotoUrl", server.serverUrl() + "/media/head-4.jpg"}})}));
    // The reload puts another circle with a plain picture on the same row.
    screen->refreshData();
    QTRY_COMPARE(stage.cell<Cell>(screen->tbData(), 0)->nameLabel()->text(), QStringLiteral("摄影圈"));
    // Counts every request the server got for the movie's path.
    const auto gifFetches = [&] {
        int n = 0;
        for (const RecordedRequest &r : server.requests())
            n += r.path == "/media/circle-head.gif";
        return n;
    };
    // The loader's fetch and the row's own fetch of the movie have both been answered.
    QTRY_VERIFY_WITH_TIMEOUT(gifFetches() >= 2 && server.heldConnections() == 0, 5000);
    CircleHeadView *head = stage.cell<Cell>(screen->tbData(), 0)->headImage();
    // The late movie is dropped: for 800 ms the reused row's head neither animates nor holds any
    // frame.
    QVERIFY(Waits::holdsFor(800, [&] { return !head->isAnimating() && head->frameCount() == 0; }));
}

void TestArtCircleSearchVC::shots_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << 375.0;
    QTest::newRow("320") << 320.0;
}

void TestArtCircleSearchVC::shots()
{
    // Runs only when Shots::enabled(); otherwise the test is skipped.
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    QFETCH(qreal, width);
    const QString w = QString::number(int(width));
    {
        Stage stage(demoUser, width);
        // Stall keeps the blank rows on screen for the first picture.
        stage.fixture.server().setFault(QStringLiteral("2065"), LocalServer::Fault::Stall);
        stage.push(new ArtCircleSearchVC);
        Shots::save(stage.window.get(), "circle-search", "placeholders-" + w);
    }
    SearchScreen s(demoUser, width);
    QVERIFY(s.rowsShown(10));
    Shots::save(s.stage.window.get(), "circle-search", "recommended-" + w);
    // The third picture shows the three search results without the header.
    s.searchFor(QStringLiteral("素描"));
    QVERIFY(s.rowsShown(3));
    Shots::save(s.stage.window.get(), "circle-search", "found-" + w);
}

QTEST_MAIN(TestArtCircleSearchVC)
#include "tst_artcirclesearchvc.moc"
