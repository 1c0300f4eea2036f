/*
 * Fills the shared circle header from a circle record and passes its picture and button taps on to
 * a delegate. `reloadData` loads the two pictures and the two count texts. `chageBtnTitle` picks
 * the button's state from the circle type and the membership mark.
 */
#include "ArtCricleDetailHeaderView.h"

#include "circles/ArtCircleSearchCellModel.h"
#include "platform/ui/Button.h"

ArtCricleDetailHeaderView::ArtCricleDetailHeaderView(const QRect &frame, QWidget *parent)
    : CircleHeaderBase(frame, Qt::white, QString(), parent)
{
}

void ArtCricleDetailHeaderView::reloadData(const std::shared_ptr<ArtCircleSearchCellModel> &record)
{
    if (!record)
        return;
    // An absent URL goes to `loadPictures` as a null QVariant, not as an empty text.
    const auto address = [](const std::optional<QString> &url) { return url ? QVariant(*url) : QVariant(); };
    loadPictures(address(record->circleBackGroundImgUrl), address(record->circleImgUrl));
    placeCounts(record->circleThemeNumStr, record->circleMemberNumStr, true);
}

void ArtCricleDetailHeaderView::chageBtnTitle(int circleType, int inClub)
{
    // The creator mark is tested first, so a creator's button is hidden even in a type-2 circle.
    // Otherwise, type 2 with a nonzero `inClub` shows "退出" and zero shows "加入". Every other type
    // calls `hideButtonMarkAtEnd`.
    if (inClub == ArtCircleSearchCellModel::creatorMark)
        joinButton()->hide();
    else if (circleType == 2)
        setJoinAndQuitButtonString(inClub != 0 ? QStringLiteral("退出") : QStringLiteral("加入"));
    else
        hideButtonMarkAtEnd();
}

void ArtCricleDetailHeaderView::pictureTapped()
{
    // The tap is dropped when `get()` yields no delegate.
    if (auto *d = m_delegate.get())
        d->headerImageClick();
}

void ArtCricleDetailHeaderView::buttonTapped(bool join)
{
    auto *d = m_delegate.get();
    if (!d)
        return;
    // `join` tells which delegate call the base's button tap maps to.
    if (join)
        d->joinClick();
    else
        d->exitClick();
}
