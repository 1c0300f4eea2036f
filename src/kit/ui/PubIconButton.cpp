/*
 * Keeps the glyph's text, font size and colour in members so they can be set before the glyph
 * label exists. Once setIsView() has made the label, each setter also passes its value on to it.
 */
#include "PubIconButton.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"

PubIconButton::PubIconButton(QWidget *parent) : Button(parent) {}

void PubIconButton::setIconText(const QString &text)
{
    m_iconText = text;
    if (m_iconLabel)
        m_iconLabel->setText(text);
}

void PubIconButton::setIconFont(float size)
{
    m_iconFont = size;
    if (m_iconLabel)
        m_iconLabel->setFont(Fonts::icon(size));
}

void PubIconButton::setTextColor(const QColor &color)
{
    m_textColor = color;
    if (m_iconLabel)
        m_iconLabel->setTextColor(shownColor());
}

void PubIconButton::setIsView(bool isView)
{
    m_isView = isView;
    // The first call builds the label from the stored values, whatever the flag is; later calls
    // only show or hide it.
    if (!m_iconLabel) {
        m_iconLabel = new Label(this);
        m_iconLabel->setGeometry(rect());
        m_iconLabel->setFont(Fonts::icon(m_iconFont));
        m_iconLabel->setTextAlignment(Qt::AlignHCenter);
        m_iconLabel->setTextColor(shownColor());
        m_iconLabel->setText(m_iconText);
    }
    m_iconLabel->setVisible(isView);
}

void PubIconButton::resizeEvent(QResizeEvent *event)
{
    Button::resizeEvent(event);
    // Pinned to the button's left, top, width and height.
    if (m_iconLabel)
        m_iconLabel->setGeometry(rect());
}
