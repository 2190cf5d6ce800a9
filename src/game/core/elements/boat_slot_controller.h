#pragma once
// The row of seats on the boat.
#include "game/core/elements/base_element_view.h"

#include <string>
#include <vector>

namespace game {

class BoatSlotView;

/// Owns the boat's slot views, in seat order, as its children.
class BoatSlotController final : public BaseElementView {
public:
    BoatSlotController(std::string name, engine::tasks::Scheduler* scheduler) : BaseElementView(std::move(name), scheduler) {}

    /// Adds a slot at `localPosition` (relative to the controller) and returns it; seats keep the order of calls.
    BoatSlotView& AddSlot(engine::Vector3 localPosition, std::string sprite = {},
                          engine::Vector2 spriteSize = {0.5f, 0.5f});

    /// The slot views in seat order.
    [[nodiscard]] const std::vector<BoatSlotView*>& Slots() const { return m_slots; }

private:
    std::vector<BoatSlotView*> m_slots;
};

} // namespace game
