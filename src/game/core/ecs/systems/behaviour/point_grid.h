#pragma once
// A flat grid over points on the water (x, z) for "what lies within this radius" questions, rebuilt whenever the
// points change. Each point keeps its number in the order it was filed, so a search can still pick the first
// match in that order, as a walk over the whole list would.
#include "engine/math/vector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace game {

class PointGrid {
public:
    /// Files `points` in square cells of side at least `cell`. Returns false (and files nothing) when a point or
    /// the cell is not finite: the caller then walks the list itself.
    bool build(const std::vector<engine::Vector3>& points, float cell) {
        _order.clear();
        if (points.empty() || !std::isfinite(cell) || cell <= 0.0f)
            return false;
        float minX = points[0].x, maxX = minX, minZ = points[0].z, maxZ = minZ;
        float spoilt = 0.0f; // stays 0 while every coordinate is finite (x - x is NaN for NaN and infinities)
        for (const engine::Vector3& p : points) {
            spoilt += (p.x - p.x) + (p.z - p.z);
            // (the running value second, so that each updates in place)
            minX = std::min(p.x, minX);
            maxX = std::max(p.x, maxX);
            minZ = std::min(p.z, minZ);
            maxZ = std::max(p.z, maxZ);
        }
        if (spoilt != 0.0f)
            return false;
        // Never many more cells than points: a sparse water gets larger cells.
        const double width = static_cast<double>(maxX) - minX, depth = static_cast<double>(maxZ) - minZ;
        const double most = static_cast<double>(points.size()) + 16.0;
        double side = std::max(static_cast<double>(cell), std::sqrt(width * depth / most));
        while ((std::floor(width / side) + 1.0) * (std::floor(depth / side) + 1.0) > most)
            side *= 1.5;
        _minX = minX;
        _minZ = minZ;
        _inverseSide = static_cast<float>(1.0 / side);
        _columns = static_cast<int>(std::floor(width / side)) + 1;
        _rows = static_cast<int>(std::floor(depth / side)) + 1;
        _lastColumn = static_cast<float>(_columns - 1);
        _lastRow = static_cast<float>(_rows - 1);

        // A counting sort by cell keeps the filing order inside each cell: each cell's count ends as its end, and
        // filling from the back steps it down to its start.
        const std::size_t count = points.size();
        const std::size_t cells = static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows);
        _cellOf.resize(count);
        _start.assign(cells + 1, 0);
        for (std::size_t i = 0; i < count; ++i) {
            _cellOf[i] = static_cast<std::uint32_t>(cellIndex(column(points[i].x), row(points[i].z)));
            ++_start[_cellOf[i]];
        }
        for (std::size_t c = 1; c <= cells; ++c)
            _start[c] += _start[c - 1];
        _order.resize(count);
        for (std::size_t i = count; i-- > 0;)
            _order[--_start[_cellOf[i]]] = static_cast<std::uint32_t>(i);
        return true;
    }

    /// Calls `fn(number)` for every filed point whose cell meets the square of half-side `radius` about (x, z):
    /// every point within `radius` is among them, with others the caller tells apart by its own distance test.
    template <class Fn> void forEachNear(float x, float z, float radius, Fn&& fn) const {
        if (_order.empty() || !std::isfinite(x) || !std::isfinite(z) || !std::isfinite(radius))
            return;
        const int c0 = column(x - radius), c1 = column(x + radius);
        const int r0 = row(z - radius), r1 = row(z + radius);
        for (int r = r0; r <= r1; ++r)
            for (std::size_t k = _start[cellIndex(c0, r)], end = _start[cellIndex(c1, r) + 1]; k < end; ++k)
                fn(static_cast<std::size_t>(_order[k]));
    }

private:
    [[nodiscard]] int column(float x) const { return clampedCell(x, _minX, _lastColumn); }
    [[nodiscard]] int row(float z) const { return clampedCell(z, _minZ, _lastRow); }
    // Cells grow with the coordinate (a scaled difference, held inside the grid and cut to a whole number), so a
    // square about a point reaches the cells of every point inside it, on the grid's edges too.
    [[nodiscard]] int clampedCell(float v, float from, float last) const {
        const float c = (v - from) * _inverseSide;
        const float inside = c > 0.0f ? c : 0.0f; // NaN too goes to the first cell
        return static_cast<int>(inside < last ? inside : last);
    }
    [[nodiscard]] std::size_t cellIndex(int c, int r) const {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(_columns) + static_cast<std::size_t>(c);
    }

    float _minX = 0.0f, _minZ = 0.0f;
    float _inverseSide = 1.0f;
    int _columns = 0, _rows = 0;
    float _lastColumn = 0.0f, _lastRow = 0.0f; // the last column and row
    std::vector<std::uint32_t> _cellOf;
    std::vector<std::uint32_t> _start; // per cell, where its points start in _order; then the count
    std::vector<std::uint32_t> _order;
};

/// True when `at` stands at least `reach` from `from` along x or along z. Then no distance between them (the root
/// of a sum of squares that holds that one) comes out below `reach`: the root of a rounded square gives the number
/// back and adding squares never lowers the sum. Reaches too small for their squares to stay exact are never
/// ruled out this way.
inline bool apartAlongAnAxis(engine::Vector3 from, engine::Vector3 at, float reach) {
    return reach >= 1e-6f && (std::abs(from.x - at.x) >= reach || std::abs(from.z - at.z) >= reach);
}

/// Copies the members of `group` (entities with a Position) into `members` and their positions, read from
/// `positions` (the Position store of their context) by the members' slots, into `at`, both in the group's order,
/// and files the positions in `grid` (false as PointGrid::build gives it).
template <class TGroup, class TEntity, class TPosition>
bool fileByPosition(const TGroup& group, const TPosition* positions, std::vector<TEntity*>& members,
                    std::vector<engine::Vector3>& at, float cell, PointGrid& grid) {
    const auto& raw = group.rawMembers();
    const auto& slots = group.slots();
    members.resize(raw.size());
    at.resize(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        members[i] = static_cast<TEntity*>(raw[i]);
        at[i] = positions[slots[i]].Value;
    }
    return grid.build(at, cell);
}

} // namespace game
