#pragma once

#include "QDImageModel.h"
#include "QDPhotoGropViewController.h"
#include "kit/form/QDCollectionPicture.h"
#include "platform/photos/ImagePicker.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/scroll/CollectionViewFlowLayout.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <QImageIOHandler>
#include <QList>
#include <QPointer>
#include <QWidget>

class ImagePicker;
class ImageView;
class Label;
class LongPressGesture;
class PZPhotoManeger;
class ViewController;

// What the picked-pictures grid reports.
class QDVCollectionViewDelegate
{
public:
    virtual ~QDVCollectionViewDelegate() = default;
    // "+" was tapped while the grid leaves adding to its host.
    virtual void clickAddButton() = 0;
    // The pictures after a change, in grid order.
    virtual void pictureDidSelect(const QList<QDImageModelPtr> &pictures) { Q_UNUSED(pictures); }
    // A picture was tapped (the viewer opens on it).
    virtual void selectCollectionCell(int index) { Q_UNUSED(index); }
};

// The pictures picked for a post or a comment: square thumbnails n a row with "+" after the last,
// up to nine. "+" adds from the library (the multi-photo picker) or the camera; a long press picks
// a picture up and drops it on another to swap them; a tap opens the viewer, where pictures can
// be un-ticked and leave the grid when it closes. Every change is reported.
class QDVCollectionView : public QWidget,
                          public CollectionViewDataSource,
                          public CollectionViewDelegateFlowLayout,
                          public QDPhotoGropViewControllerDelegate,
                          public QDDownViewDelegate
{
    Q_OBJECT
public:
    static constexpr int maxPictures = 9;
    static constexpr qreal inset = 10;
    static constexpr qreal gap = 2;
    static constexpr qreal plusFontSize = 40;
    static inline const QColor plusGrey = QColor::fromRgbF(0.835f, 0.835f, 0.835f);

    explicit QDVCollectionView(const QRect &frame = {}, QWidget *parent = nullptr);

    QList<QDImageModelPtr> collectionArr() const { return m_collectionArr; }
    void setCollectionArr(const QList<QDImageModelPtr> &pictures);
    int QDmaxCountInLine() const { return m_maxCountInLine; }
    void setQDmaxCountInLine(int perRow);
    bool isCalculationFrame() const { return m_isCalculationFrame; }
    void setIsCalculationFrame(bool fits) { m_isCalculationFrame = fits; }
    bool isClickMyAdd() const { return m_isClickMyAdd; }
    void setIsClickMyAdd(bool own) { m_isClickMyAdd = own; }
    bool isShowSheet() const { return m_isShowSheet; }
    void setIsShowSheet(bool show);
    ViewController *delegate() const { return m_delegate; }
    void setDelegate(ViewController *presenter) { m_delegate = presenter; }
    QDVCollectionViewDelegate *QDVDelegate() const { return m_qdvDelegate.get(); }
    void setQDVDelegate(QDVCollectionViewDelegate *delegate) { m_qdvDelegate.set(delegate); }

    CollectionView *qdCollection() const { return m_qdCollection; }
    Label *plusLbl() const { return m_plusLbl; }
    ImageView *chooseView() const { return m_chooseView; }
    PZPhotoManeger *photoManeger() const { return m_photoManeger; }
    QDPhotoGropViewController *qdPhotoGrop() const { return m_qdPhotoGrop; }
    ImagePicker *imagePicker() const { return m_imagePicker; }

    // Item side for the width and n: (W - 20 - 2(n - 1)) / n.
    qreal itemSide() const;
    // The height for that many pictures (the add cell counting while there are fewer than nine).
    qreal fittingHeight(int pictures) const;
    void createPlusButton();
    void PlusAddLable();
    void qdCollectionlongGesture(LongPressGesture *gesture);
    int collectionIndex(QPointF point) const;
    QPointF collectionCenter(int column, int row) const;

    // Picker and camera reports.
    void didSelectPhotos(const QList<PhotoAsset> &assets) override;
    void imagePickerDidFinish(const QImage &bitmap, QImageIOHandler::Transformations orientation);
    void imagePickerControllerDidCancel();
    void backSelectBoolArray(const QVariantList &flags, int index) override;

    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;

private:
    void createQDCollectionView();
    void reload();
    void fitHeight();
    void showSheet();
    void openViewer(int index);
    void report(const QList<QDImageModelPtr> &pictures);

    QList<QDImageModelPtr> m_collectionArr;
    int m_maxCountInLine = 0;
    bool m_isCalculationFrame = false;
    bool m_isClickMyAdd = false;
    bool m_isShowSheet = false;
    QPointer<ViewController> m_delegate;
    WeakDelegate<QDVCollectionViewDelegate> m_qdvDelegate;
    CollectionView *m_qdCollection = nullptr;
    Label *m_plusLbl = nullptr;
    ImageView *m_chooseView = nullptr;
    int m_selectIndex = -1;
    QList<QPointer<ImageView>> m_imageArr;
    QPointer<PZPhotoManeger> m_photoManeger;
    QPointer<QDPhotoGropViewController> m_qdPhotoGrop;
    QPointer<ImagePicker> m_imagePicker;
};
