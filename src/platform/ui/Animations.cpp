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
    if (Teardown::isUnderway(animation))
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
    if (onFinished)
        QObject::connect(animation, &QAbstractAnimation::finished, animation, std::move(onFinished));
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

QVariantAnimation *Animations::value(const QVariant &from, const QVariant &to, double seconds,
                                     std::function<void(const QVariant &)> step, QEasingCurve easing)
{
    auto *animation = new QVariantAnimation;
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(ms(seconds));
    animation->setEasingCurve(easing);
    QObject::connect(animation, &QVariantAnimation::valueChanged, animation, std::move(step));
    return animation;
}
