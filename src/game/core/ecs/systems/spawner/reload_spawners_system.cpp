/*
 * Uses the game context's Tick as a clock pulse for the spawners' own Tick counts.
 */
#include "game/core/ecs/systems/spawner/reload_spawners_system.h"

namespace game {

using L = ElementComponentsLookup;

ReloadSpawnersSystem::ReloadSpawnersSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _counting(contextHandler.Value()->Contexts().element->getGroup(ElementMatcher::AllOf({L::Spawner, L::Tick}))) {}

bool ReloadSpawnersSystem::filter(GameEntity& entity) {
    return entity.hasTick();
}

// The collected entities are ignored, so several of them in one pass still advance each spawner by
// one.
void ReloadSpawnersSystem::executeCollected(std::vector<GameEntity*>&) {
    // Replacing Tick and setting SpawnerReady keep every spawner in this group.
    for (ElementEntity* spawner : _counting) {
        const std::int64_t ticks = spawner->tick().Value + 1;
        spawner->ReplaceTick(ticks);
        // Strictly past: with NeededTicks 5, count 5 waits and 6 is ready.
        if (spawner->hasNeededTicks() && spawner->neededTicks().Value < ticks)
            spawner->isSpawnerReady(true);
    }
}

} // namespace game
