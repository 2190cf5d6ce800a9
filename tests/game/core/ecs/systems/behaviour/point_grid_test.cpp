#include "game/core/ecs/systems/behaviour/point_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace game;
using engine::Vector3;

namespace {

// A search must reach every point inside its square (edges included) and report each point at most once: for
// points just short of a cell edge with searches whose squares end exactly on them (all sums exact here), on the
// grid's own edges and beyond them, and for searches reaching past the grid.
TEST(PointGrid, ASearchReachesEveryPointInsideItsSquareOnce) {
    std::vector<Vector3> scattered;
    std::uint32_t seed = 3;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 300; ++i)
        scattered.push_back({-40.0f + 90.0f * next(), 0.0f, -7.0f + 31.0f * next()});
    // Cells of exactly 1 from the origin (the crowd fills 8 × 8 of them), points 1/1024 short of each edge.
    std::vector<Vector3> edges{{0.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 8.0f}};
    for (int x = 1; x < 8; ++x)
        for (int z = 1; z < 8; ++z)
            edges.push_back({static_cast<float>(x) - 1.0f / 1024.0f, 0.0f, static_cast<float>(z) - 1.0f / 1024.0f});

    const struct {
        const char* name;
        const std::vector<Vector3>& points;
        float cell;
        float radius;
    } cases[] = {{"points just short of cell edges", edges, 1.0f, 0.75f},
                 {"scattered, small cells", scattered, 0.5f, 1.0f},
                 {"scattered, cells wider than the search", scattered, 6.0f, 0.75f},
                 {"a search wider than the water", scattered, 1.0f, 200.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PointGrid grid;
        ASSERT_TRUE(grid.build(c.points, c.cell));
        std::vector<Vector3> probes{{-60.0f, 0.0f, 40.0f}, {55.0f, 0.0f, -20.0f}}; // outside the grid
        for (const Vector3& p : c.points) // squares ending exactly on a point, on either side
            for (const float d : {-c.radius, 0.0f, c.radius}) {
                probes.push_back({p.x + d, 0.0f, p.z});
                probes.push_back({p.x, 0.0f, p.z + d});
            }
        for (const Vector3& at : probes) {
            std::vector<int> seen(c.points.size(), 0);
            grid.forEachNear(at.x, at.z, c.radius, [&](std::size_t i) { ++seen[i]; });
            for (std::size_t i = 0; i < c.points.size(); ++i) {
                const bool inside =
                    std::abs(c.points[i].x - at.x) <= c.radius && std::abs(c.points[i].z - at.z) <= c.radius;
                ASSERT_LE(seen[i], 1) << "point " << i;
                ASSERT_TRUE(!inside || seen[i] == 1)
                    << "point " << i << " lies inside the square about " << at.x << ", " << at.z;
            }
        }
    }
}

TEST(PointGrid, RefusesWhatItCannotFile) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        std::vector<Vector3> points;
        float cell;
    } cases[] = {{"no points", {}, 1.0f},
                 {"a point at NaN", {{0.0f, 0.0f, 0.0f}, {nan, 0.0f, 1.0f}}, 1.0f},
                 {"a point at infinity", {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -inf}}, 1.0f},
                 {"a cell of zero", {{0.0f, 0.0f, 0.0f}}, 0.0f}};
    for (const auto& c : cases) {
        PointGrid grid;
        EXPECT_FALSE(grid.build(c.points, c.cell)) << c.name;
        int seen = 0;
        grid.forEachNear(0.0f, 0.0f, 5.0f, [&](std::size_t) { ++seen; });
        EXPECT_EQ(seen, 0) << c.name << ": a refused grid holds nothing";
    }
}

} // namespace
