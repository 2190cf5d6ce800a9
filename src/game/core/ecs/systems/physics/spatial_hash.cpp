#include "game/core/ecs/systems/physics/spatial_hash.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Cell numbers are kept well inside int32 so that neighbouring cells never overflow.
constexpr float kCellLimit = 1073741824.0f; // 2^30
// An item spanning more cells than this along an axis is paired with everything instead of being filed.
constexpr std::int64_t kMaxCellsPerAxis = 8;

} // namespace

void SpatialHash::clear(float cellSize) {
    m_cellSize = (std::isfinite(cellSize) && cellSize > 0.0f) ? cellSize : 1.0f;
    m_itemCount = 0;
    m_entries.clear();
    m_ids.clear();
    m_oversized.clear();
}

std::int32_t SpatialHash::cellOf(float coordinate) const {
    const float cell = std::floor(coordinate / m_cellSize);
    if (!(cell > -kCellLimit))
        return static_cast<std::int32_t>(-kCellLimit);
    if (!(cell < kCellLimit))
        return static_cast<std::int32_t>(kCellLimit);
    return static_cast<std::int32_t>(cell);
}

std::uint32_t SpatialHash::hashCell(std::int32_t cx, std::int32_t cz) {
    return static_cast<std::uint32_t>(cx) * 73856093u ^ static_cast<std::uint32_t>(cz) * 19349663u;
}

void SpatialHash::insert(std::uint32_t id, float x, float z, float radius) {
    ++m_itemCount;
    m_ids.push_back(id);
    if (!std::isfinite(x) || !std::isfinite(z)) {
        m_entries.push_back({0, 0, id});
        return;
    }
    if (!std::isfinite(radius) || radius < 0.0f)
        radius = 0.0f;
    // A little slack so that rounding never hides a pair whose squares just touch.
    const float reach = radius + m_cellSize * 1e-4f;
    const std::int32_t x0 = cellOf(x - reach), x1 = cellOf(x + reach);
    const std::int32_t z0 = cellOf(z - reach), z1 = cellOf(z + reach);
    if (static_cast<std::int64_t>(x1) - x0 >= kMaxCellsPerAxis ||
        static_cast<std::int64_t>(z1) - z0 >= kMaxCellsPerAxis) {
        m_oversized.push_back(id);
        return;
    }
    for (std::int32_t cx = x0; cx <= x1; ++cx)
        for (std::int32_t cz = z0; cz <= z1; ++cz)
            m_entries.push_back({cx, cz, id});
}

void SpatialHash::collectPairs(std::vector<Pair>& out) {
    out.clear();
    const std::size_t entryCount = m_entries.size();
    std::size_t buckets = 16;
    while (buckets < entryCount * 2)
        buckets *= 2;
    const std::uint32_t mask = static_cast<std::uint32_t>(buckets - 1);

    // Counting sort of the entries by bucket. After the scatter m_bucketStart[b] is the end of bucket b.
    m_bucketStart.assign(buckets, 0);
    for (const Entry& e : m_entries)
        ++m_bucketStart[hashCell(e.cx, e.cz) & mask];
    std::uint32_t running = 0;
    for (std::uint32_t& start : m_bucketStart) {
        const std::uint32_t count = start;
        start = running;
        running += count;
    }
    m_sorted.resize(entryCount);
    for (const Entry& e : m_entries)
        m_sorted[m_bucketStart[hashCell(e.cx, e.cz) & mask]++] = e;

    std::uint32_t begin = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
        const std::uint32_t end = m_bucketStart[b];
        for (std::uint32_t i = begin; i < end; ++i) {
            const Entry& a = m_sorted[i];
            for (std::uint32_t j = i + 1; j < end; ++j) {
                const Entry& c = m_sorted[j];
                if (a.cx != c.cx || a.cz != c.cz || a.id == c.id)
                    continue; // another cell in the same bucket
                out.emplace_back(std::min(a.id, c.id), std::max(a.id, c.id));
            }
        }
        begin = end;
    }

    for (const std::uint32_t big : m_oversized)
        for (const std::uint32_t other : m_ids)
            if (other != big)
                out.emplace_back(std::min(big, other), std::max(big, other));

    // Items spanning several cells meet each other more than once.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

} // namespace game
