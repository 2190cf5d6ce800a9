/*
 * Turns the removal of DisabledSlot into a WaitingSlot flag, which a slot must carry before
 * StartCollectElementIntoSpotSystem will seat an element in it.
 */
#include "game/core/ecs/systems/slots/enable_boat_slot_system.h"

namespace game {

EnableBoatSlotSystem::EnableBoatSlotSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(
          contextHandler.Value()->Contexts().element->createCollector({ElementMatcher::DisabledSlot().removed()})) {}

void EnableBoatSlotSystem::executeCollected(std::vector<ElementEntity*>& entities) {
    for (ElementEntity* slot : entities) slot->isWaitingSlot(true);
}

} // namespace game
