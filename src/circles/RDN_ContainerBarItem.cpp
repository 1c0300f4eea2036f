/*
 * Builds one channel title as a widget holding a full-size Button that carries the title and the
 * item's index as its tag, with a white bordered look for styles 1 and 2 and, for style 1, an
 * optional delete badge kept hidden until startEdit. A tap on the button reports its tag to the
 * delegate when the finger lifts, and the badge reports m_index as soon as it is pressed.
 * setSelected switches between the stored normal and selected font sizes and colours. The
 * dynamicChange calls only set a look for the moment, so the next setSelected restores the stored
 * values.
 */
#include "RDN_ContainerBarItem.h"

#include "kit/ui/Palette.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"

#include <QDebug>

RDN_ContainerBarItem::RDN_ContainerBarItem(QWidget *parent) : QWidget(parent)
{
    // Style stays 0 and deleting is not allowed here, so there is no border and no badge.
    build();
}

RDN_ContainerBarItem::RDN_ContainerBarItem(const QRect &frame, int style, bool canBeDel, QWidget *parent)
    : QWidget(parent), m_itemStyle(style), m_canDelete(canBeDel)
{
    setGeometry(frame);
    build();
}

void RDN_ContainerBarItem::build()
{
    m_button = new Button(this);
    // The button covers the whole item, and resizeEvent keeps it that way.
    m_button->setGeometry(rect());
    connect(m_button, &Button::clicked, this, [this] { clickBarItem(); });
    if (m_itemStyle == 1 || m_itemStyle == 2) {
        m_button->setBackgroundColor(Qt::white);
        m_button->setCornerRadius(Style::cornerRadius);
        m_button->setBorder(Style::borderWidth, Style::borderColor);
    }
    // At construction only a deletable style-1 item gets a badge; setItemStyle(1) later creates
    // one without checking m_canDelete.
    if (m_itemStyle == 1 && m_canDelete)
        createBadge();
}

void RDN_ContainerBarItem::createBadge()
{
    m_deleteBtn = new Button(this);
    m_deleteBtn->setGeometry(Style::badgeOffset, Style::badgeOffset, Style::badgeSize, Style::badgeSize);
    m_deleteBtn->setBackgroundColor(Style::badgeColor);
    m_deleteBtn->setCornerRadius(Style::badgeCorner);
    m_deleteBtn->setTitle(Style::badgeGlyph);
    m_deleteBtn->setTitleFont(Fonts::icon(Style::badgeGlyphSize));
    m_deleteBtn->setTitleColor(Qt::white);
    m_deleteBtn->setTitleColor(Palette::accentRed, Button::Highlighted);
    // touchDown rather than clicked, so the badge fires on press.
    connect(m_deleteBtn, &Button::touchDown, this, [this] { clickDeleteBtn(); });
    m_deleteBtn->hide();
}

void RDN_ContainerBarItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_button->setGeometry(rect());
}

void RDN_ContainerBarItem::setItemStyle(int style)
{
    m_itemStyle = style;
    // Style 1 makes sure a badge exists and sits above the title button; any other style drops the
    // badge and clears the pointer.
    if (style == 1) {
        if (!m_deleteBtn)
            createBadge();
        else
            m_deleteBtn->setParent(this);
        m_deleteBtn->raise();
    } else if (m_deleteBtn) {
        m_deleteBtn->deleteLater();
        m_deleteBtn->setParent(nullptr);
        m_deleteBtn = nullptr;
    }
}

void RDN_ContainerBarItem::startEdit()
{
    // Items without a badge ignore edit mode.
    if (m_deleteBtn) {
        m_deleteBtn->show();
        m_deleteBtn->raise();
    }
}

void RDN_ContainerBarItem::stopEdit()
{
    if (m_deleteBtn)
        m_deleteBtn->hide();
}

void RDN_ContainerBarItem::setTitle(const QString &title)
{
    // A null title is stored as an empty string, so title() never returns a null string.
    m_title = title.isNull() ? QStringLiteral("") : title;
    m_button->setTitle(m_title);
}

void RDN_ContainerBarItem::setIndex(qint64 index)
{
    m_index = index;
    m_button->setTag(int(index));
}

void RDN_ContainerBarItem::setNormalFontSize(double size)
{
    m_normalFontSize = size;
    m_button->setTitleFont(Fonts::boldSystem(size));
}

void RDN_ContainerBarItem::setNormalTitleColor(const QColor &color)
{
    m_normalTitleColor = color;
    m_button->setTitleColor(color);
}

bool RDN_ContainerBarItem::selected() const
{
    return m_button->isSelected();
}

void RDN_ContainerBarItem::setSelected(bool selected)
{
    m_button->setSelected(selected);
    // The same colour goes to the normal and the Selected button states, so the button's own
    // selected state never changes the colour.
    m_button->setTitleFont(Fonts::boldSystem(selected ? m_selectedFontSize : m_normalFontSize));
    const QColor title = selected ? m_selectedTitleColor : m_normalTitleColor;
    m_button->setTitleColor(title);
    m_button->setTitleColor(title, Button::Selected);
    const QColor background = selected ? m_selectedBackground : m_normalBackground;
    // Background colours that were never set are invalid and are skipped, so a bordered item keeps
    // its white background.
    if (background.isValid())
        m_button->setBackgroundColor(background);
}

void RDN_ContainerBarItem::dynamicChangeBackgroudColor(const QColor &color)
{
    m_button->setBackgroundColor(color);
}

void RDN_ContainerBarItem::dynamicChangeTextColor(const QColor &color)
{
    m_button->setTitleColor(color);
    m_button->setTitleColor(color, Button::Selected);
}

void RDN_ContainerBarItem::dynamicChangeTextSize(const QFont &font)
{
    m_button->setTitleFont(font);
}

void RDN_ContainerBarItem::setSelectedTitle(const QString &text)
{
    // Only tints on a match; a mismatch leaves the colour unchanged.
    if (text == m_title)
        m_button->setTitleColor(Palette::accentRed);
}

void RDN_ContainerBarItem::clickBarItem()
{
    // The tag is the index set by setIndex, so the delegate gets the same index as index().
    if (m_delegate)
        m_delegate->rdnContainerBarItem_clickIndex(this, m_button->tag(), true);
}

void RDN_ContainerBarItem::clickDeleteBtn()
{
    // The badge tag is refreshed on every press because renumbering may have changed m_index since
    // the badge was made.
    m_deleteBtn->setTag(int(m_index));
    if (m_delegate)
        m_delegate->rdnContainerBarItem_clickDeleteBtn(this, m_deleteBtn, m_index);
}
