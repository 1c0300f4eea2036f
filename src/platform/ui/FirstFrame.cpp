#include "FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

void FirstFrame::whenPainted(QWidget *window, QObject *context, std::function<void()> work, int fallbackMs)
{
    auto *watcher = new FirstFrame(window, context, std::move(work));
    // The root screen covers the window, so the window itself may never get a paint event of its
    // own: any widget of that window painting counts.
    qApp->installEventFilter(watcher);
    QTimer::singleShot(fallbackMs, watcher, &FirstFrame::finish);
}

FirstFrame::FirstFrame(QWidget *window, QObject *context, std::function<void()> work)
    : m_window(window), m_context(context), m_work(std::move(work))
{
}

bool FirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Sees every event of the application: the type decides before the object is looked at.
    if (event->type() == QEvent::Paint && m_window && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == m_window) {
        qApp->removeEventFilter(this);
        // This paint is under way. One turn later its frame is flushed; the work waits one more
        // turn, so whatever the paint itself queued goes first.
        QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, &FirstFrame::finish); });
    }
    return false;
}

void FirstFrame::finish()
{
    if (m_done)
        return;
    m_done = true;
    qApp->removeEventFilter(this);
    deleteLater();
    if (m_context && m_work)
        m_work();
}
