#pragma once

#include "BoxView.h"
#include "TextMeasure.h"

#include <QFont>

// The toolkit's label: one text in one font and colour, drawn in its bounds, vertically centred;
// numberOfLines 1 (default) cuts with an ellipsis, 0 wraps over as many lines as fit.
class Label : public QWidget
{
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);
    explicit Label(const QString &text, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    // Horizontal alignment (left, centre, right); vertical is always centred.
    Qt::Alignment textAlignment() const { return m_alignment; }
    void setTextAlignment(Qt::Alignment alignment);
    int numberOfLines() const { return m_lines; }
    void setNumberOfLines(int lines);

    const BoxStyle &box() const { return m_box; }
    void setBox(const BoxStyle &box);
    void setBackgroundColor(const QColor &color);
    void setCornerRadius(qreal radius);
    void setBorder(qreal width, const QColor &color);

    // The size the text needs within size (its width bounds the lines).
    virtual QSizeF sizeThatFits(QSizeF size) const;
    // The natural size: the text on unbounded width (wrapped only by explicit line breaks).
    virtual QSizeF intrinsicContentSize() const;
    void sizeToFit();
    QSize sizeHint() const override;

protected:
    // Draws the text inside rect (the bounds by default); subclasses move or shrink it.
    virtual void drawTextInRect(QPainter &painter, const QRectF &rect);
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QFont m_font;
    QColor m_textColor = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    int m_lines = 1;
    BoxStyle m_box;
    // The text as last drawn: list rows repaint the same labels on every scroll step.
    TextMeasure::Prepared m_drawn;
};
