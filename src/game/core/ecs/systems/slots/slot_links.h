#pragma once
// Shared by the slot systems: following the link between a boat slot and the element it holds (both ends keep
// the other's Index in ControlledElementIndex), and reaching an entity's view.
#include "game/core/elements/base_element_view.h"
#include "game/generated/contexts.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace game {

/// The element (or slot) at the other end of `entity`'s link; nullptr without a link or when that end is gone.
inline ElementEntity* linkedEntity(ElementContext& context, const ElementEntity& entity) {
    if (!entity.hasControlledElementIndex()) return nullptr;
    return GetEntityWithIndex(context, entity.controlledElementIndex().Value);
}

/// Frees `seat`: it forgets the element it held, stops processing and completing, and takes animals again unless it
/// is disabled. The element is left as it is.
inline void freeSeat(ElementEntity& seat) {
    if (seat.hasControlledElementIndex()) seat.RemoveControlledElementIndex();
    seat.isSlotInProcessing(false);
    seat.isSlotIsCompleted(false);
    seat.isWaitingSlot(!seat.isDisabledSlot());
}

/// Frees the seat that `element` sits in (when its seat still holds it), and the element forgets its seat too.
inline void freeSeatOf(ElementContext& context, ElementEntity& element) {
    if (!element.hasControlledElementIndex()) return;
    ElementEntity* seat = linkedEntity(context, element);
    element.RemoveControlledElementIndex();
    const bool holdsIt = seat && seat->isBoatSlot() && seat->hasControlledElementIndex() && element.hasIndex() &&
                         seat->controlledElementIndex().Value == element.index().Value;
    if (holdsIt) freeSeat(*seat);
}

/// Ends the catch animation of the element `elementIndex` in the seat `seatIndex`: the seat stops processing and is
/// completed, when it still holds that element. A seat that was freed meanwhile (the level moved on or started
/// again) or that holds another animal since is no longer that delivery's and is left as it is.
inline void completeSeatHolding(ElementContext& context, std::int64_t seatIndex, std::int64_t elementIndex) {
    ElementEntity* seat = GetEntityWithIndex(context, seatIndex);
    if (!seat || !seat->hasControlledElementIndex() || seat->controlledElementIndex().Value != elementIndex)
        return;
    seat->isSlotInProcessing(false);
    seat->isSlotIsCompleted(true);
}

/// The entity's view, or nullptr when it has none.
inline BaseElementView* viewOf(const ElementEntity& entity) { return entity.hasView() ? entity.view().Value : nullptr; }

/// The entity's view as a T, or nullptr when it has no view of that kind.
template <class T> T* viewAs(const ElementEntity& entity) { return dynamic_cast<T*>(viewOf(entity)); }

/// Plays the catch animation on the element's view, which runs `action` one second of game time later. An
/// element without a view has nothing to show, so the action runs at once instead of never.
inline void playPositiveAnimation(const ElementEntity& element, std::function<void()> action) {
    if (BaseElementView* view = viewOf(element)) {
        view->PlayPositiveAnimation(std::move(action));
        return;
    }
    action();
}

} // namespace game
