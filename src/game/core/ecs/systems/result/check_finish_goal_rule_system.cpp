/*
 * Turns rule-complete events into a WinCondition on the goal level and then uses the events up.
 */
#include "game/core/ecs/systems/result/check_finish_goal_rule_system.h"

namespace game {

using GL = GameComponentsLookup;

CheckFinishGoalRuleSystem::CheckFinishGoalRuleSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::RuleComplete().added()})),
      _goalLevels(contextHandler.Value()->Contexts().game->getGroup(
          GameMatcher::AllOf({GL::LevelGoal, GL::LevelConfiguration, GL::RuleComplete}))) {}

void CheckFinishGoalRuleSystem::executeCollected(std::vector<GameEntity*>& entities) {
    GameEntity* level = _goalLevels.getSingleEntity();
    // Returning here keeps the events alive, as nothing has consumed them yet.
    if (!level) return;
    level->isWinCondition(true);
    // Several events in one batch still mean one win; those no longer enabled are skipped.
    for (GameEntity* event : entities)
        if (event->isEnabled()) event->destroy();
}

} // namespace game
