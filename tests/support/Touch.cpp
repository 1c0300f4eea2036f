#include "Touch.h"

#include "platform/ui/Delay.h"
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

// The real time since the previous touch event. QTest stamps each event with its own clock, which
// only advances by the delay it is given; QScroller and the recognisers measure speed by those
// stamps, so every event carries the time that really passed.
int sincePrevious()
{
    static QElapsedTimer clock;
    if (!clock.isValid()) {
        clock.start();
        return 1;
    }
    return std::max<int>(1, int(clock.restart()));
}

enum class Phase
{
    Press,
    Move,
    Release
};

void send(Phase phase, QWidget *window, QPoint windowPos)
{
    QWindow *handle = handleOf(window);
    // The pointer is where the finger is: Qt makes some events (a scroll view's held-back press,
    // say) from the cursor's position, which the offscreen platform otherwise leaves at (10, 10).
    QCursor::setPos(handle->screen(), handle->mapToGlobal(windowPos));
    const int delay = sincePrevious();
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
    send(Phase::Press, window, windowPos);
    send(Phase::Release, window, windowPos);
    settle();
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
    // click). The widget may be gone after the first tap; the second goes to the same point.
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    tapAt(top, at);
    return reaches;
}

void longPress(QWidget *window, QPoint windowPos, int msecs)
{
    press(window, windowPos);
    QTest::qWait(msecs);
    // A main thread held up during the wait (a module starting, a busy machine) may end it before
    // the steps that fell due meanwhile had their turn; a finger held that long has seen them.
    Delay::fastForward(0);
    release(window, windowPos);
}

void press(QWidget *window, QPoint windowPos)
{
    send(Phase::Press, window, windowPos);
    settle();
}

void move(QWidget *window, QPoint windowPos)
{
    send(Phase::Move, window, windowPos);
    settle();
}

void release(QWidget *window, QPoint windowPos)
{
    send(Phase::Release, window, windowPos);
    settle();
}

void drag(QWidget *window, QPoint from, QPoint to, int steps, int stepMs, bool fling)
{
    send(Phase::Press, window, from);
    for (int i = 1; i <= steps; ++i) {
        QTest::qWait(stepMs);
        send(Phase::Move, window, from + (to - from) * i / steps);
    }
    // A slow drag stops before letting go, so it leaves no momentum.
    if (!fling)
        QTest::qWait(holdMs);
    send(Phase::Release, window, to);
    settle();
}

void flick(QWidget *window, QPoint from, QPoint to)
{
    drag(window, from, to, 8, 10, true);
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
