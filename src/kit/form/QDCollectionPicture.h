#pragma once

#include "platform/ui/scroll/CollectionViewCell.h"
#include "platform/ui/scroll/CollectionViewFlowLayout.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <QStringList>
#include <QVariantList>
#include <QWidget>

class CollectionView;
class ImageView;

// Sizes of the picture grid.
struct QDCollectionPictureStyle
{
    static constexpr qreal gap = 2;
    static QString cellIdentifier() { return QStringLiteral("qdcpCollectionCell"); }
    static QString placeholder() { return QStringLiteral("图片.png"); }
};

// Hears which thumbnail was tapped.
class QDCollectionPictureDelegate
{
public:
    virtual ~QDCollectionPictureDelegate() = default;
    // The whole list of large-picture addresses and the tapped index, for a full-screen viewer.
    virtual void QDCollectionPictureClickCell(const QStringList &largePictures, qint64 index) = 0;
};

// The picture-choice callback of the picked-pictures viewer; the grid only answers it.
class QDDownViewDelegate
{
public:
    virtual ~QDDownViewDelegate() = default;
    // A list of choices and an index.
    virtual void backSelectBoolArray(const QVariantList &list, int index) = 0;
};

// A thumbnail: the picture at its address over the placeholder, filling the cell.
class QDCollectionPictureCell : public CollectionViewCell
{
    Q_OBJECT
public:
    explicit QDCollectionPictureCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    ImageView *QDCPC_imageView() const { return m_imageView; }
    QString QDCPC_imageUrl() const { return m_imageUrl; }
    // Stores the address and loads it (the placeholder shows until the picture arrives).
    void setQDCPC_imageUrl(const QString &address);

protected:
    void layoutContentView() override;

private:
    ImageView *m_imageView;
    QString m_imageUrl;
};

// A fixed, non-scrolling grid of square thumbnails with 2-point gaps. A tap hands the delegate
// the list of large pictures and the tapped index. Callers set the delegate, the thumbnails, the
// large pictures and last the number per row, with the frame already final.
class QDCollectionPicture : public QWidget,
                            public CollectionViewDataSource,
                            public CollectionViewDelegateFlowLayout,
                            public QDDownViewDelegate
{
    Q_OBJECT
public:
    explicit QDCollectionPicture(const QRect &frame = {}, QWidget *parent = nullptr);

    QStringList QDCPDataArr() const { return m_QDCPDataArr; }
    // Stores the thumbnail addresses; a non-empty list reloads the grid (if there is one).
    void setQDCPDataArr(const QStringList &thumbnails);
    QStringList QDCPHDDataArr() const { return m_QDCPHDDataArr; }
    void setQDCPHDDataArr(const QStringList &largePictures) { m_QDCPHDDataArr = largePictures; }
    qint64 QDCPmaxCountInLine() const { return m_QDCPmaxCountInLine; }
    // Stores n and builds a new grid over the view's bounds with n thumbnails per row.
    void setQDCPmaxCountInLine(qint64 perRow);
    QDCollectionPictureDelegate *QDCPDelegate() const { return m_QDCPDelegate.get(); }
    void setQDCPDelegate(QDCollectionPictureDelegate *delegate) { m_QDCPDelegate.set(delegate); }
    // Back to no grid and no thumbnails (the large pictures stay until replaced).
    void clearMyData();

    CollectionView *qdCollection() const { return m_qdCollection; }

    // Grid.
    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    // Nothing to do here.
    void backSelectBoolArray(const QVariantList &list, int index) override;

private:
    CollectionView *m_qdCollection = nullptr;
    QVariantList m_imageArr;
    qint64 m_QDCPmaxCountInLine = 0;
    QStringList m_QDCPDataArr;
    QStringList m_QDCPHDDataArr;
    WeakDelegate<QDCollectionPictureDelegate> m_QDCPDelegate;
};
