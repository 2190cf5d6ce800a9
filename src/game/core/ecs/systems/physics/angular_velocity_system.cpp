#include "game/core/ecs/systems/physics/angular_velocity_system.h"

#include "game/core/ecs/systems/movement/fixed_step.h"

#include <cmath>

namespace game {

using L = ElementComponentsLookup;

namespace {
constexpr float kMinSpin = 0.01f;
constexpr float kSpinDecay = 0.98f;
} // namespace

AngularVelocitySystem::AngularVelocitySystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _spinning(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({L::AngularVelocity, L::Position, L::MovementDirection}))) {}

bool AngularVelocitySystem::filter(GameEntity&) {
    return true;
}

engine::Vector2 AngularVelocitySystem::RotateVector(engine::Vector2 v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void AngularVelocitySystem::executeCollected(std::vector<GameEntity*>&) {
    for (ElementEntity* e : _spinning) {
        float spin = e->angularVelocity().Value;
        if (std::fabs(spin) < kMinSpin) {
            spin = 0.0f;
        } else {
            e->ReplaceMovementDirection(RotateVector(e->movementDirection().Value, spin * kFixedStep));
            spin *= kSpinDecay;
        }
        e->ReplaceAngularVelocity(spin);
    }
}

} // namespace game
