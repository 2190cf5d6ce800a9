#pragma once
#include "game/core/ecs/system_base.h"

#include <memory>

namespace game {

class GameStatService;

/// Makes the statistic entities. At system start: the session statistic, seeded from the saved totals, unless one
/// is still there. On every LevelConfiguration set on the level entity: a fresh level statistic entity for that
/// attempt (timer, lost health, score and black cats at 0). A level statistic of an earlier attempt that is still
/// alive at that point (the configuration changed late in the frame) is replaced, so there is one per attempt.
class CreateStatisticsSystem final : public engine::ecs::ReactiveSystem<GameEntity>,
                                     public engine::ecs::IInitializeSystem,
                                     public IConstructable {
public:
    explicit CreateStatisticsSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// Needs GameStatService.
    void Construct(engine::di::Container& container) override;
    void initialize() override;

protected:
    bool filter(GameEntity& entity) override { return entity.hasLevelConfiguration(); }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    std::shared_ptr<IEcsContextHandler> _handler;
    engine::ecs::Group<StatisticEntity>& _sessionStatistics;
    engine::ecs::Group<StatisticEntity>& _levelStatistics;
    std::vector<StatisticEntity*> _buffer;
    std::shared_ptr<GameStatService> _gameStatService;
};

} // namespace game
