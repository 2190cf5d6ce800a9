#include "game/core/ecs/systems/slots/negative_rule_boat_behaviour_system.h"

#include "game/core/elements/boat_element_view.h"
#include "game/core/ecs/systems/slots/slot_links.h"

namespace game {

NegativeRuleBoatBehaviourSystem::NegativeRuleBoatBehaviourSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(
          contextHandler.Value()->Contexts().element->createCollector({ElementMatcher::NegativeRule().added()})),
      _context(contextHandler.Value()->Contexts().element.get()) {
    _processingSlots = &_context->getGroup(
        ElementMatcher::AllOf({ElementComponentsLookup::BoatSlot, ElementComponentsLookup::SlotInProcessing}));
}

void NegativeRuleBoatBehaviourSystem::executeCollected(std::vector<ElementEntity*>& entities) {
    for (ElementEntity* boat : entities)
        if (auto* view = viewAs<BoatElementView>(*boat)) view->StartFight();

    _processingSlots->getEntities(_buffer);
    for (ElementEntity* slot : _buffer) {
        ElementEntity* element = linkedEntity(*_context, *slot);
        if (!element) continue;
        element->isAngry(true);
        // Both ends are found again by Index when the animation ends: either may be gone by then, and a seat the
        // level's end has freed meanwhile (or that holds another animal since) is no longer this delivery's.
        playPositiveAnimation(
            *element, [context = _context, slotIndex = slot->index().Value, elementIndex = element->index().Value] {
                completeSeatHolding(*context, slotIndex, elementIndex);
                if (ElementEntity* e = GetEntityWithIndex(*context, elementIndex))
                    e->isAngry(false);
            });
    }
}

} // namespace game
