#include "game/application_management/loading_menu_service.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace game {

// Awaitables in these coroutines are named locals: g++ 12 mishandles temporaries inside a co_await expression.

LoadingMenuService::LoadingMenuService(engine::tasks::Scheduler& scheduler, std::shared_ptr<spdlog::logger> logger)
    : m_scheduler(scheduler), m_logger(logger ? std::move(logger) : spdlog::default_logger()) {}

void LoadingMenuService::ShowLoadingScreenAndWhileTaskDoing(LoadingTask resultTask) {
    run(std::move(resultTask)).forget();
}

engine::tasks::Task<void> LoadingMenuService::run(LoadingTask resultTask) {
    _onShowLoadingScreen.onNext(true);
    engine::tasks::Task<void> before = ExecuteBackgroundTasks();
    co_await before;
    engine::tasks::Task<void> work = resultTask.RunTask();
    co_await work;
    engine::tasks::Task<void> after = ExecuteBackgroundTasks();
    co_await after;
    _onShowLoadingScreen.onNext(false);
}

engine::tasks::Task<void> LoadingMenuService::ExecuteBackgroundTasks() {
    float idle = 0.0f;
    while (idle < timeToWait) {
        if (!_loadingTasks.empty()) {
            const LoadingTask task = std::move(_loadingTasks.front());
            _loadingTasks.pop_front();
            engine::tasks::Task<void> queued = task.RunTask();
            co_await queued;
            idle = 0.0f;
        } else {
            auto frame = m_scheduler.nextFrame();
            co_await frame;
            idle += static_cast<float>(m_scheduler.deltaTime(engine::tasks::TimeKind::Scaled));
        }
        _onLoadingProgress.onNext(idle);
        // How far the drain is towards its end in whole percent of the idle time it waits for (the small margin
        // takes up float rounding): 100% only on its last pass.
        const int progress = std::clamp(static_cast<int>(std::floor(idle * 100.0f / timeToWait + 0.001f)), 0, 100);
        m_logger->info("Loading {}%", progress);
    }
}

void LoadingMenuService::PushLoadingTask(LoadingTask action) {
    _loadingTasks.push_back(std::move(action));
}

void LoadingMenuService::ForceEndLoading() {
    _onShowLoadingScreen.onNext(false);
}

} // namespace game
