/*
 * Recomputes, on each rule change, the target towards which the per-tick easing system moves the
 * current acceleration. Normally only the target is written; on a reset both values go to 0.
 */
#include "game/core/ecs/systems/physics/level_progress_acceleration_system.h"

#include "game/core/configuration/level_configuration.h"

#include <spdlog/spdlog.h>

namespace game {

LevelProgressAccelerationSystem::LevelProgressAccelerationSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::RuleQueue().added()})),
      _elements(contextHandler.Value()->Contexts().element->getGroup(ElementMatcher::ElementType())),
      _pendingSpawns(contextHandler.Value()->Contexts().game->getGroup(GameMatcher::NeededElementType())) {}

bool LevelProgressAccelerationSystem::filter(GameEntity& entity) {
    return entity.hasLevelConfiguration();
}

void LevelProgressAccelerationSystem::executeCollected(std::vector<GameEntity*>& entities) {
    for (GameEntity* level : entities) {
        float total = 0.0f;
        // With no configuration the total stays 0, which leads to the reset branch below.
        if (const auto& configuration = level->levelConfiguration().Value) {
            for (const auto& element : configuration->levelElements)
                if (element)
                    total += static_cast<float>(element->amount);
        }
        const float inPlay = static_cast<float>(_elements.count() + _pendingSpawns.count());
        // A total of 0 must not reach the division, and more elements in play than configured
        // would give a negative share.
        if (inPlay == 0.0f || total <= 0.0f || total - inPlay <= 0.0f || level->isResetAcceleration()) {
            // Clearing the current value too ends the acceleration at once instead of easing it
            // down.
            level->ReplaceCurrentGameSpeedAcceleration(0.0f);
            level->ReplaceGameSpeedAcceleration(0.0f);
            level->isResetAcceleration(false);
        } else {
            // With 40 configured, 25 in play and 5 pending this gives (40 − 30) / 40 = 0.25.
            level->ReplaceGameSpeedAcceleration((total - inPlay) / total);
        }
        spdlog::info("Current game speed acceleration {}", level->gameSpeedAcceleration().Value);
    }
}

} // namespace game
