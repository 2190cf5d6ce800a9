#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Once per tick turns the heading of every spinning element by AngularVelocity × 1/60 radians and lets the spin
/// decay by 0.98; a spin below 0.01 in magnitude becomes 0.
class AngularVelocitySystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AngularVelocitySystem(LazyResolve<IEcsContextHandler>& contextHandler);

    /// `v` turned counter-clockwise (x towards y) by `angle` radians.
    [[nodiscard]] static engine::Vector2 RotateVector(engine::Vector2 v, float angle);

protected:
    bool filter(GameEntity& entity) override;
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    ElementContext& _elements;
    engine::ecs::Group<ElementEntity>& _spinning;
};

} // namespace game
