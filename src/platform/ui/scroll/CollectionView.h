#pragma once

#include "CellCache.h"
#include "CollectionViewLayout.h"
#include "DecorationViews.h"
#include "IndexPath.h"
#include "ScrollView.h"
#include "WeakDelegate.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class CollectionView;
class CollectionViewCell;

// What a grid shows.
class CollectionViewDataSource
{
public:
    virtual ~CollectionViewDataSource() = default;
    // Number of sections; one unless overridden.
    virtual int numberOfSections(CollectionView *collectionView);
    virtual int numberOfItems(CollectionView *collectionView, int section) = 0;
    // The cell for an item in view, from CollectionView::dequeueReusableCell().
    virtual CollectionViewCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) = 0;
    // A supplementary view (kind CollectionView::sectionHeaderKind() or sectionFooterKind()),
    // asked when it comes into view; the grid owns it and deletes it once it leaves the view.
    virtual QWidget *viewForSupplementaryElement(CollectionView *collectionView, const QString &kind,
                                                 const IndexPath &indexPath);
};

// What a grid reports.
class CollectionViewDelegate
{
public:
    virtual ~CollectionViewDelegate() = default;
    // The user tapped an item (not a control inside it).
    virtual void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath);
    // A cell is about to appear for an item.
    virtual void willDisplayCell(CollectionView *collectionView, CollectionViewCell *cell,
                                 const IndexPath &indexPath);
};

// Items in sections placed by a layout object. Only the items in view exist as widgets; an
// item leaving the view gives its cell back to a pool by reuse identifier.
class CollectionView : public ScrollView
{
    Q_OBJECT
public:
    // The grid owns a layout that has no parent.
    explicit CollectionView(CollectionViewLayout *layout, QWidget *parent = nullptr);
    ~CollectionView() override;

    static QString sectionHeaderKind();
    static QString sectionFooterKind();

    CollectionViewLayout *collectionViewLayout() const { return m_layout; }
    void setCollectionViewLayout(CollectionViewLayout *layout);
    CollectionViewDataSource *dataSource() const { return m_dataSource.get(); }
    // The data is loaded on the next layout or reloadData(); neither is owned.
    void setDataSource(CollectionViewDataSource *dataSource);
    CollectionViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(CollectionViewDelegate *delegate);

    // Cells for the identifier are made by the factory when none can be reused.
    void registerCell(const QString &identifier, std::function<CollectionViewCell *()> factory);
    template <class Cell> void registerCellClass(const QString &identifier)
    {
        registerCell(identifier, [identifier] { return new Cell(identifier); });
    }
    // An off-screen cell with the identifier, else a new registered one; nullptr when the
    // identifier was never registered.
    CollectionViewCell *dequeueReusableCell(const QString &identifier, const IndexPath &indexPath);

    // Asks the data source for the counts again and the layout for every frame.
    void reloadData();
    // Asks again for the cells of these items.
    void reloadItems(const QList<IndexPath> &indexPaths);

    int numberOfSections() const { return int(m_itemCounts.size()); }
    int numberOfItems(int section) const;
    std::optional<IndexPath> indexPathForItemAtPoint(QPointF contentPoint) const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell *cell) const;
    // The cell of an item in view, else nullptr.
    CollectionViewCell *cellForItem(const IndexPath &indexPath) const;
    QList<CollectionViewCell *> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleItems() const;
    // A supplementary view in view, else nullptr.
    QWidget *supplementaryView(const QString &kind, const IndexPath &indexPath) const;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(const IndexPath &indexPath);
    void scrollToItem(const IndexPath &indexPath, bool animated);

protected:
    void layoutSubviews() override;

private:
    friend class CollectionViewLayout;
    using SupplementaryKey = std::pair<QString, IndexPath>;

    void layoutChanged();
    void ensurePrepared();
    void tile(const QRectF &visible);
    void onCellTapped(CollectionViewCell *cell);

    QPointer<CollectionViewLayout> m_layout;
    WeakDelegate<CollectionViewDataSource> m_dataSource;
    WeakDelegate<CollectionViewDelegate> m_delegate;
    std::vector<int> m_itemCounts;
    QRectF m_preparedBounds;
    bool m_needsReload = true;
    bool m_preparing = false;
    CellCache m_cells;
    DecorationViews<SupplementaryKey> m_supplementaries;
};
