/*
 * Works in two stages: the group observer notes a creation index at the moment a configuration is
 * set, and the later reactive run destroys the level statistics up to that index. With statistics
 * 4 and 7 alive at the change, the mark is 7, so one created afterwards as 9 survives.
 */
#include "game/core/ecs/systems/statistic/destroy_level_statistics_system.h"

#include <algorithm>

namespace game {

DestroyLevelStatisticsSystem::DestroyLevelStatisticsSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(
          contextHandler.Value()->Contexts().game->createCollector({GameMatcher::LevelConfiguration().added()})),
      _configuredLevels(contextHandler.Value()->Contexts().game->getGroup(GameMatcher::LevelConfiguration())),
      _levelStatistics(contextHandler.Value()->Contexts().statistic->getGroup(StatisticMatcher::LevelStatistic())) {
    // The collector alone would be too late, as it runs after new statistics may have appeared.
    _configuredLevels.addObserver(this);
}

DestroyLevelStatisticsSystem::~DestroyLevelStatisticsSystem() {
    // The group holds a pointer to this object, which must not outlive it.
    _configuredLevels.removeObserver(this);
}

void DestroyLevelStatisticsSystem::onEntityAdded(engine::ecs::GroupBase&, engine::ecs::Entity&, int, const void*) {
    // Creation indices only grow, so "alive now" is everything up to the newest member's index.
    for (const StatisticEntity* statistic : _levelStatistics)
        _staleUpTo = std::max(_staleUpTo, statistic->creationIndex());
}

void DestroyLevelStatisticsSystem::executeCollected(std::vector<GameEntity*>&) {
    _levelStatistics.getEntities(_buffer);
    for (StatisticEntity* statistic : _buffer)
        if (statistic->creationIndex() <= _staleUpTo)
            statistic->destroy();
    _buffer.clear();
    // Back to none, so the next run depends only on its own configuration change.
    _staleUpTo = -1;
}

} // namespace game
