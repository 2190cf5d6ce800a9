#pragma once
// The loading run: one piece of work framed by two drains of a queue of background loading tasks, announced on
// streams for a loading screen (start and end of the run, progress of each drain).
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "game/application_management/loading_task.h"

#include <deque>
#include <memory>

namespace spdlog {
class logger;
}

namespace game {

class LoadingMenuService {
public:
    /// `logger` defaults to the process's default logger.
    explicit LoadingMenuService(engine::tasks::Scheduler& scheduler, std::shared_ptr<spdlog::logger> logger = {});

    /// Starts a loading run: true on OnShowLoadingScreen, a drain, `resultTask`, a second drain, false. Returns at
    /// the run's first wait. A failure ends the run there (no false) and goes to the scheduler's error handler.
    void ShowLoadingScreenAndWhileTaskDoing(LoadingTask resultTask);
    /// One drain: runs queued tasks in order until the queue has stayed empty for TimeToWait() seconds of game
    /// time, logging "Loading {progress}%" on every pass (the idle time so far as a share of TimeToWait(), 0 to
    /// 100).
    engine::tasks::Task<void> ExecuteBackgroundTasks();
    /// Queues a background task for the current or the next drain.
    void PushLoadingTask(LoadingTask action);
    /// Announces the end of loading now.
    void ForceEndLoading();

    [[nodiscard]] engine::rx::Observable<bool> OnShowLoadingScreen() const { return _onShowLoadingScreen.asObservable(); }
    [[nodiscard]] engine::rx::Observable<float> OnLoadingProgress() const { return _onLoadingProgress.asObservable(); }
    [[nodiscard]] float TimeToWait() const { return timeToWait; }
    [[nodiscard]] std::size_t QueuedTasks() const { return _loadingTasks.size(); }

private:
    engine::tasks::Task<void> run(LoadingTask resultTask);

    engine::tasks::Scheduler& m_scheduler;
    std::shared_ptr<spdlog::logger> m_logger;
    std::deque<LoadingTask> _loadingTasks;
    float timeToWait = 0.01f;
    engine::rx::Subject<bool> _onShowLoadingScreen;
    engine::rx::Subject<float> _onLoadingProgress;
};

} // namespace game
