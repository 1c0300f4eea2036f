/*
 * Serves HTML from two StaticSite instances and pushes each web screen onto a NavigationController
 * in a real Window. It checks titles, closing, which links load and which are taken in as
 * callbacks, cookie handling and the share panel. Links are clicked through JavaScript. Loads are
 * awaited with LoadWatch, so a refused or replaced navigation is judged by its loadFinished
 * result. Callback links carry JSON, percent-encoded, in a param query value, and only links from
 * the page's own server take effect. init builds a fresh home, servers, config and window for each
 * test, cleanup tears them down, and screenshots are saved only when Shots is enabled.
 */
#include "../../platform/web/StaticSite.h"
#include "Shots.h"
#include "TestHome.h"
#include "Waits.h"

#include "core/base/PublicController.h"
#include "core/web/IntegralMallWebViewController.h"
#include "core/web/KAdvertWebContrller.h"
#include "core/web/ProtocolWebVC.h"
#include "core/web/SystemMessageWebView.h"
#include "core/web/WebBrowserController.h"
#include "core/web/WebViewVCForFind.h"
#include "core/web/publicWebViewController.h"
#include "platform/kits/KitCallLog.h"
#include "platform/kits/Kits.h"
#include "platform/kits/ShareKit.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/Animations.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "kit/ui/QDAlerterView.h"
#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/CollectionViewCell.h"
#include "platform/web/WebView.h"

#include "TouchChecks.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {
// For example, {"NewTab":"1"} becomes ?param=%7B%22NewTab%22%3A%221%22%7D, so the JSON survives as
// one query value.
QString callback(const QString &json)
{
    return QStringLiteral("?param=") + QString::fromLatin1(QUrl::toPercentEncoding(json));
}

QByteArray linkPage(const QList<QPair<QString, QString>> &links)
{
    // Each link becomes a paragraph whose anchor has the pair's first string as id and text and
    // the second as href, so clickLink can find it by id.
    QByteArray html = "<html><head><title>t</title></head><body style='font-size:28px'>";
    for (const auto &link : links)
        html += "<p><a id='" + link.first.toUtf8() + "' href='" + link.second.toUtf8() + "'>" +
                link.first.toUtf8() + "</a></p>";
    return html + "</body></html>";
}

void clickLink(WebView *view, const QString &id)
{
    // Returns without waiting for the click to take effect; every caller then waits on a load or
    // polls the screen's state.
    view->runJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(id));
}

// Watches a web view from before the step that loads, so a quick load is not missed; a refused
// or superseded navigation ends with loadFinished(false) on the way and does not count.
class LoadWatch
{
public:
    explicit LoadWatch(WebView *view) : m_finished(view, &WebView::loadFinished) {}
    bool succeeded()
    {
        // One 20-second budget covers every wait, and each wait gets only what remains, so a run
        // of false finishes cannot stretch it.
        QDeadlineTimer deadline(20000);
        while (!anySucceeded()) {
            // On timeout, or a wait that saw no new signal, a last check of what already arrived
            // decides the result.
            if (deadline.hasExpired() || !m_finished.wait(int(deadline.remainingTime())))
                return anySucceeded();
        }
        return true;
    }

private:
    bool anySucceeded() const
    {
        // Any finish whose first argument is true counts, so a refused navigation's false finish
        // before the real load does not fail the watch.
        return std::any_of(m_finished.cbegin(), m_finished.cend(),
                           [](const QList<QVariant> &args) { return args.at(0).toBool(); });
    }
    QSignalSpy m_finished;
};

bool waitLoaded(WebView *view)
{
    // Watching starts only at this call; steps whose load might finish sooner make a LoadWatch
    // before the click, as the NewTab links do.
    return LoadWatch(view).succeeded();
}

QString titleOf(PublicController *screen)
{
    // Gives an empty string when the screen has no title button, as for a new points screen set to
    // kind 2.
    return screen->navTitleViewButton() ? screen->navTitleViewButton()->title(Button::Normal) : QString();
}

void shot(ViewController *screen, const QString &name)
{
    // With shots off there is no wait either, so a normal run loses no time here.
    if (!Shots::enabled())
        return;
    QTest::qWait(300); // the page paints some time after it reports loaded
    Shots::save(screen->view()->window(), "web", name);
}
} // namespace

// The in-app web page screens against pages on loopback: the web-page server on 127.0.0.1 and
// "another host" on localhost.
class TestWebPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void findPageFollowsCallbackLinksOfItsServer();
    void publicPageLoadsOnlyNewTabLinks();
    void titlesAndClosing();
    void protocolPageReloadsWhenShownAgain();
    void pointsPagesClearCookiesAndStepBack();
    void advertPageFillsTheScreen();
    void browserShowsSourceName();
    void findPageSharesThePageAddress();

private:
    void push(ViewController *screen);
    // cleanup resets these in reverse order of init: the window first, then both servers, then the
    // home.
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<StaticSite> m_web;
    std::unique_ptr<StaticSite> m_other;
    std::unique_ptr<Window> m_window;
    NavigationController *m_nav = nullptr;
};

void TestWebPages::initTestCase()
{
    Animations::setEnabled(false);
}

void TestWebPages::init()
{
    m_home = std::make_unique<TestHome>();
    m_web = std::make_unique<StaticSite>();
    // The second server differs from the page server only in host name, which makes it the other
    // host in the tests.
    m_other = std::make_unique<StaticSite>(QStringLiteral("localhost"));
    AppConfig::instance().setWebBase(m_web->base());
    AppConfig::instance().setServerBase(QStringLiteral("http://app.example.test:83"));
    // A plain PublicController sits at the bottom, so a closed web screen leaves a stack of size
    // 1.
    m_nav = new NavigationController(new PublicController);
    m_window = std::make_unique<Window>();
    m_window->setRootViewController(m_nav);
    m_window->makeKeyAndVisible();
}

void TestWebPages::cleanup()
{
    m_window.reset();
    m_other.reset();
    m_web.reset();
    m_home.reset();
}

void TestWebPages::push(ViewController *screen)
{
    m_nav->pushViewController(screen, false);
}

void TestWebPages::findPageFollowsCallbackLinksOfItsServer()
{
    const QString detail = QStringLiteral("/mobileweb/news/detail.html");
    // The detail page has three links: collect is a callback on its own server with NewTab "0",
    // foreign is a callback on the other host, and open has NewTab "1".
    m_web->setPage(
        detail,
        linkPage({{"collect", "/mobileweb/news/act" +
                                  callback(R"({"NewTab":"0","Action":3,"IsCollection":1,"ID":"N7"})")},
                  {"foreign", m_other->base() + "/evil" + callback(R"({"Action":9,"ID":"X"})")},
                  {"open", "/mobileweb/news/next.html" + callback(R"({"NewTab":"1"})")}}));
    m_web->setPage(QStringLiteral("/mobileweb/news/next.html"), linkPage({}));
    // The other host's page links to the page server's callback path, so what counts is which page
    // the link is clicked from.
    m_other->setPage(
        QStringLiteral("/page.html"),
        linkPage({{"lure", m_web->base() + "/mobileweb/news/act" + callback(R"({"Action":5,"ID":"Y"})")}}));

    auto *find = new WebViewVCForFind(m_web->url(detail));
    push(find);
    QVERIFY(waitLoaded(find->webView()));
    // The right button has no title until a callback sets the collection state.
    QCOMPARE(find->rightBarButton()->title(Button::Normal), QString());
    shot(find, QStringLiteral("find-page"));

    // A callback link of the page's own server: taken in, not loaded.
    clickLink(find->webView(), QStringLiteral("collect"));
    QTRY_COMPARE_WITH_TIMEOUT(find->ID(), QStringLiteral("N7"), 20000);
    QCOMPARE(find->action(), 3);
    QCOMPARE(find->isCollection(), 1);
    // The button now reads "p" and the address is unchanged, so the callback was taken in rather
    // than loaded.
    QCOMPARE(find->rightBarButton()->title(Button::Normal), QStringLiteral("p"));
    QCOMPARE(find->webView()->url(), m_web->url(detail));

    // A callback link to another host: refused and ignored.
    clickLink(find->webView(), QStringLiteral("foreign"));
    // The refused click gets 800 ms to take effect while the state is expected to stay as it was;
    // the comparisons after this decide the result.
    Waits::holdsFor(800, [&] {
        return find->ID() == QStringLiteral("N7") && m_other->hitCount(QStringLiteral("/evil")) == 0;
    });
    QCOMPARE(find->ID(), QStringLiteral("N7"));
    QCOMPARE(m_other->hitCount(QStringLiteral("/evil")), 0);

    // "NewTab" "1" loads as a page.
    LoadWatch next(find->webView());
    clickLink(find->webView(), QStringLiteral("open"));
    QVERIFY(next.succeeded());
    // next.html must be fetched exactly once.
    QCOMPARE(m_web->hitCount(QStringLiteral("/mobileweb/news/next.html")), 1);

    // A page of another host cannot drive the screen, even with a link to the right server.
    find->webView()->load(m_other->url(QStringLiteral("/page.html")));
    QVERIFY(waitLoaded(find->webView()));
    clickLink(find->webView(), QStringLiteral("lure"));
    Waits::holdsFor(800, [&] {
        return find->ID() == QStringLiteral("N7") && find->action() == 3 &&
               m_web->hitCount(QStringLiteral("/mobileweb/news/act")) == 0;
    });
    QCOMPARE(find->ID(), QStringLiteral("N7"));
    QCOMPARE(find->action(), 3);
    // Zero hits show that the lure's click neither loaded act nor changed the screen's ID or
    // action.
    QCOMPARE(m_web->hitCount(QStringLiteral("/mobileweb/news/act")), 0);
}

void TestWebPages::publicPageLoadsOnlyNewTabLinks()
{
    // Four links: NewTab 0 as a number, no NewTab at all, NewTab 1, and a param that is not JSON.
    m_web->setPage(QStringLiteral("/p.html"), linkPage({{"zero", "/zero.html" + callback(R"({"NewTab":0})")},
                                                        {"none", "/none.html" + callback(R"({"Action":1})")},
                                                        {"one", "/one.html" + callback(R"({"NewTab":1})")},
                                                        {"text", "/text.html?param=not-json"}}));
    for (const char *path : {"/zero.html", "/none.html", "/one.html", "/text.html"})
        m_web->setPage(QString::fromLatin1(path), linkPage({}));
    auto *page = new publicWebViewController(QString(), m_web->url(QStringLiteral("/p.html")).toString());
    push(page);
    // Built with an empty title, the screen shows its default title even before the page loads.
    QCOMPARE(titleOf(page), QStringLiteral("塔墨维"));
    QVERIFY(waitLoaded(page->webView()));
    shot(page, QStringLiteral("public-page"));
    // Neither of these links may move the view away from p.html.
    for (const char *id : {"zero", "none"}) {
        clickLink(page->webView(), QString::fromLatin1(id));
        Waits::holdsFor(500, [&] { return page->webView()->url() == m_web->url(QStringLiteral("/p.html")); });
    }
    QCOMPARE(page->webView()->url(), m_web->url(QStringLiteral("/p.html")));
    LoadWatch one(page->webView());
    clickLink(page->webView(), QStringLiteral("one"));
    QVERIFY(one.succeeded());
    QCOMPARE(m_web->hitCount(QStringLiteral("/one.html")), 1);
    // p.html is loaded again so the text link is clicked from the original page.
    page->webView()->load(m_web->url(QStringLiteral("/p.html")));
    QVERIFY(waitLoaded(page->webView()));
    clickLink(page->webView(), QStringLiteral("text"));
    // A param that is not JSON is loaded like an ordinary link.
    QTRY_COMPARE_WITH_TIMEOUT(m_web->hitCount(QStringLiteral("/text.html")), 1, 20000);
    // Neither zero.html nor none.html was ever fetched.
    QCOMPARE(m_web->hitCount(QStringLiteral("/zero.html")) + m_web->hitCount(QStringLiteral("/none.html")),
             0);
}

void TestWebPages::titlesAndClosing()
{
    m_web->setPage(QStringLiteral("/a.html"), linkPage({{"next", "/b.html"}}));
    m_web->setPage(QStringLiteral("/b.html"), linkPage({}));
    // A given title is used as it is; with an empty title the screen falls back to its default, as
    // checked after the push.
    QCOMPARE(SystemMessageWebView(QStringLiteral("活动"), QString()).navTitle(), QStringLiteral("活动"));
    QCOMPARE(publicWebViewController(QStringLiteral("新闻"), QString()).navTitle(), QStringLiteral("新闻"));

    auto *message = new SystemMessageWebView(QString(), m_web->url(QStringLiteral("/a.html")).toString());
    push(message);
    QCOMPARE(titleOf(message), QStringLiteral("系统消息"));
    QVERIFY(waitLoaded(message->webView()));
    shot(message, QStringLiteral("system-message"));
    clickLink(message->webView(), QStringLiteral("next"));
    QVERIFY(waitLoaded(message->webView()));
    QTRY_VERIFY(message->webView()->canGoBack());
    // This page always closes, history or not.
    QVERIFY(Touch::tap(message->leftBarButton()));
    QCOMPARE(m_nav->viewControllers().size(), 1);
}

void TestWebPages::protocolPageReloadsWhenShownAgain()
{
    m_web->setPage(QStringLiteral("/MobileWeb/Agreement/Agreement.html"),
                   "<html><body><h3>用户协议</h3></body></html>");
    auto *protocol = new ProtocolWebVC(m_web->url(QStringLiteral("/MobileWeb/Agreement/Agreement.html")));
    push(protocol);
    QCOMPARE(titleOf(protocol), QStringLiteral("塔墨维用户协议"));
    QVERIFY(waitLoaded(protocol->webView()));
    shot(protocol, QStringLiteral("protocol-page"));
    push(new PublicController);
    m_nav->popViewController(false);
    // Popping back to the protocol screen reloads its page, so the server counts two hits.
    QVERIFY(waitLoaded(protocol->webView()));
    QCOMPARE(m_web->hitCount(QStringLiteral("/MobileWeb/Agreement/Agreement.html")), 2);
    QVERIFY(Touch::tap(protocol->leftBarButton()));
    QCOMPARE(m_nav->viewControllers().size(), 1);
}

void TestWebPages::pointsPagesClearCookiesAndStepBack()
{
    StaticSite::Reply shop(linkPage({{"rule", "/MobileWeb/integral/rule.html"}}));
    // The shop reply sets a cookie that lasts an hour across the whole site.
    shop.headers = {{"Set-Cookie", "cart=1; Max-Age=3600; Path=/"}};
    m_web->setReply(QStringLiteral("/MobileWeb/integral/shop.html"), shop);
    m_web->setPage(QStringLiteral("/MobileWeb/integral/rule.html"), linkPage({}));

    auto *mall = new IntegralMallWebViewController;
    // Kind 0 gives the shop title, and switching to kind 2 afterwards keeps it.
    mall->setQdNavType(0);
    QCOMPARE(titleOf(mall), QStringLiteral("塔墨商城"));
    mall->setQdNavType(2);
    QCOMPARE(titleOf(mall), QStringLiteral("塔墨商城")); // kind 2 keeps the bar it had
    QCOMPARE(mall->qdNavType(), 2);
    mall->setWebUrl(m_web->url(QStringLiteral("/MobileWeb/integral/shop.html")).toString());
    push(mall);
    QVERIFY(waitLoaded(mall->webView()));
    shot(mall, QStringLiteral("points-shop"));

    // Within the page the cookie travels; history steps back before the page closes.
    clickLink(mall->webView(), QStringLiteral("rule"));
    QVERIFY(waitLoaded(mall->webView()));
    // The cookie set by the shop page is sent back when the rule page loads.
    QCOMPARE(m_web->lastHit(QStringLiteral("/MobileWeb/integral/rule.html")).header("Cookie"),
             QByteArray("cart=1"));
    QTRY_VERIFY(mall->webView()->canGoBack());
    // With history present, the left button goes back instead of closing: the address returns to
    // the shop and the stack stays at 2.
    QVERIFY(Touch::tap(mall->leftBarButton()));
    QTRY_COMPARE_WITH_TIMEOUT(mall->webView()->url(),
                              m_web->url(QStringLiteral("/MobileWeb/integral/shop.html")), 20000);
    QCOMPARE(m_nav->viewControllers().size(), 2);

    // A new address clears the cookies and replaces the web view.
    WebView *before = mall->webView();
    QPointer<WebView> old(before);
    // setWebUrl deletes the old view, so the QPointer becomes null, and the new view loads without
    // the cookie.
    mall->setWebUrl(m_web->url(QStringLiteral("/MobileWeb/integral/rule.html")).toString());
    QVERIFY(!old);
    QVERIFY(waitLoaded(mall->webView()));
    QCOMPARE(m_web->lastHit(QStringLiteral("/MobileWeb/integral/rule.html")).header("Cookie"), QByteArray());
    // The new view has no history, so the left button closes the screen.
    QVERIFY(Touch::tap(mall->leftBarButton()));
    QCOMPARE(m_nav->viewControllers().size(), 1);

    auto *rules = new IntegralMallWebViewController;
    // A new controller set straight to kind 2 has no title button; kind 1 then gives the rules
    // title.
    rules->setQdNavType(2);
    QVERIFY(!rules->navTitleViewButton());
    rules->setQdNavType(1);
    QCOMPARE(titleOf(rules), QStringLiteral("积分规则"));
    // This screen was never pushed, so it is deleted by hand.
    delete rules;
}

void TestWebPages::advertPageFillsTheScreen()
{
    m_web->setPage(QStringLiteral("/ad.html"), "<html><body style='background:#ef858c'>ad</body></html>");
    auto *advert = new KAdvertWebContrller(m_web->url(QStringLiteral("/ad.html")).toString());
    push(advert);
    QVERIFY(waitLoaded(advert->webView()));
    // The web view covers the whole 375 by 667 area from the origin, and the screen has no title.
    QCOMPARE(advert->webView()->geometry(), QRect(0, 0, 375, 667));
    QCOMPARE(titleOf(advert), QString());
    QCOMPARE(m_web->hitCount(QStringLiteral("/ad.html")), 1);
    shot(advert, QStringLiteral("advert-page"));
}

void TestWebPages::browserShowsSourceName()
{
    m_web->setPage(QStringLiteral("/site.html"), "<html><body><h2>官网</h2></body></html>");
    auto *browser = new WebBrowserController(m_web->url(QStringLiteral("/site.html")));
    browser->setSourceName(QStringLiteral("官网"));
    browser->setShowsLoadingBar(true);
    push(browser);
    QCOMPARE(browser->titleButton()->title(Button::Normal), QStringLiteral("官网"));
    // The title button carries tag 111 and the back button tag 110.
    QCOMPARE(browser->titleButton()->tag(), 111);
    QCOMPARE(browser->titleButton()->geometry().size(), QSize(80, 44));
    QCOMPARE(browser->backButton()->tag(), 110);
    QCOMPARE(browser->backButton()->title(Button::Normal), QStringLiteral("<"));
    QVERIFY(waitLoaded(browser->webView()));
    // The loading bar was enabled but is hidden once the page has loaded.
    QVERIFY(browser->loadingBar()->isHidden());
    shot(browser, QStringLiteral("browser"));
    QVERIFY(Touch::tap(browser->backButton()));
    QCOMPARE(m_nav->viewControllers().size(), 1);
}

void TestWebPages::findPageSharesThePageAddress()
{
    // Kits::reset clears calls recorded by earlier tests, so lastPlatform and lastContent below
    // come from this test only.
    Kits::reset();
    m_web->setPage(
        QStringLiteral("/news.html"),
        linkPage({{"collected", "/act" + callback(R"({"Action":3,"IsCollection":1,"ID":"N8"})")}}));
    auto *find = new WebViewVCForFind(m_web->url(QStringLiteral("/news.html")));
    push(find);
    QVERIFY(waitLoaded(find->webView()));
    // This callback sets IsCollection to 1, which decides the first action title on the panel.
    clickLink(find->webView(), QStringLiteral("collected"));
    QTRY_COMPARE_WITH_TIMEOUT(find->ID(), QStringLiteral("N8"), 20000);

    TouchChecks::tap(find->rightBarButton());
    VKShareView *panel = find->shareView();
    QVERIFY(panel);
    QVERIFY(!panel->isHidden());
    // The panel is a child of the window and covers all of it.
    QCOMPARE(panel->parentWidget(), m_window.get());
    QCOMPARE(panel->geometry(), m_window->rect());
    // A page already collected offers to take the collection back.
    QCOMPARE(panel->vksm().arrVKTitles,
             (QStringList{QStringLiteral("取消收藏\n"), QStringLiteral("举报\n")}));
    QCOMPARE(panel->vksm().arrVKImages, (QStringList{QStringLiteral("„"), QStringLiteral("‰")}));
    shot(find, QStringLiteral("find-page-share"));

    // A platform shares the page's address and closes the panel.
    QVERIFY(Touch::tap(panel->collectionViewShare()->cellForItem(IndexPath{0, 0})));
    QCOMPARE(Kits::shareStandIn().lastPlatform(), panel->sdkTypeWithIndex(0));
    // The shared text is fixed, and the shared address is the page's own.
    QCOMPARE(Kits::shareStandIn().lastContent().text, QStringLiteral("分享"));
    QCOMPARE(Kits::shareStandIn().lastContent().url, m_web->url(QStringLiteral("/news.html")).toString());
    QTRY_VERIFY(panel->isHidden());

    // The same panel comes back (once the share's toast, which takes the window's touches, has
    // gone); an action only closes it, sharing nothing.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->findChildren<QDAlerterView *>().isEmpty(), 5000);
    TouchChecks::tap(find->rightBarButton());
    QCOMPARE(find->shareView(), panel);
    QVERIFY(!panel->isHidden());
    // Share lines are counted before the action tap, so an unchanged count proves the tap shared
    // nothing.
    const int shares = KitCallLog::shared().linesStartingWith(QStringLiteral("share.share")).size();
    // Item 1 of section 0 in the action collection is the second action title listed above.
    QVERIFY(Touch::tap(panel->collectionViewVK()->cellForItem(IndexPath{0, 1})));
    QTRY_VERIFY(panel->isHidden());
    QCOMPARE(KitCallLog::shared().linesStartingWith(QStringLiteral("share.share")).size(), shares);

    // The panel goes with the page.
    QPointer<VKShareView> gone(panel);
    // Closing the page also deletes its panel.
    QVERIFY(Touch::tap(find->leftBarButton()));
    QTRY_VERIFY(!gone);
}

int main(int argc, char **argv)
{
    // The QApplication is built here before the test object runs, since the screens are widgets.
    QApplication app(argc, argv);
    TestWebPages test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_webpages.moc"
