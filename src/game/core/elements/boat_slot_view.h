#pragma once
// One seat of the boat: where a collected animal sits, with its own sparkle when the animal was a right catch.
#include "game/core/elements/base_element_view.h"

#include <string>

namespace game {

class VfxViewController;

/// A slot of the boat. The boat configuration turns every slot view into a slot entity.
class BoatSlotView final : public BaseElementView {
public:
    /// Builds the slot with a visual part (`sprite`) and its positive effect as children.
    BoatSlotView(std::string name, engine::tasks::Scheduler* scheduler, std::string sprite = {},
                 engine::Vector2 spriteSize = {0.5f, 0.5f}, std::string positiveEffect = "slot_positive");

    /// Activates the slot's effect object and plays it.
    void ShowPositiveVfxEffect();
    /// Stops the slot's effect (its object stays active).
    void StopPositiveEffect();

    [[nodiscard]] VfxViewController& PositiveVfxEffect() const { return *m_positiveVfxEffect; }

private:
    VfxViewController* m_positiveVfxEffect;
};

} // namespace game
