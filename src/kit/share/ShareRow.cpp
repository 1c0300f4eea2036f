/*
 * Builds one horizontally scrolling, single-section row of equal-size cells from a Spec, then
 * wires the caller's data source and delegate and shows it.
 */
#include "ShareRow.h"

#include "platform/ui/View.h"
#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/CollectionViewFlowLayout.h"

CollectionView *ShareRow::make(QWidget *parent, const Spec &spec, CollectionViewDataSource *source,
                               CollectionViewDelegate *delegate)
{
    auto *layout = new CollectionViewFlowLayout;
    layout->setScrollDirection(Qt::Horizontal);
    layout->setItemSize(spec.itemSize);
    // With horizontal scrolling, the line spacing is the gap between side-by-side cells, so
    // itemGap goes there and the interitem spacing is zero.
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(spec.itemGap);
    auto *row = new CollectionView(layout, parent);
    row->setGeometry(spec.frame.toRect());
    View::setTag(row, spec.tag);
    row->setShowsScrollIndicators(false);
    row->setPagingEnabled(false);
    row->setContentInset(QMarginsF(spec.sideInset, 0, spec.sideInset, 0));
    // The initial offset of -sideInset makes the first cell start sideInset from the left edge,
    // instead of being scrolled under the inset.
    row->setContentOffset(QPointF(-spec.sideInset, 0));
    // The factory is registered before the data source is set, so every cell the row asks for can
    // be built under the identifier.
    row->registerCell(spec.identifier, spec.factory);
    row->setDataSource(source);
    row->setDelegate(delegate);
    row->show();
    return row;
}
