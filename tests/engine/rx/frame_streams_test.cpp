/*
 * Checks streams driven by tick(), which takes the game time and the real time of a frame. No
 * clock runs by itself, so a test controls when a timer or interval fires by counting ticks.
 * Timers fire once and complete, intervals repeat with a running number, and both follow the clock
 * chosen by TimeKind. Further tests dispose and subscribe from inside callbacks, keep
 * subscriptions beyond the life of the streams, and count allocations in steady running.
 */
#include "engine/rx/frame_streams.h"

#include "allocation_counter.h"

#include <gtest/gtest.h>
#include "param_names.h"

#include <string>
#include <vector>

namespace engine::rx {
namespace {

constexpr double kStep = 0.25; // exact in binary, so expected tick counts are exact

// Ticks `n` steps of kStep real time at `timeScale`.
void run(FrameStreams& f, int n, double timeScale = 1.0) {
    for (int i = 0; i < n; ++i)
        f.tick(kStep * timeScale, kStep);
}

TEST(FrameStreams, EveryUpdateCarriesTheFrameIndex) {
    FrameStreams f;
    run(f, 2);
    std::vector<long long> frames;
    Disposable d = f.everyUpdate().subscribe([&](const long long& n) { frames.push_back(n); });
    run(f, 3, 0.0); // paused game time still has frames
    // Frames 0 and 1 ran before the subscription and are not replayed; the numbering goes on from
    // 2.
    EXPECT_EQ(frames, (std::vector<long long>{2, 3, 4}));
    EXPECT_EQ(f.frameCount(), 5);
}

struct TimerCase {
    TimeKind kind;
    double timeScale;
    int ticksUntilFire; // -1: never within 20 ticks
};

void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << (c.kind == TimeKind::Scaled ? "scaled" : "unscaled") << " time scale " << c.timeScale;
}

class TimerByClock : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerByClock, FiresOnceThenCompletes) {
    const TimerCase c = GetParam();
    FrameStreams f;
    int fired = 0, firedAtTick = -1;
    bool completed = false;
    Disposable d = f.timer(1.0, c.kind).subscribe([&](const Unit&) { ++fired; }, [&] { completed = true; });
    for (int tick = 1; tick <= 20; ++tick) {
        run(f, 1, c.timeScale);
        // Keeps the first tick, as `fired` stays 1 on the ticks that follow.
        if (fired == 1 && firedAtTick < 0)
            firedAtTick = tick;
    }
    EXPECT_EQ(firedAtTick, c.ticksUntilFire);
    EXPECT_EQ(fired, c.ticksUntilFire < 0 ? 0 : 1);
    EXPECT_EQ(completed, c.ticksUntilFire >= 0);
}

// On the scaled clock the timer needs 1 / (0.25 * scale) ticks, so half speed takes 8, double
// speed takes 2 and scale 0 never gets there. The unscaled clock needs 4 whatever the scale.
INSTANTIATE_TEST_SUITE_P(ScaledAndUnscaled, TimerByClock,
                         ::testing::Values(TimerCase{TimeKind::Scaled, 1.0, 4}, TimerCase{TimeKind::Scaled, 0.5, 8},
                                           TimerCase{TimeKind::Scaled, 0.0, -1}, TimerCase{TimeKind::Scaled, 2.0, 2},
                                           TimerCase{TimeKind::Unscaled, 0.0, 4},
                                           TimerCase{TimeKind::Unscaled, 0.5, 4}), test_names::Printed{});

TEST(FrameStreams, ZeroTimerFiresOnTheNextTick) {
    FrameStreams f;
    bool fired = false;
    Disposable d = f.timer(0.0).subscribe([&](const Unit&) { fired = true; });
    // Even a delay of zero delivers nothing from inside subscribe().
    EXPECT_FALSE(fired);
    run(f, 1);
    EXPECT_TRUE(fired);
}

TEST(FrameStreams, IntervalCarriesTheRemainderOver) {
    FrameStreams f;
    std::vector<std::pair<int, long long>> fires; // (tick, value)
    int tick = 0;
    Disposable d =
        f.interval(1.0, TimeKind::Unscaled).subscribe([&](const long long& n) { fires.emplace_back(tick, n); });
    // 0.75 s steps: each fire belongs to the first tick that reaches the next whole second (a clock restarting at
    // each fire would only fire every second tick), and a 3.25 s hitch fires once per whole period in it.
    for (tick = 1; tick <= 9; ++tick)
        f.tick(0.0, 0.75);
    tick = 10;
    f.tick(0.0, 3.25); // 10.0 s
    // Time stands at 6.75 s after tick 9 with six values out, so reaching 10.0 s passes 7, 8, 9
    // and 10 s: four fires in one tick.
    EXPECT_EQ(fires, (std::vector<std::pair<int, long long>>{
                         {2, 0}, {3, 1}, {4, 2}, {6, 3}, {7, 4}, {8, 5}, {10, 6}, {10, 7}, {10, 8}, {10, 9}}));
}

TEST(FrameStreams, ScaledIntervalFreezesWithTheGame) {
    FrameStreams f;
    int scaled = 0, unscaled = 0;
    Disposable a = f.interval(0.5, TimeKind::Scaled).subscribe([&](const long long&) { ++scaled; });
    Disposable b = f.interval(0.5, TimeKind::Unscaled).subscribe([&](const long long&) { ++unscaled; });
    run(f, 4);
    run(f, 4, 0.0);
    // Four running ticks make 1 s, two periods on both clocks; the four paused ones advance the
    // unscaled clock alone.
    EXPECT_EQ(scaled, 2);
    EXPECT_EQ(unscaled, 4);
}

TEST(FrameStreams, DisposeDuringFireStopsWithoutCompleting) {
    FrameStreams f;
    std::vector<std::string> log;
    // Declared ahead of the subscriptions so that the callbacks can capture them by reference and
    // dispose their own stream while it fires.
    Disposable t, i;
    t = f.timer(0.25).subscribe(
        [&](const Unit&) {
            log.push_back("timer");
            t.dispose();
        },
        [&] { log.push_back("timer done"); });
    i = f.interval(0.25, TimeKind::Scaled).subscribe([&](const long long& n) {
        log.push_back("interval " + std::to_string(n));
        if (n == 1)
            i.dispose();
    });
    f.tick(1.0, 1.0); // four periods in one tick, but the interval stops after its second
    run(f, 4);
    // Disposing inside the timer's callback suppresses its completion, so "timer done" is missing,
    // and the four later ticks add nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "interval 0", "interval 1"}));
}

TEST(FrameStreams, TimerSubscribedDuringATickStartsOnTheNextOne) {
    FrameStreams f;
    Disposable inner;
    int fired = 0;
    Disposable outer =
        f.timer(0.25).subscribe([&](const Unit&) { inner = f.timer(0.25).subscribe([&](const Unit&) { ++fired; }); });
    run(f, 1); // outer fires, inner is created
    // The new timer must not consume the tick that created it, although its delay is no longer
    // than that tick.
    EXPECT_EQ(fired, 0);
    run(f, 1);
    EXPECT_EQ(fired, 1);
}

TEST(FrameStreams, SubscriptionsOutliveTheStreams) {
    Disposable d;
    Observable<Unit> timer;
    {
        FrameStreams f;
        timer = f.timer(1.0);
        d = timer.subscribe([](const Unit&) {});
    }
    d.dispose();
    // With the streams gone nothing could drive a new subscription, so it comes back already
    // disposed.
    EXPECT_TRUE(timer.subscribe([](const Unit&) {}).isDisposed());
}

TEST(FrameStreams, SteadyTicksAllocateNothing) {
    FrameStreams f;
    long long sum = 0;
    Disposable a = f.everyUpdate().subscribe([&](const long long& n) { sum += n; });
    Disposable b = f.interval(0.5, TimeKind::Scaled).subscribe([&](const long long& n) { sum += n; });
    // 1000 s lie far beyond the 50.5 s simulated, so this timer is pending throughout and never
    // fires.
    Disposable c = f.timer(1000.0).subscribe([&](const Unit&) { ++sum; });
    // Warm-up: 0.5 s lets the interval fire once, so that allocations made on first use fall
    // before the first reading.
    run(f, 2);
    const auto before = engine::testing::allocationCount();
    run(f, 200);
    const auto after = engine::testing::allocationCount();
    EXPECT_EQ(after, before);
    // Guards against a pass in which no callback ran at all.
    EXPECT_GT(sum, 0);
}

} // namespace
} // namespace engine::rx
