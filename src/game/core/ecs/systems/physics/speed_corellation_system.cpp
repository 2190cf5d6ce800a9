/*
 * Works in one pass over the elements that have ElementType and Velocity and are Movable or
 * IsFlightable. The boost is worked out once per level entity; each element is clamped first and
 * boosted second, so a boost can lift a speed above CurrentMaxSpeed.
 */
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
        // Without BaseMaxSpeedMultiplier the boost is 0, yet the MaxSpeed cap below still applies.
        // Acceleration 0.5 with multiplier 0.4 gives 0.2, turning a speed of 10 into 12.
        const float boost =
            accelerated ? level->currentGameSpeedAcceleration().Value *
                              (level->hasBaseMaxSpeedMultiplier() ? level->baseMaxSpeedMultiplier().Value : 0.0f)
                        : 0.0f;
        // Nothing watches the replacement of Velocity, so speeds are set in place; they and the limits are read
        // straight from the stores by the group's slots (membership stays as it is).
        VelocityComponent* speeds = _elements.store<VelocityComponent>(L::Velocity).data();
        // The group does not require these three components, so each read below needs its has test
        // first.
        const MinimumSpeedComponent* minimums = _elements.store<MinimumSpeedComponent>(L::MinimumSpeed).data();
        const CurrentMaxSpeedComponent* limits = _elements.store<CurrentMaxSpeedComponent>(L::CurrentMaxSpeed).data();
        const MaxSpeedComponent* caps = _elements.store<MaxSpeedComponent>(L::MaxSpeed).data();
        const auto& members = _moving.rawMembers();
        const auto& slots = _moving.slots();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const ElementEntity* e = static_cast<const ElementEntity*>(members[i]);
            const std::uint32_t slot = slots[i];
            const float velocity = speeds[slot].Value;
            float speed = velocity;
            if (e->hasMinimumSpeed() && velocity < minimums[slot].Value)
                speed = minimums[slot].Value;
            // Tests the stored velocity, not the raised speed: with minimum 5 and limit 3, a
            // velocity of 4 ends at 3 but 2 ends at 5.
            if (e->hasCurrentMaxSpeed() && velocity > limits[slot].Value)
                speed = limits[slot].Value;
            if (accelerated) {
                speed += speed * boost;
                if (e->hasMaxSpeed())
                    speed = std::min(speed, caps[slot].Value);
            }
            // The boosted value is stored, so the next tick boosts it again unless CurrentMaxSpeed
            // cuts it back first.
            speeds[slot].Value = speed;
        }
    }
}

} // namespace game
