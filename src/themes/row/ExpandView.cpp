/*
 * Builds a bar of three tap-sensitive icon buttons side by side, shows the ones its type calls
 * for, and forwards each tap to the delegate as the button's tag. The button width comes from the
 * frame's width once, in the constructor, and later resizes only stretch the buttons to the new
 * height.
 */
#include "ExpandView.h"

#include "kit/ui/IconButtonView.h"
#include "kit/ui/MyTapGesture.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace {

// The share of the bar that one button takes. A 300-wide bar gives 100 for type 0, 300 for type 1
// and 150 for type 2; an unknown type gives 0, which leaves every button zero-wide.
qreal widthFor(qreal barWidth, int type)
{
    switch (type) {
    case 0:
        return barWidth / 3;
    case 1:
        return barWidth;
    case 2:
        return barWidth / 2;
    default:
        return 0;
    }
}

void setIcon(IconButtonView *button, const QString &glyph, const QString &text)
{
    button->lbl_icon()->setText(glyph);
    button->lbl_iconName()->setText(text);
}

void setColor(IconButtonView *button, const QColor &color)
{
    button->lbl_icon()->setTextColor(color);
    button->lbl_iconName()->setTextColor(color);
}

} // namespace

ExpandView::ExpandView(const QRect &frame, int expandType, QWidget *parent)
    : BoxView(parent), m_expandType(expandType), m_buttonWidth(widthFor(frame.width(), expandType))
{
    setGeometry(frame);
    m_left = makeButton(leftTag);
    m_center = makeButton(centerTag);
    m_right = makeButton(rightTag);
    placeButtons();
    // All three buttons exist for every type and visibility alone decides which ones show, so the
    // icon and colour setters still act on hidden buttons.
    m_left->setVisible(expandType == 0 || expandType == 1 || expandType == 2);
    m_center->setVisible(expandType == 0 || expandType == 2);
    m_right->setVisible(expandType == 0);
    View::setUserInteractionEnabled(this, true);
}

IconButtonView *ExpandView::makeButton(int tag)
{
    auto *button = new IconButtonView(QRect(0, 0, 0, 0), this);
    auto *tap = new MyTapGesture(button);
    tap->setTag(tag);
    // The tag set at creation travels with the recognizer, so one lambda serves all three buttons;
    // with no delegate set, the tap is dropped.
    connect(tap, &GestureRecognizer::triggered, this, [this](GestureRecognizer *recognizer) {
        if (ExpandViewDelegate *delegate = m_delegate.get())
            delegate->clickExpandButton(recognizer->tag());
    });
    return button;
}

// Each button keeps the width taken at creation and follows only the bar's height.
void ExpandView::placeButtons()
{
    const qreal h = height();
    m_left->setGeometry(QRectF(0, 0, m_buttonWidth, h).toRect());
    m_center->setGeometry(QRectF(m_buttonWidth, 0, m_buttonWidth, h).toRect());
    m_right->setGeometry(QRectF(m_buttonWidth * 2, 0, m_buttonWidth, h).toRect());
}

void ExpandView::resizeEvent(QResizeEvent *event)
{
    BoxView::resizeEvent(event);
    placeButtons();
}

void ExpandView::setLeftIcon(const QString &glyph, const QString &text)
{
    setIcon(m_left, glyph, text);
}

void ExpandView::setCenterIcon(const QString &glyph, const QString &text)
{
    setIcon(m_center, glyph, text);
}

void ExpandView::setRightIcon(const QString &glyph, const QString &text)
{
    setIcon(m_right, glyph, text);
}

void ExpandView::setLeftIconColor(const QColor &color)
{
    setColor(m_left, color);
}

void ExpandView::setCenterIconColor(const QColor &color)
{
    setColor(m_center, color);
}

void ExpandView::setRightIconColor(const QColor &color)
{
    setColor(m_right, color);
}
