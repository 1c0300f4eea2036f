/*
 * Drives the nearby-users screen end to end on a ScreenStage, whose fixture records each request
 * by action code. Replies come from a local server that can be slowed, stalled, closed or given a
 * set reply. Delay::fastForward moves time forward, so the radar's minimum, the 15 s limits and
 * the 3 s closes are pinned without real waiting. A search runs in order: a fix sends one 7801
 * with the position, the filter choice sends 7810 for a page, the page waits out the radar, the
 * first card grows in, and a card thrown right sends 3003. init and cleanup wrap every test with
 * the fake location source and a log-capturing message handler.
 */
#include "FakeLocationSource.h"
#include "ScreenStage.h"
#include "Shots.h"
#include "Touch.h"
#include "Transitions.h"
#include "Waits.h"

#include "activities/nearby/KNeighbouringViewController.h"
#include "activities/nearby/NearbyStyle.h"
#include "core/shell/HomeEntryScreens.h"
#include "personal/PersonalHomepageController.h"
#include "platform/location/ReverseGeocoder.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Delay.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TouchLock.h"
#include "platform/ui/ViewTransform.h"

#include <QJsonDocument>
#include <QTest>

#include <malloc.h>

namespace {
// The signed-in user. init stores its profile, every request carries it as UserID, and a page row
// with this ID is the user's own card, which is skipped.
const QString kNearbyUser = QStringLiteral("10086");
// The one fix most tests deliver. The requests carry it as "31.230000" and "121.474000", with
// three places kept and printed to six.
constexpr double kFixLatitude = 31.230416;
constexpr double kFixLongitude = 121.473701;

// A page row holding only what a card needs. Sex 1 and type 1 are fixed, and SubjectID is sent as
// text.
QVariantMap nearbyRow(const QString &id, const QString &name)
{
    return {{QStringLiteral("UserID"), id},
            {QStringLiteral("Name"), name},
            {QStringLiteral("Sex"), 1},
            {QStringLiteral("UserType"), 1},
            {QStringLiteral("SubjectID"), QStringLiteral("5")}};
}

// Wraps rows in the reply envelope. The UserList is not nested but serialised into the Value
// string, so the screen parses JSON twice; a Value that is not JSON fails at that second step.
QVariantMap nearbyPage(const QVariantList &users)
{
    const QVariantMap value{{QStringLiteral("UserList"), users}};
    return {{QStringLiteral("Code"), QStringLiteral("10000")},
            {QStringLiteral("Value"),
             QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact))}};
}

// Log lines of the screen, to check what the nearby list leaves in them.
QStringList &nearbyLog()
{
    // Static, so that the message handler, a captureless lambda, can reach it. init clears it
    // before each test.
    static QStringList lines;
    return lines;
}
} // namespace

// The nearby-users screen opened as the home tab's entry 103 opens it, with a fake location
// source, the reverse-geocoder stand-in and the sample replies (eight users, then four, then none).
class TestKNeighbouringViewController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Without animations, a transition lands at once. leavingWhileTheFirstCardGrowsIn turns
        // them back on for itself.
        Animations::setEnabled(false);
        // Freed memory is filled, so that a step reaching a card already freed reads garbage
        // and fails here rather than by chance.
        mallopt(M_PERTURB, 0xa5);
    }
    void init();
    void cleanup();
    void positionStoredOnceThenFilterSearches_data();
    void positionStoredOnceThenFilterSearches();
    void filterBeforeTheFixWaitsForIt();
    void noUsableFixEndsTheSearch_data();
    void noUsableFixEndsTheSearch();
    void entranceAfterTheRadarsTwoSeconds_data();
    void entranceAfterTheRadarsTwoSeconds();
    void failedSearchTimesOut_data();
    void failedSearchTimesOut();
    void panThresholds_data();
    void panThresholds();
    void likeGlyphFollowsTheDrag();
    void fingerDragThrowsAndFollows();
    void buttonsThrowAndFollow();
    void ownCardAndEmptyPages_data();
    void ownCardAndEmptyPages();
    void throwWhileTheNextPageIsAskedForSendsNoSecond();
    void repeatedPageDroppedButPagingMovesOn();
    void headTapOpensThePersonalPage();
    void pendingPopNeverHitsAnotherScreen();
    void barRestoredAndRadarOnlyWhileSearchingAndShown();
    void leavingWhileTheFirstCardGrowsIn_data();
    void leavingWhileTheFirstCardGrowsIn();
    void looksAt375And320();

private:
    // Takes the screen from the shared entry list and pushes it without a transition. Callers use
    // FakeLocationSource::last() straight after, so the event pass must let the screen's start run
    // first.
    KNeighbouringViewController *open(ScreenStage &stage)
    {
        auto *screen = static_cast<KNeighbouringViewController *>(HomeEntryScreens::shared().nearbyUsers());
        stage.nav->pushViewController(screen, false);
        QCoreApplication::processEvents();
        return screen;
    }
    // QVERIFY returns from the function it is in, so a failed tap ends only this helper; the test
    // records the failure and goes on.
    void choose(KNeighbouringViewController *screen, int tag)
    {
        QVERIFY(Touch::tap(screen->choiceView()->row(tag)));
    }
    // A fix, the filter "查看全部", the first page and the entrance: the stack at rest.
    KNeighbouringViewController *browse(ScreenStage &stage)
    {
        KNeighbouringViewController *screen = open(stage);
        FakeLocationSource::last()->deliver(kFixLatitude, kFixLongitude);
        choose(screen, SDropDownChoices::allTag);
        // QTRY macros end in a plain return, which a function answering a pointer cannot hold,
        // hence the lambdas. pageIndex 2 means the first page is in, since it names the page to
        // ask for next.
        [&] { QTRY_COMPARE(screen->pageIndex(), 2); }();
        // Three seconds cover the radar's minimum and the entrance, after which the top card takes
        // a drag.
        Delay::fastForward(3);
        [&] { QTRY_VERIFY(screen->isDraggable()); }();
        return screen;
    }
    // Where the finger takes hold of the top card.
    static QPoint onCard(KNeighbouringViewController *screen)
    {
        // (40, 250) in card coordinates, mapped into the window, where Touch sends its events.
        return Touch::windowPoint(screen->nameCardView(), QPoint(40, 250));
    }
    // Moves a finger that is down at from + (x, 0) sideways to the offset to, a point at a time as
    // a finger moves. Answers to.
    static int slide(ScreenStage &stage, QPoint from, int x, int to)
    {
        // One point per move, as a real finger goes, so the pan recogniser and the glyphs see
        // every offset. From 12 to -8 is twenty moves, the last landing at -8.
        while (x != to) {
            x += to < x ? -1 : 1;
            Touch::move(stage.window.get(), from + QPoint(x, 0));
        }
        return to;
    }
    // Puts the finger on the top card and slides it through each offset in turn; it stays down.
    // Answers where it is.
    static QPoint holdCard(ScreenStage &stage, KNeighbouringViewController *screen, const QList<int> &offsets)
    {
        // Offsets are measured from the press point, not from each other. {12, -9} goes 12 right,
        // then 21 points back to 9 left.
        const QPoint from = onCard(screen);
        Touch::press(stage.window.get(), from);
        int x = 0;
        for (const int target : offsets)
            x = slide(stage, from, x, target);
        return from + QPoint(x, 0);
    }
    // A short drag to the left that throws the top card away.
    static void throwLeft(ScreenStage &stage, KNeighbouringViewController *screen)
    {
        // Fifteen points left is past the left throw point, which panThresholds puts between 9 and
        // 11.
        const QPoint from = onCard(screen);
        Touch::drag(stage.window.get(), from, from + QPoint(-15, 0));
    }
    static QString shownName(KNeighbouringViewController *screen)
    {
        return screen->nameCardView()->nameLabel()->text();
    }
    static QVariantMap param(const RecordedRequest &request) { return request.param(); }
    // The handler that was in place before init's. It is kept so the new handler can pass each
    // message on and cleanup can put it back.
    static QtMessageHandler s_previous;
};

QtMessageHandler TestKNeighbouringViewController::s_previous = nullptr;

void TestKNeighbouringViewController::init()
{
    // The fake source is installed before any screen asks for a location. The geocoder goes back
    // to its default answer, which a test may have changed with setAnswer.
    FakeLocationSource::install();
    ReverseGeocoder::reset();
    ScreenStage::storeProfile(kNearbyUser);
    nearbyLog().clear();
    // A captureless lambda converts to the function pointer Qt expects. It reaches the log and the
    // previous handler through statics.
    s_previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            nearbyLog().append(text);
            if (s_previous)
                s_previous(type, context, text);
        });
}

void TestKNeighbouringViewController::cleanup()
{
    // Undoes init, so a handler, a location source or a geocoder answer never carries into the
    // next test.
    qInstallMessageHandler(s_previous);
    FakeLocationSource::uninstall();
    ReverseGeocoder::reset();
}

void TestKNeighbouringViewController::positionStoredOnceThenFilterSearches_data()
{
    // Each filter row maps to the Sex value the search sends: girls 2, boys 1, all 0.
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("sex");
    QTest::newRow("只看女生") << int(SDropDownChoices::girlsTag) << "2";
    QTest::newRow("只看男生") << int(SDropDownChoices::boysTag) << "1";
    QTest::newRow("查看全部") << int(SDropDownChoices::allTag) << "0";
}

void TestKNeighbouringViewController::positionStoredOnceThenFilterSearches()
{
    QFETCH(int, tag);
    QFETCH(QString, sex);
    ScreenStage stage(kNearbyUser);
    KNeighbouringViewController *screen = open(stage);
    // The source is already updating on open, before any choice is made.
    QVERIFY(FakeLocationSource::last()->isUpdating());
    FakeLocationSource::last()->deliver(kFixLatitude, kFixLongitude);
    // A second fix a degree away changes nothing. One 7801 goes out and updates stop, so the
    // position is taken only once.
    FakeLocationSource::last()->deliver(kFixLatitude + 1, kFixLongitude);
    QTRY_COMPARE(stage.sent(QStringLiteral("7801")).size(), 1);
    QVERIFY(!FakeLocationSource::last()->isUpdating());
    // The address comes from the reset ReverseGeocoder. coord_type "3" goes with the coordinates
    // in both requests.
    const QVariantMap stored{{QStringLiteral("UserID"), kNearbyUser},
                             {QStringLiteral("address"), QStringLiteral("上海市黄浦区")},
                             {QStringLiteral("longitude"), QStringLiteral("121.474000")},
                             {QStringLiteral("latitude"), QStringLiteral("31.230000")},
                             {QStringLiteral("coord_type"), QStringLiteral("3")}};
    QCOMPARE(param(stage.sent(QStringLiteral("7801")).first()), stored);

    // The choice searches from the stored fix, asking for page 1 with 20 rows.
    choose(screen, tag);
    QTRY_COMPARE(stage.sent(QStringLiteral("7810")).size(), 1);
    const QVariantMap search{{QStringLiteral("UserID"), kNearbyUser},
                             {QStringLiteral("Sex"), sex},
                             {QStringLiteral("longitude"), QStringLiteral("121.474000")},
                             {QStringLiteral("latitude"), QStringLiteral("31.230000")},
                             {QStringLiteral("coord_type"), QStringLiteral("3")},
                             {QStringLiteral("PageIndex"), QStringLiteral("1")},
                             {QStringLiteral("ShowIndexNum"), QStringLiteral("20")}};
    QCOMPARE(param(stage.sent(QStringLiteral("7810")).first()), search);
    QTRY_COMPARE(screen->pageIndex(), 2);
    // The list goes to the log as its code and row count only: no IDs, names or places.
    const QString log = nearbyLog().join(QLatin1Char('\n'));
    QVERIFY2(log.contains(QStringLiteral("8 rows")), qPrintable(log));
    for (const QString &secret : {QStringLiteral("7001"), QStringLiteral("林晓雨"), QStringLiteral("静安区")})
        QVERIFY2(!log.contains(secret), qPrintable(secret));
    // Either 200 ms pass with no new 7801, or the count is already one. The next line pins it at
    // one, so choosing does not store the position again.
    QVERIFY(stage.fixture.nothingSentFor(RequestMatch::action("7801"), 200) ||
            stage.sent(QStringLiteral("7801")).size() == 1);
    QCOMPARE(stage.sent(QStringLiteral("7801")).size(), 1);
}

void TestKNeighbouringViewController::filterBeforeTheFixWaitsForIt()
{
    ScreenStage stage(kNearbyUser);
    ReverseGeocoder::setAnswer(false, {});
    KNeighbouringViewController *screen = open(stage);
    // The choice comes before any fix. The radar runs but neither request goes out, and ten
    // seconds on, still under the 15 s limit, the search waits. The fix then sends 7810 with its
    // latitude.
    choose(screen, SDropDownChoices::girlsTag);
    QVERIFY(screen->radar()->isAnimating());
    QVERIFY(stage.fixture.nothingSentFor(RequestMatch::actions({"7801", "7810"}), 200));
    Delay::fastForward(10);
    FakeLocationSource::last()->deliver(kFixLatitude, kFixLongitude);
    QTRY_COMPARE(stage.sent(QStringLiteral("7810")).size(), 1);
    QCOMPARE(param(stage.sent(QStringLiteral("7810")).first()).value(QStringLiteral("latitude")).toString(),
             QStringLiteral("31.230000"));
    // A failed reverse geocoding stores the position without an address.
    QTRY_COMPARE(stage.sent(QStringLiteral("7801")).size(), 1);
    QVERIFY(!param(stage.sent(QStringLiteral("7801")).first()).contains(QStringLiteral("address")));
}

void TestKNeighbouringViewController::noUsableFixEndsTheSearch_data()
{
    // Four ways to end with no usable fix: a refusal before the choice, a refusal after it, a fix
    // at exactly 0, 0 (which counts as none), and silence.
    QTest::addColumn<QString>("how");
    QTest::newRow("refused before the choice") << "refused-before";
    QTest::newRow("refused after the choice") << "refused-after";
    QTest::newRow("a fix at 0, 0") << "zero";
    QTest::newRow("no fix within 15 s") << "silent";
}

void TestKNeighbouringViewController::noUsableFixEndsTheSearch()
{
    QFETCH(QString, how);
    ScreenStage stage(kNearbyUser);
    KNeighbouringViewController *screen = open(stage);
    if (how == QLatin1String("refused-before"))
        FakeLocationSource::last()->refuse();
    choose(screen, SDropDownChoices::girlsTag);
    if (how == QLatin1String("refused-after"))
        FakeLocationSource::last()->refuse();
    if (how == QLatin1String("zero"))
        FakeLocationSource::last()->deliver(0, 0);
    // Silence is cut off between 14 s and 15.5 s after the choice, and not before.
    if (how == QLatin1String("silent")) {
        Delay::fastForward(14);
        QVERIFY(!stage.toasts().contains(QStringLiteral("定位失败")));
        Delay::fastForward(1.5);
    }
    // Every way ends in the same toast. The radar stops, and the screen stays briefly before
    // popping itself back to the host within 2.1 s, having sent neither request.
    QTRY_VERIFY(stage.toasts().contains(QStringLiteral("定位失败")));
    QVERIFY(!screen->radar()->isAnimating());
    QCOMPARE(stage.nav->topViewController(), screen);
    Delay::fastForward(2.1);
    QTRY_COMPARE(stage.nav->topViewController(), stage.host);
    QVERIFY(stage.sent(QStringLiteral("7801")).isEmpty());
    QVERIFY(stage.sent(QStringLiteral("7810")).isEmpty());
}

void TestKNeighbouringViewController::entranceAfterTheRadarsTwoSeconds_data()
{
    // An early page still waits for the radar. Arriving at 0.5 s or 1.5 s, its buttons come
    // between 2.3 s and 2.6 s; a page at 3 s, already past that, is shown at once.
    QTest::addColumn<double>("arrival");
    QTest::addColumn<double>("entrance");
    QTest::newRow("page at 0.5 s") << 0.5 << 2.5;
    QTest::newRow("page at 1.5 s") << 1.5 << 2.5;
    QTest::newRow("page at 3 s") << 3.0 << 3.0;
}

void TestKNeighbouringViewController::entranceAfterTheRadarsTwoSeconds()
{
    QFETCH(double, arrival);
    QFETCH(double, entrance);
    ScreenStage stage(kNearbyUser);
    // The reply is held 150 ms in real time, so that it lands after the clock has moved to the
    // row's arrival.
    stage.fixture.server().setSlowDelay(150);
    stage.fixture.server().setFault(QStringLiteral("7810"), LocalServer::Fault::Slow);
    KNeighbouringViewController *screen = open(stage);
    FakeLocationSource::last()->deliver(kFixLatitude, kFixLongitude);
    choose(screen, SDropDownChoices::allTag);
    Delay::fastForward(arrival); // the reply is still on its way
    QTRY_COMPARE(screen->pageIndex(), 2);
    // Only for an early page: 0.2 s before the entrance the radar still runs and the buttons do
    // not exist yet, and 0.1 s after, they do.
    if (entrance > arrival) {
        QVERIFY(screen->radar()->isAnimating());
        Delay::fastForward(entrance - arrival - 0.2);
        QVERIFY(!screen->collectingButton());
        Delay::fastForward(0.3);
    }
    // collectingButton is null until the entrance makes it, hence the null check.
    QTRY_VERIFY(screen->collectingButton() && screen->collectingButton()->isVisible());
    QVERIFY(!screen->radar()->isAnimating());
    QCOMPARE(shownName(screen), QStringLiteral("林晓雨"));
    // The copy card, the one under the top card, is shown along with it.
    QVERIFY(screen->nameCardViewCopy()->isVisible());
}

void TestKNeighbouringViewController::failedSearchTimesOut_data()
{
    // The toast comes at the 15 s limit after the choice, whether the failure came at 1 s or at 4
    // s. Either failure counts: a closed connection or a Value that is not JSON. Forwarded to 16
    // s, the toast is already there.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<double>("failureAt");
    QTest::addColumn<double>("toastAt");
    QTest::newRow("transport failure at 4 s") << "close" << 4.0 << 15.0;
    QTest::newRow("transport failure at 16 s") << "close" << 16.0 << 16.0;
    QTest::newRow("Value that is not JSON") << "junk" << 1.0 << 15.0;
}

void TestKNeighbouringViewController::failedSearchTimesOut()
{
    QFETCH(QString, fault);
    QFETCH(double, failureAt);
    QFETCH(double, toastAt);
    ScreenStage stage(kNearbyUser);
    if (fault == QLatin1String("close"))
        stage.fixture.server().setFault(QStringLiteral("7810"), LocalServer::Fault::CloseWithoutReply);
    else
        stage.fixture.server().setReply(QStringLiteral("7810"),
                                        QByteArray(R"({"Code":"10000","Value":"<html>"})"));
    KNeighbouringViewController *screen = open(stage);
    FakeLocationSource::last()->deliver(kFixLatitude, kFixLongitude);
    choose(screen, SDropDownChoices::allTag);
    Delay::fastForward(failureAt);
    // The failure happens in real time, so the reply must be handled before the clock moves again.
    QTRY_VERIFY(Waits::repliesHandled() && !stage.sent(QStringLiteral("7810")).isEmpty());
    QCoreApplication::processEvents();
    // Half a second before the expected time there is no toast, and a tenth after, there is.
    if (toastAt > failureAt) {
        Delay::fastForward(toastAt - failureAt - 0.5);
        QVERIFY(!stage.toasts().contains(QStringLiteral("搜索超时")));
        Delay::fastForward(0.6);
    }
    QTRY_VERIFY(stage.toasts().contains(QStringLiteral("搜索超时")));
    // The radar stops with the toast, and the screen closes itself within 1.1 s.
    QVERIFY(!screen->radar()->isAnimating());
    Delay::fastForward(1.1);
    QTRY_COMPARE(stage.nav->topViewController(), stage.host);
}

void TestKNeighbouringViewController::panThresholds_data()
{
    // The recogniser waits for 10 points of travel, so at -9 the card never moves; once a 12-point
    // wiggle has started it, -9 holds. On release, a card throws past a point between 9 and 11 to
    // the left, but only past one between 29 and 31 to the right. Only a right throw follows the
    // user.
    QTest::addColumn<QList<int>>("path"); // the finger's sideways offsets in turn
    QTest::addColumn<int>("held");        // the card's offset while the finger is down
    QTest::addColumn<bool>("thrown");
    QTest::addColumn<int>("follows");
    QTest::newRow("9 left, under the recogniser's slop") << QList<int>{-9} << 0 << false << 0;
    QTest::newRow("9 left after a wiggle returns") << QList<int>{12, -9} << -9 << false << 0;
    QTest::newRow("11 left throws") << QList<int>{-11} << -11 << true << 0;
    QTest::newRow("29 right returns") << QList<int>{29} << 29 << false << 0;
    QTest::newRow("31 right throws and follows") << QList<int>{31} << 31 << true << 1;
}

void TestKNeighbouringViewController::panThresholds()
{
    QFETCH(QList<int>, path);
    QFETCH(int, held);
    QFETCH(bool, thrown);
    QFETCH(int, follows);
    ScreenStage stage(kNearbyUser);
    KNeighbouringViewController *screen = browse(stage);
    // The card's place at rest, compared against while held and after release.
    const QPoint rest = screen->nameCardView()->pos();
    const QPoint finger = holdCard(stage, screen, path);
    // The card follows the whole travel, the part the recogniser waited for included.
    QCOMPARE(screen->nameCardView()->pos(), rest + QPoint(held, 0));
    // The button is disabled only while the card is away from rest.
    QCOMPARE(screen->collectingButton()->isEnabled(), held == 0);
    Touch::release(stage.window.get(), finger);
    // Thrown or sent back, the top card ends at rest with its glyph cleared; after a throw it
    // shows the second user.
    QTRY_VERIFY(screen->isDraggable() && screen->collectingButton()->isEnabled());
    QCOMPARE(screen->nameCardView()->pos(), rest);
    QCOMPARE(KNeighbouringViewController::glyphOpacity(screen->likeLabel()), 0.0);
    QCOMPARE(shownName(screen), thrown ? QStringLiteral("周子航") : QStringLiteral("林晓雨"));
    // For 200 ms, no 3003 beyond the expected count arrives. A single throw asks for no second
    // page.
    QVERIFY(Waits::holdsFor(200, [&] { return stage.sent(QStringLiteral("3003")).size() <= follows; }));
    QCOMPARE(stage.sent(QStringLiteral("3003")).size(), follows);
    if (follows)
        QCOMPARE(param(stage.sent(QStringLiteral("3003")).first()),
                 QVariantMap({{QStringLiteral("UserID"), kNearbyUser},
                              {QStringLiteral("AttUserID"), QStringLiteral("7001")}}));
    QCOMPARE(stage.sent(QStringLiteral("7810")).size(), 1);
}

void TestKNeighbouringViewController::likeGlyphFollowsTheDrag()
{
    ScreenStage stage(kNearbyUser);
    KNeighbouringViewController *screen = browse(stage);
    // The card is live before the drag. At 12 points right, the like glyph shows at 0.6 and the
    // ignore glyph not at all.
    QVERIFY(!screen->nameCardView()->isFrozen());
    const QPoint from = onCard(screen);
    holdCard(stage, screen, {12});
    // Live only at rest: dragged, the card is a picture of itself.
    QVERIFY(screen->nameCardView()->isFrozen());
    QCOMPARE(KNeighbouringViewController::glyphOpacity(screen->likeLabel()), 0.6);
    QCOMPARE(KNeighbouringViewController::glyphOpacity(screen->ignoreLabel()), 0.0);
    // Twenty points back to the left: the other glyph in full.
    int x = slide(stage, from, 12, -8);
    QCOMPARE(KNeighbouringViewController::glyphOpacity(screen->likeLabel()), 0.0);
    QCOMPARE(KNeighbouringViewController::glyphOpacity(screen->ignoreLabel()), 1.0);
    // Back to 2 right before release, which is too short to throw, so the first user stays and the
    // card is live again.
    x = slide(stage, from, x, 2);
    Touch::release(stage.window.get(), from + QPoint(x, 0));
    QTRY_VERIFY(screen->isDraggable());
    QCOMPARE(KNeighbouringViewController::glyphOpacity(screen->ignoreLabel()), 0.0);
    QCOMPARE(shownName(screen), QStringLiteral("林晓雨"));
    QVERIFY(!screen->nameCardView()->isFrozen());
}

void TestKNeighbouringViewController::fingerDragThrowsAndFollows()
{
    ScreenStage stage(kNearbyUser);
    KNeighbouringViewController *screen = browse(stage);
    const QPoint from = onCard(screen);
    // 35 points of finger travel, the recogniser's first 10 included, throw the card right.
    Touch::drag(stage.window.get(), from, from + QPoint(35, 0));
    // The follow goes out for the thrown card's user, 7001, the first row on the page.
    QTRY_COMPARE(stage.sent(QStringLiteral("3003")).size(), 1);
    QCOMPARE(param(stage.sent(QStringLiteral("3003")).first()).value(QStringLiteral("AttUserID")).toString(),
             QStringLiteral("7001"));
    QTRY_COMPARE(shownName(screen), QStringLiteral("周子航"));
    // 25 points right only bring it back.
    Touch::drag(stage.window.get(), from, from + QPoint(25, 0));
    // No second follow arrives within 200 ms, and the shown user stays the same.
    QVERIFY(Waits::holdsFor(200, [&] { return stage.sent(QStringLiteral("3003")).size() == 1; }));
    QCOMPARE(shownName(screen), QStringLiteral("周子航"));
}

void TestKNeighbouringViewController::buttonsThrowAndFollow()
{
    ScreenStage stage(kNearbyUser);
    KNeighbouringViewController *screen = browse(stage);
    // The collecting button throws right and follows, while the delete button below throws without
    // following.
    QVERIFY(Touch::tap(screen->collectingButton()));
    QTRY_COMPARE(stage.sent(QStringLiteral("3003")).size(), 1);
    QCOMPARE(param(stage.sent(QStringLiteral("3003")).first()).value(QStringLiteral("AttUserID")).toString(),
             QStringLiteral("7001"));
    QTRY_COMPARE(shownName(screen), QStringLiteral("周子航"));
    // The signed-in user (third on the page) is skipped on the way.
    QVERIFY(Touch::tap(screen->deleteButton()));
    QTRY_COMPARE(shownName(screen), QStringLiteral("陈老师"));
    // A followed user carries the mark, and can be followed again.
    QVERIFY(screen->nameCardView()->loveLabel()->isVisibleTo(screen->nameCardView()));
    QVERIFY(Touch::tap(screen->collectingButton()));
    // The second follow names 7004, and the page is never asked for again.
    QTRY_COMPARE(stage.sent(QStringLiteral("3003")).size(), 2);
    QCOMPARE(param(stage.sent(QStringLiteral("3003")).last()).value(QStringLiteral("AttUserID")).toString(),
             QStringLiteral("7004"));
    QCOMPARE(stage.sent(QStringLiteral("7810")).size(), 1);
}

void TestKNeighbouringViewController::ownCardAndEmptyPages_data()
{
    // The screen's own user as the first row is skipped. Alone, it leaves no card and the
    // no-results toast, and an empty page brings only its own toast.
    QTest::addColumn<QVariantList>("firstPage");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("toasts");
    QTest::newRow("own card first") << QVariantList{nearbyRow(kNearbyUser, QStringLiteral("我")),
                                                    nearbyRow(QStringLiteral("8002"),
                                                              QStringLiteral("沈一帆"))}
                                    << QStringLiteral("沈一帆") << QStringList();
    QTest::newRow("only the own card") << QVariantList{nearbyRow(kNearbyUser, QStringLiteral("我"))}
                                       << QString() << QStringList{QStringLiteral("没有搜索到艺友")};
    QTest::newRow("empty first page")
        << QVariantList() << QString()
        // The page's end is told, then its emptiness, which takes the first toast's place.
        << QStringList{QStringLiteral("没有数据")};
}

void TestKNeighbouringViewController::ownCardAndEmptyPages()
{
    QFETCH(QVariantList, firstPage);
    QFETCH(QString, shown);
    QFETCH(QStringList, toasts);
    ScreenStage stage(kNearbyUser);
    // The reply is set before the search, so it answers the first 7810.
    stage.fixture.server().setReply(QStringLiteral("7810"), nearbyPage(firstPage));
    KNeighbouringViewController *screen = open(stage);
    FakeLocationSource::last()->deliver(kFixLatitude, kFixLongitude);
    choose(screen, SDropDownChoices::allTag);
    QTRY_COMPARE(screen->pageIndex(), 2);
    // Past the radar's minimum, a shown row must now be draggable.
    Delay::fastForward(2.1);
    if (!shown.isEmpty()) {
        QTRY_VERIFY(screen->isDraggable());
        QCOMPARE(shownName(screen), shown);
        return;
    }
    // Both end 3 s after the choice: 1 s after the own card's entrance, 3 s after an empty page.
    QTRY_COMPARE(stage.toasts(), toasts);
    // Still up at 2.8 s, and gone by 3.1 s.
    Delay::fastForward(0.7);
    QCOMPARE(stage.nav->topViewController(), screen);
    Delay::fastForward(0.3);
    QTRY_COMPARE(stage.nav->topViewController(), stage.host);
}

void TestKNeighbouringViewController::throwWhileTheNextPageIsAskedForSendsNoSecond()
{
    ScreenStage stage(kNearbyUser);
    stage.fixture.server().setReply(
        QStringLiteral("7810"), nearbyPage({nearbyRow(QStringLiteral("8001"), QStringLiteral("沈一帆"))}));
    KNeighbouringViewController *screen = browse(stage);
    // The one-user page fills both the top card and its copy with the same user.
    QCOMPARE(shownName(screen), QStringLiteral("沈一帆"));
    QCOMPARE(screen->nameCardViewCopy()->nameLabel()->text(), QStringLiteral("沈一帆"));
    // From here on every 7810 stalls, so the next page never comes.
    stage.fixture.server().setFault(QStringLiteral("7810"), LocalServer::Fault::Stall);
    throwLeft(stage, screen);
    // Throwing the last card asks for page 2.
    QTRY_COMPARE(stage.sent(QStringLiteral("7810")).size(), 2);
    QTRY_VERIFY(screen->isDraggable());
    // The last user stays on the card until the page comes, and can be thrown again.
    QCOMPARE(shownName(screen), QStringLiteral("沈一帆"));
    // A second throw while page 2 is pending sends nothing more within 300 ms, and the page asked
    // for stays 2.
    throwLeft(stage, screen);
    QTRY_VERIFY(screen->isDraggable());
    QVERIFY(stage.fixture.nothingSentFor(RequestMatch::action("7810"), 300));
    QCOMPARE(stage.sent(QStringLiteral("7810")).size(), 2);
    QCOMPARE(param(stage.sent(QStringLiteral("7810")).last()).value(QStringLiteral("PageIndex")).toString(),
             QStringLiteral("2"));
}

void TestKNeighbouringViewController::repeatedPageDroppedButPagingMovesOn()
{
    ScreenStage stage(kNearbyUser);
    const QVariantMap single = nearbyPage({nearbyRow(QStringLiteral("8001"), QStringLiteral("沈一帆"))});
    // Every 7810 answers with the same single user.
    stage.fixture.server().setReply(QStringLiteral("7810"), single);
    KNeighbouringViewController *screen = browse(stage);
    throwLeft(stage, screen);
    // The same page again: nothing changes but the page number.
    QTRY_COMPARE(screen->pageIndex(), 3);
    QCOMPARE(shownName(screen), QStringLiteral("沈一帆"));
    // The page after that will be empty.
    stage.fixture.server().setReply(QStringLiteral("7810"), nearbyPage({}));
    QTRY_VERIFY(screen->isDraggable());
    throwLeft(stage, screen);
    // The third request asks for page 3, so the repeated page still moved the count on.
    QTRY_COMPARE(stage.sent(QStringLiteral("7810")).size(), 3);
    QCOMPARE(param(stage.sent(QStringLiteral("7810")).last()).value(QStringLiteral("PageIndex")).toString(),
             QStringLiteral("3"));
    // An empty page: the stack can no longer be dragged and the screen closes after 3 s.
    QTRY_VERIFY(stage.toasts().contains(QStringLiteral("已经没有更多用户!")));
    QVERIFY(!screen->isDraggable());
    QVERIFY(!screen->collectingButton()->isEnabled());
    // The screen closes 3 s after the empty page: still up at 2.8 s, gone by 3.1 s.
    Delay::fastForward(2.8);
    QCOMPARE(stage.nav->topViewController(), screen);
    Delay::fastForward(0.3);
    QTRY_COMPARE(stage.nav->topViewController(), stage.host);
}

void TestKNeighbouringViewController::headTapOpensThePersonalPage()
{
    ScreenStage stage(kNearbyUser);
    KNeighbouringViewController *screen = browse(stage);
    // Tapping the head image opens the personal page for the top card's user, with that user's ID
    // and name.
    QVERIFY(Touch::tap(screen->nameCardView()->iconImageView()));
    QTRY_VERIFY(stage.nav->topViewController() != screen);
    auto *page = qobject_cast<PersonalHomepageController *>(stage.nav->topViewController());
    QVERIFY(page);
    QCOMPARE(page->userid(), QStringLiteral("7001"));
    QCOMPARE(page->UserName(), QStringLiteral("林晓雨"));
}

void TestKNeighbouringViewController::pendingPopNeverHitsAnotherScreen()
{
    ScreenStage stage(kNearbyUser);
    stage.fixture.server().setReply(
        QStringLiteral("7810"), nearbyPage({nearbyRow(QStringLiteral("8001"), QStringLiteral("沈一帆"))}));
    KNeighbouringViewController *screen = browse(stage);
    stage.fixture.server().setReply(QStringLiteral("7810"), nearbyPage({}));
    // The empty page takes 1.5 s in real time, long enough to push the personal page first.
    stage.fixture.server().setSlowDelay(1500);
    stage.fixture.server().setFault(QStringLiteral("7810"), LocalServer::Fault::Slow);
    // The last card thrown asks for the next page; while it comes the user opens a page over the
    // screen. The empty page then brings a pop that must leave that page alone.
    throwLeft(stage, screen);
    QTRY_COMPARE(stage.sent(QStringLiteral("7810")).size(), 2);
    QTRY_VERIFY(screen->isDraggable());
    QVERIFY(Touch::tap(screen->nameCardView()->iconImageView()));
    QTRY_VERIFY(stage.nav->topViewController() != screen);
    ViewController *personal = stage.nav->topViewController();
    QTRY_VERIFY(stage.toasts().contains(QStringLiteral("已经没有更多用户!")));
    // 3.5 s is past the close delay, and the personal page stays on top for a further 200 ms.
    Delay::fastForward(3.5);
    QVERIFY(Waits::holdsFor(200, [&] { return stage.nav->topViewController() == personal; }));

    // Leaving first: the screen is gone, and so are its timed steps.
    stage.nav->popToRootViewController(false);
    KNeighbouringViewController *second = open(stage);
    // The refusal makes this screen set up its close. It is then popped by hand and another host
    // pushed in its place, and 3 s later that host is still on top.
    FakeLocationSource::last()->refuse();
    choose(second, SDropDownChoices::allTag);
    QTRY_VERIFY(stage.toasts().contains(QStringLiteral("定位失败")));
    stage.nav->popViewController(false);
    QTRY_COMPARE(stage.nav->topViewController(), stage.host);
    auto *other = new ScreenStageHost;
    stage.nav->pushViewController(other, false);
    Delay::fastForward(3);
    QVERIFY(Waits::holdsFor(200, [&] { return stage.nav->topViewController() == other; }));
}

void TestKNeighbouringViewController::barRestoredAndRadarOnlyWhileSearchingAndShown()
{
    ScreenStage stage(kNearbyUser);
    NavigationBar *bar = stage.nav->navigationBar();
    const QColor before = bar->barTintColor();
    KNeighbouringViewController *screen = open(stage);
    // Opening sets the bar to NearbyStyle::background. The radar waits for a choice, and with 7810
    // stalled the search stays open.
    QCOMPARE(bar->barTintColor(), NearbyStyle::background);
    QVERIFY(!screen->radar()->isAnimating());
    FakeLocationSource::last()->deliver(kFixLatitude, kFixLongitude);
    stage.fixture.server().setFault(QStringLiteral("7810"), LocalServer::Fault::Stall);
    choose(screen, SDropDownChoices::boysTag);
    QVERIFY(screen->radar()->isAnimating());
    // Covering the screen stops the radar and gives the bar back its colour. Uncovering starts the
    // radar again, and leaving restores the colour for good.
    auto *over = new ScreenStageHost;
    stage.nav->pushViewController(over, false);
    QTRY_VERIFY(!screen->radar()->isAnimating());
    QCOMPARE(bar->barTintColor(), before);
    stage.nav->popViewController(false);
    QTRY_VERIFY(screen->radar()->isAnimating());
    stage.nav->popViewController(false);
    QTRY_COMPARE(stage.nav->topViewController(), stage.host);
    QCOMPARE(bar->barTintColor(), before);
}

void TestKNeighbouringViewController::leavingWhileTheFirstCardGrowsIn_data()
{
    // Both widths, each left once by the back button and once by a swipe from the left edge.
    QTest::addColumn<qreal>("width");
    QTest::addColumn<bool>("bySwipe");
    for (const qreal width : {375.0, 320.0}) {
        QTest::addRow("%d, <", int(width)) << width << false;
        QTest::addRow("%d, a back swipe", int(width)) << width << true;
    }
}

// The screen goes while its first card is still growing in: the entrance goes with the card, and
// nothing of it (a step, its end bringing the buttons) reaches the freed screen.
void TestKNeighbouringViewController::leavingWhileTheFirstCardGrowsIn()
{
    QFETCH(qreal, width);
    QFETCH(bool, bySwipe);
    // Animations are on for this test, so the first card really is part way through its entrance
    // when the screen goes.
    const Transitions::AnimationsFor on(true);
    ScreenStage stage(kNearbyUser, width);
    ViewController *under = stage.nav->topViewController();
    // QPointer turns null when the screen is destroyed, which shows that it was freed.
    QPointer<KNeighbouringViewController> screen = open(stage);
    FakeLocationSource::last()->deliver(kFixLatitude, kFixLongitude);
    // The choices rise into place before they take a tap.
    QWidget *all = screen->choiceView()->row(SDropDownChoices::allTag);
    // The choices animate in while the touch lock is held. The tap waits until the lock is free
    // and the row lies inside the window.
    QTRY_VERIFY(!TouchLock::isHeld() && stage.window->rect().contains(Touch::windowPoint(all)));
    choose(screen, SDropDownChoices::allTag);
    QTRY_COMPARE(screen->pageIndex(), 2);
    // Forwarding to the radar's minimum lets the entrance start.
    Delay::fastForward(NearbyStyle::radarAtLeast);
    // Under way: shown at part of its size, no buttons yet.
    QTRY_VERIFY(!ViewTransform::isIdentity(screen->nameCardView()));
    QVERIFY(!screen->collectingButton());
    // A horizontal scale below 1 shows the card still growing.
    QVERIFY(ViewTransform::transform(screen->nameCardView()).m11() < 1);
    if (bySwipe)
        Touch::drag(stage.window.get(), QPoint(4, 300), QPoint(int(width * 0.8), 300), 8, 16, true);
    else
        QVERIFY(Touch::tap(screen->leftBarButton()));
    QTRY_VERIFY(screen.isNull());
    QCOMPARE(stage.nav->topViewController(), under);
    // The rest of the entrance's time passes with nothing of it left to run.
    QVERIFY(Waits::holdsFor(Animations::ms(NearbyStyle::entrance),
                            [&] { return stage.nav->topViewController() == under; }));
}

void TestKNeighbouringViewController::looksAt375And320()
{
    // Saves four pictures per width: choosing, searching, browsing and dragging. The 400 ms reply
    // delay keeps the radar up for the searching picture, and qWait lets real time pass so each
    // frame is painted.
    if (!Shots::enabled())
        QSKIP("pictures only when TAMOR_SHOTS names a folder");
    for (int width : {375, 320}) {
        ScreenStage stage(kNearbyUser, width);
        stage.fixture.server().setSlowDelay(400);
        stage.fixture.server().setFault(QStringLiteral("7810"), LocalServer::Fault::Slow);
        KNeighbouringViewController *screen = open(stage);
        FakeLocationSource::last()->deliver(kFixLatitude, kFixLongitude);
        QTest::qWait(100);
        Shots::save(stage.window.get(), QStringLiteral("nearby"), QStringLiteral("choosing-%1").arg(width));
        choose(screen, SDropDownChoices::allTag);
        QTest::qWait(300);
        Shots::save(stage.window.get(), QStringLiteral("nearby"), QStringLiteral("searching-%1").arg(width));
        QTRY_COMPARE(screen->pageIndex(), 2);
        Delay::fastForward(3);
        QTRY_VERIFY(screen->isDraggable());
        Shots::save(stage.window.get(), QStringLiteral("nearby"), QStringLiteral("browsing-%1").arg(width));
        // Held 18 points right, so the picture shows a card mid-drag; it is released before the
        // next width.
        const QPoint finger = holdCard(stage, screen, {18});
        Shots::save(stage.window.get(), QStringLiteral("nearby"), QStringLiteral("dragging-%1").arg(width));
        Touch::release(stage.window.get(), finger);
    }
}

// Generates main, which creates the application and runs each private slot, with init and cleanup
// around each one.
QTEST_MAIN(TestKNeighbouringViewController)
#include "tst_kneighbouringviewcontroller.moc"
