// A pirate boarding: pause, black cats, the pay-or-restart popup and what each answer does.
#include "game/core/ecs/systems/behaviour/lifetime_action_system.h"
#include "game/core/ecs/systems/result/pirate_action_system.h"

#include "core/ecs/systems/result/result_world.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using resulttest::ResultWorld;

// Doubles as the boundary in the gold cases below: 300 is enough to pay, 299 is not.
constexpr int kCost = 300;

// Drives a boarding from the attack flag to the popup, whose stored actions the tests then call in
// the player's place. The lifetime system runs alongside because it ends the invulnerability that
// a payment grants.
struct PirateActionTest : ::testing::Test {
    ResultWorld world;
    PirateActionSystem pirates{*world.lazy};
    LifetimeActionSystem lifetimes{*world.lazy};
    // Counts how often the level's configuration is set, which is how the tests recognise a
    // restart. Declared after the world, so it is destroyed before the contexts it watches.
    std::unique_ptr<engine::ecs::Collector<GameEntity>> configurations =
        world.contexts.game->createCollector({GameMatcher::LevelConfiguration().added()});

    void SetUp() override {
        world.bindOptional();
        world.construct(pirates);
    }
    void start(int gold, int level = 2) {
        world.startLevel(level, 30, gold);
        // startLevel itself adds a configuration; forgetting that one leaves count() at 0 until a
        // system sets it again.
        configurations->clearCollectedEntities();
    }
    /// The pirate's behaviour element, boarding.
    ElementEntity* board() {
        auto configuration = std::make_shared<PirateConfiguration>();
        configuration->abardageCost = kCost;
        ElementEntity* pirate = world.handler->CreateElementEntity();
        pirate->isBehaviour(true);
        pirate->AddPirate(configuration);
        // The attack flag is what starts a boarding, so it is set last, when the entity already
        // has its behaviour mark and its cost.
        pirate->isMakeAttack(true);
        return pirate;
    }
    /// One frame; ticks only while the level is not paused, as the tick system does.
    void frame() {
        // Invulnerability is measured in these ticks, so time spent in a popup does not use it up.
        if (!world.level->isPause()) world.level->ReplaceTick(world.level->tick().Value + 1);
        pirates.execute();
        lifetimes.execute();
    }
};

TEST_F(PirateActionTest, ABoardingPausesCountsABlackCatAndOffersPayingOnlyWithEnoughGold) {
    struct Case {
        int gold;
        bool canPay;
    };
    for (const Case c : {Case{kCost, true}, Case{kCost - 1, false}, Case{kCost * 3, true}, Case{0, false}}) {
        SCOPED_TRACE(c.gold);
        world.handler->ClearContext();
        // The recorder is not part of the contexts, so ClearContext leaves the popups of the
        // previous case in it.
        world.popups->pirates.clear();
        start(c.gold);
        ElementEntity* pirate = board();
        frame();

        EXPECT_FALSE(pirate->isMakeAttack());
        EXPECT_TRUE(world.level->isPause());
        EXPECT_FALSE(world.ui->active);
        // One boarding raises both counters by one: the session from 5 to 6 and the level from 1
        // to 2.
        EXPECT_EQ(world.session->blackCatCatched().Value, 6);
        EXPECT_EQ(world.levelStatistic->blackCatCatched().Value, 2);
        ASSERT_EQ(world.popups->pirates.size(), 1u);
        EXPECT_EQ(static_cast<bool>(world.popups->pirates[0]->PayAction()), c.canPay);
        EXPECT_TRUE(world.popups->pirates[0]->RewardData()) << "the restart is always offered";

        // A second frame without a new attack must change nothing, since the first one took the
        // attack flag off.
        frame();
        EXPECT_EQ(world.popups->pirates.size(), 1u) << "each boarding is handled once";
        EXPECT_EQ(world.session->blackCatCatched().Value, 6);
        // Lets go of the pause held in the system's name. The pause service serves all cases of
        // the loop, while ClearContext only clears entities.
        world.pause->ResumeGame(&pirates);
    }
}

TEST_F(PirateActionTest, PayingTakesTheCostAndMakesTheBoatInvulnerableForSixtyTicks) {
    start(kCost + 50);
    ElementEntity* cat = world.element();
    board();
    frame();
    // The first call fetches the stored action and the second pair of parentheses runs it, as the
    // popup's button would.
    world.popups->pirates.at(0)->PayAction()();

    EXPECT_EQ(world.session->scoreAmount().Value, 50);
    EXPECT_TRUE(world.boat->isInvulnerability());
    EXPECT_FALSE(world.level->isPause());
    EXPECT_TRUE(world.ui->active);
    EXPECT_FALSE(cat->isDispose()) << "play goes on";
    // Paying continues the running level, so its configuration is not set again.
    EXPECT_EQ(configurations->count(), 0u);
    // Runs 59 frames. The boarding frame had already moved the level to tick 1 before pausing, so
    // the boat stays protected through tick 60 and loses its protection at tick 61.
    for (int tick = 1; tick < PirateActionSystem::kPaidInvulnerabilityTicks; ++tick) frame();
    EXPECT_TRUE(world.boat->isInvulnerability()) << "59 ticks";
    frame();
    EXPECT_FALSE(world.boat->isInvulnerability()) << "60 ticks";
}

TEST_F(PirateActionTest, PayingWithoutABoatStillPaysAndResumes) {
    start(kCost);
    // The boat is the one that would receive the invulnerability; the payment of 300 and the
    // resume must not depend on it.
    world.boat->destroy();
    board();
    frame();
    world.popups->pirates.at(0)->PayAction()();
    EXPECT_EQ(world.session->scoreAmount().Value, 0);
    EXPECT_FALSE(world.level->isPause());
}

TEST_F(PirateActionTest, TheRestartOfferReportsALostLevelAndRestartsWithAClearWater) {
    start(0, 3);
    ElementEntity* cat = world.element();
    board();
    frame();
    // The advertisement double finishes inside the call, so report, clearing and restart are all
    // done when this line returns.
    world.popups->pirates.at(0)->RewardData()->Action()();

    EXPECT_EQ(world.ads->interstitials, std::vector<std::string>{"pirate_restart"});
    const auto events = world.analytics->levelEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].get<std::string>("result_type"), "lose");
    EXPECT_EQ(events[0].get<std::int32_t>("level"), 3);
    EXPECT_EQ(events[0].get<std::int32_t>("gold"), 40);
    EXPECT_EQ(events[0].get<std::int32_t>("hp_lost"), 7);
    EXPECT_EQ(events[0].get<std::int32_t>("black_cats"), 2) << "this boarding included";
    // The list starts at zero, so index 2 is level 3.
    EXPECT_FLOAT_EQ(events[0].get<float>("difficulty"), world.levels[2]->LevelDifficulty());
    EXPECT_TRUE(cat->isDispose());
    // Exactly one new setting, of the same level 3: a restart, not a move to another level.
    EXPECT_EQ(configurations->count(), 1u);
    EXPECT_EQ(world.level->levelConfiguration().Value->level, 3);
    EXPECT_FALSE(world.level->isPause());
    EXPECT_TRUE(world.ui->active);
}

TEST_F(PirateActionTest, WithoutStatisticsThereIsNoPayActionAndTheRestartSkipsTheReport) {
    start(kCost * 10);
    // Ten times the cost was available, but with the session statistic gone there is no gold to
    // read, so the pay offer must stay empty.
    world.session->destroy();
    world.levelStatistic->destroy();
    board();
    frame();
    ASSERT_EQ(world.popups->pirates.size(), 1u);
    EXPECT_FALSE(world.popups->pirates[0]->PayAction());
    world.popups->pirates[0]->RewardData()->Action()();
    EXPECT_TRUE(world.analytics->levelEvents().empty());
    EXPECT_EQ(configurations->count(), 1u);
    EXPECT_FALSE(world.level->isPause());
}

TEST_F(PirateActionTest, BoardingsAreHandledWhileThePauseLasts) {
    start(0);
    // A pause belongs to the address of its trigger, so this local object acts as a second,
    // independent holder.
    const struct : IPauseTrigger {} otherPopup;
    world.pause->PauseGame(&otherPopup);
    board();
    frame();
    EXPECT_EQ(world.popups->pirates.size(), 1u) << "runs every frame, paused or not";
    world.popups->pirates[0]->RewardData()->Action()();
    // The restart gives back only the pause taken by the pirate system; the level resumes when no
    // holder is left.
    EXPECT_TRUE(world.level->isPause()) << "the other pause still holds";
}

} // namespace
} // namespace game
