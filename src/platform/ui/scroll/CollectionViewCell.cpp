#include "CollectionViewCell.h"

CollectionViewCell::CollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : ReusableView(reuseIdentifier, parent)
{
    // Grids show their own background between items; pressing an item changes nothing by default.
    setHighlightsOnPress(false);
}
