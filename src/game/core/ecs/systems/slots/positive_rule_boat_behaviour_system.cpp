#include "game/core/ecs/systems/slots/positive_rule_boat_behaviour_system.h"

#include "game/core/elements/boat_slot_view.h"
#include "game/core/ecs/systems/slots/slot_links.h"

namespace game {

PositiveRuleBoatBehaviourSystem::PositiveRuleBoatBehaviourSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(
          contextHandler.Value()->Contexts().element->createCollector({ElementMatcher::PositiveRule().added()})),
      _context(contextHandler.Value()->Contexts().element.get()) {
    _processingSlots = &_context->getGroup(
        ElementMatcher::AllOf({ElementComponentsLookup::BoatSlot, ElementComponentsLookup::SlotInProcessing}));
}

void PositiveRuleBoatBehaviourSystem::executeCollected(std::vector<ElementEntity*>& boats) {
    _processingSlots->getEntities(_buffer);
    bool playing = false;
    for (ElementEntity* slot : _buffer) {
        ElementEntity* element = linkedEntity(*_context, *slot);
        if (!element) continue;
        playing = true;
        element->isDisappear(true);
        if (auto* seat = viewAs<BoatSlotView>(*slot)) seat->ShowPositiveVfxEffect();
        // The slot is found again by its Index when the animation ends: it may be gone by then, or freed by the
        // level's end and seated again.
        playPositiveAnimation(
            *element, [context = _context, slotIndex = slot->index().Value, elementIndex = element->index().Value] {
                completeSeatHolding(*context, slotIndex, elementIndex);
            });
    }
    // An empty rule (the last one of a won level) is fulfilled with nothing in the seats: no seat will complete,
    // so the boat is done at once and reloads, instead of keeping the rule for ever, into the next level.
    if (!playing)
        for (ElementEntity* boat : boats)
            boat->isSlotIsCompleted(true);
}

} // namespace game
