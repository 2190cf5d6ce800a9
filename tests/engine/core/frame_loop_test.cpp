/*
 * Feeds FrameLoop made-up frame durations instead of a real clock, so the expected step counts,
 * clocks and render calls are fixed numbers. advance() turns uneven real time into fixed steps and
 * carries the remainder into the next call, while runSteps() runs an exact count. Both move the
 * same Time, and its frame count has already gone up when the step callback sees it, so the first
 * step reads 1.
 */
#include "engine/core/frame_loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace engine::core {
namespace {

constexpr double kDt = Time::fixedDeltaTime;

TEST(FrameLoopTest, StepsAdvanceTimeWithTimeScale) {
    FrameLoop loop;
    std::vector<std::uint64_t> seen;
    loop.setStepCallback([&](const Time& t) { seen.push_back(t.frameCount); });

    EXPECT_EQ(loop.runSteps(60), 60);
    EXPECT_EQ(seen.size(), 60u);
    EXPECT_EQ(seen.front(), 1u);
    EXPECT_EQ(seen.back(), 60u);
    EXPECT_NEAR(loop.time().time, 1.0, 1e-9);
    EXPECT_NEAR(loop.time().unscaledTime, 1.0, 1e-12);

    // Sixty more steps at half scale add 0.5 to the scaled clock but a whole second to the
    // unscaled one.
    loop.setTimeScale(0.5);
    loop.runSteps(60);
    EXPECT_DOUBLE_EQ(loop.time().deltaTime, kDt * 0.5);
    EXPECT_DOUBLE_EQ(loop.time().unscaledDeltaTime, kDt);
    EXPECT_NEAR(loop.time().time, 1.5, 1e-9);
    EXPECT_NEAR(loop.time().unscaledTime, 2.0, 1e-12);

    loop.setTimeScale(-3.0); // clamped: behaves as a freeze
    EXPECT_EQ(loop.time().timeScale, 0.0);
    const double frozen = loop.time().time;
    loop.runSteps(30);
    EXPECT_EQ(loop.time().time, frozen);
    EXPECT_EQ(loop.time().deltaTime, 0.0);
    EXPECT_EQ(loop.time().frameCount, 150u);
    EXPECT_NEAR(loop.time().unscaledTime, 2.5, 1e-12);
}

// The comparison has no tolerance: the same calls in the same order must give equal doubles,
// whatever rounding happens on the way.
TEST(FrameLoopTest, SameStepsGiveIdenticalTime) {
    const auto run = [] {
        FrameLoop loop;
        loop.runSteps(37);
        loop.setTimeScale(1.7);
        loop.advance(0.25);
        loop.runSteps(11);
        return loop.time();
    };
    const Time a = run();
    const Time b = run();
    EXPECT_EQ(a.frameCount, b.frameCount);
    EXPECT_EQ(a.time, b.time);
    EXPECT_EQ(a.unscaledTime, b.unscaledTime);
    EXPECT_EQ(a.deltaTime, b.deltaTime);
}

struct AdvanceCase {
    const char* label;
    std::vector<double> frames;    // real seconds passed to each advance()
    std::vector<int> stepsPerCall; // expected steps run by each call
    double finalAlpha;             // alpha given to the last render
};

void PrintTo(const AdvanceCase& c, std::ostream* os) {
    *os << c.label;
}

class FrameLoopAdvanceTest : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(FrameLoopAdvanceTest, AccumulatesUnevenRealTime) {
    const AdvanceCase& c = GetParam();
    FrameLoop loop;
    int renders = 0;
    // Starts outside the range 0 to 1, so a render callback that never ran cannot pass for an
    // alpha of 0.
    double alpha = -1.0;
    loop.setRenderCallback([&](double a) {
        ++renders;
        alpha = a;
    });
    std::vector<int> steps;
    for (double f : c.frames)
        steps.push_back(loop.advance(f));

    EXPECT_EQ(steps, c.stepsPerCall);
    // A call renders once even when it had too little time for a step.
    EXPECT_EQ(renders, static_cast<int>(c.frames.size()));
    EXPECT_NEAR(alpha, c.finalAlpha, 1e-6);
    EXPECT_LT(loop.accumulator(), kDt);
    int total = 0;
    for (int s : steps)
        total += s;
    EXPECT_EQ(loop.time().frameCount, static_cast<std::uint64_t>(total));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameLoopAdvanceTest,
    ::testing::Values(AdvanceCase{"exactStep", {kDt, kDt}, {1, 1}, 0.0},
                      AdvanceCase{"halfSteps", {kDt / 2, kDt / 2, kDt / 2}, {0, 1, 0}, 0.5},
                      AdvanceCase{"thirdsAddUpExactly", {1.0 / 180, 1.0 / 180, 1.0 / 180}, {0, 0, 1}, 0.0},
                      AdvanceCase{"uneven", {0.010, 0.010, 0.030, 0.001}, {0, 1, 2, 0}, 0.06},
                      AdvanceCase{"rate144HzTwelveFramesMakeFiveSteps",
                                  std::vector<double>(12, 1.0 / 144),
                                  {0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1},
                                  0.0},
                      AdvanceCase{"slowFrames", {0.05, 0.05}, {3, 3}, 0.0},
                      AdvanceCase{"ignoresNegativeAndZero", {-1.0, 0.0, kDt * 1.25}, {0, 0, 1}, 0.25}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FrameLoopTest, LongStallIsClampedAndBacklogDropped) {
    FrameLoop loop;
    EXPECT_EQ(loop.advance(2.0 + kDt * 0.5), FrameLoop::kDefaultMaxStepsPerAdvance);
    EXPECT_NEAR(loop.accumulator(), kDt * 0.5, 1e-9); // only the fraction of a step is kept
    EXPECT_EQ(loop.advance(0.0), 0);
    EXPECT_EQ(loop.advance(kDt * 0.5), 1);

    FrameLoop tight(3);
    EXPECT_EQ(tight.advance(kDt * 3), 3); // exactly at the limit nothing is dropped
    // Ten steps are due, three run and seven are dropped, so the total becomes 6 and not 13.
    EXPECT_EQ(tight.advance(kDt * 10), 3);
    EXPECT_EQ(tight.time().frameCount, 6u);
    EXPECT_THROW(FrameLoop(0), std::invalid_argument);
}

TEST(FrameLoopTest, QuitStopsStepsAndRendering) {
    FrameLoop loop;
    int renders = 0;
    loop.setRenderCallback([&](double) { ++renders; });
    loop.setStepCallback([&](const Time& t) {
        if (t.frameCount == 2)
            loop.requestQuit();
    });
    // Five steps are due, but the request made inside the second one ends the call there and skips
    // its render.
    EXPECT_EQ(loop.advance(kDt * 5), 2);
    EXPECT_TRUE(loop.quitRequested());
    EXPECT_EQ(renders, 0);
    EXPECT_EQ(loop.advance(kDt), 0);
    EXPECT_EQ(loop.runSteps(4, true), 0);
    EXPECT_EQ(loop.time().frameCount, 2u);
}

TEST(FrameLoopTest, HeadlessRunsRenderOnlyAfterLastStep) {
    FrameLoop loop;
    std::vector<std::uint64_t> renderedAt;
    loop.setRenderCallback([&](double) { renderedAt.push_back(loop.time().frameCount); });
    loop.runSteps(5);
    loop.runSteps(20, true); // far more than the per-advance clamp: headless runs are exact
    // The first run renders nothing because it did not ask to, so the single render comes after 5
    // + 20 steps.
    EXPECT_THAT(renderedAt, ::testing::ElementsAre(25u));
    EXPECT_EQ(loop.accumulator(), 0.0);
}

} // namespace
} // namespace engine::core
