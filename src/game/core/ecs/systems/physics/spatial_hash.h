#pragma once
// A uniform grid over the water plane (X-Z) stored as a spatial hash, for finding the pairs of floating things
// that may touch without testing every pair. Rebuilt once per use: clear, insert everything, collect pairs.
// Buffers keep their capacity between builds, so a steady number of items allocates nothing.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace game {

/// Broad phase for circle/sphere tests on the water plane. Items are squares [x-r, x+r] × [z-r, z+r] filed in
/// every grid cell they overlap; two items are a candidate pair when they share a cell. Any two items whose
/// squares overlap (edges touching included) are reported. The result does not depend on insertion order or
/// on how cells land in buckets: pairs come out sorted, so callers iterate them in a stable order. An item that
/// would span more than 8 cells along an axis is not filed but paired with every other item, so a wrong cell
/// size costs speed, never a missed pair.
class SpatialHash {
public:
    using Pair = std::pair<std::uint32_t, std::uint32_t>;

    /// Forgets every item and sets the cell edge length for the next inserts; a length that is not a positive
    /// finite number is taken as 1. Cells of about the largest item diameter keep each item in at most 4 cells.
    void clear(float cellSize);

    /// Files item `id` (the caller's own number, e.g. a position in its entity buffer) over the square of
    /// half-size `radius` around (x, z). Negative or non-finite radii count as 0; non-finite coordinates put the
    /// item in the cell at the origin.
    void insert(std::uint32_t id, float x, float z, float radius);

    /// Writes into `out` (cleared first) every unordered pair of distinct ids that share a cell, the smaller id
    /// first, sorted ascending by (first, second), each pair once.
    void collectPairs(std::vector<Pair>& out);

    /// Items inserted since the last clear.
    [[nodiscard]] std::size_t itemCount() const { return m_itemCount; }
    /// The cell edge length in use.
    [[nodiscard]] float cellSize() const { return m_cellSize; }

private:
    struct Entry {
        std::int32_t cx = 0;
        std::int32_t cz = 0;
        std::uint32_t id = 0;
    };

    [[nodiscard]] std::int32_t cellOf(float coordinate) const;
    [[nodiscard]] static std::uint32_t hashCell(std::int32_t cx, std::int32_t cz);

    float m_cellSize = 1.0f;
    std::size_t m_itemCount = 0;
    std::vector<Entry> m_entries;             // one per (item, covered cell), in insertion order
    std::vector<Entry> m_sorted;              // the same entries grouped by bucket
    std::vector<std::uint32_t> m_bucketStart; // per bucket: its start, then (after the scatter) its end
    std::vector<std::uint32_t> m_ids;         // every inserted id
    std::vector<std::uint32_t> m_oversized;   // items too large to file; paired with every other item
};

} // namespace game
