/*
 * Turns the completion of single slots into completion of the boat. The collected slots only serve
 * as a signal: each run looks at the whole enabled-slot group again, so it does not matter how
 * many slots completed together or in what order.
 */
#include "game/core/ecs/systems/slots/check_is_boat_slots_completed.h"

namespace game {

CheckIsBoatSlotsCompleted::CheckIsBoatSlotsCompleted(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(
          contextHandler.Value()->Contexts().element->createCollector({ElementMatcher::SlotIsCompleted().added()})) {
    auto& element = *contextHandler.Value()->Contexts().element;
    _boat = &element.getGroup(
        ElementMatcher::AllOf({ElementComponentsLookup::Collector, ElementComponentsLookup::PlayerMarker}));
    _enabledSlots = &element.getGroup(
        ElementMatcher::AllOf({ElementComponentsLookup::BoatSlot}).noneOf({ElementComponentsLookup::DisabledSlot}));
}

bool CheckIsBoatSlotsCompleted::filter(ElementEntity& entity) { return entity.isBoatSlot(); }

void CheckIsBoatSlotsCompleted::executeCollected(std::vector<ElementEntity*>&) {
    ElementEntity* boat = _boat->getSingleEntity();
    if (!boat) return;
    const bool forceAttack = boat->isForceAttack();
    bool allCompleted = true;
    // Only slot flags change here; the enabled-slot group keeps its members.
    for (ElementEntity* slot : *_enabledSlots) {
        // Under ForceAttack a slot's earlier state is irrelevant, so empty and half-processed
        // slots are completed too. Otherwise a single open slot holds the boat back: with two of
        // three enabled slots completed, allCompleted ends up false.
        if (forceAttack) {
            slot->isWaitingSlot(false);
            slot->isSlotInProcessing(false);
            slot->isSlotIsCompleted(true);
        } else if (!slot->isSlotIsCompleted()) {
            allCompleted = false;
        }
    }
    if (allCompleted || forceAttack) boat->isSlotIsCompleted(true);
}

} // namespace game
