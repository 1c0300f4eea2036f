#include "RadioButton.h"

#include "platform/ui/Fonts.h"

#include <QPainter>

RadioButton::RadioButton(const QString &title, QWidget *parent) : Button(parent)
{
    setTitle(title);
    setTitleFont(Fonts::system(Style::fontSize));
    setTitleColor(Qt::black);
    connect(this, &Button::clicked, this, [this] { setChecked(true); });
}

void RadioButton::group(const QList<RadioButton *> &buttons)
{
    for (RadioButton *button : buttons) {
        button->m_group.clear();
        for (RadioButton *other : buttons)
            button->m_group << other;
    }
}

QList<RadioButton *> RadioButton::otherButtons() const
{
    QList<RadioButton *> buttons;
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

void RadioButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin<qreal>(Style::side, height());
    const QRectF circle(Style::ring / 2, (height() - side) / 2 + Style::ring / 2, side - Style::ring,
                        side - Style::ring);
    painter.setPen(QPen(Style::circle, Style::ring));
    painter.setBrush(Qt::white);
    painter.drawEllipse(circle);
    if (isChecked()) {
        const qreal dot = side * Style::dot;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Style::indicator);
        painter.drawEllipse(QRectF(circle.center() - QPointF(dot / 2, dot / 2), QSizeF(dot, dot)));
    }
    painter.setPen(currentTitleColor());
    painter.setFont(titleFont());
    const QRectF text(side + Style::titleGap, 0, width() - side - Style::titleGap, height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, currentTitle());
}
