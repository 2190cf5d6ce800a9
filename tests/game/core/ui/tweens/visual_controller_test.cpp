// The interface tween kit: a controller plays "show" and "hide" over its tweens and child controllers, each tween
// picking its strategy per state, waiting out its delay and following its curve, on the game's or the real clock.
#include "game/core/ui/tweens/visual_controller.h"

#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_node.h"
#include "game/core/ui/tweens/animator_ui_tween.h"
#include "game/core/ui/tweens/i_ui_animator.h"
#include "game/core/ui/tweens/offset_ui_tween.h"
#include "game/core/ui/tweens/opacity_ui_tween.h"
#include "game/core/ui/tweens/scale_ui_tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

// A frame of 1/64 s adds up exactly in binary, so delays and ends fall on known frames.
constexpr float kFrame = 1.0f / 64.0f;

// On this curve the value equals the share of the duration that has passed, so the expected
// numbers can be worked out from the frame count alone.
AnimationCurve linear() {
    return AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
}

// The scale is the value to arrive at, not a factor on the current one: a tween starts from
// whatever scale the node has when its state begins.
std::shared_ptr<ScaleUITweenSettings> scaleTo(float scale, float duration, float delay = 0.0f,
                                              AnimationCurve curve = linear()) {
    auto s = std::make_shared<ScaleUITweenSettings>();
    s->scale = scale;
    s->duration = duration;
    s->delay = delay;
    s->curve = std::move(curve);
    return s;
}

// The value is the opacity at the end of the curve, with 0 for invisible and 1 for opaque.
std::shared_ptr<OpacityUiTweenSettings> fadeTo(float value, float duration, float delay = 0.0f,
                                               AnimationCurve curve = linear()) {
    auto s = std::make_shared<OpacityUiTweenSettings>();
    s->value = value;
    s->duration = duration;
    s->delay = delay;
    s->curve = std::move(curve);
    return s;
}

std::shared_ptr<OffsetUITweenSettings> moveTo(engine::Vector2 offset, float duration, float delay = 0.0f,
                                              AnimationCurve curve = linear()) {
    auto s = std::make_shared<OffsetUITweenSettings>();
    s->offset = offset;
    s->duration = duration;
    s->delay = delay;
    s->curve = std::move(curve);
    return s;
}

// Time moves only through the frame helpers, so nothing animates between two calls and the frame
// counts are exact.
class VisualControllerTest : public ::testing::Test {
protected:
    /// One frame of both clocks (the game's may stand still).
    void frame(float scaled = kFrame) { tweens.tick(scaled, kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    /// Frames until `task` is done, at most `limit`; how many it took.
    int framesUntilDone(const engine::tasks::Task<>& task, int limit = 600) {
        int n = 0;
        while (!task.isDone() && n < limit) {
            frame();
            ++n;
        }
        return n;
    }

    // The order of these members matters: the controller is built from the manager and, being
    // declared last, is destroyed first, while the manager and the node still exist.
    engine::tween::TweenManager tweens;
    engine::ui::UiNode node{"node"};
    VisualController controller{tweens};
};

TEST_F(VisualControllerTest, EachStatePicksItsOwnStrategyOrTheDefaultOne) {
    struct Case {
        const char* name;
        bool withDefault;
        const char* state;
        float expectedScale;
    };
    const Case cases[] = {
        {"show uses its own strategy", true, "show", 2.0f},
        {"hide falls back to the empty key", true, "hide", 0.5f},
        {"no default: hide leaves the node alone", false, "hide", 1.0f},
    };
    // Every case gets a new node and controller, so the scale starts at 1 each time.
    for (const Case& c : cases) {
        engine::ui::UiNode target("target");
        VisualController visual(tweens);
        auto& scale = visual.AddTweener<ScaleUITween>(target);
        scale.AddStrategy("show", scaleTo(2.0f, 0.1f));
        if (c.withDefault)
            scale.AddStrategy("", scaleTo(0.5f, 0.1f));
        // The first strategy added for a key wins, which is why the expected scale for "show" is 2
        // and not 3.
        scale.AddStrategy("show", scaleTo(3.0f, 0.1f)); // a second "show" is never used
        auto played = visual.PlayState(c.state, false);
        const int took = framesUntilDone(played);
        EXPECT_TRUE(played.isDone()) << c.name;
        EXPECT_FLOAT_EQ(target.scale().x, c.expectedScale) << c.name;
        if (!c.withDefault) {
            // A tween without a strategy for the state has nothing to do, but the play still
            // completes on a frame and not inside the call, hence 1 and not 0.
            EXPECT_EQ(took, 1) << "an untouched tween is finished at once";
        }
    }
}

// Jumping skips the duration but not the delay. The three tweens share a delay of 0.5 s and a
// duration of 1 s, so a value that changes early, or only partly, shows up.
TEST_F(VisualControllerTest, JumpingToTheEndStillWaitsOutTheDelay) {
    auto& scale = controller.AddTweener<ScaleUITween>(node);
    scale.AddStrategy("", scaleTo(2.0f, 1.0f, 0.5f));
    auto& fade = controller.AddTweener<OpacityUITween>(node);
    fade.AddStrategy("", fadeTo(0.0f, 1.0f, 0.5f));
    auto& move = controller.AddTweener<OffsetUITween>(node);
    move.AddStrategy("", moveTo({0.0f, -100.0f}, 1.0f, 0.5f));

    auto played = controller.Hide(true);
    // 32 frames of 1/64 s are exactly 0.5 s, which is equal to the delay and so still counts as
    // waiting.
    frames(32); // 0.5 s: the delay is not over yet (it must be passed, not reached)
    EXPECT_FLOAT_EQ(node.scale().x, 1.0f);
    EXPECT_FLOAT_EQ(node.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(node.layout().offset.y, 0.0f);
    EXPECT_FALSE(played.isDone());
    // The 33rd frame passes the delay and writes the end values at once, with no part of the 1 s
    // duration played.
    frame();
    EXPECT_FLOAT_EQ(node.scale().x, 2.0f);
    EXPECT_FLOAT_EQ(node.alpha(), 0.0f);
    EXPECT_FLOAT_EQ(node.layout().offset.y, -100.0f);
    EXPECT_TRUE(played.isDone());
    EXPECT_FALSE(controller.IsPlaying());
}

TEST_F(VisualControllerTest, CurvesShapeTheWayAndDecideTheEnd) {
    // The curve rises to 1.5 halfway and comes back to 1, so it goes past the target and still
    // ends on it.
    const AnimationCurve overshoot({{0.0f, 0.0f}, {0.5f, 1.5f}, {1.0f, 1.0f}});
    {
        // A duration of 0 writes the end on the first frame.
        engine::ui::UiNode target;
        VisualController visual(tweens);
        visual.AddTweener<ScaleUITween>(target).AddStrategy("", scaleTo(3.0f, 0.0f));
        auto played = visual.Show(false);
        EXPECT_EQ(framesUntilDone(played), 1);
        EXPECT_FLOAT_EQ(target.scale().y, 3.0f);
    }
    {
        // Halfway along an overshooting curve the scale overshoots; the opacity is cut at its target.
        engine::ui::UiNode target;
        // The fade has to start from 0 here, since a fade to 1 from the full opacity would show
        // nothing.
        target.setAlpha(0.0f);
        VisualController visual(tweens);
        visual.AddTweener<ScaleUITween>(target).AddStrategy("", scaleTo(2.0f, 1.0f, 0.0f, overshoot));
        visual.AddTweener<OpacityUITween>(target).AddStrategy("", fadeTo(1.0f, 1.0f, 0.0f, overshoot));
        auto played = visual.Show(false);
        frames(32);
        // The scale goes from 1 to 2 and the curve reads 1.5 at half time, which gives 1 + (2 - 1)
        // * 1.5 = 2.5.
        EXPECT_FLOAT_EQ(target.scale().x, 1.0f + 1.0f * 1.5f);
        // The same curve would take the opacity to 0 + 1 * 1.5 = 1.5, so it is held at the target
        // of 1.
        EXPECT_FLOAT_EQ(target.alpha(), 1.0f);
        // Frame 64 lands exactly on 1 s and finishes the play: a duration ends when it is reached,
        // while a delay has to be passed.
        EXPECT_EQ(framesUntilDone(played), 32);
        EXPECT_FLOAT_EQ(target.scale().x, 2.0f);
    }
    {
        // A fade whose curve ends below 1 never finishes by itself; jumping to the end does.
        engine::ui::UiNode target;
        VisualController visual(tweens);
        visual.AddTweener<OpacityUITween>(target).AddStrategy(
            "", fadeTo(0.0f, 0.2f, 0.0f, AnimationCurve::Linear(0, 0, 1, 0.8f)));
        auto played = visual.Hide(false);
        // 120 frames are 1.875 s, far beyond the 0.2 s duration, so the play is held open by the
        // curve and not by missing time.
        frames(120);
        EXPECT_FALSE(played.isDone());
        // The curve stops at 0.8, and from 1 towards 0 that leaves 1 - 0.8 = 0.2.
        EXPECT_NEAR(target.alpha(), 0.2f, 1e-5f);
        // A jump writes the target itself and does not depend on where the curve ends, so it can
        // finish what the normal play could not.
        auto jumped = visual.Hide(true);
        EXPECT_TRUE(played.isDone()) << "replaced by the new play";
        frame();
        EXPECT_TRUE(jumped.isDone());
    }
    {
        // An offset reads its curve past 1 on the frame that passes the end (here the curve keeps rising).
        engine::ui::UiNode target;
        VisualController visual(tweens);
        // This curve runs on to time 2 with value equal to time, so a reading past 1 is visible in
        // the offset.
        visual.AddTweener<OffsetUITween>(target).AddStrategy(
            "", moveTo({100.0f, 0.0f}, 0.1f, 0.0f, AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 2.0f)));
        auto played = visual.Show(false);
        // Six frames are 0.09375 s, just short of the 0.1 s duration.
        frames(6);
        EXPECT_FALSE(played.isDone());
        frame(); // 7 / 64 s is 1.09375 times the 0.1 s
        EXPECT_TRUE(played.isDone());
        // The offset is neither clamped nor snapped to its target: 100 * 1.09375 = 109.375 remains
        // after the play. A curve has to be level at its end for the node to stop exactly on the
        // target.
        EXPECT_NEAR(target.layout().offset.x, 109.375f, 1e-3f);
    }
}

TEST_F(VisualControllerTest, ATreeFinishesWhenEveryItemHasAndOnlyTheRootSteps) {
    engine::ui::UiNode quick("quick"), slow("slow");
    // The parent takes ownership of the child, and the returned reference is how the test reaches
    // it afterwards.
    auto& child = controller.AddController(std::make_unique<VisualController>(tweens));
    child.AddTweener<OpacityUITween>(slow).AddStrategy("show", fadeTo(0.0f, 0.5f));
    controller.AddTweener<ScaleUITween>(quick).AddStrategy("show", scaleTo(2.0f, 0.1f));

    auto played = controller.Show(false);
    // Ten frames are 0.15625 s, enough for the 0.1 s scale but not for the 0.5 s fade.
    frames(10);
    EXPECT_FLOAT_EQ(quick.scale().x, 2.0f) << "finished";
    EXPECT_FALSE(played.isDone()) << "the child's fade still runs";
    // The fade lasts 32 frames, so 10 frames take away 10/32. If the child were also stepped on
    // its own, it would have moved twice as far.
    EXPECT_FLOAT_EQ(slow.alpha(), 1.0f - 10.0f / 32.0f) << "the child moves once per frame, with its parent";
    // The 10 frames before and these 22 make the 32 frames of the fade, the longest item in the
    // tree.
    EXPECT_EQ(framesUntilDone(played), 22);

    VisualController empty(tweens);
    auto nothing = empty.Show(false);
    EXPECT_FALSE(nothing.isDone()) << "even an empty controller waits for the next frame";
    frame();
    EXPECT_TRUE(nothing.isDone());
}

TEST_F(VisualControllerTest, ASecondStateEndsTheFirstAndStartsFromWhereItGot) {
    auto& scale = controller.AddTweener<ScaleUITween>(node);
    scale.AddStrategy("show", scaleTo(2.0f, 1.0f));
    scale.AddStrategy("hide", scaleTo(0.0f, 1.0f));
    auto shown = controller.Show(false);
    // Whoever waits for the show resumes inside the Hide call below, and must already see the hide.
    std::string stateSeenByTheWaiter;
    // The coroutine gets what it needs as parameters, not captures: the lambda object is gone
    // after this statement, while the parameters live on in the coroutine's frame. The objects
    // they refer to stay alive until the test ends.
    auto waiter = [](VisualController& c, engine::tasks::Task<>& play, std::string& seen) -> engine::tasks::Task<> {
        co_await play;
        seen = c.State();
    }(controller, shown, stateSeenByTheWaiter);
    frames(32);
    const float reached = node.scale().x;
    // Half of the way from 1 to 2 is done after 0.5 s of the 1 s show.
    EXPECT_FLOAT_EQ(reached, 1.5f);
    // Hide has to set the new state before it completes the old task, because completing it
    // resumes the waiter at once, inside this call.
    auto hidden = controller.Hide(false);
    EXPECT_TRUE(shown.isDone());
    EXPECT_FALSE(shown.isCanceled()) << "the replaced play completes normally";
    EXPECT_EQ(controller.State(), "hide");
    EXPECT_TRUE(waiter.isDone());
    EXPECT_EQ(stateSeenByTheWaiter, "hide");
    frames(32);
    // The hide starts from 1.5, not from the show's target of 2, and is at 0.75 after half of its
    // second.
    EXPECT_FLOAT_EQ(node.scale().x, reached * 0.5f);
    EXPECT_EQ(framesUntilDone(hidden), 32);
}

TEST_F(VisualControllerTest, RealTimeControllersAnimateWhileTheGameStandsStill) {
    engine::ui::UiNode real("real"), game("game");
    // The second argument puts this controller on the real clock, while the fixture's controller
    // follows the game's clock.
    VisualController onRealTime(tweens, true);
    onRealTime.AddTweener<OpacityUITween>(real).AddStrategy("", fadeTo(0.0f, 0.1f));
    controller.AddTweener<OpacityUITween>(game).AddStrategy("", fadeTo(0.0f, 0.1f));
    auto a = onRealTime.Hide(false);
    auto b = controller.Hide(false);
    // The game's clock gets 0 in each frame and the real one 1/64 s, so only the first controller
    // sees the 0.15625 s that cover its 0.1 s fade.
    for (int i = 0; i < 10; ++i)
        frame(0.0f);
    EXPECT_TRUE(a.isDone());
    EXPECT_FLOAT_EQ(real.alpha(), 0.0f);
    EXPECT_FALSE(b.isDone());
    EXPECT_FLOAT_EQ(game.alpha(), 1.0f);
}

// Unlike Hide(true), which waits out the delay, this call skips the 0.2 s delay too and needs no
// frame.
TEST_F(VisualControllerTest, JumpToStateSetsTheEndValuesWithoutAFrame) {
    auto& fade = controller.AddTweener<OpacityUITween>(node);
    fade.AddStrategy("hide", fadeTo(0.0f, 0.3f, 0.2f));
    controller.AddTweener<ScaleUITween>(node).AddStrategy("hide", scaleTo(0.8f, 0.3f, 0.2f));
    // No tween has a "show" strategy, yet the task stays open until the next frame, so the jump
    // has a pending play to complete.
    auto showing = controller.Show(false);
    controller.JumpToState("hide");
    EXPECT_TRUE(showing.isDone());
    EXPECT_FLOAT_EQ(node.alpha(), 0.0f);
    EXPECT_FLOAT_EQ(node.scale().x, 0.8f);
    EXPECT_FALSE(controller.IsPlaying());
}

// A replaced play completes normally, but one whose controller is destroyed is cancelled, so a
// waiter can tell the two apart.
TEST_F(VisualControllerTest, DestroyingAControllerWhilePlayingCancelsItsTask) {
    auto visual = std::make_unique<VisualController>(tweens);
    visual->AddTweener<OpacityUITween>(node).AddStrategy("", fadeTo(0.0f, 1.0f));
    auto played = visual->Hide(false);
    frames(5);
    visual.reset();
    EXPECT_TRUE(played.isCanceled());
    frames(5); // nothing steps a controller that is gone
    // The manager must have let go of the controller as well, or the frames above would step a
    // destroyed object.
    EXPECT_EQ(tweens.activeCount(), 0u);
}

/// Remembers what an animator tween did to it, in order.
class RecordingAnimator final : public IUiAnimator {
public:
    // Each call becomes one line of text, so a single comparison checks the calls, their arguments
    // and their order.
    void Play(const std::string& state) override { calls.push_back("play " + state); }
    void SetTrigger(const std::string& name) override { calls.push_back("trigger " + name); }
    void ResetTrigger(const std::string& name) override { calls.push_back("reset " + name); }
    void SetBool(const std::string& name, bool value) override {
        calls.push_back("bool " + name + "=" + (value ? "true" : "false"));
    }
    void SetInteger(const std::string& name, std::int32_t value) override {
        calls.push_back("int " + name + "=" + std::to_string(value));
    }
    // The value is left out of the record, so the test sees that the call came and in which place,
    // but not what was passed.
    void SetFloat(const std::string& name, float) override { calls.push_back("float " + name); }
    // Steps are kept apart from the other calls, so that list holds only the state change and the
    // parameters.
    void Update(float seconds) override { steps.push_back(seconds); }
    std::vector<std::string> calls;
    std::vector<float> steps;
};

TEST(AnimatorUITween, SwitchesTheStateSetsTheParametersInOrderAndCatchesUpInSmallSteps) {
    RecordingAnimator animator;
    AnimatorUITween tween(animator);
    auto settings = std::make_shared<AnimatorUITweenSettings>();
    settings->playState = true;
    settings->stateName = "Pop";
    settings->affectParams = true;
    settings->affectedParams.setTriggers = {"go"};
    settings->affectedParams.resetTriggers = {"stop"};
    settings->affectedParams.setBool = {{"open", true}};
    settings->affectedParams.setInt = {{"count", 3}};
    settings->affectedParams.setFloat = {{"speed", 1.5f}};
    tween.AddStrategy("show", settings);
    // Null settings are refused when they are added. "hide" is therefore still without a strategy,
    // which the next lines rely on.
    EXPECT_THROW(tween.AddStrategy("hide", nullptr), std::invalid_argument);

    tween.ApplyState("hide");
    // With no strategy even a whole second must not reach the animator. The count of exactly 3
    // steps further down would also reveal any step made here.
    tween.PrepareEmulate(1.0f);
    EXPECT_TRUE(animator.calls.empty()) << "no strategy for hide";

    tween.ApplyState("show");
    tween.PrepareEmulate(0.04f);
    // Resets come before triggers, so a trigger named in both lists would end up set.
    EXPECT_EQ(animator.calls, (std::vector<std::string>{"play Pop", "reset stop", "trigger go", "bool open=true",
                                                        "int count=3", "float speed"}));
    // The 0.04 s are split into steps of at most 0.015 s: 0.015 + 0.015 + 0.01.
    ASSERT_EQ(animator.steps.size(), 3u);
    EXPECT_FLOAT_EQ(animator.steps[0], 0.015f);
    EXPECT_FLOAT_EQ(animator.steps[1], 0.015f);
    EXPECT_NEAR(animator.steps[2], 0.01f, 1e-6f);
    // The tween reports itself finished at once, so it does not hold up the play it belongs to.
    EXPECT_TRUE(tween.Emulate(kFrame)) << "the animator runs by itself";
}

} // namespace
} // namespace game
