/*
 * Builds the boat from child nodes and keeps plain pointers to them for the effect calls. Each
 * effect has its own node, so the fight and positive effects start and stop independently.
 */
#include "game/core/elements/boat_element_view.h"

#include "game/core/elements/boat_slot_controller.h"
#include "game/core/elements/element_visual.h"
#include "game/core/elements/vfx_view_controller.h"

#include <utility>

namespace game {

BoatElementView::BoatElementView(std::string name, engine::tasks::Scheduler* scheduler, const BoatViewLook& look)
    : BaseElementView(std::move(name), scheduler) {
    SetVisual(&emplaceChild<ElementVisual>(look.hullSprite, look.hullSize));
    // The type needs its game:: prefix because the accessor of the same name hides it inside the
    // class. The seat row starts empty and shares the boat's scheduler.
    m_boatSlotController = &emplaceChild<game::BoatSlotController>("Slots", scheduler);
    m_vfxViewController = &emplaceChild<VfxViewController>("FightVfx", look.fightEffect);
    m_vfxViewController->setActive(false);
    m_positiveVfxeffect = &emplaceChild<VfxViewController>("PositiveVfx", look.positiveEffect);
    m_positiveVfxeffect->setActive(false);
}

void BoatElementView::StartFight() {
    // The first fight wakes the node that the constructor left inactive; later fights find it
    // still active, since StopFight only stops the particles.
    m_vfxViewController->setActive(true);
    m_vfxViewController->ParticleSystem().Play();
}

void BoatElementView::StopFight() { m_vfxViewController->ParticleSystem().Stop(); }

void BoatElementView::StartPositiveVfxEffect() {
    m_positiveVfxeffect->setActive(true);
    m_positiveVfxeffect->ParticleSystem().Play();
}

void BoatElementView::StopPositiveVfxEffect() { m_positiveVfxeffect->ParticleSystem().Stop(); }

} // namespace game
