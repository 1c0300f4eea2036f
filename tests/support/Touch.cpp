#include "Touch.h"

#include "platform/ui/SoftKeyboard.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace {
QWindow *handleOf(QWidget *window)
{
    QWidget *top = window->window();
    if (!top->windowHandle())
        top->winId();
    return top->windowHandle();
}

QWidget *topOf(QWidget *widget)
{
    return widget->window();
}

void settle()
{
    QCoreApplication::processEvents();
}

// How long a finger rests before it lifts at the end of a slow drag.
constexpr int holdMs = 120;
// How long a tap's finger stays down, and how soon a flick's finger leaves after its last move.
constexpr int liftMs = 1;

// The finger's own clock: the time stamps its touch events carry (QTest's mouse clock, which
// moves only by the delay each event is given). The recognisers and the scrollers time a gesture
// by those stamps, so within a gesture the clock moves by the gesture's own steps (a flick's
// 10 ms, a long press's hold), however long the machine took between the events: a flick is the
// same flick on a loaded machine. Separate gestures stay as far apart as they really are: at each
// new press the clock catches up with real time (it never goes back; QTest also moves it on by a
// double-click interval at each release).
class FingerClock
{
public:
    // The delay that stamps a new press: up to real time, at least 1 ms on.
    static int caughtUp()
    {
        const qint64 now = real() + offset();
        return int(std::max<qint64>(1, now - QTest::lastMouseTimestamp));
    }
    // The delay of a step of the split press / move / release calls, whose test spends the time
    // between them: the real time since the previous touch event.
    static int realStep() { return int(std::max<qint64>(1, real() - s_lastRealAt)); }
    static void sent() { s_lastRealAt = real(); }

private:
    static qint64 real()
    {
        static QElapsedTimer clock;
        if (!clock.isValid())
            clock.start();
        return clock.elapsed();
    }
    // Real time and the finger's clock, lined up at the first touch.
    static qint64 offset()
    {
        static const qint64 lined = QTest::lastMouseTimestamp - real();
        return lined;
    }
    static inline qint64 s_lastRealAt = 0;
};

enum class Phase
{
    Press,
    Move,
    Release
};

// Sends one touch event stamped fingerMs after the previous one.
void send(Phase phase, QWidget *window, QPoint windowPos, int fingerMs)
{
    QWindow *handle = handleOf(window);
    // The pointer is where the finger is: Qt makes some events (a scroll view's held-back press,
    // say) from the cursor's position, which the offscreen platform otherwise leaves at (10, 10).
    QCursor::setPos(handle->screen(), handle->mapToGlobal(windowPos));
    const int delay = std::max(1, fingerMs);
    FingerClock::sent();
    switch (phase) {
    case Phase::Press:
        QTest::mousePress(handle, Qt::LeftButton, {}, windowPos, delay);
        break;
    case Phase::Move:
        QTest::mouseMove(handle, windowPos, delay);
        break;
    case Phase::Release:
        QTest::mouseRelease(handle, Qt::LeftButton, {}, windowPos, delay);
        break;
    }
}

// A new touch's press: the finger's clock catches up with real time first.
void sendPress(QWidget *window, QPoint windowPos)
{
    send(Phase::Press, window, windowPos, FingerClock::caughtUp());
}

// A tap whose press comes pressMs after the previous touch event.
void tapWith(QWidget *window, QPoint windowPos, int pressMs)
{
    send(Phase::Press, window, windowPos, pressMs);
    send(Phase::Release, window, windowPos, liftMs);
    settle();
}
} // namespace

namespace Touch {

QPoint windowPoint(const QWidget *widget, QPoint local)
{
    const QPoint at = local == QPoint(-1, -1) ? widget->rect().center() : local;
    return widget->mapTo(widget->window(), at);
}

QWidget *widgetAt(QWidget *window, QPoint windowPos)
{
    QWidget *top = topOf(window);
    QWidget *hit = top->childAt(windowPos);
    return hit ? hit : top;
}

bool tap(QWidget *widget, QPoint local)
{
    QWidget *top = topOf(widget);
    const QPoint at = windowPoint(widget, local);
    QWidget *hit = widgetAt(top, at);
    const bool reaches = hit == widget || widget->isAncestorOf(hit);
    tapAt(top, at);
    return reaches;
}

void tapAt(QWidget *window, QPoint windowPos)
{
    tapWith(window, windowPos, FingerClock::caughtUp());
}

bool doubleTap(QWidget *widget, QPoint local)
{
    QWidget *top = topOf(widget);
    const QPoint at = windowPoint(widget, local);
    const bool reaches = tap(widget, local);
    // The finger's own rhythm, not a wait for something: the time passes as it does for a user.
    QTest::qWait(doubleTapGapMs);
    // QTest spaces each release from the next press by more than the double-click interval; take
    // that back so the second press comes as soon as a hasty finger's does (Qt sees a double
    // click), by the finger's times however long the wait really took. The widget may be gone
    // after the first tap; the second goes to the same point.
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    tapWith(top, at, doubleTapGapMs);
    return reaches;
}

void longPress(QWidget *window, QPoint windowPos, int msecs)
{
    press(window, windowPos);
    // The hold lets the long press's timer run as it does under a held finger; a main thread held
    // up meanwhile (a module starting, a busy machine) still sees by the release's stamp that the
    // finger was held msecs.
    QTest::qWait(msecs);
    send(Phase::Release, window, windowPos, msecs);
    settle();
}

void press(QWidget *window, QPoint windowPos)
{
    sendPress(window, windowPos);
    settle();
}

void move(QWidget *window, QPoint windowPos)
{
    send(Phase::Move, window, windowPos, FingerClock::realStep());
    settle();
}

void release(QWidget *window, QPoint windowPos)
{
    send(Phase::Release, window, windowPos, FingerClock::realStep());
    settle();
}

void holdMainThread(int msecs)
{
    QElapsedTimer held;
    held.start();
    while (held.elapsed() < msecs) {
    }
}

namespace {
void dragWith(QWidget *window, QPoint from, QPoint to, int steps, int stepMs, bool fling, int busyMs,
              int restMs = 0)
{
    sendPress(window, from);
    // The rest's timers (a held press handed on) run as they do under a resting finger.
    if (restMs > 0)
        QTest::qWait(restMs);
    for (int i = 1; i <= steps; ++i) {
        // Real time passes too, so the scrollers apply each move on their frame timer.
        QTest::qWait(stepMs);
        holdMainThread(busyMs);
        send(Phase::Move, window, from + (to - from) * i / steps, i == 1 ? restMs + stepMs : stepMs);
    }
    // A slow drag stops before letting go, so it leaves no momentum.
    if (!fling)
        QTest::qWait(holdMs);
    holdMainThread(busyMs);
    send(Phase::Release, window, to, fling ? liftMs : holdMs);
    settle();
}

constexpr int flickSteps = 8;
constexpr int flickStepMs = 10;
} // namespace

void drag(QWidget *window, QPoint from, QPoint to, int steps, int stepMs, bool fling)
{
    dragWith(window, from, to, steps, stepMs, fling, 0);
}

void dragAfterRest(QWidget *window, QPoint from, QPoint to, int restMs, int steps, int stepMs)
{
    dragWith(window, from, to, steps, stepMs, false, 0, restMs);
}

void flick(QWidget *window, QPoint from, QPoint to)
{
    dragWith(window, from, to, flickSteps, flickStepMs, true, 0);
}

void flickHandledLate(QWidget *window, QPoint from, QPoint to, int busyMs)
{
    dragWith(window, from, to, flickSteps, flickStepMs, true, busyMs);
}

bool type(QWidget *field, const QString &text)
{
    tap(field);
    QWidget *focus = QApplication::focusWidget();
    const bool focused = focus && (focus == field || field->isAncestorOf(focus));
    if (focus)
        QTest::keyClicks(focus, text);
    settle();
    return focused;
}

bool commit(QWidget *field, const QString &text)
{
    tap(field);
    QWidget *focus = QApplication::focusWidget();
    const bool focused = focus && (focus == field || field->isAncestorOf(focus));
    if (focus) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(focus, &event);
    }
    settle();
    return focused;
}

namespace {
SoftKeyboard *shownKeyboardOf(QWidget *window)
{
    auto *phone = qobject_cast<Window *>(topOf(window));
    SoftKeyboard *keyboard = phone ? phone->softKeyboard() : nullptr;
    return keyboard && keyboard->isShown() ? keyboard : nullptr;
}

// Taps the first of the keyboard's current keys that matches: none when there is no such key,
// else whether the tap reached the keyboard.
template <typename Match> std::optional<bool> tapKeyWhere(SoftKeyboard *keyboard, Match matches)
{
    for (const SoftKeyboard::Key &key : keyboard->keys()) {
        if (matches(key))
            return Touch::tap(keyboard, key.rect.center().toPoint());
    }
    return std::nullopt;
}
} // namespace

bool tapKey(QWidget *window, const QString &label)
{
    SoftKeyboard *keyboard = shownKeyboardOf(window);
    return keyboard && tapKeyWhere(keyboard, [&](const SoftKeyboard::Key &key) {
                           return key.label == label;
                       }).value_or(false);
}

bool typeOnKeys(QWidget *window, const QString &text)
{
    using Page = SoftKeyboard::Page;
    for (const QChar character : text) {
        const QString wanted(character);
        // Two turns of the page reach every page, and shift is one more tap.
        bool typed = false;
        for (int tries = 0; tries < 4; ++tries) {
            SoftKeyboard *keyboard = shownKeyboardOf(window);
            if (!keyboard)
                return false;
            if (const auto reached =
                    tapKeyWhere(keyboard, [&](const SoftKeyboard::Key &key) { return key.text == wanted; })) {
                if (!*reached)
                    return false;
                typed = true;
                break;
            }
            const Page page = keyboard->page();
            const bool shift = character.isLetter() && page == Page::Letters;
            // Letters, then the digits, then the other symbols, then the letters again.
            const Page next = page == Page::Letters  ? Page::Digits
                              : page == Page::Digits ? Page::Symbols
                                                     : Page::Letters;
            const auto turned = tapKeyWhere(keyboard, [&](const SoftKeyboard::Key &key) {
                return shift ? key.shift : key.turnsTo == next;
            });
            if (!turned.value_or(false))
                return false;
        }
        if (!typed)
            return false;
    }
    return true;
}

void key(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (QWidget *focus = QApplication::focusWidget())
        QTest::keyClick(focus, Qt::Key(qtKey), modifiers);
    settle();
}

} // namespace Touch
