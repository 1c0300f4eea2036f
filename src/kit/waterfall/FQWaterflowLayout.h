#pragma once

#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/CollectionViewLayout.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <QHash>
#include <QMarginsF>

class FQWaterflowLayout;

// Gives a waterfall grid the height of each cell. The grid's delegate implements it.
class FQWaterflowLayoutDelegate : public CollectionViewDelegate
{
public:
    // The height of the cell at indexPath, for the given grid and layout.
    virtual qreal heightForItemAtIndexPath(CollectionView *collectionView, FQWaterflowLayout *layout,
                                           const IndexPath &indexPath) = 0;
};

// Equal-width columns of cells of differing heights. Cells go to the columns in turn (first cell
// to the first column, second to the second, ... and round again), each directly below the
// previous cell of its column, whatever the columns' heights; the turn runs on across sections.
// Every pass asks every cell's height again.
class FQWaterflowLayout : public CollectionViewLayout
{
    Q_OBJECT
public:
    explicit FQWaterflowLayout(QObject *parent = nullptr);

    uint numberOfColumns() const { return m_numberOfColumns; }
    // At least 1; 0 counts as 1.
    void setNumberOfColumns(uint columns);
    // Horizontal gap between neighbouring columns.
    qreal interItemRowSpacing() const { return m_interItemRowSpacing; }
    void setInterItemRowSpacing(qreal spacing);
    // Vertical gap below every cell of a column, the last one included.
    qreal interItemColumnSpacing() const { return m_interItemColumnSpacing; }
    void setInterItemColumnSpacing(qreal spacing);
    QMarginsF FQWaterInsets() const { return m_insets; }
    void setFQWaterInsets(const QMarginsF &insets);

    // The height provider as screens name it. The heights are asked of the grid's own delegate
    // (screens set both to the same object); this one answers only when the grid's does not.
    FQWaterflowLayoutDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(FQWaterflowLayoutDelegate *delegate) { m_delegate.set(delegate); }

    // The y where the next cell of a column starts; nothing for a column without cells.
    std::optional<qreal> lastYValueForColumn(int column) const;

    void prepare() override;
    QSizeF contentSize() const override;
    QList<CollectionViewLayoutAttributes>
    layoutAttributesForElementsInRect(const QRectF &rect) const override;
    std::optional<CollectionViewLayoutAttributes>
    layoutAttributesForItem(const IndexPath &indexPath) const override;

private:
    qreal heightFor(const IndexPath &indexPath);

    uint m_numberOfColumns = 1;
    qreal m_interItemRowSpacing = 0;
    qreal m_interItemColumnSpacing = 0;
    QMarginsF m_insets;
    WeakDelegate<FQWaterflowLayoutDelegate> m_delegate;
    QHash<int, qreal> m_lastYValueForColumn;
    QHash<IndexPath, CollectionViewLayoutAttributes> m_layoutInfo;
};
