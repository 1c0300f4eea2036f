#include "platform/ui/Delay.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"

#include "Touch.h"

#include <QtTest>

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
};

namespace {
void drag(QWidget *w, QPoint from, QPoint to, int steps = 5)
{
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(w, from + (to - from) * i / steps);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
}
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
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(20, 20));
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

QTEST_MAIN(TestGestureRecognizer)
#include "tst_gesturerecognizer.moc"
