/*
 * A data-driven Qt Test suite that opens news and tutorial pages (KTutoriaWebView) and the
 * latest-news list (KNewestNewsViewController) against the local test server. Each test row gets a
 * fresh Stage and RecordingMakers from init, and cleanup releases them again. The open helper
 * builds a page, pushes it onto the stage's navigation and can wait for it to load. The tests then
 * tap the share panel, its rows and links in the page. They check the requests the server
 * recorded, the toasts shown and the page's collected state, often waiting over a time window to
 * prove that nothing happened.
 */
#include "DiscoverTestKit.h"

#include "discover/KNewestNewsViewController.h"
#include "discover/KTutoriaWebView.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewFactory.h"

using namespace DiscoverTestKit;
using namespace VideoPageTestKit;

namespace {
// Paths, as the data rows are made before each test's server is.
const QString newsBase = QStringLiteral("/mobileweb/news/news_detail.html");
const QString courseBase = QStringLiteral("/mobileweb/course/course_detail.html");
} // namespace

// The news and tutorial pages and the latest news, against the local server's pages.
class TestNewsAndTutorialPages : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before any row's stage exists, so every row runs with animations off.
    void initTestCase() { Animations::setEnabled(false); }
    void init()
    {
        // A new stage per row, so signed-in users, server faults and toasts never carry over
        // between rows.
        m_stage = std::make_unique<Stage>();
        m_makers = std::make_unique<RecordingMakers>(false);
    }
    void cleanup()
    {
        // Released in the reverse order of their creation in init.
        m_makers.reset();
        m_stage.reset();
    }

    void pageAddress_data();
    void pageAddress();
    void panelRowsByKind_data();
    void panelRowsByKind();
    void reportedStateThenUncollect_data();
    void reportedStateThenUncollect();
    void collectRefusedOrFailed_data();
    void collectRefusedOrFailed();
    void aSecondCollectFromANewPanelSendsNothing_data();
    void aSecondCollectFromANewPanelSendsNothing();
    void reportAnError_data();
    void reportAnError();
    void signedOutRowsAskForSignIn_data();
    void signedOutRowsAskForSignIn();
    void pageLinks_data();
    void pageLinks();
    void platformShareKeepsThePanel_data();
    void platformShareKeepsThePanel();
    void latestNewsOpensANewsPage_data();
    void latestNewsOpensANewsPage();
    void pagesAt375And320_data();
    void pagesAt375And320();
    void aSearchedTutorialShowsItself_data();
    void aSearchedTutorialShowsItself();

private:
    // Returns nullptr only when load is true and the web view fails to report loaded; callers
    // QVERIFY the result.
    KTutoriaWebView *open(const QString &newsId, const QString &sdURL, bool load = true);

    std::unique_ptr<Stage> m_stage;
    std::unique_ptr<RecordingMakers> m_makers;
};

KTutoriaWebView *TestNewsAndTutorialPages::open(const QString &newsId, const QString &sdURL, bool load)
{
    // A path starting with '/' is joined to the server root, e.g.
    // "/mobileweb/news/news_detail.html" becomes root() plus that path; any other value is passed
    // on unchanged.
    auto *page = new KTutoriaWebView(newsId, sdURL.startsWith(QLatin1Char('/')) ? root() + sdURL : sdURL);
    m_stage->nav->pushViewController(page, false);
    // With load false the page is returned right after the push, for tests that only use the
    // native share panel.
    if (load && !waitLoaded(page->webView()))
        return nullptr;
    return page;
}

void TestNewsAndTutorialPages::pageAddress_data()
{
    QTest::addColumn<QString>("newsId");
    QTest::addColumn<QString>("sdURL"); // after the server web root
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("query");
    // The expected query fully encoded: signed in as 5 gives "NewsId=77&UserID=5", and signed out
    // leaves UserID empty.
    QTest::newRow("news") << "77"
                          << "/mobileweb/news/news_detail.html" << true << "NewsId=77&UserID=5";
    QTest::newRow("signed out") << "77"
                                << "/mobileweb/news/news_detail.html" << false << "NewsId=77&UserID=";
    // The & and = inside the ID must be encoded as %26 and %3D, so the ID stays one NewsId value
    // and cannot add a second UserID item.
    QTest::newRow("an ID that tries to add an item")
        << "7&UserID=9"
        << "/mobileweb/course/course_detail.html" << true << "NewsId=7%26UserID%3D9&UserID=5";
    // Opened from a link: its own address, whose items are set in place; no second "?".
    QTest::newRow("a link's address")
        << "77"
        << "/mobileweb/news/news_detail.html?NewsId=77&UserID=9&param=%7B%22NewTab%22%3A%221%22%7D" << true
        << "NewsId=77&UserID=5&param=%7B%22NewTab%22%3A%221%22%7D";
}

void TestNewsAndTutorialPages::pageAddress()
{
    QFETCH(QString, newsId);
    QFETCH(QString, sdURL);
    QFETCH(bool, signedIn);
    if (signedIn)
        m_stage->signInAs(QStringLiteral("5"));
    KTutoriaWebView *page = open(newsId, sdURL);
    QVERIFY(page);
    const QUrl url = page->webUrl();
    QTEST(url.query(QUrl::FullyEncoded), "query");
    // Only the part of sdURL before any '?' is compared, because a link's own query is rebuilt in
    // place rather than appended.
    QCOMPARE(url.toString(QUrl::RemoveQuery), root() + sdURL.section(QLatin1Char('?'), 0, 0));
    // The web view must have loaded exactly the address the page reports.
    QCOMPARE(page->webView()->url(), url);
    // 375 is the default stage width; pagesAt375And320 covers 320.
    QCOMPARE(page->webView()->width(), 375);
}

void TestNewsAndTutorialPages::panelRowsByKind_data()
{
    QTest::addColumn<QString>("sdURL");
    QTest::addColumn<QStringList>("rows");
    // Row titles end in "\n". News panels have one row (collect), and tutorial panels add a second
    // row that reports an error.
    QTest::newRow("news") << newsBase << QStringList{"收藏\n"};
    QTest::newRow("tutorial") << courseBase << QStringList{"收藏\n", "报错\n"};
}

void TestNewsAndTutorialPages::panelRowsByKind()
{
    QFETCH(QString, sdURL);
    m_stage->signInAs(QStringLiteral("5"));
    KTutoriaWebView *page = open(QStringLiteral("1"), sdURL, false);
    tapShare(page);
    QTEST(rowTitles(page->shareView()), "rows");
    // The panel hangs off the stage window, not off the page.
    QCOMPARE(page->shareView()->parentWidget(), m_stage->window.get());
}

void TestNewsAndTutorialPages::reportedStateThenUncollect_data()
{
    QTest::addColumn<QString>("sdURL");
    QTest::addColumn<QString>("uncollect");
    QTest::addColumn<QString>("collect");
    QTest::newRow("news") << newsBase << "2827"
                          << "2826";
    QTest::newRow("tutorial") << courseBase << "4827"
                              << "4826";
}

void TestNewsAndTutorialPages::reportedStateThenUncollect()
{
    QFETCH(QString, sdURL);
    QFETCH(QString, uncollect);
    QFETCH(QString, collect);
    m_stage->signInAs(QStringLiteral("5"));
    // The sample user has collected item 6: its page says so once it has loaded.
    KTutoriaWebView *page = open(QStringLiteral("6"), sdURL);
    QVERIFY(page);
    // Waits up to 20 s for the loaded page to report item 6 as collected (1).
    QTRY_COMPARE_WITH_TIMEOUT(page->webIsCollection(), 1, 20000);
    tapShare(page);
    // The panel's first row title follows the collected state read from the page.
    QCOMPARE(rowTitles(page->shareView()).value(0), QStringLiteral("已收藏\n"));
    tapRow(page, 0);
    // Exactly one uncollect request, carrying the item ID and the signed-in user.
    QTRY_COMPARE(m_stage->sent(uncollect), (QList<QVariantMap>{{{"ID", "6"}, {"UserID", "5"}}}));
    QTRY_COMPARE(m_stage->toasts(), QStringList{QStringLiteral("取消收藏成功")});
    QCOMPARE(page->webIsCollection(), 0);
    // Tapping a row closes the panel, so shareView is null until the next tap.
    QVERIFY(!page->shareView());
    // Cleared so that the next toast comparison sees only the collect toast.
    m_stage->dropToasts();
    // A new panel reads the new state, and its row collects.
    tapShare(page);
    QCOMPARE(rowTitles(page->shareView()).value(0), QStringLiteral("收藏\n"));
    tapRow(page, 0);
    QTRY_COMPARE(m_stage->sent(collect), (QList<QVariantMap>{{{"ID", "6"}, {"UserID", "5"}}}));
    QTRY_COMPARE(m_stage->toasts(), QStringList{QStringLiteral("收藏成功")});
    QCOMPARE(page->webIsCollection(), 1);
}

void TestNewsAndTutorialPages::collectRefusedOrFailed_data()
{
    QTest::addColumn<QByteArray>("reply"); // empty: a reset connection
    QTest::addColumn<QStringList>("toasts");
    // A coded refusal shows no toast, while a reset connection shows the failure toast; both must
    // leave the item uncollected.
    QTest::newRow("refused") << QByteArray(R"({"Code":"10001","Value":""})") << QStringList();
    QTest::newRow("failed") << QByteArray() << QStringList{"收藏失败"};
}

void TestNewsAndTutorialPages::collectRefusedOrFailed()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, toasts);
    // An empty reply row means a connection reset on the collect code; otherwise the server
    // answers with the given body.
    if (reply.isEmpty())
        m_stage->server().setFault("2826", LocalServer::Fault::Reset);
    else
        m_stage->server().setReply("2826", reply);
    m_stage->signInAs(QStringLiteral("5"));
    KTutoriaWebView *page = open(QStringLiteral("1"), newsBase, false);
    tapShare(page);
    tapRow(page, 0);
    QTRY_COMPARE(m_stage->sent("2826").size(), 1);
    if (toasts.isEmpty())
        QVERIFY(Waits::holdsFor(300, [&] { return m_stage->toasts().isEmpty(); }));
    else
        QTRY_COMPARE(m_stage->toasts(), toasts);
    m_stage->dropToasts();
    tapShare(page);
    // After a refusal or failure a new panel still offers to collect.
    QCOMPARE(rowTitles(page->shareView()).value(0), QStringLiteral("收藏\n"));
    QCOMPARE(page->webIsCollection(), 0);
}

void TestNewsAndTutorialPages::aSecondCollectFromANewPanelSendsNothing_data()
{
    QTest::addColumn<QString>("sdURL");
    QTest::addColumn<QString>("collect");
    QTest::newRow("news") << newsBase << "2826";
    QTest::newRow("tutorial") << courseBase << "4826";
}

void TestNewsAndTutorialPages::aSecondCollectFromANewPanelSendsNothing()
{
    QFETCH(QString, sdURL);
    QFETCH(QString, collect);
    // The collect is answered 1.5 s late: the panel is opened again and its row tapped meanwhile.
    m_stage->server().setSlowDelay(1500);
    m_stage->server().setFault(collect, LocalServer::Fault::Slow);
    m_stage->signInAs(QStringLiteral("5"));
    // Loaded first: the page says whether the item is collected once it has loaded, and a word
    // that late would otherwise land after the collect's answer.
    KTutoriaWebView *page = open(QStringLiteral("1"), sdURL);
    QVERIFY(page);
    tapShare(page);
    tapRow(page, 0);
    // The first request must have left before the panel is opened again.
    QTRY_COMPARE(m_stage->sent(collect).size(), 1);
    tapShare(page);
    // The answer is still 1.5 s away, so the new panel still shows the uncollected title.
    QCOMPARE(rowTitles(page->shareView()).value(0), QStringLiteral("收藏\n"));
    tapRow(page, 0);
    // A 5000 ms timeout covers the 1500 ms delay; exactly one success toast is expected.
    QTRY_COMPARE_WITH_TIMEOUT(m_stage->toasts(), QStringList{QStringLiteral("收藏成功")}, 5000);
    // The second tap must not send a second request, checked across 300 ms after the answer.
    QVERIFY(Waits::holdsFor(300, [&] { return m_stage->sent(collect).size() == 1; }));
    QTRY_COMPARE(page->webIsCollection(), 1);
}

void TestNewsAndTutorialPages::reportAnError_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("toast");
    QTest::newRow("reported") << false << "报错成功";
    QTest::newRow("failed") << true << "报错失败";
}

void TestNewsAndTutorialPages::reportAnError()
{
    QFETCH(bool, fails);
    // Only the failing row resets the report code; the other row gets the server's normal answer.
    if (fails)
        m_stage->server().setFault("4816", LocalServer::Fault::Reset);
    m_stage->signInAs(QStringLiteral("5"));
    KTutoriaWebView *page = open(QStringLiteral("4"), courseBase, false);
    tapShare(page);
    // Row 1 is the report row, which only tutorial panels have.
    tapRow(page, 1);
    // The report sends CourseID, unlike collect, which sends ID.
    QTRY_COMPARE(m_stage->sent("4816"), (QList<QVariantMap>{{{"CourseID", "4"}, {"UserID", "5"}}}));
    QFETCH(QString, toast);
    QTRY_COMPARE(m_stage->toasts(), QStringList{toast});
    // Reporting an error leaves the collected state at 0.
    QCOMPARE(page->webIsCollection(), 0);
}

void TestNewsAndTutorialPages::signedOutRowsAskForSignIn_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("action");
    QTest::newRow("collect") << 0 << "4826";
    QTest::newRow("report") << 1 << "4816";
}

void TestNewsAndTutorialPages::signedOutRowsAskForSignIn()
{
    QFETCH(int, row);
    QFETCH(QString, action);
    // The current user object still holds an ID, but nobody is signed in.
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(QStringLiteral("5"));
    KTutoriaWebView *page = open(QStringLiteral("4"), courseBase, false);
    tapShare(page);
    tapRow(page, row);
    // A presented controller appears instead of a request.
    QTRY_VERIFY(m_stage->nav->presentedViewController());
    // Checks the server itself, not the stage's record, for 200 ms.
    QVERIFY(Waits::holdsFor(200, [&] { return m_stage->server().requestsFor(action).isEmpty(); }));
}

void TestNewsAndTutorialPages::pageLinks_data()
{
    QTest::addColumn<QString>("link");
    // The opened and state columns are not checked in every branch; see the branches below.
    QTest::addColumn<QString>("opened"); // the user whose home page opens, "" none
    QTest::addColumn<QString>("newsId"); // the item the page shows afterwards
    QTest::addColumn<int>("state");
    QTest::newRow("the author's home page") << "author-home"
                                            << "300"
                                            << "6" << 1;
    QTest::newRow("a link without NewTab keeps the state it says") << "plain"
                                                                   << ""
                                                                   << "6" << 0;
    // Item 7 is not collected; its page says so.
    QTest::newRow("NewTab 1 loads in the page") << "next"
                                                << ""
                                                << "7" << 0;
}

void TestNewsAndTutorialPages::pageLinks()
{
    QFETCH(QString, link);
    QFETCH(QString, opened);
    QFETCH(QString, newsId);
    QFETCH(int, state);
    m_stage->signInAs(QStringLiteral("5"));
    // Item 6 is collected, so that a link that sets the state to 0 shows.
    KTutoriaWebView *page = open(QStringLiteral("6"), newsBase);
    QVERIFY(page);
    // The page must report item 6 as collected first, so that a link setting 0 is visible.
    QTRY_COMPARE_WITH_TIMEOUT(page->webIsCollection(), 1, 20000);
    clickLink(page->webView(), link);
    // Non-empty opened: a personal home opens on top. A newsId other than 6: the page loads the
    // new item in place and stays top. Otherwise the link only changes the reported state.
    if (!opened.isEmpty()) {
        QTRY_VERIFY(m_stage->top<Opened>());
        QCOMPARE(m_stage->top<Opened>()->kind, QStringLiteral("personalHome"));
        QCOMPARE(m_stage->top<Opened>()->detail, opened);
    } else if (newsId != QLatin1String("6")) {
        QTRY_COMPARE_WITH_TIMEOUT(QUrlQuery(page->webView()->url()).queryItemValue("NewsId"), newsId, 20000);
        QCOMPARE(m_stage->nav->topViewController(), page);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(page->webIsCollection(), state, 20000);
        QCOMPARE(m_stage->nav->topViewController(), page);
    }
    // In every branch the page's web view ends on newsId; the author's home link leaves it on 6.
    QCOMPARE(QUrlQuery(page->webView()->url()).queryItemValue("NewsId"), newsId);
}

void TestNewsAndTutorialPages::platformShareKeepsThePanel_data()
{
    QTest::addColumn<QString>("sdURL");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pageTitle");
    QTest::newRow("news") << newsBase << "/mobileweb/news/Share/news_Share.html?NewsId=77"
                          << "#新闻#"
                          << "新闻分享";
    QTest::newRow("tutorial") << courseBase << "/mobileweb/course/Share/course_detail.html?NewsId=77"
                              << "#图文教程#"
                              << "图文教程分享";
}

void TestNewsAndTutorialPages::platformShareKeepsThePanel()
{
    QFETCH(QString, sdURL);
    QFETCH(QString, link);
    m_stage->signInAs(QStringLiteral("5"));
    KTutoriaWebView *page = open(QStringLiteral("77"), sdURL, false);
    tapShare(page);
    VKShareView *panel = page->shareView();
    tapPlatform(page);
    // The shared address is the server's share page for the item: root() plus the link column,
    // without UserID.
    QCOMPARE(lastShare().url, root() + link);
    QTEST(lastShare().text, "text");
    QVERIFY(!lastShare().url.contains(QStringLiteral("UserID")));
    // The panel is hidden, not destroyed; the next tap shows the same object.
    QTRY_VERIFY(panel->isHidden());
    m_stage->dropToasts();
    tapShare(page);
    QCOMPARE(page->shareView(), panel);
    // A reader of the share gets a page the server has (the page goes first: its clearings would
    // hold the reader's load).
    m_stage->nav->popToRootViewController(false);
    // Sized like the default screen, 375 by 667.
    std::unique_ptr<WebView> reader(WebViewFactory::create());
    reader->resize(375, 667);
    reader->show();
    reader->load(QUrl(lastShare().url));
    QVERIFY(waitLoaded(reader.get()));
    // The share address must serve a page whose title matches the row.
    QTEST(reader->title(), "pageTitle");
}

void TestNewsAndTutorialPages::latestNewsOpensANewsPage_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("signed in") << true;
    QTest::newRow("signed out") << false;
}

void TestNewsAndTutorialPages::latestNewsOpensANewsPage()
{
    QFETCH(bool, signedIn);
    if (signedIn)
        m_stage->signInAs(QStringLiteral("5"));
    // newestNews must be set before it is called to build the list.
    QVERIFY(DiscoverPages::shared().newestNews);
    // The cast fails, and the test stops, if the factory builds any other type.
    auto *list = dynamic_cast<KNewestNewsViewController *>(DiscoverPages::shared().newestNews());
    QVERIFY(list);
    m_stage->nav->pushViewController(list, false);
    QVERIFY(waitLoaded(list->webView()));
    QCOMPARE(list->navTitleViewButton()->currentTitle(), QStringLiteral("最新资讯"));
    // Signed out, the address ends in "UserID=" with no value; signed in, it ends in "UserID=5".
    QCOMPARE(list->webUrl().toString(),
             root() + QStringLiteral("/mobileweb/news/newest_News.html?UserID=") + (signedIn ? "5" : ""));
    const QUrl listUrl = list->webView()->url();
    // The page's script lists the items.
    QTRY_VERIFY_WITH_TIMEOUT(
        !WebPageWaits::elementInWindow(list->webView(), QStringLiteral("item-0")).isEmpty(), 20000);
    // The newest item first: item 7.
    clickLink(list->webView(), QStringLiteral("item-0"));
    // Signed in, a news page for item 7 is pushed; signed out, a controller is presented and the
    // list stays on top.
    if (signedIn) {
        QTRY_VERIFY(m_stage->top<KTutoriaWebView>());
        auto *news = m_stage->top<KTutoriaWebView>();
        QVERIFY(news->isNews());
        QCOMPARE(QUrlQuery(news->webUrl()).queryItemValue("NewsId"), QStringLiteral("7"));
        QVERIFY(waitLoaded(news->webView()));
    } else {
        QTRY_VERIFY(m_stage->nav->presentedViewController());
        QCOMPARE(m_stage->nav->topViewController(), list);
    }
    // The list's own web view never navigates on the click.
    QCOMPARE(list->webView()->url(), listUrl);
}

void TestNewsAndTutorialPages::pagesAt375And320_data()
{
    QTest::addColumn<bool>("narrow");
    QTest::addColumn<QString>("sdURL");
    QTest::addColumn<QString>("name");
    // Six rows: news, tutorial and latest at 375 and at 320. Latest has an empty sdURL.
    for (bool narrow : {false, true}) {
        const int width = narrow ? 320 : 375;
        QTest::addRow("news %d", width) << narrow << newsBase << QStringLiteral("news_%1").arg(width);
        QTest::addRow("tutorial %d", width)
            << narrow << courseBase << QStringLiteral("tutorial_%1").arg(width);
        QTest::addRow("latest %d", width)
            << narrow << QString() << QStringLiteral("latest_news_%1").arg(width);
    }
}

void TestNewsAndTutorialPages::pagesAt375And320()
{
    QFETCH(bool, narrow);
    QFETCH(QString, sdURL);
    QFETCH(QString, name);
    // The narrow size is set first, then the stage is opened again with it.
    if (narrow) {
        ScreenMetrics::setSize(ScreenMetrics::narrowSize);
        m_stage->open();
    }
    m_stage->signInAs(QStringLiteral("5"));
    WebView *web = nullptr;
    PublicController *screen = nullptr;
    // An empty sdURL selects the latest-news list, which is pushed without waiting, like open with
    // load false.
    if (sdURL.isEmpty()) {
        auto *list = new KNewestNewsViewController;
        m_stage->nav->pushViewController(list, false);
        web = list->webView();
        screen = list;
    } else {
        KTutoriaWebView *page = open(QStringLiteral("3"), sdURL, false);
        web = page->webView();
        screen = page;
    }
    QVERIFY(waitLoaded(web));
    QCOMPARE(web->width(), narrow ? 320 : 375);
    // The web view height is the screen height minus 64, e.g. 667 − 64 = 603 and 568 − 64 = 504.
    QCOMPARE(web->height(), (narrow ? 568 : 667) - 64);
    // Without shots, the row ends after the size checks.
    if (!Shots::enabled())
        return;
    QTest::qWait(400); // the page paints some time after it reports loaded
    Shots::save(m_stage->window.get(), "discover", name);
    // Only KTutoriaWebView screens have a share panel to shoot; the latest-news list does not.
    if (auto *page = dynamic_cast<KTutoriaWebView *>(screen)) {
        tapShare(page);
        Shots::save(m_stage->window.get(), "discover", name + QStringLiteral("_panel"));
    }
}

void TestNewsAndTutorialPages::aSearchedTutorialShowsItself_data()
{
    QTest::addColumn<QString>("newsId");
    QTest::addColumn<QString>("title");
    // Identifiers of the tutorial search's rows, and one of the tab's own list.
    QTest::newRow("searched") << "5003"
                              << "头像素描的五官比例";
    QTest::newRow("searched, second page") << "5021"
                                           << "色彩静物的冷暖关系（进阶）";
    QTest::newRow("listed") << "1"
                            << "一步一步画好苹果";
}

// The page of a tutorial opened from the search shows that tutorial, as its row said.
void TestNewsAndTutorialPages::aSearchedTutorialShowsItself()
{
    QFETCH(QString, newsId);
    m_stage->signInAs(QStringLiteral("5"));
    // Loaded before reading, since the title element is only there once the page has loaded.
    KTutoriaWebView *page = open(newsId, courseBase);
    QVERIFY(page);
    // The text of the page element "title" must equal the row's title.
    QTEST(shownText(page->webView(), QStringLiteral("title")), "title");
}

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class sits in this
// .cpp.
QTEST_MAIN(TestNewsAndTutorialPages)
#include "tst_newsandtutorialpages.moc"
