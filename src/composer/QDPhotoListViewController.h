/*
 * Declares the photo grid controller, which is the data source and delegate of its own collection
 * view. The owner sets the album and the album-list controller before the view loads, and the grid
 * and confirm bar are built lazily on first access.
 */
#pragma once

#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/scroll/CollectionViewFlowLayout.h"

#include <QList>
#include <QPointer>

class Button;
class CollectionView;
class QDPhotoGropViewController;

// The picker's photo grid of one album: four photos a row, a tap ticks or unticks a photo up to
// the album list's limit, and the confirm bar hands the ticked photos over in tick order.
class QDPhotoListViewController : public ViewController,
                                  public CollectionViewDataSource,
                                  public CollectionViewDelegateFlowLayout
{
    Q_OBJECT
public:
    // Height of the confirm bar at the bottom, subtracted from the grid's height.
    static constexpr qreal barHeight = 49;
    // Spacing between grid items; the item-side formula assumes three gaps of 2 points.
    static constexpr qreal gap = 2;

    explicit QDPhotoListViewController(QObject *parent = nullptr);

    PhotoGroup group() const { return m_group; }
    void setGroup(const PhotoGroup &group) { m_group = group; }
    QDPhotoGropViewController *gropVC() const { return m_gropVC; }
    void setGropVC(QDPhotoGropViewController *gropVC) { m_gropVC = gropVC; }

    QList<PhotoAsset> assetList() const { return m_assetList; }
    QList<PhotoAsset> selectedAssets() const { return m_selectedAssets; }
    qint64 selectedCount() const { return m_selectedCount; }
    CollectionView *collectionView();
    Button *finishButton();

    void getAllPhoto();
    void clickChoose();
    void clickCancel();
    void clickFinish();

    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void toggle(int index);
    void updateFinishButton();
    void dismissPicker();

    PhotoGroup m_group;
    // Guarded, so a destroyed album list reads as null instead of dangling.
    QPointer<QDPhotoGropViewController> m_gropVC;
    QList<PhotoAsset> m_assetList;
    // Same length and order as m_assetList; true means ticked.
    QList<bool> m_selectedFalgList;
    // Ticked assets in tick order; unticking removes the first equal asset.
    QList<PhotoAsset> m_selectedAssets;
    qint64 m_selectedCount = 0;
    bool m_isChoose = false;
    CollectionView *m_collectionView = nullptr;
    Button *m_finishButton = nullptr;
    QWidget *m_barShadow = nullptr;
};
