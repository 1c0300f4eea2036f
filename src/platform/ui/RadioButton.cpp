/*
 * Builds a radio button on top of Button, where a click checks it and checking it clears every
 * other live member of its group. group() gives each listed button the same list of QPointers,
 * itself included, so a destroyed member drops out of otherButtons() and setChecked() without any
 * bookkeeping. Painting draws the ring, then the dot while the button is selected, then the title
 * in titleRect().
 */
#include "RadioButton.h"

#include "platform/ui/Fonts.h"

#include <QPainter>

RadioButton::RadioButton(const QString &title, QWidget *parent) : Button(parent)
{
    setTitle(title);
    setTitleFont(Fonts::system(Style::fontSize));
    setTitleColor(Qt::black);
    // A click on a button that is already checked leaves it checked, so only checking another
    // member of the group clears it.
    connect(this, &Button::clicked, this, [this] { setChecked(true); });
}

void RadioButton::group(const QList<RadioButton *> &buttons)
{
    for (RadioButton *button : buttons) {
        // Clearing first means regrouping replaces the button's list rather than adding to it.
        button->m_group.clear();
        for (RadioButton *other : buttons)
            button->m_group << other;
    }
}

QList<RadioButton *> RadioButton::otherButtons() const
{
    QList<RadioButton *> buttons;
    // The result includes this button itself whenever it is in its own group.
    for (const QPointer<RadioButton> &button : m_group) {
        if (button)
            buttons << button;
    }
    return buttons;
}

void RadioButton::setChecked(bool checked)
{
    if (checked) {
        for (const QPointer<RadioButton> &other : m_group) {
            if (other && other != this)
                other->setSelected(false);
        }
    }
    setSelected(checked);
}

void RadioButton::setIndicatorSide(qreal side)
{
    m_side = side;
    update();
}

void RadioButton::setCircleColor(const QColor &color)
{
    m_circle = color;
    update();
}

void RadioButton::setIndicatorColor(const QColor &color)
{
    m_indicator = color;
    update();
}

QRectF RadioButton::titleRect() const
{
    // The circle never grows past the widget height: with side 25 in a 20-high button the circle
    // is 20 wide and the title starts at 26.
    const qreal side = qMin<qreal>(m_side, height());
    return QRectF(side + Style::titleGap, 0, width() - side - Style::titleGap, height());
}

void RadioButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin<qreal>(m_side, height());
    // Inset by half the ring width so the 1.5-point stroke stays inside the side square, which is
    // centred vertically.
    const QRectF circle(Style::ring / 2, (height() - side) / 2 + Style::ring / 2, side - Style::ring,
                        side - Style::ring);
    painter.setPen(QPen(m_circle, Style::ring));
    painter.setBrush(Qt::white);
    painter.drawEllipse(circle);
    if (isChecked()) {
        // Taken as a fraction of the side: side 25 gives a 12.5-point dot centred in the ring.
        const qreal dot = side * Style::dot;
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_indicator);
        painter.drawEllipse(QRectF(circle.center() - QPointF(dot / 2, dot / 2), QSizeF(dot, dot)));
    }
    painter.setPen(currentTitleColor());
    painter.setFont(titleFont());
    // A one-line title is drawn without word wrapping.
    const int wrap = titleNumberOfLines() == 1 ? 0 : int(Qt::TextWordWrap);
    painter.drawText(titleRect(), int(Qt::AlignLeft | Qt::AlignVCenter) | wrap, currentTitle());
}
