/*
 * Ends a spawner's count at the cap by trading its Tick for the ready flag.
 */
#include "game/core/ecs/systems/spawner/check_ready_spawner_system.h"

namespace game {

CheckReadySpawnerSystem::CheckReadySpawnerSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().element->createCollector({ElementMatcher::Tick().added()})) {}

bool CheckReadySpawnerSystem::filter(ElementEntity& entity) {
    return entity.isSpawner() && !entity.isDispose();
}

void CheckReadySpawnerSystem::executeCollected(std::vector<ElementEntity*>& entities) {
    for (ElementEntity* spawner : entities) {
        // A count of 599 keeps waiting, 600 passes; Tick may also be gone since collection.
        if (!spawner->hasTick() || spawner->tick().Value < kMaxWaitTicks)
            continue;
        // Leaves the counting group until a spawn sets Tick again.
        spawner->RemoveTick();
        spawner->isSpawnerReady(true);
    }
}

} // namespace game
