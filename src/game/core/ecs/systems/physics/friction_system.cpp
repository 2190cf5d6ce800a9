/*
 * Walks the group of elements that have a speed, a friction and a threshold on each tick, and
 * scales the speeds directly in the component stores. The group supplies two lists that run in
 * step: slots address the stores, while members give the entity itself, needed only when an
 * element comes to rest.
 */
#include "game/core/ecs/systems/physics/friction_system.h"

#include "game/core/ecs/systems/movement/fixed_step.h"

#include <algorithm>

namespace game {

using L = ElementComponentsLookup;

namespace {
constexpr float kStopSpeed = 0.01f;
} // namespace

FrictionSystem::FrictionSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _elements(*contextHandler.Value()->Contexts().element),
      _rubbing(_elements.getGroup(
          ElementMatcher::AllOf({L::Velocity, L::Friction, L::VelocityToFriction}))) {}

bool FrictionSystem::filter(GameEntity&) {
    return true;
}

void FrictionSystem::executeCollected(std::vector<GameEntity*>&) {
    // Nothing watches the replacement of these components, so they are updated in place, straight in the stores
    // by the group's slots (membership stays as it is).
    VelocityComponent* speeds = _elements.store<VelocityComponent>(L::Velocity).data();
    const FrictionComponent* frictions = _elements.store<FrictionComponent>(L::Friction).data();
    const VelocityToFrictionComponent* thresholds =
        _elements.store<VelocityToFrictionComponent>(L::VelocityToFriction).data();
    const auto& members = _rubbing.rawMembers();
    const auto& slots = _rubbing.slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::uint32_t slot = slots[i];
        float velocity = speeds[slot].Value;
        if (velocity <= thresholds[slot].Value)
            continue;
        // Friction 6 at speed 2 gives 2 × (1 − 6/60) = 1.8; from friction 60 up the clamp gives 0,
        // so the speed can't change sign.
        velocity *= std::max(1.0f - frictions[slot].Value * kFixedStep, 0.0f);
        // Scaling alone would only approach zero, so a small remainder is cut off here.
        if (velocity < kStopSpeed) {
            velocity = 0.0f;
            auto* e = static_cast<ElementEntity*>(members[i]);
            // The group doesn't require a heading, so its presence is checked first.
            if (e->hasMovementDirection())
                e->movementDirection().Value = {0.0f, 0.0f};
        }
        speeds[slot].Value = velocity;
    }
}

} // namespace game
