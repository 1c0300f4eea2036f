#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTextOption>

class QPainter;

// Text measuring and drawing on one line-breaking engine, so a label wraps exactly where its
// measured size says it does. Lines break at words (and anywhere inside long CJK runs), line
// height includes the font's leading.
class TextMeasure
{
public:
    // The size the text takes inside maxSize (width bounds the lines; height and maxLines, 0 for
    // any number, bound how many are kept). Widths are the widest line's natural width.
    static QSizeF size(const QString &text, const QFont &font, QSizeF maxSize, int maxLines = 0);
    // Draws the text inside rect, lines cut as size() cuts them (the last kept line ending in an
    // ellipsis when text is left over), aligned horizontally by alignment and centred vertically.
    static void draw(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                     Qt::Alignment alignment, int maxLines = 0);
    // A height that means "unbounded".
    static constexpr qreal unbounded = 1.0e7;

    // One text laid out and shaped for one rectangle, as draw() would, kept to be drawn again:
    // a view that repaints unchanged text then skips line breaking and shaping.
    class Prepared
    {
    public:
        // True when the text was prepared for exactly these arguments.
        bool matches(const QRectF &rect, const QString &text, const QFont &font, Qt::Alignment alignment,
                     int maxLines) const;
        void prepare(const QRectF &rect, const QString &text, const QFont &font, Qt::Alignment alignment,
                     int maxLines);
        // Draws what draw() draws for the prepared arguments, in the painter's pen.
        void draw(QPainter &painter) const;
        void clear() { *this = Prepared(); }

    private:
        bool m_valid = false;
        QRectF m_rect;
        QString m_text;
        QFont m_font;
        Qt::Alignment m_alignment;
        int m_maxLines = 0;
        struct Run
        {
            QPointF origin;
            QGlyphRun glyphs;
        };
        QList<Run> m_runs;
    };
};
