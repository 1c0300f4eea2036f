#pragma once

#include "FavouriteListTab.h"

#include "kit/waterfall/FQWaterflowLayout.h"
#include "platform/ui/scroll/CollectionView.h"
#include "videos/InstructionalCollectionFrame.h"
#include "videos/QDVideoCollectionFrame.h"

#include <QVariantMap>

#include <memory>
#include <optional>

// One card of the video tabs: the entry as the server sent it and its card, laid out once.
struct FavouriteVideoCard
{
    QVariantMap entry;
    std::optional<QDVideoCollectionFrame> video;          // "video"
    std::optional<InstructionalCollectionFrame> teaching; // "instructional"

    qreal cellHeight() const;
    QString msgID() const;
};
using FavouriteVideoCardRef = std::shared_ptr<const FavouriteVideoCard>;
Q_DECLARE_METATYPE(FavouriteVideoCardRef)

// The two video tabs of the favourites page: the collected entertainment videos (key "video") or
// teaching videos ("instructional") as the videos' own cards in a two-column waterfall. A tap
// opens the video's page; a long press takes it out of the favourites.
class MyFavoritesVideoView : public FavouriteListTab,
                             public FQWaterflowLayoutDelegate,
                             public CollectionViewDataSource
{
    Q_OBJECT
public:
    // teaching: the "instructional" tab.
    explicit MyFavoritesVideoView(bool teaching, QWidget *parent = nullptr);

    MyCollectionView *videoCollection() const { return m_grid; }
    FavouriteVideoCardRef cardAt(int row) const;

    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    qreal heightForItemAtIndexPath(CollectionView *collectionView, FQWaterflowLayout *layout,
                                   const IndexPath &indexPath) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    void buildList() override;
    QString itemIdAt(int row) const override;
    QVariant rowFor(const QVariantMap &entry) const override;

private:
    bool teaching() const { return kind() == FavouriteRequests::Kind::TeachingVideos; }

    MyCollectionView *m_grid = nullptr;
};
