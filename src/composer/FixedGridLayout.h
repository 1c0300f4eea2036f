#pragma once

#include "platform/ui/scroll/CollectionViewLayout.h"

#include <QMarginsF>
#include <QSizeF>

// A grid of one section with a fixed number of equal items a row, filled left to right from the
// inset: a short last row stays on the left instead of being spread over the width.
class FixedGridLayout : public CollectionViewLayout
{
public:
    FixedGridLayout(int perRow, QSizeF itemSize, qreal spacing, QMarginsF inset, QObject *parent = nullptr);

    void setItemSize(QSizeF size);
    QSizeF itemSize() const { return m_itemSize; }
    // The frame of item index, whether or not the grid holds it.
    QRectF frameAt(int index) const;

    void prepare() override;
    QSizeF contentSize() const override;
    QList<CollectionViewLayoutAttributes>
    layoutAttributesForElementsInRect(const QRectF &rect) const override;
    std::optional<CollectionViewLayoutAttributes>
    layoutAttributesForItem(const IndexPath &indexPath) const override;

private:
    int m_perRow;
    QSizeF m_itemSize;
    qreal m_spacing;
    QMarginsF m_inset;
    int m_count = 0;
};
