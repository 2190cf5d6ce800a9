/*
 * Drives the element views frame by frame on a hand-cranked clock and checks what they show at
 * exact frame counts. A fixture step ticks the task scheduler, then the clock, then the node tree
 * if one is passed, so delayed actions fall due before the animations of the same frame move. One
 * group of tests covers the delayed action of a pet view: its timing, replacement and
 * cancellation. Others cover size, visibility, effects, walls and the pet state chosen from
 * animator flags. The rule icon tests follow a looping pulse and its settling, and the wrap test
 * pins the arithmetic for looping clocks.
 */
#include "game/core/elements/boat_element_view.h"
#include "game/core/elements/boat_slot_controller.h"
#include "game/core/elements/boat_slot_view.h"
#include "game/core/elements/cat_element_view.h"
#include "game/core/elements/character_view_controller.h"
#include "game/core/elements/ease.h"
#include "game/core/elements/element_visual.h"
#include "game/core/elements/rule_ui_element_view.h"
#include "game/core/elements/vfx_view_controller.h"
#include "game/core/elements/wall_controller.h"
#include "game/core/elements/wall_element_view.h"

#include "engine/core/time.h"
#include "engine/tasks/scheduler.h"

#include <gtest/gtest.h>

#include <exception>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace game;

namespace {

// Sixty steps make one second; the frame counts in the tests are worked out from this value, so
// changing it moves them all.
constexpr double kStep = 1.0 / 60.0;

// The scheduler belongs to the fixture and so outlives the views that tests create as locals.
// unhandled counts exceptions that escape a task, which would otherwise go unnoticed by the test.
struct ViewFixture : ::testing::Test {
    engine::tasks::Scheduler scheduler;
    engine::core::Time time;
    int unhandled = 0;

    void SetUp() override {
        scheduler.setUnhandledExceptionHandler([this](std::exception_ptr) { ++unhandled; });
    }
    /// One simulation step: the scheduler, then the node tree of `root` (when given).
    void step(engine::core::Node* root = nullptr, double scaled = kStep) {
        // The first argument is game time and may be scaled, the second is real time and stays at
        // a full step. The scheduler runs before the tree, so an animation started by a task
        // already advances in the same step.
        scheduler.tick(scaled, kStep);
        time.step();
        if (root)
            root->updateTree(time);
    }
    void steps(int n, engine::core::Node* root = nullptr) {
        for (int i = 0; i < n; ++i)
            step(root);
    }
};

// ---- PlayPositiveAnimation ----

TEST_F(ViewFixture, PositiveAnimationRunsItsActionAfterOneSecondOfGameTime) {
    CatElementView view("Cat", &scheduler);
    int calls = 0;
    view.PlayPositiveAnimation([&] { ++calls; });
    EXPECT_TRUE(view.HasPendingAnimation());
    // 59 / 60 is about 0.983 s, so the wait must still be open; the single step after it reaches
    // one second.
    steps(59);
    EXPECT_EQ(calls, 0) << "59 frames are less than a second";
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(view.HasPendingAnimation());
    steps(120);
    EXPECT_EQ(calls, 1) << "the action runs once";
}

TEST_F(ViewFixture, PositiveAnimationWaitsOnScaledTimeOnly) {
    CatElementView view("Cat", &scheduler);
    int calls = 0;
    view.PlayPositiveAnimation([&] { ++calls; });
    for (int i = 0; i < 300; ++i)
        step(nullptr, 0.0); // time scale 0: real time runs, game time stands
    EXPECT_EQ(calls, 0);
    // A full 60 steps are needed here, because the 300 paused frames must not have counted towards
    // the second.
    steps(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(ViewFixture, NewerPositiveAnimationCancelsTheOlderOne) {
    CatElementView view("Cat", &scheduler);
    std::vector<std::string> log;
    view.PlayPositiveAnimation([&] { log.push_back("first"); });
    steps(30);
    view.PlayPositiveAnimation([&] { log.push_back("second"); });
    // Makes 89 steps since the first call, which would have fired at step 60, and 59 since the
    // second. An empty log therefore shows both that the first was cancelled and that the second
    // started its second afresh.
    steps(59);
    EXPECT_TRUE(log.empty()) << "1.0 s after the first call nothing ran, and the second still waits";
    step();
    ASSERT_EQ(log, std::vector<std::string>{"second"}) << "exactly 1.0 s after the second call";
    steps(120);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(unhandled, 0) << "a cancelled wait ends silently";
}

TEST_F(ViewFixture, DestroyedViewNeverRunsItsPositiveAction) {
    // Held by pointer so that the view can be destroyed in the middle of its wait, 18 steps or 0.3
    // s in. The counter outlives the view, so a late call would be seen.
    auto view = std::make_unique<CatElementView>("Cat", &scheduler);
    int calls = 0;
    view->PlayPositiveAnimation([&] { ++calls; });
    steps(18);
    view.reset();
    steps(120);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(unhandled, 0);
    // The cancelled wait must also leave the scheduler's list, not merely skip its action.
    EXPECT_EQ(scheduler.waitingCount(), 0u);
}

TEST_F(ViewFixture, PositiveAnimationWithoutActionOrSchedulerIsHandled) {
    CatElementView view("Cat", &scheduler);
    // Calling an empty std::function throws std::bad_function_call. That would surface in
    // unhandled, so the zero below shows the empty action is never called.
    view.PlayPositiveAnimation({});
    steps(60);
    EXPECT_FALSE(view.HasPendingAnimation());
    EXPECT_EQ(unhandled, 0);
    // A view may be built without a scheduler; the call that needs one throws to its caller at
    // once.
    CatElementView unscheduled("Cat", nullptr);
    EXPECT_THROW(unscheduled.PlayPositiveAnimation([] {}), std::logic_error);
}

// ---- size, visibility, effects ----

TEST_F(ViewFixture, ChangeSizeScalesOnlyTheVisualPart) {
    CatElementView view("Cat", &scheduler, "cat");
    view.scale = {2.0f, 2.0f, 2.0f};
    view.ChangeSize(0.7f);
    EXPECT_EQ(view.Visual()->scale, (engine::Vector3{0.7f, 0.7f, 0.7f}));
    EXPECT_EQ(view.scale, (engine::Vector3{2.0f, 2.0f, 2.0f})) << "the view's own transform is untouched";
    view.SetVisual(nullptr);
    view.ChangeSize(3.0f); // without a visual part: nothing happens
    EXPECT_EQ(view.scale, (engine::Vector3{2.0f, 2.0f, 2.0f}));
}

TEST_F(ViewFixture, ShowAndHideSwitchTheViewNode) {
    CatElementView view("Cat", &scheduler);
    view.Hide();
    EXPECT_FALSE(view.IsShown());
    // Hide switches off the view node, and the visual part below it is affected through its
    // parent, hence activeInHierarchy.
    EXPECT_FALSE(view.Visual()->activeInHierarchy()) << "the renderer skips the whole view";
    view.Show();
    EXPECT_TRUE(view.Visual()->activeInHierarchy());
}

TEST_F(ViewFixture, BoatEffectsActivateBeforePlayingAndStopWithoutDeactivating) {
    BoatElementView boat("Boat", &scheduler);
    VfxViewController& fight = boat.VFXViewController();
    // Asserted first, because the activation check after StartFight would prove nothing if the
    // effect were active from the beginning.
    ASSERT_FALSE(fight.activeSelf());
    boat.StartFight();
    EXPECT_TRUE(fight.activeSelf());
    EXPECT_TRUE(fight.ParticleSystem().IsPlaying());
    boat.StopFight();
    EXPECT_FALSE(fight.ParticleSystem().IsPlaying());
    EXPECT_TRUE(fight.activeSelf()) << "stopping leaves the object active";

    boat.StartPositiveVfxEffect();
    // Starting an effect that already plays counts as another play and is not ignored.
    boat.StartPositiveVfxEffect();
    EXPECT_EQ(boat.PositiveVfxEffect().ParticleSystem().PlayCount(), 2u);
    boat.StopPositiveVfxEffect();
    EXPECT_FALSE(boat.PositiveVfxEffect().ParticleSystem().IsPlaying());
    EXPECT_FALSE(fight.ParticleSystem().IsPlaying()) << "the effects are independent";

    BoatSlotView& seat = boat.BoatSlotController().AddSlot({0.5f, 0.0f, 0.0f});
    seat.ShowPositiveVfxEffect();
    // Looks through the whole chain of parents: activating the effect alone would not do if its
    // seat or the boat were inactive.
    EXPECT_TRUE(seat.PositiveVfxEffect().activeInHierarchy());
    EXPECT_TRUE(seat.PositiveVfxEffect().ParticleSystem().IsPlaying());
    seat.StopPositiveEffect();
    EXPECT_FALSE(seat.PositiveVfxEffect().ParticleSystem().IsPlaying());
}

TEST_F(ViewFixture, WallsReportOwnTransformAndInwardNormals) {
    WallController walls;
    // The arguments are the x range, the z range and the wall thickness. The left wall therefore
    // stands at x = -4 and is 6 - (-6) = 12 long, which gives -8 for the scaled position and 12
    // for the unscaled size below.
    walls.BuildBox(-4.0f, 4.0f, -6.0f, 6.0f, 0.5f);
    ASSERT_EQ(walls.Walls().size(), 4u);
    walls.scale = {2.0f, 2.0f, 2.0f}; // the level's map scale
    const WallElementView& left = *walls.Walls()[0];
    EXPECT_EQ(left.Position(), (engine::Vector3{-8.0f, 0.0f, 0.0f})) << "scaled with the controller";
    EXPECT_EQ(left.Size(), (engine::Vector3{0.5f, 1.0f, 12.0f})) << "its own local scale, before the controller's";
    for (const WallElementView* wall : walls.Walls()) {
        // The box is centred on the origin, so the negated position points to the middle. For the
        // left wall that is (8, 0, 0), and its normal needs a positive x.
        const engine::Vector3 towardsCentre = -wall->Position();
        EXPECT_GT(engine::Vector3::dot(wall->Normal(), towardsCentre), 0.0f) << wall->name() << " faces inwards";
    }
}

// ---- pet animation state ----

struct PetCase {
    const char* name;
    std::function<void(CharacterViewController&)> drive;
    PetState shown;
};

TEST_F(ViewFixture, PetShowsTheStateItsAnimatorDescribes) {
    using C = CharacterViewController;
    // The table fixes the ranking: a trigger beats the booleans, the latest trigger beats earlier
    // ones, and flight beats water. The case that sets water before AnimReset shows that a reset
    // drops the trigger but keeps that boolean.
    const std::vector<PetCase> cases = {
        {"nothing set", [](C&) {}, PetState::Idle},
        {"move", [](C& c) { c.AnimReset(); c.animator().SetBool(C::AnimationKeyMove, true); }, PetState::Move},
        {"in water", [](C& c) { c.AnimReset(); c.AnimInWater(true); }, PetState::InWaterIdle},
        {"swimming", [](C& c) { c.AnimReset(); c.AnimInWater(true); c.AnimWaterMovement(true); },
         PetState::InWaterMove},
        {"flying wins over water",
         [](C& c) { c.AnimReset(); c.AnimInWater(true); c.animator().SetBool(C::AnimationKeyInFlight, true); },
         PetState::InFlight},
        {"angry trigger", [](C& c) { c.AnimReset(); c.AnimInWater(true); c.animator().SetTrigger("angry"); },
         PetState::Angry},
        {"newest trigger wins", [](C& c) { c.AnimShock(); c.AnimDisappear(); }, PetState::Disappear},
        {"reset after a trigger returns to the booleans",
         [](C& c) { c.AnimShock(); c.AnimInWater(true); c.AnimReset(); }, PetState::InWaterIdle},
        {"trigger after reset shows", [](C& c) { c.AnimReset(); c.AnimShock(); }, PetState::Shock},
    };
    for (const auto& pc : cases) {
        // Every case gets a new pet, so flags and triggers cannot leak from one row into the next.
        CatElementView pet("Cat", &scheduler, "cat");
        pc.drive(*pet.CharacterViewController());
        EXPECT_EQ(pet.DisplayedState(), pc.shown) << pc.name;
    }
}

TEST_F(ViewFixture, PetClipFollowsItsStateAndFallsBackToTheSprite) {
    CatElementView pet("Cat", &scheduler, "cat");
    // Only this one state gets a clip. The idle pet therefore still answers with "cat", the sprite
    // name given to the constructor.
    pet.SetClip(PetState::InWaterMove, "cat_swim");
    EXPECT_EQ(pet.CurrentClip(), "cat");
    pet.CharacterViewController()->AnimInWater(true);
    pet.CharacterViewController()->AnimWaterMovement(true);
    EXPECT_EQ(pet.CurrentClip(), "cat_swim");
}

// ---- rule icon ----

// Looping animations wrap their clocks with ease::Wrap: it must give std::fmod's result to the bit, also where
// its shortcut does not apply.
TEST(EaseWrap, GivesExactlyWhatFmodGives) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Equals one full swing of the rule icon's pulse, two legs of 1.4 s each.
    const float period = 2.8f;
    // The rows sit on the edges: both zeros, values just below, at and above one or two periods,
    // negative input, and zero, negative, infinite or NaN arguments. In the row with 2.0e38,
    // doubling the period would overflow a float, whose largest value is about 3.4e38, so a
    // shortcut that compares against two periods must still come out right.
    const float cases[][2] = {
        {0.0f, period},          {-0.0f, period},           {1.3f, period},         {2.7999999f, period},
        {period, period},        {2.8f + 1.0f / 60.0f, period}, {5.5999994f, period}, {2.0f * period, period},
        {17.3f, period},         {-0.5f, period},           {-3.1f, period},        {1.0f, 0.0f},
        {1.0f, -2.0f},           {3.0f, -2.0f},             {inf, period},          {nan, period},
        {5.0f, inf},             {3.0e38f, 2.0e38f},        {1.0f, nan},
    };
    for (const auto& [elapsed, p] : cases) {
        const float expected = std::fmod(elapsed, p);
        const float got = ease::Wrap(elapsed, p);
        // NaN never equals itself and its bits may vary, so here only the fact of being NaN is
        // compared.
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(got)) << elapsed << " by " << p;
        else
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected))
                << elapsed << " by " << p << ": " << got << " vs " << expected;
    }
}

TEST_F(ViewFixture, RuleIconPulsesAfterOneFrameAndCompleteSettlesIt) {
    RuleUiElementView icon("Rule", &scheduler, ElementType::Dog, "dog");
    // A start scale unlike the base passed to Init shows that the pulse works from the base: the
    // peak below is 1.2, not 3.6.
    icon.scale = {3.0f, 3.0f, 3.0f};
    icon.Init(1.0f);
    EXPECT_FALSE(icon.IsCompleted());
    EXPECT_FALSE(icon.IsPulsing()) << "the pulse starts one frame later";
    step(&icon);
    EXPECT_TRUE(icon.IsPulsing());
    // Together with the step above this makes 42 steps, 0.7 s, since the pulse already advanced in
    // the frame that started it. Half of the way from 1.0 to 1.2 is 1.1.
    steps(41, &icon); // 0.7 s of pulse: half of the first leg
    EXPECT_NEAR(icon.scale.x, 1.1f, 1e-3f);
    steps(42, &icon); // end of the first leg: at its peak
    EXPECT_NEAR(icon.scale.x, 1.2f, 1e-3f);
    steps(42, &icon); // half way back
    EXPECT_NEAR(icon.scale.x, 1.1f, 1e-3f);

    icon.Complete();
    EXPECT_TRUE(icon.IsCompleted()) << "the mark shows at once";
    EXPECT_FALSE(icon.IsAnimating()) << "the pulse stops at once";
    // The icon stops near 1.1, away from its resting scale of 1.0, so the settle has some way to
    // go and its first frame must change the value.
    const float frozen = icon.scale.x;
    step(&icon);
    EXPECT_NE(icon.scale.x, frozen) << "the settle starts one frame later";
    // The step before was the first frame of the settle, so 24 steps have run: 24 / 60 = 0.4 s.
    steps(23, &icon); // 0.4 s after the settle began
    EXPECT_FALSE(icon.IsAnimating());
    EXPECT_FLOAT_EQ(icon.scale.x, 1.0f);
    steps(60, &icon);
    EXPECT_FLOAT_EQ(icon.scale.x, 1.0f) << "settled icons stay put";
}

TEST_F(ViewFixture, RuleIconRefreshRestartsThePulseAtItsBaseScale) {
    RuleUiElementView icon("Rule", &scheduler, ElementType::Cat, "cat");
    icon.Init(0.8f);
    // Completes before the frame in which the pulse would have started, so the pending start must
    // not bring the pulse up afterwards. Thirty steps leave room for the one-frame delay and the
    // 0.4 s settle.
    icon.Complete();
    steps(30, &icon);
    ASSERT_TRUE(icon.IsCompleted());
    // Takes no scale argument: the base of 0.8 given to Init must have been kept.
    icon.Refresh();
    EXPECT_FALSE(icon.IsCompleted());
    step(&icon);
    EXPECT_TRUE(icon.IsPulsing());
    EXPECT_FLOAT_EQ(icon.BaseScale(), 0.8f);
    // 1 + 83 = 84 steps is 1.4 s, the end of the first leg, where 0.8 × 1.2 = 0.96.
    steps(83, &icon);
    EXPECT_NEAR(icon.scale.x, 0.96f, 1e-3f) << "peak at base × 1.2";
}

TEST_F(ViewFixture, RuleIconsOutOfStepEachKeepTheirOwnPulse) {
    // A common parent lets one tree update move all the icons, so they share each frame but not
    // their phase.
    engine::core::Node strip("Strip");
    auto& first = strip.emplaceChild<RuleUiElementView>("First", &scheduler, ElementType::Cat, "cat");
    auto& late = strip.emplaceChild<RuleUiElementView>("Late", &scheduler, ElementType::Dog, "dog");
    auto& twin = strip.emplaceChild<RuleUiElementView>("Twin", &scheduler, ElementType::Cat, "cat");
    auto& small = strip.emplaceChild<RuleUiElementView>("Small", &scheduler, ElementType::Cat, "cat");
    first.Init(1.0f);
    twin.Init(1.0f);
    small.Init(0.5f);
    step(&strip);
    steps(41, &strip);
    // Starts 42 steps, or 0.7 s, behind the others. After 42 more steps they are at 84 and the
    // late one is at 42.
    late.Init(1.0f);
    step(&strip);
    steps(41, &strip); // the first three at the peak of their first leg, the late one half way up
    EXPECT_NEAR(first.scale.x, 1.2f, 1e-3f);
    EXPECT_NEAR(late.scale.x, 1.1f, 1e-3f);
    // Compared exactly, since icons with the same start frame and base must not drift apart at
    // all. The small icon differs only in its base: 0.5 × 1.2 = 0.6.
    EXPECT_EQ(twin.scale.x, first.scale.x);
    EXPECT_NEAR(small.scale.x, 0.6f, 1e-3f);
}

TEST_F(ViewFixture, RuleIconDestroyedBeforeItsFrameDoesNothing) {
    auto icon = std::make_unique<RuleUiElementView>("Rule", &scheduler, ElementType::Cat, "cat");
    icon->Init(1.0f);
    // Init and Complete both put work off to the next frame, and the icon is destroyed before that
    // frame comes. Neither delayed part may touch it or stay behind in the scheduler.
    icon->Complete();
    icon.reset();
    steps(3);
    EXPECT_EQ(unhandled, 0);
    EXPECT_EQ(scheduler.waitingCount(), 0u);
}

} // namespace
