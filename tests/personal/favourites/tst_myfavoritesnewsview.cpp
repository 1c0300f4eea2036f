// The news, academy and image-text tutorial tabs of the favourites page and their rows, against
// the local server's sample favourites.
#include "FavouritesTestKit.h"

#include "discover/KAcademyWebView.h"
#include "discover/KTutoriaWebView.h"
#include "kit/list/MyTableview.h"
#include "personal/favourites/MyFavoritesNewsView.h"
#include "personal/favourites/NewsTableViewCell.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Label.h"

#include "Shots.h"

using namespace FavouritesTest;

namespace {

// Tab indices as Stage::showTab and tabAs count them; the page's own test lists 新闻, 院校 and 图文教程 in
// places 5, 6 and 7, with list actions 1220, 1228 and 1224.
constexpr int kNewsTab = 5;
constexpr int kAcademiesTab = 6;
constexpr int kTutorialsTab = 7;

// Casts the tab at this index to FavouriteWebPagesTab through Stage::tabAs; openTab returns this
// only after the row wait has passed.
FavouriteWebPagesTab *webTab(Stage &stage, int tab)
{
    return stage.tabAs<FavouriteWebPagesTab>(tab);
}

// Gives -1 when the tab cannot be cast, so a wait for a row count, zero included, never passes on
// a tab that is not a web-pages tab.
int rowsOf(Stage &stage, int tab)
{
    FavouriteWebPagesTab *pages = webTab(stage, tab);
    return pages ? int(pages->rows().size()) : -1;
}

// Opens the page, shows the tab and waits up to 5 seconds for exactly `rows` rows. It returns
// nullptr if the tab cannot be shown or the count never matches, so callers QVERIFY the result
// before using it.
FavouriteWebPagesTab *openTab(Stage &stage, int tab, int rows)
{
    stage.open();
    if (!stage.showTab(tab) || !QTest::qWaitFor([&] { return rowsOf(stage, tab) == rows; }, 5000))
        return nullptr;
    return webTab(stage, tab);
}

// Scrolls the row to the middle without animation and lets events run so the table lays out that
// row before cellForRow is asked for it.
TableViewCell *rowCell(FavouriteWebPagesTab *tab, int row)
{
    tab->table()->scrollToRow(IndexPath{0, row}, TableView::ScrollPosition::Middle, false);
    QCoreApplication::processEvents();
    return tab->table()->cellForRow(IndexPath{0, row});
}

} // namespace

class TestMyFavoritesNewsView : public QObject
{
    Q_OBJECT
private slots:
    // Animations are turned off once for every test here, so layout and pushed pages settle
    // without waiting on animations.
    void initTestCase() { Animations::setEnabled(false); }

    void newsModelReadsTheEntry_data();
    void newsModelReadsTheEntry();
    void newsRowsAreLaidOutOnce();
    void tabsListTheirItems_data();
    void tabsListTheirItems();
    void rowOpensItsPage_data();
    void rowOpensItsPage();
    void longPressRemovesTheItem_data();
    void longPressRemovesTheItem();
    void emptyNewsShowsTheTip();
    void grabs_data();
    void grabs();
};

void TestMyFavoritesNewsView::newsModelReadsTheEntry_data()
{
    QTest::addColumn<QVariantMap>("entry");
    QTest::addColumn<QStringList>("fields"); // date, publisher, read count, cover type
    // A date with milliseconds is rewritten with dots and cut to minutes: 2016-03-05 14:07:09.123
    // becomes 2016.03.05 14:07. The numeric ReadCount 1200 comes back as the string "1200".
    QTest::newRow("milliseconds") << QVariantMap{{"CreateDate", "2016-03-05 14:07:09.123"},
                                                 {"PublisherName", "艺考资讯站"},
                                                 {"ReadCount", 1200},
                                                 {"CoverType", "1"}}
                                  << QStringList{"2016.03.05 14:07", "艺考资讯站", "1200", "1"};
    // A date without milliseconds is kept as given. A null publisher gives an empty string, and a
    // missing ReadCount or CoverType gives "0".
    QTest::newRow("another pattern kept")
        << QVariantMap{{"CreateDate", "2016-03-05 14:07:09"}, {"PublisherName", QVariant()}}
        << QStringList{"2016-03-05 14:07:09", "", "0", "0"};
    // A null ReadCount gives an empty string, not the "0" of a missing one, while the missing
    // CoverType still gives "0".
    QTest::newRow("nulls") << QVariantMap{{"CreateDate", QVariant()}, {"ReadCount", QVariant()}}
                           << QStringList{"", "", "", "0"};
}

void TestMyFavoritesNewsView::newsModelReadsTheEntry()
{
    QFETCH(QVariantMap, entry);
    QFETCH(QStringList, fields);
    // The model is built straight from the map; no server or view takes part.
    const NewsModel model = NewsModel::NewsModelWithDict(entry);
    // The four fields are compared as one list, so a failing row shows them all at once.
    QCOMPARE(
        (QStringList{model.NM_CreateDate, model.NM_PublisherName, model.NM_ReadCount, model.NM_CoverType}),
        fields);
}

void TestMyFavoritesNewsView::newsRowsAreLaidOutOnce()
{
    Stage stage;
    // The sample favourites hold six news items for action 1220.
    FavouriteWebPagesTab *tab = openTab(stage, kNewsTab, 6);
    QVERIFY(tab);
    // The first 1220 request carries the user, page 1 and a page size of 20, all as strings.
    QCOMPARE(stage.sent(QStringLiteral("1220")).first().param(),
             (QVariantMap{{QStringLiteral("UserID"), kUser},
                          {QStringLiteral("PageIndex"), QStringLiteral("1")},
                          {QStringLiteral("ShowIndexNum"), QStringLiteral("20")}}));
    auto *first = qobject_cast<NewsTableViewCell *>(rowCell(tab, 0));
    QVERIFY(first);
    // News rows have a fixed height of 80 points.
    QCOMPARE(first->height(), 80);
    QCOMPARE(first->NC_Title()->text(), QStringLiteral("2027年全国美术联考时间确定，各省报名即将开始"));
    QCOMPARE(first->NC_CreateDate()->text(), QStringLiteral("2016.03.05 14:07"));
    QCOMPARE(first->NC_PublisherName()->text(), QStringLiteral("艺考资讯站"));
    // The title sits 10 points in from each side, 5 down and 40 high: at the default 375 width it
    // is 375 - 20 = 355 wide.
    QCOMPARE(first->NC_Title()->geometry(), QRect(10, 5, 375 - 20, 40));
    // The date ends 10 points from the right edge, the rule lies along the bottom.
    QCOMPARE(first->NC_CreateDate()->geometry().right() + 1, 375);
    // A 1-point rule at y 79 is the last line of the 80-point row.
    QCOMPARE(first->NC_Line()->geometry(), QRect(0, 79, 375, 1));
    // A null publisher leaves the label empty; the row keeps its height.
    auto *third = qobject_cast<NewsTableViewCell *>(rowCell(tab, 2));
    QVERIFY(third);
    QCOMPARE(third->NC_PublisherName()->text(), QString());
    QCOMPARE(third->height(), 80);
    // The news cells draw their own rule, so the table's separators are off; the academy and
    // tutorial tabs keep SingleLine.
    QCOMPARE(tab->table()->separatorStyle(), TableView::SeparatorStyle::None);
}

void TestMyFavoritesNewsView::tabsListTheirItems_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstText");
    // Each row gives the tab, its list action, its sample row count and the text of the first
    // cell's textLabel.
    QTest::newRow("院校") << kAcademiesTab << "1228" << 5 << "中央美术学院";
    QTest::newRow("图文教程") << kTutorialsTab << "1224" << 5 << "石膏几何体：结构素描的第一步";
}

void TestMyFavoritesNewsView::tabsListTheirItems()
{
    QFETCH(int, tab);
    QFETCH(QString, action);
    QFETCH(int, rows);
    QFETCH(QString, firstText);
    Stage stage;
    FavouriteWebPagesTab *pages = openTab(stage, tab, rows);
    QVERIFY(pages);
    // Opening the tab sends exactly one list request, with the same page size of 20 as the news
    // list.
    QCOMPARE(stage.sent(action).size(), 1);
    QCOMPARE(stage.sent(action).first().param().value(QStringLiteral("ShowIndexNum")).toString(),
             QStringLiteral("20"));
    TableViewCell *cell = rowCell(pages, 0);
    QVERIFY(cell);
    QCOMPARE(cell->textLabel()->text(), firstText);
    // These tabs use plain cells: no selection highlight, and the table draws single-line
    // separators.
    QCOMPARE(cell->selectionStyle(), TableViewCell::SelectionStyle::None);
    QCOMPARE(pages->table()->separatorStyle(), TableView::SeparatorStyle::SingleLine);
}

void TestMyFavoritesNewsView::rowOpensItsPage_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("detail"); // the ID and the page path
    // `detail` holds the item ID and the page path separated by a space. They belong to the second
    // sample item, because the test taps row 1.
    QTest::newRow("news") << kNewsTab << 6 << "8102 /mobileweb/news/news_detail.html";
    QTest::newRow("academy") << kAcademiesTab << 5 << "302 /mobileweb/academy/academy.html";
    QTest::newRow("tutorial") << kTutorialsTab << 5 << "8202 /mobileweb/course/course_detail.html";
}

void TestMyFavoritesNewsView::rowOpensItsPage()
{
    QFETCH(int, tab);
    QFETCH(int, rows);
    QFETCH(QString, detail);
    Stage stage;
    FavouriteWebPagesTab *pages = openTab(stage, tab, rows);
    QVERIFY(pages);
    // Taps the second row; Touch::tap's result is checked so a missing cell fails here.
    QVERIFY(Touch::tap(rowCell(pages, 1)));
    // The discover part's pages open with the item's ID and the page on the web root.
    const QStringList parts = detail.split(QLatin1Char(' '));
    // The expected address is the configured web base followed by the path, for example webBase()
    // + "/mobileweb/news/news_detail.html".
    const QString address = AppConfig::instance().webBase() + parts.at(1);
    // Academies open a KAcademyWebView keyed by schoolID. News and tutorials share
    // KTutoriaWebView, and isNews tells them apart.
    if (tab == kAcademiesTab) {
        // QTRY waits for the push to finish before the cast is used.
        QTRY_VERIFY(qobject_cast<KAcademyWebView *>(stage.nav->topViewController()));
        auto *page = qobject_cast<KAcademyWebView *>(stage.nav->topViewController());
        QCOMPARE(page->schoolID(), parts.at(0));
        QCOMPARE(page->sdURL(), address);
    } else {
        QTRY_VERIFY(qobject_cast<KTutoriaWebView *>(stage.nav->topViewController()));
        auto *page = qobject_cast<KTutoriaWebView *>(stage.nav->topViewController());
        QCOMPARE(page->newsID(), parts.at(0));
        QCOMPARE(page->sdURL(), address);
        QCOMPARE(page->isNews(), tab == kNewsTab);
    }
}

void TestMyFavoritesNewsView::longPressRemovesTheItem_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("removal");
    QTest::addColumn<QString>("key");
    // Each row gives the list action, the removal action and the parameter naming the removed
    // item: SchoolID for academies, ID for news and tutorials.
    QTest::newRow("news") << kNewsTab << 6 << "1220"
                          << "2827"
                          << "ID";
    QTest::newRow("academy") << kAcademiesTab << 5 << "1228"
                             << "2532"
                             << "SchoolID";
    QTest::newRow("tutorial") << kTutorialsTab << 5 << "1224"
                              << "4827"
                              << "ID";
}

void TestMyFavoritesNewsView::longPressRemovesTheItem()
{
    QFETCH(int, tab);
    QFETCH(int, rows);
    QFETCH(QString, list);
    QFETCH(QString, removal);
    QFETCH(QString, key);
    Stage stage;
    FavouriteWebPagesTab *pages = openTab(stage, tab, rows);
    QVERIFY(pages);
    // A long press on the first row raises the removal question; answer 0 confirms it.
    stage.longPress(rowCell(pages, 0));
    QVERIFY(stage.answerRemoval(0));
    QTRY_COMPARE(stage.sent(removal).size(), 1);
    const QVariantMap param = stage.sent(removal).first().param();
    QCOMPARE(param.value(QStringLiteral("UserID")).toString(), kUser);
    // The removal carries exactly two parameters: UserID and the item's key.
    QCOMPARE(param.size(), 2);
    const QString removed = param.value(key).toString();
    QVERIFY(!removed.isEmpty());
    // After the removal the list is asked for a second time, and the tab ends with one row fewer.
    QTRY_COMPARE(stage.sent(list).size(), 2);
    QTRY_COMPARE(rowsOf(stage, tab), rows - 1);
}

void TestMyFavoritesNewsView::emptyNewsShowsTheTip()
{
    Stage stage;
    // The empty reply is set before the page opens, so the tab's first and only list reply holds
    // no items.
    stage.fixture.server().setReply(QStringLiteral("1220"),
                                    listReply(QStringLiteral("InformationInfoList"), {}));
    stage.open();
    QVERIFY(stage.showTab(kNewsTab));
    QTRY_COMPARE(stage.sent(QStringLiteral("1220")).size(), 1);
    // tipShown checks that the tab's nocontTips shows the empty-list text.
    QTRY_VERIFY(tipShown(webTab(stage, kNewsTab)->nocontTips(), QStringLiteral("暂无内容")));
}

void TestMyFavoritesNewsView::grabs_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("375") << 375;
    QTest::newRow("320") << 320;
}

void TestMyFavoritesNewsView::grabs()
{
    // Pictures are only taken when Shots is enabled; otherwise the test is skipped.
    if (!Shots::enabled())
        QSKIP("pictures only");
    QFETCH(int, width);
    Stage stage(kUser, width);
    // openTab has already waited for the six news rows; the other two tabs wait for their five
    // rows before each picture, so every shot holds a full list.
    QVERIFY(openTab(stage, kNewsTab, 6));
    Shots::save(stage.window.get(), "favourites", QStringLiteral("news_%1").arg(width));
    QVERIFY(stage.showTab(kAcademiesTab));
    QTRY_COMPARE(rowsOf(stage, kAcademiesTab), 5);
    Shots::save(stage.window.get(), "favourites", QStringLiteral("academies_%1").arg(width));
    QVERIFY(stage.showTab(kTutorialsTab));
    QTRY_COMPARE(rowsOf(stage, kTutorialsTab), 5);
    Shots::save(stage.window.get(), "favourites", QStringLiteral("tutorials_%1").arg(width));
}

QTEST_MAIN(TestMyFavoritesNewsView)
#include "tst_myfavoritesnewsview.moc"
