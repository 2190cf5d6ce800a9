#include "game/core/ecs/systems/physics/speed_calculation_system.h"

#include "game/core/ecs/systems/movement/fixed_step.h"

namespace game {

using L = ElementComponentsLookup;

namespace {
constexpr float kMinSpeedForHeading = 0.01f;
} // namespace

SpeedCalculationSystem::SpeedCalculationSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _pushed(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({L::Velocity, L::Force, L::Mass, L::MovementDirection, L::ElementType}))) {}

bool SpeedCalculationSystem::filter(GameEntity&) {
    return true;
}

void SpeedCalculationSystem::executeCollected(std::vector<GameEntity*>&) {
    for (ElementEntity* e : _pushed) {
        const engine::Vector2 heading = e->movementDirection().Value;
        const float mass = e->mass().Value;
        engine::Vector2 velocity = heading * e->velocity().Value;
        // A massless element would get an infinite push; loaded data never has one, so it is only not pushed.
        if (mass > 0.0f)
            velocity += e->force().Value / mass * kFixedStep;
        const float speed = velocity.magnitude();
        e->ReplaceVelocity(speed);
        e->ReplaceMovementDirection(speed > kMinSpeedForHeading ? velocity / speed : heading);
        e->ReplaceForce({0.0f, 0.0f});
    }
}

} // namespace game
