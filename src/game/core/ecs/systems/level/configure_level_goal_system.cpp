/*
 * Derives the level entity's goal flags from its goal record each time the record is set, as level
 * set-up does through ReplaceLevelGoal.
 */
#include "game/core/ecs/systems/level/configure_level_goal_system.h"

#include "game/core/configuration/level_goal.h"

namespace game {

namespace {

/// A level without a goal record: every goal flag off.
constexpr LevelGoal kNoGoal{};

} // namespace

ConfigureLevelGoalSystem::ConfigureLevelGoalSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::LevelGoal().added()})) {}

bool ConfigureLevelGoalSystem::filter(GameEntity& entity) {
    return entity.hasLevelConfiguration();
}

void ConfigureLevelGoalSystem::executeCollected(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        // A null record falls back to kNoGoal, so flags from an earlier level are still cleared.
        const LevelGoal& goal = entity->levelGoal().Value ? *entity->levelGoal().Value : kNoGoal;
        // Both flags compare the same type, so at most one is on.
        entity->isRuleComplete(goal.levelGoalType == LevelGoalType::ONE_RULE_GOAL);
        entity->isClearLevelGoal(goal.levelGoalType == LevelGoalType::CLEAR_ELEMENTS);
        entity->isInfinity(goal.infinitySpawn);
        entity->isAutoContinueWithoutWinPopup(goal.autoLeveling);
    }
}

} // namespace game
