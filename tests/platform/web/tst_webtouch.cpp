#include "ServerFixture.h"
#include "Touch.h"
#include "Waits.h"
#include "WebPageWaits.h"

#include "platform/services/AppConfig.h"
#include "platform/ui/Animations.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/SoftKeyboard.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewFactory.h"

#include <QApplication>
#include <QTest>

#include <cmath>
#include <memory>

namespace {
// A phone window at one width with a web page under its navigation bar, the page served by the
// local server from the sample web pages.
struct WebPageStage
{
    static constexpr int barHeight = 64;

    explicit WebPageStage(int width)
    {
        ScreenMetrics::setSize(width <= 320 ? ScreenMetrics::narrowSize : ScreenMetrics::defaultSize);
        fixture.server().setWebFolder(ServerFixture::samplesFolder() + QStringLiteral("/web"));
        window = std::make_unique<Window>();
        window->makeKeyAndVisible();
        QApplication::setActiveWindow(window.get());
        view = WebViewFactory::create(window.get());
        view->setGeometry(0, barHeight, window->width(), window->height() - barHeight);
        view->show();
    }
    ~WebPageStage()
    {
        window.reset();
        ScreenMetrics::reset();
    }
    WebPageStage(const WebPageStage &) = delete;
    WebPageStage &operator=(const WebPageStage &) = delete;

    bool open(const QString &page)
    {
        view->load(QUrl(AppConfig::instance().serverBase() + QStringLiteral("/mobileweb/") + page));
        if (!WebPageWaits::waitLoaded(view))
            return false;
        // Notes when the page last scrolled, so a test can wait for it to come to rest.
        value(QStringLiteral("window.lastScroll = performance.now();"
                             "window.addEventListener('scroll', function () {"
                             "  window.lastScroll = performance.now(); }, true); true"));
        return true;
    }
    QVariant value(const QString &script) { return WebPageWaits::valueOf(view, script); }
    double scrollY() { return value(QStringLiteral("window.scrollY")).toDouble(); }
    QRect inWindow(const QString &id) { return WebPageWaits::elementInWindow(view, id); }
    QRect viewInWindow() const { return {view->mapTo(window.get(), QPoint(0, 0)), view->size()}; }
    // A point of the page's area, in window coordinates.
    QPoint at(int x, int y) const { return view->mapTo(window.get(), QPoint(x, y)); }
    // Nothing of the page has scrolled for a while (a fling has ended).
    bool atRest() { return value(QStringLiteral("performance.now() - window.lastScroll > 600")).toBool(); }
    SoftKeyboard *keyboard() const { return window->softKeyboard(); }

    ServerFixture fixture;
    std::unique_ptr<Window> window;
    WebView *view = nullptr;
};

bool near(double value, double expected, double tolerance)
{
    return std::abs(value - expected) <= tolerance;
}
} // namespace

// Web pages in the window under the finger (the mouse, as on a desktop): a page follows a drag
// and flings on release, takes a tap as a click, selects no text under a drag, lets a strip of its
// own scroll sideways, and its fields get the on-screen keyboard.
class TestWebTouch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void widths_data();
    void pageFollowsTheFingerAndFlings_data() { widths_data(); }
    void pageFollowsTheFingerAndFlings();
    void stripOfThePageScrollsSideways_data() { widths_data(); }
    void stripOfThePageScrollsSideways();
    void pageFieldGetsTheKeyboard_data() { widths_data(); }
    void pageFieldGetsTheKeyboard();
};

void TestWebTouch::initTestCase()
{
    QVERIFY2(WebViewFactory::isAvailable(), qPrintable(WebViewFactory::moduleError()));
    Animations::setEnabled(true);
}

void TestWebTouch::widths_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("375") << 375;
    QTest::newRow("320") << 320;
}

void TestWebTouch::pageFollowsTheFingerAndFlings()
{
    QFETCH(int, width);
    WebPageStage s(width);
    QVERIFY(s.open(QStringLiteral("course/schedule.html")));
    QCOMPARE(s.scrollY(), 0.0);

    // A slow drag of 300 points up, over the lessons' text: the page moves with the finger and
    // stays where it is let go; no text is selected.
    const QPoint from = s.at(s.view->width() / 2, s.view->height() - 60);
    Touch::drag(s.window.get(), from, from - QPoint(0, 300));
    QTRY_VERIFY_WITH_TIMEOUT(s.atRest(), 10000);
    // The engine's first step past the tap's slop may be short by up to a step of the finger.
    QVERIFY2(near(s.scrollY(), 300, 30), qPrintable(QString::number(s.scrollY())));
    QCOMPARE(s.value(QStringLiteral("window.getSelection().toString()")).toString(), QString());

    // A flick goes on after the finger lifts, further than the finger went.
    const double dragged = s.scrollY();
    Touch::flick(s.window.get(), from, from - QPoint(0, 200));
    QTRY_VERIFY_WITH_TIMEOUT(s.scrollY() > dragged + 200 + 50, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(s.atRest(), 10000);
    QCOMPARE(s.value(QStringLiteral("window.getSelection().toString()")).toString(), QString());

    // The link at the end of the page, reached by dragging, opens with a tap.
    for (int drags = 0; drags < 12 && !s.viewInWindow().contains(s.inWindow(QStringLiteral("signup")));
         ++drags) {
        Touch::drag(s.window.get(), from, from - QPoint(0, 300));
        QTRY_VERIFY_WITH_TIMEOUT(s.atRest(), 10000);
    }
    const QRect link = s.inWindow(QStringLiteral("signup"));
    QVERIFY2(
        s.viewInWindow().contains(link),
        qPrintable(QStringLiteral("link at %1,%2 %3x%4, page at %5 of %6")
                       .arg(link.x())
                       .arg(link.y())
                       .arg(link.width())
                       .arg(link.height())
                       .arg(s.scrollY())
                       .arg(s.value(QStringLiteral("document.documentElement.scrollHeight")).toDouble())));
    Touch::tapAt(s.window.get(), link.center());
    QTRY_COMPARE_WITH_TIMEOUT(s.view->url().path(), QStringLiteral("/mobileweb/activity/signup.html"), 20000);
}

void TestWebTouch::stripOfThePageScrollsSideways()
{
    QFETCH(int, width);
    WebPageStage s(width);
    QVERIFY(s.open(QStringLiteral("course/schedule.html")));
    const QRect strip = s.inWindow(QStringLiteral("teachers"));
    QVERIFY(s.viewInWindow().contains(strip.center()));

    // A drag to the left along the teachers' strip moves the strip, not the page.
    const QPoint from(strip.right() - 30, strip.center().y());
    Touch::drag(s.window.get(), from, from - QPoint(200, 0));
    QTRY_VERIFY_WITH_TIMEOUT(s.atRest(), 10000);
    const double across =
        s.value(QStringLiteral("document.getElementById('teachers').scrollLeft")).toDouble();
    QVERIFY2(near(across, 200, 20), qPrintable(QString::number(across)));
    QCOMPARE(s.scrollY(), 0.0);
    QCOMPARE(s.value(QStringLiteral("window.getSelection().toString()")).toString(), QString());
}

void TestWebTouch::pageFieldGetsTheKeyboard()
{
    QFETCH(int, width);
    WebPageStage s(width);
    QVERIFY(s.open(QStringLiteral("activity/message.html")));
    SoftKeyboard *keyboard = s.keyboard();
    const QRect field = s.inWindow(QStringLiteral("question"));
    QVERIFY(s.viewInWindow().contains(field.center()));
    // Where the keyboard comes: the page has to bring the field up.
    QVERIFY(field.bottom() > keyboard->shownFrame().top());

    Touch::tapAt(s.window.get(), field.center());
    QTRY_VERIFY_WITH_TIMEOUT(keyboard->isShown(), 10000);
    QVERIFY(s.view->isAncestorOf(keyboard->input()));
    QTRY_VERIFY_WITH_TIMEOUT(s.inWindow(QStringLiteral("question")).bottom() < keyboard->shownFrame().top(),
                             10000);
    QVERIFY(s.inWindow(QStringLiteral("question")).top() >= s.viewInWindow().top());

    // The keys type into the field, and Return is the page's (it sends the form).
    for (const QString &key : {QStringLiteral("h"), QStringLiteral("a"), QStringLiteral("o")})
        QVERIFY(Touch::tapKey(s.window.get(), key));
    QTRY_COMPARE_WITH_TIMEOUT(
        s.value(QStringLiteral("document.getElementById('received').textContent")).toString(),
        QStringLiteral("hao"), 10000);
    QVERIFY(Touch::tapKey(s.window.get(), QStringLiteral("return")));
    QTRY_COMPARE_WITH_TIMEOUT(
        s.value(QStringLiteral("document.getElementById('sent').textContent")).toString(),
        QStringLiteral("已发送：hao"), 10000);
    QVERIFY(keyboard->isShown());
}

QTEST_MAIN(TestWebTouch)
#include "tst_webtouch.moc"
