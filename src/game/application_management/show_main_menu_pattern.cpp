/*
 * Loads the main-menu scene through the scene service, waits until it is there, and then marks the
 * pattern complete.
 */
#include "game/application_management/show_main_menu_pattern.h"

#include "game/scene_management/scene_service.h"

namespace game {

ShowMainMenuPattern::ShowMainMenuPattern(std::shared_ptr<ISceneService> sceneService,
                                         std::shared_ptr<engine::tasks::Scheduler> scheduler)
    : BaseStatePattern(std::move(scheduler)), _sceneService(std::move(sceneService)) {}

// The coroutine holds its own shared_ptr to the pattern, so the object outlives the wait even when
// the caller drops it. shared_from_this() needs the pattern to be owned by a shared_ptr already.
engine::tasks::Task<void> ShowMainMenuPattern::AsyncUse(std::any /*payload*/) {
    return run(std::static_pointer_cast<ShowMainMenuPattern>(shared_from_this()));
}

engine::tasks::Task<void> ShowMainMenuPattern::run(std::shared_ptr<ShowMainMenuPattern> self) {
    engine::tasks::Task<void> scene = self->WaitForScene(
        *self->_sceneService, self->_sceneService->LoadMainMenuScene(true), SceneService::MAIN_MENU_SCENE);
    co_await scene;
    self->Complete();
    self->BaseStatePattern::AsyncUse({}).forget(); // already complete: ends at its first look
}

} // namespace game
