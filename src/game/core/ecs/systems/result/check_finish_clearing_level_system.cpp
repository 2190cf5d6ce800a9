#include "game/core/ecs/systems/result/check_finish_clearing_level_system.h"

#include "game/core/configuration/game_rule.h"
#include "game/core/configuration/level_configuration.h"

#include <algorithm>

namespace game {

CheckFinishClearingLevelSystem::CheckFinishClearingLevelSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(
          contextHandler.Value()->Contexts().statistic->createCollector({StatisticMatcher::CompletedAmount().added()})),
      _statistics(*contextHandler.Value()->Contexts().statistic),
      _levels(contextHandler.Value()->Contexts().game->getGroup(GameMatcher::CollectRules())) {}

namespace {

bool askedByARule(const LevelConfiguration& configuration, ElementType type) {
    return std::any_of(configuration.gameRules.begin(), configuration.gameRules.end(),
                       [&](const auto& rule) { return rule && rule->gameRule && rule->gameRule->AmountOf(type) > 0; });
}

} // namespace

void CheckFinishClearingLevelSystem::executeCollected(std::vector<StatisticEntity*>&) {
    GameEntity* level = _levels.getSingleEntity();
    if (!level || !level->hasLevelConfiguration() || !level->levelConfiguration().Value) return;
    const LevelConfiguration& configuration = *level->levelConfiguration().Value;
    for (const auto& entry : configuration.levelElements) {
        if (!entry || !entry->elementConfiguration) continue;
        // An endless level refills the water for ever, so its last rule, the only one that takes what no rule
        // names (its pirates), never comes: those cannot be delivered there, and clearing goes without them.
        if (level->isInfinity() && !askedByARule(configuration, entry->elementConfiguration->elementType))
            continue;
        StatisticEntity* delivered =
            GetEntityWithStatisticsElementType(_statistics, entry->elementConfiguration->elementType);
        if (!delivered || !delivered->hasCompletedAmount() || delivered->completedAmount().Value < entry->amount)
            return;
    }
    level->isWinCondition(true);
}

} // namespace game
