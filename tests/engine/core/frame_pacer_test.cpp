#include "engine/core/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::core::FramePacer;

/// Runs `frames` frames whose work takes `work(i)` seconds on a simulated clock, sleeping as the pacer says.
/// Returns the time each frame was presented.
template <class Work> std::vector<double> run(FramePacer& pacer, int frames, Work work) {
    std::vector<double> presented;
    double clock = 0.0;
    for (int i = 0; i < frames; ++i) {
        clock += work(i);
        presented.push_back(clock);
        clock += pacer.frameDone(clock);
    }
    return presented;
}

TEST(FramePacer, PacesToTheDisplayRateOrSixtyWhenUnknownAndNeverAboveTheCap) {
    struct Case {
        int display, cap, expected;
    };
    for (const Case c : {Case{0, 0, 60}, Case{-1, 0, 60}, Case{144, 0, 144}, Case{144, 60, 60}, Case{30, 60, 30}}) {
        const FramePacer pacer(c.display, c.cap);
        EXPECT_EQ(pacer.rateHz(), c.expected) << c.display << " Hz display, cap " << c.cap;
        EXPECT_DOUBLE_EQ(pacer.period(), 1.0 / c.expected);
    }
}

TEST(FramePacer, QuickFramesComeOnePeriodApart) {
    FramePacer pacer(60);
    const auto presented = run(pacer, 121, [](int) { return 0.001; });
    // After the first frame starts the schedule, a second of frames takes a second, not a few milliseconds.
    EXPECT_NEAR(presented.back() - presented[1], 119.0 / 60.0, 1.0 / 60.0);
    for (std::size_t i = 2; i < presented.size(); ++i)
        EXPECT_NEAR(presented[i] - presented[i - 1], 1.0 / 60.0, 1e-9) << "frame " << i;
}

TEST(FramePacer, FramesThatAlreadyTakeAPeriodAreNotSlowedFurther) {
    FramePacer pacer(60);
    double slept = 0.0;
    double clock = 0.0;
    for (int i = 0; i < 120; ++i) {
        clock += 1.0 / 60.0; // presenting waited for the display
        const double wait = pacer.frameDone(clock);
        slept += wait;
        clock += wait;
    }
    EXPECT_LT(slept, 1e-6);
}

TEST(FramePacer, AfterAStallTheScheduleStartsAgainInsteadOfRushing) {
    FramePacer pacer(60);
    const auto presented = run(pacer, 40, [](int i) { return i == 20 ? 0.5 : 0.001; });
    for (std::size_t i = 22; i < presented.size(); ++i)
        EXPECT_NEAR(presented[i] - presented[i - 1], 1.0 / 60.0, 1e-9) << "frame " << i;
}

} // namespace
