// Ease curves and the tween manager: timing on both clocks, delays, loops, completion, kills and callbacks that
// change the set of tweens while it is being advanced.
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::tween::Ease;
using engine::tween::evaluate;
using engine::tween::LoopType;
using engine::tween::TimeKind;
using engine::tween::Tween;
using engine::tween::TweenManager;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Runs over the enumerators from 0 up to InOutBounce; a curve added after that one would not
    // be covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(evaluate(ease, 0.0f), 0.0f, 1e-5f) << i;
        EXPECT_NEAR(evaluate(ease, 1.0f), 1.0f, 1e-5f) << i;
        EXPECT_NEAR(evaluate(ease, 2.0f), 1.0f, 1e-5f) << "clamped " << i;
    }
}

// The match is case-sensitive, and a name that is unknown or empty gives nullopt rather than a
// default curve.
TEST(Ease, CurvesAreFoundByTheirExactName) {
    EXPECT_EQ(engine::tween::easeFromName("Linear"), Ease::Linear);
    EXPECT_EQ(engine::tween::easeFromName("OutBack"), Ease::OutBack);
    EXPECT_EQ(engine::tween::easeFromName("InOutBounce"), Ease::InOutBounce);
    EXPECT_EQ(engine::tween::easeFromName("outBack"), std::nullopt);
    EXPECT_EQ(engine::tween::easeFromName(""), std::nullopt);
}

TEST(Ease, MidpointsHaveTheirCurvesShape) {
    struct Case {
        Ease ease;
        float at;
        float want;
    };
    // The values follow from the usual formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125,
    // InCubic at 0.5 is 0.5 cubed = 0.125, and OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutSine, 0.5f, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(evaluate(c.ease, c.at), c.want, 1e-4f) << static_cast<int>(c.ease);
    EXPECT_LT(evaluate(Ease::InBack, 0.2f), 0.0f);  // pulls back first
    EXPECT_GT(evaluate(Ease::OutBack, 0.8f), 1.0f); // overshoots before settling
}

TEST(TweenManager, ScaledTweenStopsWithTimeScaleUnscaledKeepsGoing) {
    TweenManager tweens(Ease::Linear);
    // Starts at a value outside the tween's range, so the test can tell that the setter was called
    // even when no scaled time has passed.
    float scaled = -1.0f;
    float real = -1.0f;
    tweens.to(0.0f, 10.0f, 1.0f, [&](float v) { scaled = v; });
    tweens.to(0.0f, 10.0f, 1.0f, [&](float v) { real = v; }).setTimeKind(TimeKind::Unscaled);
    tweens.tick(0.0, 0.25); // the game is paused
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(real, 2.5f);
    // Scaled time is now 0.5 of 1.0 s, giving 5; real time is 0.25 + 0.5 = 0.75 s, giving 7.5.
    tweens.tick(0.5, 0.5);
    EXPECT_FLOAT_EQ(scaled, 5.0f);
    EXPECT_FLOAT_EQ(real, 7.5f);
}

TEST(TweenManager, DelayHoldsThenTheRestOfTheTickCounts) {
    TweenManager tweens(Ease::Linear);
    std::vector<float> seen;
    bool done = false;
    tweens.to(0.0f, 1.0f, 1.0f, [&](float v) { seen.push_back(v); }).setDelay(0.5f).onComplete([&] { done = true; });
    tweens.tick(0.4, 0.4);
    // During the delay the setter is not called at all, not even with the start value.
    EXPECT_TRUE(seen.empty());
    // 0.4 + 0.35 = 0.75 s have passed, of which the delay takes 0.5. The remaining 0.25 s already
    // advance the tween in this tick and are not lost.
    tweens.tick(0.35, 0.35); // 0.25 s past the delay
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen.back(), 0.25f, 1e-5f);
    tweens.tick(2.0, 2.0);
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_TRUE(done);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST(TweenManager, ZeroDurationEndsOnTheFirstTick) {
    TweenManager tweens;
    float v = 0.0f;
    auto t = tweens.to(3.0f, 7.0f, 0.0f, [&](float x) { v = x; });
    // Even a duration of 0 does not finish inside to(): the end value is applied by the next tick,
    // and a tick of zero length will do.
    EXPECT_TRUE(t.isActive());
    tweens.tick(0.0, 0.0);
    EXPECT_FLOAT_EQ(v, 7.0f);
    EXPECT_FALSE(t.isActive());
}

TEST(TweenManager, YoyoLoopsGoBackAndForth) {
    TweenManager tweens(Ease::Linear);
    float v = 0.0f;
    int completions = 0;
    tweens.to(0.0f, 1.0f, 1.0f, [&](float x) { v = x; }).setLoops(3, LoopType::Yoyo).onComplete([&] { ++completions; });
    // One whole play uses 1.0 s, and 0.25 s of the second, which runs from 1 back to 0, gives
    // 0.75.
    tweens.tick(1.25, 1.25); // second play, going back
    EXPECT_NEAR(v, 0.75f, 1e-5f);
    tweens.tick(1.0, 1.0); // third play, forwards again
    EXPECT_NEAR(v, 0.25f, 1e-5f);
    // Far more than the 0.75 s that remain. The third play runs forwards, so the tween ends at 1,
    // and completion is reported once for all the loops together.
    tweens.tick(5.0, 5.0);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST(TweenManager, CompleteJumpsToTheEndKillDoesNot) {
    TweenManager tweens(Ease::Linear);
    float a = 0.0f;
    float b = 0.0f;
    int doneA = 0;
    int doneB = 0;
    auto ta = tweens.to(0.0f, 4.0f, 1.0f, [&](float v) { a = v; }).onComplete([&] { ++doneA; });
    auto tb = tweens.to(0.0f, 4.0f, 1.0f, [&](float v) { b = v; }).onComplete([&] { ++doneB; });
    tweens.tick(0.25, 0.25);
    // Completing applies the end value 4 and runs onComplete. Killing leaves b where the last tick
    // put it, at 0.25 * 4 = 1, and runs nothing.
    ta.complete();
    tb.kill();
    EXPECT_FLOAT_EQ(a, 4.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(doneB, 0);
    ta.complete(); // stale handles do nothing
    // Even with true passed, a handle whose tween is gone has no effect, so doneB stays 0.
    tb.kill(true);
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(doneB, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST(TweenManager, KillByIdTouchesOnlyThatId) {
    TweenManager tweens;
    // Used only for their addresses, which serve as ids; the values do not matter.
    int x = 0;
    int y = 0;
    tweens.to(0, 1, 1, [](float) {}).setId(&x);
    tweens.to(0, 1, 1, [](float) {}).setId(&x);
    tweens.to(0, 1, 1, [](float) {}).setId(&y);
    EXPECT_EQ(tweens.killById(&x), 2);
    EXPECT_FALSE(tweens.isTweening(&x));
    EXPECT_TRUE(tweens.isTweening(&y));
    EXPECT_EQ(tweens.activeCount(), 1u);
}

TEST(TweenManager, CallbacksMayKillThemselvesAndStartTweensThatWaitForTheNextTick) {
    TweenManager tweens(Ease::Linear);
    // Declared before the tween is made so that the callback can capture the handle by reference
    // and find it filled in when it runs.
    Tween self;
    std::vector<float> second;
    self = tweens.to(0.0f, 1.0f, 1.0f, [&](float) {
        // The kill also keeps this callback from running on the second tick, so exactly one new
        // tween is started.
        self.kill();
        tweens.to(0.0f, 1.0f, 1.0f, [&](float v) { second.push_back(v); });
    });
    tweens.tick(0.5, 0.5);
    EXPECT_FALSE(self.isActive());
    EXPECT_TRUE(second.empty()); // created during the tick
    // The new tween gets its first step here, 0.5 of 1.0 s.
    tweens.tick(0.5, 0.5);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NEAR(second[0], 0.5f, 1e-5f);
    // The freed slot is reused, and the old handle does not reach the new tween.
    auto third = tweens.to(0.0f, 1.0f, 1.0f, [](float) {});
    // The handle now refers to a tween that no longer exists; killing through it must not hit
    // whatever took over its slot.
    self.kill();
    EXPECT_TRUE(third.isActive());
}

TEST(TweenManager, CompletingFromItsOwnCompletionRunsItOnce) {
    TweenManager tweens;
    Tween t;
    int done = 0;
    t = tweens.to(0.0f, 1.0f, 1.0f, [&](float) { t.complete(); }).onComplete([&] {
        ++done;
        t.complete();
    });
    // Three nested calls meet here: this one applies the end value, whose setter calls complete()
    // again, and onComplete calls it once more. The tween has to count as finished before its
    // callbacks run, or done would go past 1.
    t.complete();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST(TweenManager, ValueTweensInterpolateVectorsAndClampColours) {
    TweenManager tweens(Ease::Linear);
    engine::Vector2 v;
    engine::Color c;
    tweens.toValue<engine::Vector2>({0, 0}, {10, -10}, 1.0f, [&](const engine::Vector2& x) { v = x; });
    tweens.toValue<engine::Color>({0, 0, 0, 0}, {255, 255, 255, 255}, 1.0f, [&](const engine::Color& x) { c = x; })
        .setEase(Ease::OutBack);
    tweens.tick(0.5, 0.5);
    EXPECT_FLOAT_EQ(v.x, 5.0f);
    EXPECT_FLOAT_EQ(v.y, -5.0f);
    // At 0.8 of the duration the eased factor exceeds 1, so an unclamped channel would go beyond
    // 255.
    tweens.tick(0.3, 0.3); // OutBack is above 1 here: channels stop at 255
    EXPECT_EQ(c.r, 255);
}

TEST(TweenManager, StepTweensGetEachDeltaOfTheirClockUntilTheyReportDone) {
    TweenManager tweens;
    std::vector<float> scaled, unscaled;
    int completed = 0;
    tweens
        .step([&](float dt) {
            scaled.push_back(dt);
            return scaled.size() == 3;
        })
        .setDelay(0.25f)
        .onComplete([&] { ++completed; });
    // Never reports itself done, so it is stepped on each tick until the test completes it through
    // the handle.
    Tween real = tweens
                     .step([&](float dt) {
                         unscaled.push_back(dt);
                         return false;
                     })
                     .setTimeKind(TimeKind::Unscaled);
    tweens.tick(0.0, 0.1); // the game's time stands still; the real clock runs
    // The delay takes 0.25 of the 0.5 s and the other 0.25 s become the first step, which is the
    // value expected in scaled[0].
    tweens.tick(0.5, 0.1); // the delay ends inside this tick: the rest of it is the first step
    tweens.tick(0.1, 0.1);
    tweens.tick(0.1, 0.1);
    // The scaled callback returned true on its third step, in the tick before this one, so it gets
    // nothing here. The unscaled one gets its fifth step.
    tweens.tick(0.1, 0.1);
    ASSERT_EQ(scaled.size(), 3u);
    EXPECT_FLOAT_EQ(scaled[0], 0.25f);
    EXPECT_FLOAT_EQ(scaled[1], 0.1f);
    EXPECT_EQ(completed, 1) << "done once, and no step after it";
    EXPECT_EQ(unscaled.size(), 5u);
    EXPECT_TRUE(real.isActive());
    real.complete();
    EXPECT_EQ(unscaled.size(), 5u) << "completing does not step again";
    EXPECT_EQ(tweens.activeCount(), 0u);
}

} // namespace
