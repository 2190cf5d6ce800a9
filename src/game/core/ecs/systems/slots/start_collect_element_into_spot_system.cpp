#include "game/core/ecs/systems/slots/start_collect_element_into_spot_system.h"

#include "game/core/ecs/systems/slots/slot_links.h"
#include "game/ui/rule_controller.h"

namespace game {

StartCollectElementIntoSpotSystem::StartCollectElementIntoSpotSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().element->createCollector(
          {ElementMatcher::AllOf({ElementComponentsLookup::ControlledElementIndex, ElementComponentsLookup::BoatSlot})
               .added()})),
      _context(contextHandler.Value()->Contexts().element.get()) {}

bool StartCollectElementIntoSpotSystem::filter(ElementEntity& entity) {
    return entity.isWaitingSlot() && entity.hasControlledElementIndex();
}

void StartCollectElementIntoSpotSystem::executeCollected(std::vector<ElementEntity*>& entities) {
    for (ElementEntity* slot : entities) {
        slot->isWaitingSlot(false);
        slot->isSlotInProcessing(true);
        ElementEntity* element = linkedEntity(*_context, *slot);
        if (!element) continue; // the element went away in the meantime: nothing to lift out of the water
        // The rule strip ticks off the first open icon of this animal.
        if (element->hasElementType()) RuleController::OnElementInBoat.onNext(element->elementType().Value);
        element->isMovable(false);
        element->isCollisiable(false);
        element->isInWater(false);
        // A carried element sits on its seat: the boat's pull must not drag it off (the pull runs even while
        // the seat-following is paused).
        element->isPullable(false);
    }
}

} // namespace game
