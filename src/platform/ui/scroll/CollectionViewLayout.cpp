/*
 * Base grid-layout behaviour: by default any size change needs a new prepare(), and
 * invalidateLayout() marks the layout stale and tells its grid, if any.
 */
#include "CollectionViewLayout.h"

#include "CollectionView.h"

CollectionViewLayout::CollectionViewLayout(QObject *parent) : QObject(parent) {}

bool CollectionViewLayout::shouldInvalidateLayoutForBoundsChange(const QRectF &oldBounds,
                                                                 const QRectF &newBounds) const
{
    return oldBounds.size() != newBounds.size();
}

void CollectionViewLayout::invalidateLayout()
{
    m_valid = false;
    if (m_collectionView)
        m_collectionView->layoutChanged();
}
