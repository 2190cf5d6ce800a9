#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Turns the level's goal into flags on the level entity whenever its LevelGoal is set: RuleComplete for a
/// one-rule goal, ClearLevelGoal for a clear-the-water goal, Infinity for endless spawning and
/// AutoContinueWithoutWinPopup for automatic levelling. Every flag is written each time, on or off.
class ConfigureLevelGoalSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ConfigureLevelGoalSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    /// Only the level entity (it has LevelConfiguration) is configured.
    bool filter(GameEntity& entity) override;
    void executeCollected(std::vector<GameEntity*>& entities) override;
};

} // namespace game
