/*
 * Implements the two video tabs. rowFor turns each server entry into a shared FavouriteVideoCard
 * holding the raw entry and one frame of the tab's kind. The FavouriteListTab base keeps these as
 * rows(), and the grid's data source and layout delegate read them back through cardAt. buildList
 * makes the waterfall grid, registers the one cell class the tab uses and hands the grid to
 * attachList. Each dequeued cell gets a long-press watcher for its row. A tap opens either the
 * teaching video's screen or the entertainment page built by PersonalPages.
 */
#include "MyFavoritesVideoView.h"

#include "kit/list/MyCollectionView.h"
#include "personal/PersonalPages.h"
#include "platform/ui/View.h"
#include "videos/InstructionalCollectionCell.h"
#include "videos/QDVideoCollectionCell.h"
#include "videos/TeachingVideoScreens.h"
#include "videos/VideoGrid.h"

qreal FavouriteVideoCard::cellHeight() const
{
    // The video frame wins if set, then the teaching frame; a card with neither measures 0, just
    // as msgID gives an empty ID.
    return video ? video->cellHeight() : teaching ? teaching->cellHeight() : 0;
}

QString FavouriteVideoCard::msgID() const
{
    return video      ? video->qdVideoModel().VideoM_MsgID
           : teaching ? teaching->qdInstructionalModel().InstructionalM_MsgID
                      : QString();
}

MyFavoritesVideoView::MyFavoritesVideoView(bool teaching, QWidget *parent)
    : FavouriteListTab(teaching ? FavouriteRequests::Kind::TeachingVideos : FavouriteRequests::Kind::Videos,
                       parent)
{
    View::setBackgroundColor(this, Qt::white);
}

void MyFavoritesVideoView::buildList()
{
    // Only the tab's kind picks the registered cell class, so cellForItem must dequeue by that
    // same kind.
    m_grid = VideoGrid::makeWaterfall(this, rect(), this);
    // Only the tab's own kind of card is ever asked for.
    if (teaching())
        m_grid->registerCellClass<InstructionalCollectionCell>(
            InstructionalCollectionCell::reuseIdentifier());
    else
        m_grid->registerCellClass<QDVideoCollectionCell>(QDVideoCollectionCell::reuseIdentifier());
    m_grid->setDataSource(this);
    m_grid->setDelegate(this);
    attachList(m_grid);
    m_grid->show();
}

QVariant MyFavoritesVideoView::rowFor(const QVariantMap &entry) const
{
    // Each entry's frame is built here once, as the row arrives, and is then shared read-only
    // through the const pointer, so scrolling never rebuilds it.
    auto card = std::make_shared<FavouriteVideoCard>();
    card->entry = entry;
    if (teaching())
        card->teaching.emplace(InstructionalCollectionModel::QDInstructionalCollectionModelDict(entry));
    else
        card->video.emplace(QDVideoCollectionModel::QDVideoCollectionModelDict(entry));
    return QVariant::fromValue(FavouriteVideoCardRef(std::move(card)));
}

FavouriteVideoCardRef MyFavoritesVideoView::cardAt(int row) const
{
    // An index outside rows() yields null. That gives a stale row a height of 0, an empty ID and
    // an ignored tap.
    if (row < 0 || row >= rows().size())
        return nullptr;
    return rows().at(row).value<FavouriteVideoCardRef>();
}

QString MyFavoritesVideoView::itemIdAt(int row) const
{
    const FavouriteVideoCardRef card = cardAt(row);
    return card ? card->msgID() : QString();
}

int MyFavoritesVideoView::numberOfItems(CollectionView *, int)
{
    return int(rows().size());
}

CollectionViewCell *MyFavoritesVideoView::cellForItem(CollectionView *collectionView,
                                                      const IndexPath &indexPath)
{
    const FavouriteVideoCardRef card = cardAt(indexPath.row);
    CollectionViewCell *cell = nullptr;
    // The cell class follows the tab's kind, not the card, matching the single class registered in
    // buildList.
    if (teaching()) {
        auto *lesson = static_cast<InstructionalCollectionCell *>(
            collectionView->dequeueReusableCell(InstructionalCollectionCell::reuseIdentifier(), indexPath));
        if (card && card->teaching)
            lesson->setQdInstructionalFrame(*card->teaching);
        cell = lesson;
    } else {
        auto *video = static_cast<QDVideoCollectionCell *>(
            collectionView->dequeueReusableCell(QDVideoCollectionCell::reuseIdentifier(), indexPath));
        if (card && card->video)
            video->setQdVideoFrame(*card->video);
        cell = video;
    }
    // The long press is bound to the row number at the moment the cell is dequeued.
    watchLongPress(cell, indexPath.row);
    return cell;
}

qreal MyFavoritesVideoView::heightForItemAtIndexPath(CollectionView *, FQWaterflowLayout *,
                                                     const IndexPath &indexPath)
{
    const FavouriteVideoCardRef card = cardAt(indexPath.row);
    return card ? card->cellHeight() : 0;
}

void MyFavoritesVideoView::didSelectItem(CollectionView *, const IndexPath &indexPath)
{
    const FavouriteVideoCardRef card = cardAt(indexPath.row);
    // A tap does nothing when the row is gone or the tab has no screen to push onto.
    if (!card || !superScreen())
        return;
    if (card->teaching) {
        openOnSuper(TeachingVideoScreens::pageFor(card->teaching->qdInstructionalModel()));
        return;
    }
    // Entertainment videos open through the factory in PersonalPages, which is given the raw
    // server entry; if no factory is set, the tap does nothing.
    if (const auto &make = PersonalPages::shared().entertainmentVideo)
        openOnSuper(make(card->entry));
}
