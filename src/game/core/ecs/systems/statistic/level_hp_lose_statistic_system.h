#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Adds the damage the boat took this frame (the sum over every damage event) to the level statistic's LosedHP,
/// in one replace. Does nothing while there is no level statistic entity.
class LevelHpLoseStatisticSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit LevelHpLoseStatisticSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(GameEntity& entity) override { return entity.hasDamage(); }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    engine::ecs::Group<StatisticEntity>& _levelStatistic;
};

} // namespace game
