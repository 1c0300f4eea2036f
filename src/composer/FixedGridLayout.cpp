/*
 * Places the items of section 0 in rows of m_perRow, starting from the inset, each cell offset by
 * the item size plus the spacing. prepare caches the item count that contentSize and both
 * attribute queries rely on, so a change in the grid's data shows only after the next prepare.
 * setItemSize invalidates the layout so the collection view lays it out again.
 */
#include "FixedGridLayout.h"

#include "platform/ui/scroll/CollectionView.h"

// A perRow below 1 is raised to 1, so the division and modulo in frameAt never divide by zero.
FixedGridLayout::FixedGridLayout(int perRow, QSizeF itemSize, qreal spacing, QMarginsF inset, QObject *parent)
    : CollectionViewLayout(parent), m_perRow(std::max(1, perRow)), m_itemSize(itemSize), m_spacing(spacing),
      m_inset(inset)
{
}

void FixedGridLayout::setItemSize(QSizeF size)
{
    m_itemSize = size;
    invalidateLayout();
}

QRectF FixedGridLayout::frameAt(int index) const
{
    const int column = index % m_perRow;
    const int row = index / m_perRow;
    // With 3 items per row, 100x100 items, spacing 10 and inset 10, index 4 is column 1 of row 1,
    // at (120, 120).
    return QRectF(m_inset.left() + column * (m_itemSize.width() + m_spacing),
                  m_inset.top() + row * (m_itemSize.height() + m_spacing), m_itemSize.width(),
                  m_itemSize.height());
}

void FixedGridLayout::prepare()
{
    CollectionView *grid = collectionView();
    // Only the first section is counted; with no view or no sections the count is zero.
    m_count = grid && grid->numberOfSections() > 0 ? grid->numberOfItems(0) : 0;
}

QSizeF FixedGridLayout::contentSize() const
{
    // Rows round up, so 7 items at 3 per row make 3 rows. With no items the height is 0, not just
    // the insets.
    const int rows = (m_count + m_perRow - 1) / m_perRow;
    const qreal width = collectionView() ? collectionView()->width() : 0;
    const qreal height =
        rows > 0 ? m_inset.top() + rows * m_itemSize.height() + (rows - 1) * m_spacing + m_inset.bottom() : 0;
    return QSizeF(width, height);
}

QList<CollectionViewLayoutAttributes>
FixedGridLayout::layoutAttributesForElementsInRect(const QRectF &rect) const
{
    QList<CollectionViewLayoutAttributes> out;
    // Every item is tested, so the cost grows with the item count rather than with the size of
    // rect.
    for (int i = 0; i < m_count; ++i) {
        const QRectF frame = frameAt(i);
        if (frame.intersects(rect))
            out.append({CollectionViewLayoutAttributes::Category::Cell, QString(), IndexPath{0, i}, frame});
    }
    return out;
}

std::optional<CollectionViewLayoutAttributes>
FixedGridLayout::layoutAttributesForItem(const IndexPath &indexPath) const
{
    // Anything outside section 0 or past the cached count gets no attributes.
    if (indexPath.section != 0 || indexPath.row < 0 || indexPath.row >= m_count)
        return std::nullopt;
    return CollectionViewLayoutAttributes{CollectionViewLayoutAttributes::Category::Cell, QString(),
                                          indexPath, frameAt(indexPath.row)};
}
