/*
 * Draws each picker picture once, on first call, into a function-local static pixmap and returns
 * it. QPixmap is implicitly shared, so each call hands back a cheap copy of the same drawing.
 */
#include "PickerPictures.h"

#include "kit/ui/Palette.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int scale = 3; // drawn at three pixels a point, sharp on every screen
} // namespace

QPixmap PickerPictures::selectIcon()
{
    static const QPixmap icon = [] {
        // 26 points make 78 pixels; the device pixel ratio set below makes the pixmap report 26x26
        // points.
        const int side = 26 * scale;
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::themeRed);
        painter.drawEllipse(QRectF(0, 0, side, side));
        QPainterPath tick;
        // Points are fractions of the side, so the tick scales with the icon.
        tick.moveTo(side * 0.26, side * 0.52);
        tick.lineTo(side * 0.43, side * 0.68);
        tick.lineTo(side * 0.74, side * 0.35);
        // The stroke is 0.09 of 78 pixels, about 7 pixels, or roughly 2.3 points.
        painter.setPen(QPen(Qt::white, side * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
        // Set after drawing, so drawing works in plain pixels.
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }();
    return icon;
}

QPixmap PickerPictures::groupDefault()
{
    static const QPixmap picture = [] {
        // 65 points make 195 pixels on a light grey ground.
        const int side = 65 * scale;
        QPixmap pixmap(side, side);
        pixmap.fill(QColor(0xee, 0xee, 0xee));
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xc8, 0xc8, 0xc8));
        // A closed five-point polygon and a circle, both in a darker grey.
        QPainterPath hills;
        hills.moveTo(side * 0.1, side * 0.8);
        hills.lineTo(side * 0.4, side * 0.45);
        hills.lineTo(side * 0.6, side * 0.65);
        hills.lineTo(side * 0.72, side * 0.55);
        hills.lineTo(side * 0.9, side * 0.8);
        hills.closeSubpath();
        painter.drawPath(hills);
        painter.drawEllipse(QPointF(side * 0.7, side * 0.28), side * 0.08, side * 0.08);
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }();
    return picture;
}
