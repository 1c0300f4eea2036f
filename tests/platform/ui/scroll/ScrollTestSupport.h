#pragma once

#include "platform/ui/scroll/ScrollView.h"

#include "Shots.h"
#include "Touch.h"

#include <QPoint>
#include <QTest>
#include <QWidget>

// Test helpers for scroll views: finger drags through the window (Touch), so the window's
// hit-testing and QScroller see them as a user's, and waiting for rest. QScroller times moves by
// their time stamps and applies them on its frame timer, so each move waits for real time to pass.
namespace ScrollTestSupport {

// Presses at from (the widget's coordinates), moves by delta in steps (giving the scroller time to
// apply each), holds still for a moment and releases unless told not to.
inline void drag(QWidget *widget, QPoint from, QPoint delta, bool release = true, int steps = 12)
{
    QWidget *window = widget->window();
    const QPoint start = Touch::windowPoint(widget, from);
    if (release) {
        Touch::drag(window, start, start + delta, steps, 16);
        return;
    }
    Touch::press(window, start);
    for (int i = 1; i <= steps; ++i) {
        QTest::qWait(16);
        Touch::move(window, start + delta * i / steps);
    }
    QTest::qWait(120); // held still: no fling when it is let go
}

// Lets go of a drag left held (at the widget's point).
inline void release(QWidget *widget, QPoint at)
{
    Touch::release(widget->window(), Touch::windowPoint(widget, at));
}

// A drag across the window (from in window coordinates). A fling lets go while moving fast, so
// momentum carries the content on.
inline void dragInWindow(QWidget *window, QPoint from, QPoint delta, bool fling = false)
{
    if (fling)
        Touch::flick(window, from, from + delta);
    else
        Touch::drag(window, from, from + delta);
}

// A quick drag that leaves momentum behind.
inline void flick(QWidget *widget, QPoint from, QPoint delta, int steps = 8)
{
    const QPoint start = Touch::windowPoint(widget, from);
    Touch::drag(widget->window(), start, start + delta, steps, 10, true);
}

// Waits until the view neither drags, decelerates nor animates.
inline bool waitForRest(ScrollView *view, int timeoutMs = 5000)
{
    return QTest::qWaitFor(
        [view] { return !view->isDragging() && !view->isDecelerating() && !view->isAnimatingOffset(); },
        timeoutMs);
}

// Saves a picture of the widget for a person to look at; never part of an assertion.
inline void shoot(QWidget *widget, const QString &name)
{
    Shots::save(widget, "list", name);
}

} // namespace ScrollTestSupport
