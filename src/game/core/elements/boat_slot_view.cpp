/*
 * Builds a seat from a sprite and an effect node that stays inactive until first shown.
 */
#include "game/core/elements/boat_slot_view.h"

#include "game/core/elements/element_visual.h"
#include "game/core/elements/vfx_view_controller.h"

#include <utility>

namespace game {

BoatSlotView::BoatSlotView(std::string name, engine::tasks::Scheduler* scheduler, std::string sprite,
                           engine::Vector2 spriteSize, std::string positiveEffect)
    : BaseElementView(std::move(name), scheduler) {
    // Registering the sprite as the visual part makes Position and ChangeSize act on it rather
    // than on the seat node.
    SetVisual(&emplaceChild<ElementVisual>(std::move(sprite), spriteSize));
    m_positiveVfxEffect = &emplaceChild<VfxViewController>("PositiveVfx", std::move(positiveEffect));
    m_positiveVfxEffect->setActive(false);
}

void BoatSlotView::ShowPositiveVfxEffect() {
    // Needed for the first showing; stopping leaves the node active, so later calls only restart
    // the particles.
    m_positiveVfxEffect->setActive(true);
    m_positiveVfxEffect->ParticleSystem().Play();
}

void BoatSlotView::StopPositiveEffect() { m_positiveVfxEffect->ParticleSystem().Stop(); }

} // namespace game
