#include "Shots.h"
#include "StaticSite.h"
#include "TestHome.h"
#include "Waits.h"

#include "platform/web/WebView.h"
#include "platform/web/WebViewFactory.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The web view over the web engine module, against pages served on loopback.
class TestWebView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void loadsPageFromServer();
    void filterSeesClicksAndNewWindowLinks();
    void refusedNavigationEndsQuietly();
    void historyStepsBack();
    void clearsCookies();
    void clearsHttpCache();
    // Last: the switch holds for the rest of the run.
    void disabledCacheAsksTheServerEveryTime();

private:
    std::unique_ptr<WebView> makeView();
    static bool loadAndWait(WebView *view, const QUrl &url);
    static void clickLink(WebView *view, const QString &id);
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
    if (!finished.wait(20000))
        return false;
    return finished.last().at(0).toBool();
}

void TestWebView::clickLink(WebView *view, const QString &id)
{
    view->runJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(id));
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
    QTRY_VERIFY_WITH_TIMEOUT(!view->grab().toImage().isNull(), 5000);
    if (Shots::enabled()) {
        QTest::qWait(300); // the page paints some time after it reports loaded
        Shots::save(view.get(), "web", "webview-page");
    }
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
    QVERIFY(finished.wait(20000));
    QCOMPARE(seen.last().first, site.url(QStringLiteral("/b.html")));
    QCOMPARE(seen.last().second, WebNavigationType::LinkClicked);

    // A link meant for a new window opens in this view, through the same filter.
    QVERIFY(loadAndWait(view.get(), site.url(QStringLiteral("/a.html"))));
    clickLink(view.get(), QStringLiteral("blank"));
    QTRY_COMPARE_WITH_TIMEOUT(view->url(), site.url(QStringLiteral("/c.html")), 20000);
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
    QTRY_VERIFY_WITH_TIMEOUT(refused, 20000);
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
    QVERIFY(finished.wait(20000));
    QTRY_VERIFY_WITH_TIMEOUT(view->canGoBack(), 5000);
    view->goBack();
    QTRY_COMPARE_WITH_TIMEOUT(view->url(), site.url(QStringLiteral("/a.html")), 20000);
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
    QTest::qWait(300); // the engine says nothing when the clearing is done
    auto other = makeView();
    QVERIFY(loadAndWait(other.get(), site.url(QStringLiteral("/read.html?again"))));
    QCOMPARE(site.hitCount(QStringLiteral("/read.html")), 2);
    QCOMPARE(site.lastHit(QStringLiteral("/read.html")).header("Cookie"), QByteArray());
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
    QVERIFY(finished.wait(20000));
    QCOMPARE(site.hitCount(QStringLiteral("/cached.html")), 1); // served from the page cache

    WebViewFactory::clearHttpCache();
    QTest::qWait(500); // the engine says nothing when the clearing is done
    QVERIFY(loadAndWait(view.get(), site.url(QStringLiteral("/page.html"))));
    clickLink(view.get(), QStringLiteral("go"));
    QTRY_COMPARE_WITH_TIMEOUT(site.hitCount(QStringLiteral("/cached.html")), 2, 20000);
}

void TestWebView::disabledCacheAsksTheServerEveryTime()
{
    StaticSite site;
    StaticSite::Reply cached{"<html><body>cached</body></html>"};
    cached.headers = {{"Cache-Control", "max-age=3600"}};
    site.setReply(QStringLiteral("/kept.html"), cached);
    site.setPage(QStringLiteral("/links.html"),
                 "<html><body><a id='go' href='/kept.html'>c</a></body></html>");
    QVERIFY(!WebViewFactory::isHttpCacheDisabled());
    WebViewFactory::disableHttpCache();
    QVERIFY(WebViewFactory::isHttpCacheDisabled());
    // As with a clearing, the engine says nothing when the switch is done; it remakes its network
    // side, which a machine busy with other tests can take well over the app's own 500 ms for.
    QTest::qWait(1500);
    auto view = makeView();
    for (int visit = 1; visit <= 2; ++visit) {
        QVERIFY(loadAndWait(view.get(), site.url(QStringLiteral("/links.html"))));
        clickLink(view.get(), QStringLiteral("go"));
        QTRY_COMPARE_WITH_TIMEOUT(site.hitCount(QStringLiteral("/kept.html")), visit, 20000);
    }
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestWebView test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_webview.moc"
