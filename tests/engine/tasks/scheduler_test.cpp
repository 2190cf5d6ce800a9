/*
 * Drives a Scheduler by hand through tick(), which takes the scaled and the unscaled time step,
 * and checks which coroutines resume, on which tick and in which order. The helper coroutines run
 * as soon as they are called and stop at their first wait, so a test can inspect the state before
 * any tick. As they get past a wait they append to a log shared with the test, and the log
 * therefore records the resume order. Scheduler and log are held by reference and have to outlive
 * the waits.
 */
#include "engine/tasks/scheduler.h"

#include "allocation_counter.h"
#include "task_helpers.h"

#include <gtest/gtest.h>
#include "param_names.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::tasks {
namespace {

using testing::FrameProbe;
using Log = std::vector<std::string>;

// The name is taken by value so that it lives in the coroutine frame across the wait; a reference
// to the caller's temporary string would dangle by then.
Task<> delayed(Scheduler& s, Log& log, std::string name, double seconds, TimeKind kind = TimeKind::Scaled) {
    co_await s.delay(seconds, kind);
    log.push_back(name);
}

// Each pass begins a new wait, so a count of 2 logs "b1" and "b2" one tick apart.
Task<> frames(Scheduler& s, Log& log, std::string name, int count) {
    for (int i = 1; i <= count; ++i) {
        co_await s.nextFrame();
        log.push_back(name + std::to_string(i));
    }
}

TEST(Scheduler, ResumesInTheOrderWaitsBegan) {
    Scheduler s;
    Log log;
    Task<> a = delayed(s, log, "a", 0.5);
    Task<> b = frames(s, log, "b", 2);
    Task<> c = delayed(s, log, "c", 0.0);
    Task<> d = delayed(s, log, "d", 0.25);
    // After 0.25 s the delays of 0.0 and 0.25 are due and b's frame wait ends, while a still has
    // 0.25 s to go. The log follows the order in which the waits began, not their lengths.
    s.tick(0.25, 0.25);
    // b re-waits during the tick, so b2 waits for the next one even though it is queued after d
    EXPECT_EQ(log, (Log{"b1", "c", "d"}));
    // The steps add up to exactly 0.5, so a is due now. It comes before b2 because b began its
    // second wait only during the previous tick.
    s.tick(0.25, 0.25);
    EXPECT_EQ(log, (Log{"b1", "c", "d", "a", "b2"}));
    EXPECT_EQ(s.waitingCount(), 0u);
}

TEST(Scheduler, NothingResumesBeforeTheFirstTick) {
    Scheduler s;
    Log log;
    Task<> a = delayed(s, log, "a", 0.0);
    Task<> b = frames(s, log, "b", 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(s.waitingCount(), 2u);
}

struct DelayCase {
    TimeKind kind;
    double timeScale;
    int ticksUntilDone; // -1: not within 20 ticks
};

void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << (c.kind == TimeKind::Scaled ? "scaled" : "unscaled") << " time scale " << c.timeScale;
}

class DelayByClock : public ::testing::TestWithParam<DelayCase> {};

// With a 1.0 s delay and 0.1 s real steps, time scale 2 moves the scaled clock 0.2 s a tick and
// needs 5 ticks, and time scale 0.5 needs 20, the last tick the loop runs. Unscaled cases take 10
// ticks whatever the time scale is.
TEST_P(DelayByClock, CompletesAfterItsClockAdvancedEnough) {
    const DelayCase c = GetParam();
    Scheduler s;
    Log log;
    Task<> t = delayed(s, log, "done", 1.0, c.kind);
    int doneAt = -1;
    for (int tick = 1; tick <= 20 && doneAt < 0; ++tick) {
        s.tick(0.1 * c.timeScale, 0.1); // ten 0.1 s steps do not sum to exactly 1.0
        if (t.isDone())
            doneAt = tick;
    }
    EXPECT_EQ(doneAt, c.ticksUntilDone);
}

INSTANTIATE_TEST_SUITE_P(ScaledAndUnscaled, DelayByClock,
                         ::testing::Values(DelayCase{TimeKind::Scaled, 1.0, 10}, DelayCase{TimeKind::Scaled, 2.0, 5},
                                           DelayCase{TimeKind::Scaled, 0.5, 20}, DelayCase{TimeKind::Scaled, 0.0, -1},
                                           DelayCase{TimeKind::Unscaled, 0.0, 10},
                                           DelayCase{TimeKind::Unscaled, 3.0, 10}), test_names::Printed{});

Task<> until(Scheduler& s, Log& log, std::function<bool()> pred, bool useWhile) {
    try {
        if (useWhile) {
            co_await s.waitWhile(std::move(pred));
        } else {
            co_await s.waitUntil(std::move(pred));
        }
        log.push_back("done");
    } catch (const std::runtime_error& e) {
        log.push_back(e.what());
    }
}

TEST(Scheduler, WaitUntilChecksOncePerTickStartingWithTheNext) {
    Scheduler s;
    Log log;
    // Counts predicate calls: the comma expression below increments it and then yields ready.
    int checks = 0;
    bool ready = true; // already true: still waits for a tick
    Task<> t = until(
        s, log, [&] { return ++checks, ready; }, false);
    EXPECT_EQ(checks, 0);
    ready = false;
    s.tick(0.1, 0.1);
    s.tick(0.1, 0.1);
    EXPECT_EQ(checks, 2);
    ready = true;
    s.tick(0.1, 0.1);
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(log, (Log{"done"}));
}

TEST(Scheduler, WaitWhileEndsWhenThePredicateTurnsFalse) {
    Scheduler s;
    Log log;
    bool loading = true;
    Task<> t = until(
        s, log, [&] { return loading; }, true);
    s.tick(0.1, 0.1);
    EXPECT_TRUE(log.empty());
    loading = false;
    s.tick(0.1, 0.1);
    EXPECT_EQ(log, (Log{"done"}));
}

TEST(Scheduler, PredicateExceptionIsThrownIntoTheWaitingTask) {
    Scheduler s;
    Log log;
    Task<> t = until(
        s, log, []() -> bool { throw std::runtime_error("bad predicate"); }, false);
    // The exception surfaces at the co_await inside until(), which logs it. If it escaped from
    // tick() instead, the test would fail on this line.
    s.tick(0.1, 0.1);
    EXPECT_EQ(log, (Log{"bad predicate"}));
}

Task<> cancellable(Scheduler& s, Log& log, CancellationToken ct) {
    try {
        co_await s.delay(10.0, TimeKind::Scaled, ct);
        log.push_back("finished");
    } catch (const OperationCanceledException&) {
        log.push_back("canceled");
    }
}

TEST(Scheduler, CancellationMidDelayResumesOnTheNextTick) {
    Scheduler s;
    Log log;
    CancellationTokenSource cts;
    Task<> t = cancellable(s, log, cts.token());
    s.tick(1.0, 1.0);
    cts.cancel();
    EXPECT_TRUE(log.empty()); // not inside cancel()
    // A zero step is enough: 9 s of the delay remain, so nothing but the cancellation can end the
    // wait here.
    s.tick(0.0, 0.0);
    EXPECT_EQ(log, (Log{"canceled"}));
    EXPECT_EQ(s.waitingCount(), 0u);
}

TEST(Scheduler, AlreadyCanceledTokenThrowsAtOnce) {
    Scheduler s;
    Log log;
    CancellationTokenSource cts;
    cts.cancel();
    // The co_await throws before a wait is registered, so the log is filled without a tick and the
    // waiting count stays at 0.
    Task<> t = cancellable(s, log, cts.token());
    EXPECT_EQ(log, (Log{"canceled"}));
    EXPECT_EQ(s.waitingCount(), 0u);
}

TEST(Scheduler, UncaughtCancellationCancelsTheTask) {
    Scheduler s;
    CancellationTokenSource cts;
    // Scheduler and token are parameters rather than captures because parameters are kept in the
    // coroutine frame, whereas captures would live in the closure, which is gone after this
    // statement.
    Task<> t = [](Scheduler& sch, CancellationToken ct) -> Task<> { co_await sch.nextFrame(ct); }(s, cts.token());
    cts.cancel();
    s.tick(0.1, 0.1);
    EXPECT_TRUE(t.isCanceled());
}

Task<> stubborn(Scheduler& s, Log& log, FrameProbe) {
    try {
        co_await s.delay(100.0);
    } catch (const OperationCanceledException&) {
        log.push_back("canceled");
    }
    try {
        co_await s.nextFrame(); // waits begun during shutdown fail at once
    } catch (const OperationCanceledException&) {
        log.push_back("canceled again");
    }
}

TEST(Scheduler, DestructionCancelsEveryWaitAndFreesDetachedFrames) {
    // Both variables are declared outside the block because destroying the scheduler resumes the
    // coroutine, which still writes to them.
    Log log;
    bool freed = false;
    {
        Scheduler s;
        // After forget() no task object owns the frame, so it is freed when the coroutine runs to
        // its end.
        stubborn(s, log, FrameProbe(freed)).forget();
    }
    EXPECT_EQ(log, (Log{"canceled", "canceled again"}));
    EXPECT_TRUE(freed);
}

// Has no exit of its own and mixes both kinds of wait. The counter is shared by the callers, so
// the delay follows each third frame counted over all loops together.
Task<> loop(Scheduler& s, long long& frames, int& delays) {
    for (;;) {
        co_await s.nextFrame();
        ++frames;
        if (frames % 3 == 0) {
            co_await s.delay(0.0, TimeKind::Unscaled);
            ++delays;
        }
    }
}

TEST(Scheduler, SteadyTicksAllocateNothing) {
    Scheduler s;
    long long frames = 0;
    int delays = 0;
    Task<> a = loop(s, frames, delays);
    Task<> b = loop(s, frames, delays);
    // Left out of the measurement, so allocations made while the first waits settle in are not
    // counted.
    s.tick(0.1, 0.1);
    const auto before = engine::testing::allocationCount();
    for (int i = 0; i < 300; ++i)
        s.tick(0.1, 0.1);
    const auto after = engine::testing::allocationCount();
    EXPECT_EQ(after, before);
    // Guards against a hollow pass. The first tick raises frames only to 2, so the delays counted
    // here all began inside the measured ticks.
    EXPECT_GT(delays, 0);
}

} // namespace
} // namespace engine::tasks
