#include "Animations.h"

#include "TouchLock.h"
#include "platform/services/Teardown.h"

#include <QAnimationGroup>
#include <QList>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVariantAnimation>

namespace {
bool g_enabled = true;

// A value animation that belongs to an object of the caller's: its steps reach that object, so
// they stop when it goes, and so does the whole run it is part of.
class OwnedValueAnimation : public QVariantAnimation
{
public:
    explicit OwnedValueAnimation(QObject *owner) : QVariantAnimation(owner), m_owner(owner) {}

    // Whether the owner is gone, going, or inside something being taken down.
    bool ownerGone() const { return m_ownerGone || !m_owner || Teardown::isUnderway(m_owner); }
    // The owner emitted destroyed: its guard may still be set (a widget emits it before its
    // QObject part clears guards), so this is remembered.
    void markOwnerGone() { m_ownerGone = true; }

private:
    QPointer<QObject> m_owner;
    bool m_ownerGone = false;
};

// The run an animation is part of: the outermost group holding it, else itself.
QAbstractAnimation *outermost(QAbstractAnimation *animation)
{
    while (animation->group())
        animation = animation->group();
    return animation;
}

// Whether some value animation in the tree has lost its owner.
bool ownerGone(const QAbstractAnimation *animation)
{
    if (auto *owned = dynamic_cast<const OwnedValueAnimation *>(animation))
        return owned->ownerGone();
    if (auto *group = qobject_cast<const QAnimationGroup *>(animation)) {
        for (int i = 0; i < group->animationCount(); ++i) {
            if (ownerGone(group->animationAt(i)))
                return true;
        }
    }
    return false;
}

// Ends the run an animation whose owner went is part of, short of its end: stopping it there
// emits no finished. A run not started yet is dropped when it is (run()).
void dropRun(OwnedValueAnimation *animation)
{
    animation->markOwnerGone();
    QAbstractAnimation *run = outermost(animation);
    if (run->state() != QAbstractAnimation::Stopped)
        run->stop(); // deleted once stopped
}

QList<QPointer<QAbstractAnimation>> g_running;

void jumpToEnd(QAbstractAnimation *animation)
{
    if (!animation || animation->state() == QAbstractAnimation::Stopped)
        return;
    const int total = animation->totalDuration();
    if (total < 0) { // endless animations have no end to jump to
        animation->stop();
        return;
    }
    animation->setCurrentTime(total);
    if (animation->state() != QAbstractAnimation::Stopped)
        animation->stop();
}
// Whether the animation belongs to, or writes to, an object being taken down. A property
// animation stops by itself when its target emits destroyed, but one started after that (by
// something the target's children do as they go) would write into freed memory on its next tick.
bool touchesTeardown(const QAbstractAnimation *animation)
{
    if (Teardown::isUnderway(animation) || ownerGone(animation))
        return true;
    if (auto *property = qobject_cast<const QPropertyAnimation *>(animation))
        return Teardown::isUnderway(property->targetObject());
    if (auto *group = qobject_cast<const QAnimationGroup *>(animation)) {
        for (int i = 0; i < group->animationCount(); ++i) {
            if (touchesTeardown(group->animationAt(i)))
                return true;
        }
    }
    return false;
}
} // namespace

bool Animations::enabled()
{
    return g_enabled;
}

void Animations::setEnabled(bool enabled)
{
    g_enabled = enabled;
    if (!enabled)
        finishAll();
}

void Animations::finishAll()
{
    // Finishing one animation may start another (a chained step); loop until none is left.
    for (int guard = 0; guard < 64; ++guard) {
        g_running.removeIf([](const QPointer<QAbstractAnimation> &a) {
            return !a || a->state() == QAbstractAnimation::Stopped;
        });
        if (g_running.isEmpty())
            return;
        const auto snapshot = g_running;
        for (const auto &animation : snapshot)
            jumpToEnd(animation);
    }
}

void Animations::finish(QAbstractAnimation *animation)
{
    jumpToEnd(animation);
}

QAbstractAnimation *Animations::run(QAbstractAnimation *animation, std::function<void()> onFinished)
{
    if (!animation)
        return nullptr;
    if (touchesTeardown(animation)) {
        animation->deleteLater();
        return nullptr;
    }
    if (onFinished) {
        // A run whose owner went while it ran is stopped short of its end; one that reaches its
        // end in the same moment (the step that took its owner down was the last) must not reach
        // the owner either.
        QObject::connect(animation, &QAbstractAnimation::finished, animation,
                         [animation, onFinished = std::move(onFinished)] {
                             if (!ownerGone(animation))
                                 onFinished();
                         });
    }
    g_running.removeIf([](const QPointer<QAbstractAnimation> &a) { return !a; });
    g_running.append(animation);
    QPointer<QAbstractAnimation> guard(animation);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    if (!g_enabled && guard)
        jumpToEnd(guard);
    return guard;
}

QAbstractAnimation *Animations::runTransition(QAbstractAnimation *animation, std::function<void()> onFinished)
{
    QAbstractAnimation *running = run(animation, std::move(onFinished));
    TouchLock::holdWhileRunning(running);
    return running;
}

QPropertyAnimation *Animations::property(QObject *target, const QByteArray &name, const QVariant &end,
                                         double seconds, QEasingCurve easing)
{
    auto *animation = new QPropertyAnimation(target, name);
    animation->setEndValue(end);
    animation->setDuration(ms(seconds));
    animation->setEasingCurve(easing);
    return animation;
}

QVariantAnimation *Animations::value(QObject *owner, const QVariant &from, const QVariant &to, double seconds,
                                     std::function<void(const QVariant &)> step, QEasingCurve easing)
{
    auto *animation = new OwnedValueAnimation(owner);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(ms(seconds));
    animation->setEasingCurve(easing);
    if (!owner) // already gone: run() drops it
        return animation;
    // The owner as context: Qt drops the step once the owner's QObject part goes; before that
    // (a widget's own destructor, or a parent's taking it down) the check holds it back.
    QObject::connect(animation, &QVariantAnimation::valueChanged, owner,
                     [animation, step = std::move(step)](const QVariant &value) {
                         if (animation->ownerGone())
                             dropRun(animation);
                         else
                             step(value);
                     });
    QObject::connect(owner, &QObject::destroyed, animation, [animation] { dropRun(animation); });
    return animation;
}
