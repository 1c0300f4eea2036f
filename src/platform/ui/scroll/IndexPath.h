#pragma once

#include <QHashFunctions>
#include <QMetaType>

#include <compare>

// A row of a table section, or an item of a grid section.
struct IndexPath
{
    int section = 0;
    int row = 0;

    // Grids call the position in a section an item.
    constexpr int item() const { return row; }

    friend constexpr auto operator<=>(const IndexPath &, const IndexPath &) = default;
};

inline size_t qHash(const IndexPath &path, size_t seed = 0)
{
    return qHashMulti(seed, path.section, path.row);
}

Q_DECLARE_METATYPE(IndexPath)
