#pragma once
// The first step at start-up: screen and frame settings, then the choice of the first level.
#include "engine/core/application.h"
#include "engine/di/container.h"
#include "game/application_management/application_pattern_factory.h"
#include "game/application_management/base_state_pattern.h"
#include "game/core/game/game_stat_service.h"

#include <memory>

namespace game {

class BootstrapApplicationPattern final : public BaseStatePattern {
public:
    using Inject = engine::di::Inject<ApplicationPatternFactory, GameStatService, engine::tasks::Scheduler,
                                      engine::core::Application>;

    BootstrapApplicationPattern(std::shared_ptr<ApplicationPatternFactory> applicationPatternFactory,
                                std::shared_ptr<GameStatService> gameStatService,
                                std::shared_ptr<engine::tasks::Scheduler> scheduler,
                                std::shared_ptr<engine::core::Application> application);

    void initialize() override {}
    /// Keeps the screen awake, asks for 60 frames a second without vertical sync, runs FirstTimePlayingPattern
    /// to its end and completes.
    engine::tasks::Task<void> AsyncUse(std::any payload) override;

private:
    static engine::tasks::Task<void> run(std::shared_ptr<BootstrapApplicationPattern> self);

    std::shared_ptr<ApplicationPatternFactory> _applicationPatternFactory;
    std::shared_ptr<GameStatService> _gameStatService;
    std::shared_ptr<engine::core::Application> m_application;
};

} // namespace game
