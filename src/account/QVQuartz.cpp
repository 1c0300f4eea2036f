#include "QVQuartz.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace QVQuartz {

void drawSectorFromCenter(QPainter &painter, QPointF center, qreal radius, qreal startAngle, qreal endAngle,
                          bool clockwise, qreal lineWidth)
{
    // Qt's arcs run counter-clockwise on screen for positive angles; ours run clockwise.
    const qreal startDegrees = -qRadiansToDegrees(startAngle);
    qreal sweep = qRadiansToDegrees(endAngle - startAngle);
    if (!clockwise)
        sweep = sweep - 360 * std::ceil(sweep / 360); // the other way round the circle
    QPainterPath path(center);
    path.arcTo(QRectF(center - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)), startDegrees,
               -sweep);
    path.closeSubpath();
    QPen pen = painter.pen();
    pen.setWidthF(lineWidth);
    painter.save();
    painter.setPen(pen);
    painter.drawPath(path);
    painter.restore();
}

} // namespace QVQuartz
