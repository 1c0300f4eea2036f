/*
 * Drives the rating details page end to end through a Stage that opens it in a window served by a
 * LocalServer fixture and records every request envelope, toast, alert and navigation. Each test
 * builds its own Stage for a user id (empty means signed out) and an optional screen width, opens
 * a theme by id and waits for ratingLoaded before acting. Actions go through Touch taps, drags and
 * typing. Checks cover the envelopes sent and their parameters, the widget geometry and the
 * controllers pushed or presented. Server faults, delays and canned replies are set before the
 * action they are meant to affect. The namespace helpers wrap the recurring steps: waiting for
 * quiet, sending a score, dragging the table and pulling until another page is requested.
 */
#include "themes/rating/DaZhongDetailsController.h"

#include "StandInScreen.h"
#include "core/shell/ThemeDetailScreens.h"
#include "kit/ui/IconButtonView.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/ui/Animations.h"
#include "platform/ui/SoftKeyboard.h"
#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/RefreshFooter.h"
#include "themes/detail/ThemeHeadView.h"
#include "themes/rating/DaZhongCell.h"
#include "themes/rating/pingFenButton.h"

#include "../ThemePageStage.h"
#include "Shots.h"
#include "Waits.h"
#include "personal/PersonalHomepageController.h"

#include <QLineEdit>

#include <functional>

using ThemePageTest::Stage;

namespace {

// True only if the envelope count stays at its starting value for the whole ms window, so a late
// request still fails the check.
bool noEnvelopeWithin(Stage &stage, int ms)
{
    const qsizetype before = stage.envelopes().size();
    // The lambda captures stage by reference and reads the live list on each poll.
    return Waits::holdsFor(ms, [&] { return stage.envelopes().size() == before; });
}

// Y of a view's top edge in the window.
int windowY(QWidget *view)
{
    // Maps the view's origin through its parents to the top-level window, so views in different
    // parents, for example the pinned tabs and the table, compare in one space.
    return view->mapTo(view->window(), QPoint(0, 0)).y();
}

// Opens the score input from the bar's second icon, types text, then taps send. An empty text
// skips typing, so the empty field itself is sent. A failed check here returns from this helper
// only, and the calling test goes on.
void rateWith(Stage &stage, DaZhongDetailsController *page, const QString &text)
{
    Touch::tapAt(stage.window.get(), Touch::windowPoint(page->detailsBottomButton()->icon_Two()));
    QTRY_VERIFY(page->pingFenView()->isVisible());
    if (!text.isEmpty())
        QVERIFY(Touch::type(page->pingFenView()->pingFenTextField(), text));
    QVERIFY(Touch::tap(page->pingFenView()->faSongButton()));
}

// Drags the table up by about distance points, from its lower part.
void dragUp(Stage &stage, MyTableview *table, int distance)
{
    // Starts 30 points above the table's bottom edge so the whole drag stays inside the table.
    const QPoint from = Touch::windowPoint(table, QPoint(table->width() / 2, table->height() - 30));
    Touch::drag(stage.window.get(), from, from - QPoint(0, distance), 12, 16);
    // Waits up to 3 s for the drag and its deceleration to end, so offsets read afterwards are
    // final.
    QTest::qWaitFor([&] { return !table->isDecelerating() && !table->isDragging(); }, 3000);
}

// Repeats pull until the page asks for ratings again, then waits until the server has that request.
// A pull whose request is already under way (the table refreshing) is not repeated, so a slow
// machine does not ask twice.
void pullUntilAsked(Stage &stage, MyTableview *table, int tries, const std::function<void()> &pull)
{
    // Baseline count of 2033 envelopes, so only requests made after this point count.
    const qsizetype before = stage.sent("2033").size();
    const auto asking = [&] {
        // A refresh already running counts as asked: the request is on its way, and pulling again
        // could send a duplicate.
        return stage.sent("2033").size() > before || table->IsFooterRefresh() || table->IsHeaderRefresh();
    };
    // Each try pulls only while nothing has been asked yet, and stops after tries pulls.
    for (int k = 0; k < tries && !asking(); ++k) {
        pull();
        // Gives each pull 300 ms to show an effect before the next one.
        QTest::qWaitFor(asking, 300);
    }
    // A refresh may show before its envelope is recorded, so this waits up to 5 s for the request
    // itself.
    QTest::qWaitFor([&] { return stage.sent("2033").size() > before; }, 5000);
}

} // namespace

// Each test builds its own Stage, so server faults and canned replies set in one test do not reach
// another.
class TestDaZhongDetailsController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // With animations off, showing, hiding and scrolling land at once, so geometry read right
    // after an action is final.
    void initTestCase() { Animations::setEnabled(false); }

    void opensWithBothRatingListsThenTheTheme_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QVariantMap>("themeParam");
        // The theme request carries UserID only when someone is signed in, as the signed-out row's
        // map shows.
        QTest::newRow("signed in") << "3003" << QVariantMap{{"ThemeID", "7101"}, {"UserID", "3003"}};
        QTest::newRow("signed out") << "" << QVariantMap{{"ThemeID", "7101"}};
    }
    void opensWithBothRatingListsThenTheTheme()
    {
        QFETCH(QString, user);
        QFETCH(QVariantMap, themeParam);
        Stage stage(user);
        auto page = stage.openRating("7101");
        QVERIFY(stage.ratingLoaded(page));
        // Two page-1 list requests go out before the theme request, in that order.
        QCOMPARE(stage.envelopes(), (QStringList{"2033", "2033", "2012"}));
        const auto lists = stage.sent("2033");
        // UserType 2 feeds the tab shown first (the teacher tab), UserType 1 the student tab, as
        // the paging tests below confirm. Both ask for page 1 with 20 rows.
        QCOMPARE(lists.at(0).param(),
                 (QVariantMap{
                     {"ThemeID", "7101"}, {"UserType", "2"}, {"PageIndex", "1"}, {"ShowIndexNum", "20"}}));
        QCOMPARE(lists.at(1).param(),
                 (QVariantMap{
                     {"ThemeID", "7101"}, {"UserType", "1"}, {"PageIndex", "1"}, {"ShowIndexNum", "20"}}));
        QCOMPARE(stage.sent("2012").first().param(), themeParam);
        // The fixture's counts: 3 teacher rows fit on one page, while the student list holds 25,
        // so its page 1 shows 20 and page 2 adds the other 5.
        QCOMPARE(page->teacherButton()->pingfenNumber()->text(), QStringLiteral("3"));
        QCOMPARE(page->studentButton()->pingfenNumber()->text(), QStringLiteral("25"));
        QCOMPARE(page->teacherButton()->pingfenTitle()->text(), QStringLiteral("评分老师"));
        QCOMPARE(page->studentButton()->pingfenTitle()->text(), QStringLiteral("评分学生"));
        QCOMPARE(page->headView()->lbl_name()->text(), QStringLiteral("周同学"));
        QCOMPARE(page->daZhongTable()->numberOfRows(0), 3);
        // The tabs rest right under the header, the rows under the tabs.
        MyTableview *table = page->daZhongTable();
        // The tab bar's top sits exactly at the header's height inside the table content.
        QCOMPARE(page->teacherButton()->y(), page->headView()->height());
        auto *first = qobject_cast<DaZhongCell *>(table->cellForRow(IndexPath(0, 0)));
        QVERIFY(first);
        QCOMPARE(first->lbl_UserNameText()->text(), QStringLiteral("王建国"));
        // The first row starts one tab bar (50 high) below the header.
        QCOMPARE(first->y(), page->headView()->height() + 50);
    }

    void scoresByTheInput_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariantMap>("sent"); // empty: nothing goes out
        QTest::addColumn<QString>("toast");
        const QVariantMap hundred{
            {"ThemeID", "7101"}, {"Meanscore", "100"}, {"UserID", "3003"}, {"ToUserID", "2002"}};
        // A valid score sends UserID as the rater and ToUserID as the theme's author (2002).
        QTest::newRow("100") << "3003"
                             << "100" << hundred << "您已评分成功!";
        // The typed text is sent as it stands, with no rounding or reformatting.
        QTest::newRow("9.5 as typed") << "3003"
                                      << "9.5"
                                      << QVariantMap{{"ThemeID", "7101"},
                                                     {"Meanscore", "9.5"},
                                                     {"UserID", "3003"},
                                                     {"ToUserID", "2002"}}
                                      << "您已评分成功!";
        QTest::newRow("0") << "3003"
                           << "0"
                           << QVariantMap{{"ThemeID", "7101"},
                                          {"Meanscore", "0"},
                                          {"UserID", "3003"},
                                          {"ToUserID", "2002"}}
                           << "您已评分成功!";
        // The author may score their own theme, and UserID then equals ToUserID.
        QTest::newRow("the author") << "2002"
                                    << "90"
                                    << QVariantMap{{"ThemeID", "7101"},
                                                   {"Meanscore", "90"},
                                                   {"UserID", "2002"},
                                                   {"ToUserID", "2002"}}
                                    << "您已评分成功!";
        // Scores over 100 send nothing and show only the over-100 toast.
        QTest::newRow("101") << "3003"
                             << "101" << QVariantMap() << "分数不能超过100分!";
        QTest::newRow("999") << "3003"
                             << "999" << QVariantMap() << "分数不能超过100分!";
        // An empty field and a lone dot send nothing and show no toast.
        QTest::newRow("empty") << "3003"
                               << "" << QVariantMap() << "";
        QTest::newRow("a dot") << "3003"
                               << "." << QVariantMap() << "";
    }
    void scoresByTheInput()
    {
        QFETCH(QString, user);
        QFETCH(QString, typed);
        QFETCH(QVariantMap, sent);
        QFETCH(QString, toast);
        Stage stage(user);
        auto page = stage.openRating("7101");
        QVERIFY(stage.ratingLoaded(page));
        rateWith(stage, page, typed);
        // The input closes whether or not the score was accepted.
        QTRY_VERIFY(!page->pingFenView()->isVisible());
        if (sent.isEmpty()) {
            // Waits 300 ms to make sure no late request of any kind appears.
            QVERIFY(noEnvelopeWithin(stage, 300));
            QCOMPARE(stage.sent("2030").size(), 0);
        } else {
            QTRY_COMPARE(stage.sent("2030").size(), 1);
            QCOMPARE(stage.sent("2030").first().param(), sent);
            // The theme is fetched again, the rating lists are not.
            QTRY_COMPARE(stage.sent("2012").size(), 2);
            QCOMPARE(stage.sent("2033").size(), 2);
        }
        if (toast.isEmpty())
            QVERIFY(stage.toasts().isEmpty());
        else
            QTRY_VERIFY(stage.toasts().contains(toast));
    }

    void aSecondScoreWhileTheFirstIsOutSendsNothing()
    {
        Stage stage("3003");
        auto page = stage.openRating("7101");
        QVERIFY(stage.ratingLoaded(page));
        // The score is answered 1.5 s late: the input is opened and sent again meanwhile.
        stage.fixture.server().setSlowDelay(1500);
        stage.fixture.server().setFault(QStringLiteral("2030"), LocalServer::Fault::Slow);
        rateWith(stage, page, "80");
        // Waits for the first score to reach the server before the second try.
        QTRY_COMPARE(stage.sent("2030").size(), 1);
        QTRY_VERIFY(!page->pingFenView()->isVisible());
        rateWith(stage, page, "80");
        // A 5 s timeout covers the 1.5 s delay on the first reply.
        QTRY_VERIFY_WITH_TIMEOUT(stage.toasts().contains(QStringLiteral("您已评分成功!")), 5000);
        // Only one score request ever goes out: the second send while the first is pending is
        // dropped.
        QVERIFY(Waits::holdsFor(300, [&] { return stage.sent("2030").size() == 1; }));
    }

    void showingTheInputAgainEmptiesItAndTheDimmedAreaSendsNothing()
    {
        Stage stage("3003");
        auto page = stage.openRating("7101");
        QVERIFY(stage.ratingLoaded(page));
        Touch::tapAt(stage.window.get(), Touch::windowPoint(page->detailsBottomButton()->icon_Two()));
        QTRY_VERIFY(page->pingFenView()->isVisible());
        QLineEdit *field = page->pingFenView()->pingFenTextField();
        // After "88" the field holds two characters, so only one more fits.
        QVERIFY(Touch::type(field, "88"));
        Touch::type(field, "77"); // a fourth character is refused
        // Of the second "77", the first 7 fills the third place and the second 7 is refused: "88"
        // + "7" = "887".
        QCOMPARE(field->text(), QStringLiteral("887"));
        // A point in the dimmed area above the bar, which closes the input without sending.
        Touch::tapAt(stage.window.get(), QPoint(187, 150));
        QTRY_VERIFY(!page->pingFenView()->isVisible());
        QVERIFY(noEnvelopeWithin(stage, 300));
        Touch::tapAt(stage.window.get(), Touch::windowPoint(page->detailsBottomButton()->icon_Two()));
        QTRY_VERIFY(page->pingFenView()->isVisible());
        // The same field object reopens empty: the text typed before is cleared on showing.
        QCOMPARE(field->text(), QString());
    }

    void scoreKeysTypeOnTheDecimalPadAndReachNothingBelow_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::newRow("375") << 375.0;
        QTest::newRow("320") << 320.0;
    }
    // The score input asks for a decimal pad; its keys type into the field and nothing under
    // the keyboard (the dimmed area that closes the input, the bar's like button) gets the taps.
    void scoreKeysTypeOnTheDecimalPadAndReachNothingBelow()
    {
        QFETCH(qreal, width);
        // The second argument is the screen width.
        Stage stage("3003", width);
        auto page = stage.openRating("7101");
        QVERIFY(stage.ratingLoaded(page));
        Touch::tapAt(stage.window.get(), Touch::windowPoint(page->detailsBottomButton()->icon_Two()));
        QTRY_VERIFY(page->pingFenView()->isVisible());
        SoftKeyboard *keyboard = stage.window->softKeyboard();
        QTRY_VERIFY(keyboard->isShown());
        QCOMPARE(keyboard->layout(), SoftKeyboard::Layout::DecimalPad);
        // Counts envelopes before the key taps, so any request a tap caused would show.
        const qsizetype before = stage.envelopes().size();
        // Each label is tapped on the on-screen keyboard. The failure message names the key that
        // could not be found.
        for (const QString label : {QStringLiteral("9"), QStringLiteral("."), QStringLiteral("5")})
            QVERIFY2(Touch::tapKey(stage.window.get(), label), qPrintable(label));
        QCOMPARE(page->pingFenView()->pingFenTextField()->text(), QStringLiteral("9.5"));
        QVERIFY(page->pingFenView()->isVisible());
        QVERIFY(noEnvelopeWithin(stage, 300));
        // The key taps sent nothing, so none reached the dimmed area or the like button below the
        // keyboard.
        QCOMPARE(stage.envelopes().size(), before);
        QVERIFY(Touch::tap(page->pingFenView()->faSongButton()));
        QTRY_COMPARE(stage.sent("2030").size(), 1);
        QCOMPARE(stage.sent("2030").first().param().value("Meanscore").toString(), QStringLiteral("9.5"));
        // 2006 is what the like button sends (see the like test), so none of the taps reached it.
        QCOMPARE(stage.sent("2006").size(), 0);
    }

    void alreadyScoredThemeRefusesTheRateButton()
    {
        Stage stage("3003");
        // Theme 7102 is one this user has already scored: the rate button refuses it.
        auto page = stage.openRating("7102");
        QVERIFY(stage.ratingLoaded(page));
        const int before = int(stage.envelopes().size());
        Touch::tapAt(stage.window.get(), Touch::windowPoint(page->detailsBottomButton()->icon_Two()));
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("该主题已经评分")));
        QVERIFY(!page->pingFenView()->isVisible());
        // Refusing sends no request.
        QVERIFY(noEnvelopeWithin(stage, 300));
        QCOMPARE(stage.envelopes().size(), before);
    }

    void rateWithoutSignInOpensSignIn()
    {
        // Braces are needed: Stage stage(QString()) would declare a function, not build a
        // signed-out stage.
        Stage stage{QString()};
        auto page = stage.openRating("7101");
        QVERIFY(stage.ratingLoaded(page));
        Touch::tapAt(stage.window.get(), Touch::windowPoint(page->detailsBottomButton()->icon_Two()));
        // Rating while signed out presents a controller over the navigation stack instead of
        // opening the input.
        QTRY_VERIFY(stage.nav->presentedViewController() != nullptr);
        QVERIFY(!page->pingFenView()->isVisible());
        QVERIFY(noEnvelopeWithin(stage, 200));
    }

    void openedToRateShowsTheInputBeforeTheTheme()
    {
        Stage stage("3003");
        stage.fixture.server().setSlowDelay(1500);
        // The theme reply is held back, so the input shows while the page still lacks its theme.
        stage.fixture.server().setFault(QStringLiteral("2012"), LocalServer::Fault::Slow);
        // Opened by a row's "评分" on an already-scored theme: no "IsScored" test here.
        auto page = stage.openRating("7102", true);
        QTRY_VERIFY(page->pingFenView()->isVisible());
        // The tab buttons do not exist until loading has finished.
        QVERIFY(!page->teacherButton());
        QVERIFY(Touch::type(page->pingFenView()->pingFenTextField(), "80"));
        QVERIFY(Touch::tap(page->pingFenView()->faSongButton()));
        QTRY_COMPARE(stage.sent("2030").size(), 1);
        // No theme yet: no author to send.
        QCOMPARE(stage.sent("2030").first().param(),
                 (QVariantMap{{"ThemeID", "7102"}, {"Meanscore", "80"}, {"UserID", "3003"}}));
    }

    void tabsSwitchAtRestChangingOnlyTheRows()
    {
        Stage stage("3003");
        auto page = stage.openRating("7101");
        QVERIFY(stage.ratingLoaded(page));
        MyTableview *table = page->daZhongTable();
        // Records the tab's place in the window to prove a switch does not scroll.
        const int tabY = windowY(page->teacherButton());
        QVERIFY(Touch::tap(page->studentButton()));
        // Switching to students shows their page-1 20 rows.
        QTRY_COMPARE(table->numberOfRows(0), 20);
        QVERIFY(!page->isTeacherData());
        QCOMPARE(windowY(page->teacherButton()), tabY);
        // The offset stays at 0: only the rows changed.
        QCOMPARE(table->contentOffset().y(), 0.0);
        QCOMPARE(page->studentButton()->pingfenTitle()->textColor(), pingFenButton::tabSelected);
        QCOMPARE(page->teacherButton()->pingfenTitle()->textColor(), pingFenButton::tabGrey);
        auto *first = qobject_cast<DaZhongCell *>(table->cellForRow(IndexPath(0, 0)));
        QCOMPARE(first->lbl_UserNameText()->text(), QStringLiteral("小雨"));
        Shots::save(stage.window.get(), "rating", "students-at-rest-375");
        QVERIFY(Touch::tap(page->teacherButton()));
        QTRY_COMPARE(table->numberOfRows(0), 3);
        QCOMPARE(windowY(page->teacherButton()), tabY);
        // No request on a switch.
        QCOMPARE(stage.sent("2033").size(), 2);
    }

    void tabsPinAtTheTopAndSwitchFromTheFirstRow()
    {
        Stage stage("3003");
        auto page = stage.openRating("7101");
        QVERIFY(stage.ratingLoaded(page));
        MyTableview *table = page->daZhongTable();
        QVERIFY(Touch::tap(page->studentButton()));
        QTRY_COMPARE(table->numberOfRows(0), 20);
        const int tableTop = windowY(table);
        const qreal header = page->headView()->height();
        // Scroll the header away and further into the rows.
        for (int k = 0; k < 8 && table->contentOffset().y() < header + 200; ++k)
            dragUp(stage, table, 250);
        QVERIFY(table->contentOffset().y() >= header + 200);
        // Scrolled this far, both tabs pin to the table's top edge in the window.
        QCOMPARE(windowY(page->teacherButton()), tableTop);
        QCOMPARE(windowY(page->studentButton()), tableTop);
        // The divider sits 5 below the tabs' top, as its geometry in rowsAndTabsAt320 shows.
        QCOMPARE(windowY(page->centerLine()), tableTop + 5);
        Shots::save(stage.window.get(), "rating", "pinned-375");
        // The pinned bar receives the tap, not the row under it.
        Touch::tapAt(stage.window.get(), Touch::windowPoint(page->teacherButton(), QPoint(90, 25)));
        QTRY_VERIFY(page->isTeacherData());
        QCOMPARE(windowY(page->teacherButton()), tableTop);
        // The switch scrolls to the header's height: the bar stays pinned and the new tab's rows
        // start from its first row.
        QCOMPARE(table->contentOffset().y(), header);
        // The other tab from its first row, right under the bar.
        auto *first = qobject_cast<DaZhongCell *>(table->cellForRow(IndexPath(0, 0)));
        QVERIFY(first);
        // The first row sits right under the 50-high pinned bar.
        QCOMPARE(windowY(first), tableTop + 50);
        QCOMPARE(first->lbl_UserNameText()->text(), QStringLiteral("王建国"));
        // Scrolling back down lets the bar rest under the header again.
        table->setContentOffset({0, 0});
        // With the offset back at 0 the bar returns under the header, whose height is truncated to
        // an int to match y().
        QCOMPARE(page->teacherButton()->y(), int(header));
    }

    void pagingFollowsTheFooterRule()
    {
        Stage stage("3003");
        // Theme 7102's teacher list fills a whole page of 20 rows, so the footer offers more.
        auto page = stage.openRating("7102");
        QVERIFY(stage.ratingLoaded(page));
        MyTableview *table = page->daZhongTable();
        QCOMPARE(table->numberOfRows(0), 20);
        QTRY_VERIFY(!table->refreshFooter()->isHidden());
        // Pull past the end until page 2 is asked.
        pullUntilAsked(stage, table, 12, [&] { dragUp(stage, table, 400); });
        QCOMPARE(stage.sent("2033").size(), 3);
        QCOMPARE(stage.sent("2033").last().param().value("PageIndex").toString(), QStringLiteral("2"));
        // The request for page 2 belongs to the tab in view, teacher here, so UserType is 2.
        QCOMPARE(stage.sent("2033").last().param().value("UserType").toString(), QStringLiteral("2"));
        QTRY_VERIFY(!table->IsFooterRefresh());
        // An empty page 2 keeps the 20 rows and hides the footer.
        QCOMPARE(table->numberOfRows(0), 20);
        QTRY_VERIFY(table->refreshFooter()->isHidden());
        // The teacher tab's page number moves to 2 even though the page came back empty.
        QCOMPARE(page->pageIndex(true), 2);
    }

    void secondPageAddsToTheStudentTab()
    {
        Stage stage("3003");
        auto page = stage.openRating("7101");
        QVERIFY(stage.ratingLoaded(page));
        MyTableview *table = page->daZhongTable();
        // Three teacher rows: no footer.
        QVERIFY(table->refreshFooter()->isHidden());
        QVERIFY(Touch::tap(page->studentButton()));
        // The student tab's 20 rows fill a whole page, so its footer appears.
        QTRY_VERIFY(!table->refreshFooter()->isHidden());
        pullUntilAsked(stage, table, 12, [&] { dragUp(stage, table, 400); });
        QCOMPARE(stage.sent("2033").last().param(),
                 (QVariantMap{
                     {"ThemeID", "7101"}, {"UserType", "1"}, {"PageIndex", "2"}, {"ShowIndexNum", "20"}}));
        // Page 2 adds the remaining 5 rows: 20 + 5 = 25, the full count, so the footer hides.
        QTRY_COMPARE(table->numberOfRows(0), 25);
        QTRY_VERIFY(table->refreshFooter()->isHidden());
        // The teacher tab kept its own rows and page.
        QCOMPARE(page->rowCount(true), 3);
        QCOMPARE(page->pageIndex(true), 1);
    }

    void emptyFirstPageKeepsTheRowsButShowsTheNewCount()
    {
        Stage stage("3003");
        auto page = stage.openRating("7101");
        QVERIFY(stage.ratingLoaded(page));
        // From here on every 2033 reply reports a count of 7 with an empty list.
        stage.fixture.server().setReply(
            QStringLiteral("2033"),
            QVariantMap{{"Code", "10000"}, {"Value", R"({"Count": "7", "UserList": []})"}});
        MyTableview *table = page->daZhongTable();
        // Starts 40 points below the table's top, and the drag pulls down 250 points to start the
        // header refresh.
        const QPoint from = Touch::windowPoint(table, QPoint(table->width() / 2, 40));
        pullUntilAsked(stage, table, 5,
                       [&] { Touch::drag(stage.window.get(), from, from + QPoint(0, 250), 12, 16); });
        QCOMPARE(stage.sent("2033").size(), 3);
        // A pull from the top asks again for page 1 of the tab in view.
        QCOMPARE(stage.sent("2033").last().param().value("PageIndex").toString(), QStringLiteral("1"));
        QTRY_COMPARE(page->teacherButton()->pingfenNumber()->text(), QStringLiteral("7"));
        // The empty list does not clear the 3 rows already shown, though the count above it now
        // reads 7.
        QCOMPARE(table->numberOfRows(0), 3);
        QTRY_VERIFY(!table->IsHeaderRefresh());
    }

    void rowsAndTabsAt320()
    {
        Stage stage("3003", 320);
        auto page = stage.openRating("7101");
        QVERIFY(stage.ratingLoaded(page));
        MyTableview *table = page->daZhongTable();
        // At 320 the table takes the full width.
        QCOMPARE(table->width(), 320);
        auto *cell = qobject_cast<DaZhongCell *>(table->cellForRow(IndexPath(0, 0)));
        // Row layout at 320: the name label is 210 wide and the score starts at x 260.
        QCOMPARE(cell->lbl_UserNameText()->width(), 210);
        QCOMPARE(cell->lbl_Fraction()->x(), 260);
        QCOMPARE(cell->height(), int(table->rowHeight()));
        pingFenButton *tab = page->studentButton();
        // Each tab takes half of 320, so the student tab starts at 160.
        QCOMPARE(tab->geometry().size(), QSize(160, 50));
        QCOMPARE(tab->x(), 160);
        QCOMPARE(tab->pingfenTitle()->geometry(), QRect(0, 5, 160, 20));
        QCOMPARE(tab->pingfenNumber()->geometry(), QRect(0, 25, 160, 20));
        QCOMPARE(tab->pingfenLine()->geometry(), QRect(0, 49, 160, 1));
        // The 1-wide divider sits between the tabs, 5 below their top and 40 high.
        QCOMPARE(page->centerLine()->geometry(), QRect(160, tab->y() + 5, 1, 40));
    }

    void looksAt375And320_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::newRow("375") << 375.0;
        QTest::newRow("320") << 320.0;
    }
    void looksAt375And320()
    {
        QFETCH(qreal, width);
        const int w = int(width);
        Stage stage("3003", width);
        auto page = stage.openRating("7101");
        QVERIFY(stage.ratingLoaded(page));
        // Screenshots are named by width, so both rows write separate files.
        Shots::save(stage.window.get(), "rating", QStringLiteral("teachers-%1").arg(w));
        QVERIFY(Touch::tap(page->studentButton()));
        QTRY_COMPARE(page->daZhongTable()->numberOfRows(0), 20);
        Shots::save(stage.window.get(), "rating", QStringLiteral("students-%1").arg(w));
        MyTableview *table = page->daZhongTable();
        // Up to 6 drags, until the header and 100 more points have scrolled off and the tabs are
        // pinned.
        for (int k = 0; k < 6 && table->contentOffset().y() < page->headView()->height() + 100; ++k)
            dragUp(stage, table, 250);
        QCOMPARE(windowY(page->teacherButton()), windowY(table));
        Shots::save(stage.window.get(), "rating", QStringLiteral("students-pinned-%1").arg(w));
        // The last shot is taken with the score input open and text typed over the pinned table.
        Touch::tapAt(stage.window.get(), Touch::windowPoint(page->detailsBottomButton()->icon_Two()));
        QTRY_VERIFY(page->pingFenView()->isVisible());
        QVERIFY(Touch::type(page->pingFenView()->pingFenTextField(), "95"));
        Shots::save(stage.window.get(), "rating", QStringLiteral("input-%1").arg(w));
    }

    void likeCountsFromWhateverTheThemeSaid()
    {
        Stage stage("3003");
        auto page = stage.openRating("7103");
        QVERIFY(stage.ratingLoaded(page));
        Touch::tapAt(stage.window.get(), Touch::windowPoint(page->detailsBottomButton()->icon_One()));
        // After the tap on the bar's first icon, the header's like count reads 1.
        QTRY_COMPARE(page->headView()->lbl_zambiaCount()->text(), QStringLiteral("1"));
        QCOMPARE(stage.sent("2006").first().param(), (QVariantMap{{"ThemeID", "7103"}, {"UserID", "3003"}}));
        // The like icon takes the liked colour (233, 112, 122).
        QCOMPARE(page->detailsBottomButton()->icon_One()->lbl_icon()->textColor(), QColor(233, 112, 122));
    }

    void sharePanelByOwnershipAndCollection_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QStringList>("titles");
        // The author's panel offers delete, everyone else's offers report, and a collected theme
        // shows its collected title. Titles are compared exactly, trailing newlines included.
        QTest::newRow("author") << "2002"
                                << "7101" << QStringList{"收藏", "删除\n"};
        QTest::newRow("someone else") << "3003"
                                      << "7101" << QStringList{"收藏", "举报\n"};
        QTest::newRow("collected") << "3003"
                                   << "7103" << QStringList{"已收藏\n", "举报\n"};
    }
    void sharePanelByOwnershipAndCollection()
    {
        QFETCH(QString, user);
        QFETCH(QString, theme);
        QFETCH(QStringList, titles);
        Stage stage(user);
        auto page = stage.openRating(theme);
        QVERIFY(stage.ratingLoaded(page));
        QVERIFY(stage.openSharePanel(page));
        QCOMPARE(stage.shareView()->functionListArrTitle(), titles);
    }

    void collectFromThePanel()
    {
        Stage stage("3003");
        auto page = stage.openRating("7101");
        QVERIFY(stage.ratingLoaded(page));
        QVERIFY(stage.openSharePanel(page));
        // The first panel function collects the theme.
        QVERIFY(stage.tapPanelFunction(0));
        QTRY_COMPARE(stage.sent("2008").size(), 1);
        QCOMPARE(stage.sent("2008").first().param(), (QVariantMap{{"ThemeID", "7101"}, {"UserID", "3003"}}));
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("已收藏")));
        QTRY_VERIFY(!stage.shareView()->isVisible());
        // Waits until no toast is on screen before tapping the bar button again.
        QTRY_VERIFY(stage.shownToasts().isEmpty());
        QVERIFY(Touch::tap(page->rightBarButton()));
        QTRY_VERIFY(stage.shareView()->isVisible());
        // Reopened, the panel's first title now reads as collected.
        QCOMPARE(stage.shareView()->functionListArrTitle().first(), QStringLiteral("已收藏\n"));
    }

    void deleteByTheAuthorRunsTheBlockAndPops_data()
    {
        QTest::addColumn<bool>("withBlock");
        QTest::newRow("with a deletion block") << true;
        QTest::newRow("without one") << false;
    }
    void deleteByTheAuthorRunsTheBlockAndPops()
    {
        QFETCH(bool, withBlock);
        Stage stage("2002");
        bool deleted = false;
        // The third argument is an optional deletion callback. An empty std::function tests the
        // page without one.
        auto page = stage.openRating("7101", false,
                                     withBlock ? std::function<void()>([&] { deleted = true; })
                                               : std::function<void()>());
        QVERIFY(stage.ratingLoaded(page));
        QVERIFY(stage.openSharePanel(page));
        // For the author the second panel function is delete, and it asks first in an alert.
        QVERIFY(stage.tapPanelFunction(1));
        QTRY_VERIFY(stage.alert(QStringLiteral("确定删除该主题?")));
        // Button 0 of the alert confirms the delete.
        QVERIFY(Touch::tap(stage.alert(QStringLiteral("确定删除该主题?"))->buttonAtIndex(0)));
        QTRY_COMPARE(stage.sent("2017").size(), 1);
        QCOMPARE(stage.sent("2017").first().param(), (QVariantMap{{"ThemeID", "7101"}, {"UserID", "2002"}}));
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("已删除")));
        // After the delete the page pops back to the host controller.
        QTRY_COMPARE(stage.nav->topViewController(), stage.host);
        // The callback runs only when one was given, and its absence does not stop the pop.
        QCOMPARE(deleted, withBlock);
    }

    void videoCoverPlaysTheClip()
    {
        Stage stage("3003");
        auto page = stage.openRating("7102");
        QVERIFY(stage.ratingLoaded(page));
        // On theme 7102 the header picture is a video cover, so a tap sends a 4120 request for its
        // video id.
        QVERIFY(Touch::tap(page->headView()->img_pictureBtn()));
        QTRY_COMPARE(stage.sent("4120").size(), 1);
        QCOMPARE(stage.sent("4120").first().param(), (QVariantMap{{"VideoID", "9504"}}));
    }

    void headerPictureOpensTheViewer()
    {
        Stage stage("3003");
        auto page = stage.openRating("7101");
        QVERIFY(stage.ratingLoaded(page));
        QVERIFY(Touch::tap(page->headView()->img_pictureBtn()));
        PhotoBrowser *browser = nullptr;
        // Assigns inside the condition so the browser found is kept for the checks below.
        QTRY_VERIFY((browser = stage.window->findChild<PhotoBrowser *>()) != nullptr);
        QCOMPARE(browser->count(), 1);
        // The viewer gets the single large image of the header picture, and opening it sends no
        // request.
        QVERIFY(browser->items().first().address.endsWith(QStringLiteral("/media/paint-3-large.jpg")));
        QVERIFY(noEnvelopeWithin(stage, 200));
    }

    void headerHeadAndNameOpenTheAuthorsPage_data()
    {
        QTest::addColumn<bool>("name");
        QTest::newRow("head") << false;
        QTest::newRow("name") << true;
    }
    void headerHeadAndNameOpenTheAuthorsPage()
    {
        QFETCH(bool, name);
        Stage stage("3003");
        auto page = stage.openRating("7101");
        QVERIFY(stage.ratingLoaded(page));
        ThemeHeadView *head = page->headView();
        // The cast gives both branches of the conditional the common type QWidget *.
        QVERIFY(Touch::tap(name ? static_cast<QWidget *>(head->lbl_nameBtn()) : head->img_head()));
        QTRY_VERIFY(stage.nav->topViewController() != page);
        auto *author = qobject_cast<PersonalHomepageController *>(stage.nav->topViewController());
        QVERIFY(author);
        // The author page gets the author's name and id from the loaded theme and opens without a
        // request.
        QCOMPARE(author->UserName(), QStringLiteral("周同学"));
        QCOMPARE(author->userid(), QStringLiteral("2002"));
        QVERIFY(noEnvelopeWithin(stage, 200));
    }

    void lateRepliesAfterThePopChangeNothing()
    {
        Stage stage("3003");
        stage.fixture.server().setSlowDelay(400);
        // The list replies are held 400 ms so the page can be popped while both are still pending.
        stage.fixture.server().setFault(QStringLiteral("2033"), LocalServer::Fault::Slow);
        auto page = stage.openRating("7101");
        QTRY_COMPARE(stage.sent("2033").size(), 2);
        stage.nav->popViewController(false);
        // page is a guarded pointer that turns null once the controller is destroyed.
        QTRY_VERIFY(page.isNull());
        // 800 ms is past the 400 ms delay: the late replies cause no new request.
        QVERIFY(noEnvelopeWithin(stage, 800));
        QVERIFY(stage.toasts().isEmpty());
        // Nothing pushed, presented or popped again because of the late replies.
        QCOMPARE(stage.nav->topViewController(), stage.host);
    }

    void pullEndsAndTheDelayedStepOutlivesNoPage()
    {
        Stage stage("3003");
        auto page = stage.openRating("7101");
        QVERIFY(stage.ratingLoaded(page));
        MyTableview *table = page->daZhongTable();
        const QPoint from = Touch::windowPoint(table, QPoint(table->width() / 2, 40));
        pullUntilAsked(stage, table, 5,
                       [&] { Touch::drag(stage.window.get(), from, from + QPoint(0, 250), 12, 16); });
        // The pull has ended, but the page still has a delayed step to run.
        QTRY_VERIFY(!table->IsHeaderRefresh());
        // The 0.3 s step is still to come; the page goes first.
        stage.nav->popViewController(false);
        QTRY_VERIFY(page.isNull());
        // The host stays on top for 400 ms, past the 0.3 s step, so that step does nothing with
        // the page gone.
        QVERIFY(Waits::holdsFor(400, [&] { return stage.nav->topViewController() == stage.host; }));
    }
};

QTEST_MAIN(TestDaZhongDetailsController)
#include "tst_dazhongdetailscontroller.moc"
