/*
 * Widens a circular path until it reaches its target radius, then hands the element over to
 * OrbitMovement. SpiralMovement holds the running angle and radius between ticks, and the position
 * is derived from them, not from the previous position.
 */
#include "game/core/ecs/systems/movement/spiral_movement_system.h"

#include "game/core/ecs/systems/movement/fixed_step.h"

#include <cmath>

namespace game {

using L = ElementComponentsLookup;

SpiralMovementSystem::SpiralMovementSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _spiralling(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({L::SpiralMovement, L::Position}))) {}

bool SpiralMovementSystem::filter(GameEntity&) {
    return true;
}

void SpiralMovementSystem::executeCollected(std::vector<GameEntity*>&) {
    _spiralling.getEntities(_buffer);
    for (ElementEntity* e : _buffer) {
        const SpiralMovementComponent spiral = e->spiralMovement();
        const float angle = spiral.angle + spiral.angleSpeed * kFixedStep;
        const float radius = spiral.radius + spiral.radiusSpeed * kFixedStep;
        e->ReplacePosition(
            {spiral.center.x + radius * std::cos(angle), spiral.center.y, spiral.center.z + radius * std::sin(angle)});
        e->ReplaceSpiralMovement(spiral.center, angle, spiral.angleSpeed, radius, spiral.radiusSpeed,
                                 spiral.targetRadius);
        // Centre, angle, speed and the reached radius carry over, so the motion goes on without a
        // jump. With target 2 and radiusSpeed 1.2, radius 1.99 grows to 2.01 and the orbit keeps
        // 2.01.
        if (radius >= spiral.targetRadius) {
            e->RemoveSpiralMovement();
            e->AddOrbitMovement(spiral.center, angle, spiral.angleSpeed, radius);
        }
    }
}

} // namespace game
