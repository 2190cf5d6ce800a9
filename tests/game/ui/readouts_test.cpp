// The in-level readouts: they wait for the level entity, then follow its reactive health, gold and rules; the
// rule strip answers the simulation's static streams.
#include "game/ui/health_controller.h"
#include "game/ui/i_health_regeneration_timer.h"
#include "game/ui/rule_controller.h"
#include "game/ui/score_controller.h"

#include "engine/core/time.h"
#include "engine/rx/reactive_collection.h"
#include "engine/rx/reactive_property.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/widgets.h"
#include "game/core/configuration/element_configuration.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/elements/rule_ui_element_view.h"
#include "game/core/game/game_stat_service.h"
#include "game/prefs/custom_player_prefs.h"

#include "prefs/prefs_test_support.h"

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <gtest/gtest.h>
#include <sstream>

namespace game {
namespace {

using namespace std::chrono_literals;
using Rules = engine::rx::ReactiveCollection<std::shared_ptr<const ElementConfiguration>>;

// Drives the health readout, the gold readout and the rule strip by hand, without a running game.
// The fixture owns a private set of contexts, and a test decides when the level entity appears, so
// the wait for it can be observed as well as the following. Values reach the readouts in two ways:
// a polled Update finds or swaps the entity's reactive object, and a change inside that object
// then arrives without another Update. The strip also listens to static streams and mirrors its
// icons in a static list, which all tests of the process share, so a strip has to clean up when
// destroyed.
std::shared_ptr<const ElementConfiguration> element(ElementType type) {
    auto c = std::make_shared<ElementConfiguration>();
    c->elementType = type;
    c->uiElementViewTemplate = std::string(toString(type)) + "_icon";
    return c;
}

/// A private world with the level entity as the element factory makes it.
class ReadoutTest : public ::testing::Test {
protected:
    // Fills the handle before the test body runs, so a controller constructed on it can resolve
    // the handler at its first Update.
    void SetUp() override { handle->WithInstance(handler); }

    // Values start at 0 and the rule list starts empty, so a readout that has just found the level
    // shows "0" until a test writes something else.
    GameEntity& makeLevel() {
        GameEntity* level = handler->CreateEntity<GameEntity>();
        level->AddReactiveScore(std::make_shared<engine::rx::ReactiveProperty<int>>(0));
        level->AddReactiveRules(std::make_shared<Rules>());
        level->AddHealthReactive(std::make_shared<engine::rx::ReactiveProperty<int>>(0));
        return *level;
    }
    /// One frame: the scheduler (icons wait one frame before they animate), then the strip.
    void frame(double scaled = 1.0 / 60.0) {
        // The two steps differ on a paused frame: with `scaled` at 0 game time stands still while
        // the other clock still moves by a sixtieth of a second.
        scheduler.tick(scaled, 1.0 / 60.0);
        // Turns the scaled step back into a factor, so both clocks agree: 1/60 gives a time scale
        // of 1, and 0 gives 0.
        time.timeScale = scaled * 60.0;
        time.step();
        if (strip)
            strip->Update(time);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    void makeStrip() {
        strip = std::make_unique<RuleController>();
        strip->Construct(handle, &scheduler, logger);
    }

    // Must stay above the handler, whose initialiser takes it: members are built in declaration
    // order.
    Contexts contexts;
    std::shared_ptr<EcsContextHandler> handler = std::make_shared<EcsContextHandler>(contexts);
    std::shared_ptr<LazyResolve<IEcsContextHandler>> handle = std::make_shared<LazyResolve<IEcsContextHandler>>();
    engine::tasks::Scheduler scheduler;
    engine::core::Time time;
    // The sink of the logger below keeps a reference to this stream, so the stream is declared
    // first and destroyed after it.
    std::ostringstream logText;
    std::shared_ptr<spdlog::logger> logger =
        std::make_shared<spdlog::logger>("readouts", std::make_shared<spdlog::sinks::ostream_sink_st>(logText));
    // Declared last and so destroyed first, while the scheduler it was given as a raw pointer
    // still exists.
    std::unique_ptr<RuleController> strip;
};

// ---- health and gold ----

TEST_F(ReadoutTest, HealthAndGoldStayHiddenUntilTheLevelEntityThenFollowItsValues) {
    HealthController health;
    ScoreController score;
    // Without stats and timer the readout must still show the health value; the countdown has its
    // own test below.
    health.Construct(handle, nullptr, nullptr);
    score.Construct(handle);
    health.Update();
    score.Update();
    EXPECT_FALSE(health.visible());
    EXPECT_FALSE(score.visible());

    GameEntity& level = makeLevel();
    // Written before the first Update that can see the level, so the readout has to take over the
    // current value and not wait for the next change.
    level.healthReactive().Value->setValue(37);
    health.Update();
    score.Update();
    EXPECT_TRUE(health.visible());
    EXPECT_TRUE(score.visible());
    EXPECT_EQ(health.ScoreText().text(), "37");
    EXPECT_EQ(score.ScoreText().text(), "0");

    // No Update runs between these writes and the checks: the texts must change through the
    // subscription alone.
    level.healthReactive().Value->setValue(12);
    level.reactiveScore().Value->setValueAndForceNotify(250);
    EXPECT_EQ(health.ScoreText().text(), "12");
    EXPECT_EQ(score.ScoreText().text(), "250");

    // A value object replaced on the entity is followed from the next frame on.
    level.ReplaceReactiveScore(std::make_shared<engine::rx::ReactiveProperty<int>>(999));
    score.Update();
    EXPECT_EQ(score.ScoreText().text(), "999");
}

TEST_F(ReadoutTest, ReadoutFollowsTheNextLevelEntityAfterTheFirstIsGone) {
    ScoreController score;
    score.Construct(handle);
    GameEntity& first = makeLevel();
    score.Update();
    // Holding the value keeps it alive after the entity is destroyed, so it can still be written
    // to below.
    auto oldValue = first.reactiveScore().Value;
    first.destroy();
    // This Update, with no level entity left, is where the readout gets the chance to let go of
    // the old value.
    score.Update();
    oldValue->setValue(5);
    EXPECT_EQ(score.ScoreText().text(), "0") << "the old value is no longer followed";
    makeLevel().reactiveScore().Value->setValue(8);
    score.Update();
    EXPECT_EQ(score.ScoreText().text(), "8");
}

TEST(HealthCountdownTest, MinutesAndSecondsWhileBelowMaximumElseFull) {
    struct Case {
        std::chrono::milliseconds time;
        int health;
        const char* text;
    };
    // The maximum is 50. Part seconds are cut off, not rounded (9:05.9 reads "09:05"), whole hours
    // are dropped (1:02:03 reads "02:03"), and health above the maximum counts as full.
    const Case cases[] = {
        {4min + 7s, 40, "04:07"}, {9min + 5s + 900ms, 10, "09:05"},
        {0ms, 0, "00:00"},        {1h + 2min + 3s, 49, "02:03"},
        {4min, 50, "FULL"},       {4min, 60, "FULL"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HealthController::CountdownText(c.time, c.health, 50), c.text) << c.time.count();
}

// Lets a test set the remaining time directly, with no clock involved.
struct FakeRegeneration final : IHealthRegenerationTimer {
    engine::rx::ReactiveProperty<std::chrono::milliseconds> time{std::chrono::milliseconds{0}};
    engine::rx::Observable<std::chrono::milliseconds> TimeToNextHp() const override { return time.asObservable(); }
};

class HealthCountdownWiringTest : public testing::TempSettingsTest {};

TEST_F(HealthCountdownWiringTest, CountdownFollowsTheLatestTimeAndHealth) {
    auto boat = std::make_shared<BoatConfiguration>();
    boat->maxHealth = 50;
    auto prefs = std::make_shared<CustomPlayerPrefs>(store, "device", logger);
    auto stats = std::make_shared<GameStatService>(boat, prefs, logger);
    auto regeneration = std::make_shared<FakeRegeneration>();
    HealthController health;
    // The handle stays empty and Update is not called, so the countdown must depend on stats and
    // timer alone.
    health.Construct(std::make_shared<LazyResolve<IEcsContextHandler>>(), stats, regeneration);
    EXPECT_EQ(health.TimerText().text(), "FULL") << "a fresh install is at full health";
    stats->SetCurrentHP(20);
    regeneration->time.setValue(3min + 9s);
    EXPECT_EQ(health.TimerText().text(), "03:09");
    // Health alone changes here. The timer still holds 3:09, yet reaching the maximum of 50 must
    // switch the text.
    stats->SetCurrentHP(50);
    EXPECT_EQ(health.TimerText().text(), "FULL");
    prefs.reset();
}

// ---- rule strip ----

TEST_F(ReadoutTest, RuleListBuildsOneIconPerRuleInOrderAtItsScale) {
    makeStrip();
    GameEntity& level = makeLevel();
    frame();
    EXPECT_TRUE(strip->visible());
    auto& rules = *level.reactiveRules().Value;
    // Systems refill the list entry by entry; the strip is built once, after them.
    rules.clear();
    // Cat comes twice on purpose: a repeated type gets an icon of its own.
    for (ElementType t : {ElementType::Cat, ElementType::Dog, ElementType::Cat, ElementType::Panda})
        rules.add(element(t));
    frame();
    ASSERT_EQ(strip->Icons().size(), 4u);
    EXPECT_EQ(RuleController::UIElements, strip->Icons());
    const ElementType order[] = {ElementType::Cat, ElementType::Dog, ElementType::Cat, ElementType::Panda};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(strip->Icons()[i]->ElementType(), order[i]);
        EXPECT_FLOAT_EQ(strip->Icons()[i]->BaseScale(), 1.0f);
    }
    frame();
    EXPECT_TRUE(strip->Icons()[0]->IsPulsing()) << "the icons pulse from the frame after they appear";

    struct ScaleCase {
        std::size_t count;
        float scale;
    };
    // With the four icons at 1.0 above, the tested scales drop by 0.1 per added icon: 1.3, 1.2,
    // 1.0 and 0.9 for one, two, four and five.
    for (const ScaleCase& c : {ScaleCase{1, 1.3f}, ScaleCase{2, 1.2f}, ScaleCase{5, 0.9f}}) {
        // The entries share one configuration object, so the icon count has to follow the entries
        // and not the distinct objects.
        RuleController::RuleList list(c.count, element(ElementType::Hamster));
        strip->ActivateNewRules(&list);
        ASSERT_EQ(strip->Icons().size(), c.count);
        EXPECT_NEAR(strip->Icons()[0]->BaseScale(), c.scale, 1e-6f);
    }
}

TEST_F(ReadoutTest, EmptyRuleListClearsTheStripHalfASecondLaterUnlessANewListCame) {
    makeStrip();
    GameEntity& level = makeLevel();
    auto& rules = *level.reactiveRules().Value;
    rules.add(element(ElementType::Cat));
    rules.add(element(ElementType::Dog));
    frame();
    ASSERT_EQ(strip->Icons().size(), 2u);

    rules.clear();
    // 29 frames make about 0.483 s, just short of the half second. The paused frame adds nothing,
    // and the next one completes 30/60 s.
    frames(29);
    EXPECT_EQ(strip->Icons().size(), 2u) << "the completed rule stays visible a moment";
    frame(0.0);
    EXPECT_EQ(strip->Icons().size(), 2u) << "the wait runs on game time";
    frame();
    EXPECT_TRUE(strip->Icons().empty());
    EXPECT_TRUE(RuleController::UIElements.empty());

    // Second round: a new list arrives while the clear is still pending.
    rules.add(element(ElementType::Cat));
    frame();
    rules.clear();
    frame();
    ASSERT_TRUE(strip->IsWaitingToClear());
    rules.add(element(ElementType::Raccoon));
    frame();
    EXPECT_FALSE(strip->IsWaitingToClear()) << "the new list replaces the waiting clear";
    ASSERT_EQ(strip->Icons().size(), 1u);
    EXPECT_EQ(strip->Icons()[0]->ElementType(), ElementType::Raccoon);
    // A full second, twice the wait, shows that the replaced clear does not fire late.
    frames(60);
    EXPECT_EQ(strip->Icons().size(), 1u);
}

TEST_F(ReadoutTest, CollectedElementCompletesTheFirstOpenIconOfItsTypeOnly) {
    makeStrip();
    RuleController::RuleList list{element(ElementType::Cat), element(ElementType::Dog), element(ElementType::Cat)};
    strip->ActivateNewRules(&list);
    const auto& icons = strip->Icons();

    // Published on the static stream, so the strip reacts at once and no frame is needed.
    RuleController::OnElementInBoat.onNext(ElementType::Cat);
    EXPECT_TRUE(icons[0]->IsCompleted());
    EXPECT_FALSE(icons[2]->IsCompleted());
    RuleController::OnElementInBoat.onNext(ElementType::Cat);
    EXPECT_TRUE(icons[2]->IsCompleted());
    RuleController::OnElementInBoat.onNext(ElementType::Panda);
    EXPECT_FALSE(icons[1]->IsCompleted()) << "a type without an open icon changes nothing";

    RuleController::OnRefresh.onNext(true);
    for (const RuleUiElementView* icon : icons)
        EXPECT_FALSE(icon->IsCompleted()) << "a refresh starts every icon over";
}

TEST_F(ReadoutTest, StripLogsItsWaitOncePerFrameUntilTheLevelExists) {
    makeStrip();
    frames(3);
    makeLevel();
    frames(2);
    std::size_t lines = 0;
    // Stepping `at` by one past a hit makes the next search find the following line instead of the
    // same one.
    for (std::size_t at = 0; (at = logText.str().find(RuleController::kWaitLog, at)) != std::string::npos; ++at)
        ++lines;
    EXPECT_EQ(lines, 3u);
}

TEST_F(ReadoutTest, FreshLevelOnlyClearsIconsLeftFromBefore) {
    makeStrip();
    RuleController::RuleList list{element(ElementType::Cat)};
    // Puts up an icon before a level exists. The level's own list has never been filled, which
    // differs from a filled list that was emptied and gets the half-second wait.
    strip->ActivateNewRules(&list);
    makeLevel();
    frame();
    EXPECT_TRUE(strip->Icons().empty());
    EXPECT_FALSE(strip->IsWaitingToClear()) << "no list at all clears at once";
}

TEST_F(ReadoutTest, CaptionsAndDestructionLeaveNoIconBehind) {
    makeStrip();
    EXPECT_EQ(strip->CaptionText(), "SAVE RULES");
    strip->SetupCustomText("SAVE ONLY THESE ANIMALS");
    EXPECT_EQ(strip->CaptionText(), "SAVE ONLY THESE ANIMALS");
    strip->SetupDefaultRuleText();
    EXPECT_EQ(strip->CaptionText(), "SAVE RULES");
    RuleController::RuleList list{element(ElementType::Cat), element(ElementType::Dog)};
    strip->ActivateNewRules(&list);
    // Destroyed with two icons up: the static list must be emptied too, or it would keep pointers
    // to icons that are gone.
    strip.reset();
    EXPECT_TRUE(RuleController::UIElements.empty());
    RuleController::OnElementInBoat.onNext(ElementType::Cat); // no subscriber of the gone strip is left
}

} // namespace
} // namespace game
