#include "CellCache.h"

#include "ReusableView.h"

#include <algorithm>

void CellCache::registerFactory(const QString &identifier, Factory factory)
{
    m_factories.insert(identifier, std::move(factory));
}

ReusableView *CellCache::dequeue(const QString &identifier)
{
    QList<ReusableView *> &pool = m_pool[identifier];
    if (!pool.isEmpty()) {
        ReusableView *cell = pool.takeLast();
        m_pooled.remove(cell);
        cell->setHighlighted(false);
        cell->prepareForReuse();
        return cell;
    }
    const auto factory = m_factories.constFind(identifier);
    return factory != m_factories.constEnd() ? (*factory)() : nullptr;
}

bool CellCache::tile(const QList<Placement> &placements, const Maker &make)
{
    m_tiling = true;
    QSet<IndexPath> wanted;
    wanted.reserve(placements.size());
    for (const Placement &placement : placements)
        wanted.insert(placement.indexPath);
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        toPool(it.value());
        it = m_visible.erase(it);
    }

    bool added = false;
    for (const Placement &placement : placements) {
        ReusableView *cell = m_visible.value(placement.indexPath);
        const bool fresh = !cell;
        if (fresh) {
            cell = make(placement.indexPath);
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
    m_tiling = false;
    hideLeftovers();
    return added;
}

void CellCache::recycleAll()
{
    for (ReusableView *cell : std::as_const(m_visible))
        toPool(cell);
    m_visible.clear();
    hideLeftovers();
}

void CellCache::recycle(const IndexPath &indexPath)
{
    if (ReusableView *cell = m_visible.take(indexPath)) {
        toPool(cell);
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
    std::sort(paths.begin(), paths.end());
    return paths;
}

void CellCache::toPool(ReusableView *cell)
{
    cell->setHighlighted(false);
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
    QObject::connect(cell, &QObject::destroyed, &m_guard, [this, cell] { forget(cell); });
    if (m_onAdopt)
        m_onAdopt(cell);
}

void CellCache::forget(ReusableView *cell)
{
    m_known.remove(cell);
    m_pooled.remove(cell);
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
    if (m_tiling)
        return;
    for (ReusableView *cell : std::as_const(m_leftovers)) {
        if (m_pooled.contains(cell) && !cell->isHidden())
            cell->hide();
    }
    m_leftovers.clear();
}
