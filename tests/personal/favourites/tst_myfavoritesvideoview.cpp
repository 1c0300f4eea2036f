// The two video tabs of the favourites page against the local server's sample favourites.
#include "FavouritesTestKit.h"

#include "kit/list/MyCollectionView.h"
#include "personal/favourites/MyFavoritesVideoView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/scroll/CollectionViewCell.h"
#include "videos/EntertainmentVideoWebController.h"
#include "videos/InstructionalWebViewCollection.h"

#include "../../platform/ui/scroll/ScrollTestSupport.h"
#include "HostileCovers.h"
#include "Shots.h"

using namespace FavouritesTest;

namespace {

// Returns the video tab's collection, or nullptr if the tab is not a MyFavoritesVideoView.
// cardCell and pullUp use the grid without a null check.
MyCollectionView *gridOf(Stage &stage, int tab)
{
    auto *videos = stage.tabAs<MyFavoritesVideoView>(tab);
    return videos ? videos->videoCollection() : nullptr;
}

// Gives -1 for a tab that is not a video view, so a count wait never passes there.
int cardsOf(Stage &stage, int tab)
{
    auto *videos = stage.tabAs<MyFavoritesVideoView>(tab);
    return videos ? int(videos->rows().size()) : -1;
}

// Scrolls the item into view without animation and lets events run, so the grid has made its cell
// before cellForItem is asked.
CollectionViewCell *cardCell(Stage &stage, int tab, int row)
{
    MyCollectionView *grid = gridOf(stage, tab);
    grid->scrollToItem(IndexPath(0, row), false);
    QCoreApplication::processEvents();
    return grid->cellForItem(IndexPath(0, row));
}

// Drags the grid up from its bottom until it asks for a page or the drags run out.
bool pullUp(Stage &stage, int tab, const QString &action, int before)
{
    // Each drag runs from 20 points above the grid's bottom to 40 below its top. It then waits 300
    // ms for the request count of `action` to pass `before`, the number of requests already sent:
    // 1 after the first page.
    MyCollectionView *grid = gridOf(stage, tab);
    const QPoint top = Touch::windowPoint(grid, QPoint(grid->width() / 2, 40));
    const QPoint bottom = Touch::windowPoint(grid, QPoint(grid->width() / 2, grid->height() - 20));
    for (int k = 0; k < 10; ++k) {
        Touch::drag(stage.window.get(), bottom, top, 10, 16);
        if (QTest::qWaitFor([&] { return stage.sent(action).size() > before; }, 300))
            return true;
    }
    return false;
}

// cardAt is used unchecked, so callers wait for the cards before asking for an ID.
QString msgIdAt(Stage &stage, int tab, int row)
{
    return stage.tabAs<MyFavoritesVideoView>(tab)->cardAt(row)->msgID();
}

} // namespace

class TestMyFavoritesVideoView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void bothTabsAskAtOnce_data();
    void bothTabsAskAtOnce();
    void pullUpAsksForPageTwoOnlyAfterAFullPage_data();
    void pullUpAsksForPageTwoOnlyAfterAFullPage();
    void failedNextPageIsAskedForAgain();
    void unreadableReplyKeepsTheCards_data();
    void unreadableReplyKeepsTheCards();
    void emptyListShowsTheTip();
    void longPressRemovesOnlyOnConfirm_data();
    void longPressRemovesOnlyOnConfirm();
    void failedRemovalSaysSo();
    void removalNamesThePressedCardAfterAReload_data();
    void removalNamesThePressedCardAfterAReload();
    void cardOpensItsVideoPage_data();
    void cardOpensItsVideoPage();
    void grabs_data();
    void grabs();
    void anUnbelievableCoverKeepsTheTeachingGridInReach_data();
    void anUnbelievableCoverKeepsTheTeachingGridInReach();
};

void TestMyFavoritesVideoView::bothTabsAskAtOnce_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("cards");
    // Entertainment has 19 sample cards and teaching 20; both are asked for as soon as the page
    // opens.
    QTest::newRow("娱乐视频") << "1212" << 0 << 19;
    QTest::newRow("教学视频") << "1216" << 1 << 20;
}

void TestMyFavoritesVideoView::bothTabsAskAtOnce()
{
    QFETCH(QString, action);
    QFETCH(int, tab);
    QFETCH(int, cards);
    Stage stage;
    stage.open();
    QTRY_COMPARE(stage.sent(action).size(), 1);
    const QVariantMap expected{{QStringLiteral("UserID"), kUser},
                               {QStringLiteral("PageIndex"), QStringLiteral("1")},
                               {QStringLiteral("ShowIndexNum"), QStringLiteral("20")}};
    QCOMPARE(stage.sent(action).first().param(), expected);
    // The raw Param field is compact JSON with its keys in sorted order and every value a string.
    QCOMPARE(stage.sent(action).first().field(QStringLiteral("Param")),
             QByteArray(R"({"PageIndex":"1","ShowIndexNum":"20","UserID":"10086"})"));
    QTRY_COMPARE(cardsOf(stage, tab), cards);
    // Two columns of the videos' own cards, 5 points apart and from the edges.
    MyCollectionView *grid = gridOf(stage, tab);
    // The column width is 375 less three 5-point gaps, halved: (375 - 15) / 2 = 180.
    const int column = (375 - 15) / 2;
    QCOMPARE(cardCell(stage, tab, 0)->width(), column);
    QCOMPARE(cardCell(stage, tab, 0)->x(), 5);
    // The second card starts at 5 + 180 + 5 = 190.
    QCOMPARE(cardCell(stage, tab, 1)->x(), 5 + column + 5);
    QVERIFY(!stage.tabAs<MyFavoritesVideoView>(tab)->nocontTips()->isVisible());
    // The grid fills the tab: 667 - 64 - 40 = 563 points high.
    QCOMPARE(grid->geometry(), QRect(0, 0, 375, 667 - 64 - 40));
    // The other tabs wait until they are shown.
    QVERIFY(Waits::holdsFor(300, [&] {
        return stage.sent(QStringLiteral("2010")).isEmpty() && stage.sent(QStringLiteral("1220")).isEmpty();
    }));
}

void TestMyFavoritesVideoView::pullUpAsksForPageTwoOnlyAfterAFullPage_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("after");
    // A next page is asked for only after a full first page. Twenty teaching cards fill a page of
    // 20, so page 2 adds one card, making 21. Nineteen entertainment cards do not fill a page, so
    // no request is sent and the footer indicator stops.
    QTest::newRow("20 teaching videos") << 1 << "1216" << 20 << 21;
    QTest::newRow("19 entertainment videos") << 0 << "1212" << 19 << 19;
}

void TestMyFavoritesVideoView::pullUpAsksForPageTwoOnlyAfterAFullPage()
{
    QFETCH(int, tab);
    QFETCH(QString, action);
    QFETCH(int, first);
    QFETCH(int, after);
    Stage stage;
    stage.open();
    QVERIFY(stage.showTab(tab));
    QTRY_COMPARE(cardsOf(stage, tab), first);
    // `before` is 1 because the first-page request has already been counted.
    const bool asked = pullUp(stage, tab, action, 1);
    if (after == first) {
        QVERIFY(!asked);
        QTRY_VERIFY(!gridOf(stage, tab)->IsCollectionFooterRefresh());
        return;
    }
    QVERIFY(asked);
    QCOMPARE(stage.sent(action).last().param().value(QStringLiteral("PageIndex")).toString(),
             QStringLiteral("2"));
    QTRY_COMPARE(cardsOf(stage, tab), after);
    // The 21st card goes to the column whose turn it is.
    QCOMPARE(msgIdAt(stage, tab, 20), QStringLiteral("3020"));
    QVERIFY(cardCell(stage, tab, 20));
}

void TestMyFavoritesVideoView::failedNextPageIsAskedForAgain()
{
    Stage stage;
    stage.open();
    QVERIFY(stage.showTab(1));
    QTRY_COMPARE(cardsOf(stage, 1), 20);
    // The server now closes 1216 connections without replying. The failed page 2 stops the footer
    // indicator and leaves the 20 cards.
    stage.fixture.server().setFault(QStringLiteral("1216"), LocalServer::Fault::CloseWithoutReply);
    QVERIFY(pullUp(stage, 1, QStringLiteral("1216"), 1));
    QTRY_VERIFY(!gridOf(stage, 1)->IsCollectionFooterRefresh());
    QCOMPARE(cardsOf(stage, 1), 20);
    stage.fixture.server().clearFaults();
    // The page index went back: the next pull-up asks for page 2 again.
    QVERIFY(pullUp(stage, 1, QStringLiteral("1216"), 2));
    QCOMPARE(stage.sent(QStringLiteral("1216")).last().param().value(QStringLiteral("PageIndex")).toString(),
             QStringLiteral("2"));
    QTRY_COMPARE(cardsOf(stage, 1), 21);
}

void TestMyFavoritesVideoView::unreadableReplyKeepsTheCards_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("toast");
    // A success reply without a usable value shows the loadFailed toast. A refusal with code 10001
    // shows none. Both keep the 19 cards.
    QTest::newRow("Value null") << LocalServer::successReply() << true;
    QTest::newRow("refused") << LocalServer::codeReply(QStringLiteral("10001")) << false;
}

void TestMyFavoritesVideoView::unreadableReplyKeepsTheCards()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, toast);
    Stage stage;
    stage.open();
    QTRY_COMPARE(cardsOf(stage, 0), 19);
    stage.fixture.server().setReply(QStringLiteral("1212"), reply);
    MyCollectionView *grid = gridOf(stage, 0);
    // A 300-point pull down from near the top reloads page 1, which is the second 1212 request.
    ScrollTestSupport::drag(grid, QPoint(grid->width() / 2, 60), QPoint(0, 300));
    QTRY_COMPARE(stage.sent(QStringLiteral("1212")).size(), 2);
    // The pull-down indicator stops either way.
    QTRY_VERIFY(!grid->IsCollectionHeaderRefresh());
    if (toast)
        QTRY_COMPARE(stage.toasts(), QStringList{FavouriteTab::Style::loadFailed});
    else
        QVERIFY(Waits::holdsFor(200, [&] { return stage.toasts().isEmpty(); }));
    QCOMPARE(cardsOf(stage, 0), 19);
}

void TestMyFavoritesVideoView::emptyListShowsTheTip()
{
    Stage stage;
    // The empty teaching list is set before open, because that tab asks for its list at once.
    stage.fixture.server().setReply(QStringLiteral("1216"), listReply(QStringLiteral("VideoList"), {}));
    stage.open();
    QTRY_COMPARE(stage.sent(QStringLiteral("1216")).size(), 1);
    QVERIFY(stage.showTab(1));
    QTRY_VERIFY(tipShown(stage.tabAs<MyFavoritesVideoView>(1)->nocontTips(), QStringLiteral("暂无内容")));
    QCOMPARE(cardsOf(stage, 1), 0);
}

void TestMyFavoritesVideoView::longPressRemovesOnlyOnConfirm_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("removal");
    QTest::addColumn<int>("answer"); // 0 "确定", 1 "取消"
    // Teaching cards are removed with action 6228 and entertainment cards with 6028.
    QTest::newRow("teaching, 确定") << 1 << "1216"
                                    << "6228" << 0;
    QTest::newRow("entertainment, 确定") << 0 << "1212"
                                         << "6028" << 0;
    QTest::newRow("teaching, 取消") << 1 << "1216"
                                    << "6228" << 1;
}

void TestMyFavoritesVideoView::longPressRemovesOnlyOnConfirm()
{
    QFETCH(int, tab);
    QFETCH(QString, list);
    QFETCH(QString, removal);
    QFETCH(int, answer);
    Stage stage;
    stage.open();
    QVERIFY(stage.showTab(tab));
    // Tab 1 holds 20 sample cards and tab 0 holds 19.
    const int cards = tab == 1 ? 20 : 19;
    QTRY_COMPARE(cardsOf(stage, tab), cards);
    // The third card's MsgID is read before the press so the removal can be matched to it.
    const QString pressed = msgIdAt(stage, tab, 2);
    stage.longPress(cardCell(stage, tab, 2));
    QVERIFY(stage.answerRemoval(answer));
    if (answer == 1) {
        // On cancel nothing is sent for 300 ms, and the pressed index goes back to -1.
        QVERIFY(stage.fixture.nothingSentFor(RequestMatch::action(removal), 300));
        QCOMPARE(stage.tabAs<MyFavoritesVideoView>(tab)->longIndex(), -1);
        return;
    }
    QTRY_COMPARE(stage.sent(removal).size(), 1);
    // The removal carries exactly the user and the pressed card's MsgID.
    QCOMPARE(stage.sent(removal).first().param(),
             (QVariantMap{{QStringLiteral("UserID"), kUser}, {QStringLiteral("MsgID"), pressed}}));
    // Page 1 again, now without the card.
    QTRY_COMPARE(stage.sent(list).size(), 2);
    QCOMPARE(stage.sent(list).last().param().value(QStringLiteral("PageIndex")).toString(),
             QStringLiteral("1"));
    QTRY_COMPARE(cardsOf(stage, tab), cards - 1);
    // No remaining card carries the removed MsgID.
    for (int row = 0; row < cards - 1; ++row)
        QVERIFY(msgIdAt(stage, tab, row) != pressed);
}

void TestMyFavoritesVideoView::failedRemovalSaysSo()
{
    Stage stage;
    stage.open();
    QTRY_COMPARE(cardsOf(stage, 0), 19);
    // The removal connection is reset. This shows the removalFailed toast, sends no list reload
    // (1212 stays at one request) and keeps the 19 cards.
    stage.fixture.server().setFault(QStringLiteral("6028"), LocalServer::Fault::Reset);
    stage.longPress(cardCell(stage, 0, 0));
    QVERIFY(stage.answerRemoval(0));
    QTRY_COMPARE(stage.toasts(), QStringList{FavouriteTab::Style::removalFailed});
    QCOMPARE(stage.sent(QStringLiteral("1212")).size(), 1);
    QCOMPARE(cardsOf(stage, 0), 19);
}

void TestMyFavoritesVideoView::removalNamesThePressedCardAfterAReload_data()
{
    QTest::addColumn<bool>("kept"); // the reloaded page still holds the pressed card
    QTest::newRow("moved") << true;
    QTest::newRow("gone") << false;
}

// Page 1 comes back while the question is up, its cards in another order (or without the
// pressed one): "确定" takes out the card that was pressed, or nothing.
void TestMyFavoritesVideoView::removalNamesThePressedCardAfterAReload()
{
    QFETCH(bool, kept);
    Stage stage;
    stage.open();
    QTRY_COMPARE(cardsOf(stage, 0), 19);
    const QString pressed = msgIdAt(stage, 0, 1);
    // The replacement page lists the cards from row 18 down to row 0, so the pressed row-1 card
    // moves to row 17. When `kept` is false that card is left out.
    QVariantList reordered;
    for (int row = 18; row >= 0; --row)
        if (kept || row != 1)
            reordered << stage.tabAs<MyFavoritesVideoView>(0)->cardAt(row)->entry;
    stage.fixture.server().setReply(QStringLiteral("1212"),
                                    listReply(QStringLiteral("VideoList"), reordered));
    // The reload is held back 2.5 seconds, so it lands while the removal question is up.
    stage.fixture.server().setSlowDelay(2500);
    stage.fixture.server().setFault(QStringLiteral("1212"), LocalServer::Fault::Slow);
    MyCollectionView *grid = gridOf(stage, 0);
    ScrollTestSupport::drag(grid, QPoint(grid->width() / 2, 60), QPoint(0, 300));
    QTRY_COMPARE(stage.sent(QStringLiteral("1212")).size(), 2);
    stage.longPress(cardCell(stage, 0, 1));
    QTRY_VERIFY(stage.removalQuestion());
    // Waits up to 5 seconds until row 1 no longer holds the pressed card, which means the
    // reordered page is in place.
    QTRY_COMPARE_WITH_TIMEOUT(msgIdAt(stage, 0, 1) != pressed, true, 5000);
    QVERIFY(stage.answerRemoval(0));
    if (!kept) {
        // With the card gone, 确定 shows the pressFirst toast and sends no removal.
        QTRY_COMPARE(stage.toasts(), QStringList{FavouriteTab::Style::pressFirst});
        QVERIFY(stage.sent(QStringLiteral("6028")).isEmpty());
        return;
    }
    // With the card moved, the removal names the card that was pressed, not the one now at row 1.
    QTRY_COMPARE(stage.sent(QStringLiteral("6028")).size(), 1);
    QCOMPARE(stage.sent(QStringLiteral("6028")).first().param().value(QStringLiteral("MsgID")).toString(),
             pressed);
}

void TestMyFavoritesVideoView::cardOpensItsVideoPage_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("entertainment") << 0;
    QTest::newRow("teaching") << 1;
}

void TestMyFavoritesVideoView::cardOpensItsVideoPage()
{
    QFETCH(int, tab);
    Stage stage;
    stage.open();
    QVERIFY(stage.showTab(tab));
    // More than three cards are needed so row 3 exists.
    QTRY_VERIFY(cardsOf(stage, tab) > 3);
    const QString id = msgIdAt(stage, tab, 3);
    QVERIFY(Touch::tap(cardCell(stage, tab, 3)));
    if (tab == 0) {
        QTRY_VERIFY(qobject_cast<EntertainmentVideoWebController *>(stage.nav->topViewController()));
        auto *page = qobject_cast<EntertainmentVideoWebController *>(stage.nav->topViewController());
        // The entertainment video page carries the tapped card's MsgID.
        QCOMPARE(page->dataModel().VideoM_MsgID, id);
    } else {
        QTRY_VERIFY(qobject_cast<InstructionalWebViewCollection *>(stage.nav->topViewController()));
    }
    // A tap does not raise the removal question.
    QVERIFY(!stage.alert(FavouriteTab::Style::removalQuestion));
}

void TestMyFavoritesVideoView::grabs_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("375") << 375;
    QTest::newRow("320") << 320;
}

void TestMyFavoritesVideoView::grabs()
{
    if (!Shots::enabled())
        QSKIP("pictures only");
    QFETCH(int, width);
    Stage stage(kUser, width);
    stage.open();
    QTRY_COMPARE(cardsOf(stage, 0), 19);
    Shots::save(stage.window.get(), "favourites", QStringLiteral("videos_%1").arg(width));
    QVERIFY(stage.showTab(1));
    QTRY_COMPARE(cardsOf(stage, 1), 20);
    Shots::save(stage.window.get(), "favourites", QStringLiteral("teaching_%1").arg(width));
}

void TestMyFavoritesVideoView::anUnbelievableCoverKeepsTheTeachingGridInReach_data()
{
    // HostileCovers adds the rows with the width and height QJsonValue columns fetched below.
    HostileCovers::addRows();
}

void TestMyFavoritesVideoView::anUnbelievableCoverKeepsTheTeachingGridInReach()
{
    QFETCH(QJsonValue, width);
    QFETCH(QJsonValue, height);
    // The sample 1216 reply is read from the test server's samples, and its first cover's size is
    // replaced.
    QFile sample(QFINDTESTDATA("../../../testserver/samples/1216.json"));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    Stage stage;
    stage.fixture.server().setReply(
        QStringLiteral("1216"),
        HostileCovers::withFirstCover(sample.readAll(), QStringLiteral("VideoList"), width, height));
    stage.open();
    QVERIFY(stage.showTab(1));
    QTRY_COMPARE(cardsOf(stage, 1), 20);
    // Drawn 16:9 like a cover without a size: the grid stays a few screens tall.
    const FavouriteVideoCardRef first = stage.tabAs<MyFavoritesVideoView>(1)->cardAt(0);
    QVERIFY(first && first->teaching);
    const QRectF cover = first->teaching->instructionalF_Picture();
    // 0.5625 is 9/16, the height-to-width ratio of a 16:9 cover.
    QCOMPARE(cover.height(), cover.width() * 0.5625);
    MyCollectionView *grid = gridOf(stage, 1);
    // The content stays under ten grid heights; on failure the message prints the actual height.
    QVERIFY2(grid->contentSize().height() < 10 * grid->height(),
             qPrintable(QString::number(grid->contentSize().height())));
    // The end is in reach: a pull-up there asks for the next page.
    QVERIFY(pullUp(stage, 1, QStringLiteral("1216"), 1));
    QCOMPARE(stage.sent(QStringLiteral("1216")).last().param().value(QStringLiteral("PageIndex")).toString(),
             QStringLiteral("2"));
}

QTEST_MAIN(TestMyFavoritesVideoView)
#include "tst_myfavoritesvideoview.moc"
