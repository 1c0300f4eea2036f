/*
 * Builds one menu row of the me tab. The glyph, title and arrow are laid out once in the
 * constructor. refreshData puts the row's glyph, colour and title in place each time the cell is
 * reused, and shows the "new" badge only while the row has news.
 */
#include "VKMyCellView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"

VKMyCellView::VKMyCellView(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_icon = new Label(contentView());
    m_icon->setFont(Fonts::icon(Style::glyphSize));
    m_icon->setTextAlignment(Qt::AlignHCenter);
    m_icon->setGeometry(15, 12, 30, 20);
    m_title = new Label(contentView());
    m_title->setFont(Fonts::system(Style::titleSize));
    m_title->setTextColor(Style::text);
    m_title->setGeometry(55, 12, 100, 20);
    m_arrow = new Label(Style::arrow, contentView());
    m_arrow->setFont(Fonts::icon(Style::arrowSize));
    m_arrow->setTextColor(Style::text);
    m_arrow->setTextAlignment(Qt::AlignHCenter);
    // The arrow's left edge follows the screen width and sits 30 points in from the right: on a
    // screen 375 points wide it is at x 345.
    m_arrow->setGeometry(int(ScreenMetrics::W()) - 30, 12, 20, 20);
}

void VKMyCellView::refreshData(const VKMyCell &row)
{
    m_icon->setText(row.vk_Icon);
    m_icon->setTextColor(row.vk_IconColor);
    m_title->setText(row.vk_Title);
    if (row.vk_HaveNew && !m_badge) {
        m_badge = new Label(Style::badgeText, contentView());
        m_badge->setFont(Fonts::system(Style::badgeTextSize));
        m_badge->setTextColor(Qt::white);
        m_badge->setTextAlignment(Qt::AlignHCenter);
        m_badge->setBackgroundColor(Style::badge);
        m_badge->setCornerRadius(Style::badgeRadius);
        m_badge->setGeometry(m_title->width() + 20, 12, 40, 20);
    }
    // A reused cell that once held a row with news keeps its badge, so the badge is hidden here
    // for rows without news.
    if (m_badge)
        m_badge->setVisible(row.vk_HaveNew);
}
