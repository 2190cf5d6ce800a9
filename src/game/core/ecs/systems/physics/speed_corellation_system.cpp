#include "game/core/ecs/systems/physics/speed_corellation_system.h"

#include <algorithm>

namespace game {

using L = ElementComponentsLookup;

SpeedCorellationSystem::SpeedCorellationSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _elements(*contextHandler.Value()->Contexts().element),
      _moving(_elements.getGroup(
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
        // Nothing watches the replacement of Velocity, so speeds are set in place, straight in the store by the
        // group's slots (membership stays as it is).
        VelocityComponent* speeds = _elements.store<VelocityComponent>(L::Velocity).data();
        const auto& members = _moving.rawMembers();
        const auto& slots = _moving.slots();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const ElementEntity* e = static_cast<const ElementEntity*>(members[i]);
            const float velocity = speeds[slots[i]].Value;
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
            speeds[slots[i]].Value = speed;
        }
    }
}

} // namespace game
