#pragma once
// Shared by the two health-loss statistics.
#include "game/generated/contexts.h"
#include "engine/math/saturating.h"

#include <vector>

namespace game {

/// Total damage carried by this frame's damage events.
[[nodiscard]] inline int sumOfDamage(const std::vector<GameEntity*>& damageEvents) {
    int total = 0;
    for (const GameEntity* event : damageEvents)
        total = engine::saturatingAdd(total, event->damage().Value);
    return total;
}

} // namespace game
