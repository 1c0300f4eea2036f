/*
 * Checks the phone Window: its default and narrow sizes, the key window it registers, and how raw
 * input becomes "nScreenTouch" notifications. The tests cover the order of broadcast and delivery,
 * per-finger positions, and that hover moves and keys are never broadcast. They also cover root
 * controller replacement with its lifecycle calls, overlays stacked over modal screens, and the
 * font family that unstyled text inherits. Each test builds its own Window and subscribes a stack
 * QObject as observer.
 */
#include "LifecycleLog.h"

#include "platform/services/NotificationCenter.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Window.h"

#include "Touch.h"
#include <QLabel>
#include <QPointer>
#include <QtTest>

class TestWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    // Runs after every test: phoneSizedAndKey switches to the narrow size, which would otherwise
    // shape every later window.
    void cleanup() { ScreenMetrics::reset(); }

    void phoneSizedAndKey();
    void everyTouchIsBroadcastOnceBeforeDelivery();
    void hoverMovesAreNotTouches();
    void everyFingerWithItsPreviousPosition();
    void replacingTheRootReleasesTheOldOne();
    void overlaysStayAboveModalScreens();
    void textWithoutItsOwnFontUsesTheSystemFamily();
};

void TestWindow::phoneSizedAndKey()
{
    {
        // The key window follows the window's lifetime: registered on construction, and null again
        // once this block destroys it.
        Window window;
        QCOMPARE(window.size(), QSize(375, 667));
        QCOMPARE(Window::keyWindow(), &window);
    }
    QCOMPARE(Window::keyWindow(), nullptr);
    ScreenMetrics::setSize(ScreenMetrics::narrowSize);
    Window narrow;
    QCOMPARE(narrow.size(), QSize(320, 568));
    QVERIFY(ScreenMetrics::isNarrow());
    // K scales by width against the 375 baseline: 320 / 375 ≈ 0.853 on the narrow size.
    QCOMPARE(ScreenMetrics::K(), 320.0 / 375.0);
}

namespace {
// Records the order in which a touch is broadcast and delivered.
class TouchTarget : public QWidget
{
public:
    // Points at the test's own list and is read without a check, so it must be set before any
    // press reaches the widget.
    QStringList *order = nullptr;

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        order->append("delivered");
        e->ignore(); // travels on to the parent: must still count once
    }
};
} // namespace

void TestWindow::everyTouchIsBroadcastOnceBeforeDelivery()
{
    Window window;
    auto *root = new ViewController;
    window.setRootViewController(root);
    window.show();
    QStringList order;
    auto *target = new TouchTarget;
    target->order = &order;
    target->setParent(root->view());
    target->setGeometry(10, 10, 100, 100);
    target->show();
    QList<ScreenTouch> touches;
    QObject observer;
    // The handler logs into the same list as the target, so the list's order shows whether
    // broadcast precedes delivery.
    NotificationCenter::defaultCenter().addObserver(&observer, "nScreenTouch", [&](const Notification &n) {
        touches.append(n.userInfo.value("data").value<ScreenTouch>());
        order.append("broadcast");
    });
    // windowPoint shifts the target-local point by the target's (10,10) offset: (20,30) becomes
    // (30,40), as checked below.
    Touch::press(&window, Touch::windowPoint(target, QPoint(20, 30)));
    QCOMPARE(order, QStringList({"broadcast", "delivered"}));
    Touch::move(&window, Touch::windowPoint(target, QPoint(40, 30)));
    Touch::release(&window, Touch::windowPoint(target, QPoint(40, 30)));
    // One notification per press, move and release; the ignored press that bubbles to the parent
    // adds none.
    QCOMPARE(touches.size(), 3);
    QCOMPARE(touches[0].phase, ScreenTouch::Began);
    QCOMPARE(touches[0].windowPos, QPointF(30, 40));
    QCOMPARE(touches[1].phase, ScreenTouch::Moved);
    QCOMPARE(touches[2].phase, ScreenTouch::Ended);
    // The release at local (40,30) plus the (10,10) offset gives (50,40).
    QCOMPARE(touches[2].windowPos, QPointF(50, 40));
}

void TestWindow::everyFingerWithItsPreviousPosition()
{
    Window window;
    window.setRootViewController(new ViewController);
    window.show();
    QList<ScreenTouch> touches;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, "nScreenTouch", [&](const Notification &n) {
        touches.append(n.userInfo.value("data").value<ScreenTouch>());
    });
    QPointingDevice *device = QTest::createTouchDevice();
    QTest::touchEvent(&window, device).press(0, QPoint(50, 600));
    // stationary(0) keeps finger 0 in the event, which is why event 1 carries two points.
    QTest::touchEvent(&window, device).stationary(0).press(1, QPoint(200, 300));
    QTest::touchEvent(&window, device).move(0, QPoint(60, 580)).move(1, QPoint(210, 290));
    QTest::touchEvent(&window, device).stationary(0).release(1, QPoint(210, 290));
    QTest::touchEvent(&window, device).release(0, QPoint(60, 580));
    // Five touch events, five notifications, however many fingers each holds.
    QCOMPARE(touches.size(), 5);

    // Returns a point with id -1 when the finger is absent, so a missing finger fails the
    // comparison rather than indexing past the list.
    auto pointOf = [&](int event, int id) {
        for (const ScreenTouch::Point &p : touches[event].points)
            if (p.id == id)
                return p;
        ScreenTouch::Point none;
        none.id = -1;
        return none;
    };
    QCOMPARE(touches[0].points.size(), 1);
    QCOMPARE(pointOf(0, 0).phase, ScreenTouch::Began);
    // A finger that has just begun reports its own position as the previous one.
    QCOMPARE(pointOf(0, 0).previousWindowPos, QPointF(50, 600));
    QCOMPARE(touches[1].points.size(), 2);
    QCOMPARE(pointOf(1, 0).phase, ScreenTouch::Stationary);
    QCOMPARE(pointOf(1, 1).phase, ScreenTouch::Began);
    QCOMPARE(pointOf(1, 1).windowPos, QPointF(200, 300));
    QCOMPARE(pointOf(2, 0).phase, ScreenTouch::Moved);
    QCOMPARE(pointOf(2, 0).windowPos, QPointF(60, 580));
    // The previous position comes from the last event holding that finger; it stood still at
    // (50,600) in event 1.
    QCOMPARE(pointOf(2, 0).previousWindowPos, QPointF(50, 600));
    QCOMPARE(pointOf(2, 1).previousWindowPos, QPointF(200, 300));
    QCOMPARE(pointOf(3, 1).phase, ScreenTouch::Ended);
    QCOMPARE(pointOf(3, 1).previousWindowPos, QPointF(210, 290));
    QCOMPARE(pointOf(4, 0).phase, ScreenTouch::Ended);
    QCOMPARE(pointOf(4, 0).previousWindowPos, QPointF(60, 580));
    // The first point's fields stay as before.
    QCOMPARE(touches[2].phase, ScreenTouch::Moved);
    QCOMPARE(touches[2].windowPos, QPointF(60, 580));

    // A mouse press carries its one point too.
    touches.clear();
    // The Touch helpers send mouse events; each still yields one point, whose previous position on
    // the move is the press's (30,40).
    Touch::press(&window, QPoint(30, 40));
    Touch::move(&window, QPoint(35, 45));
    Touch::release(&window, QPoint(35, 45));
    QCOMPARE(touches.size(), 3);
    QCOMPARE(touches[1].points.size(), 1);
    QCOMPARE(touches[1].points[0].previousWindowPos, QPointF(30, 40));
    QCOMPARE(touches[1].points[0].windowPos, QPointF(35, 45));
    QCOMPARE(touches[2].points[0].phase, ScreenTouch::Ended);
}

void TestWindow::hoverMovesAreNotTouches()
{
    Window window;
    window.setRootViewController(new ViewController);
    window.show();
    int count = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, "nScreenTouch",
                                                    [&](const Notification &) { ++count; });
    QMouseEvent hover(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    // Marked spontaneous so both events pass as real user input rather than synthesized events.
    QSpontaneKeyEvent::setSpontaneous(&hover);
    QApplication::sendEvent(window.rootViewController()->view(), &hover);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QSpontaneKeyEvent::setSpontaneous(&key);
    QApplication::sendEvent(&window, &key);
    QCOMPARE(count, 0);
}

void TestWindow::replacingTheRootReleasesTheOldOne()
{
    QStringList log;
    Window window;
    auto *first = new LoggingController("A", &log);
    window.setRootViewController(first);
    window.show();
    auto *kept = new LoggingController("K", &log);
    kept->setKeptAlive(true);
    log.clear();
    // Tracks the old root so its deletion can be seen without touching a dangling pointer.
    QPointer<ViewController> guard(first);
    window.setRootViewController(kept);
    // The old root finishes disappearing before the new one loads and appears.
    QCOMPARE(log,
             QStringList({"A:willDisappear", "A:didDisappear", "K:load", "K:willAppear", "K:didAppear"}));
    // QTRY_VERIFY spins the event loop, so a deferred deletion of the old root also passes.
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(kept->view()->geometry(), window.rect());
    window.setRootViewController(new LoggingController("B", &log));
    // Flushes deferred deletes: a kept-alive root released on replacement would be gone by now if
    // keeping it did not hold.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(kept->parent() == &window); // kept alive: still there to be reused
    delete kept;
}

void TestWindow::overlaysStayAboveModalScreens()
{
    Window window;
    auto *root = new ViewController;
    window.setRootViewController(root);
    window.show();
    auto *toast = new Label("提示");
    window.addOverlay(toast);
    // An overlay is sized to cover the whole window.
    QCOMPARE(toast->geometry(), window.rect());
    auto *modal = new ViewController;
    root->presentViewController(modal, false);
    const QList<QObject *> order = window.children();
    // The modal view is added after the overlay, yet the overlay stays later among the window's
    // children, so it is painted above.
    QVERIFY(order.indexOf(modal->view()) < order.indexOf(toast));
    // Modal views are not listed as overlays; only the added one is.
    QCOMPARE(window.overlays(), QList<QWidget *>{toast});
}

void TestWindow::textWithoutItsOwnFontUsesTheSystemFamily()
{
    Window window;
    // A plain QLabel with no font of its own inherits from the window.
    auto *plain = new QLabel(QStringLiteral("暂无内容"), &window);
    // The desktop's default family has no Chinese; its fallback would pick another language's forms.
    QCOMPARE(QFontInfo(plain->font()).family(), Fonts::systemFamily());
    QFont sized = plain->font();
    sized.setPixelSize(13);
    plain->setFont(sized);
    // Changing only the pixel size keeps the inherited family.
    QCOMPARE(QFontInfo(plain->font()).family(), Fonts::systemFamily());
    QCOMPARE(QFontInfo(plain->font()).pixelSize(), 13);
}

// Builds the application and runs each private slot; the moc include supplies the Q_OBJECT code
// for the class defined in this file.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
