/*
 * Declares the pattern as a task: AsyncUse starts the work, and the returned task ends after the
 * scene wait and the completion.
 */
#pragma once
// Loads the main-menu scene and completes once it is there.
#include "engine/di/container.h"
#include "game/application_management/base_state_pattern.h"
#include "game/scene_management/i_scene_service.h"

#include <memory>

namespace game {

class ShowMainMenuPattern final : public BaseStatePattern {
public:
    using Inject = engine::di::Inject<ISceneService, engine::tasks::Scheduler>;

    ShowMainMenuPattern(std::shared_ptr<ISceneService> sceneService, std::shared_ptr<engine::tasks::Scheduler> scheduler);

    engine::tasks::Task<void> AsyncUse(std::any payload) override;

private:
    // Static with an owning `self`, because a member coroutine would keep only a raw `this` across
    // its wait.
    static engine::tasks::Task<void> run(std::shared_ptr<ShowMainMenuPattern> self);

    std::shared_ptr<ISceneService> _sceneService;
};

} // namespace game
