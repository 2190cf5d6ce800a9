/*
 * On each tick, elements with InFlight get a new position from their speed, heading and height; an
 * element without InFlight is outside the group and is left alone.
 */
#include "game/core/ecs/systems/movement/flying_system.h"

#include "game/core/ecs/systems/movement/fixed_step.h"

#include <algorithm>

namespace game {

using L = ElementComponentsLookup;

FlyingSystem::FlyingSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _flying(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({L::IsFlightable, L::Position, L::Velocity, L::MovementDirection, L::InFlight}))) {}

bool FlyingSystem::filter(GameEntity& entity) {
    return entity.hasTick();
}

void FlyingSystem::executeCollected(std::vector<GameEntity*>&) {
    for (ElementEntity* e : _flying) {
        const float step = e->velocity().Value * kFixedStep;
        const engine::Vector2 heading = e->movementDirection().Value;
        const engine::Vector3 p = e->position().Value;
        // The heading's y feeds the world's z. At speed 3 a step is 0.05, so height 1.95 would
        // rise to 2.05 and is cut to 2.
        e->ReplacePosition(
            {p.x + heading.x * step, std::min(p.y + 2.0f * step, kFlightHeight), p.z + heading.y * step});
    }
}

} // namespace game
