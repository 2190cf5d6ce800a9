#pragma once
// Loads the game scene and, once it is there, sets up the level in it: the walls, the level entity with its rules,
// and the player's boat.
#include "engine/di/container.h"
#include "game/application_management/base_state_pattern.h"
#include "game/core/configuration/level_configuration.h"
#include "game/core/elements/game_element_factory.h"
#include "game/core/game/game_stat_service.h"
#include "game/scene_management/i_scene_service.h"

#include <memory>

namespace game {

class StartGameplayPattern final : public BaseStatePattern {
public:
    using Inject = engine::di::Inject<GameElementFactory, ISceneService, GameStatService, engine::tasks::Scheduler>;

    StartGameplayPattern(std::shared_ptr<GameElementFactory> gameElementFactory,
                         std::shared_ptr<ISceneService> sceneService, std::shared_ptr<GameStatService> gameStatService,
                         std::shared_ptr<engine::tasks::Scheduler> scheduler);

    /// Payload: the level (a std::shared_ptr<const LevelConfiguration>), or empty to start LevelConfig. Another
    /// payload fails the task once the scene is loaded, before anything is spawned.
    engine::tasks::Task<void> AsyncUse(std::any payload) override;

    /// The level started when no payload is given.
    std::shared_ptr<const LevelConfiguration> LevelConfig;

private:
    static engine::tasks::Task<void> run(std::shared_ptr<StartGameplayPattern> self, std::any payload);

    std::shared_ptr<GameElementFactory> _gameElementFactory;
    std::shared_ptr<ISceneService> _sceneService;
    std::shared_ptr<GameStatService> _gameStatService;
};

} // namespace game
