/*
 * Completes tasks from outside through a TaskCompletionSource and checks what their awaiters see.
 * No scheduler takes part: awaitAndLog() suspends on the task and is resumed inside the call that
 * sets the outcome, so the log can be read right after it.
 */
#include "engine/tasks/task_completion_source.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::tasks {
namespace {

using Log = std::vector<std::string>;

std::string describe(int v) {
    return std::to_string(v);
}

template <class T> Task<> awaitAndLog(Task<T> task, Log& log, std::string name) {
    try {
        // Awaiting a Task<> yields no value to pass to describe(), so the void case needs its own
        // branch at compile time.
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            log.push_back(name + " done");
        } else {
            log.push_back(name + " " + describe(co_await std::move(task)));
        }
    } catch (const OperationCanceledException&) {
        log.push_back(name + " canceled");
    } catch (const std::exception& e) {
        log.push_back(name + " " + e.what());
    }
}

TEST(TaskCompletionSource, ResumesEveryAwaiterInsideTheSetCall) {
    TaskCompletionSource<int> ad;
    Log log;
    Task<> a = awaitAndLog(ad.task(), log, "a");
    Task<> b = awaitAndLog(ad.task(), log, "b");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(ad.trySetResult(5));
    EXPECT_EQ(log, (Log{"a 5", "b 5"}));
    // The first outcome wins: later attempts return false and leave the 5 in place.
    EXPECT_FALSE(ad.trySetResult(6));
    EXPECT_FALSE(ad.trySetCanceled());
    EXPECT_EQ(ad.task().result(), 5); // a task taken after completion is already done
}

TEST(TaskCompletionSource, ExceptionAndCancellation) {
    TaskCompletionSource<> failing, canceled;
    Log log;
    Task<> a = awaitAndLog(failing.task(), log, "a");
    Task<> b = awaitAndLog(canceled.task(), log, "b");
    EXPECT_TRUE(failing.trySetException(std::make_exception_ptr(std::runtime_error("no fill"))));
    EXPECT_TRUE(canceled.trySetCanceled());
    EXPECT_FALSE(failing.trySetResult());
    EXPECT_EQ(log, (Log{"a no fill", "b canceled"}));
}

TEST(TaskCompletionSource, AbandonedSourceCancelsItsTasks) {
    Log log;
    Task<> t;
    {
        TaskCompletionSource<int> popup;
        // Assigned to the outer t so that the awaiting task outlives the source and its copy.
        t = awaitAndLog(popup.task(), log, "popup");
        TaskCompletionSource<int> copy = popup; // copies share the completion
    }
    // Both handles are gone without an outcome having been set, and that is what cancels the
    // awaiter.
    EXPECT_EQ(log, (Log{"popup canceled"}));
}

} // namespace
} // namespace engine::tasks
