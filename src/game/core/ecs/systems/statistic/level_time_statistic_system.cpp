#include "game/core/ecs/systems/statistic/level_time_statistic_system.h"

namespace game {

using S = StatisticComponentsLookup;

LevelTimeStatisticSystem::LevelTimeStatisticSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _levelTimers(contextHandler.Value()->Contexts().statistic->getGroup(
          StatisticMatcher::AllOf({S::LevelTimer, S::LevelStatistic}))) {}

void LevelTimeStatisticSystem::executeCollected(std::vector<GameEntity*>&) {
    // Replacing LevelTimer keeps every member in the group, so the live range is safe.
    for (StatisticEntity* statistic : _levelTimers)
        statistic->ReplaceLevelTimer(statistic->levelTimer().Value + _step.Seconds());
}

} // namespace game
