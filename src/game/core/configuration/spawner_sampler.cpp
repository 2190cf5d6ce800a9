/*
 * Fills a rectangle with random points that keep a minimum distance from one another, growing
 * outward from the centre. GeneratePoints keeps the accepted points, a grid that leads from a cell
 * to the point in it, and an active list of points that may still gain neighbours. IsTooClose
 * reads the grid, so a candidate is compared with nearby points instead of the whole list. The
 * work ends when the active list is empty.
 */
#include "game/core/configuration/spawner_sampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace game {

std::vector<engine::Vector2> SpawnerSampler::GeneratePoints(float minRadius, engine::Vector2 regionSize,
                                                            int numSamplesBeforeRejection, std::mt19937& random) {
    // The negated comparison also rejects NaN, which a test for minRadius <= 0 would let through.
    if (!(minRadius > 0.0f)) throw std::invalid_argument("SpawnerSampler: the minimum radius must be positive");
    // A cell's diagonal is about minRadius, so accepted points do not share a cell and one index
    // per cell is enough. A radius of 2 gives cells about 1.414 wide.
    const float cellSize = minRadius / 1.4142135f;
    const auto columns = static_cast<std::size_t>(std::ceil(regionSize.x / cellSize));
    const auto rows = static_cast<std::size_t>(std::ceil(regionSize.y / cellSize));
    std::vector<std::vector<int>> grid(columns, std::vector<int>(rows, 0));
    std::vector<engine::Vector2> points;
    std::vector<engine::Vector2> active;

    const auto store = [&](engine::Vector2 point) {
        points.push_back(point);
        active.push_back(point);
        const auto cx = static_cast<std::size_t>(point.x / cellSize);
        const auto cy = static_cast<std::size_t>(point.y / cellSize);
        // The size after the push is a one-based number, which leaves 0 free for an empty cell:
        // the third point is stored as 3 and read back as points[2].
        if (cx < columns && cy < rows) grid[cx][cy] = static_cast<int>(points.size());
    };
    store({regionSize.x * 0.5f, regionSize.y * 0.5f});

    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_real_distribution<float> distance(minRadius, 2.0f * minRadius);
    while (!active.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, active.size() - 1);
        const std::size_t index = pick(random);
        // Copied, because store() below may reallocate `active`.
        const engine::Vector2 centre = active[index];
        bool accepted = false;
        // With a count of zero or less no candidate is tried, and the result is the centre alone.
        for (int i = 0; i < numSamplesBeforeRejection; ++i) {
            const float angle = unit(random) * 2.0f * std::numbers::pi_v<float>;
            const engine::Vector2 direction{std::sin(angle), std::cos(angle)};
            const engine::Vector2 candidate = centre + direction * distance(random);
            if (candidate.x >= 0.0f && candidate.x < regionSize.x && candidate.y >= 0.0f &&
                candidate.y < regionSize.y && !IsTooClose(candidate, minRadius, cellSize, grid, points)) {
                store(candidate);
                accepted = true;
                break;
            }
        }
        // The point leaves the active list but stays in the result.
        if (!accepted) active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return points;
}

bool SpawnerSampler::IsTooClose(engine::Vector2 candidate, float minRadius, float cellSize,
                                const std::vector<std::vector<int>>& grid, const std::vector<engine::Vector2>& points) {
    if (grid.empty() || grid.front().empty()) return false;
    const auto columns = static_cast<int>(grid.size());
    const auto rows = static_cast<int>(grid.front().size());
    const int cx = static_cast<int>(candidate.x / cellSize);
    const int cy = static_cast<int>(candidate.y / cellSize);
    // Two cells each way suffice: three cells off, at least two whole cells lie between, about
    // 1.41 times minRadius.
    for (int x = std::max(0, cx - 2); x <= std::min(cx + 2, columns - 1); ++x) {
        for (int y = std::max(0, cy - 2); y <= std::min(cy + 2, rows - 1); ++y) {
            const int n = grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (n == 0) continue;
            const engine::Vector2 offset = candidate - points[static_cast<std::size_t>(n - 1)];
            // Squares are compared to spare a root; a distance of exactly minRadius is accepted.
            if (offset.sqrMagnitude() < minRadius * minRadius) return true;
        }
    }
    return false;
}

} // namespace game
