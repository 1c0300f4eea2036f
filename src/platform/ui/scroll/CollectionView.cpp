/*
 * Shows a data source's items as cells placed by a layout object, keeping widgets only for the
 * part in view. Setting a data source or calling reloadData() marks the counts stale.
 * ensurePrepared() then reads the section and item counts, and runs the layout's prepare() when
 * the layout is invalid or reports that the bounds change matters. layoutSubviews() prepares and
 * then calls tile(), which hands cell placements to the cell cache and header or footer placements
 * to the decoration views. The m_preparing flag keeps callbacks from re-entering preparation, and
 * taps on cells reach the delegate through onCellTapped().
 */
#include "CollectionView.h"

#include "CollectionViewCell.h"

// Default for data sources that do not override it: a single section.
int CollectionViewDataSource::numberOfSections(CollectionView *)
{
    return 1;
}

// Default gives no view for any header or footer kind.
QWidget *CollectionViewDataSource::viewForSupplementaryElement(CollectionView *, const QString &,
                                                               const IndexPath &)
{
    return nullptr;
}

// Empty defaults, so a delegate overrides only the calls it needs.
void CollectionViewDelegate::didSelectItem(CollectionView *, const IndexPath &) {}

void CollectionViewDelegate::willDisplayCell(CollectionView *, CollectionViewCell *, const IndexPath &) {}

CollectionView::CollectionView(CollectionViewLayout *layout, QWidget *parent)
    : ScrollView(parent), m_cells(contentLayer()), m_supplementaries(contentLayer())
{
    // Each cell the cache adopts routes its tapped signal to onCellTapped(), which looks up the
    // index path at tap time, so a reused cell reports the item it shows now.
    m_cells.setAdoptHandler([this](ReusableView *view) {
        // The cache is filled from registerCell() factories and the data source's cellForItem(),
        // both typed CollectionViewCell, which is what this cast relies on.
        auto *cell = static_cast<CollectionViewCell *>(view);
        connect(cell, &ReusableView::tapped, this, [this, cell] { onCellTapped(cell); });
    });
    // Done last, after the adopt handler is set, because setCollectionViewLayout() calls
    // layoutNow() at once.
    setCollectionViewLayout(layout);
}

CollectionView::~CollectionView() = default;

QString CollectionView::sectionHeaderKind()
{
    return QStringLiteral("header");
}

QString CollectionView::sectionFooterKind()
{
    return QStringLiteral("footer");
}

void CollectionView::setCollectionViewLayout(CollectionViewLayout *layout)
{
    // Setting the same layout again neither resets nor re-lays it out.
    if (layout == m_layout)
        return;
    // A layout this grid parented is deleted with deleteLater(). One owned elsewhere is only
    // detached, so its invalidateLayout() no longer reaches this grid.
    if (m_layout && m_layout->parent() == this)
        m_layout->deleteLater();
    else if (m_layout)
        m_layout->m_collectionView = nullptr;
    m_layout = layout;
    if (layout) {
        // Takes ownership only of a parentless layout; a parented one stays with its owner.
        if (!layout->parent())
            layout->setParent(this);
        layout->m_collectionView = this;
        // Forces prepare() on the next ensurePrepared(), with this grid's counts and bounds.
        layout->m_valid = false;
    }
    layoutNow();
}

void CollectionView::setDataSource(CollectionViewDataSource *dataSource)
{
    m_dataSource.set(dataSource);
    // The new source's counts are read on the next ensurePrepared(); nothing is laid out here.
    m_needsReload = true;
}

void CollectionView::setDelegate(CollectionViewDelegate *delegate)
{
    m_delegate.set(delegate);
}

void CollectionView::registerCell(const QString &identifier, std::function<CollectionViewCell *()> factory)
{
    // Wraps the factory so the cache, which deals in ReusableView, can call it.
    m_cells.registerFactory(identifier,
                            [factory = std::move(factory)]() -> ReusableView * { return factory(); });
}

CollectionViewCell *CollectionView::dequeueReusableCell(const QString &identifier, const IndexPath &)
{
    // qobject_cast turns a null result from the cache (unregistered identifier) into nullptr.
    return qobject_cast<CollectionViewCell *>(m_cells.dequeue(identifier));
}

void CollectionView::reloadData()
{
    m_needsReload = true;
    layoutNow();
}

void CollectionView::reloadItems(const QList<IndexPath> &indexPaths)
{
    // Each listed item's cell goes back to the cache, so the following layout asks the data source
    // for it again. Counts and frames are not refreshed.
    for (const IndexPath &path : indexPaths)
        m_cells.recycle(path);
    layoutNow();
}

int CollectionView::numberOfItems(int section) const
{
    // Out-of-range sections, including any asked before the first reload, count as 0 items.
    if (section < 0 || section >= int(m_itemCounts.size()))
        return 0;
    return m_itemCounts[size_t(section)];
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(QPointF contentPoint) const
{
    if (!m_layout)
        return std::nullopt;
    // A 1×1 probe narrows the layout's query to elements near the point. The contains() check then
    // keeps only a cell actually under it, skipping headers and footers.
    const QRectF probe(contentPoint, QSizeF(1, 1));
    for (const auto &attributes : m_layout->layoutAttributesForElementsInRect(probe)) {
        if (attributes.category == CollectionViewLayoutAttributes::Category::Cell &&
            attributes.frame.contains(contentPoint))
            return attributes.indexPath;
    }
    return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell *cell) const
{
    return m_cells.indexPathOf(cell);
}

CollectionViewCell *CollectionView::cellForItem(const IndexPath &indexPath) const
{
    return static_cast<CollectionViewCell *>(m_cells.visibleCell(indexPath));
}

QList<CollectionViewCell *> CollectionView::visibleCells() const
{
    return m_cells.visibleCells<CollectionViewCell>();
}

QList<IndexPath> CollectionView::indexPathsForVisibleItems() const
{
    return m_cells.visibleIndexPaths();
}

QWidget *CollectionView::supplementaryView(const QString &kind, const IndexPath &indexPath) const
{
    return m_supplementaries.view({kind, indexPath});
}

std::optional<CollectionViewLayoutAttributes>
CollectionView::layoutAttributesForItem(const IndexPath &indexPath)
{
    // Applies any pending reload or invalidation first, so the frame matches the current data.
    ensurePrepared();
    return m_layout ? m_layout->layoutAttributesForItem(indexPath) : std::nullopt;
}

void CollectionView::scrollToItem(const IndexPath &indexPath, bool animated)
{
    // An index path the layout does not know leaves the scroll position unchanged.
    if (const auto attributes = layoutAttributesForItem(indexPath))
        scrollRectToVisible(attributes->frame, animated);
}

void CollectionView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    // Skipped while ensurePrepared() runs, so a nested layout pass never tiles against a
    // half-prepared layout. With no layout there is nothing to place.
    if (m_preparing || !m_layout)
        return;
    ensurePrepared();
    // Visible area in content coordinates: the scroll offset plus the widget's size.
    tile(QRectF(contentOffset(), QSizeF(size())));
}

void CollectionView::layoutChanged()
{
    // During preparation the request is absorbed, because ensurePrepared() sets m_valid back to
    // true after prepare().
    if (!m_preparing)
        layoutNow();
}

void CollectionView::ensurePrepared()
{
    if (m_preparing)
        return;
    m_preparing = true;
    // Old index paths may not exist in the new data, so every cell and supplementary view is
    // dropped before the counts are read again.
    if (m_needsReload) {
        m_needsReload = false;
        m_cells.recycleAll();
        m_supplementaries.clear();
        m_itemCounts.clear();
        if (CollectionViewDataSource *source = m_dataSource.get()) {
            // Negative counts clamp to 0; for example, numberOfSections() returning -1 gives no
            // sections.
            m_itemCounts.resize(size_t(std::max(0, source->numberOfSections(this))));
            for (int s = 0; s < int(m_itemCounts.size()); ++s)
                m_itemCounts[size_t(s)] = std::max(0, source->numberOfItems(this, s));
        }
        // New counts always require a new prepare().
        if (m_layout)
            m_layout->m_valid = false;
    }
    // Bounds are compared with those at the last prepare(). With a vertical flow layout, a width
    // change from 320 to 375 invalidates, while a height-only change does not.
    if (m_layout && m_layout->m_valid &&
        m_layout->shouldInvalidateLayoutForBoundsChange(m_preparedBounds, rect()))
        m_layout->m_valid = false;
    if (m_layout && !m_layout->m_valid) {
        m_layout->prepare();
        m_layout->m_valid = true;
        // Recorded for the next bounds comparison.
        m_preparedBounds = rect();
        // The scroll range follows the freshly prepared content size.
        setContentSize(m_layout->contentSize());
    }
    m_preparing = false;
}

// Expects m_layout to be set; layoutSubviews() checks this before calling.
void CollectionView::tile(const QRectF &visible)
{
    CollectionViewDataSource *source = m_dataSource.get();
    QList<CellCache::Placement> placements;
    bool newViews = false;
    for (const auto &attributes : m_layout->layoutAttributesForElementsInRect(visible)) {
        // Layouts may return elements outside the rect; only those really in view are placed.
        if (!attributes.frame.intersects(visible))
            continue;
        // Converts from content coordinates to the widget's own coordinates.
        const QRect frame = contentRectToBounds(attributes.frame);
        if (attributes.category == CollectionViewLayoutAttributes::Category::Cell) {
            placements.append({attributes.indexPath, frame});
            continue;
        }
        // Headers and footers are keyed by kind and index path; the callback asks the data source
        // for a view. Whether any new view was added is gathered in newViews.
        newViews |= m_supplementaries.place({attributes.kind, attributes.indexPath}, frame, [&] {
            return source ? source->viewForSupplementaryElement(this, attributes.kind, attributes.indexPath)
                          : nullptr;
        });
    }
    // Supplementary views not placed in this pass are dropped, so only those in view remain.
    m_supplementaries.dropUnplaced();
    // The callback asks the data source for a cell and tells the delegate before returning it.
    const bool added = m_cells.tile(placements, [this, source](const IndexPath &path) -> ReusableView * {
        CollectionViewCell *cell = source ? source->cellForItem(this, path) : nullptr;
        if (cell) {
            if (CollectionViewDelegate *delegate = m_delegate.get())
                delegate->willDisplayCell(this, cell, path);
        }
        return cell;
    });
    // Keeps headers and footers stacked above any cell or view added in this pass.
    if (added || newViews)
        m_supplementaries.raiseAll();
}

void CollectionView::onCellTapped(CollectionViewCell *cell)
{
    // A cell no longer in view has no index path, so its tap selects nothing.
    const auto path = m_cells.indexPathOf(cell);
    CollectionViewDelegate *delegate = m_delegate.get();
    if (path && delegate)
        delegate->didSelectItem(this, *path);
}
