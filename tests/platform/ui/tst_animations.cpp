#include "platform/ui/Animations.h"
#include "platform/ui/Delay.h"

#include "Waits.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>
#include <QtTest>

class TestAnimations : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Animations::setEnabled(true); }
    void turningOffFinishesRunningAnimations();
    void whileOffAnimationsFinishBeforeRunReturns();
    void chainedAnimationsAllFinish();
    void delayRunsInTimeOrderOnFastForward();
    void delayDropsStepsOfDeadContexts();
    void delayRunsOnTheEventLoopToo();
};

void TestAnimations::turningOffFinishesRunningAnimations()
{
    QWidget w;
    bool finished = false;
    Animations::run(Animations::property(&w, "pos", QPoint(100, 50), 5.0), [&] { finished = true; });
    QVERIFY(Waits::holdsFor(20, [&] { return !finished; }));
    QVERIFY(w.pos() != QPoint(100, 50));
    Animations::setEnabled(false);
    QVERIFY(finished);
    QCOMPARE(w.pos(), QPoint(100, 50));
}

void TestAnimations::whileOffAnimationsFinishBeforeRunReturns()
{
    Animations::setEnabled(false);
    QWidget w;
    bool finished = false;
    QPointer<QAbstractAnimation> a =
        Animations::run(Animations::property(&w, "pos", QPoint(7, 9), 10.0), [&] { finished = true; });
    QVERIFY(finished);
    QCOMPARE(w.pos(), QPoint(7, 9));
    QTRY_VERIFY(a.isNull()); // deleted once stopped
}

void TestAnimations::chainedAnimationsAllFinish()
{
    QWidget w;
    QStringList steps;
    Animations::run(Animations::property(&w, "pos", QPoint(10, 0), 3.0), [&] {
        steps.append("first");
        Animations::run(Animations::property(&w, "pos", QPoint(20, 0), 3.0), [&] { steps.append("second"); });
    });
    Animations::setEnabled(false);
    QCOMPARE(steps, QStringList({"first", "second"}));
    QCOMPARE(w.pos(), QPoint(20, 0));
}

void TestAnimations::delayRunsInTimeOrderOnFastForward()
{
    QObject context;
    QStringList order;
    Delay::after(1.0, &context, [&] { order.append("1s"); });
    Delay::after(0.3, &context, [&] { order.append("0.3s"); });
    Delay::after(3.0, &context, [&] { order.append("3s"); });
    Delay::fastForward(0.29);
    QVERIFY(order.isEmpty());
    Delay::fastForward(0.8);
    QCOMPARE(order, QStringList({"0.3s", "1s"}));
    Delay::fastForward(2);
    QCOMPARE(order, QStringList({"0.3s", "1s", "3s"}));
}

void TestAnimations::delayDropsStepsOfDeadContexts()
{
    bool ran = false;
    {
        QObject context;
        Delay::after(0.5, &context, [&] { ran = true; });
    }
    Delay::fastForward(1);
    QVERIFY(!ran);
}

void TestAnimations::delayRunsOnTheEventLoopToo()
{
    QObject context;
    bool ran = false;
    Delay::after(0.05, &context, [&] { ran = true; });
    QVERIFY(!ran);
    QTRY_VERIFY_WITH_TIMEOUT(ran, 2000);
}

QTEST_MAIN(TestAnimations)
#include "tst_animations.moc"
