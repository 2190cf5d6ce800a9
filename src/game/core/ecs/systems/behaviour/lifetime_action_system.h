#pragma once
// Once per tick: counts down the timer behaviour entities and runs their action when the time is up.
#include "game/core/ecs/system_base.h"

#include <vector>

namespace game {

/// Reactive on the level entity's Tick. Every Game entity with TickLifetime t: when t − 1 ≤ 0 the lifetime is
/// removed, its AfterLifetimeAction (if any) runs and is removed, and the entity is destroyed; otherwise the
/// lifetime becomes t − 1. A lifetime of n thus ends in the n-th tick that sees it.
class LifetimeActionSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit LifetimeActionSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(GameEntity&) override { return true; }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    engine::ecs::Group<GameEntity>& _timers;
    std::vector<GameEntity*> _buffer;
};

} // namespace game
