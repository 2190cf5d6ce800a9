/*
 * Sums the damage events of the run and writes the new LosedHP once, so whatever reacts to it sees
 * one change. With LosedHP at 3 and events of 1 and 2, the result is 6.
 */
#include "game/core/ecs/systems/statistic/level_hp_lose_statistic_system.h"
#include "engine/math/saturating.h"

#include "game/core/ecs/systems/statistic/damage_sum.h"

namespace game {

using S = StatisticComponentsLookup;

LevelHpLoseStatisticSystem::LevelHpLoseStatisticSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Damage().added()})),
      _levelStatistic(contextHandler.Value()->Contexts().statistic->getGroup(
          StatisticMatcher::AllOf({S::LosedHP, S::LevelStatistic}))) {}

void LevelHpLoseStatisticSystem::executeCollected(std::vector<GameEntity*>& entities) {
    StatisticEntity* statistic = _levelStatistic.getSingleEntity();
    if (statistic == nullptr)
        return;
    // Saturating addition holds the count at the int limit instead of overflowing, which would be
    // undefined behaviour.
    statistic->ReplaceLosedHP(engine::saturatingAdd(statistic->losedHP().Value, sumOfDamage(entities)));
}

} // namespace game
