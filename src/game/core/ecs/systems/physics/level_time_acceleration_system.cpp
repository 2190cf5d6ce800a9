/*
 * Moves the current acceleration of each level entity a fixed step per tick towards its target, so
 * a target of 0.25 is reached from 0 after about 250 ticks.
 */
#include "game/core/ecs/systems/physics/level_time_acceleration_system.h"

#include <cmath>

namespace game {

LevelTimeAccelerationSystem::LevelTimeAccelerationSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      step(0.001f) {}

bool LevelTimeAccelerationSystem::filter(GameEntity& entity) {
    return entity.hasCurrentGameSpeedAcceleration();
}

void LevelTimeAccelerationSystem::executeCollected(std::vector<GameEntity*>& entities) {
    for (GameEntity* level : entities) {
        // A level without a target eases back to 0.
        const float target = level->hasGameSpeedAcceleration() ? level->gameSpeedAcceleration().Value : 0.0f;
        float& current = level->currentGameSpeedAcceleration().Value;
        // Without this landing the value could keep jumping back and forth around the target.
        if (std::fabs(target - current) <= step)
            current = target;
        else
            current += target > current ? step : -step;
    }
}

} // namespace game
