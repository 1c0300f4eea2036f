/*
 * Tests the screen that shows the level-rights web page against the local server. The cases cover
 * the page address built from the server base and a level, reloading each time the page reappears,
 * the left bar button stepping back through web history before it leaves, cookies not carrying
 * over from one page to the next, and screenshots at two widths. open() creates one ScreenStage
 * per test on first use and points the server at the sample web folder; cleanup drops the stage,
 * so each test starts with a new navigation stack and server.
 */
#include "PersonalTestKit.h"
#include "ScreenStage.h"
#include "Shots.h"
#include "TouchChecks.h"

#include "personal/UserRightsWebViewController.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/Animations.h"

#include <QTest>
#include <QUrlQuery>

// The level-rights page against the local server's page.
class TestUserRightsWebViewController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void cleanup() { m_stage.reset(); }

    void levelGoesInAsAQueryValue_data();
    void levelGoesInAsAQueryValue();
    void pageIsAskedForOnEveryAppearance();
    void backStepsThroughLinksBeforeLeaving();
    void noCookieOfAnEarlierPageIsSent();
    void grabs_data();
    void grabs();

private:
    // Returns nullptr when the page never finishes loading, so each caller's QVERIFY(page) fails
    // the test instead of dereferencing a page that did not load.
    UserRightsWebViewController *open(const QString &level, qreal width = 375);
    QString cookieText(UserRightsWebViewController *page);

    std::unique_ptr<ScreenStage> m_stage;
};

UserRightsWebViewController *TestUserRightsWebViewController::open(const QString &level, qreal width)
{
    // The stage is built only on the first open() of a test. A second open() pushes onto the same
    // stack and server, and its width argument has no effect.
    if (!m_stage) {
        m_stage = std::make_unique<ScreenStage>(QStringLiteral("10086"), width);
        m_stage->fixture.server().setWebFolder(ServerFixture::samplesFolder() + QStringLiteral("/web"));
    }
    auto *page = new UserRightsWebViewController;
    page->setUrl(UserRightsWebViewController::addressFor(AppConfig::instance().serverBase(), level));
    m_stage->nav->pushViewController(page, false);
    if (!PersonalTestKit::waitPageLoaded(page->webView()))
        return nullptr;
    return page;
}

QString TestUserRightsWebViewController::cookieText(UserRightsWebViewController *page)
{
    // "?" marks that no answer has come yet. runJavaScript answers asynchronously, and an empty
    // cookie string still ends the wait. If no answer comes within 10 s, "?" is returned and the
    // caller's comparison fails.
    QString cookies = QStringLiteral("?");
    page->webView()->runJavaScript(QStringLiteral("document.cookie"),
                                   [&cookies](const QVariant &value) { cookies = value.toString(); });
    QTest::qWaitFor([&cookies] { return cookies != QLatin1String("?"); }, 10000);
    return cookies;
}

void TestUserRightsWebViewController::levelGoesInAsAQueryValue_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("query");
    QTest::newRow("a level") << "3"
                             << "userLv=3";
    // The whole level is one query value, so its '&', '=', ':' and '/' are percent-encoded and no
    // separate "next" item is made; decoding userLv gives back the input unchanged.
    QTest::newRow("text that tries to add a query item") << "3&next=http://elsewhere"
                                                         << "userLv=3%26next%3Dhttp%3A%2F%2Felsewhere";
}

void TestUserRightsWebViewController::levelGoesInAsAQueryValue()
{
    QFETCH(QString, level);
    const QUrl url = UserRightsWebViewController::addressFor(QStringLiteral("http://app.tamor.cn:83"), level);
    // With the query removed, only the fixed page path under the server base is left to compare.
    QCOMPARE(url.toString(QUrl::RemoveQuery),
             QStringLiteral("http://app.tamor.cn:83/mobileweb/jurisdiction/jurisdiction.html"));
    QTEST(url.query(QUrl::FullyEncoded), "query");
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("userLv"), QUrl::FullyDecoded), level);
}

void TestUserRightsWebViewController::pageIsAskedForOnEveryAppearance()
{
    UserRightsWebViewController *page = open(QStringLiteral("2"));
    QVERIFY(page);
    QCOMPARE(page->webView()->geometry(), QRect(0, 0, 375, 667 - 64));
    // The spy is attached after the first load, so only a reload counts: pushing another
    // controller over the page and popping it must start a new load.
    QSignalSpy started(page->webView(), &WebView::loadStarted);
    auto *over = new ScreenStageHost;
    m_stage->nav->pushViewController(over, false);
    m_stage->nav->popViewController(false);
    QTRY_VERIFY_WITH_TIMEOUT(started.size() >= 1, 10000);
    QVERIFY(PersonalTestKit::waitPageLoaded(page->webView()));
    QCOMPARE(page->webView()->url(), page->url());
}

void TestUserRightsWebViewController::backStepsThroughLinksBeforeLeaving()
{
    UserRightsWebViewController *page = open(QStringLiteral("2"));
    QVERIFY(page);
    // Clicking the sample page's "next-level" element moves the web view to userLv=3 inside the
    // page, which gives it history to go back through.
    PersonalTestKit::clickElement(page->webView(), QStringLiteral("next-level"));
    QTRY_COMPARE_WITH_TIMEOUT(QUrlQuery(page->webView()->url()).queryItemValue(QStringLiteral("userLv")),
                              QStringLiteral("3"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(page->webView()->canGoBack(), 20000);
    // While there is history, the left bar button goes back inside the web view, and the page
    // stays on top of the navigation stack.
    TouchChecks::tap(page->leftBarButton());
    QTRY_COMPARE_WITH_TIMEOUT(QUrlQuery(page->webView()->url()).queryItemValue(QStringLiteral("userLv")),
                              QStringLiteral("2"), 20000);
    QCOMPARE(m_stage->nav->topViewController(), page);
    QTRY_VERIFY_WITH_TIMEOUT(!page->webView()->canGoBack(), 20000);
    // Once no history is left, the same button pops the controller, leaving the stage host on top.
    TouchChecks::tap(page->leftBarButton());
    QTRY_COMPARE(m_stage->nav->topViewController(), static_cast<ViewController *>(m_stage->host));
}

void TestUserRightsWebViewController::noCookieOfAnEarlierPageIsSent()
{
    UserRightsWebViewController *first = open(QStringLiteral("2"));
    QVERIFY(first);
    // The cookie gets a one-hour max-age, so it would outlive the page if the cookie store were
    // shared; the second page must then read an empty document.cookie.
    first->webView()->runJavaScript(QStringLiteral("document.cookie='seen=1; max-age=3600'"));
    QCOMPARE(cookieText(first), QStringLiteral("seen=1"));
    // Popping the first page lets the second open() push a new controller with the same level onto
    // the same stage.
    m_stage->nav->popViewController(false);
    UserRightsWebViewController *second = open(QStringLiteral("2"));
    QVERIFY(second);
    QCOMPARE(cookieText(second), QString());
}

void TestUserRightsWebViewController::grabs_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("375") << 375;
    QTest::newRow("320") << 320;
}

void TestUserRightsWebViewController::grabs()
{
    QFETCH(int, width);
    UserRightsWebViewController *page = open(QStringLiteral("3"), width);
    QVERIFY(page);
    // The web view spans the full stage width given in the data row.
    QCOMPARE(page->webView()->width(), width);
    Shots::save(m_stage->window.get(), "personal", QStringLiteral("level_rights_%1").arg(width));
}

QTEST_MAIN(TestUserRightsWebViewController)
#include "tst_userrightswebviewcontroller.moc"
