/*
 * Session counterpart of the level's health-loss count: adds the summed damage of the run to
 * TotalHPLose in one replace. It has its own collector on Damage, so it does not depend on a level
 * statistic being there.
 */
#include "game/core/ecs/systems/statistic/total_h_p_lose_statistic_system.h"
#include "engine/math/saturating.h"

#include "game/core/ecs/systems/statistic/damage_sum.h"

namespace game {

using S = StatisticComponentsLookup;

TotalHPLoseStatisticSystem::TotalHPLoseStatisticSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Damage().added()})),
      _sessionStatistic(contextHandler.Value()->Contexts().statistic->getGroup(
          StatisticMatcher::AllOf({S::TotalHPLose, S::SessionStatistic}))) {}

void TotalHPLoseStatisticSystem::executeCollected(std::vector<GameEntity*>& entities) {
    StatisticEntity* statistic = _sessionStatistic.getSingleEntity();
    // Damage that arrives before the session statistic exists is dropped, not added later.
    if (statistic == nullptr)
        return;
    statistic->ReplaceTotalHPLose(engine::saturatingAdd(statistic->totalHPLose().Value, sumOfDamage(entities)));
}

} // namespace game
