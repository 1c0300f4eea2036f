/*
 * Draws text from a stored raster image instead of shaping it each time. When the painter only
 * moves by whole device pixels, draw() finds a padded, pixel-aligned box and a key built from
 * everything that changes the pixels. It looks the key up first in a process-wide hash, then in
 * RenderedStore, and rasterises with TextMeasure::draw only when neither holds a strip of the
 * right size, writing the new one back to the store. Any other painter, empty text or an empty
 * rect goes straight to TextMeasure::draw.
 */
#include "platform/ui/TextStrips.h"

#include "platform/resources/RenderedStore.h"
#include "platform/ui/TextMeasure.h"

#include <QHash>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

// Where one strip lies: its device-pixel box and the text box's offset inside it.
struct StripPlace
{
    QRect pixels;   // the strip's box in device pixels
    QPointF inside; // the text box's corner inside it, in points
};

// Room around the text box for glyphs that reach past it (accents, descenders, italics).
StripPlace stripPlaceFor(const QRectF &rect, const QFont &font, qreal dpr)
{
    // Half the pixel size for pixel-sized fonts, else the point size, never below 4: pixel size 30
    // gives 15, point size 3 gives 4.
    const qreal pad = std::max<qreal>(4, font.pixelSize() > 0 ? font.pixelSize() / 2.0 : font.pointSizeF());
    const QRectF padded = rect.adjusted(-pad, -pad, pad, pad);
    // toAlignedRect rounds outwards: rect (10.3, 5, 100×20), pad 4, dpr 2 give (12.6, 2, 216×56),
    // aligned to (12, 2, 217×56).
    const QRect pixels = QRectF(padded.topLeft() * dpr, padded.size() * dpr).toAlignedRect();
    // Here inside is (10.3, 5) − (6, 1) = (4.3, 4): the sub-pixel part of the position goes into
    // the key, so the same text moved by whole pixels reuses its strip.
    return {pixels, rect.topLeft() - QPointF(pixels.topLeft()) / dpr};
}

QByteArray stripKey(const StripPlace &place, const QRectF &rect, const QString &text, const QFont &font,
                    const QColor &colour, Qt::Alignment alignment, int maxLines, qreal dpr, int hints)
{
    // Multi-argument arg fills %1 to %3 in one pass, so a % in the text is not substituted again.
    // Only the rect's size enters the key, not its position.
    return QStringLiteral("text|%1|%2|%3|%4x%5|%6,%7|%8|%9|%10|%11")
        .arg(text, font.key(), colour.name(QColor::HexArgb))
        .arg(rect.width())
        .arg(rect.height())
        .arg(place.inside.x())
        .arg(place.inside.y())
        .arg(int(alignment))
        .arg(maxLines)
        .arg(dpr)
        .arg(hints)
        .toUtf8();
}

QImage drawStrip(const StripPlace &place, const QRectF &rect, const QString &text, const QFont &font,
                 const QColor &colour, Qt::Alignment alignment, int maxLines, qreal dpr,
                 QPainter::RenderHints hints)
{
    // With the ratio set, the painter below works in points while the image holds device pixels.
    QImage strip(place.pixels.size(), QImage::Format_ARGB32_Premultiplied);
    strip.setDevicePixelRatio(dpr);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHints(hints);
    painter.setPen(colour);
    TextMeasure::draw(painter, QRectF(place.inside, rect.size()), text, font, alignment, maxLines);
    return strip;
}

QHash<QByteArray, QImage> &stripMemory()
{
    // One cache for the process; no entry is removed in this code.
    static QHash<QByteArray, QImage> strips;
    return strips;
}

} // namespace

void TextStrips::draw(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                      Qt::Alignment alignment, int maxLines)
{
    const QTransform transform = painter.worldTransform();
    // A painter without a device counts as ratio 1.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Only a whole-pixel move keeps the stored pixels where the text itself would fall.
    const bool straight = transform.type() <= QTransform::TxTranslate &&
                          transform.dx() * dpr == std::round(transform.dx() * dpr) &&
                          transform.dy() * dpr == std::round(transform.dy() * dpr);
    if (text.isEmpty() || !straight || rect.isEmpty()) {
        TextMeasure::draw(painter, rect, text, font, alignment, maxLines);
        return;
    }
    const StripPlace place = stripPlaceFor(rect, font, dpr);
    const QColor colour = painter.pen().color();
    // Of the render hints only TextAntialiasing enters the key and the drawing.
    const int hints = int(painter.renderHints() & QPainter::TextAntialiasing);
    const QByteArray key = stripKey(place, rect, text, font, colour, alignment, maxLines, dpr, hints);
    QHash<QByteArray, QImage> &memory = stripMemory();
    auto found = memory.find(key);
    if (found == memory.end()) {
        QImage strip = RenderedStore::read(key);
        // A stored image of another size is redrawn and replaces it.
        if (strip.isNull() || strip.size() != place.pixels.size()) {
            strip = drawStrip(place, rect, text, font, colour, alignment, maxLines, dpr,
                              painter.renderHints() & QPainter::TextAntialiasing);
            RenderedStore::write(key, strip);
        }
        // The ratio is set on the image whichever way it was got, so drawImage below sizes it in
        // points.
        strip.setDevicePixelRatio(dpr);
        found = memory.insert(key, strip);
    }
    // Drawn at the pixel box's corner in points, (6, 1) in the example above; with a whole-pixel
    // move that lands on whole device pixels.
    painter.drawImage(QPointF(place.pixels.topLeft()) / dpr, *found);
}
