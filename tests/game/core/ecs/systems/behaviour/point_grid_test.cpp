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

// Whatever is ruled out as apart along an axis lies no nearer than the reach by the distance the parrots measure
// (from the point at water level), and something is ruled out whenever an axis alone shows it.
TEST(PointGrid, ApartAlongAnAxisRulesOutOnlyWhatIsNoNearerThanTheReach) {
    std::uint32_t seed = 5;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    int ruledOut = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vector3 from{100.0f * next() - 50.0f, 0.0f, 100.0f * next() - 50.0f};
        const float reach = i % 4 == 0 ? 1.0f : 0.05f + 3.0f * next();
        // near the edge of the reach along one axis, anywhere within it (or right on the line) along the other,
        // on the water or above it
        const float along = reach * (0.98f + 0.04f * next()) * (next() < 0.5f ? -1.0f : 1.0f);
        const float across = i % 5 == 0 ? 0.0f : reach * (2.0f * next() - 1.0f);
        const float height = i % 3 == 0 ? 0.0f : 2.0f * next();
        const Vector3 at = i % 2 == 0 ? Vector3{from.x + along, height, from.z + across}
                                      : Vector3{from.x + across, height, from.z + along};
        const float dx = from.x - at.x, dy = 0.0f - at.y, dz = from.z - at.z;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (apartAlongAnAxis(from, at, reach)) {
            ++ruledOut;
            ASSERT_FALSE(distance < reach) << "ruled out at " << distance << " within " << reach;
        } else {
            ASSERT_TRUE(std::abs(dx) < reach && std::abs(dz) < reach) << "not ruled out though an axis shows it";
        }
    }
    EXPECT_GT(ruledOut, 5000);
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
