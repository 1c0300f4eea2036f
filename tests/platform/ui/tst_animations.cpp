#include "platform/ui/Animations.h"
#include "platform/ui/Delay.h"

#include "HeldClock.h"
#include "Waits.h"

#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <optional>

namespace {

// Runs its step when it is deleted: a child whose going makes something else move (a focused
// field that hides the keyboard as its screen is taken down).
class StepWhenGone : public QObject
{
public:
    StepWhenGone(QObject *parent, std::function<void()> step) : QObject(parent), m_step(std::move(step)) {}
    ~StepWhenGone() override { m_step(); }

private:
    std::function<void()> m_step;
};

// Makes the animation a case starts on a widget being taken down, or on a child of it still there.
using MakeAnimation = std::function<QAbstractAnimation *(QWidget *dying, QWidget *laterChild)>;

} // namespace

Q_DECLARE_METATYPE(MakeAnimation)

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
    void heldClockMovesOnlyByFastForward();
    void animationOnAnObjectBeingDestroyedIsDropped_data();
    void animationOnAnObjectBeingDestroyedIsDropped();
    void runningAnimationStopsWhenItsTargetGoes();
    void valueAnimationGoesWithItsOwner_data();
    void valueAnimationGoesWithItsOwner();
    void ownerTakenDownByAnEarlierStep_data();
    void ownerTakenDownByAnEarlierStep();
    void ownerInsideSomethingBeingTakenDownGetsNoStep();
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
    const HeldClock held;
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
    // Steps of seconds that add up to the wait reach it, whatever floating point makes of them.
    bool reached = false;
    Delay::after(0.4, &context, [&] { reached = true; });
    Delay::fastForward(0.39);
    QVERIFY(!reached);
    Delay::fastForward(0.01);
    QVERIFY(reached);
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

void TestAnimations::animationOnAnObjectBeingDestroyedIsDropped_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<MakeAnimation>("make");
    const MakeAnimation onItself = [](QWidget *dying, QWidget *) {
        return Animations::property(dying, "geometry", QRect(0, 100, 50, 50), 0.3);
    };
    const MakeAnimation onLaterChild = [](QWidget *, QWidget *child) {
        return Animations::property(child, "pos", QPoint(0, 100), 0.3);
    };
    const MakeAnimation inAGroup = [](QWidget *dying, QWidget *) {
        auto *group = new QParallelAnimationGroup;
        group->addAnimation(Animations::property(dying, "geometry", QRect(0, 100, 50, 50), 0.3));
        return group;
    };
    QTest::newRow("on itself") << true << onItself;
    QTest::newRow("on itself, animations off") << false << onItself;
    QTest::newRow("on a child not yet gone") << true << onLaterChild;
    QTest::newRow("in a group") << true << inAGroup;
    const MakeAnimation ownedByIt = [](QWidget *dying, QWidget *) {
        return Animations::value(dying, 0.0, 100.0, 0.3,
                                 [dying](const QVariant &y) { dying->move(0, y.toInt()); });
    };
    const MakeAnimation ownedByALaterChild = [](QWidget *, QWidget *child) {
        return Animations::value(child, 0.0, 100.0, 0.3,
                                 [child](const QVariant &y) { child->move(0, y.toInt()); });
    };
    QTest::newRow("owned by it") << true << ownedByIt;
    QTest::newRow("owned by it, animations off") << false << ownedByIt;
    QTest::newRow("owned by a child not yet gone, animations off") << false << ownedByALaterChild;
}

void TestAnimations::animationOnAnObjectBeingDestroyedIsDropped()
{
    QFETCH(bool, enabled);
    QFETCH(MakeAnimation, make);
    Animations::setEnabled(enabled);
    auto *dying = new QWidget;
    dying->setGeometry(0, 0, 50, 50);
    bool finished = false;
    QPointer<QAbstractAnimation> started;
    QRect geometryAfterRun;
    QPoint childPosAfterRun;
    QWidget *laterChild = nullptr;
    new StepWhenGone(dying, [&] {
        started = Animations::run(make(dying, laterChild), [&] { finished = true; });
        geometryAfterRun = dying->geometry();
        childPosAfterRun = laterChild->pos();
    });
    laterChild = new QWidget(dying); // after the step's child, so still there when the step runs
    delete dying;
    QVERIFY(started.isNull());
    QCOMPARE(geometryAfterRun, QRect(0, 0, 50, 50));
    QCOMPARE(childPosAfterRun, QPoint(0, 0));
    // Its ticks would write into the freed widget.
    QVERIFY(Waits::holdsFor(400, [&] { return !finished; }));
    Animations::setEnabled(false);
    QVERIFY(!finished);
}

void TestAnimations::runningAnimationStopsWhenItsTargetGoes()
{
    auto *target = new QWidget;
    bool finished = false;
    QPointer<QAbstractAnimation> running =
        Animations::run(Animations::property(target, "pos", QPoint(100, 50), 5.0), [&] { finished = true; });
    QVERIFY(running);
    delete target;
    QTRY_VERIFY(running.isNull());
    QVERIFY(!finished);
    Animations::setEnabled(false);
    QVERIFY(!finished);
}

// What an owner's going leaves: how many steps ran, whether the end ran, and the run itself.
struct OwnedRun
{
    int steps = 0;
    bool finished = false;
    QPointer<QAbstractAnimation> run;
};

void TestAnimations::valueAnimationGoesWithItsOwner_data()
{
    QTest::addColumn<bool>("inAGroup");
    QTest::newRow("alone") << false;
    // The group's other member animates something that stays: the whole run still goes.
    QTest::newRow("in a group") << true;
}

void TestAnimations::valueAnimationGoesWithItsOwner()
{
    QFETCH(bool, inAGroup);
    QWidget stays;
    auto *owner = new QWidget;
    OwnedRun seen;
    QAbstractAnimation *animation = Animations::value(owner, 0.0, 1.0, 5.0, [&, owner](const QVariant &v) {
        ++seen.steps;
        owner->setWindowOpacity(v.toReal());
    });
    if (inAGroup) {
        auto *group = new QParallelAnimationGroup;
        group->addAnimation(animation);
        group->addAnimation(Animations::property(&stays, "pos", QPoint(100, 0), 5.0));
        animation = group;
    }
    seen.run = Animations::run(animation, [&] { seen.finished = true; });
    QTRY_VERIFY(seen.steps > 1);
    delete owner;
    const int stepsBefore = seen.steps;
    QTRY_VERIFY(seen.run.isNull());
    QVERIFY(Waits::holdsFor(100, [&] { return seen.steps == stepsBefore && !seen.finished; }));
    // Turning animations off jumps every running one to its end: this one is no longer among them.
    Animations::setEnabled(false);
    QCOMPARE(seen.steps, stepsBefore);
    QVERIFY(!seen.finished);
}

void TestAnimations::ownerTakenDownByAnEarlierStep_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("animations on") << true;
    QTest::newRow("animations off") << false;
}

// A sequence whose first step ends by taking down what the second step writes to (a screen
// closed by the end of its own fade): the second step and the sequence's end must not reach it.
void TestAnimations::ownerTakenDownByAnEarlierStep()
{
    QFETCH(bool, enabled);
    Animations::setEnabled(enabled);
    QObject keeper;
    auto *owner = new QWidget;
    QPointer<QWidget> ownerGuard(owner);
    OwnedRun second;
    auto *sequence = new QSequentialAnimationGroup;
    sequence->addAnimation(Animations::value(&keeper, 0.0, 1.0, 0.1, [owner](const QVariant &v) {
        if (v.toReal() >= 1.0)
            delete owner;
    }));
    sequence->addAnimation(Animations::value(owner, 0.0, 1.0, 0.1, [&, owner](const QVariant &v) {
        ++second.steps;
        owner->setWindowOpacity(v.toReal());
    }));
    second.run = Animations::run(sequence, [&] { second.finished = true; });
    QTRY_VERIFY(ownerGuard.isNull());
    QTRY_VERIFY(second.run.isNull());
    QCOMPARE(second.steps, 0);
    QVERIFY(!second.finished);
}

// Something a parent's children do as the parent goes (a field hiding the keyboard, the switch
// turned off) may finish running animations: one owned by a later child, still there but inside
// the parent being destroyed, takes no step and reaches no end.
void TestAnimations::ownerInsideSomethingBeingTakenDownGetsNoStep()
{
    auto *parent = new QWidget;
    OwnedRun seen;
    new StepWhenGone(parent, [] { Animations::finishAll(); });
    auto *owner = new QWidget(parent);
    seen.run = Animations::run(Animations::value(owner, 0.0, 1.0, 5.0,
                                                 [&, owner](const QVariant &v) {
                                                     ++seen.steps;
                                                     owner->setWindowOpacity(v.toReal());
                                                 }),
                               [&] { seen.finished = true; });
    QTRY_VERIFY(seen.steps > 1);
    const int stepsBefore = seen.steps;
    delete parent;
    QCOMPARE(seen.steps, stepsBefore);
    QVERIFY(!seen.finished);
    QTRY_VERIFY(seen.run.isNull());
}

void TestAnimations::heldClockMovesOnlyByFastForward()
{
    QObject context;
    bool ran = false;
    std::optional<HeldClock> held(std::in_place);
    const double start = Delay::now();
    Delay::after(0.05, &context, [&] { ran = true; });
    QVERIFY(Waits::holdsFor(200, [&] { return !ran; }));
    QCOMPARE(Delay::now(), start);
    held.reset();
    // Released, the clock goes on from where it stood and the step comes by itself.
    QVERIFY(Delay::now() - start < 0.2); // without the hold's 200 ms
    QTRY_VERIFY(ran);
}

QTEST_MAIN(TestAnimations)
#include "tst_animations.moc"
