/*
 * Drives the overlay through one progress value from 0 to 1. Each setProgress lays out the
 * subclass's panel again and repaints the dimming in proportion. Showing and dismissing animate
 * that property as transitions. A tap counts as a dimmed-area tap only when both the press and the
 * release fall outside the panel.
 */
#include "DimmingOverlay.h"

#include "Animations.h"
#include "Window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

DimmingOverlay::DimmingOverlay(QWidget *parent) : QWidget(parent)
{
    hide();
}

void DimmingOverlay::setProgress(qreal progress)
{
    m_progress = progress;
    layoutPanel(progress);
    update();
}

void DimmingOverlay::showOverlay(Window *window)
{
    if (!window)
        window = Window::keyWindow();
    if (window)
        window->addOverlay(this, true);
    else
        show();
    // Starting from 0 lays the panel out in its off position before the first frame.
    setProgress(0);
    Animations::runTransition(Animations::property(this, "progress", 1.0, duration, QEasingCurve::OutCubic));
}

void DimmingOverlay::dismissOverlay(bool animated, std::function<void()> done)
{
    // A second dismiss does nothing, so done runs and deleteLater is scheduled only once.
    if (m_dismissing)
        return;
    m_dismissing = true;
    auto finish = [this, done] {
        hide();
        if (done)
            done();
        deleteLater();
    };
    if (!animated) {
        finish();
        return;
    }
    Animations::runTransition(Animations::property(this, "progress", 0.0, duration, QEasingCurve::InCubic),
                              finish);
}

void DimmingOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // At full progress the alpha is int(255 × 0.4) = 102.
    p.fillRect(rect(), QColor(0, 0, 0, int(255 * dimAlpha * m_progress)));
}

void DimmingOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPanel(m_progress);
}

void DimmingOverlay::mousePressEvent(QMouseEvent *event)
{
    m_pressedOutside = !panelRect().contains(event->position().toPoint());
    event->accept();
}

void DimmingOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    const bool outside = !panelRect().contains(event->position().toPoint());
    if (m_pressedOutside && outside && !m_dismissing)
        dimmedAreaTapped();
    m_pressedOutside = false;
    event->accept();
}
