#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Once per tick lowers every flyer that is not in flight by 1/6 towards the water (height 0), whatever its
/// speed; it does not move it across the water.
class LandingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    /// Height lost per tick.
    static constexpr float kDropPerTick = 0.16666667f;

    explicit LandingSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(GameEntity& entity) override;
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    engine::ecs::Group<ElementEntity>& _landing;
};

} // namespace game
