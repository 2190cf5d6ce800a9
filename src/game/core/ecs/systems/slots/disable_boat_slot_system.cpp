/*
 * Clears the progress flags of newly disabled boat slots; groups that select on SlotInProcessing
 * without excluding DisabledSlot, as the rule checks do, drop such a slot only through this reset.
 */
#include "game/core/ecs/systems/slots/disable_boat_slot_system.h"

namespace game {

DisableBoatSlotSystem::DisableBoatSlotSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(
          contextHandler.Value()->Contexts().element->createCollector({ElementMatcher::DisabledSlot().added()})) {}

void DisableBoatSlotSystem::executeCollected(std::vector<ElementEntity*>& entities) {
    for (ElementEntity* slot : entities) {
        slot->isWaitingSlot(false);
        slot->isSlotInProcessing(false);
        slot->isSlotIsCompleted(false);
    }
}

} // namespace game
