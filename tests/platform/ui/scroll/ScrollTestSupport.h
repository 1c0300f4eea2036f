#pragma once

#include "platform/ui/scroll/ScrollView.h"

#include "Shots.h"

#include <QPoint>
#include <QTest>
#include <QWidget>

// Test helpers for scroll views: real mouse drags through QScroller, and waiting for rest.
// QScroller times moves by the real clock and applies them on its frame timer, so each move
// waits for real time to pass (QTest's mouse delays only advance event time stamps).
namespace ScrollTestSupport {

// Presses at from, moves by delta in steps (giving the scroller time to apply each), holds
// still for a moment and releases unless told not to.
inline void drag(QWidget *widget, QPoint from, QPoint delta, bool release = true, int steps = 12)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i) {
        QTest::qWait(16);
        QTest::mouseMove(widget, from + delta * i / steps, 16);
    }
    QTest::qWait(120); // stop before letting go: no fling
    if (release)
        QTest::mouseRelease(widget, Qt::LeftButton, {}, from + delta);
}

// A drag as the window system delivers it: every event goes to the innermost widget under the
// press (from is in window coordinates), each placed anew from the window so a widget that
// moves with the content does not bend the path. A fling lets go while moving fast, so
// momentum carries the content on.
inline void dragInWindow(QWidget *window, QPoint from, QPoint delta, bool fling = false)
{
    const int steps = fling ? 8 : 12;
    const int stepMs = fling ? 10 : 16;
    QWidget *pressed = window->childAt(from);
    if (!pressed)
        pressed = window;
    QTest::mousePress(pressed, Qt::LeftButton, {}, pressed->mapFrom(window, from));
    for (int i = 1; i <= steps; ++i) {
        QTest::qWait(stepMs);
        QTest::mouseMove(pressed, pressed->mapFrom(window, from + delta * i / steps), stepMs);
    }
    if (!fling)
        QTest::qWait(120); // stop before letting go: no fling
    QTest::mouseRelease(pressed, Qt::LeftButton, {}, pressed->mapFrom(window, from + delta));
}

// A quick drag that leaves momentum behind.
inline void flick(QWidget *widget, QPoint from, QPoint delta, int steps = 8)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i) {
        QTest::qWait(10);
        QTest::mouseMove(widget, from + delta * i / steps, 10);
    }
    QTest::mouseRelease(widget, Qt::LeftButton, {}, from + delta);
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
