/*
 * Makes a rating tab's title, number and underline labels once, lays them out again on every
 * resize, and recolours all three together when the selection changes.
 */
#include "pingFenButton.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

pingFenButton::pingFenButton(QWidget *parent) : Button(parent)
{
    View::setUserInteractionEnabled(this, true);
    setBackgroundColor(Qt::white);
    createPingFenBurron();
}

void pingFenButton::createPingFenBurron()
{
    m_title = new Label(this);
    m_number = new Label(this);
    for (Label *label : {m_title, m_number}) {
        label->setFont(Fonts::system(13));
        label->setTextAlignment(Qt::AlignHCenter);
        label->setTextColor(tabGrey);
    }
    m_line = new Label(this);
    m_line->setBackgroundColor(tabGrey);
}

void pingFenButton::resizeEvent(QResizeEvent *event)
{
    Button::resizeEvent(event);
    const qreal w = width();
    const qreal h = height();
    // Half the height less the top inset. For a 50-high tab each line is 20 high, with the title
    // at 5, the number at 25 and the underline at 49.
    const qreal lineHeight = h * 0.5 - 5;
    m_title->setGeometry(QRectF(0, 5, w, lineHeight).toRect());
    m_number->setGeometry(QRectF(0, 5 + lineHeight, w, lineHeight).toRect());
    m_line->setGeometry(QRectF(0, h - 1, w, 1).toRect());
}

void pingFenButton::changeColor(bool selected)
{
    const QColor colour = selected ? tabSelected : tabGrey;
    m_title->setTextColor(colour);
    m_number->setTextColor(colour);
    m_line->setBackgroundColor(colour);
}
