/*
 * Checks the full-screen GIF overlay built from a list of frames, a backdrop colour and a play
 * time. The tests cover its layout on a phone-sized screen, how many timer ticks pass before it
 * stops and tells its delegate, and that the frames play once and then rest. The tick helper calls
 * the onTick slot by name, so the finish tests step through time instead of waiting on a real
 * timer.
 */
#include "kit/image/QDGifView.h"
#include "platform/ui/ScreenMetrics.h"

#include "Shots.h"
#include "Waits.h"

#include <QTest>

namespace {
struct Listener : QDGifViewDelegate
{
    int stops = 0;
    // Counts delegate calls, so a second stop would show up.
    void QDGifStopDelegate() override { ++stops; }
};

QList<QImage> frames()
{
    QList<QImage> list;
    for (const QColor &c : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        QImage image(32, 39, QImage::Format_RGB32);
        image.fill(c);
        list.append(image);
    }
    return list;
}

void tick(QDGifView &view, int times)
{
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(&view, "onTick");
}
} // namespace

class TestQDGifView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void laysOutOnScreen();
    void finishesOneSecondAfterAnimation_data();
    void finishesOneSecondAfterAnimation();
    void playsFramesOnceAndRests();
};

void TestQDGifView::laysOutOnScreen()
{
    ScreenMetrics::reset();
    QDGifView view(frames(), QColor(0, 0, 0, 160), 2.0f);
    QCOMPARE(view.size(), QSize(375, 667));
    QCOMPARE(view.gifRedBackView()->geometry(), QRect(0, 0, 375, 667));
    // 375 / 320 × 388 = 454.6875, centred.
    QCOMPARE(view.gifImageView()->geometry(), QRect(0, 106, 375, 455));
    QVERIFY(view.isPlaying());
    Shots::save(&view, "web", "gifview");
}

void TestQDGifView::finishesOneSecondAfterAnimation_data()
{
    QTest::addColumn<float>("seconds");
    QTest::addColumn<int>("ticks");
    QTest::newRow("2 s ends on the tick printing 3.00") << 2.0f << 30;
    QTest::newRow("0.5 s") << 0.5f << 15;
    // One tick per 0.1 s over the play time plus one second: 3 s gives 30 ticks, 1.5 s gives 15,
    // and 3.05 s rounds up to 31.
    QTest::newRow("2.05 s, not whole ticks, still ends") << 2.05f << 31;
}

void TestQDGifView::finishesOneSecondAfterAnimation()
{
    QFETCH(float, seconds);
    QFETCH(int, ticks);
    QWidget host;
    auto *view = new QDGifView(frames(), Qt::black, seconds, &host);
    Listener listener;
    view->setQdDelegate(&listener);
    // One tick short of the end, nothing stops and the image view still exists.
    tick(*view, ticks - 1);
    QCOMPARE(listener.stops, 0);
    QVERIFY(view->gifImageView());
    tick(*view, 1);
    QCOMPARE(listener.stops, 1);
    QVERIFY(!view->isPlaying());
    QVERIFY(!view->gifImageView());
    QVERIFY(!view->gifRedBackView());
    QCOMPARE(view->parentWidget(), &host); // the overlay itself stays
    // Further ticks after the stop must not call the delegate again.
    tick(*view, 5);
    QCOMPARE(listener.stops, 1);
}

void TestQDGifView::playsFramesOnceAndRests()
{
    QDGifView view(frames(), Qt::black, 0.3f);
    QCOMPARE(view.currentFrame(), 0);
    // Three frames over 0.3 s reach the last one well inside the 2 s limit.
    QTRY_COMPARE_WITH_TIMEOUT(view.currentFrame(), 2, 2000);
    QVERIFY(
        Waits::holdsFor(300, [&] { return view.currentFrame() == 2; })); // rests on the last frame, no loop
}

QTEST_MAIN(TestQDGifView)
#include "tst_qdgifview.moc"
