#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// A collected booster plays its view's positive reaction, and when the view's delayed action runs (one second of
/// game time later) the booster is marked Dispose, unless it is gone by then. A booster without a view has
/// nothing to wait for and is marked Dispose at once. No booster type applies an effect here.
/// (reactive on Element; trigger: ActivateBooster added; —)
class ActivateBoosterSystem final : public engine::ecs::ReactiveSystem<ElementEntity> {
public:
    explicit ActivateBoosterSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(ElementEntity&) override { return true; }
    void executeCollected(std::vector<ElementEntity*>& entities) override;
};

} // namespace game
