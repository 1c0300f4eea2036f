/*
 * Paints the box look that the layer's widgets share, and wraps it in a plain widget.
 * BoxStyle::paint uses a bare rectangle fill when there is neither a corner radius nor a border;
 * otherwise it builds one path, fills it and then strokes it. Each BoxView setter stores the value
 * into its style and schedules a repaint, and paintEvent hands the widget's whole rectangle to
 * paint.
 */
#include "BoxView.h"

#include <QPainter>
#include <QPainterPath>

void BoxStyle::paint(QPainter &painter, const QRectF &rect) const
{
    if (isEmpty())
        return;
    if (cornerRadius <= 0 && borderWidth <= 0) {
        // A plain fill (row backgrounds, separator lines) needs no path.
        if (background.isValid() && background.alpha() > 0)
            painter.fillRect(rect, background);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, cornerRadius > 0);
    // The border is drawn inside the bounds, as the toolkit's layer border is.
    const qreal inset = borderWidth > 0 ? borderWidth / 2 : 0;
    const QRectF r = rect.adjusted(inset, inset, -inset, -inset);
    // The radius shrinks by the same inset, clamped at zero, so a border wider than the radius
    // gives square corners.
    const qreal radius = std::max<qreal>(0, cornerRadius - inset);
    QPainterPath path;
    if (radius > 0)
        path.addRoundedRect(r, radius, radius);
    else
        path.addRect(r);
    if (background.isValid() && background.alpha() > 0)
        painter.fillPath(path, background);
    if (borderWidth > 0) {
        QPen pen(borderColor, borderWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.restore();
}

BoxView::BoxView(QWidget *parent) : QWidget(parent) {}

BoxView::BoxView(const QColor &background, QWidget *parent) : QWidget(parent)
{
    m_box.background = background;
}

void BoxView::setBox(const BoxStyle &box)
{
    m_box = box;
    update();
}

void BoxView::setBackgroundColor(const QColor &color)
{
    m_box.background = color;
    update();
}

void BoxView::setCornerRadius(qreal radius)
{
    m_box.cornerRadius = radius;
    update();
}

void BoxView::setBorder(qreal width, const QColor &color)
{
    m_box.borderWidth = width;
    m_box.borderColor = color;
    update();
}

void BoxView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_box.paint(painter, rect());
}
