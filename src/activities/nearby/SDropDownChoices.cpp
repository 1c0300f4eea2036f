/*
 * Builds a panel of three full-width coloured buttons and routes their clicks to a delegate.
 * buildRows splits the widget's current height among the rows, so the frame must be set before it
 * runs. Each row comes from foundWithButtonY, which tags the button and connects it to
 * buttonAction. buttonAction then picks the delegate method from that tag, and row finds a button
 * again by the same tag.
 */
#include "SDropDownChoices.h"

#include "NearbyStyle.h"

#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"

#include <QPainter>

SDropDownChoices::SDropDownChoices(QWidget *parent) : QWidget(parent)
{
    // Only the rows paint; the space around and between them stays see-through.
    setAttribute(Qt::WA_TranslucentBackground);
}

Button *SDropDownChoices::foundWithButtonY(qreal y, qreal height, const QString &icon, const QString &name,
                                           const QColor &bgColor, int buttonTag)
{
    auto *button = new Button(this);
    // Each row is inset by panelRowInset on both sides, so its width shrinks by twice that.
    button->setGeometry(int(NearbyStyle::panelRowInset), int(y),
                        int(width() - 2 * NearbyStyle::panelRowInset), int(height));
    button->setCornerRadius(NearbyStyle::panelRowRadius);
    button->setTitle(name);
    button->setTitleFont(Fonts::system(NearbyStyle::panelFontSize));
    button->setTitleColor(Qt::white);
    button->setBackgroundColor(bgColor);
    const QPixmap glyph = fontToImage(icon);
    button->setImage(glyph);
    // The same glyph is given for the highlighted state so the icon does not change while the row
    // is pressed.
    button->setImage(glyph, Button::Highlighted);
    button->setImageEdgeInsets(QMarginsF(NearbyStyle::panelGlyphShift, 0, 0, 0));
    button->setTag(buttonTag);
    connect(button, &Button::clicked, this, &SDropDownChoices::buttonAction);
    return button;
}

void SDropDownChoices::buildRows()
{
    // Worked example: height 180 and a gap of 10 give h = (180 - 40) / 3 ≈ 46.7, so rows start at
    // 0, 56.7 and 113.3, and the last ends at 160 with 20 left below it.
    const qreal h = (height() - 2 * 2 * NearbyStyle::panelRowGap) / 3;
    foundWithButtonY(0, h, QStringLiteral("‡"), QStringLiteral("只看女生"), NearbyStyle::girlsRow, girlsTag);
    foundWithButtonY(h + NearbyStyle::panelRowGap, h, QStringLiteral("·"), QStringLiteral("只看男生"),
                     NearbyStyle::boysRow, boysTag);
    foundWithButtonY(2 * (h + NearbyStyle::panelRowGap), h, QStringLiteral("˙"), QStringLiteral("查看全部"),
                     NearbyStyle::allRow, allTag);
}

QPixmap SDropDownChoices::fontToImage(const QString &glyph)
{
    // The picture is a transparent square panelGlyphSide wide, with the glyph drawn centred in
    // white in the icon font.
    const int side = int(NearbyStyle::panelGlyphSide);
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(Fonts::icon(NearbyStyle::panelGlyphSize));
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, glyph);
    return picture;
}

Button *SDropDownChoices::row(int tag) const
{
    // Returns the first child button carrying the tag, or nullptr before buildRows has run.
    for (Button *button : findChildren<Button *>())
        if (button->tag() == tag)
            return button;
    return nullptr;
}

void SDropDownChoices::buttonAction(Button *sender)
{
    // The delegate is not owned; with none set, clicks are dropped.
    if (!m_delegate)
        return;
    if (sender->tag() == girlsTag)
        m_delegate->lookGirlAction(sender);
    else if (sender->tag() == boysTag)
        m_delegate->lookBoyAction(sender);
    else
        m_delegate->lookGirlAndBoyButton(sender);
}
