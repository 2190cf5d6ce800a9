/*
 * Takes the flyers without InFlight and, on each tick, lowers their height while writing x and z
 * back unchanged; speed and heading select the members but are not read.
 */
#include "game/core/ecs/systems/movement/landing_system.h"

#include <algorithm>

namespace game {

using L = ElementComponentsLookup;

LandingSystem::LandingSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _landing(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({L::IsFlightable, L::Position, L::Velocity, L::MovementDirection})
              .noneOf({L::InFlight}))) {}

bool LandingSystem::filter(GameEntity& entity) {
    return entity.hasTick();
}

void LandingSystem::executeCollected(std::vector<GameEntity*>&) {
    for (ElementEntity* e : _landing) {
        const engine::Vector3 p = e->position().Value;
        // From height 2 the way down takes about twelve ticks, and max ends the last step at 0.
        e->ReplacePosition({p.x, std::max(p.y - kDropPerTick, 0.0f), p.z});
    }
}

} // namespace game
