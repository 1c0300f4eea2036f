/*
 * Breaks text into lines once with QTextLayout and uses that same result to measure, to draw at
 * once, and to keep shaped glyphs for later repaints. layoutLines returns the kept line strings,
 * their widths, the line spacing and the ascent. size() reads only the widths and the line count.
 * draw() and Prepared::prepare() both pass the lines through placeLines, which gives each line its
 * baseline inside the rectangle. Prepared keeps its arguments, so a caller tests matches() and
 * calls prepare() only on a miss, then draw().
 */
#include "TextMeasure.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// texts and widths run in parallel, one entry per kept line; for empty source all stay empty and
// lineHeight and ascent stay 0.
struct Lines
{
    QList<QString> texts; // the kept lines, the last one elided when text is left over
    // Each line's natural width, capped at the layout width; for an elided line, the advance of
    // the elided string.
    QList<qreal> widths;
    qreal lineHeight = 0;
    qreal ascent = 0;
};

Lines layoutLines(const QString &source, const QFont &font, qreal width, qreal maxHeight, int maxLines)
{
    Lines result;
    // No text takes no room; asking the metrics first would load the font's face for nothing.
    if (source.isEmpty())
        return result;
    const QFontMetricsF metrics(font);
    result.lineHeight = metrics.lineSpacing();
    result.ascent = metrics.ascent();
    QString text = source;
    // Newlines become Unicode line separators, at which QTextLayout breaks a line inside the one
    // paragraph.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // The 0.001 absorbs rounding, so a height of exactly n spacings keeps n lines: spacing 20 and
    // height 60 give floor(60.001/20) = 3. A height of 10 gives 0, raised to 1, so one line is
    // always allowed.
    int fitByHeight = std::max(1, int(std::floor((maxHeight + 0.001) / result.lineHeight)));
    // maxLines of 0 or less leaves the height alone as the bound; maxLines 2 against fitByHeight 3
    // keeps 2.
    int limit = maxLines > 0 ? std::min(maxLines, fitByHeight) : fitByHeight;
    QList<QTextLine> lines;
    // Every line is laid out, not just the first limit, so lines.size() > kept tells below that
    // text is left over.
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lines.append(line);
    }
    layout.endLayout();

    const int kept = std::min<int>(limit, lines.size());
    for (int i = 0; i < kept; ++i) {
        const QTextLine &line = lines[i];
        QString piece = text.mid(line.textStart(), line.textLength());
        while (!piece.isEmpty() && (piece.back() == QChar::LineSeparator || piece.back().isSpace()))
            piece.chop(1);
        qreal w = line.naturalTextWidth();
        // Only the last kept line is elided, and only when more lines follow it.
        if (i == kept - 1 && kept < lines.size() &&
            !text.mid(line.textStart() + line.textLength()).trimmed().isEmpty()) {
            // Left-over text: end the last kept line in an ellipsis, as the toolkit truncates. Only
            // line breaks and spaces left over (a title ending in "\n") are no text: no ellipsis.
            QString rest = text.mid(line.textStart());
            // All remaining text goes in flattened to one line, so elidedText keeps as much as the
            // width allows before the ellipsis.
            rest.replace(QChar::LineSeparator, QLatin1Char(' '));
            piece = metrics.elidedText(rest, Qt::ElideRight, width);
            w = metrics.horizontalAdvance(piece);
        }
        result.texts.append(piece);
        result.widths.append(std::min(w, width));
    }
    return result;
}

} // namespace

// Width is the widest kept line and height the line count times spacing, both rounded up: widths
// 40.2 and 55.7 with spacing 17.5 give 56 × 35. Empty text gives 0 × 0.
QSizeF TextMeasure::size(const QString &text, const QFont &font, QSizeF maxSize, int maxLines)
{
    const Lines lines = layoutLines(text, font, maxSize.width(), maxSize.height(), maxLines);
    qreal width = 0;
    for (qreal w : lines.widths)
        width = std::max(width, w);
    return QSizeF(std::ceil(width), std::ceil(lines.texts.size() * lines.lineHeight));
}

namespace {

// Where each kept line's baseline starts inside rect.
template <class Visit>
void placeLines(const Lines &lines, const QRectF &rect, Qt::Alignment alignment, Visit visit)
{
    // Vertical centring is the default; AlignTop or AlignBottom overrides it. Rect top 0, height
    // 100 and a 40-high block give y = 30. Each baseline is the line's top plus the ascent.
    const qreal blockHeight = lines.texts.size() * lines.lineHeight;
    qreal y = rect.top() + (rect.height() - blockHeight) / 2;
    if (alignment & Qt::AlignTop)
        y = rect.top();
    else if (alignment & Qt::AlignBottom)
        y = rect.bottom() - blockHeight;
    for (int i = 0; i < lines.texts.size(); ++i) {
        qreal x = rect.left();
        if (alignment & Qt::AlignHCenter)
            x += (rect.width() - lines.widths[i]) / 2;
        else if (alignment & Qt::AlignRight)
            x += rect.width() - lines.widths[i];
        visit(lines.texts[i], QPointF(x, y + lines.ascent));
        y += lines.lineHeight;
    }
}

} // namespace

void TextMeasure::draw(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                       Qt::Alignment alignment, int maxLines)
{
    const Lines lines = layoutLines(text, font, rect.width(), rect.height(), maxLines);
    // Nothing to draw leaves the painter untouched.
    if (lines.texts.isEmpty())
        return;
    // The painter's own font is restored afterwards for the caller.
    painter.save();
    painter.setFont(font);
    placeLines(lines, rect, alignment, [&painter](const QString &line, const QPointF &baseline) {
        painter.drawText(baseline, line);
    });
    painter.restore();
}

// m_valid is false for a new or cleared Prepared, so it never matches, not even for empty text.
bool TextMeasure::Prepared::matches(const QRectF &rect, const QString &text, const QFont &font,
                                    Qt::Alignment alignment, int maxLines) const
{
    return m_valid && m_rect == rect && m_alignment == alignment && m_maxLines == maxLines &&
           m_text == text && m_font == font;
}

void TextMeasure::Prepared::prepare(const QRectF &rect, const QString &text, const QFont &font,
                                    Qt::Alignment alignment, int maxLines)
{
    // The arguments are kept first for matches(), then the runs are rebuilt from scratch.
    m_valid = true;
    m_rect = rect;
    m_text = text;
    m_font = font;
    m_alignment = alignment;
    m_maxLines = maxLines;
    m_runs.clear();
    const Lines lines = layoutLines(text, font, rect.width(), rect.height(), maxLines);
    placeLines(lines, rect, alignment, [this, &font](const QString &line, const QPointF &baseline) {
        // Shaped as drawing the line as one string shapes it; the runs' positions hang from the
        // line's own ascent, which fallback faces may raise above the font's.
        QTextLayout layout(line, font);
        layout.beginLayout();
        QTextLine shaped = layout.createLine();
        layout.endLayout();
        if (!shaped.isValid())
            return;
        // Glyph positions are relative to the layout's top, so the line's top sits at baseline
        // minus its ascent: baseline y 50 and ascent 14 put the origin at y 36.
        const QPointF origin(baseline.x(), baseline.y() - shaped.ascent());
        for (const QGlyphRun &run : layout.glyphRuns())
            m_runs.append({origin, run});
    });
}

// Nothing is laid out here; each run keeps the glyphs and font from prepare().
void TextMeasure::Prepared::draw(QPainter &painter) const
{
    for (const Run &run : m_runs)
        painter.drawGlyphRun(run.origin, run.glyphs);
}
