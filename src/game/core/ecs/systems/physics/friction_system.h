#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Once per tick slows every element faster than its VelocityToFriction by the factor max(1 − friction/60, 0);
/// slower ones coast. A speed that falls below 0.01 becomes 0 and the heading (0, 0).
class FrictionSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit FrictionSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(GameEntity& entity) override;
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    ElementContext& _elements;
    engine::ecs::Group<ElementEntity>& _rubbing;
};

} // namespace game
