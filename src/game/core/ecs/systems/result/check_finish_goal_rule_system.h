#pragma once
// A rule-complete event ends a level that has a goal.
#include "game/core/ecs/system_base.h"

#include <vector>

namespace game {

/// Reactive on the Game context's RuleComplete (added), for event entities without LevelGoal (the level entity's
/// own RuleComplete only marks a one-rule goal and is filtered out). When a Game entity has LevelGoal,
/// LevelConfiguration and RuleComplete, it gets WinCondition and the collected event entities are destroyed;
/// otherwise nothing happens and the events stay.
class CheckFinishGoalRuleSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CheckFinishGoalRuleSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(GameEntity& entity) override { return !entity.hasLevelGoal(); }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    engine::ecs::Group<GameEntity>& _goalLevels;
};

} // namespace game
