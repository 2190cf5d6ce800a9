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

std::uint32_t SpatialHash::hashCell(std::int32_t cx, std::int32_t cz) {
    return static_cast<std::uint32_t>(cx) * 73856093u ^ static_cast<std::uint32_t>(cz) * 19349663u;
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
    std::size_t buckets = 16;
    while (buckets < count * 2)
        buckets *= 2;
    const std::uint32_t mask = static_cast<std::uint32_t>(buckets - 1);

    // Counting sort of the items by the bucket of their lowest cell. After the scatter m_bucketStart[b] is the
    // end of bucket b. The widest range decides how far back a search must look for items that reach its cells.
    m_bucketStart.assign(buckets, 0);
    std::int32_t widthX = 0, widthZ = 0;
    for (const Item& item : m_items) {
        ++m_bucketStart[hashCell(item.range.x0, item.range.z0) & mask];
        widthX = std::max(widthX, item.range.x1 - item.range.x0);
        widthZ = std::max(widthZ, item.range.z1 - item.range.z0);
    }
    std::uint32_t running = 0;
    for (std::uint32_t& start : m_bucketStart) {
        const std::uint32_t n = start;
        start = running;
        running += n;
    }
    m_sorted.resize(count);
    for (const Item& item : m_items)
        m_sorted[m_bucketStart[hashCell(item.range.x0, item.range.z0) & mask]++] = item;

    auto partnersOf = [&](const Item& a) {
        // Every item whose range meets a's has its lowest cell in this window, and exactly one cell of the window
        // is that lowest cell: each partner is met once.
        m_partners.clear();
        for (std::int32_t cx = a.range.x0 - widthX; cx <= a.range.x1; ++cx) {
            for (std::int32_t cz = a.range.z0 - widthZ; cz <= a.range.z1; ++cz) {
                const std::uint32_t bucket = hashCell(cx, cz) & mask;
                const std::uint32_t end = m_bucketStart[bucket];
                for (std::uint32_t k = bucket == 0 ? 0 : m_bucketStart[bucket - 1]; k < end; ++k) {
                    const Item& b = m_sorted[k];
                    if (b.range.x0 == cx && b.range.z0 == cz && b.id > a.id && rangesMeet(a.range, b.range))
                        m_partners.push_back(b.id);
                }
            }
        }
        std::sort(m_partners.begin(), m_partners.end());
        for (const std::uint32_t b : m_partners)
            out.emplace_back(a.id, b);
    };
    if (m_idsAscending) {
        for (const Item& a : m_items)
            partnersOf(a);
    } else {
        m_order.resize(count);
        for (std::uint32_t i = 0; i < count; ++i)
            m_order[i] = i;
        std::sort(m_order.begin(), m_order.end(),
                  [&](std::uint32_t l, std::uint32_t r) { return m_items[l].id < m_items[r].id; });
        for (const std::uint32_t i : m_order)
            partnersOf(m_items[i]);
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
