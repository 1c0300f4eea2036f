#include "platform/ui/Delay.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"

#include "Touch.h"

#include <QtTest>

#include <optional>

class TestGestureRecognizer : public QObject
{
    Q_OBJECT
private slots:
    void tapFiresWithTag();
    void tapOnAPlainChildReachesTheView();
    void movedTooFarIsNoTap();
    void doubleTap();
    void swipeDirections_data();
    void swipeDirections();
    void aViewMovingUnderAStillFingerIsNoSwipe();
    void longPressBeginsAfterItsDuration();
    void longPressMovedAwayFails();
    void panReportsTranslation();
    void disabledAndRefusedTouchesAreIgnored();
    void shouldBeginCanRefuse();
    void tapsCountByTheFingersTimes_data();
    void tapsCountByTheFingersTimes();
    void longPressIsTimedByTheFinger_data();
    void longPressIsTimedByTheFinger();
    void panSpeedIsTheFingers();
    void panSpeedAtTheLift_data();
    void panSpeedAtTheLift();
};

namespace {
void drag(QWidget *w, QPoint from, QPoint to, int steps = 5)
{
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(w, from + (to - from) * i / steps);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
}

// Counts the double clicks Qt makes of the presses it delivers.
class DoubleClickCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            ++count;
        return false;
    }
};

// A shown view taking touches through its window, as the window system delivers them (Qt makes
// double clicks of them by their time stamps). Each event is stamped fingerMs after the previous
// one, whatever time really passed.
struct FingerOnView
{
    QWidget view;
    DoubleClickCounter doubleClicks;

    FingerOnView()
    {
        view.resize(200, 200);
        view.installEventFilter(&doubleClicks);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    void press(QPoint at, int fingerMs)
    {
        QTest::mousePress(view.windowHandle(), Qt::LeftButton, {}, at, fingerMs);
    }
    void move(QPoint to, int fingerMs) { QTest::mouseMove(view.windowHandle(), to, fingerMs); }
    void release(QPoint at, int fingerMs)
    {
        QTest::mouseRelease(view.windowHandle(), Qt::LeftButton, {}, at, fingerMs);
        // QTest moves its clock on by a double-click interval at each release; the finger's own
        // gap to the next press is what each case gives.
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    }
};
} // namespace

void TestGestureRecognizer::tapFiresWithTag()
{
    QWidget view;
    view.resize(100, 100);
    auto *tap = new TapGesture(&view);
    tap->setTag(97);
    QList<int> tags;
    connect(tap, &GestureRecognizer::triggered, this, [&](GestureRecognizer *g) {
        tags.append(g->tag());
        QCOMPARE(g->state(), GestureRecognizer::Ended);
        QCOMPARE(g->locationInView(), QPointF(30, 40));
    });
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(30, 40));
    QCOMPARE(tags, QList<int>{97});
    QCOMPARE(tap->parent(), &view);
}

void TestGestureRecognizer::tapOnAPlainChildReachesTheView()
{
    QWidget view;
    view.resize(100, 100);
    auto *child = new QWidget(&view);
    child->setGeometry(10, 10, 50, 50);
    auto *tap = new TapGesture(&view);
    QSignalSpy fired(tap, &GestureRecognizer::triggered);
    view.show();
    QTest::mouseClick(child, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(fired.count(), 1);
    QCOMPARE(tap->locationInView(), QPointF(15, 15));
}

void TestGestureRecognizer::movedTooFarIsNoTap()
{
    QWidget view;
    view.resize(200, 200);
    auto *tap = new TapGesture(&view);
    QSignalSpy fired(tap, &GestureRecognizer::triggered);
    drag(&view, QPoint(10, 10), QPoint(40, 10));
    QCOMPARE(fired.count(), 0);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(fired.count(), 1);
}

void TestGestureRecognizer::doubleTap()
{
    QWidget view;
    view.resize(100, 100);
    auto *tap = new TapGesture(&view);
    tap->setNumberOfTapsRequired(2);
    QSignalSpy fired(tap, &GestureRecognizer::triggered);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(fired.count(), 0);
    // QTest puts a double-click interval between a release and the next press; a double tap's
    // finger comes back sooner.
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(20, 20), 100);
    QCOMPARE(fired.count(), 1);
}

void TestGestureRecognizer::swipeDirections_data()
{
    QTest::addColumn<int>("accepted");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("fires");
    QTest::newRow("left, wanted") << int(SwipeGesture::Left) << QPoint(20, 100) << true;
    QTest::newRow("right, wanted") << int(SwipeGesture::Right) << QPoint(180, 100) << true;
    QTest::newRow("right, only left wanted") << int(SwipeGesture::Left) << QPoint(180, 100) << false;
    QTest::newRow("too short") << int(SwipeGesture::Right) << QPoint(120, 100) << false;
    QTest::newRow("diagonal") << int(SwipeGesture::Right) << QPoint(160, 160) << false;
    QTest::newRow("up") << int(SwipeGesture::Up | SwipeGesture::Down) << QPoint(100, 20) << true;
}

void TestGestureRecognizer::swipeDirections()
{
    QFETCH(int, accepted);
    QFETCH(QPoint, to);
    QFETCH(bool, fires);
    QWidget view;
    view.resize(200, 200);
    auto *swipe = new SwipeGesture(&view, SwipeGesture::Directions(accepted));
    QSignalSpy fired(swipe, &GestureRecognizer::triggered);
    drag(&view, QPoint(100, 100), to);
    QCOMPARE(fired.count(), fires ? 1 : 0);
}

void TestGestureRecognizer::aViewMovingUnderAStillFingerIsNoSwipe()
{
    // A tap that pushes a screen: the screen under the finger slides aside before the lift.
    QWidget window;
    window.resize(300, 200);
    auto *view = new QWidget(&window);
    view->setGeometry(0, 0, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *swipe = new SwipeGesture(view, SwipeGesture::Directions(SwipeGesture::Left | SwipeGesture::Right));
    QSignalSpy fired(swipe, &GestureRecognizer::triggered);
    Touch::press(&window, QPoint(150, 100));
    view->move(-112, 0);
    Touch::release(&window, QPoint(150, 100));
    QCOMPARE(fired.count(), 0);
    // The finger itself travelling still swipes, wherever the view went.
    Touch::drag(&window, QPoint(150, 100), QPoint(60, 100));
    QCOMPARE(fired.count(), 1);
    QCOMPARE(swipe->recognizedDirection(), SwipeGesture::Left);
}

void TestGestureRecognizer::longPressBeginsAfterItsDuration()
{
    QWidget view;
    view.resize(100, 100);
    auto *press = new LongPressGesture(&view);
    press->setTag(3);
    QList<GestureRecognizer::State> states;
    connect(press, &GestureRecognizer::triggered, this,
            [&](GestureRecognizer *g) { states.append(g->state()); });
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(50, 50));
    Delay::fastForward(0.4);
    QVERIFY(states.isEmpty());
    Delay::fastForward(0.11);
    QCOMPARE(states, QList<GestureRecognizer::State>{GestureRecognizer::Began});
    QTest::mouseMove(&view, QPoint(52, 50));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(52, 50));
    QCOMPARE(states, QList<GestureRecognizer::State>(
                         {GestureRecognizer::Began, GestureRecognizer::Changed, GestureRecognizer::Ended}));
    // A short press is nothing.
    states.clear();
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(50, 50));
    Delay::fastForward(0.2);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(50, 50));
    Delay::fastForward(1);
    QVERIFY(states.isEmpty());
}

void TestGestureRecognizer::longPressMovedAwayFails()
{
    QWidget view;
    view.resize(100, 100);
    auto *press = new LongPressGesture(&view);
    QSignalSpy fired(press, &GestureRecognizer::triggered);
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(&view, QPoint(80, 50));
    Delay::fastForward(1);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(80, 50));
    QCOMPARE(fired.count(), 0);
}

void TestGestureRecognizer::panReportsTranslation()
{
    QWidget view;
    view.resize(300, 300);
    auto *pan = new PanGesture(&view);
    QList<GestureRecognizer::State> states;
    QPointF last;
    connect(pan, &GestureRecognizer::triggered, this, [&](GestureRecognizer *) {
        states.append(pan->state());
        last = pan->translation();
    });
    drag(&view, QPoint(100, 100), QPoint(100, 200), 4);
    QCOMPARE(states.first(), GestureRecognizer::Began);
    QCOMPARE(states.last(), GestureRecognizer::Ended);
    QVERIFY(states.contains(GestureRecognizer::Changed));
    QCOMPARE(last, QPointF(0, 100));
}

void TestGestureRecognizer::disabledAndRefusedTouchesAreIgnored()
{
    QWidget view;
    view.resize(100, 100);
    auto *tap = new TapGesture(&view);
    QSignalSpy fired(tap, &GestureRecognizer::triggered);
    tap->setEnabled(false);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(fired.count(), 0);
    tap->setEnabled(true);
    tap->shouldReceiveTouch = [](GestureRecognizer *, QPointF pos) { return pos.y() > 50; };
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(fired.count(), 0);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(10, 80));
    QCOMPARE(fired.count(), 1);
}

void TestGestureRecognizer::shouldBeginCanRefuse()
{
    QWidget view;
    view.resize(300, 300);
    auto *pan = new PanGesture(&view);
    pan->shouldBegin = [](GestureRecognizer *) { return false; };
    QSignalSpy fired(pan, &GestureRecognizer::triggered);
    drag(&view, QPoint(100, 100), QPoint(200, 100));
    QCOMPARE(fired.count(), 0);
}

// Taps are told apart by the times the finger made them, not by when the main thread got to them:
// a quick second tap handled late is still a double tap, and two taps far apart by the finger are
// two single taps however fast they are handled. Qt's double click agrees.
void TestGestureRecognizer::tapsCountByTheFingersTimes_data()
{
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<int>("busyMs");
    QTest::addColumn<bool>("oneDoubleTap");
    QTest::newRow("quick second tap, main thread busy between") << 60 << 500 << true;
    QTest::newRow("quick second tap") << 60 << 0 << true;
    QTest::newRow("far apart by the finger, handled at once") << 1000 << 0 << false;
    QTest::newRow("just past the interval, handled at once")
        << int(TapGesture::multiTapInterval * 1000) + 20 << 0 << false;
}

void TestGestureRecognizer::tapsCountByTheFingersTimes()
{
    QFETCH(int, gapMs);
    QFETCH(int, busyMs);
    QFETCH(bool, oneDoubleTap);
    FingerOnView finger;
    auto *doubleTap = new TapGesture(&finger.view);
    doubleTap->setNumberOfTapsRequired(2);
    auto *singleTap = new TapGesture(&finger.view);
    QSignalSpy doubled(doubleTap, &GestureRecognizer::triggered);
    QSignalSpy single(singleTap, &GestureRecognizer::triggered);

    finger.press({50, 50}, 1000); // well apart from any earlier touch
    finger.release({50, 50}, 40);
    Touch::holdMainThread(busyMs);
    finger.press({52, 50}, gapMs);
    finger.release({52, 50}, 40);

    QCOMPARE(doubled.count(), oneDoubleTap ? 1 : 0);
    QCOMPARE(finger.doubleClicks.count, oneDoubleTap ? 1 : 0);
    QCOMPARE(single.count(), 2); // each tap is a tap either way
}

// A finger held still long enough is a long press when the timer fires while it is down, or at the
// lift when the lift's time shows the hold (the timer could not run: the main thread was busy),
// whichever comes first, and once.
void TestGestureRecognizer::longPressIsTimedByTheFinger_data()
{
    QTest::addColumn<int>("heldMs");
    QTest::addColumn<int>("busyMs");
    QTest::addColumn<bool>("timerRuns");
    QTest::addColumn<int>("movedAwayAtMs"); // 0: the finger stays still
    QTest::addColumn<bool>("isLongPress");
    QTest::newRow("held, main thread busy all along") << 700 << 700 << false << 0 << true;
    QTest::newRow("held, handled at once") << 600 << 0 << false << 0 << true;
    QTest::newRow("held, timer first") << 700 << 0 << true << 0 << true;
    QTest::newRow("short, main thread busy") << 200 << 700 << false << 0 << false;
    QTest::newRow("moved away early, main thread busy") << 700 << 700 << false << 50 << false;
    // A drag begun early whose moves a busy main thread merged: the first one read is stamped
    // after the duration, far from the press.
    QTest::newRow("moved away, first read after the duration") << 700 << 0 << false << 600 << false;
}

void TestGestureRecognizer::longPressIsTimedByTheFinger()
{
    QFETCH(int, heldMs);
    QFETCH(int, busyMs);
    QFETCH(bool, timerRuns);
    QFETCH(int, movedAwayAtMs);
    QFETCH(bool, isLongPress);
    FingerOnView finger;
    auto *press = new LongPressGesture(&finger.view);
    QList<GestureRecognizer::State> seen;
    connect(press, &GestureRecognizer::triggered, this,
            [&](GestureRecognizer *g) { seen.append(g->state()); });

    const QPoint at(50, 50);
    const QPoint away(90, 50);
    finger.press(at, 1000);
    if (movedAwayAtMs > 0)
        finger.move(away, movedAwayAtMs);
    Touch::holdMainThread(busyMs);
    if (timerRuns)
        Delay::fastForward(press->minimumPressDuration() + 0.01);
    finger.release(movedAwayAtMs > 0 ? away : at, heldMs - movedAwayAtMs);
    Delay::fastForward(1); // a timer left over fires nothing
    const QList<GestureRecognizer::State> once{GestureRecognizer::Began, GestureRecognizer::Ended};
    QCOMPARE(seen, isLongPress ? once : QList<GestureRecognizer::State>());
}

// A pan's speed is the finger's: distance over the time between the finger's own moves.
void TestGestureRecognizer::panSpeedIsTheFingers()
{
    FingerOnView finger;
    auto *pan = new PanGesture(&finger.view);
    QPointF speed;
    connect(pan, &GestureRecognizer::triggered, this, [&](GestureRecognizer *) {
        if (pan->state() == GestureRecognizer::Changed)
            speed = pan->velocity();
    });
    finger.press({20, 100}, 1000);
    for (int x = 40; x <= 120; x += 20) {
        Touch::holdMainThread(100);
        finger.move({x, 100}, 10);
    }
    finger.release({120, 100}, 1);
    QCOMPARE(speed, QPointF(2000, 0)); // 20 points each 10 ms
}

void TestGestureRecognizer::panSpeedAtTheLift_data()
{
    QTest::addColumn<int>("liftMs"); // from the last move to the lift, by the finger's stamps
    QTest::addColumn<QPointF>("speed");
    QTest::newRow("lifted while moving") << 8 << QPointF(2000, 0);
    QTest::newRow("held still, then lifted") << 1000 << QPointF(0, 0);
}

// A pan ends with the speed the finger lifts with: one that rested before the lift has none left,
// however quick its last move.
void TestGestureRecognizer::panSpeedAtTheLift()
{
    QFETCH(int, liftMs);
    QFETCH(QPointF, speed);
    FingerOnView finger;
    auto *pan = new PanGesture(&finger.view);
    std::optional<QPointF> ended;
    connect(pan, &GestureRecognizer::triggered, this, [&](GestureRecognizer *) {
        if (pan->state() == GestureRecognizer::Ended)
            ended = pan->velocity();
    });
    finger.press({20, 100}, 1000);
    for (int x = 40; x <= 120; x += 20)
        finger.move({x, 100}, 10);
    finger.release({120, 100}, liftMs);
    QVERIFY(ended);
    QCOMPARE(*ended, speed);
}

QTEST_MAIN(TestGestureRecognizer)
#include "tst_gesturerecognizer.moc"
