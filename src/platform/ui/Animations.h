#pragma once

#include <QAbstractAnimation>
#include <QEasingCurve>
#include <QVariant>

#include <functional>

class QPropertyAnimation;
class QVariantAnimation;

// Every animation of the layer runs through here, so one switch can turn them all off: with
// animations disabled, a started animation jumps to its end at once (its finished handler runs
// before run() returns) and disabling finishes every running one.
class Animations
{
public:
    static bool enabled();
    static void setEnabled(bool enabled);
    // Jumps every running animation to its end.
    static void finishAll();
    // Jumps one animation to its end (its finished handler runs now).
    static void finish(QAbstractAnimation *animation);

    // Starts the animation (deleted when stopped); onFinished runs once when it reaches its end.
    // An animation of, or on, an object being destroyed (see Teardown) is dropped: it is deleted
    // unstarted, writes nothing, runs no onFinished, and nullptr comes back.
    static QAbstractAnimation *run(QAbstractAnimation *animation, std::function<void()> onFinished = {});
    // As run(), for a transition the user waits out (a screen sliding, an overlay coming or
    // going): while it runs the application takes no touch (TouchLock).
    static QAbstractAnimation *runTransition(QAbstractAnimation *animation,
                                             std::function<void()> onFinished = {});

    // A property animation to end over seconds (not started).
    static QPropertyAnimation *property(QObject *target, const QByteArray &name, const QVariant &end,
                                        double seconds, QEasingCurve easing = QEasingCurve::InOutQuad);
    // A value animation feeding step with each value (not started). It belongs to owner, the
    // object its steps write to (or whatever the steps and the run's finished handler reach that
    // goes no later than they do), and goes with it: once owner is gone, or being taken down, no
    // step runs, and the animation, with the group it is in, is dropped without reaching its end,
    // so no finished handler runs either. Until put in a group it is owner's child. A null owner is
    // one already gone.
    static QVariantAnimation *value(QObject *owner, const QVariant &from, const QVariant &to, double seconds,
                                    std::function<void(const QVariant &)> step,
                                    QEasingCurve easing = QEasingCurve::InOutQuad);
    // Seconds to milliseconds.
    static int ms(double seconds) { return int(seconds * 1000.0 + 0.5); }
};
