#include "game/core/ecs/systems/physics/spatial_hash.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Cell numbers are kept well inside int32 so that neighbouring cells never overflow.
constexpr float kCellLimit = 1073741824.0f; // 2^30
// An item spanning more cells than this along an axis is paired with everything instead of being filed.
constexpr std::int64_t kMaxCellsPerAxis = 8;

bool rangesMeet(const SpatialHash::CellRange& a, const SpatialHash::CellRange& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.z0 <= b.z1 && b.z0 <= a.z1;
}

} // namespace

void SpatialHash::clear(float cellSize) {
    m_cellSize = (std::isfinite(cellSize) && cellSize > 0.0f) ? cellSize : 1.0f;
    m_idsAscending = true;
    m_items.clear();
    m_oversized.clear();
}

std::int32_t SpatialHash::cellOf(float coordinate) const {
    const float q = coordinate / m_cellSize;
    if (!(q > -kCellLimit))
        return static_cast<std::int32_t>(-kCellLimit);
    if (!(q < kCellLimit))
        return static_cast<std::int32_t>(kCellLimit);
    // floor(q) without a library call: truncate, then step down for negative fractions. Every integer met here
    // is exact in a float (below 2^24 all are; above it q itself is whole).
    const auto truncated = static_cast<std::int32_t>(q);
    return static_cast<float>(truncated) > q ? truncated - 1 : truncated;
}

bool SpatialHash::oversized(const CellRange& range) {
    return static_cast<std::int64_t>(range.x1) - range.x0 >= kMaxCellsPerAxis ||
           static_cast<std::int64_t>(range.z1) - range.z0 >= kMaxCellsPerAxis;
}

SpatialHash::CellRange SpatialHash::cellRange(float x, float z, float radius) const {
    if (!std::isfinite(x) || !std::isfinite(z))
        return {};
    if (!std::isfinite(radius) || radius < 0.0f)
        radius = 0.0f;
    // A little slack so that rounding never hides a pair whose squares just touch.
    const float reach = radius + m_cellSize * 1e-4f;
    return {cellOf(x - reach), cellOf(z - reach), cellOf(x + reach), cellOf(z + reach)};
}

void SpatialHash::insert(std::uint32_t id, float x, float z, float radius) {
    const CellRange range = cellRange(x, z, radius);
    if (oversized(range)) {
        m_oversized.push_back(id);
        return;
    }
    if (!m_items.empty() && id < m_items.back().id)
        m_idsAscending = false;
    m_items.push_back({range, id});
}

void SpatialHash::collectPairs(std::vector<Pair>& out) {
    out.clear();
    const std::size_t count = m_items.size();

    // The items sorted by their lowest cell, row (z) by row and along each row (x), and the rows that hold any.
    // The widest range decides how far back a search must look for items that reach its cells.
    m_sorted.resize(count);
    std::int32_t widthX = 0, widthZ = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const Item& item = m_items[i];
        m_sorted[i] = {item.range.x0, item.range.z0, i};
        widthX = std::max(widthX, item.range.x1 - item.range.x0);
        widthZ = std::max(widthZ, item.range.z1 - item.range.z0);
    }
    std::sort(m_sorted.begin(), m_sorted.end(), [](const Filed& l, const Filed& r) {
        return l.z != r.z ? l.z < r.z : (l.x != r.x ? l.x < r.x : l.item < r.item);
    });
    m_rows.clear();
    m_rowOf.resize(count);
    for (std::uint32_t k = 0; k < count; ++k) {
        if (m_rows.empty() || m_rows.back().z != m_sorted[k].z)
            m_rows.push_back({m_sorted[k].z, k, k});
        m_rows.back().end = k + 1;
        m_rowOf[m_sorted[k].item] = static_cast<std::uint32_t>(m_rows.size() - 1);
    }

    auto partnersOf = [&](std::uint32_t index) {
        // Every item whose range meets a's has its lowest cell in the window [x0 - widthX, x1] × [z0 - widthZ, z1]
        // around a's range, and each item sits once in the sorted list: each partner is met once.
        const Item& a = m_items[index];
        const std::int32_t fromX = a.range.x0 - widthX;
        m_partners.clear();
        std::size_t row = m_rowOf[index];
        while (row > 0 && m_rows[row - 1].z >= a.range.z0 - widthZ)
            --row;
        for (; row < m_rows.size() && m_rows[row].z <= a.range.z1; ++row) {
            const Row& r = m_rows[row];
            auto k = r.begin;
            if (r.end - r.begin > 8) // long rows: skip to the window by halving
                k = static_cast<std::uint32_t>(
                    std::lower_bound(m_sorted.begin() + r.begin, m_sorted.begin() + r.end, fromX,
                                     [](const Filed& f, std::int32_t x) { return f.x < x; }) -
                    m_sorted.begin());
            for (; k < r.end && m_sorted[k].x <= a.range.x1; ++k) {
                if (m_sorted[k].x < fromX)
                    continue;
                const Item& b = m_items[m_sorted[k].item];
                if (b.id > a.id && rangesMeet(a.range, b.range))
                    m_partners.push_back(b.id);
            }
        }
        std::sort(m_partners.begin(), m_partners.end());
        for (const std::uint32_t b : m_partners)
            out.emplace_back(a.id, b);
    };
    if (m_idsAscending) {
        for (std::uint32_t i = 0; i < count; ++i)
            partnersOf(i);
    } else {
        m_order.resize(count);
        for (std::uint32_t i = 0; i < count; ++i)
            m_order[i] = i;
        std::sort(m_order.begin(), m_order.end(),
                  [&](std::uint32_t l, std::uint32_t r) { return m_items[l].id < m_items[r].id; });
        for (const std::uint32_t i : m_order)
            partnersOf(i);
    }

    if (m_oversized.empty())
        return;
    // Rare: something far larger than the cells. It meets everything, so the list is merged by sorting.
    for (const std::uint32_t big : m_oversized) {
        for (const Item& other : m_items)
            out.emplace_back(std::min(big, other.id), std::max(big, other.id));
        for (const std::uint32_t other : m_oversized)
            if (other != big)
                out.emplace_back(std::min(big, other), std::max(big, other));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

} // namespace game
