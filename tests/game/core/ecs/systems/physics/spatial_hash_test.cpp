#include "game/core/ecs/systems/physics/spatial_hash.h"

#include "game/core/util/game_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

using namespace game;

namespace {

struct Item {
    float x, z, r;
};

std::vector<SpatialHash::Pair> pairsOf(SpatialHash& hash, const std::vector<Item>& items, float cellSize,
                                       const std::vector<std::uint32_t>& order) {
    hash.clear(cellSize);
    for (std::uint32_t id : order)
        hash.insert(id, items[id].x, items[id].z, items[id].r);
    std::vector<SpatialHash::Pair> out;
    hash.collectPairs(out);
    return out;
}

std::vector<std::uint32_t> ascending(std::size_t n) {
    std::vector<std::uint32_t> order(n);
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    return order;
}

/// `n` items scattered over [-extent, extent]² with radii in [minR, maxR].
std::vector<Item> scatter(std::uint32_t seed, int n, float extent, float minR, float maxR) {
    GameRandom random(seed);
    std::vector<Item> items;
    for (int i = 0; i < n; ++i)
        items.push_back({random.Range(-extent, extent), random.Range(-extent, extent), random.Range(minR, maxR)});
    return items;
}

bool squaresOverlap(const Item& a, const Item& b) {
    return std::abs(a.x - b.x) <= a.r + b.r && std::abs(a.z - b.z) <= a.r + b.r;
}

TEST(SpatialHash, FindsEveryOverlappingPairSortedOnceAndNothingFarApart) {
    const std::vector<Item> items = scatter(7, 400, 30.0f, 0.1f, 1.2f);
    float maxR = 0.0f;
    for (const Item& item : items)
        maxR = std::max(maxR, item.r);
    std::vector<std::uint32_t> order = ascending(items.size());

    SpatialHash hash;
    const float cell = 2.0f * maxR;
    const auto pairs = pairsOf(hash, items, cell, order);
    EXPECT_EQ(hash.itemCount(), items.size());
    EXPECT_TRUE(std::is_sorted(pairs.begin(), pairs.end()));
    EXPECT_EQ(std::adjacent_find(pairs.begin(), pairs.end()), pairs.end()) << "no pair twice";
    const std::set<SpatialHash::Pair> reported(pairs.begin(), pairs.end());

    std::size_t overlapping = 0;
    for (std::uint32_t a = 0; a < items.size(); ++a) {
        for (std::uint32_t b = a + 1; b < items.size(); ++b) {
            if (squaresOverlap(items[a], items[b])) {
                ++overlapping;
                EXPECT_TRUE(reported.count({a, b})) << a << " and " << b << " overlap but were not reported";
            }
        }
    }
    ASSERT_GT(overlapping, 50u) << "the scene must actually contain contacts";
    // Candidates are exactly the items whose cell ranges meet.
    for (std::uint32_t a = 0; a < items.size(); ++a) {
        const auto ra = hash.cellRange(items[a].x, items[a].z, items[a].r);
        for (std::uint32_t b = a + 1; b < items.size(); ++b) {
            const auto rb = hash.cellRange(items[b].x, items[b].z, items[b].r);
            const bool meet = ra.x0 <= rb.x1 && rb.x0 <= ra.x1 && ra.z0 <= rb.z1 && rb.z0 <= ra.z1;
            EXPECT_EQ(reported.count({a, b}) == 1, meet) << a << " and " << b;
        }
    }
    for (const auto& [a, b] : pairs) {
        ASSERT_LT(a, b);
        // Candidates share a cell, so they can never be more than two cells apart on either axis.
        EXPECT_LE(std::abs(items[a].x - items[b].x), 2.0f * cell + items[a].r + items[b].r);
        EXPECT_LE(std::abs(items[a].z - items[b].z), 2.0f * cell + items[a].r + items[b].r);
    }
    EXPECT_LT(pairs.size(), items.size() * 20) << "a broad phase, not all pairs";

    // The same items inserted in reverse give the very same list: the run does not depend on filing order.
    std::reverse(order.begin(), order.end());
    EXPECT_EQ(pairsOf(hash, items, cell, order), pairs);
}

// A few items are paired by testing every pair of ranges, items filed out of id order by searching the rows of
// occupied cells: both give the same list.
TEST(SpatialHash, FewItemsPairTheSameWayAsTheRowSearch) {
    const std::vector<Item> items = scatter(3, 40, 6.0f, 0.2f, 1.0f);
    std::vector<std::uint32_t> order = ascending(items.size());
    SpatialHash hash;
    const auto plain = pairsOf(hash, items, 2.0f, order);
    std::reverse(order.begin(), order.end());
    const auto searched = pairsOf(hash, items, 2.0f, order);
    EXPECT_GT(plain.size(), 20u);
    EXPECT_EQ(plain, searched);
}

// Rows spread far apart (one straggler far up the water) take another sorting path; the pairs stay exact.
TEST(SpatialHash, AStragglerFarAwayChangesNoPair) {
    std::vector<Item> items = scatter(9, 80, 8.0f, 0.2f, 1.0f);
    std::vector<std::uint32_t> order = ascending(items.size());
    SpatialHash hash;
    auto pairs = pairsOf(hash, items, 2.0f, order);
    items.push_back({0.0f, 1.0e6f, 0.5f});
    order.push_back(static_cast<std::uint32_t>(items.size() - 1));
    EXPECT_EQ(pairsOf(hash, items, 2.0f, order), pairs);
    EXPECT_GT(pairs.size(), 40u);
}

// Items crowded into a compact block of cells, strung out along a diagonal (a block far larger than their number,
// yet compact along each axis) and scattered with a straggler far away are sorted by different paths; each lists
// exactly the pairs whose cell ranges meet, in order.
TEST(SpatialHash, EveryLayoutListsExactlyThePairsWhoseRangesMeet) {
    GameRandom random(11);
    std::vector<Item> diagonal;
    for (int i = 0; i < 120; ++i) {
        const float t = random.Range(0.0f, 300.0f);
        diagonal.push_back({t, t + random.Range(-1.5f, 1.5f), random.Range(0.2f, 1.0f)});
    }
    std::vector<Item> straggler = scatter(5, 90, 7.0f, 0.2f, 1.0f);
    straggler.push_back({3.0f, -4.0e5f, 0.4f});
    const struct {
        const char* name;
        std::vector<Item> items;
    } layouts[] = {{"crowded", scatter(4, 150, 5.0f, 0.2f, 1.0f)}, {"diagonal", diagonal}, {"straggler", straggler}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        SpatialHash hash;
        const auto pairs = pairsOf(hash, layout.items, 2.0f, ascending(layout.items.size()));
        std::vector<SpatialHash::Pair> expected;
        for (std::uint32_t a = 0; a < layout.items.size(); ++a) {
            const auto ra = hash.cellRange(layout.items[a].x, layout.items[a].z, layout.items[a].r);
            for (std::uint32_t b = a + 1; b < layout.items.size(); ++b) {
                const auto rb = hash.cellRange(layout.items[b].x, layout.items[b].z, layout.items[b].r);
                if (ra.x0 <= rb.x1 && rb.x0 <= ra.x1 && ra.z0 <= rb.z1 && rb.z0 <= ra.z1)
                    expected.emplace_back(a, b);
            }
        }
        EXPECT_GT(expected.size(), 20u);
        EXPECT_EQ(pairs, expected);
    }
}

// A hash fed whole lists of ranges keeps its last list and repairs it; every step must give what a fresh hash
// gives for the same ranges, whether nothing, a few, a tenth (the changed items then search the blocks of cells
// around them), most or an oversized item moved, an item grew or strayed far, or the count changed.
TEST(SpatialHash, RepairedListsMatchAFreshBuild) {
    const struct {
        int n;
        float extent;
    } crowds[] = {{30, 10.0f}, {120, 10.0f}, {400, 20.0f}}; // few items are tested pair by pair, more searched
    for (const auto [n, extent] : crowds) {
        GameRandom random(21);
        std::vector<Item> items = scatter(21, n, extent, 0.2f, 0.9f);
        items.push_back({500.0f, 0.0f, 0.5f}); // far from everyone: only an oversized item reaches it
        SpatialHash kept;
        std::vector<SpatialHash::Pair> repaired;
        auto any = [&] { return static_cast<std::size_t>(random.Range(0, static_cast<int>(items.size()) - 1)); };
        for (int step = 0; step < 60; ++step) {
            // now and then most of them, often a tenth
            const int moves = step % 10 == 9 ? n / 2 : (step % 3 == 2 ? n / 10 : step % 4);
            for (int m = 0; m < moves; ++m) {
                Item& item = items[any()];
                item.x += random.Range(-1.5f, 1.5f);
                item.z += random.Range(-1.5f, 1.5f);
                // and another one next to it, so that changed items meet changed items
                Item& other = items[any()];
                other.x = item.x + 0.3f;
                other.z = item.z;
            }
            if (step == 14)
                items[7].r = 6.0f; // wider than any before, yet filed
            if (step == 17)     // and met by another only far along it
                items[8] = {items[7].x + 6.5f, items[7].z, 0.5f};
            if (step == 20)
                items[5].r = 40.0f; // oversized for a while
            if (step == 30)
                items[5].r = 0.5f;
            if (step == 47) { // two stray far from the crowd, together
                items[3].x = -300.0f;
                items[4] = items[3];
            }
            if (step == 40)
                items.erase(items.begin() + n * 5 / 6, items.end() - 1);
            kept.clear(2.0f);
            std::vector<SpatialHash::CellRange> ranges;
            for (const Item& item : items)
                ranges.push_back(kept.cellRange(item.x, item.z, item.r));
            kept.collectPairs(ranges, repaired);
            SpatialHash fresh;
            ASSERT_EQ(repaired, pairsOf(fresh, items, 2.0f, ascending(items.size()))) << n << " items, step " << step;
        }
    }
}

TEST(SpatialHash, EdgeCases) {
    SpatialHash hash;
    std::vector<SpatialHash::Pair> out;
    struct Case {
        const char* name;
        std::vector<Item> items;
        float cellSize;
        std::vector<SpatialHash::Pair> expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"squares touching exactly on a cell edge", {{0.0f, 0.0f, 0.5f}, {1.0f, 0.0f, 0.5f}}, 1.0f, {{0, 1}}},
        {"touching across the origin", {{-0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}}, 1.0f, {{0, 1}}},
        {"a gap of a whole cell", {{0.0f, 0.0f, 0.4f}, {3.0f, 0.0f, 0.4f}}, 1.0f, {}},
        {"an item far larger than the cells meets everything",
         {{0.0f, 0.0f, 50.0f}, {40.0f, 40.0f, 0.1f}, {-45.0f, 10.0f, 0.1f}},
         1.0f,
         {{0, 1}, {0, 2}}},
        {"a cell size of zero falls back to 1", {{0.0f, 0.0f, 0.3f}, {0.5f, 0.0f, 0.3f}}, 0.0f, {{0, 1}}},
        {"non-finite input is filed at the origin",
         {{nan, 0.0f, 1.0f}, {inf, -inf, nan}, {0.2f, 0.2f, 0.1f}},
         1.0f,
         {{0, 1}, {0, 2}, {1, 2}}},
        {"nothing inserted", {}, 1.0f, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pairsOf(hash, c.items, c.cellSize, ascending(c.items.size())), c.expected) << c.name;
    }
    hash.clear(-3.0f);
    EXPECT_EQ(hash.cellSize(), 1.0f);
    EXPECT_EQ(hash.itemCount(), 0u);
}

// An item covers the cells from the floor of its low edges to the floor of its high edges over the cell size (the
// edges a hair beyond its radius), held within ±2^30 cells: checked on negative fractions, whole cells, cells of
// odd sizes, far out and past the limits.
TEST(SpatialHash, CellRangesAreTheFloorsOfTheEdges) {
    const float limit = 1073741824.0f;
    auto reference = [&](float edge, float cellSize) {
        const float q = edge / cellSize;
        if (!(q > -limit))
            return static_cast<std::int32_t>(-limit);
        if (!(q < limit))
            return static_cast<std::int32_t>(limit);
        return static_cast<std::int32_t>(std::floor(q));
    };
    GameRandom random(13);
    std::vector<Item> items = {{0.0f, 0.0f, 0.0f},     {-1.0f, 1.0f, 0.5f},   {-0.25f, -3.0f, 0.25f},
                               {2.5e9f, -2.5e9f, 1.0f}, {1.0e38f, -3.0e38f, 1.0e38f}, {-7.3f, 7.3f, 2.9f}};
    for (int i = 0; i < 200; ++i)
        items.push_back({random.Range(-50.0f, 50.0f), random.Range(-50.0f, 50.0f), random.Range(0.0f, 3.0f)});
    for (const float cellSize : {1.0f, 0.7f, 2.0f, 3.3f}) {
        SpatialHash hash;
        hash.clear(cellSize);
        for (const Item& item : items) {
            const float reach = item.r + cellSize * 1e-4f;
            const SpatialHash::CellRange expected{
                reference(item.x - reach, cellSize), reference(item.z - reach, cellSize),
                reference(item.x + reach, cellSize), reference(item.z + reach, cellSize)};
            const SpatialHash::CellRange range = hash.cellRange(item.x, item.z, item.r);
            EXPECT_TRUE(range == expected) << item.x << ", " << item.z << " r " << item.r << " in cells of " << cellSize
                                           << ": " << range.x0 << " " << range.z0 << " " << range.x1 << " " << range.z1;
        }
    }
}

TEST(SpatialHash, RebuildingTheSameSceneKeepsItsBuffers) {
    SpatialHash hash;
    std::vector<SpatialHash::Pair> out;
    auto build = [&] {
        hash.clear(2.0f);
        for (std::uint32_t i = 0; i < 64; ++i)
            hash.insert(i, static_cast<float>(i % 8), static_cast<float>(i / 8), 0.6f);
        hash.collectPairs(out);
    };
    build();
    const auto* first = out.data();
    const std::size_t count = out.size();
    build();
    EXPECT_EQ(out.data(), first) << "the caller's pair buffer is reused, not reallocated";
    EXPECT_EQ(out.size(), count);
}

} // namespace
