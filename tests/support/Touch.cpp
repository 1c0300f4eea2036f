#include "Touch.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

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
    QWindow *handle = handleOf(window);
    QTest::mousePress(handle, Qt::LeftButton, {}, windowPos);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, windowPos);
    settle();
}

bool doubleTap(QWidget *widget, QPoint local)
{
    QWidget *top = topOf(widget);
    const QPoint at = windowPoint(widget, local);
    const bool reaches = tap(widget, local);
    // The widget may be gone after the first tap; the second goes to the same window point.
    tapAt(top, at);
    return reaches;
}

void longPress(QWidget *window, QPoint windowPos, int msecs)
{
    press(window, windowPos);
    QTest::qWait(msecs);
    release(window, windowPos);
}

void press(QWidget *window, QPoint windowPos)
{
    QTest::mousePress(handleOf(window), Qt::LeftButton, {}, windowPos);
    settle();
}

void move(QWidget *window, QPoint windowPos)
{
    QTest::mouseMove(handleOf(window), windowPos);
    settle();
}

void release(QWidget *window, QPoint windowPos)
{
    QTest::mouseRelease(handleOf(window), Qt::LeftButton, {}, windowPos);
    settle();
}

void drag(QWidget *window, QPoint from, QPoint to, int steps, int stepMs, bool fling)
{
    QWindow *handle = handleOf(window);
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i) {
        QTest::qWait(stepMs);
        QTest::mouseMove(handle, from + (to - from) * i / steps, stepMs);
    }
    if (!fling)
        QTest::qWait(120); // stop before letting go: no momentum
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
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

void key(int qtKey)
{
    if (QWidget *focus = QApplication::focusWidget())
        QTest::keyClick(focus, Qt::Key(qtKey));
    settle();
}

} // namespace Touch
