#pragma once
// The player's boat.
#include <cstdint>

namespace game {

/// The boat's tuning; the boat configuration system and the reward offers read it.
struct BoatConfiguration {
    /// Steering speed (world units per second, > 0).
    float velocity = 1.0f;
    /// Size: collision and collector radius; times the level's element size for the drawn size (> 0).
    float size = 1.0f;
    /// Radius within which the boat pulls pullable elements in (> 0).
    float pullRadius = 1.0f;
    /// Strength of the pull (>= 0).
    float pullStrength = 5.0f;
    /// Full health of the boat (> 0).
    std::int32_t maxHealth = 50;
};

} // namespace game
