#pragma once
// The state of the running game: it runs its pattern inside a loading run and waits until the pattern is complete.
#include "engine/di/container.h"
#include "engine/tasks/scheduler.h"
#include "game/application_management/i_app_state.h"
#include "game/application_management/loading_menu_service.h"

#include <memory>

namespace game {

class LoadingScreenPatternState final : public IAppState {
public:
    using Inject = engine::di::Inject<LoadingMenuService, engine::tasks::Scheduler>;

    LoadingScreenPatternState(std::shared_ptr<LoadingMenuService> loadingMenuService,
                              std::shared_ptr<engine::tasks::Scheduler> scheduler);

    /// Payload: the pattern, as std::shared_ptr<BaseStatePattern>. Starts a loading run whose work is the
    /// pattern's AsyncUse (empty payload) and then a wait, once per frame, for its completion; returns at the
    /// run's first wait. Another payload fails the run with "Application pattern is null".
    void Enter(std::any applicationPayload) override;
    void Exit() override {}

private:
    std::shared_ptr<LoadingMenuService> _loadingMenuService;
    std::shared_ptr<engine::tasks::Scheduler> m_scheduler;
};

} // namespace game
