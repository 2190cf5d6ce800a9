#include "game/core/ecs/systems/physics/speed_corellation_system.h"

#include <algorithm>

namespace game {

using L = ElementComponentsLookup;

SpeedCorellationSystem::SpeedCorellationSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _moving(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({L::ElementType, L::Velocity}).anyOf({L::Movable, L::IsFlightable}))) {}

bool SpeedCorellationSystem::filter(GameEntity&) {
    return true;
}

void SpeedCorellationSystem::executeCollected(std::vector<GameEntity*>& entities) {
    for (GameEntity* level : entities) {
        const bool accelerated = level->hasCurrentGameSpeedAcceleration();
        const float boost =
            accelerated ? level->currentGameSpeedAcceleration().Value *
                              (level->hasBaseMaxSpeedMultiplier() ? level->baseMaxSpeedMultiplier().Value : 0.0f)
                        : 0.0f;
        for (ElementEntity* e : _moving) {
            const float velocity = e->velocity().Value;
            float speed = velocity;
            if (e->hasMinimumSpeed() && velocity < e->minimumSpeed().Value)
                speed = e->minimumSpeed().Value;
            if (e->hasCurrentMaxSpeed() && velocity > e->currentMaxSpeed().Value)
                speed = e->currentMaxSpeed().Value;
            if (accelerated) {
                speed += speed * boost;
                if (e->hasMaxSpeed())
                    speed = std::min(speed, e->maxSpeed().Value);
            }
            e->ReplaceVelocity(speed);
        }
    }
}

} // namespace game
