#include "GestureRecognizer.h"

#include "Delay.h"
#include "SegmentedControl.h"
#include "View.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QMultiHash>

#include <cmath>

// Hands every mouse event, once, to the recognisers of the widget it is delivered to and of that
// widget's ancestors, innermost first. An application event filter sees an event after the
// gesture manager (a scroll view's flick) has had it, and again for every parent an ignored event
// propagates to; those copies keep the original's type, time stamp and position.
class GestureDispatch : public QObject
{
public:
    // Made on the first ask that may make it, owned by the application; nullptr without one.
    static GestureDispatch *shared(bool make = true)
    {
        static QPointer<GestureDispatch> dispatch;
        if (make && !dispatch && QCoreApplication::instance()) {
            dispatch = new GestureDispatch(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(dispatch);
        }
        return dispatch;
    }

    void add(GestureRecognizer *recognizer, QWidget *view) { m_byView.insert(view, recognizer); }
    // The views whose recognisers recognised the current touch; a new press starts afresh.
    void recognized(QWidget *view) { m_recognizedIn.append(view); }
    bool recognizedWithin(const QWidget *view) const
    {
        for (const QPointer<QWidget> &in : m_recognizedIn) {
            if (in && (in == view || view->isAncestorOf(in)))
                return true;
        }
        return false;
    }
    void remove(GestureRecognizer *recognizer)
    {
        for (auto it = m_byView.begin(); it != m_byView.end();) {
            if (it.value() == recognizer)
                it = m_byView.erase(it);
            else
                ++it;
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
            type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
            return false;
        // The object is looked at only for the mouse events handed out (see TouchLock).
        if (m_byView.isEmpty() || !watched->isWidgetType())
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *receiver = static_cast<QWidget *>(watched);
        const Key key{type, mouse->timestamp(), mouse->globalPosition(), mouse->buttons()};
        // The same event passed on to a parent of the widget that ignored it: already handed out.
        const bool propagated = key == m_last && m_lastReceiver && receiver->isAncestorOf(m_lastReceiver);
        m_last = key;
        m_lastReceiver = receiver;
        if (propagated)
            return false;
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            m_recognizedIn.clear();
        QList<QPointer<GestureRecognizer>> recognizers;
        for (QWidget *w = receiver; w; w = w->parentWidget()) {
            for (GestureRecognizer *recognizer : m_byView.values(w))
                recognizers.append(recognizer);
            if (w->isWindow())
                break;
        }
        // A recogniser's action may delete others (or their views): each is checked before its turn.
        for (const QPointer<GestureRecognizer> &recognizer : std::as_const(recognizers)) {
            if (recognizer && recognizer->view())
                recognizer->handleMouse(mouse, receiver);
        }
        return false;
    }

private:
    using QObject::QObject;

    struct Key
    {
        QEvent::Type type = QEvent::None;
        quint64 timestamp = 0;
        QPointF global;
        Qt::MouseButtons buttons;
        bool operator==(const Key &other) const
        {
            return type == other.type && timestamp == other.timestamp && global == other.global &&
                   buttons == other.buttons;
        }
    };

    QMultiHash<QWidget *, GestureRecognizer *> m_byView;
    QList<QPointer<QWidget>> m_recognizedIn;
    Key m_last;
    QPointer<QWidget> m_lastReceiver;
};

GestureRecognizer::GestureRecognizer(QWidget *view) : QObject(view), m_view(view)
{
    if (!view)
        return;
    // A label or a picture lets touches through; one that recognises gestures takes them.
    View::setUserInteractionEnabled(view, true);
    if (GestureDispatch *dispatch = GestureDispatch::shared())
        dispatch->add(this, view);
}

GestureRecognizer::~GestureRecognizer()
{
    if (GestureDispatch *dispatch = GestureDispatch::shared())
        dispatch->remove(this);
}

int GestureRecognizer::tag() const
{
    return View::tag(this);
}

void GestureRecognizer::setTag(int tag)
{
    View::setTag(this, tag);
}

void GestureRecognizer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled && m_tracking) {
        m_tracking = false;
        if (m_state == Began || m_state == Changed)
            setState(Cancelled);
        reset();
    }
}

QPointF GestureRecognizer::locationInView(const QWidget *other) const
{
    if (!other || !m_view || other == m_view)
        return m_location;
    return other->mapFromGlobal(m_view->mapToGlobal(m_location));
}

bool GestureRecognizer::touchRecognizedWithin(const QWidget *view)
{
    const GestureDispatch *dispatch = GestureDispatch::shared(false);
    return view && dispatch && dispatch->recognizedWithin(view);
}

void GestureRecognizer::reset()
{
    m_state = Possible;
}

void GestureRecognizer::setState(State state)
{
    if ((state == Began || (state == Ended && m_state == Possible)) && shouldBegin && !shouldBegin(this)) {
        m_state = Failed;
        return;
    }
    // Recognised: the touch is this recogniser's now (the phone cancels it in the views around).
    if ((state == Began || (state == Ended && m_state == Possible)) && m_view) {
        if (GestureDispatch *dispatch = GestureDispatch::shared())
            dispatch->recognized(m_view);
    }
    m_state = state;
    if (state == Began || state == Changed || state == Ended || state == Cancelled)
        emit triggered(this);
}

bool GestureRecognizer::takesTouchOn(const QWidget *receiver) const
{
    Q_UNUSED(receiver);
    return true;
}

void GestureRecognizer::handleMouse(QMouseEvent *mouse, QWidget *receiver)
{
    if (!m_enabled)
        return;
    const QEvent::Type type = mouse->type();
    const QPointF pos = m_view->mapFromGlobal(mouse->globalPosition());
    m_touchTime = qint64(mouse->timestamp());
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (mouse->button() != Qt::LeftButton || m_tracking)
            break;
        if (!takesTouchOn(receiver))
            break;
        if (shouldReceiveTouch && !shouldReceiveTouch(this, pos))
            break;
        m_tracking = true;
        m_screenStart = m_screenPos = mouse->globalPosition();
        if (m_state != Possible && m_state != Failed)
            reset();
        if (m_state == Failed)
            reset();
        m_location = pos;
        touchBegan(pos);
        break;
    case QEvent::MouseMove:
        if (!m_tracking || mouse->buttons() == Qt::NoButton)
            break;
        m_location = pos;
        m_screenPos = mouse->globalPosition();
        touchMoved(pos);
        break;
    case QEvent::MouseButtonRelease:
        if (!m_tracking || mouse->button() != Qt::LeftButton)
            break;
        m_tracking = false;
        m_location = pos;
        m_screenPos = mouse->globalPosition();
        touchEnded(pos);
        break;
    default:
        break;
    }
}

// --- TapGesture

TapGesture::TapGesture(QWidget *view) : GestureRecognizer(view) {}

bool TapGesture::takesTouchOn(const QWidget *receiver) const
{
    // A control's own tap wins over a tap recogniser of the view around it.
    if (receiver == view())
        return true;
    return !qobject_cast<const QAbstractButton *>(receiver) &&
           !qobject_cast<const SegmentedControl *>(receiver);
}

void TapGesture::touchBegan(QPointF pos)
{
    // Taps far apart by the finger's times are separate taps, however the main thread ran.
    const qint64 gap = touchTime() - m_lastTapAt;
    if (m_taps > 0 && (gap < 0 || gap > multiTapInterval * 1000))
        m_taps = 0;
    m_start = pos;
    m_failed = false;
}

void TapGesture::touchMoved(QPointF pos)
{
    if (QLineF(m_start, pos).length() > slop)
        m_failed = true;
}

void TapGesture::touchEnded(QPointF pos)
{
    touchMoved(pos);
    if (m_failed) {
        m_taps = 0;
        return;
    }
    ++m_taps;
    m_lastTapAt = touchTime();
    if (m_taps >= m_required) {
        m_taps = 0;
        setState(Ended);
        reset();
    }
}

// --- SwipeGesture

SwipeGesture::SwipeGesture(QWidget *view, Directions direction)
    : GestureRecognizer(view), m_direction(direction)
{
}

void SwipeGesture::touchBegan(QPointF)
{
    m_done = false;
}

void SwipeGesture::touchMoved(QPointF)
{
    if (m_done)
        return;
    // The finger's own travel: a screen sliding away under a still finger is no swipe.
    const QPointF d = fingerTravel();
    const qreal ax = std::abs(d.x()), ay = std::abs(d.y());
    Direction dir;
    if (ax >= ay) {
        if (ax < minimumDistance || ay > ax / 2)
            return;
        dir = d.x() > 0 ? Right : Left;
    } else {
        if (ay < minimumDistance || ax > ay / 2)
            return;
        dir = d.y() > 0 ? Down : Up;
    }
    m_done = true;
    if (!(m_direction & dir))
        return;
    m_recognized = dir;
    setState(Ended);
    reset();
}

void SwipeGesture::touchEnded(QPointF pos)
{
    touchMoved(pos);
}

// --- LongPressGesture

LongPressGesture::LongPressGesture(QWidget *view) : GestureRecognizer(view) {}

// Recognised once, by whichever comes first: the timer firing while the finger is still down, or
// a later touch whose time shows the finger was held still long enough before it.
void LongPressGesture::touchBegan(QPointF pos)
{
    m_start = pos;
    m_pressedAt = touchTime();
    m_pressing = true;
    const quint64 generation = ++m_generation;
    Delay::after(m_duration, this, [this, generation] {
        if (generation == m_generation && m_pressing && state() == Possible)
            setState(Began);
    });
}

bool LongPressGesture::heldLongEnough() const
{
    return m_pressing && state() == Possible && touchTime() - m_pressedAt >= qint64(m_duration * 1000);
}

void LongPressGesture::touchMoved(QPointF pos)
{
    // The distance decides before the time: a busy main thread hands on a drag's moves merged and
    // late, and a move stamped after the duration may be the first one read of a drag begun well
    // before it.
    if (state() == Possible && QLineF(m_start, pos).length() > m_allowable) {
        m_pressing = false;
        ++m_generation;
        return;
    }
    if (heldLongEnough())
        setState(Began);
    if (state() == Began || state() == Changed)
        setState(Changed);
}

void LongPressGesture::touchEnded(QPointF pos)
{
    if (heldLongEnough() && QLineF(m_start, pos).length() <= m_allowable)
        setState(Began);
    m_pressing = false;
    ++m_generation;
    if (state() == Began || state() == Changed)
        setState(Ended);
    reset();
}

// --- PanGesture

PanGesture::PanGesture(QWidget *view) : GestureRecognizer(view) {}

void PanGesture::touchBegan(QPointF pos)
{
    m_start = m_origin = m_last = pos;
    m_velocity = {};
    m_lastTime = touchTime();
}

void PanGesture::touchMoved(QPointF pos)
{
    const qint64 now = touchTime();
    if (now > m_lastTime)
        m_velocity = (pos - m_last) * (1000.0 / double(now - m_lastTime));
    m_lastTime = now;
    m_last = pos;
    if (state() == Possible) {
        if (QLineF(m_start, pos).length() <= slop)
            return;
        m_origin = m_start;
        setState(Began);
        return;
    }
    if (state() == Began || state() == Changed)
        setState(Changed);
}

void PanGesture::touchEnded(QPointF pos)
{
    m_last = pos;
    // The speed of the last move is the lift's only while the finger was still moving.
    if (restedBeforeLift(m_lastTime, touchTime()))
        m_velocity = {};
    if (state() == Began || state() == Changed)
        setState(Ended);
    reset();
}
