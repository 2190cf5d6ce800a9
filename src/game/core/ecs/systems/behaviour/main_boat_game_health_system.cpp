/*
 * Health changes of the player's element go two ways, to the stat service and to the reactive
 * property on the game entity. The header's filter drops changes that arrive while no readout
 * entity exists, so those reach neither.
 */
#include "game/core/ecs/systems/behaviour/main_boat_game_health_system.h"

#include "engine/rx/reactive_property.h"
#include "game/core/game/game_stat_service.h"

namespace game {

using EL = ElementComponentsLookup;

MainBoatGameHealthSystem::MainBoatGameHealthSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().element->createCollector(
          {ElementMatcher::AllOf({EL::Health, EL::PlayerMarker}).added()})),
      _readouts(contextHandler.Value()->Contexts().game->getGroup(GameMatcher::HealthReactive())) {}

void MainBoatGameHealthSystem::Construct(engine::di::Container& container) {
    _gameStatService = container.resolve<GameStatService>();
}

void MainBoatGameHealthSystem::executeCollected(std::vector<ElementEntity*>& entities) {
    GameEntity* level = _readouts.getSingleEntity();
    for (ElementEntity* boat : entities) {
        // Health may have been removed between the collected change and this run.
        if (!boat->hasHealth())
            continue;
        const int health = boat->health().Value;
        // The service is told first, so listeners of the readout run after it has received the new
        // health.
        if (_gameStatService)
            _gameStatService->SetCurrentHP(health);
        if (level && level->healthReactive().Value)
            level->healthReactive().Value->setValueAndForceNotify(health);
    }
}

} // namespace game
