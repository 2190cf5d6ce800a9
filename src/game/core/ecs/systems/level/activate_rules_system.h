#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Enables exactly as many boat slots as the published rule has entries: whenever ActiveRules is set on the
/// level entity, the first n slots (in group order) lose DisabledSlot and all others get it.
class ActivateRulesSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ActivateRulesSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    /// The level entity, won or not: play goes on for a moment after a win, and a rule picked then must be played
    /// on its own number of seats, or the boat would wait for seats the rule never fills.
    bool filter(GameEntity& entity) override;
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    engine::ecs::Group<ElementEntity>& _slotGroup;
    std::vector<ElementEntity*> _slots;
};

} // namespace game
