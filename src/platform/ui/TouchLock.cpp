#include "TouchLock.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include <memory>

namespace {
int g_touchLockHolds = 0;

bool isActingKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Back ||
           key == Qt::Key_Select;
}

class TouchLockFilter : public QObject
{
public:
    // Every event of the application passes here, some on their way to objects half taken down
    // (an item of a page being destroyed gets its hover events): the event's type decides first,
    // and only the pointer input this acts on looks at the object.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool held = g_touchLockHolds > 0;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return held && event->spontaneous() && isActingKey(static_cast<QKeyEvent *>(event)->key());
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Wheel:
            break;
        default:
            return false;
        }
        // Pointer input reaches a top-level window before any widget: decide there, once.
        if (!qobject_cast<QWindow *>(watched))
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->buttons() == static_cast<QMouseEvent *>(event)->button())
                m_mouseRefused = held; // a first button: a new finger
            return m_mouseRefused;
        case QEvent::MouseButtonDblClick:
            return held || m_mouseRefused;
        case QEvent::MouseMove:
            if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
                return held; // a phone has no hover
            return m_mouseRefused;
        case QEvent::MouseButtonRelease: {
            const bool refuse = m_mouseRefused;
            if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
                m_mouseRefused = false;
            return refuse;
        }
        case QEvent::TouchBegin:
            m_touchRefused = held;
            return m_touchRefused;
        case QEvent::TouchUpdate:
            return m_touchRefused;
        case QEvent::TouchEnd: {
            const bool refuse = m_touchRefused;
            m_touchRefused = false;
            return refuse;
        }
        case QEvent::Wheel:
            return held;
        default:
            return false;
        }
    }

private:
    bool m_mouseRefused = false;
    bool m_touchRefused = false;
};

QPointer<TouchLockFilter> &touchLockFilter()
{
    static QPointer<TouchLockFilter> filter;
    return filter;
}
} // namespace

void TouchLock::install()
{
    auto *app = QCoreApplication::instance();
    if (!app)
        return;
    QPointer<TouchLockFilter> &filter = touchLockFilter();
    if (!filter) {
        filter = new TouchLockFilter;
        filter->setParent(app);
    }
    // The newest filter of the application is asked first: a refused touch reaches no other one
    // (the window's touch broadcast, a back-swipe).
    app->installEventFilter(filter);
}

void TouchLock::holdWhileRunning(QAbstractAnimation *transition)
{
    if (!transition || transition->state() != QAbstractAnimation::Running)
        return;
    install();
    ++g_touchLockHolds;
    auto released = std::make_shared<bool>(false);
    auto release = [released] {
        if (*released)
            return;
        *released = true;
        --g_touchLockHolds;
    };
    QObject::connect(transition, &QAbstractAnimation::stateChanged, transition,
                     [release](QAbstractAnimation::State state) {
                         if (state == QAbstractAnimation::Stopped)
                             release();
                     });
    QObject::connect(transition, &QObject::destroyed, release);
}

bool TouchLock::isHeld()
{
    return g_touchLockHolds > 0;
}
