// The in-level interface as the systems drive it: damage numbers, coins, the win effect, the start screen and the
// rule hint around the tutorial hand, hiding the whole interface, and its layout on any screen size.
#include "game/core/ui/game_ui_controller.h"

#include "core/configuration/config_fixture.h"

#include "engine/core/time.h"
#include "engine/di/container.h"
#include "engine/rx/reactive_property.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/widgets.h"
#include "game/core/camera/camera_holder_controller.h"
#include "game/core/configuration/element_configuration.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/game/pause_service.h"
#include "game/core/ui/coin_notification.h"
#include "game/core/ui/game_ui_installer.h"
#include "game/core/ui/tip_notification.h"
#include "game/core/ui/tutorial_boat_controller.h"
#include "game/core/ui/tutorial_hand.h"
#include "game/core/ui/tweens/ui_tween_configuration.h"
#include "game/ui/dynamic_joystick.h"
#include "game/ui/health_controller.h"
#include "game/ui/input_service.h"
#include "game/ui/joystick_manager.h"
#include "game/ui/rule_controller.h"
#include "game/ui/score_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::input::PointerEvent;
using engine::input::PointerPhase;

// Only phase and position are set. The rest of the event keeps its defaults, so a Down, Drag and
// Up built here differ in nothing else and read as one touch.
PointerEvent pointer(PointerPhase phase, Vector2 position) {
    PointerEvent e;
    e.phase = phase;
    e.position = position;
    return e;
}

// Real services around one interface on a 540 x 960 screen, built afresh for each test. No tween
// manager or tween configuration is bound here, so the menus of ui switch on and off at once; the
// test of the shipped animations binds both and builds its own controller.
class GameUIControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // InputService and PauseService hold this handle rather than the handler itself. pause was
        // already built with it while it was empty, so it has to be filled before any service is
        // used.
        handle->WithInstance(handler);
        container.bind<LazyResolve<IEcsContextHandler>>().fromInstance(handle);
        // The scheduler is a member of the fixture. The empty deleter lets the container share it
        // without ever trying to free it.
        container.bind<engine::tasks::Scheduler>().fromInstance(
            std::shared_ptr<engine::tasks::Scheduler>(&scheduler, [](auto*) {}));
        container.bind<InputService>().fromInstance(std::make_shared<InputService>(handle));
        container.bind<PauseService>().fromInstance(pause);
        container.bind<CameraHolderController>().fromInstance(camera);
        // Construct takes its services from the container, so it comes after the bindings.
        ui.Construct(container);
        ui.SetScreenSize(540, 960);
        // Expected positions are projected after the call under test, in one test a frame later.
        // The camera must therefore neither lag nor sway, or the same world point would land
        // elsewhere on the canvas.
        camera->SetDamping(0.0f);
        camera->Wave().height = 0.0f;
        level = handler->CreateEntity<GameEntity>();
        level->AddLevelConfiguration(nullptr);
    }

    /// One step: systems would run first (the caller), then the scheduler and the interface.
    void frame(double scaled = 1.0 / 60.0) {
        scheduler.tick(scaled, 1.0 / 60.0);
        // Keeps the clock in step with the scheduler: a scaled step of 1/60 gives a time scale of
        // 1, a step of 0 gives 0. With 0 the game stands still while the scheduler still receives
        // 1/60 s of real time.
        time.timeScale = scaled * 60.0;
        time.step();
        // The camera goes before the interface, so whatever the interface projects in this frame
        // uses the camera's place of this frame.
        camera->Update(time);
        ui.Update(time);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    /// Canvas units of a world point, as the numbers use them.
    Vector2 projected(Vector3 world) {
        Vector2 p;
        // A point that cannot be projected fails the test here, instead of passing a meaningless
        // position on to the comparison.
        EXPECT_TRUE(ui.TryConvertWorldToUIPosition(world, p));
        return p;
    }

    // Declaration order matters: the handler needs the contexts, and the pause service needs the
    // handle. Destruction runs backwards, so ui and container are gone before the scheduler they
    // refer to without owning it.
    Contexts contexts;
    std::shared_ptr<EcsContextHandler> handler = std::make_shared<EcsContextHandler>(contexts);
    std::shared_ptr<LazyResolve<IEcsContextHandler>> handle = std::make_shared<LazyResolve<IEcsContextHandler>>();
    std::shared_ptr<PauseService> pause = std::make_shared<PauseService>(handle);
    std::shared_ptr<CameraHolderController> camera = std::make_shared<CameraHolderController>(540, 960);
    engine::tasks::Scheduler scheduler;
    engine::core::Time time;
    engine::di::Container container;
    GameUIController ui;
    GameEntity* level = nullptr;
};

// ---- damage numbers ----

TEST_F(GameUIControllerTest, DamageNumbersOfOneFrameStackUpwardsAndTheNextFrameStartsAgain) {
    const Vector3 a{0.0f, 0.0f, 0.0f};
    const Vector3 b{2.0f, 0.0f, -3.0f};
    ui.ShowDamage(a, 5);
    ui.ShowDamage(b, 7);
    ui.ShowDamage(a, 9);
    // The tips come in the order they were shown: 5, 7, 9.
    auto tips = ui.ActiveTips();
    ASSERT_EQ(tips.size(), 3u);
    // Canvas y grows downwards, so subtracting moves a number up. The first of a frame stands 200
    // units above its point and each further one 100 higher: 200, 300, 400. The count is shared by
    // all points, which is why b gets 300 although nothing else was shown there.
    EXPECT_FLOAT_EQ(tips[0]->AnchoredPosition().y, projected(a).y - 200.0f);
    EXPECT_FLOAT_EQ(tips[1]->AnchoredPosition().y, projected(b).y - 300.0f);
    EXPECT_FLOAT_EQ(tips[2]->AnchoredPosition().y, projected(a).y - 400.0f);
    EXPECT_FLOAT_EQ(tips[1]->AnchoredPosition().x, projected(b).x);
    EXPECT_EQ(tips[2]->text(), "9");

    frame();
    ui.ShowDamage(a, 3);
    tips = ui.ActiveTips();
    // The three earlier numbers are still rising, as they live for half a second and only one
    // frame has passed. The new one is therefore the fourth.
    ASSERT_EQ(tips.size(), 4u);
    EXPECT_FLOAT_EQ(tips[3]->AnchoredPosition().y, projected(a).y - 200.0f) << "a new frame starts at +200";
}

TEST_F(GameUIControllerTest, DamageOffScreenShowsNothingAndDoesNotRaiseTheNextNumber) {
    ui.ShowDamage({500.0f, 0.0f, 0.0f}, 5);
    EXPECT_TRUE(ui.ActiveTips().empty());
    ui.ShowDamage({0.0f, 0.0f, 0.0f}, 5);
    ASSERT_EQ(ui.ActiveTips().size(), 1u);
    // Had the rejected number used up a step, this one would stand at 300 instead of 200.
    EXPECT_FLOAT_EQ(ui.ActiveTips()[0]->AnchoredPosition().y, projected({}).y - 200.0f);

    // Construct is never called on this controller, so it has no services at all. ShowDamage must
    // cope with that without failing.
    GameUIController noCamera;
    noCamera.ShowDamage({}, 5);
    EXPECT_TRUE(noCamera.ActiveTips().empty()) << "without a camera nothing can be projected";
}

TEST_F(GameUIControllerTest, DamageNumberRisesAndFadesOutInHalfASecondThenIsReused) {
    ui.ShowDamage({}, 5);
    const TipNotification* tip = ui.ActiveTips().at(0);
    const float start = tip->AnchoredPosition().y;
    // 15 frames are 0.25 s, half of the life. Out-cubic gives 1 - 0.5^3 = 0.875 of the 150 units,
    // about 131, where an even rise would have made only 75. The alpha is held to a band around
    // one half.
    frames(15);
    EXPECT_LT(tip->AnchoredPosition().y, start - 75.0f) << "out-cubic: well past halfway at half time";
    EXPECT_GT(tip->alpha(), 0.3f);
    EXPECT_LT(tip->alpha(), 0.7f);
    frames(15);
    EXPECT_FALSE(tip->IsAlive());
    EXPECT_NEAR(tip->AnchoredPosition().y, start - 150.0f, 1e-3f);
    frame();
    ui.ShowDamage({}, 6);
    // The comparison is of addresses: the object that showed 5 now shows 6, so a pointer to a
    // finished number may later refer to a different one.
    EXPECT_EQ(ui.ActiveTips().at(0), tip) << "a finished number is used again";
}

// ---- coins ----

TEST_F(GameUIControllerTest, CoinFliesFromTheCatchToTheGoldReadout) {
    ui.ShowCoin({1.0f, 0.0f, 1.0f}, 0);
    ui.ShowCoin({1.0f, 0.0f, 1.0f}, -5);
    EXPECT_TRUE(ui.ActiveCoins().empty()) << "only gold gained flies";
    ui.ShowCoin({1.0f, 0.0f, 1.0f}, 30);
    ASSERT_EQ(ui.ActiveCoins().size(), 1u);
    const CoinNotification* coin = ui.ActiveCoins()[0];
    EXPECT_EQ(coin->Label(), "+30");
    // The score's place is known only after a layout pass. CoinTarget is in screen pixels while
    // the coin's position is in canvas units, hence the division by the scale factor.
    ui.Canvas().updateLayout();
    const Vector2 target = ui.Score().CoinTarget() / ui.Canvas().scaleFactor();
    // 42 frames are 0.7 s, enough for the whole flight. A finished coin keeps its last position,
    // so it can still be compared with the target.
    frames(42);
    EXPECT_FALSE(coin->IsAlive());
    EXPECT_NEAR(coin->AnchoredPosition().x, target.x, 1e-3f);
    EXPECT_NEAR(coin->AnchoredPosition().y, target.y, 1e-3f);
}

// ---- win effect ----

TEST_F(GameUIControllerTest, WinEffectStartsAtTheBoatAndRunsItsActionAfterOneAndAHalfSecondsOfGameTime) {
    ElementEntity* boat = handler->CreateEntity<ElementEntity>();
    // The effect is given no position. It finds the boat through the player marker and takes the
    // position from that entity.
    boat->AddPlayerMarker("Player");
    boat->AddPosition({2.0f, 0.0f, -1.0f});
    int calls = 0;
    ui.ShowWinEffect([&] { ++calls; });
    EXPECT_TRUE(ui.IsWinEffectActive());
    EXPECT_EQ(ui.WinEffectPosition(), (Vector3{2.0f, 0.0f, -1.0f}));
    // 100 frames are about 1.67 s of real time, more than the wait of 1.5 s, so a wait on real
    // time would already have run the action.
    for (int i = 0; i < 100; ++i)
        frame(0.0);
    EXPECT_EQ(calls, 0) << "game time stands, so does the wait";
    // 89 frames make 1.483 s and the 90th completes 1.5 s. This pins the delay to a single frame.
    frames(89);
    EXPECT_EQ(calls, 0);
    frame();
    EXPECT_EQ(calls, 1);
    // Two more seconds pass to show that the action runs once and does not repeat.
    frames(120);
    EXPECT_EQ(calls, 1);

    ui.ShowStartedScreen();
    EXPECT_FALSE(ui.IsWinEffectActive()) << "the next start screen switches the effect off";
}

// ---- start screen and rule hint ----

TEST_F(GameUIControllerTest, StartScreenWaitsForTheFirstTouchWithTheGamePaused) {
    ui.Rules().SetupCustomText("old");
    ui.ShowStartedScreen();
    EXPECT_EQ(ui.Rules().CaptionText(), "SAVE RULES");
    EXPECT_FLOAT_EQ(ui.Rules().StripScale(), 1.5f);
    EXPECT_FALSE(ui.UpperMenu().visible());
    EXPECT_TRUE(ui.Hand().ActiveInHierarchy());
    EXPECT_TRUE(pause->IsPaused());
    // The pause shows both in the service and as a flag on the level entity; both must be set here
    // and cleared again after the touch.
    EXPECT_TRUE(level->isPause());
    frames(30);
    EXPECT_TRUE(ui.Hand().ActiveInHierarchy()) << "the hand stays until the player touches";
    EXPECT_TRUE(ui.BoostersMenu().visible());

    // The touch brings up the joystick at once, but the hand goes and the pause ends only in the
    // next update. That is why a frame is run before those checks.
    ui.HandlePointer(pointer(PointerPhase::Down, {270.0f, 700.0f}));
    EXPECT_TRUE(ui.Joystick().ActiveInHierarchy());
    frame();
    EXPECT_FALSE(ui.Hand().ActiveInHierarchy());
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(level->isPause());
    EXPECT_TRUE(ui.UpperMenu().visible());
    EXPECT_FALSE(ui.BoostersMenu().visible());
    EXPECT_GT(ui.Rules().StripScale(), 1.0f);
    frames(12);
    EXPECT_FLOAT_EQ(ui.Rules().StripScale(), 1.0f) << "back to size in 0.2 s";
}

TEST_F(GameUIControllerTest, TheWaterMakesRoomForTheStartScreenAndGrowsBackAsTheStripShrinks) {
    // No frame runs between these calls, so the layout is brought up to date by hand before
    // rectangles are read.
    ui.Canvas().updateLayout();
    const engine::render::Rect play = ui.WaterViewport();
    ui.ShowStartedScreen();
    ui.Canvas().updateLayout();
    const engine::render::Rect start = ui.WaterViewport();
    EXPECT_GE(start.y, ui.Rules().PanelRect().bottom()) << "below the enlarged strip";
    EXPECT_GE(start.y, ui.Hand().Hint().rect().bottom()) << "and below its hint";
    // Only the top edge of the water gives way. The bottom stays, so the viewport gets shorter
    // rather than moving.
    EXPECT_FLOAT_EQ(start.bottom(), play.bottom());

    ui.HandlePointer(pointer(PointerPhase::Down, {270.0f, 700.0f}));
    // Six frames are 0.1 s, part of the way through the 0.2 s shrink, so the water's top must lie
    // strictly between its two resting places.
    frames(6);
    const engine::render::Rect shrinking = ui.WaterViewport();
    EXPECT_LT(shrinking.y, start.y);
    EXPECT_GT(shrinking.y, play.y) << "the water follows the strip as it shrinks";
    frames(12);
    EXPECT_FLOAT_EQ(ui.WaterViewport().y, play.y);
    EXPECT_FLOAT_EQ(ui.WaterViewport().h, play.h);
}

TEST_F(GameUIControllerTest, StartScreenPutsAwayAJoystickThatIsHeld) {
    // The finger goes down before the start screen appears and is never lifted. Only a touch that
    // begins afterwards may dismiss the hand, otherwise a player still steering at the end of a
    // level would skip the screen.
    ui.HandlePointer(pointer(PointerPhase::Down, {270.0f, 700.0f}));
    ui.ShowStartedScreen();
    EXPECT_FALSE(ui.Joystick().ActiveInHierarchy());
    frame();
    EXPECT_TRUE(ui.Hand().ActiveInHierarchy()) << "the old touch does not dismiss the hand";
}

TEST_F(GameUIControllerTest, RuleHintShowsTheRuleAnimalsUntilTheHandGoes) {
    auto cat = std::make_shared<ElementConfiguration>();
    cat->elementType = ElementType::Cat;
    auto dog = std::make_shared<ElementConfiguration>();
    dog->elementType = ElementType::Dog;
    RuleController::RuleList rules{cat, dog};
    ui.Rules().ActivateNewRules(&rules);

    ui.ShowRuleTutorial("COLLECT ONLY TARGET ANIMALS");
    EXPECT_EQ(ui.Rules().CaptionText(), "COLLECT ONLY TARGET ANIMALS");
    EXPECT_FLOAT_EQ(ui.Rules().StripScale(), 1.5f);
    EXPECT_FALSE(ui.UpperMenu().visible());
    EXPECT_TRUE(ui.TutorialBoat().ActiveInHierarchy());
    EXPECT_EQ(ui.TutorialBoat().Elements(), (std::vector<ElementType>{ElementType::Cat, ElementType::Dog}));

    // Switching the hand off ends the hint within the call: boat, figures and menu are checked
    // without a frame in between. Only the strip needs time, 12 frames for its 0.2 s.
    ui.Hand().SetActive(false);
    EXPECT_FALSE(ui.TutorialBoat().ActiveInHierarchy());
    EXPECT_TRUE(ui.TutorialBoat().Elements().empty());
    EXPECT_TRUE(ui.UpperMenu().visible());
    frames(12);
    EXPECT_FLOAT_EQ(ui.Rules().StripScale(), 1.0f);
    // rules is a local passed by address, and ui outlives it, so the rules are taken down while
    // the list still exists.
    ui.Rules().DestroyPreviousRules();
}

// Two ways to end up without figures: a rule animal with no view to show, then a strip with no
// rule icons. In both the boat stays out of sight instead of floating empty.
TEST_F(GameUIControllerTest, RuleHintWithoutFiguresForTheRuleHidesTheSampleBoat) {
    auto parrot = std::make_shared<ElementConfiguration>();
    parrot->elementType = ElementType::Parrot;
    RuleController::RuleList rules{parrot};
    ui.Rules().ActivateNewRules(&rules);
    ui.TutorialBoat().SetElementView(ElementType::Parrot, "");
    ui.ShowRuleTutorial("SAVE ONLY THESE ANIMALS");
    EXPECT_FALSE(ui.TutorialBoat().ActiveInHierarchy());
    ui.Rules().DestroyPreviousRules();
    ui.ShowRuleTutorial("SAVE ONLY THESE ANIMALS");
    EXPECT_FALSE(ui.TutorialBoat().ActiveInHierarchy()) << "no rule icons, no figures";
}

TEST_F(GameUIControllerTest, WithTheShippedAnimationsTheMenusSlideAndFadeAndEveryStartScreenOffersTheBoosters) {
    auto tweens = std::make_shared<engine::tween::TweenManager>();
    // Both bindings must be in place before animated is constructed. The fixture's ui was
    // constructed without them and is not affected.
    container.bind<engine::tween::TweenManager>().fromInstance(tweens);
    container.bind<UiTweenConfiguration>().fromInstance(
        std::make_shared<UiTweenConfiguration>(loadUiTweens(testing::shippedConfigDir())));
    GameUIController animated;
    animated.Construct(container);
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // Game time is held at 0 for the scheduler and the tweens, as under the start screen's
            // pause. An animation on game time would never move here.
            scheduler.tick(0.0, 1.0 / 60.0); // the menus run on real time
            tweens->tick(0.0, 1.0 / 60.0);
            time.step();
            animated.Update(time);
        }
    };
    engine::ui::UiNode& upper = animated.UpperMenu();
    engine::ui::UiNode& boosters = animated.BoostersMenu();

    animated.ShowStartedScreen();
    EXPECT_TRUE(upper.visible()) << "on its way out";
    step(5);
    EXPECT_LT(upper.layout().offset.y, 0.0f);
    EXPECT_LT(upper.alpha(), 1.0f);
    step(20);
    EXPECT_FALSE(upper.visible()) << "gone once it has slid away";
    EXPECT_TRUE(boosters.visible());

    animated.Hand().SetActive(false);
    EXPECT_TRUE(upper.visible()) << "comes back at once and slides in";
    step(5);
    EXPECT_TRUE(boosters.visible()) << "still fading";
    EXPECT_LT(boosters.alpha(), 1.0f);
    step(25);
    EXPECT_FALSE(boosters.visible());
    EXPECT_FLOAT_EQ(upper.layout().offset.y, 0.0f);
    EXPECT_FLOAT_EQ(upper.alpha(), 1.0f);

    // The boosters were faded out by the previous round. The second start screen has to bring
    // alpha and scale back to 1, not merely make the node visible.
    animated.ShowStartedScreen(); // the next level in the same scene
    EXPECT_TRUE(boosters.visible());
    step(30);
    EXPECT_FLOAT_EQ(boosters.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(boosters.scale().x, 1.0f);
    animated.Hand().SetActive(false);
}

// ---- hiding the interface ----

TEST_F(GameUIControllerTest, HiddenInterfaceLetsGoOfTheJoystickAndTakesNoTouch) {
    ui.HandlePointer(pointer(PointerPhase::Down, {270.0f, 700.0f}));
    ui.HandlePointer(pointer(PointerPhase::Drag, {370.0f, 700.0f}));
    // Clears the input entities left by the touch and the drag, so the one found below can come
    // only from hiding the interface.
    contexts.input->destroyAllEntities();

    ui.SetActive(false);
    EXPECT_FALSE(ui.IsActive());
    EXPECT_FALSE(ui.Canvas().root().visible());
    std::vector<InputEntity*> inputs;
    contexts.input->getEntities(inputs);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0]->inputVector().Value, (Vector2{0.0f, 0.0f})) << "the boat stops steering";
    // The finger is still on the screen when the interface goes. Its late drag and release must
    // pass harmlessly; their possible inputs are cleared before the next touch is tried.
    ui.HandlePointer(pointer(PointerPhase::Drag, {400.0f, 700.0f}));
    ui.HandlePointer(pointer(PointerPhase::Up, {400.0f, 700.0f}));
    contexts.input->destroyAllEntities();
    EXPECT_FALSE(ui.HandlePointer(pointer(PointerPhase::Down, {270.0f, 700.0f})));
    EXPECT_FALSE(ui.Joystick().ActiveInHierarchy());

    ui.SetActive(true);
    EXPECT_TRUE(ui.HandlePointer(pointer(PointerPhase::Down, {270.0f, 700.0f})));
    EXPECT_TRUE(ui.Joystick().IsActive());
}

TEST_F(GameUIControllerTest, HidingTheInterfaceDuringTheStartScreenReleasesAndRetakesThePause) {
    ui.ShowStartedScreen();
    ui.SetActive(false);
    EXPECT_FALSE(pause->IsPaused()) << "the hand let go of its pause with the interface";
    // visible() reports the node's own switch, not whether it can be seen: the root is hidden at
    // this point and the menu still answers true.
    EXPECT_TRUE(ui.UpperMenu().visible()) << "the start screen ended with the hand";
    ui.SetActive(true);
    EXPECT_TRUE(pause->IsPaused()) << "the hand is still switched on and pauses again";
}

// ---- layout ----

TEST_F(GameUIControllerTest, ReadoutsHugTheirCornersOnEveryScreen) {
    level->AddReactiveScore(std::make_shared<engine::rx::ReactiveProperty<int>>(0));
    level->AddHealthReactive(std::make_shared<engine::rx::ReactiveProperty<int>>(0));
    frame();
    struct Screen {
        int w, h;
    };
    // An upright phone, the same shape at twice the size, a wide screen and a narrower, taller
    // one. The second differs from the first only in scale, the others force a different
    // arrangement.
    for (const Screen s : {Screen{540, 960}, Screen{1080, 1920}, Screen{1280, 720}, Screen{400, 900}}) {
        ui.SetScreenSize(s.w, s.h);
        ui.Canvas().updateLayout();
        const float k = ui.Canvas().scaleFactor();
        const auto& health = ui.Health().rect();
        const auto& score = ui.Score().rect();
        const auto rules = ui.Rules().PanelRect();
        EXPECT_NEAR(health.x, 16.0f * k, 0.01f) << s.w << "x" << s.h;
        EXPECT_LE(health.right(), score.x) << "the readouts never overlap";
        // The pause button's place, beside the gold readout or below it.
        const engine::Vector2 pause = ui.PauseButtonOffset() * k;
        const float side = GameUIController::kCornerButtonSize * k;
        // The offset is measured from the top right corner and rectangles are in pixels. With a
        // width of 540, an offset of -16 and a side of 80, x is 540 - 16 - 80 = 444 and the right
        // edge 524.
        const engine::render::Rect pauseRect{static_cast<float>(s.w) + pause.x - side, pause.y, side, side};
        // Two rectangles are apart when one lies wholly to a side of, above or below the other.
        // Shared edges count as apart.
        const auto apart = [](const engine::render::Rect& a, const engine::render::Rect& b) {
            return a.right() <= b.x || b.right() <= a.x || a.bottom() <= b.y || b.bottom() <= a.y;
        };
        EXPECT_TRUE(apart(pauseRect, score) && apart(pauseRect, health) && apart(pauseRect, rules))
            << "the pause button has a place of its own, " << s.w << "x" << s.h;
        EXPECT_LE(pauseRect.right(), static_cast<float>(s.w));
        // The rule strip stands between the readouts (wide screens) or below them, inside the screen.
        const bool between = rules.x >= health.right() && rules.right() <= score.x;
        EXPECT_TRUE(between || rules.y >= health.bottom()) << s.w << "x" << s.h;
        EXPECT_GE(rules.x, 0.0f);
        EXPECT_LE(rules.right(), static_cast<float>(s.w));
        // The water is drawn below all of them.
        EXPECT_GE(ui.WaterViewport().y, std::max({health.bottom(), score.bottom(), rules.bottom(), pauseRect.bottom()}));
        EXPECT_FLOAT_EQ(ui.WaterViewport().bottom(), static_cast<float>(s.h));
        const auto& joystickArea = ui.Joysticks().rect();
        // The joystick area spans the full screen, also under the readouts, so a touch need not
        // start on the water.
        EXPECT_EQ(joystickArea.w, static_cast<float>(s.w));
        EXPECT_EQ(joystickArea.h, static_cast<float>(s.h));
    }
}

// ---- bindings ----

TEST(GameUiInstallerTest, SceneInterfaceIsWiredToTheProjectsInputAndCamera) {
    Contexts contexts;
    auto handle = std::make_shared<LazyResolve<IEcsContextHandler>>();
    handle->WithInstance(std::make_shared<EcsContextHandler>(contexts));
    engine::di::Container project;
    project.bind<LazyResolve<IEcsContextHandler>>().fromInstance(handle);
    GameUiInstaller::InstallProjectBindings(project, 540, 960);
    // The child container falls back on the project for what it does not bind itself, which is how
    // the scene's interface gets the input service and camera.
    auto scene = project.createChild();
    scene->bind<PauseService>().fromInstance(std::make_shared<PauseService>(handle));
    GameUiInstaller::InstallSceneBindings(*scene);

    auto ui = scene->resolve<GameUIController>();
    // Comparing addresses shows that both bindings lead to one object; two separate instances
    // would leave the systems driving an interface that is never drawn.
    EXPECT_EQ(scene->resolve<IGameUIController>().get(), ui.get()) << "one interface for the systems and the host";
    EXPECT_EQ(project.resolve<IFollowCamera>().get(), project.resolve<CameraHolderController>().get());

    ui->SetScreenSize(540, 960);
    ui->HandlePointer(pointer(PointerPhase::Down, {270.0f, 700.0f}));
    ui->HandlePointer(pointer(PointerPhase::Drag, {370.0f, 700.0f}));
    std::vector<InputEntity*> inputs;
    contexts.input->getEntities(inputs);
    // The press and the drag leave one input entity each, and nothing clears them in between.
    EXPECT_EQ(inputs.size(), 2u) << "the joystick reaches the project's input service";
    Vector2 p;
    EXPECT_TRUE(ui->TryConvertWorldToUIPosition({}, p)) << "and the project's camera";
    scene->dispose();
}

} // namespace
} // namespace game
