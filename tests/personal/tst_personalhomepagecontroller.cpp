/*
 * Opens PersonalHomepageController on the local server's sample page and checks how it builds its
 * address, how it lays itself out, and what each link click on the page does. init builds a
 * ScreenStage whose width depends on how the data tag ends. It also swaps the PersonalPages makers
 * for ones that return OpenedByHomePage, so a test can read which maker ran and with what
 * argument; cleanup restores the default makers and clears the signed-in ID. open pushes a page
 * and by default waits for its web view to load, click presses an element by id in that page, and
 * opened turns the top screen into a short string that the data rows compare against.
 */
#include "PersonalTestKit.h"
#include "ScreenStage.h"
#include "Shots.h"
#include "TouchChecks.h"
#include "Waits.h"

#include "kit/ui/PubIconButton.h"
#include "net/session/MyMessageObject.h"
#include "personal/MyAttentionVC.h"
#include "personal/PersonalHomepageController.h"
#include "personal/PersonalPages.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/web/WebView.h"

#include <QJsonDocument>
#include <QTest>
#include <QUrlQuery>

namespace {
// A screen the personal pages' makers made: which maker and with what.
class OpenedByHomePage : public PublicController
{
public:
    // kind names the maker that ran and detail holds its argument, so together they identify the
    // screen in one string.
    OpenedByHomePage(const QString &kind, const QString &detail) : kind(kind), detail(detail) {}
    QString kind;
    QString detail;
};

// Gives maker screens as "kind detail" and follow or fan lists as "list title actionNum tpUserID";
// anything else gives the empty string, which the rows use to mean nothing opened. A fans list for
// user 301, for example, reads "list 粉丝 3010 301".
QString opened(ViewController *top)
{
    if (auto *made = dynamic_cast<OpenedByHomePage *>(top))
        return made->kind + QLatin1Char(' ') + made->detail;
    if (auto *list = qobject_cast<MyAttentionVC *>(top))
        return QStringLiteral("list %1 %2 %3").arg(list->title(), list->actionNum(), list->tpUserID());
    return {};
}

QVariantMap paramOf(const RecordedRequest &request)
{
    return request.param();
}
} // namespace

// A user's home page against the local server's page, clicked as a viewer clicks it.
class TestPersonalHomepageController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void init();
    void cleanup();

    void addressCarriesBothIdsAsValues_data();
    void addressCarriesBothIdsAsValues();
    void linksOpenTheirScreens_data();
    void linksOpenTheirScreens();
    void followsLinkListsThePagesUser();
    void videoLinkOpensThePageOnlyForAGoodRecord_data();
    void videoLinkOpensThePageOnlyForAGoodRecord();
    void ordinaryLinkLoadsAndBackStepsBackThenLeaves();
    void leavingGivesTheBarBackUnlessTheOpenerHidesIt_data();
    void leavingGivesTheBarBackUnlessTheOpenerHidesIt();
    void grabs_data();
    void grabs();

private:
    PersonalHomepageController *open(const QString &userId, bool waitLoaded = true);
    void click(const QString &id);

    std::unique_ptr<ScreenStage> m_stage;
    PersonalHomepageController *m_page = nullptr;
};

void TestPersonalHomepageController::init()
{
    // Tags that end in "320" get width 320 and all others get 375, so only rows named that way run
    // narrow.
    const QString width = QString::fromLatin1(QTest::currentDataTag());
    m_stage = std::make_unique<ScreenStage>(QStringLiteral("10086"),
                                            width.endsWith(QLatin1String("320")) ? 320 : 375);
    // The home page, and the pages its links load, are served from the samples' web folder.
    m_stage->fixture.server().setWebFolder(ServerFixture::samplesFolder() + QStringLiteral("/web"));
    // The signed-in ID is the viewer, sent as TPUserID and used for the video record request.
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(QStringLiteral("10086"));
    PersonalPages &pages = PersonalPages::shared();
    // Each maker is replaced for the test. The own-album maker ignores any ID and passes an empty
    // detail, so its screen reads "own-album " with a trailing space.
    pages.userCircles = [](const QString &id) { return new OpenedByHomePage(QStringLiteral("circles"), id); };
    pages.ownAlbum = [] { return new OpenedByHomePage(QStringLiteral("own-album"), QString()); };
    pages.userAlbum = [](const QString &id) { return new OpenedByHomePage(QStringLiteral("album"), id); };
    pages.entertainmentVideo = [](const QVariantMap &record) {
        return new OpenedByHomePage(QStringLiteral("video"),
                                    record.value(QStringLiteral("VideoTitle")).toString());
    };
}

void TestPersonalHomepageController::cleanup()
{
    // Assigning a default-built PersonalPages drops the test makers, so no later test function
    // sees them.
    PersonalPages::shared() = PersonalPages{};
    m_page = nullptr;
    m_stage.reset();
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(QString());
}

PersonalHomepageController *TestPersonalHomepageController::open(const QString &userId, bool waitLoaded)
{
    // ID and name are set before the push, and the address the tests check is built from them.
    m_page = new PersonalHomepageController;
    m_page->setUserid(userId);
    m_page->setUserName(QStringLiteral("林晓雨"));
    m_stage->nav->pushViewController(m_page, false);
    // A failed or timed-out load returns null, and each caller's QVERIFY(page) turns that into a
    // failure; with waitLoaded false the page is returned without waiting.
    if (waitLoaded && !PersonalTestKit::waitPageLoaded(m_page->personalWebView()))
        return nullptr;
    return m_page;
}

void TestPersonalHomepageController::click(const QString &id)
{
    PersonalTestKit::clickElement(m_page->personalWebView(), id);
}

void TestPersonalHomepageController::addressCarriesBothIdsAsValues_data()
{
    // An empty signedIn removes the login file before the page opens.
    QTest::addColumn<QString>("signedIn"); // empty: nobody
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("query");
    QTest::newRow("signed in") << "10086"
                               << "301"
                               << "UserID=301&TPUserID=10086";
    QTest::newRow("signed out") << ""
                                << "301"
                                << "UserID=301&TPUserID=%28null%29"; // "(null)" once decoded
    // The ID's "&" and "=" are percent-encoded, so UserID holds the whole "1&TPUserID=9" and only
    // one real TPUserID item follows it.
    QTest::newRow("an ID that tries to add a query item") << "10086"
                                                          << "1&TPUserID=9"
                                                          << "UserID=1%26TPUserID%3D9&TPUserID=10086";
}

void TestPersonalHomepageController::addressCarriesBothIdsAsValues()
{
    QFETCH(QString, signedIn);
    QFETCH(QString, userId);
    if (signedIn.isEmpty())
        QFile::remove(WriteHelper::loginUserFilePath());
    PersonalHomepageController *page = open(userId);
    QVERIFY(page);
    // The address without its query must be the server base plus the home page path; the query is
    // checked on its own against the row.
    QCOMPARE(page->pageUrl().toString(QUrl::RemoveQuery),
             AppConfig::instance().serverBase() + QStringLiteral("/mobileweb/PersonalHomepage/home.html"));
    // FullyEncoded shows the escapes exactly as sent, which the "(null)" and "%26" rows depend on.
    QTEST(page->pageUrl().query(QUrl::FullyEncoded), "query");
    // The web view loads that address exactly, query included.
    QCOMPARE(page->personalWebView()->url(), page->pageUrl());
    // The page fills the window below the status bar, black behind, under its own back button.
    QVERIFY(m_stage->nav->isNavigationBarHidden());
    // These rows run at 375x667, so the view starts 20 below the top and takes the remaining 667 -
    // 20 = 647 in height.
    QCOMPARE(page->personalWebView()->geometry(), QRect(0, 20, 375, 667 - 20));
    QCOMPARE(page->backButton()->geometry(), QRect(5, 28, 30, 30));
    QVERIFY(StatusBar::shared().isLightContent());
}

void TestPersonalHomepageController::linksOpenTheirScreens_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("screen"); // empty: nothing opens
    // true: the click also moves the page itself to tab=follows. false: the page address must stay
    // unchanged for 300 ms.
    QTest::addColumn<bool>("pageFollows");
    // Follows lists read 关注 with 3008 and fans lists 粉丝 with 3010; the last field is the user the
    // list belongs to.
    QTest::newRow("follows") << "follows"
                             << "list 关注 3008 301" << false;
    QTest::newRow("fans, no NewTab") << "fans"
                                     << "list 粉丝 3010 301" << false;
    QTest::newRow("follows with NewTab 1") << "follows-newtab"
                                           << "list 关注 3008 301" << true;
    QTest::newRow("circles") << "circles"
                             << "circles 301" << false;
    QTest::newRow("another user's album") << "album"
                                          << "album 301" << false;
    QTest::newRow("own album") << "own-album"
                               << "own-album " << false;
    // A null user in the link gives the list an empty ID, while a link with no user at all gives
    // the text "(null)".
    QTest::newRow("null user") << "null-user"
                               << "list 关注 3008 " << false;
    QTest::newRow("no user") << "no-user"
                             << "list 粉丝 3010 (null)" << false;
    // A link to another host must open nothing and send no 3008 request.
    QTest::newRow("from another host") << "elsewhere"
                                       << "" << false;
}

void TestPersonalHomepageController::linksOpenTheirScreens()
{
    QFETCH(QString, link);
    QFETCH(QString, screen);
    QFETCH(bool, pageFollows);
    PersonalHomepageController *page = open(QStringLiteral("301"));
    QVERIFY(page);
    const QUrl start = page->personalWebView()->url();
    click(link);
    if (screen.isEmpty()) {
        // holdsFor requires the page to stay on top for the whole 300 ms, not just at a single
        // check.
        QVERIFY(Waits::holdsFor(300, [&] { return m_stage->nav->topViewController() == page; }));
        QVERIFY(m_stage->sent(QStringLiteral("3008")).isEmpty());
    } else {
        // The 20 s limit covers the click's full round trip through the web page and the server.
        QTRY_COMPARE_WITH_TIMEOUT(opened(m_stage->nav->topViewController()), screen, 20000);
    }
    if (pageFollows)
        QTRY_COMPARE_WITH_TIMEOUT(
            QUrlQuery(page->personalWebView()->url()).queryItemValue(QStringLiteral("tab")),
            QStringLiteral("follows"), 20000);
    else
        QVERIFY(Waits::holdsFor(300, [&] { return page->personalWebView()->url() == start; }));
}

void TestPersonalHomepageController::followsLinkListsThePagesUser()
{
    // Opened as the me tab opens it: the screen below keeps its bar hidden.
    m_page = new PersonalHomepageController;
    m_page->setUserid(QStringLiteral("42"));
    // true marks the opener as one that keeps the bar hidden; the list pushed above still shows
    // its own bar.
    m_page->setIsHiddenNavBarWithSuper(true);
    m_stage->nav->pushViewController(m_page, false);
    PersonalHomepageController *page = m_page;
    QVERIFY(PersonalTestKit::waitPageLoaded(page->personalWebView()));
    click(QStringLiteral("follows"));
    // Exactly one 3008 request must go out, and its parameters name the page's user 42, page 1 and
    // 20 per page.
    QTRY_COMPARE_WITH_TIMEOUT(m_stage->sent(QStringLiteral("3008")).size(), 1, 20000);
    const QVariantMap param = paramOf(m_stage->sent(QStringLiteral("3008")).first());
    QCOMPARE(param.value(QStringLiteral("UserID")).toString(), QStringLiteral("42"));
    QCOMPARE(param.value(QStringLiteral("PageIndex")).toString(), QStringLiteral("1"));
    QCOMPARE(param.value(QStringLiteral("ShowIndexNum")).toString(), QStringLiteral("20"));
    QCOMPARE(m_stage->nav->topViewController()->title(), QStringLiteral("关注"));
    // The list shows its bar: its title and the back button that returns to the page.
    QVERIFY(!m_stage->nav->isNavigationBarHidden());
    // The last left item is the back button, and it must be visible before a tap can reach it.
    const QList<BarButtonItem> left =
        m_stage->nav->topViewController()->navigationItem()->leftBarButtonItems();
    QVERIFY(!left.isEmpty());
    QWidget *back = left.constLast().customView();
    QVERIFY(back && back->isVisible());
    QVERIFY(Touch::tap(back));
    // Back on the home page, it kept its page and hides the bar again.
    QTRY_COMPARE(m_stage->nav->topViewController(), page);
    QTRY_VERIFY(m_stage->nav->isNavigationBarHidden());
    // The page still names user 42, so the return did not load the page for another user.
    QCOMPARE(QUrlQuery(page->personalWebView()->url()).queryItemValue(QStringLiteral("UserID")),
             QStringLiteral("42"));
}

void TestPersonalHomepageController::videoLinkOpensThePageOnlyForAGoodRecord_data()
{
    QTest::addColumn<QByteArray>("reply"); // empty: the sample
    QTest::addColumn<QString>("screen");
    QTest::newRow("record") << QByteArray() << "video 素描头像三小时";
    // A refusal code, or a success whose data is a list rather than a record, must open nothing.
    QTest::newRow("refused") << LocalServer::codeReply(QStringLiteral("10001")) << "";
    QTest::newRow("no record") << LocalServer::codeReply(QStringLiteral("10000"), QVariantList{1, 2}) << "";
}

void TestPersonalHomepageController::videoLinkOpensThePageOnlyForAGoodRecord()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, screen);
    // Only a non-empty reply overrides the 6013 answer; the first row keeps the sample record.
    if (!reply.isEmpty())
        m_stage->fixture.server().setReply(QStringLiteral("6013"), reply);
    PersonalHomepageController *page = open(QStringLiteral("301"));
    QVERIFY(page);
    const QUrl start = page->personalWebView()->url();
    click(QStringLiteral("video"));
    // One 6013 request goes out whatever the reply, so the rows differ only in what comes back.
    QTRY_COMPARE_WITH_TIMEOUT(m_stage->sent(QStringLiteral("6013")).size(), 1, 20000);
    // The record is asked for the viewer, not for whoever the link names.
    QCOMPARE(paramOf(m_stage->sent(QStringLiteral("6013")).first()),
             (QVariantMap{{QStringLiteral("MsgID"), QStringLiteral("123")},
                          {QStringLiteral("UserID"), QStringLiteral("10086")}}));
    if (screen.isEmpty())
        QVERIFY(Waits::holdsFor(300, [&] { return m_stage->nav->topViewController() == page; }));
    else
        QTRY_COMPARE(opened(m_stage->nav->topViewController()), screen);
    // "NewTab" 1 or not, the page stays.
    QCOMPARE(page->personalWebView()->url(), start);
}

void TestPersonalHomepageController::ordinaryLinkLoadsAndBackStepsBackThenLeaves()
{
    PersonalHomepageController *page = open(QStringLiteral("301"));
    QVERIFY(page);
    // "more" is an ordinary link that loads inside the web view, so the first back press steps
    // back through its history.
    click(QStringLiteral("more"));
    QTRY_COMPARE_WITH_TIMEOUT(QUrlQuery(page->personalWebView()->url()).queryItemValue(QStringLiteral("tab")),
                              QStringLiteral("more"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(page->personalWebView()->canGoBack(), 20000);
    // While the web view has history, back goes back a page instead of popping the controller.
    TouchChecks::tap(page->backButton());
    QTRY_COMPARE_WITH_TIMEOUT(page->personalWebView()->url(), page->pageUrl(), 20000);
    QCOMPARE(m_stage->nav->topViewController(), page);
    QTRY_VERIFY_WITH_TIMEOUT(!page->personalWebView()->canGoBack(), 20000);
    // With no history left, back pops the controller and the host below is on top again.
    TouchChecks::tap(page->backButton());
    QTRY_COMPARE(m_stage->nav->topViewController(), static_cast<ViewController *>(m_stage->host));
}

void TestPersonalHomepageController::leavingGivesTheBarBackUnlessTheOpenerHidesIt_data()
{
    QTest::addColumn<bool>("openerHidesBar");
    // openerHidesBar feeds setIsHiddenNavBarWithSuper: false gives the bar back on pop, true
    // leaves it hidden.
    QTest::newRow("ordinary opener") << false;
    QTest::newRow("me or home tab") << true;
}

void TestPersonalHomepageController::leavingGivesTheBarBackUnlessTheOpenerHidesIt()
{
    QFETCH(bool, openerHidesBar);
    m_page = new PersonalHomepageController;
    m_page->setUserid(QStringLiteral("301"));
    m_page->setIsHiddenNavBarWithSuper(openerHidesBar);
    m_stage->nav->pushViewController(m_page, false);
    // Whatever the opener, the page hides the bar while it is on top.
    QVERIFY(m_stage->nav->isNavigationBarHidden());
    m_stage->nav->popViewController(false);
    QCOMPARE(m_stage->nav->isNavigationBarHidden(), openerHidesBar);
    // After leaving, the status bar is no longer light content, unlike while the page was shown.
    QVERIFY(!StatusBar::shared().isLightContent());
}

void TestPersonalHomepageController::grabs_data()
{
    QTest::addColumn<int>("width");
    // The tags "375" and "320" drive init's width choice, so the web view's width must equal the
    // tag.
    QTest::newRow("375") << 375;
    QTest::newRow("320") << 320;
}

void TestPersonalHomepageController::grabs()
{
    QFETCH(int, width);
    PersonalHomepageController *page = open(QStringLiteral("301"));
    QVERIFY(page);
    QCOMPARE(page->personalWebView()->width(), width);
    Shots::save(m_stage->window.get(), "personal", QStringLiteral("personal_home_%1").arg(width));
}

QTEST_MAIN(TestPersonalHomepageController)
#include "tst_personalhomepagecontroller.moc"
