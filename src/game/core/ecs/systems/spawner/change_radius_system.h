#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Keeps a view's drawn size in step with its entity's FloatSize: runs when an entity comes to hold both FloatSize
/// and View, or either is replaced.
class ChangeRadiusSystem final : public engine::ecs::ReactiveSystem<ElementEntity> {
public:
    explicit ChangeRadiusSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(ElementEntity& entity) override;
    void executeCollected(std::vector<ElementEntity*>& entities) override;
};

} // namespace game
