#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

class CollectionView;
class CollectionViewCell;
class CollectionViewDataSource;
class CollectionViewDelegate;
class QWidget;

// The horizontally scrolling row of cells both share panels show: one section of items of one
// size side by side, no indicators, no paging, transparent.
class ShareRow
{
public:
    struct Spec
    {
        int tag = 0;
        QRectF frame;
        QSizeF itemSize;
        qreal itemGap = 0;   // between neighbouring cells
        qreal sideInset = 0; // before the first and after the last cell
        QString identifier;  // cells made by factory under this reuse identifier
        std::function<CollectionViewCell *()> factory;
    };

    static CollectionView *make(QWidget *parent, const Spec &spec, CollectionViewDataSource *source,
                                CollectionViewDelegate *delegate);
};
