/*
 * Lays out pairs of labels inside a white button. The proportion setter stores four layout values
 * and appends a new left/right label pair that copies them, and layout() places every pair from
 * its own copy on each resize. The font setter and the label accessors reach only the last pair,
 * so they need the setter to have run first.
 */
#include "QDLeftRightStrButton.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"

QDLeftRightStrButton::QDLeftRightStrButton(QWidget *parent) : Button(parent)
{
    setBackgroundColor(Qt::white);
}

void QDLeftRightStrButton::setLeftWidthProportion(double left, double right, double lSpacing, double rSpacing)
{
    leftProportion = left;
    rightProportion = right;
    leftSpacing = lSpacing;
    rightSpacing = rSpacing;
    createQDLeftRightStrView();
}

void QDLeftRightStrButton::createQDLeftRightStrView()
{
    // Each pair keeps the values current at this call, so changing the public fields later moves
    // no existing label.
    Pair pair{new Label(this), new Label(this), leftProportion, rightProportion, leftSpacing, rightSpacing};
    pair.left->setFont(Fonts::system(Style::fontSize));
    pair.left->setTextColor(Style::leftText);
    pair.right->setFont(Fonts::icon(Style::fontSize));
    pair.right->setTextColor(Style::rightText);
    pair.left->show();
    pair.right->show();
    m_pairs.append(pair);
    layout();
}

void QDLeftRightStrButton::setLeftLableFont(qreal leftSize, qreal rightSize, bool leftIsBold)
{
    if (m_pairs.isEmpty())
        return;
    leftLable()->setFont(leftIsBold ? Fonts::boldSystem(leftSize) : Fonts::system(leftSize));
    rightLable()->setFont(Fonts::icon(rightSize));
}

void QDLeftRightStrButton::layout()
{
    const qreal w = width(), h = height();
    for (const Pair &pair : std::as_const(m_pairs)) {
        // The right label starts at the left label's right edge, w * leftProportion: with w 300,
        // leftProportion 0.5 and leftSpacing 10, the left label spans 10 to 150 and the right one
        // starts at 150.
        const QRectF left(pair.leftSpacing, 0, w * pair.leftProportion - pair.leftSpacing, h);
        pair.left->setGeometry(left.toRect());
        pair.right->setGeometry(
            QRectF(left.right(), 0, w * pair.rightProportion - pair.rightSpacing, h).toRect());
    }
}

void QDLeftRightStrButton::resizeEvent(QResizeEvent *event)
{
    Button::resizeEvent(event);
    layout();
}
