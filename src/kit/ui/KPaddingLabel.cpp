/*
 * A label whose natural size and text rectangle both take its inner margins into account, so text
 * never draws into them.
 */
#include "KPaddingLabel.h"

void KPaddingLabel::setEdgeInsets(const EdgeInsets &insets)
{
    m_insets = insets;
    // updateGeometry() lets layouts ask again for the grown natural size; update() redraws the
    // text in its new rectangle.
    updateGeometry();
    update();
}

QSizeF KPaddingLabel::intrinsicContentSize() const
{
    const QSizeF plain = Label::intrinsicContentSize();
    return QSizeF(plain.width() + m_insets.left + m_insets.right,
                  plain.height() + m_insets.top + m_insets.bottom);
}

void KPaddingLabel::drawTextInRect(QPainter &painter, const QRectF &rect)
{
    Label::drawTextInRect(painter, QRectF(rect.x() + m_insets.left, rect.y() + m_insets.top,
                                          rect.width() - (m_insets.left + m_insets.right),
                                          rect.height() - (m_insets.top + m_insets.bottom)));
}
