#include "FingerFlick.h"

#include <QApplication>
#include <QBasicTimer>
#include <QGesture>
#include <QGestureRecognizer>
#include <QMouseEvent>
#include <QPointer>
#include <QScroller>
#include <QTimerEvent>
#include <QWidget>

#include <optional>

namespace {

qint64 g_latestTouchTime = 0;

// The press a scroller holds back while it waits to see whether a drag starts, and the view under
// the finger it goes to when none does. A press handed on after the delay, or a press and release
// handed on together at a quick lift, reach that view as a touch would; if a drag starts after the
// press was handed on, the view gets a release far outside it, so a button pressed under a drag
// does not stay pressed.
class HeldPress : public QObject
{
public:
    static HeldPress &shared()
    {
        static QPointer<HeldPress> held;
        if (!held)
            held = new HeldPress(QCoreApplication::instance());
        return *held;
    }

    // Events the hold hands on go past the scrollers.
    bool isHandingOn() const { return m_handingOn; }
    bool isHolding() const { return m_press.has_value(); }

    void hold(const QMouseEvent *press, int delayMs)
    {
        if (m_press)
            return;
        m_press = Touch(*press);
        m_target = QApplication::widgetAt(m_press->global.toPoint());
        m_button = press->button();
        m_timer.start(delayMs, this);
    }

    // The finger lifted; answers whether the release is the scroller's (not the views').
    bool released(const QMouseEvent *release, bool scrollerWasActive, bool scrollerIsActive)
    {
        bool scrollers = scrollerWasActive || scrollerIsActive;
        m_timer.stop();
        if (m_press && m_target && !scrollerIsActive) {
            // A quick tap: the view gets the whole of it now. A lift outside the window is a
            // touch something else took over (a back swipe tells the list so): no tap at all.
            const Touch lift(*release);
            const QWidget *window = m_target->window();
            if (window->rect().contains(window->mapFromGlobal(lift.global).toPoint())) {
                handOn(*m_press);
                handOn(lift);
            }
            scrollers = true;
        }
        m_press.reset();
        m_target = nullptr;
        return scrollers;
    }

    // A drag or a catch began: a held press is dropped, a press already handed on is taken back.
    void scrollerTookOver(const QMouseEvent *event)
    {
        if (m_press) {
            drop();
            return;
        }
        if (!m_target)
            return;
        Touch release(*event);
        release.type = QEvent::MouseButtonRelease;
        release.global = QPointF(-QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX);
        release.button = m_button;
        release.buttons = event->buttons() & ~m_button;
        handOn(release);
        // The view is kept: the lift still ends its touch.
    }

    // A moving scroller was stopped by the press: nothing goes to the views.
    void scrollerStopped() { drop(); }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() != m_timer.timerId())
            return;
        m_timer.stop();
        if (m_press && m_target)
            handOn(*m_press);
        m_press.reset();
    }

private:
    using QObject::QObject;

    // What a touch event said, read as it arrives. Not the event itself, nor a copy of it: Qt keeps
    // one point per pointing device, and the next mouse event made for that device moves the last
    // one's point (and its copies') to its own place.
    struct Touch
    {
        explicit Touch(const QMouseEvent &event)
            : type(event.type()), global(event.globalPosition()), button(event.button()),
              buttons(event.buttons()), modifiers(event.modifiers()), device(event.pointingDevice()),
              timestamp(event.timestamp())
        {
        }
        QEvent::Type type;
        QPointF global;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        const QPointingDevice *device;
        quint64 timestamp;
    };

    // Nothing of this touch goes to the views any more.
    void drop()
    {
        m_timer.stop();
        m_press.reset();
        m_target = nullptr;
    }

    void handOn(const Touch &event)
    {
        if (!m_target)
            return;
        const QPointF global = event.global;
        const bool outside = global.x() <= -QWIDGETSIZE_MAX;
        const QPointF local = outside ? global : m_target->mapFromGlobal(global);
        const QPointF inWindow = outside ? global : m_target->window()->mapFromGlobal(global);
        QMouseEvent copy(event.type, local, inWindow, global, event.button, event.buttons, event.modifiers,
                         event.device);
        copy.setTimestamp(event.timestamp);
        if (event.type == QEvent::MouseButtonPress)
            focusUnder(m_target, local.toPoint());
        m_handingOn = true;
        QCoreApplication::sendEvent(m_target, &copy);
        m_handingOn = false;
    }

    // A press the window system delivers gives the focus to the view it lands on (the nearest that
    // takes focus by a click); one handed on later must do the same, or a field held a moment
    // in a scroll view would not take the keyboard.
    static void focusUnder(QWidget *widget, QPoint pos)
    {
        for (QWidget *w = widget; w; w = w->parentWidget()) {
            if (w->isEnabled() && w->rect().contains(pos) && (w->focusPolicy() & Qt::ClickFocus)) {
                w->setFocus(Qt::MouseFocusReason);
                return;
            }
            if (w->isWindow() || w->hasFocus())
                return;
            pos += w->pos();
        }
    }

    std::optional<Touch> m_press;
    QPointer<QWidget> m_target;
    Qt::MouseButton m_button = Qt::LeftButton;
    QBasicTimer m_timer;
    bool m_handingOn = false;
};

// One scroll view's flick: the view whose scroller the touches drive.
class FlickOfView : public QGesture
{
public:
    explicit FlickOfView(QWidget *view) : m_view(view) {}
    QWidget *view() const { return m_view; }

private:
    QPointer<QWidget> m_view;
};

class FingerFlickRecognizer : public QGestureRecognizer
{
public:
    QGesture *create(QObject *target) override
    {
        return new FlickOfView(target && target->isWidgetType() ? static_cast<QWidget *>(target) : nullptr);
    }

    Result recognize(QGesture *gesture, QObject *, QEvent *event) override
    {
        auto *flick = static_cast<FlickOfView *>(gesture);
        QWidget *view = flick->view();
        if (!view || !QScroller::hasScroller(view) || HeldPress::shared().isHandingOn())
            return Ignore;
        QScroller *scroller = QScroller::scroller(view);
        const QEvent::Type type = event->type();
        if (type == QEvent::Wheel || type == QEvent::MouseButtonDblClick)
            return scroller->state() == QScroller::Inactive ? Ignore : Ignore | ConsumeEventHint;
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
            type != QEvent::MouseButtonRelease)
            return Ignore;
        const auto *mouse = static_cast<const QMouseEvent *>(event);

        int input = 0;
        if (type == QEvent::MouseButtonPress) {
            if (mouse->button() != Qt::LeftButton || mouse->buttons() != Qt::LeftButton) {
                scroller->stop();
                return CancelGesture;
            }
            input = QScroller::InputPress;
        } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            input = QScroller::InputRelease;
        } else if (type == QEvent::MouseMove && mouse->buttons() == Qt::LeftButton) {
            input = QScroller::InputMove;
        }
        const QPointF global = mouse->globalPosition();
        // A scroller already moving under the finger has it first.
        if (input == QScroller::InputPress && takenByAnotherScroller(scroller, global))
            return Ignore;

        const bool wasDragging = scroller->state() == QScroller::Dragging;
        const bool wasScrolling = scroller->state() == QScroller::Scrolling;
        if (input) {
            g_latestTouchTime = qint64(mouse->timestamp());
            scroller->handleInput(QScroller::Input(input), view->mapFromGlobal(global), g_latestTouchTime);
        }
        const QScroller::State state = scroller->state();
        const bool active = state == QScroller::Dragging || state == QScroller::Scrolling;

        Result result = active ? ConsumeEventHint : Result();
        HeldPress &held = HeldPress::shared();
        if (!wasDragging && !wasScrolling && active)
            held.scrollerTookOver(mouse);
        else if (wasScrolling && (state == QScroller::Dragging || state == QScroller::Inactive))
            held.scrollerStopped();
        if (!input)
            return result | Ignore;

        switch (type) {
        case QEvent::MouseButtonPress:
            if (state == QScroller::Pressed) {
                const int delay = int(1000 * scroller->scrollerProperties()
                                                 .scrollMetric(QScrollerProperties::MousePressEventDelay)
                                                 .toReal());
                if (delay > 0) {
                    result |= ConsumeEventHint;
                    held.hold(mouse, delay);
                    event->accept();
                }
            }
            gesture->setHotSpot(global);
            return result | (active ? TriggerGesture : MayBeGesture);
        case QEvent::MouseMove:
            if (held.isHolding())
                result |= ConsumeEventHint;
            return result | (active ? TriggerGesture : Ignore);
        default:
            if (held.released(mouse, wasDragging || wasScrolling, active))
                result |= ConsumeEventHint;
            return result | (active ? FinishGesture : CancelGesture);
        }
    }

private:
    static bool takenByAnotherScroller(const QScroller *scroller, QPointF global)
    {
        const QList<QScroller *> active = QScroller::activeScrollers();
        for (const QScroller *other : active) {
            if (other == scroller || !other->target() || !other->target()->isWidgetType())
                continue;
            const auto *widget = static_cast<const QWidget *>(other->target());
            if (QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).contains(global.toPoint()))
                return true;
        }
        return false;
    }
};

} // namespace

namespace FingerFlick {

Qt::GestureType grab(QWidget *widget)
{
    QScroller::scroller(widget);
    const Qt::GestureType type = QGestureRecognizer::registerRecognizer(new FingerFlickRecognizer);
    widget->grabGesture(type);
    return type;
}

void ungrab(QWidget *widget, Qt::GestureType type)
{
    widget->ungrabGesture(type);
    // The gesture manager deletes the recognizer.
    QGestureRecognizer::unregisterRecognizer(type);
}

qint64 latestTouchTime()
{
    return g_latestTouchTime;
}

} // namespace FingerFlick
