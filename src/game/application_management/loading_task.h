#pragma once
// One piece of asynchronous work for the loading run.
#include "engine/tasks/task.h"

#include <functional>

namespace game {

class LoadingTask {
public:
    using Body = std::function<engine::tasks::Task<void>()>;

    /// `loadingTask` starts the work and returns its task; it must not be empty.
    explicit LoadingTask(Body loadingTask);

    /// Starts the work and waits for it; its failure passes on to the caller.
    [[nodiscard]] engine::tasks::Task<void> RunTask() const;

private:
    Body _loadingTask;
};

} // namespace game
