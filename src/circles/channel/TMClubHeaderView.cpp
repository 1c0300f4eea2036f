/*
 * Adapts the shared circle header to a channel page. Picture addresses go straight to the base
 * loader, and the theme and member labels are built with their prefixes. The join or leave title
 * is chosen here, and the base class's tap hooks become calls on a weakly held delegate.
 */
#include "TMClubHeaderView.h"

TMClubHeaderView::TMClubHeaderView(const QRect &frame, QWidget *parent)
    : CircleHeaderBase(frame, QColor::fromRgbF(0.937f, 0.937f, 0.937f), QStringLiteral("图片.png"), parent)
{
}

void TMClubHeaderView::setImage(const QVariant &backgroundUrl, const QVariant &iconUrl)
{
    loadPictures(backgroundUrl, iconUrl);
}

void TMClubHeaderView::setLableString(const QString &themeCount, const QString &memberCount)
{
    // The third argument is true only when the member text parses to one or more, so "0", empty or
    // non-numeric text all give false.
    placeCounts(QStringLiteral("主题%1").arg(themeCount), QStringLiteral("成员%1").arg(memberCount),
                memberCount.toInt() >= 1);
}

void TMClubHeaderView::chageBtnTitle(int circleType, int inClub)
{
    if (circleType == 2)
        setJoinAndQuitButtonString(inClub != 0 ? QStringLiteral("退出") : QStringLiteral("加入"));
    else
        hideButtonMarkAtEnd();
}

void TMClubHeaderView::pictureTapped()
{
    if (auto *d = m_delegate.get())
        d->headerImageClick();
}

void TMClubHeaderView::buttonTapped(bool join)
{
    auto *d = m_delegate.get();
    if (!d)
        return;
    if (join)
        d->JoinButtonClick();
    else
        d->exitButtonClick();
}
