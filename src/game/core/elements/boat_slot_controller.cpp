/*
 * Creates seats as child nodes and records them in call order, passing its own scheduler on to
 * each.
 */
#include "game/core/elements/boat_slot_controller.h"

#include "game/core/elements/boat_slot_view.h"

#include <utility>

namespace game {

BoatSlotView& BoatSlotController::AddSlot(engine::Vector3 localPosition, std::string sprite,
                                          engine::Vector2 spriteSize) {
    // The name uses the count before the new seat is recorded, so the first is "Slot0".
    auto& slot = emplaceChild<BoatSlotView>("Slot" + std::to_string(m_slots.size()), Scheduler(), std::move(sprite),
                                            spriteSize);
    slot.position = localPosition;
    m_slots.push_back(&slot);
    return slot;
}

} // namespace game
