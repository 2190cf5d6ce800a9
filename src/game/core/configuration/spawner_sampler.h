#pragma once
// Poisson-disc sampling of spawn points over a rectangle, for laying out spawners by hand.
#include "engine/math/vector.h"

#include <random>
#include <vector>

namespace game {

/// Evenly spread points, none closer to another than a minimum radius.
class SpawnerSampler {
public:
    /// Points in [0, regionSize.x) × [0, regionSize.y), the region's centre first; `random` drives the choices.
    /// Throws std::invalid_argument unless minRadius > 0.
    static std::vector<engine::Vector2> GeneratePoints(float minRadius, engine::Vector2 regionSize,
                                                       int numSamplesBeforeRejection, std::mt19937& random);
    /// True when a point of `points` registered in `grid` (0 = empty cell, n = n-th point) within two cells of the
    /// candidate's cell is closer than minRadius. `grid` is indexed [column][row].
    static bool IsTooClose(engine::Vector2 candidate, float minRadius, float cellSize,
                           const std::vector<std::vector<int>>& grid, const std::vector<engine::Vector2>& points);
};

} // namespace game
