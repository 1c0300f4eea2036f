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
#include <QWindow>

#include <cmath>
#include <memory>

namespace {
// What the page and the engine show comes within this, also on a busy machine: the engine draws,
// scrolls and answers each script on two cores shared with other programs and busy loops.
constexpr int kPageWaitMs = 30000;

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
                             "  window.lastScroll = performance.now(); }, true);"
                             "requestAnimationFrame(function () {"
                             "  requestAnimationFrame(function () { window.drawn = true; }); }); true"));
        // The engine routes a finger by what its frames show: the page has been drawn first.
        return QTest::qWaitFor([this] { return value(QStringLiteral("window.drawn === true")).toBool(); },
                               kPageWaitMs);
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

// A quick flick stamped as a touch screen stamps it: each event carries the time the finger made
// it (10 ms apart), however late a busy machine delivers it.
void flickAtFingerSpeed(QWidget *window, QPoint from, QPoint to)
{
    constexpr int steps = 8, stepMs = 10;
    QWindow *handle = window->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, from, 1);
    for (int i = 1; i <= steps; ++i) {
        QTest::qWait(stepMs);
        QTest::mouseMove(handle, from + (to - from) * i / steps, stepMs);
    }
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to, 1);
}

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
    void longPressLeavesThePageToTheFinger_data() { widths_data(); }
    void longPressLeavesThePageToTheFinger();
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
    const double end =
        s.value(QStringLiteral("document.documentElement.scrollHeight - window.innerHeight")).toDouble();
    const QPoint low = s.at(s.view->width() / 2, s.view->height() - 60);
    const QPoint high = low - QPoint(0, 300);

    // Slow drags of 300 points up, one after another, over the lessons' text: each time the page
    // moves with the finger and stays where it is let go; no text is selected.
    for (int drag = 1; drag <= 3; ++drag) {
        const double before = s.scrollY();
        Touch::drag(s.window.get(), low, high);
        QTRY_VERIFY_WITH_TIMEOUT(s.atRest(), kPageWaitMs);
        // The engine's first step past the tap's slop may be short by up to a step of the finger.
        const double moved = s.scrollY() - before;
        QVERIFY2(near(moved, 300, 30), qPrintable(QStringLiteral("drag %1 moved %2").arg(drag).arg(moved)));
    }
    QCOMPARE(s.value(QStringLiteral("window.getSelection().toString()")).toString(), QString());

    // Flicks of 200 points, up and down in turn: each goes on after the finger lifts, further than
    // the finger went (or to the page's edge), also from the edge the one before reached.
    for (int flick = 1; flick <= 4; ++flick) {
        const bool up = flick % 2 == 1;
        const double before = s.scrollY();
        flickAtFingerSpeed(s.window.get(), up ? low : high,
                           up ? low - QPoint(0, 200) : high + QPoint(0, 200));
        QTRY_VERIFY_WITH_TIMEOUT(s.atRest(), kPageWaitMs);
        const double now = s.scrollY();
        QVERIFY2(
            up ? (now > before + 250 || now >= end - 1) : (now < before - 250 || now <= 0),
            qPrintable(
                QStringLiteral("flick %1 from %2 to %3 of %4").arg(flick).arg(before).arg(now).arg(end)));
    }
    QCOMPARE(s.value(QStringLiteral("window.getSelection().toString()")).toString(), QString());

    // The link at the end of the page, reached by dragging, opens with a tap.
    for (int drags = 0; drags < 12 && !s.viewInWindow().contains(s.inWindow(QStringLiteral("signup")));
         ++drags) {
        const double before = s.scrollY();
        Touch::drag(s.window.get(), low, high);
        QTRY_VERIFY_WITH_TIMEOUT(s.atRest(), kPageWaitMs);
        const double now = s.scrollY();
        QVERIFY2(near(now - before, 300, 30) || now >= end - 1,
                 qPrintable(QStringLiteral("drag from %1 to %2 of %3").arg(before).arg(now).arg(end)));
    }
    const QRect link = s.inWindow(QStringLiteral("signup"));
    QVERIFY2(s.viewInWindow().contains(link), qPrintable(QStringLiteral("link at %1,%2, page at %3 of %4")
                                                             .arg(link.x())
                                                             .arg(link.y())
                                                             .arg(s.scrollY())
                                                             .arg(end)));
    Touch::tapAt(s.window.get(), link.center());
    QTRY_COMPARE_WITH_TIMEOUT(s.view->url().path(), QStringLiteral("/mobileweb/activity/signup.html"),
                              kPageWaitMs);
}

void TestWebTouch::longPressLeavesThePageToTheFinger()
{
    QFETCH(int, width);
    WebPageStage s(width);
    QVERIFY(s.open(QStringLiteral("course/schedule.html")));
    const QPoint low = s.at(s.view->width() / 2, s.view->height() - 60);

    // A finger held on the lessons' text, as long as a phone takes for a long press: no desktop
    // menu comes, and the next drag moves the page as any does.
    Touch::longPress(s.window.get(), low, 1200);
    Touch::drag(s.window.get(), low, low - QPoint(0, 300));
    QTRY_VERIFY_WITH_TIMEOUT(s.atRest(), kPageWaitMs);
    QVERIFY2(near(s.scrollY(), 300, 30), qPrintable(QString::number(s.scrollY())));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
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
    QTRY_VERIFY_WITH_TIMEOUT(s.atRest(), kPageWaitMs);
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
    QTRY_VERIFY_WITH_TIMEOUT(keyboard->isShown(), kPageWaitMs);
    QVERIFY(s.view->isAncestorOf(keyboard->input()));
    QTRY_VERIFY_WITH_TIMEOUT(s.inWindow(QStringLiteral("question")).bottom() < keyboard->shownFrame().top(),
                             kPageWaitMs);
    QVERIFY(s.inWindow(QStringLiteral("question")).top() >= s.viewInWindow().top());

    // The keys type into the field, and Return is the page's (it sends the form).
    for (const QString &key : {QStringLiteral("h"), QStringLiteral("a"), QStringLiteral("o")})
        QVERIFY(Touch::tapKey(s.window.get(), key));
    QTRY_COMPARE_WITH_TIMEOUT(
        s.value(QStringLiteral("document.getElementById('received').textContent")).toString(),
        QStringLiteral("hao"), kPageWaitMs);
    QVERIFY(Touch::tapKey(s.window.get(), QStringLiteral("return")));
    QTRY_COMPARE_WITH_TIMEOUT(
        s.value(QStringLiteral("document.getElementById('sent').textContent")).toString(),
        QStringLiteral("已发送：hao"), kPageWaitMs);
    QVERIFY(keyboard->isShown());

    // A tap on the page's text ends the editing: the keyboard goes down, and the page has the
    // whole view again.
    const QRect text = s.inWindow(QStringLiteral("sent"));
    QVERIFY(s.viewInWindow().contains(text.center()));
    QVERIFY(text.center().y() < keyboard->shownFrame().top());
    Touch::tapAt(s.window.get(), text.center());
    QTRY_VERIFY_WITH_TIMEOUT(!keyboard->isShown(), kPageWaitMs);
    QVERIFY(!keyboard->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(s.value(QStringLiteral("window.innerHeight")).toInt(), s.view->height(),
                              kPageWaitMs);
    QCOMPARE(s.value(QStringLiteral("document.activeElement.id")).toString(), QString());
}

QTEST_MAIN(TestWebTouch)
#include "tst_webtouch.moc"
