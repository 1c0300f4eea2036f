#pragma once

#include <QPointF>

class QPainter;

// Sector drawing of the identity and subject chooser. Angles are in radians, measured clockwise
// from the positive x axis on screen (y grows downwards).
namespace QVQuartz {

// Moves to the centre, adds the arc, closes the path, then fills it with the painter's brush and
// strokes it with the painter's pen colour at lineWidth.
void drawSectorFromCenter(QPainter &painter, QPointF center, qreal radius, qreal startAngle, qreal endAngle,
                          bool clockwise, qreal lineWidth = 1);

} // namespace QVQuartz
