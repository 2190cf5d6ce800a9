#pragma once
// Physics settings of a floating thing (elements and boosters).

namespace game {

/// Physics settings read when an element or booster is spawned.
struct ElementPhysicsConfiguration {
    /// Mass used by collisions (> 0).
    float mass = 1.0f;
    /// Friction coefficient: each tick the velocity is multiplied by 1 - friction/60 (>= 0).
    float friction = 0.0f;
    /// Size on the water, multiplied by the level's element size (> 0).
    float size = 1.0f;
    /// Extra start speed and top speed as a factor of the start impulse (>= 0).
    float additionalMinimalSpeedMultiplier = 0.0f;
};

} // namespace game
