#pragma once
// Game-wide tuning values, read through GameConfigurationService.
#include <cstdint>

namespace game {

/// Game-wide tuning (game.json).
struct BasicGameConfiguration {
    /// Force with which an explosion pushes elements away (>= 0).
    float exploseForce = 0.0f;
    /// How much an explosion raises an element's current top speed (>= 0).
    float exploseDeltaSpeedIncrease = 0.0f;
    /// Top speed of a spawned element before the level's multiplier (> 0).
    float baseMaxSpeed = 0.0f;
    /// Highest top speed explosions may raise an element to, before the level's multiplier (>= baseMaxSpeed).
    float maxSpeed = 0.0f;
    /// A spawner waits while the boat is closer than this (world units, >= 0).
    float boatSpawnerBlocker = 0.0f;
    /// A spawner waits while an element is closer than this × map scale × element size (>= 0).
    float elementSpawnerBlocker = 0.0f;
    /// Score multiplier at level start and after a wrong delivery (>= 1).
    std::int32_t baseScoreMultiplier = 1;
    /// Highest score multiplier (>= baseScoreMultiplier).
    std::int32_t maxScoreMultiplier = 1;
    /// Raise of the score multiplier per right delivery (>= 0).
    std::int32_t deltaScoreMultiplier = 0;
};

} // namespace game
