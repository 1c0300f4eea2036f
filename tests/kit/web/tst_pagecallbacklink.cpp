/*
 * Tests PageCallbackLink::parse, which reads a JSON object placed after a "param=" marker in a
 * link and exposes its NewTab, Action, IsCollection, ID and other text keys. It also tests
 * WebLinkFilter::decide, which tells a web view whether to load a link and whether the link
 * carries a callback. The rows cover percent-encoded and raw JSON, numbers sent as numbers or as
 * text, int overflow, and links that must yield no callback. They also cover the three rules for
 * where the JSON ends and reading NewsId, SchoolID and the page address from a link.
 */
#include "TestHome.h"

#include "kit/web/PageCallbackLink.h"
#include "kit/web/WebLinkFilter.h"
#include "platform/services/AppConfig.h"

#include <QTest>

#include <limits>

// Callback links and the link filter, read from addresses as the server's pages write them.
class TestPageCallbackLink : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parsesLinks_data();
    void parsesLinks();
    void numbersBeyondIntAreNotNumbers_data();
    void numbersBeyondIntAreNotNumbers();
    void ordinaryLinksHaveNoCallback_data();
    void ordinaryLinksHaveNoCallback();
    void filterDecides_data();
    void filterDecides();
    void endsByPageRule_data();
    void endsByPageRule();
    void readsTextKeys_data();
    void readsTextKeys();
    void readsLinkParts_data();
    void readsLinkParts();
};

void TestPageCallbackLink::parsesLinks_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("newTab");
    QTest::addColumn<bool>("opensAsPage");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("isCollection");
    QTest::addColumn<QString>("id");

    // Each row gives the expected NewTab text, whether that means opening as a page (only for
    // "1"), Action, IsCollection and ID. Keys that are absent read as "" or 0.
    QTest::newRow("percent-encoded by the page")
        << "http://www.tamor.cn/mobileweb/news/detail.html?param=%7B%22NewTab%22%3A%220%22%2C%22Action%22%3A3"
           "%2C%22IsCollection%22%3A1%2C%22ID%22%3A%22N1024%22%7D"
        << "0" << false << 3 << 1 << "N1024";
    QTest::newRow("raw braces and quotes")
        << R"(http://www.tamor.cn/MobileWeb/course/list.html?param={"NewTab":1,"ID":77})"
        << "1" << true << 0 << 0 << "77";
    QTest::newRow("numbers sent as text")
        << R"(http://h/p?param={"Action":"12","IsCollection":"0","ID":"a b"})"
        << "" << false << 12 << 0 << "a b";
    QTest::newRow("chinese identifier, UTF-8 percent-encoded")
        << "http://h/p.html?param=%7B%22ID%22%3A%22%E4%BD%9C%E5%93%81%22%2C%22NewTab%22%3A%221%22%7D"
        << "1" << true << 0 << 0 << QStringLiteral("作品");
    // A JSON null gives an empty NewTab, which does not open as a page.
    QTest::newRow("null NewTab is not 1") << R"(http://h/p?param={"NewTab":null,"Action":5})"
                                          << "" << false << 5 << 0 << "";
    // The first "param=" anywhere in the link counts, even in the path.
    QTest::newRow("marker in the path, first one counts") << R"(http://h/a/param={"Action":2,"ID":"x"})"
                                                          << "" << false << 2 << 0 << "x";
    // Spaces around the decoded object are tolerated.
    QTest::newRow("extra spaces around the object") << "http://h/p?param=%20%7B%22NewTab%22%3A%201%7D%20"
                                                    << "1" << true << 0 << 0 << "";
}

void TestPageCallbackLink::parsesLinks()
{
    QFETCH(QString, address);
    const std::optional<PageCallbackLink> link = PageCallbackLink::parse(QUrl(address));
    QVERIFY(link.has_value());
    QTEST(link->newTab(), "newTab");
    QTEST(link->opensAsPage(), "opensAsPage");
    QTEST(link->action(), "action");
    QTEST(link->isCollection(), "isCollection");
    QTEST(link->id(), "id");
}

void TestPageCallbackLink::numbersBeyondIntAreNotNumbers_data()
{
    QTest::addColumn<QString>("action"); // the JSON text of "Action"
    QTest::addColumn<int>("number");
    // Values outside int read as 0 rather than wrapping. A fraction inside the range is truncated
    // toward zero, and out-of-range text is also 0.
    QTest::newRow("int max") << "2147483647" << std::numeric_limits<int>::max();
    QTest::newRow("int min") << "-2147483648" << std::numeric_limits<int>::min();
    QTest::newRow("2^31") << "2147483648" << 0;
    QTest::newRow("below int min") << "-2147483649" << 0;
    QTest::newRow("2^63") << "9223372036854775808" << 0;
    QTest::newRow("1e300") << "1e300" << 0;
    QTest::newRow("fraction just below 2^31") << "2147483647.5" << std::numeric_limits<int>::max();
    QTest::newRow("2^31 as text") << "\"2147483648\"" << 0;
}

void TestPageCallbackLink::numbersBeyondIntAreNotNumbers()
{
    QFETCH(QString, action);
    QFETCH(int, number);
    const std::optional<PageCallbackLink> link = PageCallbackLink::parse(
        QUrl(QString::fromUtf8(R"(http://h/p?param={"Action":%1,"IsCollection":%1})").arg(action)));
    QVERIFY(link.has_value());
    QCOMPARE(link->action(), number);
    QCOMPARE(link->isCollection(), number);
}

void TestPageCallbackLink::ordinaryLinksHaveNoCallback_data()
{
    QTest::addColumn<QString>("address");
    // None of these give a callback: no marker, text that is not JSON, nothing after the marker,
    // an array, or a marker whose "=" is encoded. With the default end rule, a query key after the
    // object also makes the JSON unreadable.
    QTest::newRow("no marker") << "http://www.tamor.cn/mobileweb/news/list.html?id=3";
    QTest::newRow("not JSON") << "http://h/p?param=abc";
    QTest::newRow("nothing after the marker") << "http://h/p?param=";
    QTest::newRow("another query key after the object") << R"(http://h/p?param={"NewTab":0}&from=app)";
    QTest::newRow("array, not an object") << "http://h/p?param=%5B1%2C2%5D";
    QTest::newRow("encoded marker only") << "http://h/p?param%3D%7B%7D";
}

void TestPageCallbackLink::ordinaryLinksHaveNoCallback()
{
    QFETCH(QString, address);
    QVERIFY(!PageCallbackLink::parse(QUrl(address)).has_value());
}

void TestPageCallbackLink::filterDecides_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("load");
    QTest::addColumn<bool>("callback");

    const QString web = QStringLiteral("http://pages.example.test:8080/mobileweb/news/list.html");
    const QString app = QStringLiteral("http://app.example.test:83/MobileWeb/integral/shop.html");
    const QString act = QString::fromUtf8(R"(?param={"NewTab":0,"Action":1,"ID":"9"})");
    // A callback is recognised only when the link's scheme and host match a configured base and
    // the page itself is on a configured host. The port is ignored, since 9000 still passes. In
    // every callback row the link is not loaded.
    QTest::newRow("callback on the web-page server") << web << web + act << false << true;
    QTest::newRow("callback on the application server") << app << app + act << false << true;
    QTest::newRow("other port of a configured host")
        << web << "http://pages.example.test:9000/x" + act << false << true;
    QTest::newRow("callback to another host") << web << "http://evil.example.test/x" + act << false << false;
    QTest::newRow("callback from a page of another host")
        << "http://evil.example.test/x" << web + act << false << false;
    QTest::newRow("configured host, other scheme")
        << web << "https://pages.example.test/x" + act << false << false;
    // NewTab "1" loads from any host and carries no callback; ordinary links load too.
    QTest::newRow("NewTab 1 loads anywhere")
        << web << R"(https://elsewhere.test/p?param={"NewTab":"1"})" << true << false;
    QTest::newRow("ordinary link to another host") << web << "https://elsewhere.test/p.html" << true << false;
    // These schemes are neither loaded nor treated as callbacks.
    QTest::newRow("javascript address") << web << "javascript:alert(1)" << false << false;
    QTest::newRow("local file") << web << "file:///etc/passwd" << false << false;
    QTest::newRow("data address") << web << "data:text/html,hi" << false << false;
    QTest::newRow("custom scheme") << web << R"(tamor://open?param={"Action":1})" << false << false;
}

void TestPageCallbackLink::filterDecides()
{
    TestHome home;
    // Set on every row, after the row's fresh TestHome is made.
    AppConfig::instance().setWebBase(QStringLiteral("http://pages.example.test:8080"));
    AppConfig::instance().setServerBase(QStringLiteral("http://app.example.test:83"));
    QFETCH(QString, page);
    QFETCH(QString, link);
    const WebLinkDecision decision = WebLinkFilter::decide(QUrl(page), QUrl(link));
    QTEST(decision.load, "load");
    QTEST(decision.callback.has_value(), "callback");
    // Every callback row uses ID "9", so the parsed object is checked as well as its presence.
    if (decision.callback)
        QCOMPARE(decision.callback->id(), QStringLiteral("9"));
}

using End = PageCallbackLink::JsonEnd;
// Needed so the enum can be a test-data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(PageCallbackLink::JsonEnd)

void TestPageCallbackLink::endsByPageRule_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<PageCallbackLink::JsonEnd>("end");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<QString>("action");

    // EndOfLink takes everything up to the end of the link; FirstBrace cuts at the first "}" after
    // the marker. DoubleBraceOrBrace cuts at "}}" when there is one, else at the first "}". Here
    // the encoded brace is followed by "&from=app", so only the cutting rules read the object.
    const QString trailing =
        QStringLiteral("http://www.tamor.cn/mobileweb/news/"
                       "news.html?NewsId=N7&UserID=5&param=%7B%22Action%22%3A%2212%22%7D&from=app");
    QTest::newRow("query after the object, end of link") << trailing << End::EndOfLink << false << "";
    QTest::newRow("query after the object, first brace") << trailing << End::FirstBrace << true << "12";
    QTest::newRow("query after the object, double brace")
        << trailing << End::DoubleBraceOrBrace << true << "12";

    // FirstBrace stops inside the nested object, and EndOfLink takes in "&x=1", so only the
    // double-brace rule reads it.
    const QString nested = QString::fromUtf8(
        R"(http://h/mobileweb/news/news.html?param={"Action":"100","Adver":{"EventType":"0","AdverUrl":"http://h/a"}}&x=1)");
    QTest::newRow("nested object, double brace") << nested << End::DoubleBraceOrBrace << true << "100";
    QTest::newRow("nested object, first brace cuts it") << nested << End::FirstBrace << false << "";
    QTest::newRow("nested object, end of link") << nested << End::EndOfLink << false << "";

    const QString plain = QString::fromUtf8(R"(http://h/p.html?param={"Action":70,"UserID":"8"})");
    QTest::newRow("plain, end of link") << plain << End::EndOfLink << true << "70";
    QTest::newRow("plain, first brace") << plain << End::FirstBrace << true << "70";
    QTest::newRow("plain, double brace falls back") << plain << End::DoubleBraceOrBrace << true << "70";

    // Without any closing brace neither cutting rule finds an end.
    const QString open = QString::fromUtf8(R"(http://h/p.html?param={"Action":70)");
    QTest::newRow("no closing brace, first brace") << open << End::FirstBrace << false << "";
    QTest::newRow("no closing brace, double brace") << open << End::DoubleBraceOrBrace << false << "";
    // A brace before the marker does not count as the end.
    QTest::newRow("brace only before the marker")
        << QStringLiteral("http://h/p.html?a=}&param=abc") << End::FirstBrace << false << "";
    QTest::newRow("text that is not JSON")
        << QStringLiteral("http://h/p.html?param=share}") << End::FirstBrace << false << "";
}

void TestPageCallbackLink::endsByPageRule()
{
    QFETCH(QString, address);
    QFETCH(PageCallbackLink::JsonEnd, end);
    QFETCH(bool, reads);
    const std::optional<PageCallbackLink> link = PageCallbackLink::parse(QUrl(address), end);
    QCOMPARE(link.has_value(), reads);
    if (link)
        QTEST(link->textValue(QStringLiteral("Action")), "action");
}

void TestPageCallbackLink::readsTextKeys_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("newTab");
    QTest::addColumn<QString>("userID");
    QTest::addColumn<int>("actionNumber");
    QTest::addColumn<int>("isCollection");

    // textValue gives numbers as their digits, and nulls or missing keys as "". The numeric
    // getters give 0 for those and for text that is not a number. Keys are case-sensitive, so
    // "UserId" does not fill UserID.
    QTest::newRow("numbers") << R"({"Action":70,"NewTab":1,"UserID":456,"IsCollection":1})"
                             << "70"
                             << "1"
                             << "456" << 70 << 1;
    QTest::newRow("texts") << R"({"Action":"70","NewTab":"1","UserID":"456","IsCollection":"1"})"
                           << "70"
                           << "1"
                           << "456" << 70 << 1;
    QTest::newRow("nulls") << R"({"Action":null,"NewTab":null,"UserID":null,"IsCollection":null})"
                           << ""
                           << ""
                           << "" << 0 << 0;
    QTest::newRow("missing keys") << "{}"
                                  << ""
                                  << ""
                                  << "" << 0 << 0;
    QTest::newRow("lower-case UserId is another key") << R"({"Action":"70","UserId":"9"})"
                                                      << "70"
                                                      << ""
                                                      << "" << 70 << 0;
    QTest::newRow("non-numeric collection") << R"({"IsCollection":"yes","Action":"x"})"
                                            << "x"
                                            << ""
                                            << "" << 0 << 0;
}

void TestPageCallbackLink::readsTextKeys()
{
    QFETCH(QString, json);
    // The whole JSON is percent-encoded before it is appended, as a page would send it.
    const QUrl address(QStringLiteral("http://h/mobileweb/WebVideo_Recreation/video.html?param=") +
                       QString::fromLatin1(QUrl::toPercentEncoding(json)));
    const std::optional<PageCallbackLink> link = PageCallbackLink::parse(address);
    QVERIFY(link.has_value());
    QTEST(link->textValue(QStringLiteral("Action")), "action");
    QTEST(link->newTab(), "newTab");
    QTEST(link->textValue(QStringLiteral("UserID")), "userID");
    QTEST(link->action(), "actionNumber");
    QTEST(link->isCollection(), "isCollection");
}

void TestPageCallbackLink::readsLinkParts_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("newsId");
    QTest::addColumn<QString>("schoolId");
    QTest::addColumn<QString>("pageAddress");

    // newsId and schoolId read the value after their key up to "&UserID=", percent-decoded;
    // without that ending they are "". The page address is the decoded link cut before "&param=".
    // When param follows "?" directly, nothing is cut.
    QTest::newRow("news link") << "http://h:83/mobileweb/news/"
                                  "newsDetail.html?NewsId=N%E6%96%B01&UserID=5&param=%7B%22NewTab%22%3A1%7D"
                               << QStringLiteral("N新1") << ""
                               << QStringLiteral(
                                      "http://h:83/mobileweb/news/newsDetail.html?NewsId=N新1&UserID=5");
    QTest::newRow("school link")
        << R"(http://h/mobileweb/academy/academy.html?SchoolID=33&UserID=5&param={"NewTab":1})"
        << ""
        << "33"
        << "http://h/mobileweb/academy/academy.html?SchoolID=33&UserID=5";
    QTest::newRow("news ID without a user") << R"(http://h/n.html?NewsId=N1&param={"NewTab":1})"
                                            << ""
                                            << ""
                                            << "http://h/n.html?NewsId=N1";
    // The school value ends only at the full "&UserID=", so "&UserIDx" stays inside it.
    QTest::newRow("school ends only at &UserID=") << "http://h/s.html?SchoolID=4&UserIDx&UserID=2"
                                                  << ""
                                                  << "4&UserIDx"
                                                  << "http://h/s.html?SchoolID=4&UserIDx&UserID=2";
    QTest::newRow("param first in the query") << R"(http://h/p.html?param={"a":1}&NewsId=3&UserID=1)"
                                              << "3"
                                              << ""
                                              << R"(http://h/p.html?param={"a":1}&NewsId=3&UserID=1)";
}

void TestPageCallbackLink::readsLinkParts()
{
    QFETCH(QString, address);
    const QUrl url(address);
    QTEST(PageCallbackLink::newsId(url), "newsId");
    QTEST(PageCallbackLink::schoolId(url), "schoolId");
    QTEST(PageCallbackLink::pageAddress(url), "pageAddress");
}

// No window is needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestPageCallbackLink)
#include "tst_pagecallbacklink.moc"
