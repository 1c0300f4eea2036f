/*
 * Draws a circular progress pie and shows it, with a line of text, as a full-screen overlay.
 * QDProgressView paints a track disc and a sector for the progress. QDProgressBackView owns one
 * such view and a label, and passes colours, progress and text straight through to them. It keeps
 * a single shared instance that is put into the key window on each show and detached again on
 * dismiss.
 */
#include "QDProgressBackView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>

QDProgressView::QDProgressView(QWidget *parent) : QWidget(parent) {}

void QDProgressView::setTrackBackColor(const QColor &color)
{
    m_track = color;
    update();
}

void QDProgressView::setProgressColor(const QColor &color)
{
    m_color = color;
    update();
}

void QDProgressView::setProgress(double progress)
{
    m_progress = progress;
    update();
}

void QDProgressView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF centre = QRectF(rect()).center();
    // With the 60-point side the overlay uses, the radius is 27.5, a 55-point disc centred in the
    // widget.
    const qreal r = radius();
    const QRectF circle(centre - QPointF(r, r), QSizeF(2 * r, 2 * r));
    p.setBrush(m_track);
    p.drawEllipse(circle);
    if (m_progress <= 0)
        return;
    // From twelve o'clock clockwise: Qt counts angles anticlockwise from three o'clock.
    QPainterPath sector;
    sector.moveTo(centre);
    // Progress above 1 draws a full disc; 0.25 sweeps -90 degrees, from twelve to three o'clock.
    sector.arcTo(circle, 90, -360.0 * std::min(m_progress, 1.0));
    sector.closeSubpath();
    p.setBrush(m_color);
    p.drawPath(sector);
}

QDProgressBackView *QDProgressBackView::sharedProgressBackView()
{
    // Made once; made again only if a closing window took it along.
    static QPointer<QDProgressBackView> shared;
    // QPointer turns null once the overlay is deleted, so a fresh one is built on the next
    // request.
    if (!shared)
        shared = new QDProgressBackView;
    return shared;
}

QDProgressBackView::QDProgressBackView()
{
    m_progress = new QDProgressView(this);
    m_label = new Label(this);
    m_label->setTextAlignment(Qt::AlignHCenter);
    m_label->setTextColor(Qt::white);
    m_label->setFont(Fonts::system(Style::fontSize));
    layout();
}

void QDProgressBackView::layout()
{
    const QSizeF screen = ScreenMetrics::size();
    resize(screen.toSize());
    // On a 375 x 667 screen the circle's rectangle starts at (157.5, 303.5) before rounding, and
    // the label sits directly under it.
    const qreal x = (screen.width() - Style::circleSide) / 2;
    const qreal y = (screen.height() - Style::circleSide) / 2;
    m_progress->setGeometry(QRectF(x, y, Style::circleSide, Style::circleSide).toRect());
    m_label->setGeometry(QRectF((screen.width() - Style::labelWidth) / 2, y + Style::circleSide,
                                Style::labelWidth, Style::labelHeight)
                             .toRect());
}

void QDProgressBackView::setTrackColor(const QColor &color)
{
    m_progress->setTrackBackColor(color);
}

void QDProgressBackView::setProColor(const QColor &color)
{
    m_progress->setProgressColor(color);
}

void QDProgressBackView::setProgressCount(double progress)
{
    m_progress->setProgress(progress);
}

void QDProgressBackView::setProgressText(const QString &text)
{
    m_label->setText(text);
}

void QDProgressBackView::setBackgroundColor(const QColor &color)
{
    View::setBackgroundColor(this, color);
}

void QDProgressBackView::progressShow()
{
    Window *window = Window::keyWindow();
    if (!window)
        return;
    // Layout runs again on each show so the overlay matches the current screen size; without a key
    // window nothing is shown.
    layout();
    window->addOverlay(this, false);
}

void QDProgressBackView::progressDismiss()
{
    hide();
    // The overlay is only detached, not deleted, so the shared instance and its settings last
    // until the next show.
    setParent(nullptr);
}
