#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// A slot switched on by the rule activation starts waiting for an element.
/// (reactive on Element; trigger: DisabledSlot removed; has BoatSlot)
class EnableBoatSlotSystem final : public engine::ecs::ReactiveSystem<ElementEntity> {
public:
    explicit EnableBoatSlotSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(ElementEntity& entity) override { return entity.isBoatSlot(); }
    void executeCollected(std::vector<ElementEntity*>& entities) override;
};

} // namespace game
