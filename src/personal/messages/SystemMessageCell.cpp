/*
 * Lays out a system-notice row inside the base cell's container. The title takes the upper half of
 * the fixed row height. The date starts at the midpoint, one line tall and right-aligned. Both
 * labels span from textLeft to the right inset.
 */
#include "SystemMessageCell.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"

SystemMessageCell::SystemMessageCell(const QString &reuseIdentifier, QWidget *parent)
    : MessageRowCell(reuseIdentifier, parent)
{
    m_text = new Label(container());
    m_text->setFont(Fonts::system(Style::titleFontSize));
    m_time = new Label(container());
    m_time->setFont(Fonts::system(Style::timeFontSize));
    m_time->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void SystemMessageCell::layoutContentView()
{
    MessageRowCell::layoutContentView();
    // The title runs from inset down to the midpoint (half minus inset tall). The date begins
    // exactly at the midpoint.
    const qreal half = Style::rowHeight / 2;
    const qreal textWidth = contentView()->width() - Style::textLeft - Style::inset;
    m_text->setGeometry(QRectF(Style::textLeft, Style::inset, textWidth, half - Style::inset).toRect());
    m_time->setGeometry(QRectF(Style::textLeft, half, textWidth, Style::lineHeight).toRect());
}
