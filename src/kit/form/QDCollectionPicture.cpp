/*
 * Shows a list of thumbnail addresses as square cells in a grid. setQDCPDataArr stores the
 * addresses. setQDCPmaxCountInLine builds a CollectionView whose flow layout derives the item size
 * from the current width, with this object as data source and delegate, so cells are pulled
 * through numberOfItems and cellForItem. A tap reports the large-picture list and the tapped index
 * to the weakly held delegate. clearMyData deletes the child views and resets the thumbnails and
 * the per-row count.
 */
#include "QDCollectionPicture.h"

#include "kit/image/CommonHelperMedia.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/CollectionView.h"

QDCollectionPictureCell::QDCollectionPictureCell(const QString &reuseIdentifier, QWidget *parent)
    : CollectionViewCell(reuseIdentifier, parent), m_imageView(new ImageView(contentView()))
{
    // Pressing a thumbnail gives no highlight.
    setHighlightsOnPress(false);
    m_imageView->setImageName(QDCollectionPictureStyle::placeholder());
    m_imageView->setContentMode(ImageView::ContentMode::AspectFill);
    m_imageView->show();
}

void QDCollectionPictureCell::layoutContentView()
{
    CollectionViewCell::layoutContentView();
    // Runs on every layout, so the image always covers the whole content area.
    m_imageView->setGeometry(contentView()->rect());
}

void QDCollectionPictureCell::setQDCPC_imageUrl(const QString &address)
{
    m_imageUrl = address;
    // The address is stored and then passed to the loader unchanged.
    CommonHelperMedia::net_setImageWithStringUrl(address, m_imageView, std::nullopt);
}

QDCollectionPicture::QDCollectionPicture(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
}

void QDCollectionPicture::setQDCPDataArr(const QStringList &thumbnails)
{
    m_QDCPDataArr = thumbnails;
    // An empty list is stored but does not trigger a reload; a non-empty one reloads only once a
    // grid has been built.
    if (!thumbnails.isEmpty() && m_qdCollection)
        m_qdCollection->reloadData();
}

void QDCollectionPicture::setQDCPmaxCountInLine(qint64 perRow)
{
    using S = QDCollectionPictureStyle;
    m_QDCPmaxCountInLine = perRow;
    // A count of 0 or below is treated as 1 for sizing, while the stored value keeps what was
    // passed. Example: width 300 with 3 per row gives (300 − 2·2) / 3 ≈ 98.67 per side.
    const qint64 n = std::max<qint64>(1, perRow);
    const qreal side = (width() - S::gap * qreal(n - 1)) / qreal(n);

    auto *layout = new CollectionViewFlowLayout;
    layout->setScrollDirection(Qt::Vertical);
    layout->setSectionInset(QMarginsF());
    layout->setMinimumLineSpacing(S::gap);
    layout->setMinimumInteritemSpacing(S::gap);
    layout->setItemSize(QSizeF(side, side));

    // An older grid stays until clearMyData() removes it.
    m_qdCollection = new CollectionView(layout, this);
    // Covers rect() as it is at this call; a later resize does not recompute the item size.
    m_qdCollection->setGeometry(rect());
    m_qdCollection->setScrollEnabled(false);
    m_qdCollection->setShowsScrollIndicators(false);
    m_qdCollection->registerCellClass<QDCollectionPictureCell>(S::cellIdentifier());
    m_qdCollection->setDataSource(this);
    m_qdCollection->setDelegate(this);
    m_qdCollection->show();
}

void QDCollectionPicture::clearMyData()
{
    // Deletes every child, including all grids built so far. The reset that follows keeps
    // m_qdCollection from pointing at a deleted grid.
    for (QWidget *child : View::subviews(this))
        delete child;
    m_qdCollection = nullptr;
    m_QDCPDataArr.clear();
    m_QDCPmaxCountInLine = 0;
}

int QDCollectionPicture::numberOfItems(CollectionView *, int)
{
    // The section is ignored; there is one item per thumbnail address.
    return int(m_QDCPDataArr.size());
}

CollectionViewCell *QDCollectionPicture::cellForItem(CollectionView *collectionView,
                                                     const IndexPath &indexPath)
{
    auto *cell = static_cast<QDCollectionPictureCell *>(
        collectionView->dequeueReusableCell(QDCollectionPictureStyle::cellIdentifier(), indexPath));
    // value() yields an empty address for an index past the list's end instead of failing.
    cell->setQDCPC_imageUrl(m_QDCPDataArr.value(indexPath.item()));
    return cell;
}

void QDCollectionPicture::didSelectItem(CollectionView *, const IndexPath &indexPath)
{
    // A delegate that has gone yields null, and the tap is dropped. The index counts thumbnails
    // and the large list is passed whole, so the receiver pairs them by position.
    if (QDCollectionPictureDelegate *receiver = m_QDCPDelegate.get())
        receiver->QDCollectionPictureClickCell(m_QDCPHDDataArr, indexPath.item());
}

void QDCollectionPicture::backSelectBoolArray(const QVariantList &, int) {}
