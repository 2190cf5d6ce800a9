#include "game/core/ecs/systems/physics/spatial_hash.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

bool rangesMeet(const SpatialHash::CellRange& a, const SpatialHash::CellRange& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.z0 <= b.z1 && b.z0 <= a.z1;
}

} // namespace

void SpatialHash::clear(float cellSize) {
    m_cellSize = (std::isfinite(cellSize) && cellSize > 0.0f) ? cellSize : 1.0f;
    m_idsAscending = true;
    m_items.clear();
    m_oversized.clear();
    m_repairedCount = 0;
}

void SpatialHash::collectPairs(std::vector<Pair>& out) {
    out.clear();
    const std::size_t count = m_items.size();
    if (count <= kPlainTestLimit && m_idsAscending) {
        // A few items: every pair of ranges is tested, in id order, which is already the order of the result.
        for (std::size_t i = 0; i < count; ++i) {
            const Item& a = m_items[i];
            for (std::size_t j = i + 1; j < count; ++j)
                if (rangesMeet(a.range, m_items[j].range))
                    out.emplace_back(a.id, m_items[j].id);
        }
        addOversized(out);
        return;
    }

    // The items sorted by their lowest cell, row (z) by row and along each row (x), and the rows that hold any.
    // The widest range decides how far back a search must look for items that reach its cells.
    const Bounds bounds = boundsOfItems();
    if (bounds.dense(count)) {
        collectPairsInDenseGrid(out, bounds);
        return;
    }
    m_sorted.resize(count);
    const std::int32_t minX = bounds.minX, minZ = bounds.minZ, widthX = bounds.widthX, widthZ = bounds.widthZ;
    const std::int64_t rowSpan = bounds.rows(), columnSpan = bounds.columns();
    const auto byCell = [](const Filed& l, const Filed& r) {
        return l.range.z0 != r.range.z0 ? l.range.z0 < r.range.z0
                                        : (l.range.x0 != r.range.x0 ? l.range.x0 < r.range.x0 : l.item < r.item);
    };
    const std::int64_t compact = static_cast<std::int64_t>(2 * count + 16);
    if (rowSpan <= compact && columnSpan <= compact) {
        // Items spread over a compact block of cells (the usual case): counting sorts by column, then (keeping
        // that order within each row) by row give the order by row, column and item. Linear in the items.
        m_columnSorted.resize(count);
        m_rowCounts.assign(static_cast<std::size_t>(columnSpan) + 1, 0);
        for (const Item& item : m_items)
            ++m_rowCounts[static_cast<std::size_t>(item.range.x0 - minX) + 1];
        for (std::size_t c = 1; c < m_rowCounts.size(); ++c)
            m_rowCounts[c] += m_rowCounts[c - 1];
        for (std::uint32_t i = 0; i < count; ++i) {
            const Item& item = m_items[i];
            m_columnSorted[m_rowCounts[static_cast<std::size_t>(item.range.x0 - minX)]++] = {item.range, item.id, i};
        }
        m_rowCounts.assign(static_cast<std::size_t>(rowSpan) + 1, 0);
        for (const Item& item : m_items)
            ++m_rowCounts[static_cast<std::size_t>(item.range.z0 - minZ) + 1];
        for (std::size_t r = 1; r < m_rowCounts.size(); ++r)
            m_rowCounts[r] += m_rowCounts[r - 1];
        for (const Filed& filed : m_columnSorted)
            m_sorted[m_rowCounts[static_cast<std::size_t>(filed.range.z0 - minZ)]++] = filed;
    } else {
        for (std::uint32_t i = 0; i < count; ++i)
            m_sorted[i] = {m_items[i].range, m_items[i].id, i};
        std::sort(m_sorted.begin(), m_sorted.end(), byCell);
    }
    m_rows.clear();
    m_rowOf.resize(count);
    for (std::uint32_t k = 0; k < count; ++k) {
        if (m_rows.empty() || m_rows.back().z != m_sorted[k].range.z0)
            m_rows.push_back({m_sorted[k].range.z0, k, k});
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
                                     [](const Filed& f, std::int32_t x) { return f.range.x0 < x; }) -
                    m_sorted.begin());
            for (; k < r.end && m_sorted[k].range.x0 <= a.range.x1; ++k) {
                const Filed& b = m_sorted[k];
                if (b.range.x0 >= fromX && b.id > a.id && rangesMeet(a.range, b.range))
                    m_partners.push_back(b.id);
            }
        }
        emitPartners(a.id, out);
    };
    forEachById(partnersOf);
    addOversized(out);
}

template <class Items, class RangeOf> SpatialHash::Bounds SpatialHash::boundsOver(const Items& items, RangeOf rangeOf) {
    Bounds b;
    if (items.empty())
        return b;
    b.minX = b.maxX = rangeOf(items.front()).x0;
    b.minZ = b.maxZ = rangeOf(items.front()).z0;
    for (const auto& item : items) {
        const CellRange& range = rangeOf(item);
        b.widthX = std::max(b.widthX, range.x1 - range.x0);
        b.widthZ = std::max(b.widthZ, range.z1 - range.z0);
        b.minX = std::min(b.minX, range.x0);
        b.maxX = std::max(b.maxX, range.x0);
        b.minZ = std::min(b.minZ, range.z0);
        b.maxZ = std::max(b.maxZ, range.z0);
    }
    return b;
}

SpatialHash::Bounds SpatialHash::boundsOfItems() const {
    return boundsOver(m_items, [](const Item& item) -> const CellRange& { return item.range; });
}

SpatialHash::Bounds SpatialHash::boundsOf(const std::vector<CellRange>& ranges) {
    return boundsOver(ranges, [](const CellRange& range) -> const CellRange& { return range; });
}

void SpatialHash::fileInBlocks(const Bounds& bounds) {
    // One counting sort by the block of 2 × 2 cells that holds the lowest cell (block row by block row, along each
    // row, items in filing order within a block) puts the items of any run of blocks along a row next to each
    // other: a search reads one span per block row. Sparse cells make blocks cheaper to count than cells.
    const std::size_t count = m_items.size();
    m_blocks = bounds;
    m_blockColumns = static_cast<std::uint32_t>((bounds.columns() + 1) >> kBlockShift);
    const auto blockRows = static_cast<std::uint32_t>((bounds.rows() + 1) >> kBlockShift);
    m_sorted.resize(count);
    // Entry c + 1 of the counts ends as the start of block c in the sorted list; the last one holds the count.
    m_rowCounts.assign(static_cast<std::size_t>(m_blockColumns) * blockRows + 2, 0);
    const std::uint32_t blockColumns = m_blockColumns;
    const std::int32_t minX = bounds.minX, minZ = bounds.minZ;
    const auto blockOf = [&](const CellRange& range) {
        return static_cast<std::size_t>((range.z0 - minZ) >> kBlockShift) * blockColumns +
               static_cast<std::size_t>((range.x0 - minX) >> kBlockShift);
    };
    for (const Item& item : m_items)
        ++m_rowCounts[blockOf(item.range) + 1];
    for (std::size_t c = 1; c < m_rowCounts.size(); ++c)
        m_rowCounts[c] += m_rowCounts[c - 1];
    // Filled from the back, so that each entry steps down from the block's end to its start.
    for (std::uint32_t i = static_cast<std::uint32_t>(count); i-- > 0;) {
        const Item& item = m_items[i];
        m_sorted[--m_rowCounts[blockOf(item.range) + 1]] = {item.range, item.id, i};
    }
}

void SpatialHash::collectPairsInDenseGrid(std::vector<Pair>& out, const Bounds& bounds) {
    fileInBlocks(bounds);
    auto partnersOf = [&](std::uint32_t index) {
        const Item& a = m_items[index];
        m_partners.clear();
        forEachInBlocks(a.range, [&](const Filed& b) {
            if (b.id > a.id && rangesMeet(a.range, b.range))
                m_partners.push_back(b.id);
        });
        emitPartners(a.id, out);
    };
    forEachById(partnersOf);
    addOversized(out);
}

void SpatialHash::emitPartners(std::uint32_t id, std::vector<Pair>& out) {
    if (m_partners.size() > 1)
        std::sort(m_partners.begin(), m_partners.end());
    for (const std::uint32_t b : m_partners)
        out.emplace_back(id, b);
}

void SpatialHash::addOversized(std::vector<Pair>& out) const {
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

void SpatialHash::collectPairs(const std::vector<CellRange>& ranges, std::vector<Pair>& out) {
    const std::size_t count = ranges.size();
    m_items.clear();
    m_oversized.clear();
    m_idsAscending = true;
    m_repairedCount = 0;
    bool repair = m_lastValid && m_lastCellSize == m_cellSize && m_lastRanges.size() == count;
    m_changed.clear();
    // Each changed item is tested against all while few changed (a handful on a crowded water, where a build grows
    // only with the items); up to a share of them search the linked blocks of cells around them. An oversized item
    // is paired by the full build.
    const std::size_t affordable = count <= kPlainTestLimit ? count / 4 : count / kBlockRepairShare;
    for (std::uint32_t i = 0; repair && i < count; ++i) {
        if (ranges[i] == m_lastRanges[i])
            continue;
        m_changed.push_back(i);
        repair = !oversized(ranges[i]) && m_changed.size() <= affordable;
    }
    const bool searchBlocks = repair && count > kPlainTestLimit && m_changed.size() > kRepairLimit;
    if (searchBlocks && !relinkChanged(ranges)) {
        const Bounds bounds = boundsOf(ranges);
        if (bounds.dense(count))
            linkAll(ranges, bounds);
        else
            repair = false;
    }
    if (!repair) {
        for (std::uint32_t i = 0; i < count; ++i)
            insert(i, ranges[i]);
        collectPairs(out);
        m_lastValid = m_oversized.empty();
        m_lastCellSize = m_cellSize;
        m_lastRanges = ranges;
        m_lastPairs = out;
        m_linked = false;
        return;
    }
    m_repairedCount = count;

    // Pairs keep what they were unless one of their items changed cells; those items are paired anew.
    m_changedFlag.assign(count, 0);
    for (const std::uint32_t c : m_changed)
        m_changedFlag[c] = 1;
    m_freshPairs.clear();
    if (searchBlocks) {
        pairChangedInLinkedBlocks(ranges);
    } else {
        for (const std::uint32_t c : m_changed) {
            for (std::uint32_t j = 0; j < count; ++j) {
                if (j == c || (m_changedFlag[j] && j < c)) // two changed items are paired from the first of them
                    continue;
                if (rangesMeet(ranges[c], ranges[j]))
                    m_freshPairs.emplace_back(std::min(c, j), std::max(c, j));
            }
        }
        if (m_linked && !relinkChanged(ranges))
            m_linked = false;
    }
    for (const std::uint32_t c : m_changed)
        m_lastRanges[c] = ranges[c];
    mergeRepaired(out);
}

std::uint32_t SpatialHash::linkedBlockOf(const CellRange& range) const {
    return static_cast<std::uint32_t>((range.z0 - m_link.minZ) >> kBlockShift) * m_linkColumns +
           static_cast<std::uint32_t>((range.x0 - m_link.minX) >> kBlockShift);
}

void SpatialHash::link(std::uint32_t item, std::uint32_t block) {
    const std::uint32_t first = m_head[block];
    m_prev[item] = kNoItem;
    m_next[item] = first;
    if (first != kNoItem)
        m_prev[first] = item;
    m_head[block] = item;
    m_block[item] = block;
}

void SpatialHash::unlink(std::uint32_t item) {
    const std::uint32_t before = m_prev[item], after = m_next[item];
    if (before != kNoItem)
        m_next[before] = after;
    else
        m_head[m_block[item]] = after;
    if (after != kNoItem)
        m_prev[after] = before;
}

void SpatialHash::linkAll(const std::vector<CellRange>& ranges, const Bounds& bounds) {
    // A margin around the items, so that a body drifting out of the crowd rarely makes the blocks be laid anew.
    // Cell numbers stay well inside int32, so the margin never overflows.
    m_link = bounds;
    m_link.minX -= kLinkMargin;
    m_link.minZ -= kLinkMargin;
    m_link.maxX += kLinkMargin;
    m_link.maxZ += kLinkMargin;
    m_linkColumns = static_cast<std::uint32_t>((m_link.columns() + 1) >> kBlockShift);
    const auto rows = static_cast<std::uint32_t>((m_link.rows() + 1) >> kBlockShift);
    m_head.assign(static_cast<std::size_t>(m_linkColumns) * rows, kNoItem);
    const auto count = static_cast<std::uint32_t>(ranges.size());
    m_next.resize(count);
    m_prev.resize(count);
    m_block.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
        link(i, linkedBlockOf(ranges[i]));
    m_linked = true;
}

bool SpatialHash::relinkChanged(const std::vector<CellRange>& ranges) {
    if (!m_linked || m_block.size() != ranges.size())
        return false;
    for (const std::uint32_t c : m_changed) {
        const CellRange& r = ranges[c];
        if (r.x0 < m_link.minX || r.x0 > m_link.maxX || r.z0 < m_link.minZ || r.z0 > m_link.maxZ ||
            r.x1 - r.x0 > m_link.widthX || r.z1 - r.z0 > m_link.widthZ)
            return false;
    }
    for (const std::uint32_t c : m_changed) {
        const std::uint32_t block = linkedBlockOf(ranges[c]);
        if (block != m_block[c]) {
            unlink(c);
            link(c, block);
        }
    }
    return true;
}

void SpatialHash::pairChangedInLinkedBlocks(const std::vector<CellRange>& ranges) {
    // The lowest cells of all items lie inside the linked blocks, so the window around c's range holds its partners.
    for (const std::uint32_t c : m_changed) {
        const CellRange& range = ranges[c];
        const Bounds::BlockWindow w = m_link.blocksAround(range);
        for (std::int32_t z = w.fromZ; z <= w.toZ; ++z) {
            const std::size_t row = static_cast<std::size_t>(z) * m_linkColumns;
            for (std::int32_t x = w.fromX; x <= w.toX; ++x) {
                for (std::uint32_t b = m_head[row + static_cast<std::size_t>(x)]; b != kNoItem; b = m_next[b]) {
                    // two changed items are paired from the first of them
                    if (b != c && !(m_changedFlag[b] && b < c) && rangesMeet(range, ranges[b]))
                        m_freshPairs.emplace_back(std::min(c, b), std::max(c, b));
                }
            }
        }
    }
}

void SpatialHash::mergeRepaired(std::vector<Pair>& out) {
    std::sort(m_freshPairs.begin(), m_freshPairs.end());
    out.clear();
    auto fresh = m_freshPairs.begin();
    for (const Pair& kept : m_lastPairs) {
        if (m_changedFlag[kept.first] || m_changedFlag[kept.second])
            continue;
        for (; fresh != m_freshPairs.end() && *fresh < kept; ++fresh)
            out.push_back(*fresh);
        out.push_back(kept);
    }
    out.insert(out.end(), fresh, m_freshPairs.end());
    m_lastPairs = out;
}

} // namespace game
