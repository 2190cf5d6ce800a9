#pragma once
// A uniform grid over the water plane (X-Z), kept as the list of occupied cells, for finding the pairs of floating
// things that may touch without testing every pair. Built anew for each use (clear, insert everything, collect
// pairs), or, given the cell ranges of the same items as last time, repaired from the last list.
// Buffers keep their capacity between builds, so a steady number of items allocates nothing.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace game {

/// Broad phase for circle/sphere tests on the water plane. Items are squares [x-r, x+r] × [z-r, z+r] covering a
/// range of grid cells; two items are a candidate pair when their ranges share a cell. Any two items whose
/// squares overlap (edges touching included) are reported. The result does not depend on insertion order or
/// on how cells land in buckets: pairs come out sorted, so callers iterate them in a stable order. An item that
/// would span more than 8 cells along an axis is not filed but paired with every other item, so a wrong cell
/// size costs speed, never a missed pair.
class SpatialHash {
public:
    using Pair = std::pair<std::uint32_t, std::uint32_t>;

    /// The cells an item covers, both ends included. Two items are candidates exactly when their ranges meet.
    struct CellRange {
        std::int32_t x0 = 0, z0 = 0, x1 = 0, z1 = 0;
        friend bool operator==(const CellRange&, const CellRange&) = default;
    };

    /// Forgets every item and sets the cell edge length for the next inserts; a length that is not a positive
    /// finite number is taken as 1. Cells of about the largest item diameter keep each item in at most 4 cells.
    void clear(float cellSize);

    /// Files item `id` (the caller's own number, e.g. a position in its entity buffer; distinct for every item)
    /// over the square of half-size `radius` around (x, z). Negative or non-finite radii count as 0; non-finite
    /// coordinates put the item in the cell at the origin.
    void insert(std::uint32_t id, float x, float z, float radius);
    /// Files item `id` over `range`, as cellRange gave it for the current cell size.
    void insert(std::uint32_t id, const CellRange& range);

    /// The cells an item at (x, z) with `radius` would cover with the current cell size, as insert files it.
    /// An item whose range is unchanged keeps exactly the same candidate pairs.
    [[nodiscard]] CellRange cellRange(float x, float z, float radius) const;

    /// Writes into `out` (cleared first) every unordered pair of distinct ids that share a cell, the smaller id
    /// first, sorted ascending by (first, second), each pair once.
    void collectPairs(std::vector<Pair>& out);

    /// The same as inserting item i over ranges[i] (as cellRange gives them for the current cell size) for every i
    /// and collecting the pairs. The pairs depend on the ranges alone, so when the last such call had as many
    /// ranges and the same cell size and only a few ranges changed since, its list is repaired instead: the pairs
    /// of the changed items are made anew, the others kept. Either way the list is the same.
    void collectPairs(const std::vector<CellRange>& ranges, std::vector<Pair>& out);

    /// Items inserted since the last clear (or given to the last collectPairs with ranges).
    [[nodiscard]] std::size_t itemCount() const { return m_items.size() + m_oversized.size() + m_repairedCount; }
    /// The cell edge length in use.
    [[nodiscard]] float cellSize() const { return m_cellSize; }

private:
    struct Item {
        CellRange range;
        std::uint32_t id = 0;
    };
    // Up to this many filed items, testing every pair of ranges is cheaper than searching the rows.
    static constexpr std::size_t kPlainTestLimit = 48;
    // Beyond that, a list is repaired for at most this many items that changed cells by testing each against all,
    // and for up to this share of the items through blocks of cells when they lie densely.
    static constexpr std::size_t kRepairLimit = 8;
    static constexpr std::size_t kBlockRepairShare = 2; // one in two
    // Items whose lowest cells lie in a block of at most this many cells per item (and a few) are sorted into every
    // block of 2 × 2 cells of it (a shift of 1).
    static constexpr std::size_t kDenseCellsPerItem = 32;
    static constexpr int kBlockShift = 1;
    // Each filed item is listed once, under the lowest cell of its range; a search visits the rows around it.
    struct Filed {
        CellRange range;        // its lowest cell is (x0, z0)
        std::uint32_t id = 0;
        std::uint32_t item = 0; // position in m_items
    };
    struct Row {
        std::int32_t z = 0;
        std::uint32_t begin = 0, end = 0; // its span of m_sorted
    };

    [[nodiscard]] std::int32_t cellOf(float coordinate) const;
    [[nodiscard]] static bool oversized(const CellRange& range);
    /// The lowest cells of the filed items and the widest range along each axis.
    struct Bounds {
        std::int32_t minX = 0, minZ = 0, maxX = 0, maxZ = 0, widthX = 0, widthZ = 0;
        [[nodiscard]] std::int64_t columns() const { return static_cast<std::int64_t>(maxX) - minX + 1; }
        [[nodiscard]] std::int64_t rows() const { return static_cast<std::int64_t>(maxZ) - minZ + 1; }
        /// True when the items are many enough for every block of cells over their lowest cells to be counted.
        [[nodiscard]] bool dense(std::size_t count) const {
            return rows() * columns() <= static_cast<std::int64_t>(kDenseCellsPerItem * count + 64);
        }
        /// Block columns fromX..toX and rows fromZ..toZ (counted from minX and minZ): the blocks over
        /// [range.x0 - widthX, range.x1] × [range.z0 - widthZ, range.z1] within these bounds, where every item
        /// whose range meets `range` has its lowest cell.
        struct BlockWindow {
            std::int32_t fromX, toX, fromZ, toZ;
        };
        [[nodiscard]] BlockWindow blocksAround(const CellRange& range) const {
            return {(std::max(minX, range.x0 - widthX) - minX) >> kBlockShift,
                    (std::min(maxX, range.x1) - minX) >> kBlockShift,
                    (std::max(minZ, range.z0 - widthZ) - minZ) >> kBlockShift,
                    (std::min(maxZ, range.z1) - minZ) >> kBlockShift};
        }
    };
    [[nodiscard]] Bounds boundsOfItems() const;
    template <class Items, class RangeOf> [[nodiscard]] static Bounds boundsOver(const Items& items, RangeOf rangeOf);
    /// collectPairs for items dense over `bounds`.
    void collectPairsInDenseGrid(std::vector<Pair>& out, const Bounds& bounds);
    /// Sorts the filed items into the blocks over `bounds` (dense): m_sorted by block, m_rowCounts the starts.
    void fileInBlocks(const Bounds& bounds);
    /// Calls fn(filed) for every item in m_sorted (as fileInBlocks left it) whose lowest cell lies in the blocks
    /// over [range.x0 - widthX, range.x1] × [range.z0 - widthZ, range.z1]: every item whose range meets `range`
    /// is among them.
    template <class Fn> void forEachInBlocks(const CellRange& range, Fn&& fn) const;
    [[nodiscard]] static Bounds boundsOf(const std::vector<CellRange>& ranges);
    /// Links every item i into the block of ranges[i], over `bounds` (dense) widened by a margin.
    void linkAll(const std::vector<CellRange>& ranges, const Bounds& bounds);
    /// Moves the changed items (m_changed) to the blocks of their new ranges; false, moving nothing, when the
    /// blocks are not linked for these items or a changed item lies outside them or is wider than they allow.
    [[nodiscard]] bool relinkChanged(const std::vector<CellRange>& ranges);
    [[nodiscard]] std::uint32_t linkedBlockOf(const CellRange& range) const;
    void link(std::uint32_t item, std::uint32_t block);
    void unlink(std::uint32_t item);
    /// Fresh pairs of each changed item with every item whose lowest cell lies in a linked block over its window.
    void pairChangedInLinkedBlocks(const std::vector<CellRange>& ranges);
    /// Merges the pairs of the last list that kept both items with the sorted fresh pairs into `out`.
    void mergeRepaired(std::vector<Pair>& out);
    /// Calls fn(i) for every filed item i, by ascending id.
    template <class Fn> void forEachById(Fn&& fn);
    /// Lists one item's later partners, gathered in m_partners, as pairs in id order.
    void emitPartners(std::uint32_t id, std::vector<Pair>& out);
    /// Adds the pairs of the oversized items to the sorted `out`, keeping it sorted and each pair once.
    void addOversized(std::vector<Pair>& out) const;

    // Cell numbers are kept well inside int32 so that neighbouring cells never overflow.
    static constexpr float kCellLimit = 1073741824.0f; // 2^30
    // An item spanning more cells than this along an axis is paired with everything instead of being filed.
    static constexpr std::int64_t kMaxCellsPerAxis = 8;

    float m_cellSize = 1.0f;
    bool m_idsAscending = true;
    std::vector<Item> m_items;              // filed items, in insertion order
    std::vector<Filed> m_sorted;            // the filed items by lowest cell: by row, then along the row
    std::vector<Row> m_rows;                // the rows of m_sorted that hold any item, ascending
    std::vector<std::uint32_t> m_rowCounts; // counting sorts: starts of the columns, then of the rows
    std::vector<Filed> m_columnSorted;      // the filed items by column, before the sort by row
    std::vector<std::uint32_t> m_rowOf;     // per item: its row in m_rows
    std::vector<std::uint32_t> m_order;     // filed items by ascending id (only when inserted out of order)
    std::vector<std::uint32_t> m_partners;  // one item's later partners while collecting
    std::vector<std::uint32_t> m_oversized; // items too large to file; paired with every other item
    Bounds m_blocks;                        // the bounds fileInBlocks filed over
    std::uint32_t m_blockColumns = 0;

    // What the last call with a list of ranges gave (valid without oversized items), for repairing it.
    bool m_lastValid = false;
    float m_lastCellSize = 0.0f;
    std::vector<CellRange> m_lastRanges;
    std::vector<Pair> m_lastPairs;
    std::vector<std::uint32_t> m_changed;     // items whose range changed since then
    std::vector<unsigned char> m_changedFlag; // per item
    std::vector<Pair> m_freshPairs;           // the changed items' pairs
    std::size_t m_repairedCount = 0;          // items of the last repaired list (not copied into m_items)

    // The items of the last list by the block of 2 × 2 cells of their lowest cell, as lists kept from repair to
    // repair, where a changed item moves from list to list. Valid (m_linked) for m_lastRanges.
    static constexpr std::uint32_t kNoItem = 0xffffffffu;
    static constexpr std::int32_t kLinkMargin = 8; // cells the linked blocks reach beyond the items, each side
    bool m_linked = false;
    Bounds m_link;                      // lowest cells the blocks cover, and the widest ranges they allow
    std::uint32_t m_linkColumns = 0;    // blocks along x
    std::vector<std::uint32_t> m_head;  // per block, its first item or kNoItem
    std::vector<std::uint32_t> m_next;  // per item, the next in its block's list
    std::vector<std::uint32_t> m_prev;  // per item, the one before (kNoItem: the block's first)
    std::vector<std::uint32_t> m_block; // per item, its block
};

// Filing runs for every body every tick, so it is inline.

inline std::int32_t SpatialHash::cellOf(float coordinate) const {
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

template <class Fn> void SpatialHash::forEachById(Fn&& fn) {
    const auto count = static_cast<std::uint32_t>(m_items.size());
    if (m_idsAscending) {
        for (std::uint32_t i = 0; i < count; ++i)
            fn(i);
        return;
    }
    m_order.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
        m_order[i] = i;
    std::sort(m_order.begin(), m_order.end(),
              [&](std::uint32_t l, std::uint32_t r) { return m_items[l].id < m_items[r].id; });
    for (const std::uint32_t i : m_order)
        fn(i);
}

template <class Fn> void SpatialHash::forEachInBlocks(const CellRange& range, Fn&& fn) const {
    const std::uint32_t* blockStarts = m_rowCounts.data() + 1;
    const Bounds::BlockWindow w = m_blocks.blocksAround(range);
    for (std::int32_t z = w.fromZ; z <= w.toZ; ++z) {
        const std::size_t row = static_cast<std::size_t>(z) * m_blockColumns;
        const std::uint32_t end = blockStarts[row + static_cast<std::size_t>(w.toX) + 1];
        for (std::uint32_t k = blockStarts[row + static_cast<std::size_t>(w.fromX)]; k < end; ++k)
            fn(m_sorted[k]);
    }
}

inline bool SpatialHash::oversized(const CellRange& range) {
    return static_cast<std::int64_t>(range.x1) - range.x0 >= kMaxCellsPerAxis ||
           static_cast<std::int64_t>(range.z1) - range.z0 >= kMaxCellsPerAxis;
}

inline SpatialHash::CellRange SpatialHash::cellRange(float x, float z, float radius) const {
    if (!std::isfinite(x) || !std::isfinite(z))
        return {};
    if (!std::isfinite(radius) || radius < 0.0f)
        radius = 0.0f;
    // A little slack so that rounding never hides a pair whose squares just touch.
    const float reach = radius + m_cellSize * 1e-4f;
#if defined(__SSE2__)
    // The four cellOf steps side by side, each lane rounded exactly as cellOf rounds (x + -reach is x - reach; the
    // max keeps -limit for NaN as cellOf's first test does).
    const __m128 ends = _mm_add_ps(_mm_setr_ps(x, z, x, z), _mm_setr_ps(-reach, -reach, reach, reach));
    __m128 q = _mm_div_ps(ends, _mm_set1_ps(m_cellSize));
    q = _mm_min_ps(_mm_max_ps(q, _mm_set1_ps(-kCellLimit)), _mm_set1_ps(kCellLimit));
    const __m128i truncated = _mm_cvttps_epi32(q);
    // Down one where truncation went up (negative fractions): the mask is -1 there.
    const __m128i cells =
        _mm_add_epi32(truncated, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(truncated), q)));
    CellRange range;
    static_assert(sizeof(CellRange) == sizeof(__m128i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&range), cells);
    return range;
#else
    return {cellOf(x - reach), cellOf(z - reach), cellOf(x + reach), cellOf(z + reach)};
#endif
}

inline void SpatialHash::insert(std::uint32_t id, float x, float z, float radius) { insert(id, cellRange(x, z, radius)); }

inline void SpatialHash::insert(std::uint32_t id, const CellRange& range) {
    if (oversized(range)) {
        m_oversized.push_back(id);
        return;
    }
    if (!m_items.empty() && id < m_items.back().id)
        m_idsAscending = false;
    m_items.push_back({range, id});
}

} // namespace game
