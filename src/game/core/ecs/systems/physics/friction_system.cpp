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
      _rubbing(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({L::Velocity, L::Friction, L::VelocityToFriction}))) {}

bool FrictionSystem::filter(GameEntity&) {
    return true;
}

void FrictionSystem::executeCollected(std::vector<GameEntity*>&) {
    for (ElementEntity* e : _rubbing) {
        float velocity = e->velocity().Value;
        if (velocity <= e->velocityToFriction().Value)
            continue;
        velocity *= std::max(1.0f - e->friction().Value * kFixedStep, 0.0f);
        if (velocity < kStopSpeed) {
            velocity = 0.0f;
            if (e->hasMovementDirection())
                e->ReplaceMovementDirection({0.0f, 0.0f});
        }
        e->ReplaceVelocity(velocity);
    }
}

} // namespace game
