#pragma once

#include <Qt>

class QWidget;

// Drives a scroll view's QScroller from the left-button touches on it, timed by the finger: each
// input carries the touch event's own time stamp, not the time the main thread got round to it.
// Qt's own flick gesture times its inputs by a clock read as each event is handled, so on a busy
// phone a quick flick handled late reads as a slow drag (or as no flick at all, when the release
// comes more than a tenth of a second after the last move). Otherwise it behaves as Qt's: a press
// that may start a drag is held back from the views under it for the scroller's press delay,
// events are the scroller's while it drags or moves on, and a press already given to a view is
// taken back (a release far away) when a drag starts.
namespace FingerFlick {

// Makes the widget's scroller follow its touches; answers the gesture type its Gesture events
// carry. Each widget has a type of its own, as with QScroller::grabGesture: Qt hands a touch to the
// innermost widget of each type only, and every scroll view under the finger must see it.
Qt::GestureType grab(QWidget *widget);
void ungrab(QWidget *widget, Qt::GestureType type);
// The finger's time of the latest touch handed to a scroller (milliseconds, on the events' clock):
// what other input to a scroller during that touch is timed by.
qint64 latestTouchTime();

} // namespace FingerFlick
