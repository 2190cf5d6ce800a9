#include "game/application_management/loading_task.h"

#include <stdexcept>

namespace game {

namespace {

// The body is copied into the coroutine, so the task may outlive the LoadingTask that started it.
engine::tasks::Task<void> runBody(LoadingTask::Body body) {
    engine::tasks::Task<void> work = body();
    co_await work;
}

} // namespace

LoadingTask::LoadingTask(Body loadingTask) : _loadingTask(std::move(loadingTask)) {
    if (!_loadingTask)
        throw std::invalid_argument("LoadingTask needs a body");
}

engine::tasks::Task<void> LoadingTask::RunTask() const {
    return runBody(_loadingTask);
}

} // namespace game
