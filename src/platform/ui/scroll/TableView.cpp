/*
 * Builds a sectioned vertical list on top of ScrollView. The data source's counts and heights are
 * read into m_sections by loadAll(), and recomputeOffsets() turns them into prefix sums (section
 * tops, row tops) and the content size. Each layout pass then places the table header and footer
 * views, passes the rows that meet the visible band to the CellCache, and places the section
 * headers and footers through DecorationViews. Row edits change the kept heights in place, check
 * the counts against the data source and remap the cached cells; any mismatch falls back to a full
 * reload. m_loading keeps layout passes that happen during a load from reading half-built
 * sections.
 */
#include "TableView.h"

#include "RowSwipe.h"
#include "ScrollStyle.h"
#include "TableViewCell.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

int TableViewDataSource::numberOfSections(TableView *)
{
    return 1;
}

// Read only when heights are loaded, so a later setRowHeight() shows only after the next reload.
qreal TableViewDataSource::heightForRow(TableView *tableView, const IndexPath &)
{
    return tableView->rowHeight();
}

qreal TableViewDataSource::heightForHeader(TableView *, int)
{
    return 0;
}

QWidget *TableViewDataSource::viewForHeader(TableView *, int)
{
    return nullptr;
}

qreal TableViewDataSource::heightForFooter(TableView *, int)
{
    return 0;
}

QWidget *TableViewDataSource::viewForFooter(TableView *, int)
{
    return nullptr;
}

bool TableViewDataSource::canEditRow(TableView *, const IndexPath &)
{
    return false;
}

QString TableViewDataSource::titleForDeleteConfirmationButton(TableView *, const IndexPath &)
{
    return QStringLiteral("删除");
}

void TableViewDataSource::commitDeleteRow(TableView *, const IndexPath &) {}

void TableViewDelegate::didSelectRow(TableView *, const IndexPath &) {}

void TableViewDelegate::willDisplayCell(TableView *, TableViewCell *, const IndexPath &) {}

TableView::TableView(Style style, QWidget *parent)
    : ScrollView(parent), m_style(style), m_rowHeight(ScrollStyle::defaultRowHeight),
      m_separatorColor(ScrollStyle::separatorColor()), m_separatorInset(ScrollStyle::defaultSeparatorInset),
      m_cells(contentLayer()), m_headerViews(contentLayer()), m_footerViews(contentLayer())
{
    // Lets a table shorter than the view still be pulled vertically, so pull-to-refresh works on
    // short lists.
    setAlwaysBounceVertical(true);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // Plain tables get a white background and grouped ones a light grey, filled because
    // autoFillBackground is on.
    palette.setColor(QPalette::Window, style == Style::Plain ? QColor(Qt::white) : QColor(239, 239, 244));
    setPalette(palette);
    // The tap connection made here does not hold an index path: onCellTapped() looks up the cell's
    // current path when the tap happens, so a reused cell reports the row it shows now.
    m_cells.setAdoptHandler([this](ReusableView *view) {
        auto *cell = static_cast<TableViewCell *>(view);
        connect(cell, &ReusableView::tapped, this, [this, cell] { onCellTapped(cell); });
    });
    m_swipe = new RowSwipe(this);
    // Any change of the offset closes an open delete swipe, so its button never drifts away from
    // its row.
    connect(this, &ScrollView::didScroll, m_swipe, [this] { m_swipe->close(); });
}

void TableView::showEvent(QShowEvent *event)
{
    ScrollView::showEvent(event);
    // The swipe watches the window only while the table is shown; on hide it is closed before it
    // stops watching.
    m_swipe->watchWindow(true);
}

void TableView::hideEvent(QHideEvent *event)
{
    m_swipe->close();
    m_swipe->watchWindow(false);
    ScrollView::hideEvent(event);
}

TableView::~TableView() = default;

void TableView::setDataSource(TableViewDataSource *dataSource)
{
    m_dataSource.set(dataSource);
    // Nothing is asked yet; the load happens on the next layout pass or reloadData().
    m_needsReload = true;
}

void TableView::setDelegate(TableViewDelegate *delegate)
{
    m_delegate.set(delegate);
}

void TableView::setRowHeight(qreal height)
{
    // Only stores the value; row heights already loaded keep theirs until the data is reloaded.
    m_rowHeight = height;
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    m_separatorStyle = style;
    // Only cells in view are updated here; every other cell gets the current style when it is
    // handed out in tileRows().
    for (TableViewCell *cell : m_cells.visibleCells<TableViewCell>())
        cell->applyTableSeparator(style == SeparatorStyle::SingleLine, m_separatorColor, m_separatorInset);
}

void TableView::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    // Setting the style again pushes the new colour to the visible cells.
    setSeparatorStyle(m_separatorStyle);
}

void TableView::setSeparatorInset(const QMargins &inset)
{
    m_separatorInset = inset;
    setSeparatorStyle(m_separatorStyle);
}

void TableView::adoptTableView(QPointer<QWidget> &slot, QWidget *view)
{
    // Setting the same view again must do nothing; otherwise the view just set would be deleted.
    if (slot == view)
        return;
    if (slot) {
        slot->hide();
        slot->deleteLater();
    }
    slot = view;
    if (view) {
        // Reparented into the content layer, where placeTableViews() positions it in bounds
        // coordinates on each layout.
        view->setParent(contentLayer());
        view->show();
    }
}

void TableView::setTableHeaderView(QWidget *view)
{
    adoptTableView(m_tableHeader, view);
    // The height is taken once here; resizing the view later does not move the sections until it
    // is set again.
    m_tableHeaderHeight = view ? view->height() : 0;
    // Every section top shifts by the header height, so all offsets are recomputed.
    recomputeOffsets();
    layoutNow();
}

void TableView::setTableFooterView(QWidget *view)
{
    adoptTableView(m_tableFooter, view);
    m_tableFooterHeight = view ? view->height() : 0;
    recomputeOffsets();
    layoutNow();
}

void TableView::registerCell(const QString &identifier, std::function<TableViewCell *()> factory)
{
    m_cells.registerFactory(identifier,
                            [factory = std::move(factory)]() -> ReusableView * { return factory(); });
}

TableViewCell *TableView::dequeueReusableCell(const QString &identifier)
{
    // qobject_cast yields nullptr when the pooled view is not a TableViewCell.
    return qobject_cast<TableViewCell *>(m_cells.dequeue(identifier));
}

void TableView::reloadData()
{
    // The open swipe belongs to a row that may not exist after the reload.
    m_swipe->close();
    m_needsReload = true;
    ensureLoaded();
    layoutNow();
}

void TableView::reloadRows(const QList<IndexPath> &indexPaths)
{
    // Without loaded sections there is nothing to patch, so everything is read again.
    if (m_needsReload || !m_dataSource) {
        reloadData();
        return;
    }
    for (const IndexPath &path : indexPaths) {
        // Paths outside the loaded sections or rows are skipped silently.
        if (path.section < 0 || path.section >= int(m_sections.size()))
            continue;
        Section &section = m_sections[size_t(path.section)];
        if (path.row < 0 || path.row >= int(section.heights.size()))
            continue;
        section.heights[size_t(path.row)] = std::max<qreal>(0, m_dataSource->heightForRow(this, path));
        // The row's cell is recycled because its content came from the old data.
        m_cells.recycle(path);
    }
    recomputeOffsets();
    layoutNow();
}

void TableView::insertRows(const QList<IndexPath> &indexPaths)
{
    QList<IndexPath> added = indexPaths;
    // Ascending order puts each inserted row directly at its new index: with rows A,B,C,D and
    // inserts at 1 and 3, inserting at 1 gives A,X,B,C,D and then at 3 gives A,X,B,Y,C,D.
    std::sort(added.begin(), added.end());
    bool consistent = !m_needsReload && m_dataSource;
    for (const IndexPath &path : std::as_const(added)) {
        // row may equal the current count, which appends to the section.
        if (!consistent || path.section < 0 || path.section >= int(m_sections.size()) || path.row < 0 ||
            path.row > int(m_sections[size_t(path.section)].heights.size())) {
            consistent = false;
            break;
        }
        auto &heights = m_sections[size_t(path.section)].heights;
        heights.insert(heights.begin() + path.row,
                       std::max<qreal>(0, m_dataSource->heightForRow(this, path)));
    }
    // After patching, the kept counts must equal what the data source reports in every section, or
    // the kept heights cannot be trusted.
    consistent = consistent && m_dataSource->numberOfSections(this) == int(m_sections.size());
    for (int s = 0; consistent && s < int(m_sections.size()); ++s)
        consistent = m_dataSource->numberOfRows(this, s) == int(m_sections[size_t(s)].heights.size());
    if (!consistent) { // the data source disagrees: start over from it
        reloadData();
        return;
    }
    // An old row moves down once for each insert in its section at or above its running index; in
    // the example, old row 2 (C) passes inserts 1 and 3 and ends at 4.
    m_cells.remap([&added](const IndexPath &old) -> std::optional<IndexPath> {
        int row = old.row;
        for (const IndexPath &path : added) {
            if (path.section == old.section && path.row <= row)
                ++row;
        }
        return IndexPath{old.section, row};
    });
    // Rows before the first inserted path keep their tops, so only the rest is summed again.
    recomputeOffsets(added.first());
    layoutNow();
}

void TableView::deleteRows(const QList<IndexPath> &indexPaths)
{
    QList<IndexPath> removed = indexPaths;
    // Descending and unique, so each erase leaves the indices still to be erased untouched:
    // deleting 1 and 3 from A,B,C,D erases D and then B, leaving A,C.
    std::sort(removed.begin(), removed.end(), std::greater<>());
    removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
    bool consistent = !m_needsReload && m_dataSource;
    for (const IndexPath &path : std::as_const(removed)) {
        if (!consistent || path.section < 0 || path.section >= int(m_sections.size()) || path.row < 0 ||
            path.row >= int(m_sections[size_t(path.section)].heights.size())) {
            consistent = false;
            break;
        }
        auto &heights = m_sections[size_t(path.section)].heights;
        heights.erase(heights.begin() + path.row);
    }
    consistent = consistent && m_dataSource->numberOfSections(this) == int(m_sections.size());
    for (int s = 0; consistent && s < int(m_sections.size()); ++s)
        consistent = m_dataSource->numberOfRows(this, s) == int(m_sections[size_t(s)].heights.size());
    if (!consistent) {
        reloadData();
        return;
    }
    // Deleted rows lose their cells; the others move up by the number of deleted rows above them
    // in their section: old row 2 (C) has row 1 deleted above it and becomes row 1.
    m_cells.remap([&removed](const IndexPath &old) -> std::optional<IndexPath> {
        int shift = 0;
        for (const IndexPath &path : removed) {
            if (path == old)
                return std::nullopt;
            if (path.section == old.section && path.row < old.row)
                ++shift;
        }
        return IndexPath{old.section, old.row - shift};
    });
    recomputeOffsets();
    layoutNow();
}

int TableView::numberOfSections() const
{
    return int(m_sections.size());
}

int TableView::numberOfRows(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return 0;
    return int(m_sections[size_t(section)].heights.size());
}

QRectF TableView::rectForRow(const IndexPath &indexPath) const
{
    // numberOfRows() gives 0 for a section out of range, so this one check also rejects a bad
    // section.
    if (indexPath.row < 0 || indexPath.row >= numberOfRows(indexPath.section))
        return {};
    const Section &section = m_sections[size_t(indexPath.section)];
    return {0, section.rowTops[size_t(indexPath.row)], qreal(width()),
            section.heights[size_t(indexPath.row)]};
}

QRectF TableView::rectForHeader(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return {};
    const Section &s = m_sections[size_t(section)];
    return {0, s.top, qreal(width()), s.headerHeight};
}

QRectF TableView::rectForFooter(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return {};
    const Section &s = m_sections[size_t(section)];
    // The footer starts at the last rowTops entry, where the section's rows end.
    return {0, s.rowTops.back(), qreal(width()), s.footerHeight};
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(QPointF contentPoint) const
{
    // A band of zero height picks the sections that contain the point; the range is empty when
    // none does.
    const auto [first, last] = sectionRange(contentPoint.y(), contentPoint.y());
    for (int s = first; s <= last; ++s) {
        const Section &section = m_sections[size_t(s)];
        const auto end = section.rowTops.end() - 1;
        // The last top is left out of the search, so the iterator lands at most on it and row is
        // at most the last row.
        const auto it = std::upper_bound(section.rowTops.begin(), end, contentPoint.y());
        const int row = int(it - section.rowTops.begin()) - 1;
        // row is -1 above the first row (the header area), and the y < next-top test rejects the
        // footer area. With rowTops {40,84,128}: y 90 gives row 1, y 130 is in the footer and
        // gives none, and y 30 gives none.
        if (row >= 0 && it != section.rowTops.end() && contentPoint.y() < section.rowTops[size_t(row) + 1])
            return IndexPath{s, row};
    }
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell *cell) const
{
    return m_cells.indexPathOf(cell);
}

TableViewCell *TableView::cellForRow(const IndexPath &indexPath) const
{
    return static_cast<TableViewCell *>(m_cells.visibleCell(indexPath));
}

QList<TableViewCell *> TableView::visibleCells() const
{
    return m_cells.visibleCells<TableViewCell>();
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const
{
    return m_cells.visibleIndexPaths();
}

QWidget *TableView::headerView(int section) const
{
    return m_headerViews.view(section);
}

QWidget *TableView::footerView(int section) const
{
    return m_footerViews.view(section);
}

void TableView::scrollToRow(const IndexPath &indexPath, ScrollPosition position, bool animated)
{
    // Loads first so the row rects exist even before the first layout.
    ensureLoaded();
    const QRectF row = rectForRow(indexPath);
    // An invalid path gives an empty rect, so nothing scrolls.
    if (row.isNull())
        return;
    const QMarginsF inset = contentInset();
    qreal y = contentOffset().y();
    switch (position) {
    case ScrollPosition::Top:
        y = row.top() - inset.top();
        break;
    case ScrollPosition::Middle:
        y = row.center().y() - height() / 2.0;
        break;
    case ScrollPosition::Bottom:
        // Puts the row's bottom above the bottom inset: a row ending at 500 in a 300-high view
        // with inset 20 gives y 220, so the view shows 220 to 520.
        y = row.bottom() - height() + inset.bottom();
        break;
    case ScrollPosition::None:
        scrollRectToVisible(row, animated);
        return;
    }
    // Top, Middle and Bottom all stay inside the resting range, so rows near the ends stop short
    // of the asked position.
    setContentOffset(clampedContentOffset({contentOffset().x(), y}), animated);
}

void TableView::layoutSubviews()
{
    // The base places the content layer for the new offset before the rows are tiled against it.
    ScrollView::layoutSubviews();
    // recomputeOffsets() changes the content size while loadAll() runs, and the sections are
    // incomplete at that point.
    if (m_loading)
        return;
    ensureLoaded();
    // The content is always as wide as the view.
    if (contentSize().width() != width()) {
        setContentSize({qreal(width()), contentSize().height()}); // lays out again
        return;
    }
    // The visible band in content coordinates runs from the offset down one view height.
    const qreal top = contentOffset().y();
    const qreal bottom = top + height();
    placeTableViews();
    tileRows(top, bottom);
}

void TableView::ensureLoaded()
{
    if (m_needsReload && !m_loading)
        loadAll();
}

void TableView::loadAll()
{
    m_loading = true;
    // The flag is cleared before the data source is asked, so a reload asked for during the load
    // is not lost.
    m_needsReload = false;
    m_cells.recycleAll();
    m_headerViews.clear();
    m_footerViews.clear();
    m_sections.clear();
    if (TableViewDataSource *source = m_dataSource.get()) {
        // Negative counts and heights are treated as 0. Without a data source there are no
        // sections, and the content holds only the table header and footer.
        m_sections.resize(size_t(std::max(0, source->numberOfSections(this))));
        for (int s = 0; s < int(m_sections.size()); ++s) {
            Section &section = m_sections[size_t(s)];
            section.headerHeight = std::max<qreal>(0, source->heightForHeader(this, s));
            section.footerHeight = std::max<qreal>(0, source->heightForFooter(this, s));
            askRowHeights(s);
        }
    }
    recomputeOffsets();
    m_loading = false;
}

// Called only while a data source is set; it resizes the section to the reported count and asks
// every row's height.
void TableView::askRowHeights(int section)
{
    TableViewDataSource *source = m_dataSource.get();
    const int rows = std::max(0, source->numberOfRows(this, section));
    auto &heights = m_sections[size_t(section)].heights;
    heights.resize(size_t(rows));
    for (int row = 0; row < rows; ++row)
        heights[size_t(row)] = std::max<qreal>(0, source->heightForRow(this, IndexPath{section, row}));
}

// Prefix sums of the kept heights: where every section and row starts. Rows before from keep
// their tops, so appending rows costs what the new rows cost.
void TableView::recomputeOffsets(const IndexPath &from)
{
    // Sections start below the table header view.
    qreal y = m_tableHeaderHeight;
    size_t firstSection = 0;
    size_t firstRow = 0;
    // A start at row 0 recomputes everything, because the section's own top and header would then
    // need redoing too.
    if (from.section >= 0 && from.section < int(m_sections.size()) && from.row > 0) {
        const Section &section = m_sections[size_t(from.section)];
        // The tops are valid up to the row only when they were laid out for at least that many.
        if (size_t(from.row) < section.rowTops.size() && size_t(from.row) <= section.heights.size()) {
            firstSection = size_t(from.section);
            firstRow = size_t(from.row);
            y = section.rowTops[firstRow];
        }
    }
    for (size_t s = firstSection; s < m_sections.size(); ++s) {
        Section &section = m_sections[s];
        const size_t startRow = s == firstSection ? firstRow : 0;
        // The section top and header height are placed only when the section is summed from its
        // first row.
        if (startRow == 0) {
            section.top = y;
            y += section.headerHeight;
        }
        // Example: table header 50, section header 20, rows 44 and 44, footer 10 gives top 50,
        // rowTops {70,114,158} and bottom 168.
        section.rowTops.resize(section.heights.size() + 1);
        for (size_t row = startRow; row < section.heights.size(); ++row) {
            section.rowTops[row] = y;
            y += section.heights[row];
        }
        section.rowTops.back() = y;
        y += section.footerHeight;
    }
    if (m_sections.empty())
        y = m_tableHeaderHeight;
    // This content size change triggers layout again.
    setContentSize({qreal(width()), y + m_tableFooterHeight});
}

// Sections that overlap the content band [top, bottom], as an inclusive index range.
std::pair<int, int> TableView::sectionRange(qreal top, qreal bottom) const
{
    // Binary searches; they need the sections in ascending, non-overlapping order, which
    // recomputeOffsets() produces. A section whose bottom equals top is left out, and one whose
    // top equals bottom is kept.
    const auto first = std::partition_point(m_sections.begin(), m_sections.end(),
                                            [top](const Section &s) { return s.bottom() <= top; });
    const auto end =
        std::partition_point(first, m_sections.end(), [bottom](const Section &s) { return s.top <= bottom; });
    return {int(first - m_sections.begin()), int(end - m_sections.begin()) - 1};
}

void TableView::tileRows(qreal top, qreal bottom)
{
    QList<CellCache::Placement> placements;
    const auto [first, last] = sectionRange(top, bottom);
    for (int s = first; s <= last; ++s) {
        const Section &section = m_sections[size_t(s)];
        // The first row whose bottom edge lies below the top of the view.
        const auto firstBottom = std::upper_bound(section.rowTops.begin() + 1, section.rowTops.end(), top);
        for (size_t row = size_t(firstBottom - section.rowTops.begin()) - 1;
             row < section.heights.size() && section.rowTops[row] < bottom; ++row) {
            // Zero-height rows get no cell.
            if (section.heights[row] <= 0)
                continue;
            const QRectF frame(0, section.rowTops[row], width(), section.heights[row]);
            placements.append({IndexPath{s, int(row)}, contentRectToBounds(frame)});
        }
    }
    const bool separators = m_separatorStyle == SeparatorStyle::SingleLine;
    // Cells from the data source get the current separators and the delegate's willDisplayCell
    // before they are used.
    const bool added = m_cells.tile(placements, [this, separators](const IndexPath &path) -> ReusableView * {
        TableViewDataSource *source = m_dataSource.get();
        TableViewCell *cell = source ? source->cellForRow(this, path) : nullptr;
        if (!cell)
            return nullptr;
        cell->applyTableSeparator(separators, m_separatorColor, m_separatorInset);
        if (TableViewDelegate *delegate = m_delegate.get())
            delegate->willDisplayCell(this, cell, path);
        return cell;
    });
    const bool newDecorations = tileDecorations(top, bottom);
    if (added || newDecorations) { // headers and footers stay above the rows scrolling under them
        m_headerViews.raiseAll();
        m_footerViews.raiseAll();
    }
}

bool TableView::tileDecorations(qreal top, qreal bottom)
{
    TableViewDataSource *source = m_dataSource.get();
    bool added = false;
    const auto [first, last] = sectionRange(top, bottom);
    // Pinned headers stop below the top inset, not under it.
    const qreal pinTop = top + contentInset().top();
    for (int s = first; s <= last; ++s) {
        const Section &section = m_sections[size_t(s)];
        if (section.headerHeight > 0) {
            QRectF frame = rectForHeader(s);
            if (m_style == Style::Plain && pinTop > frame.top()) // pinned until the section ends
                frame.moveTop(std::min(pinTop, section.bottom() - section.headerHeight));
            // Visibility is tested after pinning, since a pinned header can lie outside its own
            // content rect.
            if (frame.bottom() > top && frame.top() < bottom)
                added |= m_headerViews.place(s, contentRectToBounds(frame), [&] {
                    return source ? source->viewForHeader(this, s) : nullptr;
                });
        }
        const QRectF footer = rectForFooter(s);
        if (section.footerHeight > 0 && footer.bottom() > top && footer.top() < bottom)
            added |= m_footerViews.place(s, contentRectToBounds(footer),
                                         [&] { return source ? source->viewForFooter(this, s) : nullptr; });
    }
    // Views of sections not placed in this pass are dropped.
    m_headerViews.dropUnplaced();
    m_footerViews.dropUnplaced();
    return added;
}

void TableView::placeTableViews()
{
    if (m_tableHeader)
        m_tableHeader->setGeometry(contentRectToBounds({0, 0, qreal(width()), m_tableHeaderHeight}));
    if (m_tableFooter)
        m_tableFooter->setGeometry(contentRectToBounds(
            {0, contentSize().height() - m_tableFooterHeight, qreal(width()), m_tableFooterHeight}));
}

void TableView::onCellTapped(TableViewCell *cell)
{
    const auto path = m_cells.indexPathOf(cell);
    TableViewDelegate *delegate = m_delegate.get();
    // A cell the cache no longer maps to a row reports nothing.
    if (path && delegate)
        delegate->didSelectRow(this, *path);
}
