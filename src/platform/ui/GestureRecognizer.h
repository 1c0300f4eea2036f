#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

class QMouseEvent;

#include <functional>

// Gesture recognisers watch the touches (mouse events here) of one view and of its subviews, as on
// the phone: a touch on a row or a label inside the view reaches the view's recognisers too. They
// fire triggered() the way the toolkit calls a recogniser's action: once on recognition for taps
// and swipes, on begin / change / end for long presses and pans. They never consume the touches,
// so the view and its controls still see them; but a touch a recogniser has recognised is its own
// from then on, and views that act on a lift (a list row) ask touchRecognizedWithin() first. A tap
// on a control inside the view (a button, a segmented control) is the control's and not a tap of
// the view. Each recogniser carries a tag, an enabled flag and a "should receive touch" hook. A
// view with a recogniser takes touches (a label or picture otherwise lets them through). A
// recogniser is a child of its view and dies with it.
class GestureRecognizer : public QObject
{
    Q_OBJECT
public:
    enum State
    {
        Possible,
        Began,
        Changed,
        Ended,
        Cancelled,
        Failed
    };

    explicit GestureRecognizer(QWidget *view);
    ~GestureRecognizer() override;

    QWidget *view() const { return m_view; }
    State state() const { return m_state; }
    int tag() const;
    void setTag(int tag);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Where the touch is, in other's coordinates (the view's when none).
    QPointF locationInView(const QWidget *other = nullptr) const;

    // Whether a recogniser of view, or of a view inside it, has recognised the touch in progress
    // (or the one just lifted): that touch is no longer view's own to act on.
    static bool touchRecognizedWithin(const QWidget *view);

    // A finger that lifts longer than this (milliseconds, by the events' own stamps) after its
    // last move rested before the lift and lifts with no speed, as a scroll view's flick reads it.
    static constexpr qint64 restMs = 100;
    static bool restedBeforeLift(qint64 lastMoveAt, qint64 liftAt) { return liftAt - lastMoveAt > restMs; }

    // Asked with the touch position (view coordinates) before a touch is looked at.
    std::function<bool(GestureRecognizer *, QPointF)> shouldReceiveTouch;
    // Asked before a recognised gesture begins (or fires, for taps and swipes).
    std::function<bool(GestureRecognizer *)> shouldBegin;

signals:
    void triggered(GestureRecognizer *recognizer);

protected:
    // Touch began at pos (view coordinates).
    virtual void touchBegan(QPointF pos) = 0;
    // The touch moved.
    virtual void touchMoved(QPointF pos) = 0;
    // The touch ended.
    virtual void touchEnded(QPointF pos) = 0;
    // Back to Possible, ready for the next touch.
    virtual void reset();
    // Moves to state; Began / Changed / Ended fire triggered() (Began and Ended only when
    // shouldBegin allows the gesture).
    void setState(State state);
    void setLocation(QPointF pos) { m_location = pos; }
    // When the finger made the touch event being handled (milliseconds, on the events' own
    // clock): gestures are timed by what the finger did, not by when the main thread got to it.
    qint64 touchTime() const { return m_touchTime; }
    // How far the finger has gone on the screen since the touch began. Unlike the positions in
    // view coordinates, it stays still when the view moves under a finger that does not.
    QPointF fingerTravel() const { return m_screenPos - m_screenStart; }
    // Whether a touch that begins on receiver (the view or one of its subviews) is this
    // recogniser's to look at.
    virtual bool takesTouchOn(const QWidget *receiver) const;

private:
    friend class GestureDispatch;
    // One mouse event delivered to receiver, the view or a subview of it.
    void handleMouse(QMouseEvent *mouse, QWidget *receiver);

    QPointer<QWidget> m_view;
    State m_state = Possible;
    bool m_enabled = true;
    bool m_tracking = false;
    QPointF m_location;
    QPointF m_screenStart;
    QPointF m_screenPos;
    qint64 m_touchTime = 0;
};

class TapGesture : public GestureRecognizer
{
    Q_OBJECT
public:
    static constexpr qreal slop = 10;
    static constexpr double multiTapInterval = 0.35;

    explicit TapGesture(QWidget *view);
    int numberOfTapsRequired() const { return m_required; }
    void setNumberOfTapsRequired(int taps) { m_required = std::max(1, taps); }

protected:
    void touchBegan(QPointF pos) override;
    void touchMoved(QPointF pos) override;
    void touchEnded(QPointF pos) override;
    bool takesTouchOn(const QWidget *receiver) const override;

private:
    int m_required = 1;
    int m_taps = 0;
    QPointF m_start;
    bool m_failed = false;
    qint64 m_lastTapAt = 0;
};

class SwipeGesture : public GestureRecognizer
{
    Q_OBJECT
public:
    enum Direction
    {
        Right = 1,
        Left = 2,
        Up = 4,
        Down = 8
    };
    Q_DECLARE_FLAGS(Directions, Direction)
    static constexpr qreal minimumDistance = 40;

    explicit SwipeGesture(QWidget *view, Directions direction = Right);
    Directions direction() const { return m_direction; }
    void setDirection(Directions direction) { m_direction = direction; }
    // The direction the last recognised swipe went.
    Direction recognizedDirection() const { return m_recognized; }

protected:
    void touchBegan(QPointF pos) override;
    void touchMoved(QPointF pos) override;
    void touchEnded(QPointF pos) override;

private:
    Directions m_direction;
    Direction m_recognized = Right;
    bool m_done = false;
};

class LongPressGesture : public GestureRecognizer
{
    Q_OBJECT
public:
    explicit LongPressGesture(QWidget *view);
    double minimumPressDuration() const { return m_duration; }
    void setMinimumPressDuration(double seconds) { m_duration = seconds; }
    qreal allowableMovement() const { return m_allowable; }
    void setAllowableMovement(qreal points) { m_allowable = points; }

protected:
    void touchBegan(QPointF pos) override;
    void touchMoved(QPointF pos) override;
    void touchEnded(QPointF pos) override;

private:
    // Whether the touch in hand shows the finger held still for the duration (the timer may not
    // have had its turn while the main thread was busy).
    bool heldLongEnough() const;

    double m_duration = 0.5;
    qreal m_allowable = 10;
    QPointF m_start;
    qint64 m_pressedAt = 0;
    quint64 m_generation = 0;
    bool m_pressing = false;
};

class PanGesture : public GestureRecognizer
{
    Q_OBJECT
public:
    static constexpr qreal slop = 10;

    explicit PanGesture(QWidget *view);
    // Movement since the pan began, in the view's coordinates.
    QPointF translation() const { return m_last - m_origin; }
    void setTranslation(QPointF translation) { m_origin = m_last - translation; }
    // Points per second along the last movement; none at the end of a pan whose finger rested
    // before it lifted.
    QPointF velocity() const { return m_velocity; }

protected:
    void touchBegan(QPointF pos) override;
    void touchMoved(QPointF pos) override;
    void touchEnded(QPointF pos) override;

private:
    QPointF m_start, m_origin, m_last, m_velocity;
    qint64 m_lastTime = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SwipeGesture::Directions)
