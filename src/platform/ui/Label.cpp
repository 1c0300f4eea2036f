/*
 * Implements the label declared in Label.h. Each setter stores its value and repaints; setters
 * that can change the text's size also call updateGeometry. Sizing asks TextMeasure, and painting
 * draws the box first, then the text through a cached layout.
 */
#include "Label.h"

#include "Fonts.h"
#include "TextMeasure.h"

#include <QPainter>

#include <cmath>

Label::Label(QWidget *parent) : QWidget(parent), m_font(Fonts::system(17))
{
    setAttribute(Qt::WA_TransparentForMouseEvents); // labels take no touches, as in the toolkit
}

Label::Label(const QString &text, QWidget *parent) : Label(parent)
{
    m_text = text;
}

void Label::setText(const QString &text)
{
    // Setting the same text returns early, so no relayout or repaint happens.
    if (m_text == text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

void Label::setFont(const QFont &font)
{
    m_font = font;
    updateGeometry();
    update();
}

void Label::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

void Label::setTextAlignment(Qt::Alignment alignment)
{
    // Only the horizontal bits are kept: AlignRight | AlignTop is stored as AlignRight.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void Label::setNumberOfLines(int lines)
{
    // A negative count becomes 0, which wraps over as many lines as fit.
    m_lines = std::max(0, lines);
    updateGeometry();
    update();
}

void Label::setBox(const BoxStyle &box)
{
    m_box = box;
    update();
}

void Label::setBackgroundColor(const QColor &color)
{
    m_box.background = color;
    update();
}

void Label::setCornerRadius(qreal radius)
{
    m_box.cornerRadius = radius;
    update();
}

void Label::setBorder(qreal width, const QColor &color)
{
    m_box.borderWidth = width;
    m_box.borderColor = color;
    update();
}

QSizeF Label::sizeThatFits(QSizeF size) const
{
    // A zero or negative dimension means unbounded, so sizeThatFits(QSizeF(200, 0)) wraps at 200
    // with no height limit.
    const qreal width = size.width() > 0 ? size.width() : TextMeasure::unbounded;
    const qreal height = size.height() > 0 ? size.height() : TextMeasure::unbounded;
    return TextMeasure::size(m_text, m_font, QSizeF(width, height), m_lines);
}

QSizeF Label::intrinsicContentSize() const
{
    return TextMeasure::size(m_text, m_font, QSizeF(TextMeasure::unbounded, TextMeasure::unbounded), m_lines);
}

void Label::sizeToFit()
{
    // A one-line label takes its natural width; any other count keeps the current width and fits
    // the height to the wrapped text.
    const QSizeF s = m_lines == 1 ? intrinsicContentSize() : sizeThatFits(QSizeF(width(), 0));
    // Rounded up so the text is never clipped: 10.2 by 20.6 becomes 11 by 21.
    resize(int(std::ceil(s.width())), int(std::ceil(s.height())));
}

QSize Label::sizeHint() const
{
    const QSizeF s = intrinsicContentSize();
    return QSize(int(std::ceil(s.width())), int(std::ceil(s.height())));
}

void Label::drawTextInRect(QPainter &painter, const QRectF &rect)
{
    painter.setPen(m_textColor);
    // The layout is prepared again only when the rect, text, font, alignment or line count differs
    // from the last draw.
    if (!m_drawn.matches(rect, m_text, m_font, m_alignment, m_lines))
        m_drawn.prepare(rect, m_text, m_font, m_alignment, m_lines);
    m_drawn.draw(painter);
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_box.paint(painter, rect());
    if (!m_text.isEmpty())
        drawTextInRect(painter, QRectF(rect()));
}
