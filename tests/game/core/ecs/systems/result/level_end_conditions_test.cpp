// When a level counts as won or lost, and that a win is prepared once, after its effect.
#include "game/core/configuration/game_rule.h"
#include "game/core/configuration/level_configuration.h"
#include "game/core/ecs/systems/result/broken_lose_conditional_system.h"
#include "game/core/ecs/systems/result/check_finish_clearing_level_system.h"
#include "game/core/ecs/systems/result/check_finish_goal_rule_system.h"
#include "game/core/ecs/systems/result/win_prepare_system.h"

#include "core/ecs/systems/result/result_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace game {
namespace {

using resulttest::ResultWorld;

// Runs the win and lose checks together with the delayed win preparation against one ResultWorld.
// The two finish systems mark the level entity as won, the broken system marks it as lost, and the
// preparation system picks up the win mark, shows the effect and sets isWinPrepared once the
// scheduler has counted out the wait. They share no calls, only entity flags, so the order inside
// frame() is part of what is tested.
struct LevelEndConditionsTest : ::testing::Test {
    ResultWorld world;
    CheckFinishClearingLevelSystem clearing{*world.lazy};
    CheckFinishGoalRuleSystem goalRule{*world.lazy};
    BrokenLoseConditionalSystem broken{*world.lazy};
    // Optional so that a test can destroy this system in the middle of its wait; the other three
    // live as long as the fixture.
    std::optional<WinPrepareSystem> prepare{std::in_place, *world.lazy};

    void SetUp() override {
        // The interface recorder has to be in the container before Construct receives it, or the
        // win effects could not be counted.
        world.bindOptional();
        world.construct(*prepare);
    }
    /// One frame of the four systems, in list order, then `seconds` of game time for the effect.
    void frame(double seconds = 0.25) {
        // The checks run before the preparation, so a win marked in this frame starts its effect
        // in the same frame.
        clearing.execute();
        goalRule.execute();
        broken.execute();
        if (prepare) prepare->execute();
        // Time moves last, so the frame that wins already contributes its own seconds to the wait.
        world.scheduler->tick(seconds, seconds);
    }
};

// The comparison is made per element type and a surplus is accepted. With 0 cats and 5 dogs the
// total of 5 exceeds the 3 placed, yet the level is not won, because spare dogs do not stand in
// for missing cats.
TEST_F(LevelEndConditionsTest, ClearingWinsOnlyWhenEveryElementIsDeliveredAsOftenAsPlaced) {
    struct Case {
        int cats, dogs;
        bool won;
    };
    // The level places 2 cats and 1 dog.
    for (const Case c : {Case{2, 1, true}, Case{3, 1, true}, Case{1, 1, false}, Case{2, 0, false}, Case{0, 5, false}}) {
        SCOPED_TRACE(::testing::Message() << c.cats << " cats, " << c.dogs << " dogs");
        // Removes the previous case's entities, win mark included; startLevel then points
        // world.level at a new level entity.
        world.handler->ClearContext();
        world.startLevel(1);
        world.delivered(ElementType::Cat)->ReplaceCompletedAmount(c.cats);
        world.delivered(ElementType::Dog)->ReplaceCompletedAmount(c.dogs);
        frame();
        EXPECT_EQ(world.level->isWinCondition(), c.won);
    }
}

// The first and last rows deliver the same 2 cats and 0 dogs and differ only in the endless flag,
// so the flag alone decides whether the dog is required.
TEST_F(LevelEndConditionsTest, AnEndlessLevelClearsWithoutWhatNoRuleAsksFor) {
    struct Case {
        const char* name;
        bool endless;
        int cats, dogs;
        bool won;
    };
    // The level places 2 cats and 1 dog, and its only rule asks for cats: an endless level never gets to the last
    // rule, the only one that would take the dog.
    for (const Case c : {Case{"endless, every cat", true, 2, 0, true}, Case{"endless, a cat short", true, 1, 0, false},
                         Case{"endless, the dog too", true, 2, 1, true},
                         Case{"not endless, the dog still to come", false, 2, 0, false}}) {
        SCOPED_TRACE(c.name);
        world.handler->ClearContext();
        world.startLevel(1);
        // The configuration is copied because world.levels holds it as a shared constant; the copy
        // keeps the placed elements and only its rules are exchanged.
        auto configuration = std::make_shared<LevelConfiguration>(*world.level->levelConfiguration().Value);
        auto rule = std::make_shared<GameRuleSo>();
        // The rule pairs Cat with 1, but the row with one cat delivered is still not won: the 2
        // cats placed are what count.
        rule->gameRule = std::make_shared<GameRule>(GameRule{{{ElementType::Cat, 1}}});
        configuration->gameRules = {rule};
        world.level->ReplaceLevelConfiguration(configuration);
        world.level->isInfinity(c.endless);
        world.delivered(ElementType::Cat)->ReplaceCompletedAmount(c.cats);
        world.delivered(ElementType::Dog)->ReplaceCompletedAmount(c.dogs);
        frame();
        EXPECT_EQ(world.level->isWinCondition(), c.won);
    }
}

TEST_F(LevelEndConditionsTest, ClearingNeedsALevelEntityAndEveryStatistic) {
    world.startLevel(1);
    // Removes the dog's statistic entirely, which is a different state from a statistic that
    // stands at 0.
    world.delivered(ElementType::Dog)->destroy();
    world.delivered(ElementType::Cat)->ReplaceCompletedAmount(2);
    frame();
    EXPECT_FALSE(world.level->isWinCondition()) << "a type without its statistic is not delivered yet";

    // From here both types have full counts, 2 cats and 1 dog, so the absent collect rules are the
    // only thing that can hold the win back.
    world.level->RemoveCollectRules();
    StatisticEntity* dogs = world.handler->CreateStatisticEntity();
    dogs->AddStatisticsElementType(ElementType::Dog);
    dogs->AddCompletedAmount(1);
    frame();
    EXPECT_FALSE(world.level->isWinCondition()) << "no level entity with rules: nothing to win";
}

TEST_F(LevelEndConditionsTest, AWinIsPreparedOnceAfterTheEffectWhateverWonIt) {
    world.startLevel(1);
    world.delivered(ElementType::Cat)->ReplaceCompletedAmount(2);
    world.delivered(ElementType::Dog)->ReplaceCompletedAmount(1);
    frame();
    ASSERT_TRUE(world.level->isWinCondition());
    EXPECT_EQ(world.ui->winEffects, 1);
    EXPECT_FALSE(world.level->isPause()) << "play goes on during the effect";

    // Both lines repeat the win while the first wait is running; neither may restart the wait nor
    // show a second effect.
    world.delivered(ElementType::Cat)->ReplaceCompletedAmount(3); // a later delivery wins again
    world.level->isWinCondition(true);                            // and so does the rule picker
    // The winning frame gave 0.25 s and these four bring the sum to 1.25 s; the sixth frame below
    // reaches 1.5 s.
    for (int i = 0; i < 4; ++i) {                                 // 0.25 s each: 1.25 s after the win
        frame();
        EXPECT_FALSE(world.level->isWinPrepared()) << "still in the effect";
    }
    frame();
    EXPECT_TRUE(world.level->isWinPrepared()) << "1.5 s after the win";
    EXPECT_EQ(world.ui->winEffects, 1) << "one effect per win";
    // Ten more frames add 2.5 s, longer than a whole wait, so a second preparation would have time
    // to show itself.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(world.ui->winEffects, 1);
}

TEST_F(LevelEndConditionsTest, APreparationOutlivesNeitherItsLevelNorItsSystem) {
    world.startLevel(1);
    // Sets the mark directly, so no deliveries are needed to start the wait.
    world.level->isWinCondition(true);
    frame();
    GameEntity* gone = world.level;
    gone->destroy();
    GameEntity* reused = world.handler->CreateGameEntity();
    // Without reuse of the same object the check below would prove nothing. As the address is
    // equal, the waiting preparation cannot recognise its level by pointer alone.
    ASSERT_EQ(reused, gone) << "the pooled entity comes back as another one";
    // The systems run first and find no win mark on the reused entity; then 2 s pass, well beyond
    // the end of the old wait.
    frame(2.0);
    EXPECT_FALSE(reused->isWinPrepared());

    world.handler->ClearContext();
    world.startLevel(2);
    world.level->isWinCondition(true);
    frame();
    prepare.reset(); // scene unload: the wait is dropped
    // Only the scheduler is driven here, to show that the destroyed system left nothing behind
    // that still marks the level.
    world.scheduler->tick(2.0, 2.0);
    EXPECT_FALSE(world.level->isWinPrepared());
}

// The same flag has two roles: on the level entity it marks the goal as a one-rule goal, on any
// other entity it is the event. The first frame has the mark but no event and must not win.
TEST_F(LevelEndConditionsTest, ARuleCompleteEventWinsOnlyALevelWithAOneRuleGoal) {
    world.startLevel(1);
    world.level->AddLevelGoal(std::make_shared<LevelGoal>());
    world.level->isRuleComplete(true); // the level's own mark is no event
    frame();
    EXPECT_FALSE(world.level->isWinCondition());

    GameEntity* event = world.handler->CreateGameEntity();
    event->isRuleComplete(true);
    frame();
    EXPECT_TRUE(world.level->isWinCondition());
    EXPECT_FALSE(event->isEnabled()) << "the event is used up";
}

TEST_F(LevelEndConditionsTest, ARuleCompleteEventWithoutAGoalLevelChangesNothing) {
    world.startLevel(1);
    // Without the mark the event neither wins nor is consumed, in contrast to the test above,
    // where it is gone after one frame.
    world.level->AddLevelGoal(std::make_shared<LevelGoal>()); // but not marked as a one-rule goal
    GameEntity* event = world.handler->CreateGameEntity();
    event->isRuleComplete(true);
    frame();
    EXPECT_FALSE(world.level->isWinCondition());
    EXPECT_TRUE(event->isEnabled());
}

TEST_F(LevelEndConditionsTest, ABrokenBoatLosesTheLevelWhileALevelIsRunning) {
    world.startLevel(1);
    world.boat->isMakeBroken(true);
    frame();
    EXPECT_TRUE(world.level->isLoseCondition());

    world.handler->ClearContext();
    world.startLevel(1);
    // The rules go before the boat breaks, so the break is collected while no level counts as
    // running. Adding them back later must not bring that break to life again.
    world.level->RemoveCollectRules();
    world.boat->isMakeBroken(true);
    frame();
    EXPECT_FALSE(world.level->isLoseCondition()) << "no level entity with rules";
    world.level->AddCollectRules({});
    frame();
    EXPECT_FALSE(world.level->isLoseCondition()) << "the break was filtered out when it happened";
}

TEST_F(LevelEndConditionsTest, ElementsOtherThanTheBoatBreakWithoutLosing) {
    world.startLevel(1);
    // This element carries just an element type, without the boat's player marker and
    // configuration, so the same flag has to be ignored here.
    world.element()->isMakeBroken(true);
    frame();
    EXPECT_FALSE(world.level->isLoseCondition());
}

} // namespace
} // namespace game
