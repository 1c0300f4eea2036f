#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// Fixed strings (the home tiles' titles, its search hint) drawn once into a picture and kept in
// the rendered store, so a cold start paints them without loading a font engine for their size
// or rasterising their glyphs. A strip is keyed by what changes its pixels: text, font, colour,
// box, alignment, lines and device pixel ratio. Painters that scale or rotate draw the text
// itself. Main thread only.
class TextStrips
{
public:
    // Draws what TextMeasure::draw draws for these arguments, in the painter's pen colour.
    static void draw(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                     Qt::Alignment alignment, int maxLines = 0);
};
