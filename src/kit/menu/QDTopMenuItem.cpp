/*
 * Draws a menu title whose look follows a rate from 0 (normal) to 1 (selected): the colour is
 * blended channel by channel and the text is scaled about its centre. setSelected animates the
 * rate towards its target. setRate and the WithoutAnimation calls stop any running animation and
 * jump straight to the value. A left release inside the title tells the delegate.
 */
#include "QDTopMenuItem.h"

#include "platform/ui/Animations.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {
// Linear mix: from 0.2 to 1.0 at rate 0.5 gives 0.6.
qreal blend(qreal from, qreal to, qreal rate)
{
    return from + (to - from) * rate;
}
} // namespace

QDTopMenuItem::QDTopMenuItem(QWidget *parent) : Label(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, false); // titles take taps
}

void QDTopMenuItem::setNormalColor(const QColor &color)
{
    // An invalid colour falls back to black, and the current rate is reapplied at once.
    m_normalColor = color.isValid() ? color : QColor(Qt::black);
    applyRate(m_rate);
}

void QDTopMenuItem::setSelectedColor(const QColor &color)
{
    m_selectedColor = color.isValid() ? color : QColor(Qt::black);
    applyRate(m_rate);
}

void QDTopMenuItem::setNormalSize(qreal size)
{
    m_normalSize = size;
    update();
}

void QDTopMenuItem::setSelectedSize(qreal size)
{
    m_selectedSize = size;
    update();
}

// Runs from normal/selected at rate 0 to 1 at rate 1. With sizes 14 and 18, the ratio is 0.778 and
// rate 0.5 gives 0.889. A non-positive selected size gives 1.
qreal QDTopMenuItem::scale() const
{
    if (m_selectedSize <= 0)
        return 1;
    const qreal ratio = m_normalSize / m_selectedSize;
    return ratio + (1 - ratio) * m_rate;
}

void QDTopMenuItem::applyRate(qreal rate)
{
    m_rate = rate;
    setTextColor(QColor::fromRgbF(float(blend(m_normalColor.redF(), m_selectedColor.redF(), rate)),
                                  float(blend(m_normalColor.greenF(), m_selectedColor.greenF(), rate)),
                                  float(blend(m_normalColor.blueF(), m_selectedColor.blueF(), rate)),
                                  float(blend(m_normalColor.alphaF(), m_selectedColor.alphaF(), rate))));
    update();
}

void QDTopMenuItem::stopAnimation()
{
    if (m_animation)
        m_animation->stop();
}

void QDTopMenuItem::setRate(qreal rate)
{
    // Stopped first so a running animation cannot overwrite the rate on its next frame.
    stopAnimation();
    applyRate(rate);
}

void QDTopMenuItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    stopAnimation();
    m_animationTarget = selected ? 1 : 0;
    // Starts from the current rate, so a reversal mid-fade continues from where it was.
    m_animation = Animations::value(this, m_rate, m_animationTarget, selectDuration,
                                    [this](const QVariant &value) { applyRate(value.toReal()); });
    Animations::run(m_animation);
}

void QDTopMenuItem::selectedItemWithoutAnimation()
{
    setRate(1);
    // Set after setRate, which leaves m_selected alone, so a later setSelected(true) does nothing.
    m_selected = true;
}

void QDTopMenuItem::deselectedItemWithoutAnimation()
{
    m_selected = false;
    if (m_animation && m_animationTarget == 0)
        return; // already fading to normal: let the fade finish
    setRate(0);
}

void QDTopMenuItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    box().paint(painter, rect());
    if (text().isEmpty())
        return;
    const QPointF centre = QRectF(rect()).center();
    const qreal s = scale();
    painter.translate(centre);
    painter.scale(s, s);
    painter.translate(-centre);
    drawTextInRect(painter, QRectF(rect()));
}

void QDTopMenuItem::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press is what makes the release arrive here.
    event->accept();
}

void QDTopMenuItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (QDTopMenuItemDelegate *receiver = m_delegate.get())
        receiver->didPressedMenuItem(this);
}
