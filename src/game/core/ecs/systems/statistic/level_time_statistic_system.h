#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Once per tick (unpaused frame) adds one tick's time, 1/60 s, to the LevelTimer of every level statistic.
class LevelTimeStatisticSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit LevelTimeStatisticSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(GameEntity& entity) override { return entity.hasTick(); }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    engine::ecs::Group<StatisticEntity>& _levelTimers;
};

} // namespace game
