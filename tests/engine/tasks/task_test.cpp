/*
 * Checks the life of a Task: eager start, results and failures passed along an await chain, when
 * the coroutine frame is freed, and where a failure goes that nobody looks at. A failure stays
 * stored in its task until it is observed through result() or an await, or until the owner gives
 * the task up. In the last case it is reported to the handler of the scheduler the task is tied
 * to, or to stderr when there is none. Cancellation is not reported.
 */
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "engine/tasks/task_completion_source.h"

#include "task_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::tasks {
namespace {

using testing::FrameProbe;
using testing::HandlerLog;
using Log = std::vector<std::string>;

Task<int> immediate(Log& log, int v) {
    log.push_back("run");
    co_return v;
}

Task<int> afterFrames(Scheduler& s, int frames, int v) {
    for (int i = 0; i < frames; ++i)
        co_await s.nextFrame();
    co_return v;
}

Task<int> failAfterFrame(Scheduler& s, std::string message) {
    co_await s.nextFrame();
    throw std::runtime_error(message);
}

// Starts its inner tasks one after the other, so each contributes a tick: the second is not
// created until the first has delivered its value.
Task<std::string> chain(Scheduler& s, Log& log) {
    log.push_back("chain start");
    const int a = co_await afterFrames(s, 1, 2);
    log.push_back("got " + std::to_string(a));
    try {
        co_await failAfterFrame(s, "inner failed");
    } catch (const std::runtime_error& e) {
        log.push_back(std::string("caught ") + e.what());
    }
    co_return "done";
}

TEST(Task, StartsEagerlyAndRunsToTheFirstSuspension) {
    Log log;
    Task<int> t = immediate(log, 4);
    EXPECT_EQ(log, (Log{"run"}));
    ASSERT_TRUE(t.isDone());
    EXPECT_TRUE(t.isSucceeded());
    EXPECT_EQ(t.result(), 4);
    EXPECT_EQ(t.result(), 4); // lvalue result copies, so it can be read again
}

TEST(Task, AwaitPassesResultsAndExceptionsThrough) {
    Scheduler s;
    Log log;
    Task<std::string> t = chain(s, log);
    EXPECT_EQ(log, (Log{"chain start"}));
    EXPECT_FALSE(t.isDone());
    // Asking an unfinished task for its result throws; it does not block.
    EXPECT_THROW((void)t.result(), std::logic_error);
    // The inner wait ends and chain() goes on within this same tick, up to the wait of
    // failAfterFrame(). That wait began during the tick, so it needs another one.
    s.tick(0.1, 0.1);
    EXPECT_EQ(log, (Log{"chain start", "got 2"}));
    s.tick(0.1, 0.1);
    EXPECT_EQ(log, (Log{"chain start", "got 2", "caught inner failed"}));
    ASSERT_TRUE(t.isDone());
    // Calling result() on an rvalue lets the string be moved out; t is not read again.
    EXPECT_EQ(std::move(t).result(), "done");
}

TEST(Task, FailureIsStoredAndRethrownByResult) {
    Scheduler s;
    Task<int> t = failAfterFrame(s, "boom");
    s.tick(0.1, 0.1);
    EXPECT_TRUE(t.isFaulted());
    EXPECT_FALSE(t.isCanceled());
    EXPECT_THROW((void)t.result(), std::runtime_error);
}

TEST(Task, ReadyMadeTasks) {
    EXPECT_EQ(Task<int>::fromResult(3).result(), 3);
    EXPECT_TRUE(Task<>::completed().isSucceeded());
    Task<int> failed = Task<int>::fromException(std::make_exception_ptr(std::out_of_range("x")));
    EXPECT_TRUE(failed.isFaulted());
    EXPECT_THROW((void)failed.result(), std::out_of_range);
    // The type of the stored exception decides the state: OperationCanceledException makes the
    // task canceled, not faulted, though result() still rethrows it.
    Task<> canceled = Task<>::fromException(std::make_exception_ptr(OperationCanceledException()));
    EXPECT_TRUE(canceled.isCanceled());
    EXPECT_FALSE(canceled.isFaulted());
    EXPECT_THROW(canceled.result(), OperationCanceledException);
}

Task<> waitThenLog(Scheduler& s, Log& log, FrameProbe) {
    co_await s.delay(1.0);
    log.push_back("woke");
}

TEST(Task, DestroyedWhileSuspendedKeepsRunningAndFreesItsFrameAtTheEnd) {
    Scheduler s;
    Log log;
    bool freed = false;
    { Task<> t = waitThenLog(s, log, FrameProbe(freed)); }
    // Dropping the Task did not destroy the suspended frame: the wait is still registered and the
    // coroutine owns itself until it ends.
    EXPECT_FALSE(freed);
    EXPECT_EQ(s.waitingCount(), 1u);
    s.tick(1.0, 1.0);
    EXPECT_EQ(log, (Log{"woke"}));
    EXPECT_TRUE(freed);
}

TEST(Task, FinishedTaskFreesItsFrameWithTheTaskObject) {
    Scheduler s;
    Log log;
    bool freed = false;
    Task<> t = waitThenLog(s, log, FrameProbe(freed));
    s.tick(1.0, 1.0);
    EXPECT_TRUE(t.isDone());
    EXPECT_FALSE(freed); // the result is still readable
    // Assigning an empty task releases the finished one, and its frame with it.
    t = Task<>();
    EXPECT_TRUE(freed);
}

// The co_return is never reached, but it makes this function a coroutine. Without it the exception
// would fly straight to the caller instead of being stored in the task.
Task<> throwNow(std::string message) {
    throw std::runtime_error(message);
    co_return;
}

Task<> failOnScheduler(Scheduler& s, std::string message) {
    co_await s.nextFrame();
    throw std::runtime_error(message);
}

Task<> cancelOnScheduler(Scheduler& s) {
    co_await s.nextFrame();
    throw OperationCanceledException();
}

// Ties itself to the scheduler only by awaiting it (no Scheduler& parameter).
Task<> failAfterAwaiting(TaskCompletionSource<> tcs, Scheduler* s, std::string message) {
    co_await tcs.task();
    co_await s->nextFrame();
    throw std::runtime_error(message);
}

class Unobserved : public ::testing::Test {
protected:
    // The handler keeps a pointer to log. Both members exist by the time the constructor body
    // runs, so taking it here is fine although log is declared second.
    Unobserved() { scheduler.setUnhandledExceptionHandler(log.handler()); }
    Scheduler scheduler;
    HandlerLog log;
};

TEST_F(Unobserved, DroppedFaultedTaskReachesTheHandler) {
    { Task<> t = failOnScheduler(scheduler, "dropped"); }
    EXPECT_TRUE(log.messages.empty()); // still running
    scheduler.tick(0.1, 0.1);
    // The owner was gone before the failure happened, so the report is made during the tick
    // itself.
    EXPECT_EQ(log.messages, (std::vector<std::string>{"dropped"}));
}

TEST_F(Unobserved, ForgottenAndDestroyedAfterFailingReachTheHandlerOnce) {
    Task<> a = failOnScheduler(scheduler, "forgotten");
    Task<> b = failOnScheduler(scheduler, "destroyed");
    scheduler.tick(0.1, 0.1);
    EXPECT_TRUE(log.messages.empty()); // failures are kept until the owner gives up
    // Two ways of giving up a failure already stored: forget(), and replacing the task, which
    // destroys the old one. The messages appear in the order in which the tasks are given up.
    a.forget();
    b = Task<>();
    EXPECT_EQ(log.messages, (std::vector<std::string>{"forgotten", "destroyed"}));
}

TEST_F(Unobserved, ObservedOrCanceledFailuresAreNotReported) {
    {
        Task<> observed = failOnScheduler(scheduler, "seen");
        Task<> canceled = cancelOnScheduler(scheduler);
        scheduler.tick(0.1, 0.1);
        // Reading the failure through result() counts as observing it, so the destructor at the
        // end of the block has nothing to report.
        EXPECT_THROW(observed.result(), std::runtime_error);
    }
    EXPECT_TRUE(log.messages.empty());
}

// The scheduler is not used in the body: its place in the parameter list alone ties the task to
// it. The unreached co_return again makes this a coroutine.
Task<> failAtOnce(Scheduler&, std::string message) {
    throw std::runtime_error(message);
    co_return;
}

TEST_F(Unobserved, SchedulerParameterTiesTheTaskFromTheStart) {
    failAtOnce(scheduler, "before any wait").forget();
    EXPECT_EQ(log.messages, (std::vector<std::string>{"before any wait"}));
}

TEST_F(Unobserved, TaskTiedByAwaitingTheSchedulerUsesItsHandler) {
    TaskCompletionSource<> tcs;
    failAfterAwaiting(tcs, &scheduler, "late").forget();
    // Resumes the coroutine inside this call as far as its frame wait, and the tick below then
    // makes it throw.
    tcs.trySetResult();
    scheduler.tick(0.1, 0.1);
    EXPECT_EQ(log.messages, (std::vector<std::string>{"late"}));
}

// Takes the child by value, so the parent's frame owns it for as long as it waits.
Task<> parentOfUntiedChild(Scheduler&, Task<> child) {
    co_await std::move(child);
}

TEST_F(Unobserved, FailureRethrownUpAnAwaitChainIsReportedOnceAtItsEnd) {
    // The child knows no scheduler; the parent does, observes the child's failure and fails with it.
    TaskCompletionSource<> tcs;
    // The source is passed as a parameter because the closure is destroyed after this statement
    // while the coroutine is still suspended.
    Task<> child = [](TaskCompletionSource<> source) -> Task<> {
        co_await source.task();
        throw std::runtime_error("child failed");
    }(tcs);
    parentOfUntiedChild(scheduler, std::move(child)).forget();
    // No tick is needed. Setting the result resumes the child, its exception resumes the parent,
    // and the parent fails with it, all within this call. Two tasks failed, but the child's
    // failure was observed by the await, which leaves one message.
    tcs.trySetResult();
    EXPECT_EQ(log.messages, (std::vector<std::string>{"child failed"}));
}

TEST(UnobservedWithoutScheduler, GoesToStderr) {
    ::testing::internal::CaptureStderr();
    // This task has neither a scheduler parameter nor a wait on one, so there is no handler to ask
    // and the message is written while stderr is being captured.
    throwNow("nobody listens").forget();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("nobody listens"), std::string::npos);
}

TEST(UnobservedWithoutScheduler, DefaultSchedulerHandlerWritesToStderr) {
    Scheduler s;
    ::testing::internal::CaptureStderr();
    { Task<> t = failOnScheduler(s, "default handler"); }
    // Here the task does have a scheduler, but no handler was set on it, so its default one does
    // the writing.
    s.tick(0.1, 0.1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("default handler"), std::string::npos);
}

} // namespace
} // namespace engine::tasks
