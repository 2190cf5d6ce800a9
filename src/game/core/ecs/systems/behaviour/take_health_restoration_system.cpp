/*
 * Adds pending restorations to their receivers' health in execute and destroys them in cleanup,
 * which has to run before the next execute or the same health would be given again.
 */
#include "game/core/ecs/systems/behaviour/take_health_restoration_system.h"
#include "engine/math/saturating.h"

namespace game {

TakeHealthRestorationSystem::TakeHealthRestorationSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : _elements(*contextHandler.Value()->Contexts().element),
      _restorations(contextHandler.Value()->Contexts().game->getGroup(
          GameMatcher::AllOf({GameComponentsLookup::Behaviour, GameComponentsLookup::RestoreHealth}))) {}

void TakeHealthRestorationSystem::execute() {
    for (GameEntity* restoration : _restorations) {
        if (!restoration->hasReceiverIndexElement())
            continue;
        ElementEntity* receiver = GetEntityWithIndex(_elements, restoration->receiverIndexElement().Value);
        // Invulnerability is not looked at, so a receiver protected from damage still regains
        // health.
        if (!receiver || !receiver->hasHealth())
            continue;
        // The sum saturates, so health near the top of its range stops there and does not wrap to
        // a negative value.
        receiver->ReplaceHealth(engine::saturatingAdd(receiver->health().Value, restoration->restoreHealth().Value));
    }
}

void TakeHealthRestorationSystem::cleanup() {
    if (_restorations.empty())
        return;
    _restorations.forEach([](GameEntity& restoration) {
        if (restoration.isEnabled())
            restoration.destroy();
    });
}

} // namespace game
