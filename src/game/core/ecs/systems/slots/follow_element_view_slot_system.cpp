/*
 * Copies the world position of a seat's view into the element linked to that seat whenever a Tick
 * was collected; the tick entity itself is not read. Only slots in processing take part, so the
 * copying ends once completeSeatHolding or freeSeat clears SlotInProcessing.
 */
#include "game/core/ecs/systems/slots/follow_element_view_slot_system.h"

#include "game/core/ecs/systems/slots/slot_links.h"

namespace game {

FollowElementViewSlotSystem::FollowElementViewSlotSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _context(contextHandler.Value()->Contexts().element.get()) {
    _slots = &_context->getGroup(ElementMatcher::AllOf({ElementComponentsLookup::BoatSlot,
                                                        ElementComponentsLookup::SlotInProcessing,
                                                        ElementComponentsLookup::ControlledElementIndex}));
}

void FollowElementViewSlotSystem::executeCollected(std::vector<GameEntity*>&) {
    for (ElementEntity* slot : *_slots) {
        ElementEntity* element = linkedEntity(*_context, *slot);
        if (!element || !element->hasPosition()) continue; // the element is gone: nothing to carry
        // A slot without a view has no position to give, so its element keeps the last one.
        const BaseElementView* seat = viewOf(*slot);
        if (!seat) continue;
        element->position().Value = seat->Position();
    }
}

} // namespace game
