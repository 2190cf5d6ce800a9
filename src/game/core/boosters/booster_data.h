#pragma once
// One booster kind as configured in boosters.json: its price, its view, its icon and how it floats.
#include "game/components/enums.h"
#include "game/core/configuration/element_physics_configuration.h"

#include <cstdint>
#include <string>

namespace game {

/// A booster kind. Shared and immutable once loaded; booster entities carry it in their BoosterData component.
struct BoosterData {
    /// Template key of the booster's view on the water (the type's name unless configured otherwise).
    std::string boosterViewController;
    /// Price in gold (>= 0).
    std::int32_t cost = 0;
    /// The kind; key of the booster container and of the view pool.
    BoosterType boosterType = BoosterType::NONE;
    /// How the booster floats once it is on the water.
    ElementPhysicsConfiguration physicsConfiguration;
    /// Sprite key of the icon on the buy button.
    std::string icon;
    /// Length of the booster's effect in seconds; nothing reads it yet.
    float fullDuration = 0.0f;
};

} // namespace game
