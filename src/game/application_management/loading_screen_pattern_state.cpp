/*
 * Runs the pattern carried in the payload as the work of a loading run. Enter only starts that
 * run; the pattern begins after the loading service's first drain, and the second drain waits
 * until it is complete.
 */
#include "game/application_management/loading_screen_pattern_state.h"

#include "game/application_management/application_error.h"
#include "game/application_management/base_state_pattern.h"

namespace game {

namespace {

engine::tasks::Task<void> runPattern(std::any payload, std::shared_ptr<engine::tasks::Scheduler> scheduler) {
    const auto* given = std::any_cast<std::shared_ptr<BaseStatePattern>>(&payload);
    // The cast matches the exact type, so an empty payload, a pointer to a derived pattern and a
    // null pointer all end here.
    if (!given || !*given)
        throw ApplicationError("Application pattern is null");
    const std::shared_ptr<BaseStatePattern> pattern = *given;
    engine::tasks::Task<void> use = pattern->AsyncUse({});
    co_await use;
    // AsyncUse may return before the pattern is marked complete, so the flag is awaited as well;
    // without Complete() the loading run does not end.
    auto completion = scheduler->waitUntil([pattern] { return pattern->IsComplete(); });
    co_await completion;
}

} // namespace

LoadingScreenPatternState::LoadingScreenPatternState(std::shared_ptr<LoadingMenuService> loadingMenuService,
                                                     std::shared_ptr<engine::tasks::Scheduler> scheduler)
    : _loadingMenuService(std::move(loadingMenuService)), m_scheduler(std::move(scheduler)) {}

void LoadingScreenPatternState::Enter(std::any applicationPayload) {
    _loadingMenuService->ShowLoadingScreenAndWhileTaskDoing(LoadingTask(
        [payload = std::move(applicationPayload), scheduler = m_scheduler] { return runPattern(payload, scheduler); }));
}

} // namespace game
