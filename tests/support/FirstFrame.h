#pragma once

// The app's first frame as the programs that start it whole see it (the tests run inside the app
// and the benchmarks that time it): the tab shell in the key window, and whether a paint event is
// one of a widget or of anything inside it. Header only, so a benchmark program linked as the
// executable is can use it too.

#include "core/shell/QDTabBarController.h"
#include "platform/ui/Window.h"

#include <QEvent>
#include <QWidget>

namespace FirstFrame {

inline QDTabBarController *tabShell()
{
    Window *window = Window::keyWindow();
    return window ? qobject_cast<QDTabBarController *>(window->rootViewController()) : nullptr;
}

// Whether event paints target itself or a widget inside it.
inline bool paints(const QWidget *target, QObject *watched, const QEvent *event)
{
    if (!target || event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    return watched == target || target->isAncestorOf(static_cast<QWidget *>(watched));
}

// Whether event paints the tab shell's view or anything in it.
inline bool paintsTabShell(QObject *watched, const QEvent *event)
{
    if (event->type() != QEvent::Paint)
        return false;
    QDTabBarController *tabs = tabShell();
    return tabs && tabs->isViewLoaded() && paints(tabs->view(), watched, event);
}

} // namespace FirstFrame
