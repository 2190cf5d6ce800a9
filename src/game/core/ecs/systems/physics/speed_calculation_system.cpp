#include "game/core/ecs/systems/physics/speed_calculation_system.h"

#include "game/core/ecs/systems/movement/fixed_step.h"

namespace game {

using L = ElementComponentsLookup;

namespace {
constexpr float kMinSpeedForHeading = 0.01f;
} // namespace

SpeedCalculationSystem::SpeedCalculationSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _elements(*contextHandler.Value()->Contexts().element),
      _pushed(_elements.getGroup(
          ElementMatcher::AllOf({L::Velocity, L::Force, L::Mass, L::MovementDirection, L::ElementType}))) {}

bool SpeedCalculationSystem::filter(GameEntity&) {
    return true;
}

void SpeedCalculationSystem::executeCollected(std::vector<GameEntity*>&) {
    // Nothing watches the replacement of these components, so they are updated in place, straight in the stores
    // by the group's slots (membership stays as it is).
    VelocityComponent* speeds = _elements.store<VelocityComponent>(L::Velocity).data();
    MovementDirectionComponent* headings = _elements.store<MovementDirectionComponent>(L::MovementDirection).data();
    ForceComponent* forces = _elements.store<ForceComponent>(L::Force).data();
    const MassComponent* masses = _elements.store<MassComponent>(L::Mass).data();
    for (const std::uint32_t slot : _pushed.slots()) {
        const engine::Vector2 heading = headings[slot].Value;
        const float mass = masses[slot].Value;
        engine::Vector2 velocity = heading * speeds[slot].Value;
        // A massless element would get an infinite push; loaded data never has one, so it is only not pushed.
        if (mass > 0.0f)
            velocity += forces[slot].Value / mass * kFixedStep;
        const float speed = velocity.magnitude();
        speeds[slot].Value = speed;
        headings[slot].Value = speed > kMinSpeedForHeading ? velocity / speed : heading;
        forces[slot].Value = {0.0f, 0.0f};
    }
}

} // namespace game
