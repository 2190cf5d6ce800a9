#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

class CharacterViewController;

/// Turns every change of an animal's PetState into its animator's parameters: "reset" fires, "move" and
/// "inWater" go false, then the state sets its own: Move → "move"; InWaterIdle → "inWater" (and "inFlight" off);
/// InWaterMove → also "move"; InFlight → "inFlight" (and "inWater" off); Angry, Shock and Disappear fire
/// "angry", "shock" and "disapear"; Idle and Happy add nothing. Entities whose view is not a pet view with a
/// character are skipped.
/// (reactive on Element; trigger: State added; has State and View)
class PetAnimationSystem final : public engine::ecs::ReactiveSystem<ElementEntity> {
public:
    explicit PetAnimationSystem(LazyResolve<IEcsContextHandler>& contextHandler);

    /// Sets the parameters of `state` on `character` as described above.
    static void Apply(CharacterViewController& character, PetState state);

protected:
    bool filter(ElementEntity& entity) override { return entity.hasState() && entity.hasView(); }
    void executeCollected(std::vector<ElementEntity*>& entities) override;
};

} // namespace game
