/*
 * Checks how tasks are completed by hand and how lists of them are combined. Most tests start
 * small coroutines that wait a set number of frames, then call tick() to decide which finishes
 * first. Results are read from the task itself or from a log filled by awaitAndLog, and failures
 * that no awaiter receives are collected through the scheduler's handler.
 */
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task_completion_source.h"
#include "engine/tasks/when_all.h"

#include "task_helpers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::tasks {
namespace {

using testing::HandlerLog;
using Log = std::vector<std::string>;

std::string describe(int v) {
    return std::to_string(v);
}
// Lets awaitAndLog compile for the vector a whenAll task returns. Both overloads must stand before
// the template, since int and std::vector give argument-dependent lookup no reason to search this
// namespace.
std::string describe(const std::vector<int>& v) {
    return std::to_string(v.size()) + " values";
}

// Turns the outcome of a task into one log line. The task and name are taken by value so that they
// live in the coroutine across the wait, while log is a reference and has to outlive the returned
// task.
template <class T> Task<> awaitAndLog(Task<T> task, Log& log, std::string name) {
    try {
        // Awaiting a void task yields no value that could be passed to describe.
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
    // No scheduler is involved: both awaiters ran before trySetResult returned, in the order in
    // which they began to wait.
    EXPECT_EQ(log, (Log{"a 5", "b 5"}));
    // The first completion wins. Later attempts return false and leave the 5 in place.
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
        t = awaitAndLog(popup.task(), log, "popup");
        // One source going away is not enough to cancel. The awaiter is released when the block
        // ends and the last copy is gone, so it does not wait forever.
        TaskCompletionSource<int> copy = popup; // copies share the completion
    }
    EXPECT_EQ(log, (Log{"popup canceled"}));
}

Task<int> valueAfter(Scheduler& s, int frames, int v) {
    for (int i = 0; i < frames; ++i)
        co_await s.nextFrame();
    co_return v;
}

// The exception is stored in the task and surfaces where the task is awaited or its result is
// read, not in the tick that raised it.
Task<int> failAfter(Scheduler& s, int frames, std::string message) {
    for (int i = 0; i < frames; ++i)
        co_await s.nextFrame();
    throw std::runtime_error(message);
}

TEST(WhenAll, ResultsComeInListOrderAfterTheLastOneFinishes) {
    Scheduler s;
    std::vector<Task<int>> tasks;
    tasks.push_back(valueAfter(s, 3, 10));
    tasks.push_back(Task<int>::fromResult(20));
    tasks.push_back(valueAfter(s, 1, 30));
    Task<std::vector<int>> all = whenAll(std::move(tasks));
    s.tick(0.1, 0.1);
    s.tick(0.1, 0.1);
    EXPECT_FALSE(all.isDone());
    s.tick(0.1, 0.1);
    ASSERT_TRUE(all.isDone());
    // The tasks finish in the order 20, 30, 10, yet each result keeps the place its task had in
    // the list.
    EXPECT_EQ(all.result(), (std::vector<int>{10, 20, 30}));
}

TEST(WhenAll, FailsWithTheFirstFaultAfterAllFinishAndReportsTheRest) {
    Scheduler s;
    HandlerLog handled;
    s.setUnhandledExceptionHandler(handled.handler());
    std::vector<Task<int>> tasks;
    tasks.push_back(valueAfter(s, 2, 1));
    tasks.push_back(failAfter(s, 2, "second"));
    tasks.push_back(failAfter(s, 1, "third"));
    Log log;
    Task<> t = awaitAndLog(whenAll(std::move(tasks)), log, "all");
    s.tick(0.1, 0.1);
    EXPECT_TRUE(log.empty()); // "third" failed, but the others still run
    s.tick(0.1, 0.1);
    // "First" refers to the list, not to time: "third" failed one tick earlier but stands behind
    // "second". The fault that is not passed on goes to the handler, so it is not lost.
    EXPECT_EQ(log, (Log{"all second"}));
    EXPECT_EQ(handled.messages, (std::vector<std::string>{"third"}));
}

TEST(WhenAll, VoidAndEmptyLists) {
    Scheduler s;
    Task<> none = whenAll(std::vector<Task<>>{});
    EXPECT_TRUE(none.isSucceeded());
    EXPECT_TRUE(whenAll(std::vector<Task<int>>{}).result().empty());

    TaskCompletionSource<> a, b;
    std::vector<Task<>> tasks;
    tasks.push_back(a.task());
    tasks.push_back(b.task());
    Task<> both = whenAll(std::move(tasks));
    b.trySetResult();
    EXPECT_FALSE(both.isDone());
    a.trySetCanceled();
    // One cancelled task makes the whole cancelled, but only once the other has finished too.
    EXPECT_TRUE(both.isCanceled());
}

TEST(WhenAny, IndexOfTheFirstToFinish) {
    Scheduler s;
    std::vector<Task<int>> tasks;
    tasks.push_back(valueAfter(s, 3, 0));
    tasks.push_back(valueAfter(s, 1, 0));
    tasks.push_back(valueAfter(s, 2, 0));
    Task<std::size_t> any = whenAny(std::move(tasks));
    EXPECT_FALSE(any.isDone());
    s.tick(0.1, 0.1);
    ASSERT_TRUE(any.isDone());
    EXPECT_EQ(any.result(), 1u);
    // Winning does not stop the others. They need the second and third tick to finish, after which
    // nothing is left waiting in the scheduler.
    s.tick(0.1, 0.1); // losers run on detached
    s.tick(0.1, 0.1);
    EXPECT_EQ(s.waitingCount(), 0u);
}

TEST(WhenAny, AlreadyFinishedTaskWinsAtOnceWithTheLowestIndex) {
    Scheduler s;
    std::vector<Task<>> tasks;
    tasks.push_back(Task<>::fromException(std::make_exception_ptr(OperationCanceledException())));
    tasks.push_back(Task<>::completed());
    // Both tasks are done before the call, so index 0 wins although it was cancelled and index 1
    // succeeded. An OperationCanceledException counts as a cancellation here, not as a fault.
    EXPECT_TRUE(whenAny(std::move(tasks)).isCanceled()); // the winner's outcome is the result's
}

TEST(WhenAny, LoserFailureReachesTheHandler) {
    Scheduler s;
    HandlerLog handled;
    s.setUnhandledExceptionHandler(handled.handler());
    std::vector<Task<int>> tasks;
    tasks.push_back(valueAfter(s, 1, 7));
    tasks.push_back(failAfter(s, 2, "late loser"));
    Task<std::size_t> any = whenAny(std::move(tasks));
    s.tick(0.1, 0.1);
    // The result was settled in the first tick, so the failure in the second can no longer change
    // it and goes to the handler instead.
    EXPECT_EQ(any.result(), 0u);
    s.tick(0.1, 0.1);
    EXPECT_EQ(handled.messages, (std::vector<std::string>{"late loser"}));
}

TEST(WhenAny, WinnerFailureIsRethrownAndEmptyListFails) {
    Scheduler s;
    std::vector<Task<int>> tasks;
    tasks.push_back(failAfter(s, 1, "first"));
    tasks.push_back(valueAfter(s, 2, 1));
    Task<std::size_t> any = whenAny(std::move(tasks));
    s.tick(0.1, 0.1);
    EXPECT_THROW((void)any.result(), std::runtime_error);
    // An empty list can have no winner, so it is an error here, whereas whenAll succeeds at once
    // with an empty result.
    EXPECT_THROW((void)whenAny(std::vector<Task<int>>{}).result(), std::invalid_argument);
}

} // namespace
} // namespace engine::tasks
