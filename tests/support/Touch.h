#pragma once

// A finger on the phone's window: taps, drags, flicks and typing sent to the top-level window at
// window coordinates, so the window's own hit-testing decides which widget receives them, as on
// the phone. A widget hidden under another, or under a parent that lets events through, does not
// get the tap; the test sees what the user would see.

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;
class QWindow;

namespace Touch {

// The centre (or the given local point) of a widget in its top-level window's coordinates.
QPoint windowPoint(const QWidget *widget, QPoint local = QPoint(-1, -1));

// The widget that a touch at the window point would reach (the innermost one that takes mouse
// events), or nullptr.
QWidget *widgetAt(QWidget *window, QPoint windowPos);

// Taps the widget's centre (or local point) through its window. Answers whether the widget, or
// one of its children, is what the window delivers the touch to; the tap is made either way.
bool tap(QWidget *widget, QPoint local = QPoint(-1, -1));
// Taps at a point of the window.
void tapAt(QWidget *window, QPoint windowPos);
// How far apart a hasty finger's two taps are, in milliseconds.
constexpr int doubleTapGapMs = 60;
// Two taps doubleTapGapMs apart (inside the double-click interval, as a hasty user does): the
// second lands while what the first one opened or closed is still on its way.
bool doubleTap(QWidget *widget, QPoint local = QPoint(-1, -1));
// Presses, holds for msecs, releases; the release is stamped msecs after the press, so a long
// press is one even when the main thread could not run its timer during the hold.
void longPress(QWidget *window, QPoint windowPos, int msecs);

// Presses at from, moves to to in steps of stepMs each, holds still before letting go unless
// fling, then releases. Points in window coordinates. The events are stamped with the finger's
// own times (the steps, the hold), so recognisers and scrollers read the same speed however late
// the main thread handles them; real time passes too, so scrollers apply each move.
void drag(QWidget *window, QPoint from, QPoint to, int steps = 12, int stepMs = 16, bool fling = false);
// The same drag after the finger rests restMs where it pressed (a list holding the press back hands
// it on to what lies under the finger meanwhile); the first move is stamped after the rest.
void dragAfterRest(QWidget *window, QPoint from, QPoint to, int restMs, int steps = 12, int stepMs = 16);
// A quick drag that leaves momentum behind.
void flick(QWidget *window, QPoint from, QPoint to);
// Keeps the main thread to itself for msecs, as a page starting or a loaded phone does: no timer
// runs and no event is handled meanwhile.
void holdMainThread(int msecs);
// The same flick on a phone whose main thread is busy: before each of its moves and its release,
// the main thread is held for busyMs, so the events are handled long after the finger made them.
void flickHandledLate(QWidget *window, QPoint from, QPoint to, int busyMs);
// Only the press, moves or release of a drag, for tests that look between them. The moves and
// the release are stamped with the real time since the previous touch event: the test spends it.
void press(QWidget *window, QPoint windowPos);
void move(QWidget *window, QPoint windowPos);
void release(QWidget *window, QPoint windowPos);

// Taps the field as a user does to put the cursor there, then types text into whatever has the
// keyboard focus. Answers whether the field (or its editor child) took the focus.
bool type(QWidget *field, const QString &text);
// Taps the field, then commits text to whatever took the focus as an input method does (Chinese
// is not typed key by key). Answers whether the field (or its editor child) took the focus.
bool commit(QWidget *field, const QString &text);
// Taps the key with that label ("9", ".", "q", "space", "return", "\u232B" for delete) on the
// window's on-screen keyboard, through the window. Answers whether the keyboard is shown with such
// a key and is what the tap reaches.
bool tapKey(QWidget *window, const QString &label);
// Types text on the window's on-screen keyboard as a user does, tapping keys through the window:
// turns its pages ("123", "#+=", "ABC") and taps shift for a capital on the way. Answers whether
// every character was typed by a tap that reached its key.
bool typeOnKeys(QWidget *window, const QString &text);
// Sends one key to the focused widget (Backspace, Return, Ctrl+End ...).
void key(int qtKey, Qt::KeyboardModifiers modifiers = {});

} // namespace Touch
