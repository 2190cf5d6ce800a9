/*
 * Checks how a spawner's effective settings come from a shared asset plus optional overrides, and
 * how random spawn points are spread over a region. The sampler tests seed the generator with
 * fixed numbers, so a run can be repeated, and check spacing, bounds and the grid lookup.
 */
#include "game/core/configuration/spawner_configuration.h"
#include "game/core/configuration/spawner_sampler.h"

#include <gtest/gtest.h>

#include <random>

using namespace game;

namespace {

// Each value differs from what an empty record gives (0, false, MIDDLE), so a test cannot pass by
// reading a default.
std::shared_ptr<const SpawnerConfigurationSO> asset() {
    auto so = std::make_shared<SpawnerConfigurationSO>();
    so->basicSpawnPosition = {-6.0f, 0.0f, 9.0f};
    so->spawnReloadTicks = 240;
    so->startedTicks = 15;
    so->readyOnStart = true;
    so->ySpawnerType = YSpawnerType::TOP;
    so->xSpawnerType = XSpawnerType::LEFT;
    return so;
}

TEST(SpawnerConfiguration, OverridesReplaceOnlyWhatTheySet) {
    SpawnerConfiguration spawner;
    spawner.spawnerConfigurationSO = asset();
    spawner.overrideSpawnReloadTicks = 90;
    // Bound once and read again after later overrides, so the getters must work out their value at
    // each call.
    const ISpawnerConfiguration& read = spawner;
    EXPECT_EQ(read.SpawnReloadTicks(), 90);
    EXPECT_EQ(read.StartedTicks(), 15);
    EXPECT_TRUE(read.ReadyOnStart());
    EXPECT_EQ(read.BasicSpawnPosition(), (engine::Vector3{-6.0f, 0.0f, 9.0f}));

    spawner.overrideSpawnPosition = engine::Vector3{1.0f, 0.0f, 2.0f};
    // 0 and false are real overrides here: they must win over the asset's 15 and true, not count
    // as unset.
    spawner.overrideStartedTicks = 0;
    spawner.overrideReadyOnStart = false;
    EXPECT_EQ(read.BasicSpawnPosition(), (engine::Vector3{1.0f, 0.0f, 2.0f}));
    EXPECT_EQ(read.StartedTicks(), 0);
    EXPECT_FALSE(read.ReadyOnStart());
    // Placement types have no override.
    EXPECT_EQ(read.YSpawnerType(), YSpawnerType::TOP);
    EXPECT_EQ(read.XSpawnerType(), XSpawnerType::LEFT);
}

TEST(SpawnerConfiguration, RuntimeRecordStartsEmpty) {
    const RuntimeSpawnerConfiguration runtime;
    EXPECT_EQ(runtime.BasicSpawnPosition(), engine::Vector3{});
    EXPECT_EQ(runtime.SpawnReloadTicks(), 0);
    EXPECT_EQ(runtime.StartedTicks(), 0);
    EXPECT_FALSE(runtime.ReadyOnStart());
    EXPECT_EQ(runtime.YSpawnerType(), YSpawnerType::MIDDLE);
    EXPECT_EQ(runtime.XSpawnerType(), XSpawnerType::MIDDLE);
}

TEST(SpawnerTypes, NamesRoundTrip) {
    for (auto type : {YSpawnerType::MIDDLE, YSpawnerType::UPPER_MIDDLE, YSpawnerType::TOP, YSpawnerType::LOWER_MIDDLE,
                      YSpawnerType::BOTTOM})
        EXPECT_EQ(ySpawnerTypeFromString(toString(type)), type);
    for (auto type : {XSpawnerType::MIDDLE, XSpawnerType::LEFT, XSpawnerType::RIGHT})
        EXPECT_EQ(xSpawnerTypeFromString(toString(type)), type);
    // Names match by exact case, and unknown or empty text gives no value instead of falling back
    // to MIDDLE.
    EXPECT_FALSE(ySpawnerTypeFromString("top").has_value());
    EXPECT_FALSE(xSpawnerTypeFromString("").has_value());
}

TEST(SpawnerSampler, RegionSmallerThanACellGivesOnlyTheCentre) {
    std::mt19937 random(7);
    // The centre is half of the region, (1.0 / 2, 0.5 / 2). No second point fits, as the region's
    // diagonal of about 1.12 is below the radius of 2.
    const auto points = SpawnerSampler::GeneratePoints(2.0f, {1.0f, 0.5f}, 30, random);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], (engine::Vector2{0.5f, 0.25f}));
}

TEST(SpawnerSampler, PointsStayInsideAndApart) {
    const float minRadius = 1.5f;
    const engine::Vector2 region{20.0f, 12.0f};
    for (unsigned seed : {1u, 2u, 3u, 42u}) {
        std::mt19937 random(seed);
        const auto points = SpawnerSampler::GeneratePoints(minRadius, region, 30, random);
        ASSERT_GT(points.size(), 20u) << "seed " << seed; // the region holds far more than a handful
        EXPECT_EQ(points.front(), (engine::Vector2{10.0f, 6.0f}));
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_GE(points[i].x, 0.0f);
            EXPECT_LT(points[i].x, region.x);
            EXPECT_GE(points[i].y, 0.0f);
            EXPECT_LT(points[i].y, region.y);
            // Starting at i + 1 checks each pair once; squares are compared, 1.5 * 1.5 = 2.25, so
            // no root is needed.
            for (std::size_t j = i + 1; j < points.size(); ++j)
                ASSERT_GE((points[i] - points[j]).sqrMagnitude(), minRadius * minRadius)
                    << "seed " << seed << " points " << i << " and " << j;
        }
    }
}

TEST(SpawnerSampler, SameSeedSamePoints) {
    std::mt19937 a(99);
    std::mt19937 b(99);
    EXPECT_EQ(SpawnerSampler::GeneratePoints(1.0f, {8.0f, 8.0f}, 20, a),
              SpawnerSampler::GeneratePoints(1.0f, {8.0f, 8.0f}, 20, b));
    EXPECT_THROW(SpawnerSampler::GeneratePoints(0.0f, {8.0f, 8.0f}, 20, a), std::invalid_argument);
}

TEST(SpawnerSampler, IsTooCloseLooksAtNeighbouringCellsOnly) {
    const float cellSize = 1.0f;
    std::vector<std::vector<int>> grid(10, std::vector<int>(10, 0));
    const std::vector<engine::Vector2> points{{5.5f, 5.5f}};
    // A cell holds a point's index plus one, so 1 means points[0] and 0 means empty; the point
    // (5.5, 5.5) lies in cell 5, 5.
    grid[5][5] = 1;
    EXPECT_TRUE(SpawnerSampler::IsTooClose({6.0f, 5.5f}, 1.0f, cellSize, grid, points));
    // 1.1 away in the adjoining cell: it is looked at, but lies outside the radius of 1.0.
    EXPECT_FALSE(SpawnerSampler::IsTooClose({6.6f, 5.5f}, 1.0f, cellSize, grid, points));
    // Closer than the radius but three cells away: not looked at.
    EXPECT_FALSE(SpawnerSampler::IsTooClose({8.6f, 5.5f}, 4.0f, cellSize, grid, points));
}

} // namespace
