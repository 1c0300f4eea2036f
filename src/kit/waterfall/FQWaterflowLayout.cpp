/*
 * Lays cells out in round-robin columns. prepare walks every section and item once, computes each
 * frame from the column's running bottom and the cell's height, and stores the frames in
 * m_layoutInfo keyed by index path. contentSize, layoutAttributesForElementsInRect and
 * layoutAttributesForItem only read what the last prepare stored. Every setter calls
 * invalidateLayout so that the next pass recomputes.
 */
#include "FQWaterflowLayout.h"

#include <algorithm>

FQWaterflowLayout::FQWaterflowLayout(QObject *parent) : CollectionViewLayout(parent) {}

void FQWaterflowLayout::setNumberOfColumns(uint columns)
{
    m_numberOfColumns = std::max(1u, columns);
    invalidateLayout();
}

void FQWaterflowLayout::setInterItemRowSpacing(qreal spacing)
{
    m_interItemRowSpacing = spacing;
    invalidateLayout();
}

void FQWaterflowLayout::setInterItemColumnSpacing(qreal spacing)
{
    m_interItemColumnSpacing = spacing;
    invalidateLayout();
}

void FQWaterflowLayout::setFQWaterInsets(const QMarginsF &insets)
{
    m_insets = insets;
    invalidateLayout();
}

std::optional<qreal> FQWaterflowLayout::lastYValueForColumn(int column) const
{
    const auto found = m_lastYValueForColumn.constFind(column);
    if (found == m_lastYValueForColumn.constEnd())
        return std::nullopt;
    return *found;
}

qreal FQWaterflowLayout::heightFor(const IndexPath &indexPath)
{
    CollectionView *grid = collectionView();
    // The grid's own delegate is asked first, and the layout's delegate only when the grid's is
    // not a height provider. With neither, the cell is 0 high.
    auto *provider = dynamic_cast<FQWaterflowLayoutDelegate *>(grid->delegate());
    if (!provider)
        provider = m_delegate.get();
    return provider ? provider->heightForItemAtIndexPath(grid, this, indexPath) : 0;
}

void FQWaterflowLayout::prepare()
{
    // Both maps are cleared first, so with no grid the layout reports no cells rather than stale
    // frames.
    m_lastYValueForColumn.clear();
    m_layoutInfo.clear();
    CollectionView *grid = collectionView();
    if (!grid)
        return;

    const int columns = int(m_numberOfColumns);
    const qreal width = grid->width();
    // Example: 320 wide, insets of 10 left and right, spacing 10 and two columns give (320 - 20 -
    // 10) / 2 = 145, which puts the second column at x = 10 + 145 + 10 = 165.
    const qreal cellWidth =
        (width - m_insets.left() - m_insets.right() - m_interItemRowSpacing * (columns - 1)) / columns;

    int column = 0; // runs on across sections
    for (int section = 0; section < grid->numberOfSections(); ++section) {
        for (int item = 0; item < grid->numberOfItems(section); ++item) {
            const IndexPath path{section, item};
            const qreal x = m_insets.left() + column * (cellWidth + m_interItemRowSpacing);
            // A column's first cell starts at the top inset; each later one starts at the stored
            // bottom of the cell above plus the vertical gap.
            const qreal y = m_lastYValueForColumn.value(column, m_insets.top());
            const qreal h = heightFor(path);
            m_layoutInfo.insert(
                path, {CollectionViewLayoutAttributes::Category::Cell, {}, path, QRectF(x, y, cellWidth, h)});
            m_lastYValueForColumn.insert(column, y + h + m_interItemColumnSpacing);
            // Moves to the next column and back to 0 after the last, so with three columns the
            // items go 0, 1, 2, 0, 1, ...
            column = (column + 1 == columns) ? 0 : column + 1;
        }
    }
}

QSizeF FQWaterflowLayout::contentSize() const
{
    // The content ends at the foot of the tallest column (its last spacing included).
    qreal height = 0;
    for (int column = 0; column < int(m_numberOfColumns); ++column)
        height = std::max(height, m_lastYValueForColumn.value(column, 0));
    const CollectionView *grid = collectionView();
    return {grid ? qreal(grid->width()) : 0, height};
}

QList<CollectionViewLayoutAttributes>
FQWaterflowLayout::layoutAttributesForElementsInRect(const QRectF &rect) const
{
    QList<CollectionViewLayoutAttributes> found;
    // Scans every stored cell; results come in QHash order, not in index order.
    for (const auto &attributes : m_layoutInfo) {
        if (attributes.frame.intersects(rect))
            found.append(attributes);
    }
    return found;
}

std::optional<CollectionViewLayoutAttributes>
FQWaterflowLayout::layoutAttributesForItem(const IndexPath &indexPath) const
{
    const auto found = m_layoutInfo.constFind(indexPath);
    if (found == m_layoutInfo.constEnd())
        return std::nullopt;
    return *found;
}
