/*
 * Lays out a grid's items in lines, computing every frame as for a vertical grid; oriented() swaps
 * the axes for a horizontal one. prepare() walks the sections in order, advancing one running
 * main-axis offset through header, top inset, lines, bottom inset and footer. Per-section values
 * come from the grid's delegate when it is a CollectionViewDelegateFlowLayout that returns a
 * value, else from the layout's own properties. prepare() also builds a running maximum of item
 * bottoms, so layoutAttributesForElementsInRect() can binary-search the first item in view. Every
 * setter calls invalidateLayout(), so the grid prepares again.
 */
#include "CollectionViewFlowLayout.h"

#include <algorithm>

namespace {
// Line fitting tolerates rounding in sizes computed from fractions of a width.
constexpr qreal fitTolerance = 0.01;
} // namespace

// Each default returns nothing, so the layout falls back to its own property.
std::optional<QSizeF>
CollectionViewDelegateFlowLayout::sizeForItem(CollectionView *, CollectionViewFlowLayout *, const IndexPath &)
{
    return std::nullopt;
}

std::optional<QMarginsF> CollectionViewDelegateFlowLayout::insetForSection(CollectionView *,
                                                                           CollectionViewFlowLayout *, int)
{
    return std::nullopt;
}

std::optional<qreal>
CollectionViewDelegateFlowLayout::minimumLineSpacingForSection(CollectionView *, CollectionViewFlowLayout *,
                                                               int)
{
    return std::nullopt;
}

std::optional<qreal>
CollectionViewDelegateFlowLayout::minimumInteritemSpacingForSection(CollectionView *,
                                                                    CollectionViewFlowLayout *, int)
{
    return std::nullopt;
}

std::optional<QSizeF>
CollectionViewDelegateFlowLayout::referenceSizeForHeader(CollectionView *, CollectionViewFlowLayout *, int)
{
    return std::nullopt;
}

std::optional<QSizeF>
CollectionViewDelegateFlowLayout::referenceSizeForFooter(CollectionView *, CollectionViewFlowLayout *, int)
{
    return std::nullopt;
}

CollectionViewFlowLayout::CollectionViewFlowLayout(QObject *parent) : CollectionViewLayout(parent) {}

// Each setter invalidates; this reaches a grid only while one is using this layout.
void CollectionViewFlowLayout::setScrollDirection(Qt::Orientation direction)
{
    m_direction = direction;
    invalidateLayout();
}

void CollectionViewFlowLayout::setItemSize(const QSizeF &size)
{
    m_itemSize = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumLineSpacing(qreal spacing)
{
    m_lineSpacing = spacing;
    invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(qreal spacing)
{
    m_interitemSpacing = spacing;
    invalidateLayout();
}

void CollectionViewFlowLayout::setSectionInset(const QMarginsF &inset)
{
    m_sectionInset = inset;
    invalidateLayout();
}

void CollectionViewFlowLayout::setHeaderReferenceSize(const QSizeF &size)
{
    m_headerSize = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setFooterReferenceSize(const QSizeF &size)
{
    m_footerSize = size;
    invalidateLayout();
}

CollectionViewDelegateFlowLayout *CollectionViewFlowLayout::flowDelegate() const
{
    CollectionView *view = collectionView();
    // Only a delegate derived from CollectionViewDelegateFlowLayout supplies flow values; any
    // other delegate, or none, gives nullptr and the layout's properties.
    return view ? dynamic_cast<CollectionViewDelegateFlowLayout *>(view->delegate()) : nullptr;
}

void CollectionViewFlowLayout::prepare()
{
    // Clears every cached result, so a prepare() without a grid leaves no stale frames.
    m_items.clear();
    m_lowestBottom.clear();
    m_sections.clear();
    CollectionView *view = collectionView();
    if (!view) {
        m_contentSize = {};
        return;
    }
    // Lines fill the extent across the scrolling direction: the width for a vertical grid, the
    // height for a horizontal one.
    const qreal crossExtent = m_direction == Qt::Vertical ? view->width() : view->height();
    qreal main = 0;
    for (int section = 0; section < view->numberOfSections(); ++section)
        layoutSection(section, main, crossExtent);
    qreal lowest = 0;
    m_lowestBottom.reserve(m_items.size());
    for (const auto &item : m_items) {
        // A running maximum, not the raw bottoms. For example, bottoms 60, 40, 110 store 60, 60,
        // 110, which stays sorted as upper_bound needs.
        lowest = std::max(lowest, item.frame.bottom());
        m_lowestBottom.push_back(lowest);
    }
    // Cross extent by the total main length, swapped back for a horizontal grid.
    m_contentSize = oriented(QSizeF(crossExtent, main));
}

void CollectionViewFlowLayout::layoutSection(int section, qreal &main, qreal crossExtent)
{
    CollectionView *view = collectionView();
    CollectionViewDelegateFlowLayout *delegate = flowDelegate();
    // Calls the delegate method through a member pointer and uses its value when present, else the
    // fallback.
    const auto ask = [&](auto member, auto fallback) {
        if (delegate) {
            if (auto value = (delegate->*member)(view, this, section))
                return *value;
        }
        return fallback;
    };
    // Oriented so that top and bottom always lie along the scrolling axis.
    const QMarginsF inset = oriented(ask(&CollectionViewDelegateFlowLayout::insetForSection, m_sectionInset));
    const qreal lineSpacing =
        ask(&CollectionViewDelegateFlowLayout::minimumLineSpacingForSection, m_lineSpacing);
    const qreal minSpacing =
        ask(&CollectionViewDelegateFlowLayout::minimumInteritemSpacingForSection, m_interitemSpacing);
    const QSizeF header =
        oriented(ask(&CollectionViewDelegateFlowLayout::referenceSizeForHeader, m_headerSize));
    const QSizeF footer =
        oriented(ask(&CollectionViewDelegateFlowLayout::referenceSizeForFooter, m_footerSize));

    SectionFrames frames;
    // Where this section's items begin in m_items; layoutAttributesForItem() uses it to index by
    // row.
    frames.firstItem = int(m_items.size());
    // A header with zero or negative height gets no frame and takes no space; the same holds for
    // footers.
    if (header.height() > 0) {
        frames.header = QRectF(0, main, crossExtent, header.height());
        main += header.height();
    }
    main += inset.top();

    const int count = view->numberOfItems(section);
    std::vector<QSizeF> sizes(static_cast<size_t>(count));
    for (int item = 0; item < count; ++item) {
        std::optional<QSizeF> size;
        if (delegate)
            size = delegate->sizeForItem(view, this, IndexPath{section, item});
        // Each item's size is asked exactly once here; nothing from the delegate means m_itemSize.
        sizes[size_t(item)] = oriented(size.value_or(m_itemSize));
    }

    // Room for items between the section's side insets.
    const qreal available = crossExtent - inset.left() - inset.right();
    for (int start = 0; start < count;) {
        // Greedy fill: at least one item, more while they fit with the minimum spacing.
        qreal used = sizes[size_t(start)].width();
        int end = start + 1;
        // For example, with available 300, item widths 90 and spacing 10, the running totals are
        // 90, 190 and 290. So three items fit, and a fourth would reach 390.
        while (end < count && used + minSpacing + sizes[size_t(end)].width() <= available + fitTolerance)
            used += minSpacing + sizes[size_t(end++)].width();
        const int n = end - start;
        qreal itemsWidth = 0;
        qreal lineHeight = 0;
        for (int i = start; i < end; ++i) {
            itemsWidth += sizes[size_t(i)].width();
            lineHeight = std::max(lineHeight, sizes[size_t(i)].height());
        }
        // As on the phone: the items of a line spread to both edges, a lone item is centred.
        const qreal spacing = n > 1 ? (available - itemsWidth) / (n - 1) : 0;
        qreal x = n > 1 ? inset.left() : inset.left() + (available - itemsWidth) / 2;
        for (int i = start; i < end; ++i) {
            const QSizeF size = sizes[size_t(i)];
            // Items shorter than the line's tallest are centred in its height.
            const QRectF frame(x, main + (lineHeight - size.height()) / 2, size.width(), size.height());
            m_items.push_back(
                {CollectionViewLayoutAttributes::Category::Cell, {}, IndexPath{section, i}, frame});
            x += size.width() + spacing;
        }
        main += lineHeight;
        // Line spacing goes only between lines, never after a section's last line.
        if (end < count)
            main += lineSpacing;
        start = end;
    }
    // Bottom inset, then the footer, follow the last line.
    main += inset.bottom();
    if (footer.height() > 0) {
        frames.footer = QRectF(0, main, crossExtent, footer.height());
        main += footer.height();
    }
    m_sections.push_back(frames);
}

QSizeF CollectionViewFlowLayout::contentSize() const
{
    return m_contentSize;
}

QList<CollectionViewLayoutAttributes>
CollectionViewFlowLayout::layoutAttributesForElementsInRect(const QRectF &rect) const
{
    // The query rect is turned into vertical-grid terms to match the stored frames.
    const QRectF area = oriented(rect);
    QList<CollectionViewLayoutAttributes> found;
    const auto supplementary = [&](const std::optional<QRectF> &frame, const QString &kind, int section) {
        if (frame && frame->intersects(area))
            found.append({CollectionViewLayoutAttributes::Category::Supplementary, kind,
                          IndexPath{section, 0}, oriented(*frame)});
    };
    // Headers and footers are checked linearly for every section.
    for (int s = 0; s < int(m_sections.size()); ++s) {
        supplementary(m_sections[size_t(s)].header, CollectionView::sectionHeaderKind(), s);
        supplementary(m_sections[size_t(s)].footer, CollectionView::sectionFooterKind(), s);
    }
    // Item tops never decrease, so the items in view are one run found by binary search.
    const auto first = std::upper_bound(m_lowestBottom.begin(), m_lowestBottom.end(), area.top());
    // upper_bound gives the first item whose running-max bottom lies below the area's top; every
    // earlier item ends at or above it. For example, 60, 60, 110 with top 60 starts at index 2.
    for (size_t i = size_t(first - m_lowestBottom.begin()); i < m_items.size(); ++i) {
        const auto &item = m_items[i];
        // Later items start no higher, so none of them can be in view.
        if (item.frame.top() >= area.bottom())
            break;
        // Items in the run may still miss the area across the scrolling axis.
        if (item.frame.intersects(area)) {
            auto placed = item;
            placed.frame = oriented(item.frame);
            found.append(placed);
        }
    }
    return found;
}

std::optional<CollectionViewLayoutAttributes>
CollectionViewFlowLayout::layoutAttributesForItem(const IndexPath &indexPath) const
{
    // A negative or unknown section, or a negative row, gives nothing.
    if (indexPath.section < 0 || indexPath.section >= int(m_sections.size()) || indexPath.row < 0)
        return std::nullopt;
    // A section's items end where the next section's begin, or at the end of m_items for the last
    // section.
    const size_t end = size_t(indexPath.section) + 1 < m_sections.size()
                           ? size_t(m_sections[size_t(indexPath.section) + 1].firstItem)
                           : m_items.size();
    // For example, section 1 with firstItem 12 and row 3 gives index 15. If section 2 starts at
    // 14, the row is out of range.
    const size_t index = size_t(m_sections[size_t(indexPath.section)].firstItem) + size_t(indexPath.row);
    if (index >= end)
        return std::nullopt;
    auto item = m_items[index];
    item.frame = oriented(item.frame);
    return item;
}

bool CollectionViewFlowLayout::shouldInvalidateLayoutForBoundsChange(const QRectF &oldBounds,
                                                                     const QRectF &newBounds) const
{
    // Only the extent across the scrolling direction shapes the lines.
    return m_direction == Qt::Vertical ? oldBounds.width() != newBounds.width()
                                       : oldBounds.height() != newBounds.height();
}

QRectF CollectionViewFlowLayout::oriented(const QRectF &rect) const
{
    // Swapping x with y and width with height is its own inverse, so one function converts both
    // ways.
    return m_direction == Qt::Vertical ? rect : QRectF(rect.y(), rect.x(), rect.height(), rect.width());
}

QSizeF CollectionViewFlowLayout::oriented(const QSizeF &size) const
{
    return m_direction == Qt::Vertical ? size : size.transposed();
}

QMarginsF CollectionViewFlowLayout::oriented(const QMarginsF &margins) const
{
    // QMarginsF takes left, top, right, bottom. A horizontal inset with left 8 and top 4 therefore
    // becomes top 8 (main start) and left 4.
    return m_direction == Qt::Vertical
               ? margins
               : QMarginsF(margins.top(), margins.left(), margins.bottom(), margins.right());
}
