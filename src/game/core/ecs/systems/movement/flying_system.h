#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Once per tick moves every flying element along its heading and lifts it at twice its speed, up to height 2.
class FlyingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    /// Highest flight height.
    static constexpr float kFlightHeight = 2.0f;

    explicit FlyingSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(GameEntity& entity) override;
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    engine::ecs::Group<ElementEntity>& _flying;
};

} // namespace game
