/*
 * Checks the academy page and the material (image-text) page against the local server's sample web
 * pages. It covers the address each page loads, the name and collected state the academy page
 * reports, the collect and uncollect requests with their toasts, and the share panel's rows,
 * address and text. It also covers callback links, the layout at 375 and 320 wide, and pages
 * opened from lists and searches. Each test function gets a fresh Stage (server, shown window,
 * stack over a plain root) and a RecordingMakers(false). openAcademy and openMaterial push the
 * page onto that stack and may wait for its first load.
 */
#include "DiscoverTestKit.h"

#include "discover/KAcademyWebView.h"
#include "discover/KImageTextWebView.h"
#include "platform/web/WebView.h"

using namespace DiscoverTestKit;
using namespace VideoPageTestKit;

namespace {
// Paths, as the data rows are made before each test's server is.
const QString kAcademyPath = QStringLiteral("/mobileweb/academy/academy.html");
// Only the path: each test function adds its own query, and openMaterial puts root() before it.
const QString kMaterialPath = QStringLiteral("/mobileweb/data/news_Detail.html");
} // namespace

// The academy and material pages, against the local server's pages.
class TestAcademyAndMaterialPages : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all test functions, so pushes and the share panel's slide are not animated.
    // tapShare still waits for the panel to reach y 0.
    void initTestCase() { Animations::setEnabled(false); }
    void init()
    {
        m_stage = std::make_unique<Stage>();
        // false: other parts' screens and the segment search are recorded as Opened, while the
        // tutoria, academy and image-text makers stay as they were.
        m_makers = std::make_unique<RecordingMakers>(false);
    }
    void cleanup()
    {
        // Dropped in the reverse of the order init made them: the shared makers are restored
        // first, then the stage's window and server go.
        m_makers.reset();
        m_stage.reset();
    }

    void academyAddress_data();
    void academyAddress();
    void reportedNameAndStateThenUncollect();
    void collectSendsTheUpperCaseKey();
    void aLinkWithoutANameLeavesNone();
    void academyShare();
    void academySignedOutAsksForSignIn();
    void materialRefusesEveryCallbackLink();
    void materialShareCarriesNoUser_data();
    void materialShareCarriesNoUser();
    void pagesAt375And320_data();
    void pagesAt375And320();
    void aListedSchoolShowsItsWholeName_data();
    void aListedSchoolShowsItsWholeName();
    void aSearchedMaterialShowsItself_data();
    void aSearchedMaterialShowsItself();

private:
    KAcademyWebView *openAcademy(const QString &schoolId, const QString &sdURL, bool load = true);
    KImageTextWebView *openMaterial(const QString &sdURL, bool load = true);

    std::unique_ptr<Stage> m_stage;
    std::unique_ptr<RecordingMakers> m_makers;
};

// Builds the page from the school ID and root() plus sdURL and pushes it without animation. With
// load true it waits through waitLoaded and returns null when that wait fails, so each caller
// QVERIFYs the result. With load false the page comes back at once, before it has named its
// school.
KAcademyWebView *TestAcademyAndMaterialPages::openAcademy(const QString &schoolId, const QString &sdURL,
                                                          bool load)
{
    auto *page = new KAcademyWebView(schoolId, root() + sdURL);
    m_stage->nav->pushViewController(page, false);
    if (load && !waitLoaded(page->webView()))
        return nullptr;
    return page;
}

// Same as openAcademy, for a material page that takes only its address.
KImageTextWebView *TestAcademyAndMaterialPages::openMaterial(const QString &sdURL, bool load)
{
    auto *page = new KImageTextWebView(root() + sdURL);
    m_stage->nav->pushViewController(page, false);
    if (load && !waitLoaded(page->webView()))
        return nullptr;
    return page;
}

// The address column holds what follows root(). UserID 5 comes from the signInAs in
// academyAddress, so school 3 gives ?schoolid=3&UserID=5.
void TestAcademyAndMaterialPages::academyAddress_data()
{
    QTest::addColumn<QString>("schoolId");
    QTest::addColumn<QString>("sdURL");
    QTest::addColumn<QString>("address"); // after the root
    QTest::newRow("the academy page") << "3" << kAcademyPath << kAcademyPath + "?schoolid=3&UserID=5";
    // The & and = inside the ID are percent-encoded into the one schoolid value (3%26UserID%3D1),
    // so the ID adds no query item of its own.
    QTest::newRow("an ID that tries to add an item")
        << "3&UserID=1" << kAcademyPath << kAcademyPath + "?schoolid=3%26UserID%3D1&UserID=5";
    // A link's own address names the school already and loads unchanged.
    const QString link = kAcademyPath + "?SchoolID=4&UserID=9&param=%7B%22NewTab%22%3A%221%22%7D";
    // With an empty ID and an address that already has SchoolID, the link loads as it is, keeping
    // its UserID 9 rather than the signed-in 5.
    QTest::newRow("a link's address") << "" << link << link;
}

void TestAcademyAndMaterialPages::academyAddress()
{
    QFETCH(QString, schoolId);
    QFETCH(QString, sdURL);
    QFETCH(QString, address);
    m_stage->signInAs(QStringLiteral("5"));
    KAcademyWebView *page = openAcademy(schoolId, sdURL);
    QVERIFY(page);
    // Compared fully encoded, so both the address the page keeps and the one the web view loaded
    // must show the %26 and %3D.
    QCOMPARE(page->webUrl().toString(QUrl::FullyEncoded), root() + address);
    QCOMPARE(page->webView()->url().toString(QUrl::FullyEncoded), root() + address);
}

void TestAcademyAndMaterialPages::reportedNameAndStateThenUncollect()
{
    // Signed in as 5, the user whose sample favourites include school 2.
    m_stage->signInAs(QStringLiteral("5"));
    // School 2 is one of the sample user's favourites; its page says so with its name.
    KAcademyWebView *page = openAcademy(QStringLiteral("2"), kAcademyPath);
    QVERIFY(page);
    // The title comes from the page's script after load, hence the 20 s wait.
    QTRY_COMPARE_WITH_TIMEOUT(page->navTitleLabel()->text(), QStringLiteral("中国美术学院"), 20000);
    QCOMPARE(page->webIsCollection(), 1);
    QCOMPARE(page->shareText(), QStringLiteral("#院校#中国美术学院"));
    tapShare(page);
    // One row, the collected title. Tapping it sends 2532 with a lower-case schoolid key, unlike
    // the SchoolID that collecting sends.
    QCOMPARE(rowTitles(page->shareView()), QStringList{QStringLiteral("已收藏\n")});
    tapRow(page, 0);
    QTRY_COMPARE(m_stage->sent("2532"), (QList<QVariantMap>{{{"schoolid", "2"}, {"UserID", "5"}}}));
    // After the uncollect toast, the page's state drops to 0 without a reload.
    QTRY_COMPARE(m_stage->toasts(), QStringList{QStringLiteral("取消收藏成功")});
    QCOMPARE(page->webIsCollection(), 0);
    // The old toasts are removed before the panel reopens, and its row then reads as not
    // collected.
    m_stage->dropToasts();
    tapShare(page);
    QCOMPARE(rowTitles(page->shareView()), QStringList{QStringLiteral("收藏\n")});
}

void TestAcademyAndMaterialPages::collectSendsTheUpperCaseKey()
{
    // The reset connection makes collecting fail. The request is still recorded, so its key
    // spelling shows, and the state stays 0.
    m_stage->server().setFault("2530", LocalServer::Fault::Reset);
    m_stage->signInAs(QStringLiteral("5"));
    KAcademyWebView *page = openAcademy(QStringLiteral("3"), kAcademyPath);
    QVERIFY(page);
    QTRY_COMPARE_WITH_TIMEOUT(page->navTitleLabel()->text(), QStringLiteral("清华大学美术学院"), 20000);
    tapShare(page);
    tapRow(page, 0);
    QTRY_COMPARE(m_stage->sent("2530"), (QList<QVariantMap>{{{"SchoolID", "3"}, {"UserID", "5"}}}));
    QTRY_COMPARE(m_stage->toasts(), QStringList{QStringLiteral("收藏失败")});
    QCOMPARE(page->webIsCollection(), 0);
}

void TestAcademyAndMaterialPages::aLinkWithoutANameLeavesNone()
{
    m_stage->signInAs(QStringLiteral("5"));
    KAcademyWebView *page = openAcademy(QStringLiteral("2"), kAcademyPath);
    QVERIFY(page);
    QTRY_COMPARE_WITH_TIMEOUT(page->navTitleLabel()->text(), QStringLiteral("中国美术学院"), 20000);
    // A link that carries no name clears the title, resets the collected state to 0 and leaves the
    // share text with its no-name fallback.
    clickLink(page->webView(), QStringLiteral("noname"));
    QTRY_COMPARE_WITH_TIMEOUT(page->navTitleLabel()->text(), QString(), 20000);
    QCOMPARE(page->webIsCollection(), 0);
    QCOMPARE(page->shareText(), QStringLiteral("#院校#无名称"));
    // "NewTab" 1 loads the next school in the page.
    clickLink(page->webView(), QStringLiteral("next"));
    QTRY_COMPARE_WITH_TIMEOUT(QUrlQuery(page->webView()->url()).queryItemValue("SchoolID"),
                              QStringLiteral("3"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(page->navTitleLabel()->text(), QStringLiteral("清华大学美术学院"), 20000);
    // The next school loads inside the same page; no new screen is pushed.
    QCOMPARE(m_stage->nav->topViewController(), page);
}

void TestAcademyAndMaterialPages::academyShare()
{
    m_stage->signInAs(QStringLiteral("5"));
    // load false: the panel is opened before the page has reported any name.
    KAcademyWebView *page = openAcademy(QStringLiteral("12"), kAcademyPath, false);
    // Before the page names the school.
    tapShare(page);
    VKShareView *panel = page->shareView();
    tapPlatform(page);
    // The shared address uses SchoolID and ExternalAccess=1 and has no UserID, although 5 is
    // signed in.
    QCOMPARE(lastShare().url,
             root() + QStringLiteral("/mobileweb/academy/academy.html?SchoolID=12&ExternalAccess=1"));
    QCOMPARE(lastShare().text, QStringLiteral("#院校#无名称"));
    // Picking a platform hides the panel. The second tapShare then gets the same panel object back
    // rather than a new one.
    QTRY_VERIFY(panel->isHidden());
    m_stage->dropToasts();
    tapShare(page);
    QCOMPARE(page->shareView(), panel);
}

void TestAcademyAndMaterialPages::academySignedOutAsksForSignIn()
{
    // Only the user object holds ID 5; signIn is not called, so the session counts as signed out.
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(QStringLiteral("5"));
    KAcademyWebView *page = openAcademy(QStringLiteral("3"), kAcademyPath, false);
    tapShare(page);
    tapRow(page, 0);
    // Tapping collect presents a screen, and for 200 ms no 2530 request reaches the server.
    QTRY_VERIFY(m_stage->nav->presentedViewController());
    QVERIFY(Waits::holdsFor(200, [&] { return m_stage->server().requestsFor("2530").isEmpty(); }));
}

void TestAcademyAndMaterialPages::materialRefusesEveryCallbackLink()
{
    KImageTextWebView *page = openMaterial(kMaterialPath + QStringLiteral("?MethID=2&type=1"));
    QVERIFY(page);
    const QUrl shown = page->webView()->url();
    // The callback link is refused: nothing is pushed and no address with param= loads.
    clickLink(page->webView(), QStringLiteral("download"));
    // A later ordinary link loads, which shows the first one was decided.
    clickLink(page->webView(), QStringLiteral("plain-page"));
    // The plain link's MethID 3 shows it loaded, so the download link was handled before it.
    QTRY_COMPARE_WITH_TIMEOUT(QUrlQuery(page->webView()->url()).queryItemValue("MethID"), QStringLiteral("3"),
                              20000);
    QVERIFY(!page->webView()->url().toEncoded().contains("param="));
    QCOMPARE(m_stage->nav->topViewController(), page);
    QVERIFY(shown != page->webView()->url());
}

void TestAcademyAndMaterialPages::materialShareCarriesNoUser_data()
{
    // The query column is what follows the material path, and the shared column is what the share
    // adds after it.
    QTest::addColumn<QString>("query"); // of the page's address; "" none
    QTest::addColumn<QString>("shared");
    // UserID is dropped and ExternalAccess=true goes after the remaining items. The academy page
    // uses ExternalAccess=1 instead.
    QTest::newRow("a link's page") << "?MethID=2&type=1&UserID=5"
                                   << "?MethID=2&type=1&ExternalAccess=true";
    QTest::newRow("marked already") << "?MethID=2&ExternalAccess=true&type=1"
                                    << "?MethID=2&ExternalAccess=true&type=1";
    // With no query, the share still gets ?ExternalAccess=true.
    QTest::newRow("no query") << ""
                              << "?ExternalAccess=true";
}

void TestAcademyAndMaterialPages::materialShareCarriesNoUser()
{
    QFETCH(QString, query);
    QFETCH(QString, shared);
    KImageTextWebView *page = openMaterial(kMaterialPath + query, false);
    tapShare(page);
    // Only the platforms.
    CollectionView *actions = page->shareView()->collectionViewVK();
    // The action grid is absent or empty, so the material panel shows platforms only.
    QVERIFY(!actions || actions->numberOfItems(0) == 0);
    // Two rounds show the shared address comes out the same each time. The check after the loop
    // shows the page's own address is untouched.
    for (int round = 0; round < 2; ++round) {
        tapPlatform(page);
        QCOMPARE(lastShare().url, root() + kMaterialPath + shared);
        QCOMPARE(lastShare().text, QStringLiteral("#资料#"));
        QTRY_VERIFY(page->shareView()->isHidden());
        m_stage->dropToasts();
        tapShare(page);
    }
    QCOMPARE(page->webUrl().toString(QUrl::FullyEncoded), root() + kMaterialPath + query);
}

void TestAcademyAndMaterialPages::pagesAt375And320_data()
{
    QTest::addColumn<bool>("narrow");
    QTest::addColumn<bool>("academy");
    // Four rows: academy and material, each at 375 and 320.
    for (bool narrow : {false, true}) {
        const int width = narrow ? 320 : 375;
        QTest::addRow("academy %d", width) << narrow << true;
        QTest::addRow("material %d", width) << narrow << false;
    }
}

void TestAcademyAndMaterialPages::pagesAt375And320()
{
    QFETCH(bool, narrow);
    QFETCH(bool, academy);
    // The narrow size is set before the window is reopened, so the new window is laid out at 320.
    // The Stage destructor resets the metrics.
    if (narrow) {
        ScreenMetrics::setSize(ScreenMetrics::narrowSize);
        m_stage->open();
    }
    m_stage->signInAs(QStringLiteral("5"));
    const int width = narrow ? 320 : 375;
    PublicController *screen = nullptr;
    WebView *web = nullptr;
    if (academy) {
        KAcademyWebView *page = openAcademy(QStringLiteral("1"), kAcademyPath);
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->navTitleLabel()->text(), QStringLiteral("中央美术学院"), 20000);
        // Height 35 for the title label, here at both widths.
        QCOMPARE(page->navTitleLabel()->height(), 35);
        screen = page;
        web = page->webView();
    } else {
        KImageTextWebView *page = openMaterial(kMaterialPath + QStringLiteral("?MethID=1&type=1"));
        QVERIFY(page);
        screen = page;
        web = page->webView();
    }
    QCOMPARE(web->width(), width);
    // Screenshots only when they are enabled; otherwise the test ends after the width check.
    if (!Shots::enabled())
        return;
    QTest::qWait(400); // the page paints some time after it reports loaded
    const QString name = QStringLiteral("%1_%2").arg(academy ? "academy" : "material").arg(width);
    Shots::save(m_stage->window.get(), "discover", name);
    // tapShare is a template on the page type, so the screen is cast back to its concrete class
    // before the call.
    if (auto *page = dynamic_cast<KAcademyWebView *>(screen))
        tapShare(page);
    else
        tapShare(static_cast<KImageTextWebView *>(screen));
    Shots::save(m_stage->window.get(), "discover", name + QStringLiteral("_panel"));
}

void TestAcademyAndMaterialPages::aListedSchoolShowsItsWholeName_data()
{
    QTest::addColumn<bool>("narrow");
    QTest::addColumn<QString>("schoolId");
    QTest::addColumn<QString>("name");
    for (bool narrow : {false, true}) {
        const int width = narrow ? 320 : 375;
        // Identifiers of the recommendation list and of the academy search.
        QTest::addRow("recommended %d", width) << narrow << "803"
                                               << "中央音乐学院";
        QTest::addRow("searched %d", width) << narrow << "724"
                                            << "江南大学设计学院";
    }
}

// A school opened from a list shows that school, its name whole in the bar.
void TestAcademyAndMaterialPages::aListedSchoolShowsItsWholeName()
{
    QFETCH(bool, narrow);
    QFETCH(QString, schoolId);
    QFETCH(QString, name);
    if (narrow) {
        ScreenMetrics::setSize(ScreenMetrics::narrowSize);
        m_stage->open();
    }
    m_stage->signInAs(QStringLiteral("5"));
    KAcademyWebView *page = openAcademy(schoolId, kAcademyPath);
    QVERIFY(page);
    QTRY_COMPARE_WITH_TIMEOUT(page->navTitleLabel()->text(), name, 20000);
    const QWidget *label = page->navTitleLabel();
    // The whole name fits: its font advance is no wider than the label, so it is not cut short.
    QVERIFY(QFontMetricsF(label->font()).horizontalAdvance(name) <= label->width());
}

void TestAcademyAndMaterialPages::aSearchedMaterialShowsItself_data()
{
    QTest::addColumn<QString>("methodId");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("picture");
    // Identifiers of the material search's image-text rows.
    QTest::newRow("first") << "9500"
                           << "联考素描高分卷分析"
                           << "/media/still-life-1.jpg";
    QTest::newRow("last") << "9507"
                          << "艺考报名流程说明"
                          << "/media/still-life-4.jpg";
}

// The page of a material opened from the search shows that material, as its row said.
void TestAcademyAndMaterialPages::aSearchedMaterialShowsItself()
{
    QFETCH(QString, methodId);
    QFETCH(QString, picture);
    m_stage->signInAs(QStringLiteral("5"));
    // Material search rows open material_detail.html with MethodID, not the news_Detail.html
    // MethID address.
    KImageTextWebView *page =
        openMaterial(QStringLiteral("/mobileweb/data/material_detail.html?MethodID=") + methodId);
    QVERIFY(page);
    // QTEST reads the row's title column. shownText retries until the element has any text.
    QTEST(shownText(page->webView(), QStringLiteral("title")), "title");
    // Shared, as script answers can come after the wait has finished.
    auto cover = std::make_shared<QString>();
    // The comma expression runs the script on each retry and tests the last answer received. Early
    // tries see an empty string and retry until the 20 s run out.
    QTRY_VERIFY_WITH_TIMEOUT(
        (page->webView()->runJavaScript(QStringLiteral("document.getElementById('cover').src"),
                                        [cover](const QVariant &v) { *cover = v.toString(); }),
         cover->endsWith(picture)),
        20000);
}

QTEST_MAIN(TestAcademyAndMaterialPages)
#include "tst_academyandmaterialpages.moc"
