/*
 * Walks the spawner group once per run and raises each Tick that exists; the collected game
 * entities are ignored, so their number does not change the step of 1.
 */
#include "game/core/ecs/systems/spawner_tick_system.h"

namespace game {

SpawnerTickSystem::SpawnerTickSystem(LazyResolve<IEcsContextHandler>& contextHandler, GameElementFactory*)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _spawnerGroup(contextHandler.Value()->Contexts().element->getGroup(ElementMatcher::Spawner())) {}

void SpawnerTickSystem::executeCollected(std::vector<GameEntity*>&) {
    for (ElementEntity* spawner : _spawnerGroup)
        if (spawner->hasTick())
            ++spawner->tick().Value;
}

} // namespace game
