#pragma once

// Touch with the test's expectations: a tap that something else would take, or typing into a field
// that a tap does not focus, fails the test with what lies in the way.

#include "Touch.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace TouchChecks {

inline QByteArray nameOf(const QWidget *widget)
{
    if (!widget)
        return "nothing";
    QByteArray name = widget->metaObject()->className();
    if (!widget->objectName().isEmpty())
        name += " \"" + widget->objectName().toUtf8() + '"';
    return name;
}

// Taps the widget's centre (or the local point) through its window.
inline void tap(QWidget *widget, QPoint local = QPoint(-1, -1))
{
    QVERIFY2(widget, "nothing to tap");
    QVERIFY2(widget->isVisible(), "a tap on " + nameOf(widget) + ", which is not shown");
    const QByteArray message = "a tap on " + nameOf(widget) + " reaches " +
                               nameOf(Touch::widgetAt(widget->window(), Touch::windowPoint(widget, local)));
    QVERIFY2(Touch::tap(widget, local), message.constData());
}

// Taps the field and types the text, as a user does.
inline void type(QWidget *field, const QString &text)
{
    QVERIFY2(field, "no field to type into");
    const QByteArray under = nameOf(Touch::widgetAt(field->window(), Touch::windowPoint(field)));
    const bool focused = Touch::type(field, text);
    const QByteArray message = "a tap on " + nameOf(field) + " (reaching " + under +
                               ") leaves the focus on " + nameOf(QApplication::focusWidget());
    QVERIFY2(focused, message.constData());
}

} // namespace TouchChecks
