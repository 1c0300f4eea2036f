#include "Shots.h"
#include "StaticSite.h"
#include "TestHome.h"
#include "VirtualDisplay.h"
#include "Waits.h"
#include "WebPageWaits.h"
#include "WebRun.h"

#include "platform/services/AppPaths.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewFactory.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QScreen>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The web view over the web engine module, against pages served on loopback. Where Xvfb is
// installed the tests run on a virtual X display, whose windows and GL driver are real.
namespace {
// A page, or what a test checks of its loading, comes within this also on a busy machine: a load
// with the engine's start took up to 27.5 s on two cores shared with other programs and busy loops.
constexpr int kLoadWaitMs = 60000;
} // namespace

class TestWebView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void pageOpensInTheWindowWhereItIs();
    void loadsPageFromServer();
    void filterSeesClicksAndNewWindowLinks();
    void refusedNavigationEndsQuietly();
    void historyStepsBack();
    void clearsCookies();
    void clearsHttpCache();
    void loadsRightAfterClearingsFinish();
    void emptyingFreesTheDisk();
    void stopAndNewLoadDropALoadHeldByAClearing();
    void stoppedLoadLeavesTheCacheStale();
    void failedLoadLeavesTheViewEmpty();
    void clearingBeforeTheEngineCameReachesLastRunsStores_data();
    void clearingBeforeTheEngineCameReachesLastRunsStores();
    void clearingBeforeTheFirstPageReachesLastRunsStores();
    // Last: the switch holds for the rest of the run.
    void disabledCacheAsksTheServerEveryTime();

private:
    std::unique_ptr<WebView> makeView();
    static bool loadAndWait(WebView *view, const QUrl &url);
    static void clickLink(WebView *view, const QString &id);
    static bool followLink(WebView *view, const QUrl &page, const QString &id);
    template <typename Visit, typename Seen> static bool visitUntil(Visit visit, Seen seen);
    static qint64 webCacheBytes();
    static QString pageText(WebView *view);
    std::unique_ptr<TestHome> m_home;
};

void TestWebView::initTestCase()
{
    m_home = std::make_unique<TestHome>();
    QVERIFY2(WebViewFactory::isAvailable(), qPrintable(WebViewFactory::moduleError()));
}

std::unique_ptr<WebView> TestWebView::makeView()
{
    std::unique_ptr<WebView> view(WebViewFactory::create());
    view->resize(375, 603);
    view->show();
    return view;
}

bool TestWebView::loadAndWait(WebView *view, const QUrl &url)
{
    QSignalSpy finished(view, &WebView::loadFinished);
    view->load(url);
    if (!finished.wait(kLoadWaitMs))
        return false;
    return finished.last().at(0).toBool();
}

void TestWebView::clickLink(WebView *view, const QString &id)
{
    view->runJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(id));
}

// Opens the page and follows its link, as a user does, until the linked page has loaded.
bool TestWebView::followLink(WebView *view, const QUrl &page, const QString &id)
{
    if (!loadAndWait(view, page))
        return false;
    QSignalSpy finished(view, &WebView::loadFinished);
    clickLink(view, id);
    return finished.wait(kLoadWaitMs);
}

// Visits again until the server's record shows what the test checks, for up to 30 s. The engine
// gives no word when it has finished clearing or switching its storage, so a test waits for the
// effect it checks: a wait for a time is too short on a busy machine.
template <typename Visit, typename Seen> bool TestWebView::visitUntil(Visit visit, Seen seen)
{
    QDeadlineTimer deadline(30000);
    while (!seen() && !deadline.hasExpired())
        visit();
    return seen();
}

// What the web pages' cache takes on disk.
qint64 TestWebView::webCacheBytes()
{
    qint64 total = 0;
    QDirIterator it(AppPaths::caches() + QStringLiteral("/WebKit"), QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

QString TestWebView::pageText(WebView *view)
{
    return WebPageWaits::valueOf(view, QStringLiteral("document.body ? document.body.innerText : ''"))
        .toString();
}

void TestWebView::pageOpensInTheWindowWhereItIs()
{
    StaticSite site;
    site.setPage(QStringLiteral("/first.html"),
                 "<html><body style='background:#2b71b8'><p>the first page</p></body></html>");
    const QColor page(0x2b, 0x71, 0xb8);
    const QColor panel(0xe6, 0x3c, 0x28);
    Window window;
    window.move(101, 120);
    window.makeKeyAndVisible();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const WId id = window.winId();
    const QPoint place = window.pos();

    // The first web page of the run, in the window, with a panel raised over it as an alert or a
    // share panel is.
    WebView *view = WebViewFactory::create(&window);
    view->setGeometry(0, 64, window.width(), window.height() - 64);
    view->show();
    auto *overlay = new QWidget;
    overlay->setAutoFillBackground(true);
    QPalette colours = overlay->palette();
    colours.setColor(QPalette::Window, panel);
    overlay->setPalette(colours);
    window.addOverlay(overlay, false);
    overlay->setGeometry(40, 300, 100, 100);
    QVERIFY(loadAndWait(view, site.url(QStringLiteral("/first.html"))));

    // What the window shows: the page, and the panel above it.
    const auto shownAt = [&window](const QPoint &at) {
        return window.screen()->grabWindow(window.winId()).toImage().pixelColor(at);
    };
    QTRY_COMPARE_WITH_TIMEOUT(shownAt({300, 200}), page, 10000);
    QCOMPARE(shownAt({90, 350}), panel);
    // And it is the same window, where it was.
    QCOMPARE(window.winId(), id);
    QCOMPARE(window.pos(), place);
}

void TestWebView::loadsPageFromServer()
{
    StaticSite site;
    site.setPage(QStringLiteral("/mobileweb/news/list.html"),
                 "<html><head><title>新闻</title></head><body style='background:#2b71b8'>"
                 "<h1 style='color:white'>Hello</h1></body></html>");
    auto view = makeView();
    QVERIFY(view->hasEngine());
    QVERIFY(loadAndWait(view.get(), site.url(QStringLiteral("/mobileweb/news/list.html?id=3"))));
    QCOMPARE(view->title(), QStringLiteral("新闻"));
    QCOMPARE(site.hitCount(QStringLiteral("/mobileweb/news/list.html")), 1);
    QCOMPARE(site.lastHit(QStringLiteral("/mobileweb/news/list.html")).query, QStringLiteral("id=3"));
    // Drawn: the page paints some time after it reports loaded, then its colour shows in the view.
    const QPoint middle(view->width() / 2, view->height() / 2);
    QTRY_COMPARE_WITH_TIMEOUT(view->grab().toImage().pixelColor(middle), QColor(0x2b, 0x71, 0xb8), 10000);
    if (Shots::enabled())
        Shots::save(view.get(), "web", "webview-page");
}

void TestWebView::filterSeesClicksAndNewWindowLinks()
{
    StaticSite site;
    site.setPage(QStringLiteral("/a.html"),
                 "<html><body><a id='same' href='/b.html'>b</a>"
                 "<a id='blank' href='/c.html' target='_blank'>c</a></body></html>");
    site.setPage(QStringLiteral("/b.html"), "<html><body><a id='back' href='/a.html'>a</a></body></html>");
    site.setPage(QStringLiteral("/c.html"), "<html><body>c</body></html>");
    auto view = makeView();
    QList<QPair<QUrl, WebNavigationType>> seen;
    view->setNavigationFilter([&seen](const QUrl &url, WebNavigationType type) {
        seen.append({url, type});
        return true;
    });
    QVERIFY(loadAndWait(view.get(), site.url(QStringLiteral("/a.html"))));
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.at(0).second, WebNavigationType::Typed);

    QSignalSpy finished(view.get(), &WebView::loadFinished);
    clickLink(view.get(), QStringLiteral("same"));
    QVERIFY(finished.wait(kLoadWaitMs));
    QCOMPARE(seen.last().first, site.url(QStringLiteral("/b.html")));
    QCOMPARE(seen.last().second, WebNavigationType::LinkClicked);

    // A link meant for a new window opens in this view, through the same filter.
    QVERIFY(loadAndWait(view.get(), site.url(QStringLiteral("/a.html"))));
    clickLink(view.get(), QStringLiteral("blank"));
    QTRY_COMPARE_WITH_TIMEOUT(view->url(), site.url(QStringLiteral("/c.html")), kLoadWaitMs);
    QVERIFY(std::any_of(seen.cbegin(), seen.cend(),
                        [&](const auto &s) { return s.first == site.url(QStringLiteral("/c.html")); }));
}

void TestWebView::refusedNavigationEndsQuietly()
{
    StaticSite site;
    site.setPage(QStringLiteral("/a.html"), "<html><body><a id='go' href='/b.html'>b</a></body></html>");
    site.setPage(QStringLiteral("/b.html"), "<html><body>b</body></html>");
    auto view = makeView();
    QVERIFY(loadAndWait(view.get(), site.url(QStringLiteral("/a.html"))));
    bool refused = false;
    view->setNavigationFilter([&](const QUrl &url, WebNavigationType) {
        refused = url.path() == QLatin1String("/b.html");
        return !refused;
    });
    QSignalSpy finished(view.get(), &WebView::loadFinished);
    clickLink(view.get(), QStringLiteral("go"));
    QTRY_VERIFY_WITH_TIMEOUT(refused, kLoadWaitMs);
    // The engine may still report a refused navigation as a failed load; the page stays.
    Waits::holdsFor(500, [&] {
        return site.hitCount(QStringLiteral("/b.html")) == 0 &&
               view->url() == site.url(QStringLiteral("/a.html"));
    });
    QCOMPARE(site.hitCount(QStringLiteral("/b.html")), 0);
    QCOMPARE(view->url(), site.url(QStringLiteral("/a.html")));
    for (const QList<QVariant> &args : finished)
        QVERIFY(!args.at(0).toBool());
    QVERIFY(!view->isLoading());
}

void TestWebView::historyStepsBack()
{
    StaticSite site;
    site.setPage(QStringLiteral("/a.html"), "<html><body><a id='go' href='/b.html'>b</a></body></html>");
    site.setPage(QStringLiteral("/b.html"), "<html><body>b</body></html>");
    auto view = makeView();
    QVERIFY(loadAndWait(view.get(), site.url(QStringLiteral("/a.html"))));
    QVERIFY(!view->canGoBack());
    QSignalSpy finished(view.get(), &WebView::loadFinished);
    clickLink(view.get(), QStringLiteral("go"));
    QVERIFY(finished.wait(kLoadWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(view->canGoBack(), 5000);
    view->goBack();
    QTRY_COMPARE_WITH_TIMEOUT(view->url(), site.url(QStringLiteral("/a.html")), kLoadWaitMs);
    QVERIFY(view->canGoForward());
}

void TestWebView::clearsCookies()
{
    StaticSite site;
    StaticSite::Reply setter{"<html><body>set</body></html>"};
    setter.headers = {{"Set-Cookie", "session=abc; Max-Age=3600; Path=/"}};
    site.setReply(QStringLiteral("/set.html"), setter);
    site.setPage(QStringLiteral("/read.html"), "<html><body>read</body></html>");
    auto view = makeView();
    QVERIFY(loadAndWait(view.get(), site.url(QStringLiteral("/set.html"))));
    QVERIFY(loadAndWait(view.get(), site.url(QStringLiteral("/read.html"))));
    QCOMPARE(site.lastHit(QStringLiteral("/read.html")).header("Cookie"), QByteArray("session=abc"));

    WebViewFactory::clearCookies();
    auto other = makeView();
    int visits = 0;
    QVERIFY(visitUntil(
        [&] { loadAndWait(other.get(), site.url(QStringLiteral("/read.html?again=%1").arg(++visits))); },
        [&] {
            return site.hitCount(QStringLiteral("/read.html")) > 1 &&
                   site.lastHit(QStringLiteral("/read.html")).header("Cookie").isEmpty();
        }));
}

void TestWebView::clearsHttpCache()
{
    StaticSite site;
    StaticSite::Reply cached{"<html><body>cached</body></html>"};
    cached.headers = {{"Cache-Control", "max-age=3600"}};
    site.setReply(QStringLiteral("/cached.html"), cached);
    site.setPage(QStringLiteral("/page.html"),
                 "<html><body><a id='go' href='/cached.html'>c</a></body></html>");
    auto view = makeView();
    QVERIFY(loadAndWait(view.get(), site.url(QStringLiteral("/cached.html"))));
    QVERIFY(loadAndWait(view.get(), site.url(QStringLiteral("/page.html"))));
    QSignalSpy finished(view.get(), &WebView::loadFinished);
    clickLink(view.get(), QStringLiteral("go"));
    QVERIFY(finished.wait(kLoadWaitMs));
    QCOMPARE(site.hitCount(QStringLiteral("/cached.html")), 1); // served from the page cache

    // Cleared: the next visit asks the server, and its answer is kept for the visit after.
    WebViewFactory::clearHttpCache();
    QVERIFY(followLink(view.get(), site.url(QStringLiteral("/page.html")), QStringLiteral("go")));
    QTRY_COMPARE_WITH_TIMEOUT(site.hitCount(QStringLiteral("/cached.html")), 2, kLoadWaitMs);
    QVERIFY(followLink(view.get(), site.url(QStringLiteral("/page.html")), QStringLiteral("go")));
    QCOMPARE(site.hitCount(QStringLiteral("/cached.html")), 2);
}

// The app clears before nearly every page it opens: a load asked for at once after a clearing
// loads, every time (the engine's own clearing left about one in four such loads stalled for good).
void TestWebView::loadsRightAfterClearingsFinish()
{
    StaticSite site;
    site.setPage(QStringLiteral("/p.html"), "<html><head><link rel='stylesheet' href='/s.css'></head>"
                                            "<body><img src='/i.png'>p</body></html>");
    site.setPage(QStringLiteral("/s.css"), "body{color:red}");
    auto view = makeView();
    QVERIFY(loadAndWait(view.get(), site.url(QStringLiteral("/p.html"))));
    for (int round = 1; round <= 12; ++round) {
        WebViewFactory::clearHttpCache();
        if (round % 2 == 0)
            WebViewFactory::clearCookies();
        QVERIFY2(loadAndWait(view.get(), site.url(QStringLiteral("/p.html?round=%1").arg(round))),
                 qPrintable(QStringLiteral("round %1").arg(round)));
    }
}

// The user's clearing of the caches: the pages' cache leaves the disk, and a page opened at once
// after it asks the server and loads.
void TestWebView::emptyingFreesTheDisk()
{
    StaticSite site;
    StaticSite::Reply big{"<html><body>" + QByteArray(400 * 1024, 'x') + "</body></html>"};
    big.headers = {{"Cache-Control", "max-age=3600"}};
    site.setReply(QStringLiteral("/big.html"), big);
    site.setPage(QStringLiteral("/to-big.html"),
                 "<html><body><a id='go' href='/big.html'>b</a></body></html>");
    auto view = makeView();
    QVERIFY(followLink(view.get(), site.url(QStringLiteral("/to-big.html")), QStringLiteral("go")));
    QTRY_VERIFY_WITH_TIMEOUT(webCacheBytes() > 400 * 1024, kLoadWaitMs);

    WebViewFactory::emptyHttpCache();
    QTRY_VERIFY_WITH_TIMEOUT(webCacheBytes() < 400 * 1024, kLoadWaitMs);
    const int before = site.hitCount(QStringLiteral("/big.html"));
    QVERIFY(followLink(view.get(), site.url(QStringLiteral("/to-big.html")), QStringLiteral("go")));
    QTRY_COMPARE_WITH_TIMEOUT(site.hitCount(QStringLiteral("/big.html")), before + 1, kLoadWaitMs);
}

// Loads asked for just after a clearing wait for it to be over: a later load takes the waiting one's
// place and a stop ends it, as they end a load under way.
void TestWebView::stopAndNewLoadDropALoadHeldByAClearing()
{
    StaticSite site;
    for (const char *path : {"/first.html", "/dropped.html", "/second.html"})
        site.setPage(QString::fromLatin1(path), "<html><body>page</body></html>");
    auto view = makeView();
    QVERIFY(loadAndWait(view.get(), site.url(QStringLiteral("/first.html"))));

    WebViewFactory::clearCookies();
    view->load(site.url(QStringLiteral("/dropped.html")));
    view->stop();
    QVERIFY(Waits::holdsFor(1500, [&] { return site.hitCount(QStringLiteral("/dropped.html")) == 0; }));

    WebViewFactory::clearCookies();
    view->load(site.url(QStringLiteral("/dropped.html?again")));
    QVERIFY(loadAndWait(view.get(), site.url(QStringLiteral("/second.html"))));
    QVERIFY(Waits::holdsFor(1000, [&] { return site.hitCount(QStringLiteral("/dropped.html")) == 0; }));
    QCOMPARE(view->url(), site.url(QStringLiteral("/second.html")));
}

// After a clearing an address's cached copy is stale until the server's reply has come: a load
// stopped before it leaves the copy stale, and the next visit asks the server again.
void TestWebView::stoppedLoadLeavesTheCacheStale()
{
    StaticSite site;
    StaticSite::Reply first{"<html><body>first</body></html>"};
    first.headers = {{"Cache-Control", "max-age=3600"}};
    site.setReply(QStringLiteral("/kept.html"), first);
    site.setPage(QStringLiteral("/to-kept.html"),
                 "<html><body><a id='go' href='/kept.html'>k</a></body></html>");
    auto view = makeView();
    const QUrl links = site.url(QStringLiteral("/to-kept.html"));
    QVERIFY(followLink(view.get(), links, QStringLiteral("go")));
    QVERIFY(followLink(view.get(), links, QStringLiteral("go")));
    QCOMPARE(site.hitCount(QStringLiteral("/kept.html")), 1); // the second visit was the cache's

    WebViewFactory::clearHttpCache();
    site.setHeld(QStringLiteral("/kept.html"), true);
    QVERIFY(loadAndWait(view.get(), links));
    clickLink(view.get(), QStringLiteral("go"));
    QTRY_COMPARE_WITH_TIMEOUT(site.hitCount(QStringLiteral("/kept.html")), 2, kLoadWaitMs);
    view->stop();
    QTRY_VERIFY(!view->isLoading());

    StaticSite::Reply second{"<html><body>second</body></html>"};
    second.headers = first.headers;
    site.setReply(QStringLiteral("/kept.html"), second);
    site.setHeld(QStringLiteral("/kept.html"), false);
    QVERIFY(followLink(view.get(), links, QStringLiteral("go")));
    QTRY_COMPARE_WITH_TIMEOUT(site.hitCount(QStringLiteral("/kept.html")), 3, kLoadWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(pageText(view.get()), QStringLiteral("second"), 10000);
}

// A page that cannot be reached leaves the view empty (no page of the engine's own saying why);
// once the server is back the same address loads.
void TestWebView::failedLoadLeavesTheViewEmpty()
{
    quint16 port = 0;
    {
        QTcpServer probe; // a free port, closed again: nothing listens there
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    const QUrl page(QStringLiteral("http://127.0.0.1:%1/back.html").arg(port));
    auto view = makeView();
    QSignalSpy finished(view.get(), &WebView::loadFinished);
    view->load(page);
    QVERIFY(finished.wait(kLoadWaitMs));
    QVERIFY(!finished.last().at(0).toBool());
    QVERIFY(Waits::holdsFor(1000, [&] { return pageText(view.get()).isEmpty(); }));
    QVERIFY2(!view->title().contains(QStringLiteral("reached")), qPrintable(view->title()));

    StaticSite site(QStringLiteral("127.0.0.1"), port);
    QVERIFY(site.port() == port);
    site.setPage(QStringLiteral("/back.html"),
                 "<html><head><title>back</title></head><body>back again</body></html>");
    QVERIFY(loadAndWait(view.get(), page));
    QCOMPARE(pageText(view.get()), QStringLiteral("back again"));
    QCOMPARE(view->title(), QStringLiteral("back"));
}

// The page cache and the cookies stay on disk from one run to the next. A screen that clears them
// as it makes its web view, before the engine has come, and is the run's first web page, sees
// neither what the last run cached nor its cookies. Each run is a process of its own on one home.
void TestWebView::clearingBeforeTheEngineCameReachesLastRunsStores_data()
{
    QTest::addColumn<int>("clearing");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("cookie");
    const auto none = int(WebRun::Clearing::None);
    // Cached by the first run, and changed on the server since: the cache's copy, or the new text.
    QTest::newRow("nothing cleared") << none << "/page.html"
                                     << "old" << QByteArray("visit=last-run");
    QTest::newRow("the cache") << int(WebRun::Clearing::Cache) << "/page.html"
                               << "new" << QByteArray("visit=last-run");
    // Not cached: the cookie the first run was given goes with it, unless cleared.
    QTest::newRow("nothing cleared, another page") << none << "/other.html"
                                                   << "other" << QByteArray("visit=last-run");
    QTest::newRow("the cookies") << int(WebRun::Clearing::Cookies) << "/other.html"
                                 << "other" << QByteArray();
}

void TestWebView::clearingBeforeTheEngineCameReachesLastRunsStores()
{
    QFETCH(int, clearing);
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(QByteArray, cookie);
    QTemporaryDir home;
    StaticSite site;
    StaticSite::Reply cached{"<html><body>old</body></html>"};
    cached.headers = {{"Cache-Control", "max-age=3600"},
                      {"Set-Cookie", "visit=last-run; Max-Age=3600; Path=/"}};
    site.setReply(QStringLiteral("/page.html"), cached);
    QCOMPARE(WebRun::run(home.path(), site.url(QStringLiteral("/page.html")), WebRun::Clearing::None),
             QStringLiteral("old"));
    QCOMPARE(site.hitCount(QStringLiteral("/page.html")), 1);

    // Changed on the server between the runs.
    StaticSite::Reply changed{"<html><body>new</body></html>"};
    changed.headers = {{"Cache-Control", "max-age=3600"}};
    site.setReply(QStringLiteral("/page.html"), changed);
    site.setPage(QStringLiteral("/other.html"), "<html><body>other</body></html>");
    QCOMPARE(WebRun::run(home.path(), site.url(path), WebRun::Clearing(clearing)), text);
    if (text == QLatin1String("old"))
        QCOMPARE(site.hitCount(path), 1);
    else
        QCOMPARE(site.lastHit(path).header("Cookie"), cookie);
}

// A screen of a run whose engine has started, but which has asked it for no page yet, clears the
// cookies and empties the cache (the settings' clearing), then opens its page: the page loads, and
// sees neither what the last run cached nor its cookie. A few rounds, a run of its own each, so a
// load that hangs now and then shows.
void TestWebView::clearingBeforeTheFirstPageReachesLastRunsStores()
{
    QTemporaryDir home;
    StaticSite site;
    for (int round = 0; round < 4; ++round) {
        const QString path = QStringLiteral("/round%1.html").arg(round);
        StaticSite::Reply cached{"<html><body>old</body></html>"};
        cached.headers = {{"Cache-Control", "max-age=3600"},
                          {"Set-Cookie", "visit=last-run; Max-Age=3600; Path=/"}};
        site.setReply(path, cached);
        QCOMPARE(WebRun::run(home.path(), site.url(path), WebRun::Clearing::None), QStringLiteral("old"));

        StaticSite::Reply changed{"<html><body>new</body></html>"};
        changed.headers = {{"Cache-Control", "max-age=3600"}};
        site.setReply(path, changed);
        QCOMPARE(WebRun::run(home.path(), site.url(path), WebRun::Clearing::BothWithTheEngineUp),
                 QStringLiteral("new"));
        QCOMPARE(site.hitCount(path), 2);
        QCOMPARE(site.lastHit(path).header("Cookie"), QByteArray());
    }
}

void TestWebView::disabledCacheAsksTheServerEveryTime()
{
    StaticSite site;
    StaticSite::Reply cached{"<html><body>cached</body></html>"};
    cached.headers = {{"Cache-Control", "max-age=3600"}};
    site.setReply(QStringLiteral("/kept.html"), cached);
    site.setPage(QStringLiteral("/links.html"),
                 "<html><body><a id='go' href='/kept.html'>c</a></body></html>");
    auto view = makeView();
    const auto visit = [&] {
        return followLink(view.get(), site.url(QStringLiteral("/links.html")), QStringLiteral("go"));
    };
    // Cached before the switch: a visit is answered from the cache.
    QVERIFY(visit());
    QVERIFY(visit());
    QCOMPARE(site.hitCount(QStringLiteral("/kept.html")), 1);
    QVERIFY(!WebViewFactory::isHttpCacheDisabled());
    WebViewFactory::disableHttpCache();
    QVERIFY(WebViewFactory::isHttpCacheDisabled());
    // From the switch on every visit asks the server, the first one after it too.
    for (int more = 1; more <= 3; ++more) {
        const int before = site.hitCount(QStringLiteral("/kept.html"));
        QVERIFY(visit());
        QTRY_COMPARE_WITH_TIMEOUT(site.hitCount(QStringLiteral("/kept.html")), before + 1, kLoadWaitMs);
    }
}

int main(int argc, char **argv)
{
    if (const std::optional<int> child = WebRun::childMain(argc, argv))
        return *child;
    // On a virtual display the views meet a window system that makes real native windows, as on a
    // desktop (offscreen keeps a window through what would make an X window anew).
    const VirtualDisplay display;
    if (display.isRunning())
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The window system as the app sets it up: without GL.
    WebViewFactory::prepareWindowSystem();
    QApplication app(argc, argv);
    TestWebView test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_webview.moc"
