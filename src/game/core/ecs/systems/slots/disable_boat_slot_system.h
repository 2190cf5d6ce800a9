#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// A slot switched off by the rule activation stops waiting, processing and being completed (a link it holds
/// stays in place).
/// (reactive on Element; trigger: DisabledSlot added; has BoatSlot)
class DisableBoatSlotSystem final : public engine::ecs::ReactiveSystem<ElementEntity> {
public:
    explicit DisableBoatSlotSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(ElementEntity& entity) override { return entity.isBoatSlot(); }
    void executeCollected(std::vector<ElementEntity*>& entities) override;
};

} // namespace game
