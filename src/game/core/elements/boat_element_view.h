#pragma once
// The view of the player's boat: hull, seats, and the fight and positive effects.
#include "game/core/elements/base_element_view.h"

#include <string>

namespace game {

class BoatSlotController;
class VfxViewController;

/// Names of the boat's parts as the renderer finds them.
struct BoatViewLook {
    std::string hullSprite = "boat";
    engine::Vector2 hullSize{1.6f, 1.0f};
    std::string fightEffect = "boat_fight";
    std::string positiveEffect = "boat_positive";
};

/// The boat. Its slot controller, fight effect and positive effect are children built with it; both effects
/// start inactive.
class BoatElementView final : public BaseElementView {
public:
    BoatElementView(std::string name, engine::tasks::Scheduler* scheduler, const BoatViewLook& look = {});

    [[nodiscard]] game::BoatSlotController& BoatSlotController() const { return *m_boatSlotController; }
    /// The fight effect.
    [[nodiscard]] VfxViewController& VFXViewController() const { return *m_vfxViewController; }
    [[nodiscard]] VfxViewController& PositiveVfxEffect() const { return *m_positiveVfxeffect; }

    /// Activates the fight effect's object, then plays it.
    void StartFight();
    /// Stops the fight effect (its object stays active).
    void StopFight();
    /// Activates the positive effect's object, then plays it.
    void StartPositiveVfxEffect();
    /// Stops the positive effect.
    void StopPositiveVfxEffect();

private:
    game::BoatSlotController* m_boatSlotController;
    VfxViewController* m_vfxViewController;
    VfxViewController* m_positiveVfxeffect;
};

} // namespace game
