/*
 * Builds the drawer row's three labels once, at construction, with fixed geometry taken from the
 * screen width and SideBarStyle; afterwards only the badge's visibility changes.
 */
#include "CeBianLanTableCell.h"

#include "SideBarStyle.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"

CeBianLanTableCell::CeBianLanTableCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    createCeBianLanTableCellView();
}

void CeBianLanTableCell::createCeBianLanTableCellView()
{
    using S = SideBarStyle;
    setSelectionStyle(SelectionStyle::None);
    setHighlightsOnPress(false);
    // d is the drawer width. The icon takes its first quarter and the title the next 5/12 (d/3 +
    // d/12), so the badge starts at two thirds of d. For example, d = 240 puts the title at
    // 60..160 and the badge at x 160.
    const qreal d = ScreenMetrics::W() * S::widthFraction;

    m_icon = new Label(contentView());
    m_icon->setGeometry(QRectF(0, 0, d / 4, S::rowHeight).toRect());
    m_icon->setFont(Fonts::icon(S::cellIconFontSize));
    m_icon->setTextAlignment(Qt::AlignHCenter);
    m_icon->setTextColor(S::cellGrey);

    m_title = new Label(contentView());
    m_title->setGeometry(QRectF(d / 4, 0, d / 3 + d / 12, S::rowHeight).toRect());
    m_title->setFont(Fonts::system(S::cellTitleFontSize));
    m_title->setTextAlignment(Qt::AlignHCenter);
    m_title->setTextColor(S::cellGrey);

    m_new = new Label(QStringLiteral("new"), contentView());
    m_new->setGeometry(QRectF(d / 4 + d / 3 + d / 12, S::badgeTop, S::badgeWidth, S::badgeHeight).toRect());
    m_new->setFont(Fonts::system(S::badgeFontSize));
    m_new->setTextAlignment(Qt::AlignHCenter);
    m_new->setTextColor(Qt::white);
    m_new->setBackgroundColor(S::badgeRed);
    m_new->setCornerRadius(S::badgeRadius);
}

void CeBianLanTableCell::isShowNewIcon(bool show)
{
    m_new->setVisible(show);
}
