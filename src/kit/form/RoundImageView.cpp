#include "RoundImageView.h"

#include "platform/resources/ImageNamed.h"

#include <QPainter>
#include <QPainterPath>

void RoundImageView::setCornerRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void RoundImageView::paintEvent(QPaintEvent *)
{
    if (!hasImage())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.setClipPath(clip);
    const QRectF target = imageRect();
    if (!image().isNull()) {
        painter.drawPixmap(target, image(), QRectF(QPointF(0, 0), image().size()));
        return;
    }
    painter.drawPixmap(target.topLeft(), ImageNamed::pixmap(imageName(), target.size(), devicePixelRatioF()));
}
