#pragma once

#include "CollectionView.h"
#include "CollectionViewLayout.h"

#include <QMarginsF>
#include <QSizeF>

#include <optional>
#include <vector>

class CollectionViewFlowLayout;

// Per-item and per-section values a grid's delegate may give a flow layout; nothing means
// the layout's own value.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate
{
public:
    virtual std::optional<QSizeF> sizeForItem(CollectionView *collectionView,
                                              CollectionViewFlowLayout *layout, const IndexPath &indexPath);
    virtual std::optional<QMarginsF> insetForSection(CollectionView *collectionView,
                                                     CollectionViewFlowLayout *layout, int section);
    virtual std::optional<qreal> minimumLineSpacingForSection(CollectionView *collectionView,
                                                              CollectionViewFlowLayout *layout, int section);
    virtual std::optional<qreal> minimumInteritemSpacingForSection(CollectionView *collectionView,
                                                                   CollectionViewFlowLayout *layout,
                                                                   int section);
    virtual std::optional<QSizeF> referenceSizeForHeader(CollectionView *collectionView,
                                                         CollectionViewFlowLayout *layout, int section);
    virtual std::optional<QSizeF> referenceSizeForFooter(CollectionView *collectionView,
                                                         CollectionViewFlowLayout *layout, int section);
};

// Items in lines: as many as fit with at least the minimum spacing, spread to both edges of
// the section (a lone item is centred), each item centred in its line's height. Horizontal
// grids lay out columns the same way. Item sizes are asked once per prepare().
class CollectionViewFlowLayout : public CollectionViewLayout
{
    Q_OBJECT
public:
    explicit CollectionViewFlowLayout(QObject *parent = nullptr);

    Qt::Orientation scrollDirection() const { return m_direction; }
    void setScrollDirection(Qt::Orientation direction);
    QSizeF itemSize() const { return m_itemSize; }
    void setItemSize(const QSizeF &size);
    qreal minimumLineSpacing() const { return m_lineSpacing; }
    void setMinimumLineSpacing(qreal spacing);
    qreal minimumInteritemSpacing() const { return m_interitemSpacing; }
    void setMinimumInteritemSpacing(qreal spacing);
    QMarginsF sectionInset() const { return m_sectionInset; }
    void setSectionInset(const QMarginsF &inset);
    // Height of section headers and footers (width in a horizontal grid); 0 for none.
    QSizeF headerReferenceSize() const { return m_headerSize; }
    void setHeaderReferenceSize(const QSizeF &size);
    QSizeF footerReferenceSize() const { return m_footerSize; }
    void setFooterReferenceSize(const QSizeF &size);

    void prepare() override;
    QSizeF contentSize() const override;
    QList<CollectionViewLayoutAttributes>
    layoutAttributesForElementsInRect(const QRectF &rect) const override;
    std::optional<CollectionViewLayoutAttributes>
    layoutAttributesForItem(const IndexPath &indexPath) const override;
    bool shouldInvalidateLayoutForBoundsChange(const QRectF &oldBounds,
                                               const QRectF &newBounds) const override;

private:
    struct SectionFrames
    {
        int firstItem = 0; // index into m_items
        std::optional<QRectF> header;
        std::optional<QRectF> footer;
    };

    void layoutSection(int section, qreal &main, qreal crossExtent);
    // Frames are computed as for a vertical grid; a horizontal one swaps the axes.
    QRectF oriented(const QRectF &rect) const;
    QSizeF oriented(const QSizeF &size) const;
    QMarginsF oriented(const QMarginsF &margins) const;
    CollectionViewDelegateFlowLayout *flowDelegate() const;

    Qt::Orientation m_direction = Qt::Vertical;
    QSizeF m_itemSize{50, 50};
    qreal m_lineSpacing = 10;
    qreal m_interitemSpacing = 10;
    QMarginsF m_sectionInset;
    QSizeF m_headerSize;
    QSizeF m_footerSize;

    std::vector<CollectionViewLayoutAttributes> m_items; // vertical-grid frames, in item order
    std::vector<qreal> m_lowestBottom;                   // running maximum of the items' bottoms
    std::vector<SectionFrames> m_sections;
    QSizeF m_contentSize;
};
