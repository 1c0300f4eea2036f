#pragma once

#include "IndexPath.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <optional>

class CollectionView;

// Where one element of a grid goes: an item's cell or a supplementary view (a section header
// or footer, named by its kind).
struct CollectionViewLayoutAttributes
{
    enum class Category
    {
        Cell,
        Supplementary
    };

    Category category = Category::Cell;
    QString kind; // supplementary views only
    IndexPath indexPath;
    QRectF frame; // content coordinates
};

// Places the items of a grid. The grid calls prepare() before its first layout and after every
// invalidation, then asks for the content size and for the elements in the part in view.
// Subclasses (flow, waterfall) read counts and bounds from collectionView().
class CollectionViewLayout : public QObject
{
    Q_OBJECT
public:
    explicit CollectionViewLayout(QObject *parent = nullptr);

    // The grid using this layout; nullptr until one takes it.
    CollectionView *collectionView() const { return m_collectionView; }

    // Computes every element's frame from the grid's counts and bounds.
    virtual void prepare() = 0;
    // Size of the whole content, valid after prepare().
    virtual QSizeF contentSize() const = 0;
    // Every element whose frame meets rect (content coordinates).
    virtual QList<CollectionViewLayoutAttributes>
    layoutAttributesForElementsInRect(const QRectF &rect) const = 0;
    // The attributes of one item; nothing for an index path the layout does not know.
    virtual std::optional<CollectionViewLayoutAttributes>
    layoutAttributesForItem(const IndexPath &indexPath) const = 0;
    // Whether new bounds need a new prepare(); by default when the width or height changes.
    virtual bool shouldInvalidateLayoutForBoundsChange(const QRectF &oldBounds,
                                                       const QRectF &newBounds) const;

    // Marks the layout stale: the grid prepares it again and lays out.
    void invalidateLayout();
    bool isValid() const { return m_valid; }

private:
    friend class CollectionView;
    QPointer<CollectionView> m_collectionView;
    bool m_valid = false;
};
