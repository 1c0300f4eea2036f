/*
 * Drives the video web page against the local server's sample web folder, as a viewer pushes it
 * from a list. Each test gets a fresh scope and server plus a navigation stack shown in a window.
 * The page is pushed, optionally waited on until its web view has loaded, and then driven by
 * clicking links inside the page, tapping its share button and panel rows, and answering alerts.
 * Results are read from three places: what the server recorded per action, the toasts visible in
 * the window, and the page's own state such as isCollection and the web view's address.
 */
#include "../core/DrawerFixture.h"
#include "../core/ShellTestKit.h"
#include "VideoPageTestKit.h"
#include "VideoTestKit.h"

#include "kit/share/VKShareCell.h"
#include "kit/ui/PubIconButton.h"
#include "net/session/MyMessageObject.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/scroll/CollectionViewCell.h"
#include "platform/web/WebView.h"
#include "videos/EntertainmentVideoWebController.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QUrlQuery>

using namespace ShellTestKit;
using namespace DrawerFixture;
using namespace VideoTestKit;
using namespace VideoPageTestKit;

namespace {
QDVideoCollectionModel video(const QString &msgId, const QString &owner,
                             const QString &title = QStringLiteral("校园街舞快闪"))
{
    // Builds the list item from a dictionary with a fixed cover address. The title defaults to a
    // sample, and passing an empty QString instead lets shareTextAndLink reach the untitled share
    // text.
    return QDVideoCollectionModel::QDVideoCollectionModelDict(
        {{QStringLiteral("MsgID"), msgId},
         {QStringLiteral("UserID"), owner},
         {QStringLiteral("VideoTitle"), title},
         {QStringLiteral("CoverImageUrl"), QStringLiteral("http://127.0.0.1/media/video-cover-01.jpg")}});
}

} // namespace

// The video page against the local server's page, as a viewer reaches it from a list.
class TestEntertainmentVideoWebController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void init();
    void cleanup();

    void pageAddressCarriesTheIdsAsValues_data();
    void pageAddressCarriesTheIdsAsValues();
    void collectedLinkTurnsTheFirstRow();
    void panelRowsByOwner_data();
    void panelRowsByOwner();
    void aSecondCollectFromANewPanelSendsNothing();
    void uploaderLinkOpensTheHomePage();
    void newTabLinkLoadsInsideAndBackStepsBack();
    void deleteAlertActsByTitle();
    void reportAndItsFailure();
    void shareTextAndLink();
    void pageAt320();

private:
    // Pushes the page for the item over a root in a shown window; waits for the page to load.
    EntertainmentVideoWebController *open(const QDVideoCollectionModel &model, bool load = true);
    void tapShare(EntertainmentVideoWebController *page);
    void tapRow(EntertainmentVideoWebController *page, int row);

    // A new one is made for each test in init, and it owns the local server whose recorded
    // requests and faults the tests use.
    std::unique_ptr<Scope> m_scope;
    std::unique_ptr<MyWindow> m_window;
    // Raw pointer into the stack shown by m_window. pageAt320 reassigns it when it replaces the
    // window.
    NavigationController *m_nav = nullptr;
};

void TestEntertainmentVideoWebController::init()
{
    // The server folders are set before anything is pushed, so the first page load already finds
    // the sample page and media.
    m_scope = std::make_unique<Scope>();
    m_scope->server().setWebFolder(QFINDTESTDATA("../../testserver/samples/web"));
    m_scope->server().setMediaFolder(QFINDTESTDATA("../../testserver/samples/files/media"));
    m_nav = new NavigationController(new PublicController);
    m_window = showInWindow(m_nav);
}

void TestEntertainmentVideoWebController::cleanup()
{
    // The window and its pages go first, then the signed-in user ID is cleared for the next test,
    // and the scope with its server goes last.
    m_window.reset();
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(QString());
    m_scope.reset();
}

EntertainmentVideoWebController *
TestEntertainmentVideoWebController::open(const QDVideoCollectionModel &model, bool load)
{
    // Loading is skipped (load false) for tests that only use the share panel. Those tests do not
    // check for a null return, since a null comes only from a failed wait.
    auto *page = new EntertainmentVideoWebController;
    page->setUrlMsgId(model);
    m_nav->pushViewController(page, false);
    if (load && !waitLoaded(page->webView()))
        return nullptr;
    return page;
}

void TestEntertainmentVideoWebController::tapShare(EntertainmentVideoWebController *page)
{
    tap(page->shareButton());
    // The panel is only usable once it exists, is visible and has slid to y 0. Tapping a row
    // before that could miss the cell.
    QTRY_VERIFY(page->shareView() && page->shareView()->isVisible());
    QTRY_COMPARE(page->shareView()->y(), 0);
}

void TestEntertainmentVideoWebController::tapRow(EntertainmentVideoWebController *page, int row)
{
    // Rows live in section 0 of the panel's collection view. Row 0 is collect or uncollect, and
    // row 1 is delete or report, depending on the owner.
    CollectionViewCell *cell = page->shareView()->collectionViewVK()->cellForItem({0, row});
    QVERIFY(cell);
    tap(cell);
}

void TestEntertainmentVideoWebController::pageAddressCarriesTheIdsAsValues_data()
{
    QTest::addColumn<QString>("msgId");
    QTest::addColumn<QString>("query");
    QTest::newRow("plain") << "123"
                           << "MsgID=123&UserID=456";
    // The & and = inside the ID must be percent-encoded, for example 1&UserID=9 becomes
    // 1%26UserID%3D9. That keeps them inside the MsgID value and leaves exactly one UserID item.
    QTest::newRow("an ID that tries to add a query item") << "1&UserID=9"
                                                          << "MsgID=1%26UserID%3D9&UserID=456";
}

void TestEntertainmentVideoWebController::pageAddressCarriesTheIdsAsValues()
{
    QFETCH(QString, msgId);
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(QStringLiteral("456"));
    EntertainmentVideoWebController *page = open(video(msgId, QStringLiteral("7")));
    QVERIFY(page);
    const QUrl url = page->webUrl();
    QCOMPARE(url.toString(QUrl::RemoveQuery),
             AppConfig::instance().serverBase() +
                 QStringLiteral("/mobileweb/WebVideo_Recreation/video.html"));
    QTEST(url.query(QUrl::FullyEncoded), "query");
    // Checks that the injected text did not add a second UserID value, and that MsgID still
    // decodes back to the raw ID.
    QCOMPARE(QUrlQuery(url).allQueryItemValues(QStringLiteral("UserID")), QStringList{QStringLiteral("456")});
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("MsgID"), QUrl::FullyDecoded), msgId);
    // The page the server saw asked for exactly that address, under the black bar.
    QCOMPARE(page->webView()->url(), url);
    QVERIFY(m_nav->navigationBar()->isHidden());
    // On the default 375 by 667 screen, the title bar sits under the 20-point status bar and is 44
    // high. The web view takes the rest from y 64 down.
    QCOMPARE(page->titleBar()->geometry(), QRect(0, 20, 375, 44));
    QCOMPARE(page->webView()->geometry(), QRect(0, 64, 375, 667 - 64));
}

void TestEntertainmentVideoWebController::collectedLinkTurnsTheFirstRow()
{
    // Signed out: the viewer matches nobody, and uncollecting needs no sign-in.
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(QStringLiteral("456"));
    EntertainmentVideoWebController *page = open(video(QStringLiteral("123"), QStringLiteral("7")));
    QVERIFY(page);
    QCOMPARE(page->isCollection(), 0);
    // The link in the sample page reports the video as collected, which flips isCollection from 0
    // to 1. The 20 s timeout covers the page round trip.
    clickLink(page->webView(), QStringLiteral("collected"));
    QTRY_COMPARE_WITH_TIMEOUT(page->isCollection(), 1, 20000);
    // The link must not navigate the web view away from the page's own address.
    QCOMPARE(page->webView()->url(), page->webUrl());
    Shots::save(m_window.get(), "videos", QStringLiteral("video_page_375"));
    tapShare(page);
    QCOMPARE(rowTitles(page->shareView()),
             (QStringList{QStringLiteral("已收藏\n"), QStringLiteral("举报\n")}));
    Shots::save(m_window.get(), "videos", QStringLiteral("video_page_panel_375"));
    tapRow(page, 0);
    // Tapping the first row while collected sends the uncollect request. Its Param is compact JSON
    // with MsgID and UserID.
    QTRY_COMPARE(params(m_scope->server(), QStringLiteral("6028")),
                 QStringList{QStringLiteral(R"({"MsgID":"123","UserID":"456"})")});
    QTRY_COMPARE(toastTexts(m_window.get()), QStringList{QStringLiteral("取消收藏成功")});
    QCOMPARE(page->isCollection(), 0);
    // After the request succeeds, the panel is torn down and not merely hidden.
    QVERIFY(!page->shareView());
}

void TestEntertainmentVideoWebController::panelRowsByOwner_data()
{
    QTest::addColumn<QString>("signedIn"); // "" signed out
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("own video") << "456"
                               << "456" << QStringList{"收藏\n", "删除\n"};
    QTest::newRow("another's video") << "456"
                                     << "7" << QStringList{"收藏\n", "举报\n"};
    QTest::newRow("signed out") << ""
                                << "7" << QStringList{"收藏\n", "举报\n"};
}

// When signedIn is empty, no sign-in happens at all, so the viewer has no user ID.
void TestEntertainmentVideoWebController::panelRowsByOwner()
{
    QFETCH(QString, signedIn);
    QFETCH(QString, owner);
    if (!signedIn.isEmpty()) {
        signIn(signedIn);
        MyMessageObject::MySelfInfoUser()->setMySelfUserID(signedIn);
    }
    // The page is never waited on here, because only the native panel is used.
    EntertainmentVideoWebController *page = open(video(QStringLiteral("123"), owner), false);
    tapShare(page);
    QTEST(rowTitles(page->shareView()), "rows");
    // Collecting while signed in sends 6027; signed out it offers sign-in instead.
    tapRow(page, 0);
    if (signedIn.isEmpty()) {
        QTRY_VERIFY(m_nav->presentedViewController());
        // Waits 100 ms to check that the signed-out tap presented another screen instead of
        // sending a collect request.
        QVERIFY(Waits::holdsFor(
            100, [&] { return m_scope->server().requestsFor(QStringLiteral("6027")).isEmpty(); }));
    } else {
        QTRY_COMPARE(toastTexts(m_window.get()), QStringList{QStringLiteral("收藏成功")});
        QCOMPARE(page->isCollection(), 1);
    }
}

void TestEntertainmentVideoWebController::aSecondCollectFromANewPanelSendsNothing()
{
    signIn(QStringLiteral("456"));
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(QStringLiteral("456"));
    // The collect is answered 1.5 s late: the panel is opened again and its row tapped meanwhile.
    m_scope->server().setSlowDelay(1500);
    m_scope->server().setFault(QStringLiteral("6027"), LocalServer::Fault::Slow);
    EntertainmentVideoWebController *page = open(video(QStringLiteral("123"), QStringLiteral("7")), false);
    tapShare(page);
    tapRow(page, 0);
    QTRY_COMPARE(m_scope->server().requestsFor(QStringLiteral("6027")).size(), 1);
    tapShare(page);
    tapRow(page, 0);
    // The 5 s timeout must outlast the 1.5 s delay. Exactly one success toast is expected, not one
    // per tap.
    QTRY_COMPARE_WITH_TIMEOUT(toastTexts(m_window.get()), QStringList{QStringLiteral("收藏成功")}, 5000);
    // The count is still checked for 300 ms after the reply, to catch a second collect sent late.
    QVERIFY(Waits::holdsFor(
        300, [&] { return m_scope->server().requestsFor(QStringLiteral("6027")).size() == 1; }));
    QCOMPARE(page->isCollection(), 1);
}

void TestEntertainmentVideoWebController::uploaderLinkOpensTheHomePage()
{
    EntertainmentVideoWebController *page = open(video(QStringLiteral("123"), QStringLiteral("7")));
    QVERIFY(page);
    clickLink(page->webView(), QStringLiteral("uploader"));
    // 123 is uploaded by 203 in the sample page; no sign-in is needed.
    QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<Destination *>(m_nav->topViewController()), 20000);
    // The top controller is the destination opened for the uploader, and its detail carries the
    // uploader ID followed by a slash.
    QCOMPARE(dynamic_cast<Destination *>(m_nav->topViewController())->detail, QStringLiteral("203/"));
    // Opening the uploader's page pushes a controller and leaves the web view where it was.
    QCOMPARE(page->webView()->url(), page->webUrl());
}

void TestEntertainmentVideoWebController::newTabLinkLoadsInsideAndBackStepsBack()
{
    EntertainmentVideoWebController *page = open(video(QStringLiteral("123"), QStringLiteral("7")));
    QVERIFY(page);
    // The page's own black bar stands in for the shared one, under light status bar text.
    QVERIFY(m_nav->navigationBar()->isHidden());
    QCOMPARE(m_nav->navigationBar()->tintColor(), QColor(Qt::black));
    QVERIFY(StatusBar::shared().isLightContent());
    QSignalSpy loaded(page->webView(), &WebView::loadFinished);
    clickLink(page->webView(), QStringLiteral("next"));
    // The next link loads inside the same web view, so its history grows instead of a new page
    // being pushed.
    QTRY_VERIFY_WITH_TIMEOUT(page->webView()->url().query().contains(QStringLiteral("MsgID=124")), 20000);
    QTRY_VERIFY(page->webView()->canGoBack());
    // The first back tap steps the web history back to the page's own address and keeps the page
    // on top.
    tap(page->backButton());
    QTRY_COMPARE_WITH_TIMEOUT(page->webView()->url(), page->webUrl(), 20000);
    QCOMPARE(m_nav->topViewController(), page);
    QTRY_VERIFY(!page->webView()->canGoBack());
    // Once the web view can no longer go back, the back button pops the page. This restores the
    // shared bar, its white tint and dark status bar text.
    tap(page->backButton());
    QTRY_VERIFY(m_nav->topViewController() != page);
    QVERIFY(!m_nav->navigationBar()->isHidden());
    QCOMPARE(m_nav->navigationBar()->tintColor(), QColor(Qt::white));
    QVERIFY(!StatusBar::shared().isLightContent());
}

void TestEntertainmentVideoWebController::deleteAlertActsByTitle()
{
    signIn(QStringLiteral("456"));
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(QStringLiteral("456"));
    // The viewer owns the video, so row 1 of the panel is the delete row.
    EntertainmentVideoWebController *page = open(video(QStringLiteral("123"), QStringLiteral("456")), false);
    // Cancel runs first and must send nothing. Confirm runs second on a freshly opened panel.
    for (const QString &choice : {QStringLiteral("取消"), QStringLiteral("确定")}) {
        tapShare(page);
        tapRow(page, 1);
        answerDeleteAlert(m_window.get(), choice, [&] {
            if (choice == QStringLiteral("取消"))
                Shots::save(m_window.get(), "videos", QStringLiteral("video_page_delete_375"));
        });
        // A failed check inside answerDeleteAlert returns only from that helper, so the test has
        // to stop here itself.
        if (QTest::currentTestFailed())
            return;
        if (choice == QStringLiteral("取消"))
            QVERIFY(Waits::holdsFor(
                150, [&] { return m_scope->server().requestsFor(QStringLiteral("6018")).isEmpty(); }));
    }
    QTRY_COMPARE(params(m_scope->server(), QStringLiteral("6018")),
                 QStringList{QStringLiteral(R"({"MsgID":"123","UserID":"456"})")});
    QTRY_COMPARE(toastTexts(m_window.get()), QStringList{QStringLiteral("删除成功")});
    // A successful delete pops the page.
    QTRY_VERIFY(m_nav->topViewController() != page);
}

void TestEntertainmentVideoWebController::reportAndItsFailure()
{
    signIn(QStringLiteral("456"));
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(QStringLiteral("456"));
    EntertainmentVideoWebController *page = open(video(QStringLiteral("123"), QStringLiteral("7")), false);
    tapShare(page);
    // On another's video, row 1 is the report row.
    tapRow(page, 1);
    QTRY_COMPARE(toastTexts(m_window.get()), QStringList{QStringLiteral("举报成功")});
    // toastTexts returns every visible toast. The earlier success toast is removed so the next
    // comparison sees only the new one.
    qDeleteAll(m_window->findChildren<QDAlerterView *>());
    m_scope->server().setFault(QStringLiteral("6029"), LocalServer::Fault::Reset);
    tapShare(page);
    tapRow(page, 1);
    QTRY_COMPARE(toastTexts(m_window.get()), QStringList{QStringLiteral("举报失败")});
    // A reset connection still counts as a recorded request, so both reports show up.
    QCOMPARE(m_scope->server().requestsFor(QStringLiteral("6029")).size(), 2);
}

void TestEntertainmentVideoWebController::shareTextAndLink()
{
    EntertainmentVideoWebController *page =
        open(video(QStringLiteral("5&x=1"), QStringLiteral("7"), QString()), false);
    QCOMPARE(page->shareText(), QStringLiteral("#娱乐视频#无标题"));
    // The share link carries only the encoded MsgID, with no UserID. Here 5&x=1 becomes 5%26x%3D1.
    QCOMPARE(page->shareUrl().toString(QUrl::FullyEncoded),
             AppConfig::instance().serverBase() +
                 QStringLiteral("/mobileweb/WebVideo_Recreation/Share/video.html?MsgID=5%26x%3D1"));
    // A second page is pushed over the first; only its share text is read.
    EntertainmentVideoWebController *titled = open(video(QStringLiteral("6"), QStringLiteral("7")), false);
    QCOMPARE(titled->shareText(), QStringLiteral("#娱乐视频#校园街舞快闪"));
}

void TestEntertainmentVideoWebController::pageAt320()
{
    ScreenMetrics::setSize(ScreenMetrics::narrowSize);
    // The window is rebuilt after the screen size changes, so the stack is laid out at 320 by 568.
    m_window.reset();
    m_nav = new NavigationController(new PublicController);
    m_window = showInWindow(m_nav);
    EntertainmentVideoWebController *page = open(video(QStringLiteral("125"), QStringLiteral("7")));
    QVERIFY(page);
    QCOMPARE(page->titleBar()->geometry(), QRect(0, 20, 320, 44));
    // The share button is flush with the right edge: 320 − 44 = 276.
    QCOMPARE(page->shareButton()->geometry(), QRect(276, 0, 44, 44));
    QCOMPARE(page->webView()->geometry(), QRect(0, 64, 320, 568 - 64));
    Shots::save(m_window.get(), "videos", QStringLiteral("video_page_320"));
    tapShare(page);
    QCOMPARE(rowTitles(page->shareView()), (QStringList{QStringLiteral("收藏\n"), QStringLiteral("举报\n")}));
    Shots::save(m_window.get(), "videos", QStringLiteral("video_page_panel_320"));
    ScreenMetrics::reset();
}

// The application object exists before the test object is built.
VIDEO_WEB_TEST_MAIN(TestEntertainmentVideoWebController)
#include "tst_entertainmentvideowebcontroller.moc"
