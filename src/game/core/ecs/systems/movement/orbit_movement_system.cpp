/*
 * Circular motion runs from the state kept in OrbitMovement: the stored angle advances, then the
 * position is computed afresh from centre, radius and angle. The old position is not read, so
 * whatever else wrote to it is overwritten here.
 */
#include "game/core/ecs/systems/movement/orbit_movement_system.h"

#include "game/core/ecs/systems/movement/fixed_step.h"

#include <cmath>

namespace game {

using L = ElementComponentsLookup;

OrbitMovementSystem::OrbitMovementSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _orbiting(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({L::OrbitMovement, L::Position}))) {}

bool OrbitMovementSystem::filter(GameEntity&) {
    return true;
}

void OrbitMovementSystem::executeCollected(std::vector<GameEntity*>&) {
    for (ElementEntity* e : _orbiting) {
        const OrbitMovementComponent orbit = e->orbitMovement();
        const float angle = orbit.angle + orbit.angleSpeed * kFixedStep;
        e->ReplacePosition({orbit.center.x + orbit.orbitRadius * std::cos(angle), orbit.center.y,
                            orbit.center.z + orbit.orbitRadius * std::sin(angle)});
        // The next tick starts from this angle; without storing it the element would stand still.
        // It is not wrapped, so it keeps growing past a full turn.
        e->ReplaceOrbitMovement(orbit.center, angle, orbit.angleSpeed, orbit.orbitRadius);
    }
}

} // namespace game
