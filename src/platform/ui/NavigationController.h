#pragma once

#include "ViewController.h"

#include <QPointF>

class NavigationBar;
class QAbstractAnimation;
class QMouseEvent;
class QWindow;

// A stack of screens under a navigation bar. Pushes slide the new screen in from the right, pops
// slide it out (0.35 s when animated). A drag from the left edge of the screen pops interactively
// when the stack has more than one screen, the swipe is enabled and the top screen's
// shouldBeginBackSwipe() agrees; once it is a swipe, nothing under the finger acts on the touch,
// a push or pop asked for meanwhile calls it off first, and a top screen that asks before leaving
// (backSwipeMayLeave) springs back and asks. A screen lies under the bar when the bar is opaque;
// it fills the whole area when the bar is hidden or translucent. While a push or pop slides, the application
// takes no touch (TouchLock), so a hasty second tap neither pushes again nor pops a second screen;
// the leaving screen slides away where it was, even when the bar comes or goes with the change.
class NavigationController : public ViewController
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr double duration = 0.35;
        static constexpr qreal parallax = 0.3;         // how far the screen underneath moves, of the width
        static constexpr qreal edgeWidth = 20;         // where a back-swipe may start
        static constexpr qreal swipeSlop = 10;         // movement before a drag counts as a swipe
        static constexpr qreal completeVelocity = 500; // points per second that finish a short swipe
    };

    explicit NavigationController(ViewController *rootViewController = nullptr, QObject *parent = nullptr);
    ~NavigationController() override;

    // The view of the innermost navigation stack that holds widget (or is it); nullptr outside one.
    static QWidget *enclosingNavigationView(QWidget *widget);

    QList<ViewController *> viewControllers() const;
    void setViewControllers(const QList<ViewController *> &controllers, bool animated = false);
    ViewController *topViewController() const;
    // The top screen, or what it presents.
    ViewController *visibleViewController() const;

    void pushViewController(ViewController *controller, bool animated);
    // The popped screen (released after its disappearance unless kept alive); nullptr on a root.
    ViewController *popViewController(bool animated);
    QList<ViewController *> popToViewController(ViewController *controller, bool animated);
    QList<ViewController *> popToRootViewController(bool animated);

    // Made on first use, so a builder can tint it before the stack's view is loaded.
    NavigationBar *navigationBar() const;
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    bool isInTransition() const;
    // Finishes a running push or pop at once.
    void finishTransition();

    bool isBackSwipeEnabled() const { return m_swipeEnabled; }
    void setBackSwipeEnabled(bool enabled) { m_swipeEnabled = enabled; }
    // The rule a back-swipe is asked against: never on a root, then the top screen decides.
    bool backSwipeShouldBegin() const;
    bool isBackSwipeActive() const { return m_swipe.phase == Swipe::Phase::Swiping; }

    // Where a screen's view lies in the navigation view.
    QRect contentRect() const;

signals:
    void willShowViewController(ViewController *controller, bool animated);
    void didShowViewController(ViewController *controller, bool animated);

protected:
    void loadView() override;
    QList<ViewController *> appearanceChildren() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool appearedOrAppearing() const;
    void install(ViewController *controller);
    void layoutViews();
    void updateBar();
    void transition(ViewController *from, ViewController *to, bool forward, bool animated,
                    QList<ViewController *> removed);
    void completeTransition(ViewController *from, ViewController *to, bool animated,
                            const QList<QPointer<ViewController>> &removed);
    // The finger as the window receives it, before any widget or scroller has taken it: a press
    // held back by a scroll view still starts a swipe at the edge it touched.
    bool handleSwipe(QWindow *window, QMouseEvent *mouse);
    // Whether a widget's own copy of a touch that now drives a swipe is kept from it.
    bool swallowsWidgetEvent(QEvent *event);
    // Whether the event is the cancel a swipe sends as it begins, as Qt hands it up to a parent.
    bool isCopyOfCancel(const QEvent *event) const;
    void beginSwipe();
    // The finger lifted: the top screen leaves, or (short and slow, or asking first) comes back.
    void endSwipe(bool leaves);
    // A push or pop came while the finger swiped: the screens are back in place at once.
    void abandonSwipe();
    // What a swipe that did not leave ends with: the top screen is on screen again, alone.
    void swipedBack(ViewController *from, ViewController *to);
    void setSwipeProgress(qreal progress);

    QList<QPointer<ViewController>> m_stack;
    mutable QPointer<NavigationBar> m_bar;
    bool m_barHidden = false;
    bool m_swipeEnabled = true;
    bool m_arranging = false; // the screens' appearance calls of a starting transition run
    QPointer<QAbstractAnimation> m_transition;

    struct Swipe
    {
        enum class Phase
        {
            Idle,
            Watching, // pressed at the edge; a swipe if the finger goes right
            Swiping,  // the screens follow the finger
            Spent     // the swipe was called off; the rest of the touch reaches nothing
        };
        Phase phase = Phase::Idle;
        QPointF start;
        QPointF last;
        qreal velocity = 0;
        quint64 lastTime = 0; // the input event's own time, in milliseconds
        QPointer<QWidget> receiver;
        QPointer<ViewController> from, to;
        QPoint fromOrigin;
        const QEvent *cancel = nullptr; // the touch's cancel, while it is delivered
        bool releaseSwallowed = false;  // the release that ended a swipe still has widgets to reach
    } m_swipe;
};
