#include "../core/DrawerFixture.h"
#include "../core/ShellTestKit.h"
#include "VideoPageTestKit.h"
#include "VideoTestKit.h"

#include "kit/ui/PubIconButton.h"
#include "net/session/MyMessageObject.h"
#include "platform/kits/Kits.h"
#include "platform/kits/ShareKit.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewFactory.h"
#include "videos/InstructionalWebViewCollection.h"
#include "videos/KVideoWebView.h"

#include <QUrlQuery>

using namespace ShellTestKit;
using namespace DrawerFixture;
using namespace VideoTestKit;
using namespace VideoPageTestKit;

namespace {
// The two pages of a teaching video: "lists" is the one the teaching lists open, "search" the one
// the search results and the adverts open.
const QString kListsPage = QStringLiteral("lists");
const QString kSearchPage = QStringLiteral("search");

// Builds the dictionary both page kinds read an item from. The cover points at the local media
// path, which the lists page later passes on as the share picture.
QVariantMap teachingVideo(const QString &msgId, const QString &owner, const QString &title)
{
    return {{QStringLiteral("MsgID"), msgId},
            {QStringLiteral("UserID"), owner},
            {QStringLiteral("VideoTitle"), title},
            {QStringLiteral("CoverImageUrl"), QStringLiteral("http://127.0.0.1/media/paint-2-large.jpg")}};
}

// One opened page, whichever kind.
struct TeachingPage
{
    // The controller pushed onto the navigation stack. open clears it when the page fails to load,
    // and tests that waited for loading check it with QVERIFY(page.screen).
    PublicController *screen = nullptr;
    // open sets exactly one of lists and search, and every accessor below branches on whether
    // lists is non-null.
    InstructionalWebViewCollection *lists = nullptr;
    KVideoWebView *search = nullptr;

    WebView *web() const { return lists ? lists->instructionWebView() : search->webView(); }
    QUrl webUrl() const { return lists ? lists->webUrl() : search->webUrl(); }
    // The collect state as 0 or 1, read from whichever page is open.
    int state() const { return lists ? lists->webIsCollection() : search->webIsCollection(); }
    // Null until tapShare opens a panel, and null again once a collect completes, as
    // collectThenUncollect checks. A share keeps the same panel.
    VKShareView *panel() const { return lists ? lists->shareView() : search->shareView(); }
    QWidget *shareButton() const
    {
        // The two pages return different button types, so one side is cast to QWidget to give the
        // conditional operator a common type.
        return lists ? static_cast<QWidget *>(lists->rightButton()) : search->rightBarButton();
    }
    QWidget *backButton() const
    {
        return lists ? static_cast<QWidget *>(lists->leftButton()) : search->leftBarButton();
    }
};
} // namespace

// Both teaching video pages against the local server's page, opened as their callers open them.
class TestTeachingVideoPages : public QObject
{
    Q_OBJECT
private slots:
    // Runs once for the whole run, before the first test's init.
    void initTestCase() { Animations::setEnabled(false); }
    void init();
    void cleanup();

    void pageAddressCarriesTheIdsAsValues_data();
    void pageAddressCarriesTheIdsAsValues();
    void barsOfThePages_data();
    void barsOfThePages();
    void panelRowsByOwner_data();
    void panelRowsByOwner();
    void collectThenUncollect_data();
    void collectThenUncollect();
    void signedOutActionsAskForSignIn_data();
    void signedOutActionsAskForSignIn();
    void secondCollectWhileTheFirstIsOutSendsNothing();
    void pageLinks_data();
    void pageLinks();
    void linksOfAPageElsewhereSetNothing_data();
    void linksOfAPageElsewhereSetNothing();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void reportAndItsFailure();
    void sharesToAPlatform_data();
    void sharesToAPlatform();
    void backLeavesThePage_data();
    void backLeavesThePage();
    void pagesAt375And320_data();
    void pagesAt375And320();
    // The search page turns the page cache off for the rest of the run.
    void searchPageLoadsWithoutCache();

private:
    TeachingPage open(const QString &kind, const QVariantMap &item, bool load = true);
    void tapShare(const TeachingPage &page);
    void tapRow(const TeachingPage &page, int row);
    void signInAs(const QString &userId);
    void reopenWindow();

    // Holds the local server for one test. A new scope per test keeps each test's recorded
    // requests, replies and faults apart.
    std::unique_ptr<Scope> m_scope;
    std::unique_ptr<MyWindow> m_window;
    // A plain pointer, not owned here. reopenWindow points it at the controller inside the newly
    // shown window.
    NavigationController *m_nav = nullptr;
};

void TestTeachingVideoPages::init()
{
    // The folders are set before the window and any page exist, so a page opened later finds the
    // sample page and media.
    m_scope = std::make_unique<Scope>();
    m_scope->server().setWebFolder(QFINDTESTDATA("../../testserver/samples/web"));
    m_scope->server().setMediaFolder(QFINDTESTDATA("../../testserver/samples/files/media"));
    // Kits are reset for each test before any page is built.
    Kits::reset();
    reopenWindow();
}

void TestTeachingVideoPages::cleanup()
{
    // The window is released first, while the scope's server still exists. The user ID is cleared
    // because signInAs sets it on an object shared across tests.
    m_window.reset();
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(QString());
    m_scope.reset();
}

void TestTeachingVideoPages::reopenWindow()
{
    // The old window is released before the new controller is made. pagesAt375And320 calls this
    // again after changing the screen size, so the new window is laid out at that width.
    m_window.reset();
    m_nav = new NavigationController(new PublicController);
    m_window = showInWindow(m_nav);
}

void TestTeachingVideoPages::signInAs(const QString &userId)
{
    // Both steps are needed. signedOutActionsAskForSignIn sets only the ID and expects the pages
    // to treat the user as signed out.
    signIn(userId);
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(userId);
}

TeachingPage TestTeachingVideoPages::open(const QString &kind, const QVariantMap &item, bool load)
{
    // With load false the page is returned as soon as it is pushed, for tests that use only the
    // bars or the share panel. With load true, a failed wait leaves screen null.
    TeachingPage page;
    if (kind == kListsPage) {
        // As the teaching lists open it: made, given the tapped item, pushed.
        page.lists = new InstructionalWebViewCollection;
        page.lists->setInstructionalWebViewData(
            InstructionalCollectionModel::QDInstructionalCollectionModelDict(item));
        page.screen = page.lists;
    } else {
        // As the search results and the advert targets open it: the item and the page's base.
        page.search = new KVideoWebView(KVideoModel::VideoDict(item), KVideoWebView::videoPageBase());
        page.screen = page.search;
    }
    m_nav->pushViewController(page.screen, false);
    if (load && !waitLoaded(page.web()))
        page.screen = nullptr;
    return page;
}

void TestTeachingVideoPages::tapShare(const TeachingPage &page)
{
    // Waits until the panel exists, is visible and has reached y 0, so a following row tap lands
    // on a settled panel.
    tap(page.shareButton());
    QTRY_VERIFY(page.panel() && page.panel()->isVisible());
    QTRY_COMPARE(page.panel()->y(), 0);
}

void TestTeachingVideoPages::tapRow(const TeachingPage &page, int row)
{
    // Rows are in section 0 of the panel's action collection. A missing cell fails the test here,
    // but QVERIFY returns only from this helper, so the caller carries on.
    CollectionViewCell *cell = page.panel()->collectionViewVK()->cellForItem({0, row});
    QVERIFY(cell);
    tap(cell);
}

void TestTeachingVideoPages::pageAddressCarriesTheIdsAsValues_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("msgId");
    QTest::addColumn<QString>("query");
    // Each kind gets a plain ID and one holding & and =. The second must be encoded as %26 and %3D
    // inside the MsgID value, so the query keeps a single UserID, the signed-in 456.
    for (const QString &kind : {kListsPage, kSearchPage}) {
        QTest::addRow("%s, plain", qPrintable(kind)) << kind << "123"
                                                     << "MsgID=123&UserID=456";
        QTest::addRow("%s, an ID that tries to add a query item", qPrintable(kind))
            << kind << "1&UserID=9"
            << "MsgID=1%26UserID%3D9&UserID=456";
    }
}

void TestTeachingVideoPages::pageAddressCarriesTheIdsAsValues()
{
    QFETCH(QString, kind);
    QFETCH(QString, msgId);
    signInAs(QStringLiteral("456"));
    const TeachingPage page =
        open(kind, teachingVideo(msgId, QStringLiteral("7"), QStringLiteral("石膏几何体")));
    QVERIFY(page.screen);
    const QUrl url = page.webUrl();
    // Without its query, the address is the server base plus the video page path, for both kinds.
    QCOMPARE(url.toString(QUrl::RemoveQuery),
             AppConfig::instance().serverBase() + QStringLiteral("/mobileweb/webVideo/Video.html"));
    QTEST(url.query(QUrl::FullyEncoded), "query");
    // Decoding the MsgID value gives back the ID exactly as given, & and = included.
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("MsgID"), QUrl::FullyDecoded), msgId);
    // The server was asked for exactly that page.
    QCOMPARE(page.web()->url(), url);
}

void TestTeachingVideoPages::barsOfThePages_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    // The lists page shows a fallback title when the item's title is empty. The search page has
    // only a titled row here.
    QTest::newRow("lists, titled") << kListsPage << "石膏几何体"
                                   << "石膏几何体";
    QTest::newRow("lists, untitled") << kListsPage << ""
                                     << "视频详情";
    QTest::newRow("search, titled") << kSearchPage << "石膏几何体"
                                    << "石膏几何体";
}

void TestTeachingVideoPages::barsOfThePages()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    const TeachingPage page =
        open(kind, teachingVideo(QStringLiteral("123"), QStringLiteral("7"), title), false);
    NavigationBar *bar = m_nav->navigationBar();
    // The lists page draws its own 44-point bar at y 20. Back sits at x 0 and share at 375 - 44 =
    // 331, with the title between them 375 - 88 = 287 wide. The web view runs from y 64 down to
    // the 667 bottom.
    if (page.lists) {
        // Its own black bar over the page; the shared bar hides, tinted black.
        QTRY_VERIFY(bar->isHidden());
        QCOMPARE(bar->tintColor(), QColor(Qt::black));
        QVERIFY(StatusBar::shared().isLightContent());
        QCOMPARE(page.lists->navBackView()->geometry(), QRect(0, 20, 375, 44));
        QCOMPARE(page.lists->leftButton()->geometry(), QRect(0, 0, 44, 44));
        QCOMPARE(page.lists->rightButton()->geometry(), QRect(331, 0, 44, 44));
        QCOMPARE(page.lists->titleNavView()->geometry(), QRect(44, 0, 375 - 88, 44));
        QTEST(page.lists->titleNavView()->text(), "shown");
        QCOMPARE(page.web()->geometry(), QRect(0, 64, 375, 667 - 64));
    } else {
        // The shared bar, black, with the title, back and share in white.
        QVERIFY(!bar->isHidden());
        QCOMPARE(bar->barTintColor(), QColor(Qt::black));
        QVERIFY(StatusBar::shared().isLightContent());
        // The search page's buttons sit on the shared bar and carry PublicController's left and
        // right tags.
        QCOMPARE(page.search->leftBarButton()->tag(), PublicController::kLeftTag);
        QCOMPARE(page.search->rightBarButton()->tag(), PublicController::kRightTag);
        QTEST(page.search->navTitleViewButton()->currentTitle(), "shown");
        QCOMPARE(page.web()->geometry().size(), QSize(375, 667 - 64));
    }
}

void TestTeachingVideoPages::panelRowsByOwner_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("viewer"); // "" signed out
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QStringList>("rows");
    // On the lists page the uploader (viewer equal to owner) gets a delete row. Any other viewer
    // gets a report row, including a signed-out viewer and an empty owner. The search page offers
    // only the collect row. Every title ends in a newline.
    QTest::newRow("lists, the uploader") << kListsPage << "456"
                                         << "456" << QStringList{"收藏\n", "删除\n"};
    QTest::newRow("lists, another user") << kListsPage << "456"
                                         << "7" << QStringList{"收藏\n", "举报\n"};
    QTest::newRow("lists, signed out") << kListsPage << ""
                                       << "7" << QStringList{"收藏\n", "举报\n"};
    QTest::newRow("lists, signed out on an unowned video") << kListsPage << ""
                                                           << "" << QStringList{"收藏\n", "举报\n"};
    QTest::newRow("search, the uploader") << kSearchPage << "456"
                                          << "456" << QStringList{"收藏\n"};
    QTest::newRow("search, another user") << kSearchPage << "456"
                                          << "7" << QStringList{"收藏\n"};
}

void TestTeachingVideoPages::panelRowsByOwner()
{
    QFETCH(QString, kind);
    QFETCH(QString, viewer);
    QFETCH(QString, owner);
    if (!viewer.isEmpty())
        signInAs(viewer);
    const TeachingPage page =
        open(kind, teachingVideo(QStringLiteral("123"), owner, QStringLiteral("色彩静物")), false);
    tapShare(page);
    QTEST(rowTitles(page.panel()), "rows");
    // The panel is placed on the window itself rather than on the page.
    QCOMPARE(page.panel()->parentWidget(), m_window.get());
}

void TestTeachingVideoPages::collectThenUncollect_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("lists") << kListsPage;
    QTest::newRow("search") << kSearchPage;
}

void TestTeachingVideoPages::collectThenUncollect()
{
    QFETCH(QString, kind);
    signInAs(QStringLiteral("456"));
    const TeachingPage page = open(
        kind, teachingVideo(QStringLiteral("123"), QStringLiteral("7"), QStringLiteral("速写人物")), false);
    tapShare(page);
    tapRow(page, 0);
    // The first row collects: one request under 6227 carrying the item's MsgID and the signed-in
    // UserID as JSON, followed by a toast, state 1 and no panel left.
    QTRY_COMPARE(params(m_scope->server(), QStringLiteral("6227")),
                 QStringList{QStringLiteral(R"({"MsgID":"123","UserID":"456"})")});
    QTRY_COMPARE(toastTexts(m_window.get()), QStringList{QStringLiteral("收藏成功")});
    QCOMPARE(page.state(), 1);
    QVERIFY(!page.panel());
    // Toasts must clear before the second half, or the uncollect toast check would also see the
    // first toast.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->findChildren<QDAlerterView *>().isEmpty(), 5000);

    // The panel is built anew and reads the collected state; its row takes the video back.
    tapShare(page);
    QCOMPARE(rowTitles(page.panel()).value(0), QStringLiteral("已收藏\n"));
    tapRow(page, 0);
    QTRY_COMPARE(params(m_scope->server(), QStringLiteral("6228")),
                 QStringList{QStringLiteral(R"({"MsgID":"123","UserID":"456"})")});
    QTRY_COMPARE(toastTexts(m_window.get()), QStringList{QStringLiteral("取消收藏成功")});
    QCOMPARE(page.state(), 0);
    // Still one 6227 request, because the second tap sent 6228 only.
    QCOMPARE(m_scope->server().requestsFor(QStringLiteral("6227")).size(), 1);
}

void TestTeachingVideoPages::signedOutActionsAskForSignIn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("action");
    QTest::newRow("lists, collect") << kListsPage << 0 << "6227";
    QTest::newRow("lists, report") << kListsPage << 1 << "6029";
    QTest::newRow("search, collect") << kSearchPage << 0 << "6227";
}

void TestTeachingVideoPages::signedOutActionsAskForSignIn()
{
    QFETCH(QString, kind);
    QFETCH(int, row);
    QFETCH(QString, action);
    // The current user still holds an ID, but nobody is signed in.
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(QStringLiteral("456"));
    const TeachingPage page = open(
        kind, teachingVideo(QStringLiteral("123"), QStringLiteral("7"), QStringLiteral("书法入门")), false);
    tapShare(page);
    tapRow(page, row);
    // The sign-in screen is presented instead of the action. No request under the row's action
    // name may reach the server for 150 ms, and the state stays 0.
    QTRY_VERIFY(m_nav->presentedViewController());
    QVERIFY(Waits::holdsFor(150, [&] { return m_scope->server().requestsFor(action).isEmpty(); }));
    QCOMPARE(page.state(), 0);
}

void TestTeachingVideoPages::secondCollectWhileTheFirstIsOutSendsNothing()
{
    signInAs(QStringLiteral("456"));
    // A stalled 6227 keeps the first collect outstanding. The reopened panel still shows the
    // uncollected title, and a second tap must not send another request while the first is out.
    m_scope->server().setFault(QStringLiteral("6227"), LocalServer::Fault::Stall);
    const TeachingPage page =
        open(kListsPage,
             teachingVideo(QStringLiteral("123"), QStringLiteral("7"), QStringLiteral("舞蹈基训")), false);
    tapShare(page);
    tapRow(page, 0);
    QTRY_COMPARE(m_scope->server().requestsFor(QStringLiteral("6227")).size(), 1);
    tapShare(page);
    QCOMPARE(rowTitles(page.panel()).value(0), QStringLiteral("收藏\n"));
    tapRow(page, 0);
    QVERIFY(Waits::holdsFor(
        200, [&] { return m_scope->server().requestsFor(QStringLiteral("6227")).size() == 1; }));
}

void TestTeachingVideoPages::pageLinks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("state");     // the collect state after the link
    QTest::addColumn<QString>("msgId"); // the video the page shows after it
    // Each link is clicked after the state has been set to 1. plain and teacher end at 0, while
    // collected and next end at 1. Only next changes the video, to 124.
    for (const QString &kind : {kListsPage, kSearchPage}) {
        QTest::addRow("%s, collected state", qPrintable(kind)) << kind << "collected" << 1 << "123";
        QTest::addRow("%s, no NewTab and no state", qPrintable(kind)) << kind << "plain" << 0 << "123";
        QTest::addRow("%s, the uploader's link does nothing else", qPrintable(kind))
            << kind << "teacher" << 0 << "123";
        QTest::addRow("%s, NewTab 1 loads in the page", qPrintable(kind)) << kind << "next" << 1 << "124";
    }
}

void TestTeachingVideoPages::pageLinks()
{
    QFETCH(QString, kind);
    QFETCH(QString, link);
    QFETCH(int, state);
    QFETCH(QString, msgId);
    signInAs(QStringLiteral("456"));
    const TeachingPage page =
        open(kind, teachingVideo(QStringLiteral("123"), QStringLiteral("7"), QStringLiteral("声乐练声")));
    QVERIFY(page.screen);
    // Collected first, so that a link that sets the state to 0 shows.
    clickLink(page.web(), QStringLiteral("collected"));
    QTRY_COMPARE_WITH_TIMEOUT(page.state(), 1, 20000);
    // What the page's own load left (a load restarted on a busy machine may leave a step back) is
    // not the link's doing.
    const bool couldGoBack = page.web()->canGoBack();
    clickLink(page.web(), link);
    // A link to another video loads it in the same web view and adds a history step. Any other
    // link must leave the URL at the page's own address and the history as it was.
    if (msgId != QLatin1String("123")) {
        QTRY_COMPARE_WITH_TIMEOUT(QUrlQuery(page.web()->url()).queryItemValue(QStringLiteral("MsgID")), msgId,
                                  20000);
        QTRY_VERIFY(page.web()->canGoBack());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(page.state(), state, 20000);
        QVERIFY(Waits::holdsFor(150, [&] { return page.web()->url() == page.webUrl(); }));
        QCOMPARE(page.web()->canGoBack(), couldGoBack);
    }
    // Whatever the link, the page stays on top of the navigation stack.
    QCOMPARE(page.state(), state);
    QCOMPARE(m_nav->topViewController(), page.screen);
}

void TestTeachingVideoPages::linksOfAPageElsewhereSetNothing_data()
{
    collectThenUncollect_data();
}

void TestTeachingVideoPages::linksOfAPageElsewhereSetNothing()
{
    QFETCH(QString, kind);
    const TeachingPage page =
        open(kind, teachingVideo(QStringLiteral("123"), QStringLiteral("7"), QStringLiteral("声乐练声")));
    QVERIFY(page.screen);
    // The same page from a host that is not one of the configured servers.
    QUrl elsewhere = page.webUrl();
    // localhost reaches the same local server but is not a configured host, so links from this
    // page must not change the collect state.
    elsewhere.setHost(QStringLiteral("localhost"));
    QSignalSpy loaded(page.web(), &WebView::loadFinished);
    page.web()->load(elsewhere);
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() && loaded.last().at(0).toBool(), 20000);
    QCOMPARE(page.web()->url(), elsewhere);
    clickLink(page.web(), QStringLiteral("collected"));
    // A later link that loads shows the first one has been decided.
    clickLink(page.web(), QStringLiteral("next"));
    QTRY_COMPARE_WITH_TIMEOUT(QUrlQuery(page.web()->url()).queryItemValue(QStringLiteral("MsgID")),
                              QStringLiteral("124"), 20000);
    // Still 0, although collected was clicked on that page before next.
    QCOMPARE(page.state(), 0);
}

void TestTeachingVideoPages::deleteAsksFirst_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("closes");
    // The server's reply code decides the outcome. 10000 makes the page leave with a toast; 10001
    // keeps it on top with no toast.
    QTest::newRow("accepted") << QByteArray(R"({"Code":"10000","Value":""})") << true;
    QTest::newRow("refused") << QByteArray(R"({"Code":"10001","Value":""})") << false;
}

void TestTeachingVideoPages::deleteAsksFirst()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, closes);
    m_scope->server().setReply(QStringLiteral("6018"), reply);
    signInAs(QStringLiteral("456"));
    const TeachingPage page =
        open(kListsPage,
             teachingVideo(QStringLiteral("123"), QStringLiteral("456"), QStringLiteral("我的素描")), false);
    // Cancel comes first, then confirm, on the same page. Cancelling must send nothing for 150 ms,
    // so the single 6018 request afterwards comes from the confirm.
    for (const QString &choice : {QStringLiteral("取消"), QStringLiteral("确定")}) {
        tapShare(page);
        tapRow(page, 1);
        answerDeleteAlert(m_window.get(), choice);
        // Failed checks inside answerDeleteAlert return only from that helper, so the test stops
        // here instead of tapping on.
        if (QTest::currentTestFailed())
            return;
        if (choice == QStringLiteral("取消"))
            QVERIFY(Waits::holdsFor(
                150, [&] { return m_scope->server().requestsFor(QStringLiteral("6018")).isEmpty(); }));
    }
    QTRY_COMPARE(params(m_scope->server(), QStringLiteral("6018")),
                 QStringList{QStringLiteral(R"({"MsgID":"123","UserID":"456"})")});
    if (closes) {
        QTRY_COMPARE(toastTexts(m_window.get()), QStringList{QStringLiteral("删除成功")});
        QTRY_VERIFY(m_nav->topViewController() != page.screen);
    } else {
        // A refused delete must keep the page on top with no toast for 200 ms.
        QVERIFY(Waits::holdsFor(200, [&] {
            return m_nav->topViewController() == page.screen && toastTexts(m_window.get()).isEmpty();
        }));
    }
}

void TestTeachingVideoPages::reportAndItsFailure()
{
    signInAs(QStringLiteral("456"));
    const TeachingPage page = open(
        kListsPage, teachingVideo(QStringLiteral("123"), QStringLiteral("7"), QStringLiteral("色彩")), false);
    tapShare(page);
    tapRow(page, 1);
    QTRY_COMPARE(toastTexts(m_window.get()), QStringList{QStringLiteral("举报成功")});
    QCOMPARE(params(m_scope->server(), QStringLiteral("6029")),
             QStringList{QStringLiteral(R"({"MsgID":"123","UserID":"456"})")});
    // Deleting the alert views removes the first toast, so the failure check sees only the new
    // one.
    qDeleteAll(m_window->findChildren<QDAlerterView *>());
    // With Reset the second report fails, yet its request is still recorded, which makes two in
    // all.
    m_scope->server().setFault(QStringLiteral("6029"), LocalServer::Fault::Reset);
    tapShare(page);
    tapRow(page, 1);
    QTRY_COMPARE(toastTexts(m_window.get()), QStringList{QStringLiteral("举报失败")});
    QCOMPARE(m_scope->server().requestsFor(QStringLiteral("6029")).size(), 2);
}

void TestTeachingVideoPages::sharesToAPlatform_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("msgId");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("link"); // after the server web root
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("pageTitle"); // of the page the link opens
    // The lists' page shares the video's own page without the sharer's ID.
    QTest::newRow("lists, titled") << kListsPage << "5"
                                   << "石膏几何体"
                                   << QString("/mobileweb/webVideo/Video.html?MsgID=5&ExternalAccess=true")
                                   << "#教学视频#石膏几何体"
                                   << "http://127.0.0.1/media/paint-2-large.jpg"
                                   << "教学视频";
    // An ID holding & and = is encoded inside MsgID. An empty title is replaced by a fallback word
    // after the tag.
    QTest::newRow("lists, untitled, an ID with a query")
        << kListsPage << "5&x=1"
        << "" << QString("/mobileweb/webVideo/Video.html?MsgID=5%26x%3D1&ExternalAccess=true")
        << "#教学视频#无标题"
        << "http://127.0.0.1/media/paint-2-large.jpg"
        << "教学视频";
    // The search page shares its Share page with MsgID alone, a text of its prefix plus the title,
    // and no cover picture.
    QTest::newRow("search, titled") << kSearchPage << "5"
                                    << "石膏几何体" << QString("/mobileweb/webVideo/Share/video.html?MsgID=5")
                                    << "教学视频分享#石膏几何体"
                                    << ""
                                    << "教学视频分享";
    QTest::newRow("search, untitled")
        << kSearchPage << "5"
        << "" << QString("/mobileweb/webVideo/Share/video.html?MsgID=5") << "教学视频分享#"
        << ""
        << "教学视频分享";
}

void TestTeachingVideoPages::sharesToAPlatform()
{
    QFETCH(QString, kind);
    QFETCH(QString, msgId);
    QFETCH(QString, title);
    QFETCH(QString, picture);
    signInAs(QStringLiteral("456"));
    const TeachingPage page = open(kind, teachingVideo(msgId, QStringLiteral("7"), title), false);
    tapShare(page);
    VKShareView *panel = page.panel();
    QVERIFY(Touch::tap(panel->collectionViewShare()->cellForItem(IndexPath{0, 0})));
    QCOMPARE(Kits::shareStandIn().lastPlatform(), panel->sdkTypeWithIndex(0));
    QFETCH(QString, link);
    QCOMPARE(Kits::shareStandIn().lastContent().url, AppConfig::instance().serverBase() + link);
    QTEST(Kits::shareStandIn().lastContent().text, "text");
    QCOMPARE(Kits::shareStandIn().lastContent().images, QStringList{picture});
    // The panel hides and is kept for the next share.
    QTRY_VERIFY(panel->isHidden());
    QCOMPARE(page.panel(), panel);

    // A reader of the share opens a page the server has.
    std::unique_ptr<WebView> reader(WebViewFactory::create());
    reader->resize(375, 667);
    reader->show();
    reader->load(QUrl(Kits::shareStandIn().lastContent().url));
    QVERIFY(waitLoaded(reader.get()));
    QTEST(reader->title(), "pageTitle");
    if (Shots::enabled() && kind == kSearchPage && !title.isEmpty()) {
        QTest::qWait(300); // the page paints some time after it reports loaded
        Shots::save(reader.get(), "videos", QStringLiteral("teaching_share_page_375"));
    }
}

void TestTeachingVideoPages::backLeavesThePage_data()
{
    collectThenUncollect_data();
}

void TestTeachingVideoPages::backLeavesThePage()
{
    QFETCH(QString, kind);
    const TeachingPage page =
        open(kind, teachingVideo(QStringLiteral("123"), QStringLiteral("7"), QStringLiteral("线描")));
    QVERIFY(page.screen);
    // Back steps through the page's history before it leaves.
    clickLink(page.web(), QStringLiteral("next"));
    QTRY_VERIFY_WITH_TIMEOUT(page.web()->canGoBack(), 20000);
    // The first back only steps the web view back to the page's own address. The page stays on top
    // until its history is empty.
    tap(page.backButton());
    QTRY_COMPARE_WITH_TIMEOUT(page.web()->url(), page.webUrl(), 20000);
    QCOMPARE(m_nav->topViewController(), page.screen);
    QTRY_VERIFY(!page.web()->canGoBack());
    tap(page.backButton());
    // With no history left, back pops the page itself.
    QTRY_VERIFY(m_nav->topViewController() != page.screen);
    // The screen below gets its white bar back.
    QVERIFY(!m_nav->navigationBar()->isHidden());
    QCOMPARE(m_nav->navigationBar()->tintColor(), QColor(Qt::white));
    QCOMPARE(m_nav->navigationBar()->barTintColor(), QColor(Qt::white));
    QVERIFY(!StatusBar::shared().isLightContent());
}

void TestTeachingVideoPages::pagesAt375And320_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("narrow");
    for (const QString &kind : {kListsPage, kSearchPage})
        for (bool narrow : {false, true})
            QTest::addRow("%s, %d", qPrintable(kind), narrow ? 320 : 375) << kind << narrow;
}

void TestTeachingVideoPages::pagesAt375And320()
{
    QFETCH(QString, kind);
    QFETCH(bool, narrow);
    // The narrow size must be set before reopenWindow, which builds the window that lays out at
    // that size.
    if (narrow) {
        ScreenMetrics::setSize(ScreenMetrics::narrowSize);
        reopenWindow();
    }
    const int width = narrow ? 320 : 375;
    signInAs(QStringLiteral("456"));
    const TeachingPage page = open(kind, teachingVideo(QStringLiteral("125"), QStringLiteral("7"),
                                                       QStringLiteral("素描石膏几何体结构")));
    QVERIFY(page.screen);
    QCOMPARE(page.web()->width(), width);
    if (page.lists)
        QCOMPARE(page.lists->rightButton()->geometry(), QRect(width - 44, 0, 44, 44));
    const QString name = QStringLiteral("teaching_%1_page_%2").arg(kind).arg(width);
    // Waits up to 5 s for the web view to render before any shot is taken.
    QTRY_VERIFY_WITH_TIMEOUT(!page.web()->grab().toImage().isNull(), 5000);
    if (Shots::enabled()) {
        QTest::qWait(300); // the page paints some time after it reports loaded
        Shots::save(m_window.get(), "videos", name);
    }
    tapShare(page);
    // The panel's first row is collect at either width.
    QCOMPARE(rowTitles(page.panel()).value(0), QStringLiteral("收藏\n"));
    Shots::save(m_window.get(), "videos", name + QStringLiteral("_panel"));
}

void TestTeachingVideoPages::searchPageLoadsWithoutCache()
{
    // The engine's side of the switch is the web view's test.
    const TeachingPage search =
        open(kSearchPage, teachingVideo(QStringLiteral("123"), QStringLiteral("7"), QStringLiteral("素描")));
    QVERIFY(search.screen);
    // Checks only the factory's cache flag, read after a search page has loaded.
    QVERIFY(WebViewFactory::isHttpCacheDisabled());
}

VIDEO_WEB_TEST_MAIN(TestTeachingVideoPages)
#include "tst_teachingvideopages.moc"
