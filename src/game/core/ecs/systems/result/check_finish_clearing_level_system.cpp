#include "game/core/ecs/systems/result/check_finish_clearing_level_system.h"

#include "game/core/configuration/level_configuration.h"

namespace game {

CheckFinishClearingLevelSystem::CheckFinishClearingLevelSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(
          contextHandler.Value()->Contexts().statistic->createCollector({StatisticMatcher::CompletedAmount().added()})),
      _statistics(*contextHandler.Value()->Contexts().statistic),
      _levels(contextHandler.Value()->Contexts().game->getGroup(GameMatcher::CollectRules())) {}

void CheckFinishClearingLevelSystem::executeCollected(std::vector<StatisticEntity*>&) {
    GameEntity* level = _levels.getSingleEntity();
    if (!level || !level->hasLevelConfiguration() || !level->levelConfiguration().Value) return;
    for (const auto& entry : level->levelConfiguration().Value->levelElements) {
        if (!entry || !entry->elementConfiguration) continue;
        StatisticEntity* delivered =
            GetEntityWithStatisticsElementType(_statistics, entry->elementConfiguration->elementType);
        if (!delivered || !delivered->hasCompletedAmount() || delivered->completedAmount().Value < entry->amount)
            return;
    }
    level->isWinCondition(true);
}

} // namespace game
