#include "Window.h"

#include "Fonts.h"
#include "ScreenMetrics.h"
#include "SoftKeyboard.h"
#include "TouchLock.h"
#include "View.h"
#include "ViewController.h"
#include "platform/services/NotificationCenter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWindow>

namespace {
QList<QPointer<Window>> &windows()
{
    static QList<QPointer<Window>> list;
    return list;
}

bool isTouchLike(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return true;
    default:
        return false;
    }
}

ScreenTouch::Phase phaseOf(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        return ScreenTouch::Began;
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
        return ScreenTouch::Ended;
    case QEvent::TouchCancel:
        return ScreenTouch::Cancelled;
    default:
        return ScreenTouch::Moved;
    }
}
} // namespace

Window::Window(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("tamor"));
    setFixedSize(ScreenMetrics::size().toSize());
    View::setBackgroundColor(this, Qt::black);
    // Whatever is drawn without a font of its own uses the system family, not the desktop's
    // default (which has no Chinese and would fall back to another language's glyph forms).
    QFont systemFont = font();
    systemFont.setFamily(Fonts::systemFamily());
    setFont(systemFont);
    windows().append(this);
    qApp->installEventFilter(this);
    TouchLock::install();
    m_keyboard = new SoftKeyboard(this);
}

Window::~Window()
{
    qApp->removeEventFilter(this);
    windows().removeAll(this);
    windows().removeAll(nullptr);
    if (m_root) {
        // The root screen goes with its window (its view is one of ours).
        delete m_root.data();
    }
}

Window *Window::keyWindow()
{
    auto &list = windows();
    list.removeAll(nullptr);
    return list.isEmpty() ? nullptr : list.last().data();
}

void Window::makeKeyAndVisible()
{
    auto &list = windows();
    list.removeAll(this);
    list.append(this);
    show();
    activateWindow();
}

ViewController *Window::rootViewController() const
{
    return m_root;
}

void Window::setRootViewController(ViewController *controller)
{
    if (controller == m_root)
        return;
    QPointer<ViewController> old = m_root;
    m_root = controller;
    const bool onScreen = isVisible();
    if (old) {
        // What the old root presents goes first, without animation.
        if (old->presentedViewController())
            old->dismissViewController(false);
        if (onScreen)
            old->transitionAppearance(false, false);
        if (old && old->isViewLoaded())
            old->view()->hide();
    }
    if (controller) {
        controller->removeFromParentViewController();
        controller->setParent(this);
        QWidget *v = controller->view();
        v->setParent(this);
        layoutRoot();
        v->show();
        v->lower();
        if (onScreen)
            controller->transitionAppearance(true, false);
    }
    if (old)
        old->releaseLater();
}

void Window::layoutRoot()
{
    if (m_root && m_root->isViewLoaded())
        m_root->view()->setGeometry(rect());
}

void Window::addOverlay(QWidget *overlay, bool fillWindow)
{
    if (!overlay)
        return;
    overlay->setParent(this);
    m_overlays.removeAll(overlay);
    m_overlays.removeAll(nullptr);
    m_overlays.append(overlay);
    m_filling.removeAll(overlay);
    if (fillWindow) {
        m_filling.append(overlay);
        overlay->setGeometry(rect());
    }
    overlay->show();
    overlay->raise();
    raiseKeyboard();
}

void Window::raiseOverlays()
{
    m_overlays.removeAll(nullptr);
    for (const QPointer<QWidget> &overlay : std::as_const(m_overlays)) {
        if (overlay->parentWidget() == this)
            overlay->raise();
    }
    raiseKeyboard();
}

void Window::raiseKeyboard()
{
    // The keyboard lies above everything of the window, as the phone's does: its keys stay its own.
    if (m_keyboard && m_keyboard->isVisible())
        m_keyboard->raise();
}

QList<QWidget *> Window::overlays() const
{
    QList<QWidget *> result;
    for (const QPointer<QWidget> &overlay : m_overlays) {
        if (overlay && overlay->parentWidget() == this)
            result.append(overlay);
    }
    return result;
}

void Window::addPresentedView(QWidget *view)
{
    if (!view)
        return;
    view->setParent(this);
    view->setGeometry(rect());
    view->show();
    view->raise();
    raiseOverlays();
}

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutRoot();
    m_filling.removeAll(nullptr);
    for (const QPointer<QWidget> &overlay : std::as_const(m_filling))
        overlay->setGeometry(rect());
}

void Window::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_root)
        return;
    // The screen on top of the presentation chain is the one that appears.
    ViewController *top = m_root;
    while (top->presentedViewController())
        top = top->presentedViewController();
    top->transitionAppearance(true, false);
}

void Window::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!m_root)
        return;
    ViewController *top = m_root;
    while (top->presentedViewController())
        top = top->presentedViewController();
    top->transitionAppearance(false, false);
}

bool Window::eventFilter(QObject *watched, QEvent *event)
{
    if (!isTouchLike(event->type()))
        return false;
    // A phone has no hover: a move counts only while pressed.
    if (event->type() == QEvent::MouseMove && static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
        return false;
    // Touches the widgets did not take come back as mouse events: the touch was broadcast already.
    if (event->type() != QEvent::TouchBegin && event->type() != QEvent::TouchUpdate &&
        event->type() != QEvent::TouchEnd && event->type() != QEvent::TouchCancel) {
        const QInputDevice *device = static_cast<QPointerEvent *>(event)->device();
        if ((device && device->type() == QInputDevice::DeviceType::TouchScreen) ||
            static_cast<QMouseEvent *>(event)->source() == Qt::MouseEventSynthesizedByQt)
            return false;
    }
    // A system event reaches our QWindow first; test-driven events go straight to a widget. The
    // object is looked at last, and only as a widget: pointer events reach other objects too (a
    // page's items), some of them half taken down.
    bool ours = watched == windowHandle();
    if (!ours && event->spontaneous() && watched->isWidgetType())
        ours = static_cast<QWidget *>(watched)->window() == this;
    if (ours)
        broadcastTouch(event);
    return false;
}

void Window::broadcastTouch(QEvent *event)
{
    auto *input = static_cast<QPointerEvent *>(event);
    QPointF global;
    if (!input->points().isEmpty())
        global = input->points().constFirst().globalPosition();
    // One event is seen again while it propagates to parents: broadcast it once.
    if (m_lastTouch.type == int(event->type()) && m_lastTouch.timestamp == input->timestamp() &&
        m_lastTouch.global == global)
        return;
    m_lastTouch = {int(event->type()), input->timestamp(), global};
    ScreenTouch touch;
    touch.phase = phaseOf(event->type());
    touch.windowPos = mapFromGlobal(global);
    touch.timestamp = input->timestamp();
    touch.eventType = int(event->type());
    const bool mouse = event->type() == QEvent::MouseButtonPress ||
                       event->type() == QEvent::MouseButtonRelease ||
                       event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseMove;
    for (const QEventPoint &point : input->points()) {
        ScreenTouch::Point p;
        p.id = point.id();
        p.windowPos = mapFromGlobal(point.globalPosition());
        if (mouse) {
            p.phase = touch.phase;
        } else {
            switch (point.state()) {
            case QEventPoint::Pressed:
                p.phase = ScreenTouch::Began;
                break;
            case QEventPoint::Released:
                p.phase = event->type() == QEvent::TouchCancel ? ScreenTouch::Cancelled : ScreenTouch::Ended;
                break;
            case QEventPoint::Stationary:
                p.phase = ScreenTouch::Stationary;
                break;
            default:
                p.phase = event->type() == QEvent::TouchCancel ? ScreenTouch::Cancelled : ScreenTouch::Moved;
                break;
            }
        }
        // A finger that stayed is where it was last seen (some sources send it without a position).
        if (p.phase == ScreenTouch::Stationary)
            p.windowPos = m_fingerPositions.value(p.id, p.windowPos);
        p.previousWindowPos =
            p.phase == ScreenTouch::Began ? p.windowPos : m_fingerPositions.value(p.id, p.windowPos);
        if (p.phase == ScreenTouch::Ended || p.phase == ScreenTouch::Cancelled)
            m_fingerPositions.remove(p.id);
        else
            m_fingerPositions.insert(p.id, p.windowPos);
        touch.points.append(p);
    }
    NotificationCenter::defaultCenter().post(QStringLiteral("nScreenTouch"), QVariant(),
                                             {{QStringLiteral("data"), QVariant::fromValue(touch)}});
}
