#pragma once

#include "IndexPath.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QRect>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
class ReusableView;

// The cells of one list: those on screen by index path, those off screen in a pool by reuse
// identifier. Off-screen cells stay children of the host, hidden.
class CellCache
{
public:
    using Factory = std::function<ReusableView *()>;
    using Maker = std::function<ReusableView *(const IndexPath &)>;
    struct Placement
    {
        IndexPath indexPath;
        QRect frame;
    };

    explicit CellCache(QWidget *host) : m_host(host) {}
    CellCache(const CellCache &) = delete;
    CellCache &operator=(const CellCache &) = delete;

    // Cells for the identifier are made by the factory when the pool has none.
    void registerFactory(const QString &identifier, Factory factory);
    // A pooled cell (after prepareForReuse()), else a new one from the registered factory,
    // else nullptr. While tiling, the cell that last showed the row being made is handed back
    // first, so a reload leaves every row in its own cell (a finger resting on a row keeps it).
    ReusableView *dequeue(const QString &identifier);

    // Shows exactly the given cells at their frames: cells no longer listed go to the pool and
    // missing ones come from make. Returns whether a cell was newly placed.
    bool tile(const QList<Placement> &placements, const Maker &make);
    void recycleAll();
    void recycle(const IndexPath &indexPath);
    // Moves the visible cells to new index paths (rows inserted or deleted before them);
    // cells mapped to no path go to the pool.
    void remap(const std::function<std::optional<IndexPath>(const IndexPath &)> &map);

    // Called once for each cell when it first enters the list.
    void setAdoptHandler(std::function<void(ReusableView *)> handler) { m_onAdopt = std::move(handler); }

    ReusableView *visibleCell(const IndexPath &indexPath) const { return m_visible.value(indexPath); }
    std::optional<IndexPath> indexPathOf(const ReusableView *cell) const;
    QList<IndexPath> visibleIndexPaths() const;
    // The cells in view in index path order, as the list's own cell class.
    template <class Cell = ReusableView> QList<Cell *> visibleCells() const
    {
        QList<Cell *> cells;
        for (const IndexPath &path : visibleIndexPaths())
            cells.append(static_cast<Cell *>(m_visible.value(path)));
        return cells;
    }
    int pooledCount() const { return int(m_pooled.size()); }

private:
    void toPool(ReusableView *cell, const std::optional<IndexPath> &shown = std::nullopt);
    ReusableView *takeFromPool(QList<ReusableView *> &pool);
    void adopt(ReusableView *cell);
    void forget(ReusableView *cell);
    void hideLeftovers();

    QWidget *m_host;
    QHash<IndexPath, ReusableView *> m_visible;
    QHash<QString, QList<ReusableView *>> m_pool;
    QSet<ReusableView *> m_pooled;
    QList<ReusableView *> m_leftovers; // pooled while tiling; hidden at its end unless reused
    QSet<ReusableView *> m_known;
    QHash<ReusableView *, IndexPath> m_lastShown; // pooled cells by the row they showed last
    std::optional<IndexPath> m_making;            // the row tile() is asking a cell for
    QSet<IndexPath> m_wanted;                     // the rows tile() places
    QHash<QString, Factory> m_factories;
    std::function<void(ReusableView *)> m_onAdopt;
    bool m_tiling = false;
    // Context of the cells' destroyed connections: they end with the cache, which dies
    // before its host deletes the cells.
    QObject m_guard;
};
