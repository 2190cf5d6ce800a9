#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Clears the statistics of the previous level attempt whenever the level entity gets a new LevelConfiguration:
/// every LevelStatistic entity (the level statistic and the element-type statistics) that existed when the
/// configuration changed is destroyed. Statistics made after the change (the new attempt's, when the change came
/// late in a frame) are kept.
class DestroyLevelStatisticsSystem final : public engine::ecs::ReactiveSystem<GameEntity>,
                                           private engine::ecs::IGroupObserver {
public:
    explicit DestroyLevelStatisticsSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    ~DestroyLevelStatisticsSystem() override;
    DestroyLevelStatisticsSystem(const DestroyLevelStatisticsSystem&) = delete;
    DestroyLevelStatisticsSystem& operator=(const DestroyLevelStatisticsSystem&) = delete;

protected:
    bool filter(GameEntity& entity) override { return entity.hasLevelConfiguration(); }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    /// A configuration was set: remembers the newest level statistic alive at that moment.
    void onEntityAdded(engine::ecs::GroupBase&, engine::ecs::Entity&, int, const void*) override;

    engine::ecs::Group<GameEntity>& _configuredLevels;
    engine::ecs::Group<StatisticEntity>& _levelStatistics;
    std::vector<StatisticEntity*> _buffer;
    /// Creation index of the newest LevelStatistic entity alive at the last configuration change; -1 for none.
    int _staleUpTo = -1;
};

} // namespace game
