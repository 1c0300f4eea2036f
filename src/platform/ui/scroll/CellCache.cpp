/*
 * Tracks cells in three places: m_visible maps index paths to placed cells, m_pool holds
 * off-screen cells by reuse identifier, and m_pooled with m_leftovers records which pooled cells
 * still need hiding. tile() pools the cells whose paths are no longer wanted, asks make for each
 * missing path, and positions every placement. While make runs, m_making names that path so
 * dequeue() can prefer the cell that last showed it. Cells pooled during tiling are hidden only at
 * the end, so a cell reused in the same pass never flickers.
 */
#include "CellCache.h"

#include "ReusableView.h"

#include <algorithm>

void CellCache::registerFactory(const QString &identifier, Factory factory)
{
    m_factories.insert(identifier, std::move(factory));
}

ReusableView *CellCache::dequeue(const QString &identifier)
{
    // operator[] creates an empty pool for an identifier not seen before, which then falls through
    // to the factory.
    QList<ReusableView *> &pool = m_pool[identifier];
    if (!pool.isEmpty()) {
        ReusableView *cell = takeFromPool(pool);
        // Once a dequeued cell leaves m_pooled, hideLeftovers() skips it even if it is still in
        // m_leftovers.
        m_pooled.remove(cell);
        m_lastShown.remove(cell);
        cell->setHighlighted(false);
        cell->prepareForReuse();
        return cell;
    }
    const auto factory = m_factories.constFind(identifier);
    // An unregistered identifier with an empty pool gives nullptr, and tile() skips that
    // placement.
    return factory != m_factories.constEnd() ? (*factory)() : nullptr;
}

// The row's own cell when it is pooled; else the newest cell that showed no row being placed
// now, so it cannot take another row's own cell; else the newest.
ReusableView *CellCache::takeFromPool(QList<ReusableView *> &pool)
{
    qsizetype pick = pool.size() - 1;
    if (m_making) {
        qsizetype free = -1;
        // Scans newest first. Example: with the pool [A showed 2, B showed 5, C showed 9] and rows
        // 5, 7 and 9 wanted, making row 5 skips C and picks B, which matches. Making row 7 finds
        // no match, so it takes A, whose row 2 is not wanted.
        for (qsizetype i = pool.size() - 1; i >= 0; --i) {
            const auto shown = m_lastShown.constFind(pool.at(i));
            if (shown != m_lastShown.constEnd() && *shown == *m_making) {
                free = i;
                break;
            }
            if (free < 0 && (shown == m_lastShown.constEnd() || !m_wanted.contains(*shown)))
                free = i;
        }
        // When nothing matches and every cell is tied to a wanted row, the newest cell is taken
        // anyway.
        if (free >= 0)
            pick = free;
    }
    return pool.takeAt(pick);
}

bool CellCache::tile(const QList<Placement> &placements, const Maker &make)
{
    m_tiling = true;
    m_wanted.clear();
    m_wanted.reserve(placements.size());
    for (const Placement &placement : placements)
        m_wanted.insert(placement.indexPath);
    // Cells whose paths are gone are pooled before any make call, so dequeue() can hand them out
    // in this same pass.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (m_wanted.contains(it.key())) {
            ++it;
            continue;
        }
        toPool(it.value(), it.key());
        it = m_visible.erase(it);
    }

    bool added = false;
    for (const Placement &placement : placements) {
        ReusableView *cell = m_visible.value(placement.indexPath);
        const bool fresh = !cell;
        if (fresh) {
            m_making = placement.indexPath;
            cell = make(placement.indexPath);
            m_making.reset();
            if (!cell)
                continue;
            adopt(cell);
            m_visible.insert(placement.indexPath, cell);
            added = true;
        }
        if (cell->geometry() != placement.frame)
            cell->setGeometry(placement.frame); // its resize lays it out
        else if (fresh)
            cell->layoutIfNeeded(); // same size, new content
        if (cell->isHidden())
            cell->show();
    }
    // Leftovers are hidden only now; cells dequeued during the pass have left m_pooled and stay
    // visible.
    m_tiling = false;
    m_wanted.clear();
    hideLeftovers();
    return added;
}

void CellCache::recycleAll()
{
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it)
        toPool(it.value(), it.key());
    m_visible.clear();
    hideLeftovers();
}

void CellCache::recycle(const IndexPath &indexPath)
{
    if (ReusableView *cell = m_visible.take(indexPath)) {
        toPool(cell, indexPath);
        hideLeftovers();
    }
}

void CellCache::remap(const std::function<std::optional<IndexPath>(const IndexPath &)> &map)
{
    QHash<IndexPath, ReusableView *> moved;
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
        if (const auto to = map(it.key()))
            moved.insert(*to, it.value());
        else
            toPool(it.value());
    }
    m_visible = std::move(moved);
    hideLeftovers();
}

std::optional<IndexPath> CellCache::indexPathOf(const ReusableView *cell) const
{
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
        if (it.value() == cell)
            return it.key();
    }
    return std::nullopt;
}

QList<IndexPath> CellCache::visibleIndexPaths() const
{
    QList<IndexPath> paths = m_visible.keys();
    // m_visible is a hash with no order, so the paths are sorted before they are returned.
    std::sort(paths.begin(), paths.end());
    return paths;
}

void CellCache::toPool(ReusableView *cell, const std::optional<IndexPath> &shown)
{
    if (shown)
        m_lastShown.insert(cell, *shown);
    cell->setHighlighted(false);
    cell->setContentShift(0);
    m_pool[cell->reuseIdentifier()].append(cell);
    m_pooled.insert(cell);
    m_leftovers.append(cell);
}

void CellCache::adopt(ReusableView *cell)
{
    if (cell->parentWidget() != m_host)
        cell->setParent(m_host);
    if (m_known.contains(cell))
        return;
    m_known.insert(cell);
    // With m_guard as the context, these lambdas disconnect when the cache is destroyed, so a cell
    // deleted afterwards never calls into a dead cache.
    QObject::connect(cell, &QObject::destroyed, &m_guard, [this, cell] { forget(cell); });
    if (m_onAdopt)
        m_onAdopt(cell);
}

void CellCache::forget(ReusableView *cell)
{
    m_known.remove(cell);
    m_pooled.remove(cell);
    m_lastShown.remove(cell);
    m_leftovers.removeAll(cell);
    for (auto &pool : m_pool)
        pool.removeAll(cell);
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (it.value() == cell)
            it = m_visible.erase(it);
        else
            ++it;
    }
}

void CellCache::hideLeftovers()
{
    // Inside tile(), hiding waits until the pass ends.
    if (m_tiling)
        return;
    for (ReusableView *cell : std::as_const(m_leftovers)) {
        if (m_pooled.contains(cell) && !cell->isHidden())
            cell->hide();
    }
    m_leftovers.clear();
}
