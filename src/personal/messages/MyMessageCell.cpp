/*
 * Builds and lays out a hub row on top of MessageRowCell: five labels inside the container, with
 * setIconType switching between the plain second line and the tag-plus-text pair. The constructor
 * ends with setIconType(Plain), so a new cell starts in the plain state with the badge hidden.
 * Callers then set the texts, the kind and the badge visibility. layoutContentView places every
 * label at fixed style offsets, whether or not it is visible.
 */
#include "MyMessageCell.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"

namespace {
// Shared setup for every label here. Each one uses the system font at the given size.
Label *messageCellLabel(QWidget *parent, qreal size, const QColor &color)
{
    auto *label = new Label(parent);
    label->setFont(Fonts::system(size));
    label->setTextColor(color);
    return label;
}
} // namespace

MyMessageCell::MyMessageCell(const QString &reuseIdentifier, QWidget *parent)
    : MessageRowCell(reuseIdentifier, parent)
{
    m_titleName = messageCellLabel(container(), Style::fontSize, Style::title);
    m_text = messageCellLabel(container(), Style::fontSize, Style::title);
    m_iconTitle = messageCellLabel(container(), Style::smallFontSize, Qt::white);
    m_iconTitle->setText(Style::tag);
    m_iconTitle->setTextAlignment(Qt::AlignCenter);
    m_iconTitle->setBackgroundColor(Style::tagBackground);
    m_iconText = messageCellLabel(container(), Style::fontSize, Style::title);
    m_newLabel = messageCellLabel(container(), Style::smallFontSize, Qt::white);
    m_newLabel->setText(Style::badgeText);
    m_newLabel->setTextAlignment(Qt::AlignCenter);
    m_newLabel->setBackgroundColor(Style::badge);
    m_newLabel->setCornerRadius(Style::badgeRadius);
    m_newLabel->hide();
    setIconType(Plain);
}

// Only toggles visibility: hidden labels keep their geometry and text, so a reused cell switched
// back shows whatever text that label last held.
void MyMessageCell::setIconType(int type)
{
    m_iconType = type;
    const bool official = type == Official;
    m_text->setVisible(!official);
    m_iconTitle->setVisible(official);
    m_iconText->setVisible(official);
    m_titleName->setTextColor(Style::title);
}

void MyMessageCell::layoutContentView()
{
    MessageRowCell::layoutContentView();
    const qreal W = contentView()->width();
    // Half of the 70-point row is 35. The title spans y 10 to 35, and the second line starts at 35
    // and is 25 high, ending at 60.
    const qreal half = Style::rowHeight / 2;
    m_titleName->setGeometry(
        QRectF(Style::textLeft, Style::inset, W - Style::textLeft, half - Style::inset).toRect());
    m_text->setGeometry(
        QRectF(Style::textLeft, half, W - Style::textLeft - Style::inset, Style::lineHeight).toRect());
    m_iconTitle->setGeometry(QRectF(QPointF(Style::textLeft, Style::tagTop), Style::tagSize).toRect());
    // 70 + 25 + 10 = 105, so the official text starts one inset to the right of the 25-wide tag.
    const qreal iconTextLeft = Style::textLeft + Style::tagSize.width() + Style::inset;
    m_iconText->setGeometry(
        QRectF(iconTextLeft, half, W - iconTextLeft - Style::inset, Style::lineHeight).toRect());
    // The 30 by 20 badge sits at the right inset and is centred vertically: (70 - 20) / 2 = 25.
    m_newLabel->setGeometry(QRectF(W - Style::inset - Style::badgeSize.width(),
                                   (Style::rowHeight - Style::badgeSize.height()) / 2,
                                   Style::badgeSize.width(), Style::badgeSize.height())
                                .toRect());
}
