/*
 * Reacts to the level's Tick, so session time stands still while the level is paused. The new
 * total is written with a replace, and the group guarantees that the entity found has a TotalTime
 * to read.
 */
#include "game/core/ecs/systems/statistic/total_time_statistic_system.h"

namespace game {

using S = StatisticComponentsLookup;

TotalTImeStatisticSystem::TotalTImeStatisticSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _sessionTimer(contextHandler.Value()->Contexts().statistic->getGroup(
          StatisticMatcher::AllOf({S::TotalTime, S::SessionStatistic}))) {}

void TotalTImeStatisticSystem::executeCollected(std::vector<GameEntity*>&) {
    StatisticEntity* statistic = _sessionTimer.getSingleEntity();
    // Without a session statistic this tick's time is lost, not saved up.
    if (statistic != nullptr)
        statistic->ReplaceTotalTime(statistic->totalTime().Value + _step.Seconds());
}

} // namespace game
