#pragma once
// Chooses the level to start with (the one after the last completed) and starts gameplay with it.
#include "engine/di/container.h"
#include "game/application_management/application_pattern_factory.h"
#include "game/application_management/base_state_pattern.h"
#include "game/application_management/startup_level.h"
#include "game/core/configuration/level_service.h"
#include "game/core/game/game_stat_service.h"

#include <memory>

namespace game {

class FirstTimePlayingPattern final : public BaseStatePattern {
public:
    using Inject = engine::di::Inject<ApplicationPatternFactory, LevelService, GameStatService, StartupLevel,
                                      engine::tasks::Scheduler>;

    FirstTimePlayingPattern(std::shared_ptr<ApplicationPatternFactory> applicationPatternFactory,
                            std::shared_ptr<LevelService> levelService,
                            std::shared_ptr<GameStatService> gameStatService,
                            std::shared_ptr<const StartupLevel> startupLevel,
                            std::shared_ptr<engine::tasks::Scheduler> scheduler);

    /// The task of a new StartGameplayPattern's AsyncUse with the chosen level; this pattern itself never
    /// completes (its parent awaits the returned task).
    engine::tasks::Task<void> AsyncUse(std::any payload) override;

private:
    std::shared_ptr<ApplicationPatternFactory> _applicationPatternFactory;
    std::shared_ptr<LevelService> _levelService;
    std::shared_ptr<GameStatService> _gameStatService;
    std::shared_ptr<const StartupLevel> m_startupLevel;
};

} // namespace game
