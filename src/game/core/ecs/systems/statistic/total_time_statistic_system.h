#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Once per tick (unpaused frame) adds one tick's time, 1/60 s, to the session statistic's TotalTime, if there
/// is a session statistic.
class TotalTImeStatisticSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit TotalTImeStatisticSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(GameEntity& entity) override { return entity.hasTick(); }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    engine::ecs::Group<StatisticEntity>& _sessionTimer;
};

} // namespace game
