/*
 * Drives `KHotCircleViewController` on a `Stage` that supplies a local server, navigation, sign-in
 * state and touch helpers. `HotScreen` bundles one stage with one opened screen. The tests cover
 * paging of the request keyed "2065": 20 rows first, pull-ups append, a pull-down starts over.
 * They also cover the no-content tip, replies without an object, and each row's texts, layout and
 * drawn separator. Tapping a row sends "2063" before a page opens, and a private circle sends
 * "2070" from a password prompt first. Screenshots are saved only when `Shots` is enabled.
 */
#include "FindStage.h"

#include "circles/find/KHotCircleCell.h"
#include "circles/find/KHotCircleViewController.h"
#include "platform/ui/Button.h"

#include "Ink.h"
#include "Shots.h"

using namespace FindTest;

namespace {

using Cell = KHotCircleCell;

// `open()` must run before `table()`, `tipShown()` or `pageAsked()`'s callers use the screen,
// because `screen` stays null until then.
struct HotScreen
{
    explicit HotScreen(const QString &user, qreal width = 375) : stage(user, width) {}
    KHotCircleViewController *open()
    {
        screen = stage.push(new KHotCircleViewController);
        return screen;
    }
    MyTableview *table() const { return screen->tableView(); }
    bool rows(int n) { return stage.rowsSettled(table(), n); }
    // Reads `PageIndex` from the most recent "2065" request, so it reports the page the last
    // pull-up or pull-down asked for.
    QString pageAsked() { return stage.lastParam("2065").value("PageIndex").toString(); }
    void pullUp() { stage.pullUpAsking(table(), "2065"); }
    bool tipShown() const { return screen->noContentTipsView()->isVisible(); }

    Stage stage;
    KHotCircleViewController *screen = nullptr;
};

} // namespace

class TestKHotCircleViewController : public QObject
{
    Q_OBJECT

private slots:
    void firstPageAsksForTwenty_data();
    void firstPageAsksForTwenty();
    void pullUpsAppendPagesUntilOneRepeats();
    void repeatedLastNameDropsThePage();
    void emptyOrFailedPageShowsTheTip();
    void replyWithoutAnObjectChangesNothing_data();
    void replyWithoutAnObjectChangesNothing();
    void rowTexts_data();
    void rowTexts();
    void countsShowWhole_data();
    void countsShowWhole();
    void tapReloadsTheCircleThenOpensIt_data();
    void tapReloadsTheCircleThenOpensIt();
    void signedOutTapAsksForSignInWhenTheCircleArrives();
    void privateCircleJoinsThenReloadsIt_data();
    void privateCircleJoinsThenReloadsIt();
    void circleReplyWithoutAnObjectOpensNothing();
    void backGoesBack();
    void shots_data();
    void shots();
};

// The two rows differ only in `UserID`: it is sent when signed in and left out entirely when
// signed out. `SearchKey` and `ClubName` go as empty strings on the first page.
void TestKHotCircleViewController::firstPageAsksForTwenty_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QVariantMap>("param");
    const QVariantMap page{{"PageIndex", "1"}, {"ShowIndexNum", "20"}, {"SearchKey", ""}, {"ClubName", ""}};
    QVariantMap mine = page;
    mine.insert("UserID", demoUser);
    QTest::newRow("signed in") << demoUser << mine;
    QTest::newRow("signed out") << QString() << page;
}

void TestKHotCircleViewController::firstPageAsksForTwenty()
{
    QFETCH(QString, user);
    QFETCH(QVariantMap, param);
    HotScreen s(user);
    s.open();
    QVERIFY(s.rows(20));
    // Twenty rows must come from exactly one request, so opening the screen does not ask twice.
    QCOMPARE(s.stage.sent("2065").size(), 1);
    QCOMPARE(s.stage.lastParam("2065"), param);
    QVERIFY(!s.tipShown());
    QCOMPARE(s.stage.cell<Cell>(s.table(), 0)->circleNameLabel()->text(), QStringLiteral("素描圈"));
}

// With the fixture's default replies, pages 1 to 3 hold 20, 20 and 7 circles, giving 20, 40 and 47
// rows. Page 4 comes back empty, so the count stays at 47 and the page number does not advance.
void TestKHotCircleViewController::pullUpsAppendPagesUntilOneRepeats()
{
    HotScreen s(demoUser);
    s.open();
    QVERIFY(s.rows(20));
    s.pullUp();
    QCOMPARE(s.pageAsked(), QStringLiteral("2"));
    QVERIFY(s.rows(40));
    // A short page is still appended.
    s.pullUp();
    QCOMPARE(s.pageAsked(), QStringLiteral("3"));
    QVERIFY(s.rows(47));
    // An empty page is dropped and asked again.
    s.pullUp();
    QCOMPARE(s.pageAsked(), QStringLiteral("4"));
    QVERIFY(s.rows(47));
    s.pullUp();
    // The dropped page 4 is asked for again rather than page 5.
    QCOMPARE(s.pageAsked(), QStringLiteral("4"));
    // A pull-down starts over.
    s.stage.pull(s.table(), true);
    QTRY_COMPARE_WITH_TIMEOUT(s.pageAsked(), QStringLiteral("1"), 5000);
    QVERIFY(s.rows(20));
    s.pullUp();
    QCOMPARE(s.pageAsked(), QStringLiteral("2"));
}

// Both pages end with the same last circle name, so page 2 is dropped: the count stays at 2 and
// the next pull-up repeats page 2. A reply with a different last name is appended, giving 3 rows,
// and only then is page 3 asked for.
void TestKHotCircleViewController::repeatedLastNameDropsThePage()
{
    HotScreen s(demoUser);
    // Every page ends with the same circle name.
    s.stage.fixture.server().setReply(QStringLiteral("2065"),
                                      clubList({circle("201", "素描交流1群"), circle("202", "色彩交流1群")}));
    s.open();
    QVERIFY(s.rows(2));
    s.pullUp();
    QCOMPARE(s.pageAsked(), QStringLiteral("2"));
    QVERIFY(s.rows(2));
    s.pullUp();
    QCOMPARE(s.pageAsked(), QStringLiteral("2"));
    // Another last name: appended.
    s.stage.fixture.server().setReply(QStringLiteral("2065"), clubList({circle("203", "速写交流1群")}));
    s.pullUp();
    QVERIFY(s.rows(3));
    s.pullUp();
    QCOMPARE(s.pageAsked(), QStringLiteral("3"));
}

// The tip appears for an empty first page and for a status 500 pull-down. A one-circle reply in
// between hides it again.
void TestKHotCircleViewController::emptyOrFailedPageShowsTheTip()
{
    HotScreen s(demoUser);
    s.stage.fixture.server().setReply(QStringLiteral("2065"), clubList({}));
    s.open();
    QTRY_VERIFY(s.tipShown());
    QCOMPARE(s.screen->noContentTipsView()->tipsLabel()->text(), QStringLiteral("暂时没有热门艺圈"));

    // Rows, then a failed pull: the tip lies over the rows, which stay.
    s.stage.fixture.server().setReply(QStringLiteral("2065"), clubList({circle("201", "素描交流1群")}));
    s.stage.pull(s.table(), true);
    QVERIFY(s.rows(1));
    QVERIFY(!s.tipShown());
    s.stage.fixture.server().setFault(QStringLiteral("2065"), LocalServer::Fault::Status500);
    s.stage.pull(s.table(), true);
    QTRY_VERIFY(s.tipShown());
    QVERIFY(s.rows(1));
}

// Three bodies whose Value does not hold a JSON object: a JSON array, text that is not JSON, and a
// reply with another code and no Value at all.
void TestKHotCircleViewController::replyWithoutAnObjectChangesNothing_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("list") << QByteArray(R"({"Code":"10000","Value":"[1,2]"})");
    QTest::newRow("not JSON") << QByteArray(R"({"Code":"10000","Value":"oops"})");
    QTest::newRow("no value") << QByteArray(R"({"Code":"10001"})");
}

void TestKHotCircleViewController::replyWithoutAnObjectChangesNothing()
{
    QFETCH(QByteArray, body);
    HotScreen s(demoUser);
    s.open();
    QVERIFY(s.rows(20));
    s.stage.fixture.server().setReply(QStringLiteral("2065"), body);
    s.pullUp();
    QVERIFY(s.rows(20));
    // The page number did not move: the pull-up asks for page 2 again.
    s.pullUp();
    QCOMPARE(s.pageAsked(), QStringLiteral("2"));
    QVERIFY(s.rows(20));
    s.stage.pull(s.table(), true);
    // Requests so far: page 1 on open, page 2 twice from the pull-ups, and the pull-down's page 1
    // as the fourth. The tip stays hidden, so such a reply counts neither as empty nor as failed.
    QTRY_COMPARE_WITH_TIMEOUT(s.stage.sent("2065").size(), 4, 5000);
    QCOMPARE(s.pageAsked(), QStringLiteral("1"));
    QVERIFY(s.rows(20));
    QVERIFY(!s.tipShown());
}

// Each entry is merged into `circle("201", …)`. Rows without `UserCount` show the fixture's
// default of 4. The private icon shows only for `IsPrivate` "1"; "0", an empty string and "x" all
// leave it hidden.
void TestKHotCircleViewController::rowTexts_data()
{
    QTest::addColumn<QVariantMap>("entry");
    QTest::addColumn<QString>("members");
    QTest::addColumn<bool>("mark");
    QTest::newRow("type 1 of 35") << QVariantMap{{"ClubType", 1}, {"UserCount", 35}} << "成员35" << false;
    QTest::newRow("private 1") << QVariantMap{{"IsPrivate", "1"}} << "成员4" << true;
    QTest::newRow("private 0") << QVariantMap{{"IsPrivate", "0"}} << "成员4" << false;
    QTest::newRow("private empty") << QVariantMap{{"IsPrivate", ""}} << "成员4" << false;
    QTest::newRow("private x") << QVariantMap{{"IsPrivate", "x"}} << "成员4" << false;
}

void TestKHotCircleViewController::rowTexts()
{
    QFETCH(QVariantMap, entry);
    QFETCH(QString, members);
    QFETCH(bool, mark);
    HotScreen s(demoUser);
    s.stage.fixture.server().setReply(QStringLiteral("2065"),
                                      clubList({circle("201", "舞蹈交流1群", entry)}));
    s.open();
    QVERIFY(s.rows(1));
    Cell *row = s.stage.cell<Cell>(s.table(), 0);
    QCOMPARE(shown(row->circleThemeLabel()), QStringLiteral("主题3"));
    QCOMPARE(shown(row->circleMemberLabel()), members);
    QCOMPARE(row->circlePrivateIcon()->isVisible(), mark);
    // 80 pt rows with 1 pt of the table between them.
    QCOMPARE(row->height(), 80);
    QCOMPARE(row->contentView()->height(), 79);
    const QImage drawn = s.table()->grab().toImage();
    const QPoint bottom = row->mapTo(s.table(), QPoint(200, 79));
    // The grabbed image is in device pixels, so logical points are scaled by `devicePixelRatio`
    // before reading a pixel.
    QCOMPARE(drawn.pixelColor(bottom * drawn.devicePixelRatio()).name(), QColor(237, 237, 237).name());
    QCOMPARE(drawn.pixelColor((bottom - QPoint(0, 2)) * drawn.devicePixelRatio()).name(),
             QColor(Qt::white).name());
}

void TestKHotCircleViewController::countsShowWhole_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("themes");
    // Two widths times theme counts of 1, 3 and 5 digits give six rows. At 320 points the 5-digit
    // count must still fit.
    for (qreal width : {375.0, 320.0})
        for (int themes : {3, 128, 12345})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2 themes").arg(width).arg(themes)))
                << width << themes;
}

// Read from the row's picture: the theme count and the member count are two runs of ink, the
// first as wide as its whole text, with the member count 10 points after its label.
void TestKHotCircleViewController::countsShowWhole()
{
    QFETCH(qreal, width);
    QFETCH(int, themes);
    HotScreen s(demoUser, width);
    s.stage.fixture.server().setReply(
        QStringLiteral("2065"),
        clubList({circle("12", "素描圈", {{"ThemeCount", themes}, {"UserCount", 56}})}));
    s.open();
    QVERIFY(s.rows(1));
    Cell *row = s.stage.cell<Cell>(s.table(), 0);
    Label *theme = row->circleThemeLabel();
    Label *members = row->circleMemberLabel();
    const QString text = QStringLiteral("主题%1").arg(themes);
    QCOMPARE(shown(theme), text);
    const qreal natural = theme->intrinsicContentSize().width();
    QVERIFY(theme->width() >= natural);
    // `geometry().right()` is x + width − 1, so adding 1 gives the first point past the theme
    // label. The member label must start exactly 10 points after that.
    QCOMPARE(members->x(), theme->geometry().right() + 1 + 10);
    // The member count must end left of the private icon, so the two never overlap.
    QVERIFY(members->geometry().right() < row->circlePrivateIcon()->x());

    const QPoint from = Touch::windowPoint(theme, QPoint(0, 0));
    // The band is taken in window coordinates and runs from the theme label's left edge to the
    // member label's last column.
    const QRect band(from, QSize(members->geometry().right() - theme->x() + 1, theme->height()));
    const QImage picture = s.stage.window->grab(band).toImage();
    // Runs of ink columns, split where at least 6 columns stay blank.
    QList<Ink::Span> runs;
    int blank = 0;
    for (int x = 0; x < picture.width(); ++x) {
        const bool ink = !Ink::columns(picture.copy(x, 0, 1, picture.height())).empty();
        if (!ink) {
            ++blank;
            continue;
        }
        // A run starts at the first ink column or after a gap of 6 or more blank columns. Narrower
        // gaps, such as those between glyphs, extend the current run; for example ink at 0–40,
        // blank 41–52 and ink at 53 starts a second run at 53.
        if (runs.isEmpty() || blank >= 6)
            runs.append({x, x});
        runs.last().last = x;
        blank = 0;
    }
    QCOMPARE(runs.size(), 2);
    // The first run must reach within 3 columns of the label's natural width, so the theme text is
    // not clipped.
    QVERIFY2(runs.first().length() >= natural - 3,
             qPrintable(QStringLiteral("%1 of %2").arg(runs.first().length()).arg(natural)));
    // Run positions count from the band's left edge, which is `theme->x()`. The offset
    // `members->x() - theme->x()` is therefore where the member label begins inside the band.
    QVERIFY(runs.last().first >= members->x() - theme->x());
}

// Rows 0 to 3 of the default list cover a member, a public circle, a private circle the user
// belongs to, and the creator. All of them open without a password.
void TestKHotCircleViewController::tapReloadsTheCircleThenOpensIt_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("clubID");
    QTest::addColumn<QString>("title");
    QTest::newRow("member") << 0 << "12"
                            << "素描圈";
    QTest::newRow("public") << 1 << "13"
                            << "色彩圈";
    QTest::newRow("private member") << 2 << "14"
                                    << "声乐圈";
    QTest::newRow("creator") << 3 << "15"
                             << "书法圈";
}

void TestKHotCircleViewController::tapReloadsTheCircleThenOpensIt()
{
    QFETCH(int, row);
    QFETCH(QString, clubID);
    QFETCH(QString, title);
    HotScreen s(demoUser);
    s.open();
    QVERIFY(s.rows(20));
    QVERIFY(s.stage.tapRow<Cell>(s.table(), row));
    // A tap first sends one "2063" with the user and the ClubID. The page opens only after that
    // reply, and no "2070" join is sent.
    QTRY_COMPARE(s.stage.sent("2063").size(), 1);
    QCOMPARE(s.stage.lastParam("2063"), (QVariantMap{{"UserID", demoUser}, {"ClubID", clubID}}));
    QTRY_COMPARE(s.stage.opened.pages, QStringList{"Hot:" + clubID});
    // The page gets the record of the circle's information.
    QCOMPARE(s.stage.opened.records.front()->circleName.value_or(QString()), title);
    QVERIFY(s.stage.opened.records.front()->circleInfo.has_value());
    QVERIFY(s.stage.sent("2070").isEmpty());
}

// With no user signed in, "2063" carries only the ClubID. The sign-in screen appears after its
// reply, and no page opens.
void TestKHotCircleViewController::signedOutTapAsksForSignInWhenTheCircleArrives()
{
    HotScreen s{QString()};
    s.open();
    QVERIFY(s.rows(20));
    QVERIFY(s.stage.tapRow<Cell>(s.table(), 1));
    QTRY_COMPARE(s.stage.sent("2063").size(), 1);
    QCOMPARE(s.stage.lastParam("2063"), (QVariantMap{{"ClubID", "13"}}));
    QTRY_VERIFY(s.stage.loginShown());
    QVERIFY(s.stage.opened.pages.isEmpty());
}

void TestKHotCircleViewController::privateCircleJoinsThenReloadsIt_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("opens");
    QTest::newRow("right") << demoUser << "1234" << true;
    QTest::newRow("wrong") << demoUser << "1111" << false;
    // Signed out: the prompt first, the sign-in once the circle's information is back.
    QTest::newRow("signed out") << QString() << "1234" << false;
}

// Row 7 is private and the user is not in it. The tap shows the password prompt before any "2063"
// is sent. Typing the code sends "2070" with ClubID and Password, plus `UserID` only when signed
// in.
void TestKHotCircleViewController::privateCircleJoinsThenReloadsIt()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, opens);
    HotScreen s(user);
    s.open();
    QVERIFY(s.rows(20));
    // 42 素描私享会: private, the user is not in it.
    QVERIFY(s.stage.tapRow<Cell>(s.table(), 7));
    QTRY_VERIFY(s.stage.prompt());
    QVERIFY(s.stage.sent("2063").isEmpty());
    Touch::type(s.stage.prompt()->codeField(), password);
    QTRY_COMPARE(s.stage.sent("2070").size(), 1);
    QVariantMap join{{"ClubID", "42"}, {"Password", password}};
    if (!user.isEmpty())
        join.insert("UserID", user);
    QCOMPARE(s.stage.lastParam("2070"), join);
    // On a wrong code the fixture's reply triggers a toast. No "2063" follows within 300 ms, so
    // the circle is not reloaded.
    if (password != "1234") {
        QTRY_VERIFY(s.stage.toasts().contains("密码错误"));
        QVERIFY(Waits::holdsFor(300, [&] { return s.stage.sent("2063").isEmpty(); }));
        return;
    }
    QTRY_COMPARE(s.stage.sent("2063").size(), 1);
    QCOMPARE(s.stage.lastParam("2063").value("ClubID").toString(), QStringLiteral("42"));
    if (opens) {
        QTRY_COMPARE(s.stage.opened.pages, QStringList{"Hot:42"});
    } else {
        QTRY_VERIFY(s.stage.loginShown());
        QVERIFY(s.stage.opened.pages.isEmpty());
    }
    // The row keeps its membership: a second tap asks again.
    if (opens) {
        // The push must finish before popping. The second tap shows the prompt again, so the
        // successful join did not mark the row as a member.
        QTRY_VERIFY(!s.stage.nav->isInTransition());
        s.stage.nav->popViewController(false);
        QVERIFY(s.stage.tapRow<Cell>(s.table(), 7));
        QTRY_VERIFY(s.stage.prompt());
    }
}

void TestKHotCircleViewController::circleReplyWithoutAnObjectOpensNothing()
{
    HotScreen s(demoUser);
    // The "2063" reply's Value is a JSON array rather than an object, so for the 500 ms the test
    // waits no page opens.
    s.stage.fixture.server().setReply(QStringLiteral("2063"), QByteArray(R"({"Code":"10000","Value":"[]"})"));
    s.open();
    QVERIFY(s.rows(20));
    QVERIFY(s.stage.tapRow<Cell>(s.table(), 0));
    QTRY_COMPARE(s.stage.sent("2063").size(), 1);
    QVERIFY(Waits::holdsFor(500, [&] { return s.stage.opened.pages.isEmpty(); }));
}

void TestKHotCircleViewController::backGoesBack()
{
    HotScreen s(demoUser);
    s.open();
    QVERIFY(s.rows(20));
    // A null title button compares as an empty string instead of being dereferenced.
    QCOMPARE(s.screen->navTitleViewButton() ? s.screen->navTitleViewButton()->currentTitle() : QString(),
             QStringLiteral("热门圈子"));
    QVERIFY(Touch::tap(s.screen->leftBarButton()));
    // The left bar button pops back to the stage's host controller.
    QTRY_COMPARE(s.stage.nav->topViewController(), static_cast<ViewController *>(s.stage.host));
}

void TestKHotCircleViewController::shots_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << 375.0;
    QTest::newRow("320") << 320.0;
}

void TestKHotCircleViewController::shots()
{
    // Screenshots are saved only when `Shots` is enabled; otherwise the test is skipped.
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    QFETCH(qreal, width);
    const QString w = QString::number(int(width));
    HotScreen s(demoUser, width);
    s.open();
    QVERIFY(s.rows(20));
    Shots::save(s.stage.window.get(), "hot-circles", "page-1-" + w);
    s.pullUp();
    s.pullUp();
    QVERIFY(s.rows(47));
    // `IndexPath{0, 46}` is the 47th and last row of section 0, scrolled to the bottom for the
    // second shot.
    s.table()->scrollToRow(IndexPath{0, 46}, TableView::ScrollPosition::Bottom, false);
    Shots::save(s.stage.window.get(), "hot-circles", "end-" + w);
}

QTEST_MAIN(TestKHotCircleViewController)
#include "tst_khotcircleviewcontroller.moc"
