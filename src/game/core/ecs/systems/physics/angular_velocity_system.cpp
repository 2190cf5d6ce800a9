/*
 * Bends the course of spinning elements by turning their heading while the spin dies away. Speed
 * and position are left alone; Position only limits which elements take part. The group's slots
 * index both stores, so a spin and a heading read at the same slot belong to the same element.
 */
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
      _elements(*contextHandler.Value()->Contexts().element),
      _spinning(_elements.getGroup(
          ElementMatcher::AllOf({L::AngularVelocity, L::Position, L::MovementDirection}))) {}

bool AngularVelocitySystem::filter(GameEntity&) {
    return true;
}

engine::Vector2 AngularVelocitySystem::RotateVector(engine::Vector2 v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // A quarter turn takes (1, 0) to (0, 1); the length stays the same apart from rounding.
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void AngularVelocitySystem::executeCollected(std::vector<GameEntity*>&) {
    // Nothing watches the replacement of these components, so they are updated in place, straight in the stores
    // by the group's slots (membership stays as it is).
    AngularVelocityComponent* spins = _elements.store<AngularVelocityComponent>(L::AngularVelocity).data();
    MovementDirectionComponent* headings = _elements.store<MovementDirectionComponent>(L::MovementDirection).data();
    for (const std::uint32_t slot : _spinning.slots()) {
        float spin = spins[slot].Value;
        // Decay alone only shrinks the spin, so this cut ends it. A spin of 1 gets here after
        // about 228 ticks.
        if (std::fabs(spin) < kMinSpin) {
            spin = 0.0f;
        } else {
            // The heading turns by the spin before its decay: spin 3 turns it by 0.05 radians,
            // then 2.94 is stored.
            headings[slot].Value = RotateVector(headings[slot].Value, spin * kFixedStep);
            spin *= kSpinDecay;
        }
        spins[slot].Value = spin;
    }
}

} // namespace game
