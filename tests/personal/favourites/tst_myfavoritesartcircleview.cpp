// The theme tabs of the favourites page (themes, questions, public ratings) against the local
// server's sample favourites: the rows, likes, the share panel, voice clips, removal and what
// leaving a tab does.
#include "FavouritesTestKit.h"

#include "../../themes/lists/ListStage.h"

#include "personal/favourites/MyFavoritesArtCircleView.h"
#include "platform/media/AudioStandIns.h"
#include "platform/ui/Animations.h"
#include "platform/ui/TouchLock.h"
#include "platform/util/VariantText.h"
#include "themes/detail/DetailsViewController.h"
#include "themes/rating/DaZhongDetailsController.h"

#include "Shots.h"

using namespace FavouritesTest;

namespace {

// Indices into the favourites page's tabs; this file drives only these three tabs, each a
// MyFavoritesArtCircleView.
constexpr int kThemesTab = 2;
constexpr int kQuestionsTab = 3;
constexpr int kRatingsTab = 4;
const QString kOwnTheme = QStringLiteral("30901");
// The like tests count from these sample values: one like takes the count from 5 to 6, and a
// second like brings it back to 5.
const QString kLikeTheme = QStringLiteral("30101"); // IsPraise "0", PraiseNum "5"
const QString kVoiceTheme = QStringLiteral("30110");

// qobject_cast yields null when the screen is not open or the tab at that index is another kind,
// so callers get null instead of a crash.
FavouriteThemeList *listOf(Stage &stage, int tab)
{
    auto *themes = stage.tabAs<MyFavoritesArtCircleView>(tab);
    return themes ? themes->list() : nullptr;
}

// -1 marks a missing list, as distinct from an empty one, so a wait for 0 rows cannot pass before
// the tab exists.
int rowsOf(Stage &stage, int tab)
{
    FavouriteThemeList *list = listOf(stage, tab);
    return list ? list->rowCount() : -1;
}

// Opens the page on the tab and waits for its rows.
FavouriteThemeList *openTab(Stage &stage, int tab, int rows)
{
    // Returns null if the tab never comes on screen or its row count never reaches rows within 5
    // seconds; callers then fail on QVERIFY(list).
    stage.open();
    if (!stage.showTab(tab))
        return nullptr;
    if (!QTest::qWaitFor([&] { return rowsOf(stage, tab) == rows; }, 5000))
        return nullptr;
    return listOf(stage, tab);
}

// Theme ids are strings here, while ListTest::rowOf takes a number. The tests treat -1 as "theme
// not in the list".
int rowOfTheme(ThemeListHost *list, const QString &themeID)
{
    return ListTest::rowOf(list, themeID.toLongLong());
}

// The row is looked up on every call, so the model still follows the theme when rows shift after a
// reload.
const QDDataModel &modelOf(ThemeListHost *list, const QString &themeID)
{
    return list->frameAt(rowOfTheme(list, themeID))->qdDataModel();
}

} // namespace

class TestMyFavoritesArtCircleView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Animations::setEnabled(false);
        AudioStandIns::install();
    }
    void cleanupTestCase() { AudioStandIns::uninstall(); }

    void eachTabAsksForItsMessageType_data();
    void eachTabAsksForItsMessageType();
    void likeTurnsTheRowOfItsTheme();
    void lateLikeReplyTurnsItsOwnRow();
    void ownThemeOffersDeleteOthersOnlyReport_data();
    void ownThemeOffersDeleteOthersOnlyReport();
    void questionBarAnswersInTwoButtons();
    void longPressRemovesTheTheme_data();
    void longPressRemovesTheTheme();
    void leavingTheTabStopsTheClipAndFoldsTheBar();
    void voiceClipOfARefusedIdSaysSo();
    void signedOutAsksForNothing();
    void themeDeletedOnItsPageReloadsTheTab();
    void rowOpensItsDetailPage_data();
    void rowOpensItsDetailPage();
    void grabs_data();
    void grabs();
};

// Each row gives the tab index, the MsgType that the tab's list request (action 2010) must carry,
// and the number of sample rows it shows.
void TestMyFavoritesArtCircleView::eachTabAsksForItsMessageType_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("msgType");
    QTest::addColumn<int>("rows");
    QTest::newRow("主题") << kThemesTab << "0" << 9;
    QTest::newRow("问答") << kQuestionsTab << "1" << 6;
    QTest::newRow("大众评分") << kRatingsTab << "2" << 7;
}

void TestMyFavoritesArtCircleView::eachTabAsksForItsMessageType()
{
    QFETCH(int, tab);
    QFETCH(QString, msgType);
    QFETCH(int, rows);
    Stage stage;
    QVERIFY(openTab(stage, tab, rows));
    // Picks the parameters of the first 2010 request carrying this tab's MsgType. If there is
    // none, it returns an empty map, so the comparison below fails and shows the difference.
    const auto asked = [&] {
        for (const RecordedRequest &r : stage.sent(QStringLiteral("2010")))
            if (r.param().value(QStringLiteral("MsgType")).toString() == msgType)
                return r.param();
        return QVariantMap();
    };
    // The whole map is compared, so any extra or missing parameter fails. Paging starts at page 1
    // with 20 rows.
    QCOMPARE(asked(), (QVariantMap{{QStringLiteral("UserID"), kUser},
                                   {QStringLiteral("PageIndex"), QStringLiteral("1")},
                                   {QStringLiteral("PageShowNumber"), QStringLiteral("20")},
                                   {QStringLiteral("MsgType"), msgType}}));
    // Once rows are loaded, the empty tip stays hidden, yet it already holds its text.
    QVERIFY(!listOf(stage, tab)->nocontTips()->isVisible());
    QCOMPARE(listOf(stage, tab)->nocontTips()->tipsLabel()->text(), QStringLiteral("暂无数据"));
}

void TestMyFavoritesArtCircleView::likeTurnsTheRowOfItsTheme()
{
    Stage stage;
    FavouriteThemeList *list = openTab(stage, kThemesTab, 9);
    QVERIFY(list);
    QCOMPARE(modelOf(list, kLikeTheme).QD_IsPraise, QStringLiteral("0"));
    QCOMPARE(modelOf(list, kLikeTheme).QD_PraiseNum, QStringLiteral("5"));
    QVERIFY(ListTest::openBar(stage, list, rowOfTheme(list, kLikeTheme)));
    ListTest::tapBarButton(list, 0);
    // The first like sends action 2006 with the theme and the user; the second like, further down,
    // sends 2007.
    QTRY_COMPARE(stage.sent(QStringLiteral("2006")).size(), 1);
    QCOMPARE(stage.sent(QStringLiteral("2006")).first().param(),
             (QVariantMap{{QStringLiteral("ThemeID"), kLikeTheme}, {QStringLiteral("UserID"), kUser}}));
    // The flag is awaited because the reply is asynchronous. The count is then checked at once,
    // since it must change no later than the flag does.
    QTRY_COMPARE(modelOf(list, kLikeTheme).QD_IsPraise, QStringLiteral("1"));
    QCOMPARE(modelOf(list, kLikeTheme).QD_PraiseNum, QStringLiteral("6"));
    // showRow brings the row on screen, and its like label must follow the model: 6 after the
    // like, 5 after the withdrawal.
    QTRY_COMPARE(ListTest::showRow(list, rowOfTheme(list, kLikeTheme))->lbl_zambiaCount()->text(),
                 QStringLiteral("6"));
    // A second like withdraws it.
    QVERIFY(ListTest::openBar(stage, list, rowOfTheme(list, kLikeTheme)));
    ListTest::tapBarButton(list, 0);
    QTRY_COMPARE(stage.sent(QStringLiteral("2007")).size(), 1);
    QTRY_COMPARE(modelOf(list, kLikeTheme).QD_IsPraise, QStringLiteral("0"));
    QCOMPARE(modelOf(list, kLikeTheme).QD_PraiseNum, QStringLiteral("5"));
    QTRY_COMPARE(ListTest::showRow(list, rowOfTheme(list, kLikeTheme))->lbl_zambiaCount()->text(),
                 QStringLiteral("5"));
}

void TestMyFavoritesArtCircleView::lateLikeReplyTurnsItsOwnRow()
{
    Stage stage;
    FavouriteThemeList *list = openTab(stage, kThemesTab, 9);
    QVERIFY(list);
    // The 2006 reply is delayed by 600 ms, which leaves time to open another row's bar before the
    // reply arrives.
    stage.fixture.server().setSlowDelay(600);
    stage.fixture.server().setFault(QStringLiteral("2006"), LocalServer::Fault::Slow);
    QVERIFY(ListTest::openBar(stage, list, rowOfTheme(list, kLikeTheme)));
    ListTest::tapBarButton(list, 0);
    QTRY_COMPARE(stage.sent(QStringLiteral("2006")).size(), 1);
    // Another row's bar is open when the reply comes.
    const QString other = VariantText::text(list->frameAt(0)->qdDataModel().QD_ThemeID);
    const QString otherCount = list->frameAt(0)->qdDataModel().QD_PraiseNum;
    QVERIFY(ListTest::openBar(stage, list, 0));
    QTRY_COMPARE(modelOf(list, kLikeTheme).QD_IsPraise, QStringLiteral("1"));
    QCOMPARE(modelOf(list, kLikeTheme).QD_PraiseNum, QStringLiteral("6"));
    // The late reply must turn the liked theme's row, not whichever row's bar is open when the
    // reply lands.
    QCOMPARE(modelOf(list, other).QD_IsPraise, QStringLiteral("0"));
    QCOMPARE(modelOf(list, other).QD_PraiseNum, otherCount);
}

void TestMyFavoritesArtCircleView::ownThemeOffersDeleteOthersOnlyReport_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("function");
    // The share panel's function titles are compared with their trailing newline. An own theme
    // offers only delete, and another user's theme offers only report.
    QTest::newRow("own") << kOwnTheme << "删除\n";
    QTest::newRow("another user's") << kLikeTheme << "举报\n";
}

void TestMyFavoritesArtCircleView::ownThemeOffersDeleteOthersOnlyReport()
{
    QFETCH(QString, theme);
    QFETCH(QString, function);
    Stage stage;
    FavouriteThemeList *list = openTab(stage, kThemesTab, 9);
    QVERIFY(list);
    QVERIFY(ListTest::openBar(stage, list, rowOfTheme(list, theme)));
    // Bar button 2 opens the share panel.
    ListTest::tapBarButton(list, 2);
    QTRY_VERIFY(stage.shareView() && stage.shareView()->isVisible());
    QCOMPARE(stage.shareView()->functionListArrTitle(), QStringList{function});
    // Requests are cleared here so that the 2035, 2017 and 2010 counts below reflect only the
    // function tap.
    stage.fixture.server().clearRequests();
    QVERIFY(ListTest::tapFirstFunction(stage.shareView()));
    if (theme != kOwnTheme) {
        // A report goes out as it does from every theme list.
        QTRY_COMPARE(stage.sent(QStringLiteral("2035")).size(), 1);
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("已举报")));
        return;
    }
    // For an own theme, a confirmation alert appears, and button 0 confirms it. Deletion then
    // sends 2017 with the theme and the user.
    QTRY_VERIFY(stage.alert(QStringLiteral("确定删除该主题?")));
    QVERIFY(Touch::tap(stage.alert(QStringLiteral("确定删除该主题?"))->buttonAtIndex(0)));
    QTRY_COMPARE(stage.sent(QStringLiteral("2017")).size(), 1);
    QCOMPARE(stage.sent(QStringLiteral("2017")).first().param(),
             (QVariantMap{{QStringLiteral("ThemeID"), kOwnTheme}, {QStringLiteral("UserID"), kUser}}));
    // "已删除", and page 1 again.
    QTRY_VERIFY(stage.toasts().contains(QStringLiteral("已删除")));
    // After the deletion, exactly one list request goes out, which reloads the tab from page 1.
    QTRY_COMPARE(stage.sent(QStringLiteral("2010")).size(), 1);
}

void TestMyFavoritesArtCircleView::questionBarAnswersInTwoButtons()
{
    Stage stage;
    FavouriteThemeList *list = openTab(stage, kQuestionsTab, 6);
    QVERIFY(list);
    QVERIFY(ListTest::openBar(stage, list, 0));
    // A question row's bar labels its left and centre buttons; tapping the left one opens the
    // theme's detail page.
    QCOMPARE(list->expandView()->icon_Left()->lbl_iconName()->text(), QStringLiteral("解答"));
    QCOMPARE(list->expandView()->icon_Center()->lbl_iconName()->text(), QStringLiteral("更多"));
    ListTest::tapBarButton(list, 0);
    QTRY_VERIFY(qobject_cast<DetailsViewController *>(stage.nav->topViewController()));
}

// Long-press removal works on both tabs. msgType checks that the reload after removal asks for the
// same tab's list.
void TestMyFavoritesArtCircleView::longPressRemovesTheTheme_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("msgType");
    QTest::newRow("主题") << kThemesTab << 9 << "0";
    QTest::newRow("大众评分") << kRatingsTab << 7 << "2";
}

void TestMyFavoritesArtCircleView::longPressRemovesTheTheme()
{
    QFETCH(int, tab);
    QFETCH(int, rows);
    QFETCH(QString, msgType);
    Stage stage;
    FavouriteThemeList *list = openTab(stage, tab, rows);
    QVERIFY(list);
    // Row 1's id is captured before the press, because the rows shift once it is removed.
    const QString pressed = VariantText::text(list->frameAt(1)->qdDataModel().QD_ThemeID);
    stage.fixture.server().clearRequests();
    // The press lands on row 1's send-time label. answerRemoval(0) then confirms, which sends 2009
    // with the user and the theme.
    stage.longPress(ListTest::showRow(list, 1)->lbl_SendTime());
    QVERIFY(stage.answerRemoval(0));
    QTRY_COMPARE(stage.sent(QStringLiteral("2009")).size(), 1);
    QCOMPARE(stage.sent(QStringLiteral("2009")).first().param(),
             (QVariantMap{{QStringLiteral("UserID"), kUser}, {QStringLiteral("ThemeID"), pressed}}));
    QTRY_COMPARE(stage.sent(QStringLiteral("2010")).size(), 1);
    QCOMPARE(stage.sent(QStringLiteral("2010")).first().param().value(QStringLiteral("MsgType")).toString(),
             msgType);
    // The list shrinks by one row, and the removed id is no longer found (-1).
    QTRY_COMPARE(list->rowCount(), rows - 1);
    QCOMPARE(rowOfTheme(list, pressed), -1);
}

void TestMyFavoritesArtCircleView::leavingTheTabStopsTheClipAndFoldsTheBar()
{
    Stage stage;
    FavouriteThemeList *list = openTab(stage, kThemesTab, 9);
    QVERIFY(list);
    const int voiceRow = rowOfTheme(list, kVoiceTheme);
    // Tapping the voice row's audio image starts playerOne() and sets the row's animation flag.
    QVERIFY(Touch::tap(ListTest::showRow(list, voiceRow)->img_pictureAudio()));
    QTRY_VERIFY(list->playerOne() && list->playerOne()->isPlaying());
    QVERIFY(modelOf(list, kVoiceTheme).QD_isAnimation);
    // A bar is opened on row 0 before leaving, so the zero width below shows that leaving folded
    // it.
    QVERIFY(ListTest::openBar(stage, list, 0));
    QVERIFY(stage.showTab(kQuestionsTab));
    QTRY_VERIFY(!list->playerOne()->isPlaying());
    QVERIFY(!modelOf(list, kVoiceTheme).QD_isAnimation);
    QCOMPARE(list->expandView()->width(), 0);
    // Back on the tab, the rows are as they were, without a new request for them.
    QVERIFY(stage.showTab(kThemesTab));
    QCOMPARE(list->rowCount(), 9);
    // Counts every MsgType "0" list request in the run; each bool adds 0 or 1. A total of 1 means
    // that returning to the tab did not reload it.
    int themePages = 0;
    for (const RecordedRequest &r : stage.sent(QStringLiteral("2010")))
        themePages += r.param().value(QStringLiteral("MsgType")).toString() == QLatin1String("0");
    QCOMPARE(themePages, 1);
}

void TestMyFavoritesArtCircleView::voiceClipOfARefusedIdSaysSo()
{
    Stage stage;
    // Builds a single voice row from the fixture rows and gives it a path-like ThemeID. The list
    // reply then holds only that row, so the tab shows 1 row.
    QVariantMap voice = ThemeRowFixture::row(ThemeRowFixture::rows(stage.fixture.server().serverUrl()),
                                             ThemeRowFixture::Voice);
    voice.insert(QStringLiteral("ThemeID"), QStringLiteral("../../escape"));
    stage.fixture.server().setReply(QStringLiteral("2010"), listReply(QStringLiteral("ThemeList"), {voice}));
    FavouriteThemeList *list = openTab(stage, kThemesTab, 1);
    QVERIFY(list);
    QVERIFY(Touch::tap(ListTest::showRow(list, 0)->img_pictureAudio()));
    // Tapping the clip must raise the "播放出错" alert and leave the row's animation flag off.
    QTRY_VERIFY(stage.alert(QStringLiteral("播放出错")));
    QVERIFY(!list->frameAt(0)->qdDataModel().QD_isAnimation);
}

void TestMyFavoritesArtCircleView::signedOutAsksForNothing()
{
    // An empty user id stands for a signed-out user. The tab must show its empty tip, and no 2010
    // request may go out within 300 ms.
    Stage stage{QString()};
    stage.open();
    QVERIFY(stage.showTab(kThemesTab));
    QTRY_VERIFY(tipShown(listOf(stage, kThemesTab)->nocontTips(), QStringLiteral("暂无数据")));
    QVERIFY(stage.fixture.nothingSentFor(RequestMatch::action("2010"), 300));
}

void TestMyFavoritesArtCircleView::themeDeletedOnItsPageReloadsTheTab()
{
    Stage stage;
    FavouriteThemeList *list = openTab(stage, kThemesTab, 9);
    QVERIFY(list);
    QDTableCell *cell = ListTest::showRow(list, rowOfTheme(list, kOwnTheme));
    // The tap lands near the top middle of the own theme's row, which opens its detail page.
    QVERIFY(Touch::tap(cell, QPoint(cell->width() / 2, 20)));
    QTRY_VERIFY(qobject_cast<DetailsViewController *>(stage.nav->topViewController()));
    auto *page = qobject_cast<DetailsViewController *>(stage.nav->topViewController());
    // The page knows its theme (and so its author) once it is on screen.
    QTRY_VERIFY(page->detailTableView() && page->detailTableView()->isVisible() &&
                stage.sent(QStringLiteral("2012")).size() == 1);
    // The share panel is opened only after every reply is handled, so the panel reflects the
    // loaded theme.
    QTRY_VERIFY(Waits::repliesHandled());
    QVERIFY(stage.openSharePanel(page));
    QVERIFY(stage.tapPanelFunction(1)); // "删除" after "收藏"
    QTRY_VERIFY(stage.alert(QStringLiteral("确定删除该主题?")));
    // Requests are cleared after the alert appears, so only the deletion and the reload that
    // follows are counted.
    stage.fixture.server().clearRequests();
    QVERIFY(Touch::tap(stage.alert(QStringLiteral("确定删除该主题?"))->buttonAtIndex(0)));
    QTRY_COMPARE(stage.sent(QStringLiteral("2017")).size(), 1);
    // Back on the favourites, page 1 of the themes again.
    QTRY_COMPARE(stage.nav->topViewController(), stage.screen.data());
    QTRY_COMPARE(stage.sent(QStringLiteral("2010")).size(), 1);
    QCOMPARE(stage.sent(QStringLiteral("2010")).first().param().value(QStringLiteral("MsgType")).toString(),
             QStringLiteral("0"));
    QTRY_VERIFY(!list->table()->IsHeaderRefresh());
}

void TestMyFavoritesArtCircleView::rowOpensItsDetailPage_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("rating");
    QTest::addColumn<bool>("twice");
    QTest::newRow("theme") << kThemesTab << 9 << false << false;
    QTest::newRow("public rating") << kRatingsTab << 7 << true << false;
    // A hasty double tap while the page slides in opens one page, loaded once.
    QTest::newRow("theme, double tap") << kThemesTab << 9 << false << true;
    QTest::newRow("public rating, double tap") << kRatingsTab << 7 << true << true;
}

void TestMyFavoritesArtCircleView::rowOpensItsDetailPage()
{
    QFETCH(int, tab);
    QFETCH(int, rows);
    QFETCH(bool, rating);
    Stage stage;
    FavouriteThemeList *list = openTab(stage, tab, rows);
    QVERIFY(list);
    QFETCH(bool, twice);
    QDTableCell *cell = ListTest::showRow(list, 0);
    // The stack depth before the tap: a double tap must push exactly one page, and that page must
    // send one 2012 request.
    const qsizetype below = stage.nav->viewControllers().size();
    if (twice) {
        Animations::setEnabled(true);
        // The scope guard turns animations off again even if a QVERIFY below returns early.
        const auto instant = qScopeGuard([] { Animations::setEnabled(false); });
        QVERIFY(Touch::doubleTap(cell, QPoint(cell->width() / 2, 20)));
        // Waits for the push transition to end and the touch lock to be released. Only then can
        // the 300 ms hold show that no second page follows.
        QTRY_VERIFY(!stage.nav->isInTransition() && !TouchLock::isHeld());
        QVERIFY(Waits::holdsFor(300, [&] { return stage.nav->viewControllers().size() == below + 1; }));
        QCOMPARE(stage.sent(QStringLiteral("2012")).size(), 1);
    } else {
        QVERIFY(Touch::tap(cell, QPoint(cell->width() / 2, 20)));
    }
    // A public rating row opens DaZhongDetailsController, while a theme row opens
    // DetailsViewController.
    if (rating)
        QTRY_VERIFY(qobject_cast<DaZhongDetailsController *>(stage.nav->topViewController()));
    else
        QTRY_VERIFY(qobject_cast<DetailsViewController *>(stage.nav->topViewController()));
}

void TestMyFavoritesArtCircleView::grabs_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("375") << 375;
    QTest::newRow("320") << 320;
}

void TestMyFavoritesArtCircleView::grabs()
{
    // This test only saves pictures: four per width, covering the themes tab with and without a
    // bar, then the questions and ratings tabs once their rows load.
    if (!Shots::enabled())
        QSKIP("pictures only");
    QFETCH(int, width);
    Stage stage(kUser, width);
    FavouriteThemeList *list = openTab(stage, kThemesTab, 9);
    QVERIFY(list);
    Shots::save(stage.window.get(), "favourites", QStringLiteral("themes_%1").arg(width));
    QVERIFY(ListTest::openBar(stage, list, 1));
    Shots::save(stage.window.get(), "favourites", QStringLiteral("themes_bar_%1").arg(width));
    QVERIFY(stage.showTab(kQuestionsTab));
    QTRY_COMPARE(rowsOf(stage, kQuestionsTab), 6);
    Shots::save(stage.window.get(), "favourites", QStringLiteral("questions_%1").arg(width));
    QVERIFY(stage.showTab(kRatingsTab));
    QTRY_COMPARE(rowsOf(stage, kRatingsTab), 7);
    Shots::save(stage.window.get(), "favourites", QStringLiteral("ratings_%1").arg(width));
}

QTEST_MAIN(TestMyFavoritesArtCircleView)
#include "tst_myfavoritesartcircleview.moc"
