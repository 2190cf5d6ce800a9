// Carrying out a win and a loss: pause, popup records, analytics, saving, and the next level or the restart.
#include "game/core/ecs/systems/result/lose_system.h"
#include "game/core/ecs/systems/result/win_system.h"
#include "game/core/ecs/systems/tutorial/finish_tutorial_system.h"

#include "core/ecs/systems/result/result_world.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using resulttest::ResultWorld;

// Carries out prepared wins and losses and then plays the player's answer by calling the actions
// stored in the recorded popups. Both systems act on the same level entity and the same pause
// service, so one test can have both outcomes open at once. The collector shows whether an answer
// really set a level configuration, even when it is the same level again.
struct WinLoseTest : ::testing::Test {
    ResultWorld world;
    WinSystem winSystem{*world.lazy};
    LoseSystem loseSystem{*world.lazy};
    // Counts every setting of the level's configuration (the set-up systems react to the same trigger).
    std::unique_ptr<engine::ecs::Collector<GameEntity>> configurations =
        world.contexts.game->createCollector({GameMatcher::LevelConfiguration().added()});

    void SetUp() override {
        world.bindOptional();
        world.construct(winSystem);
        world.construct(loseSystem);
    }
    void start(int level, int health = 30, int gold = 500) {
        world.startLevel(level, health, gold);
        // Forgets the configuration that startLevel added, so that only settings made by the
        // systems are counted.
        configurations->clearCollectedEntities();
    }
    void frame() {
        // Both systems run in each frame, and a level marked as won and lost gets both popups.
        winSystem.execute();
        loseSystem.execute();
    }
    [[nodiscard]] int levelNumber() const { return world.level->levelConfiguration().Value->level; }
    // Demands exactly one collected change since start(), so a level that was left alone gives
    // false.
    [[nodiscard]] bool configurationWasSet() const { return configurations->count() == 1; }
};

TEST_F(WinLoseTest, AWinPausesSavesReportsAndOpensThePopupWithTheLevelsFigures) {
    start(2);
    // This flag is what makes the payload report a tutorial level; the other win tests leave it
    // off.
    world.level->isInfinityHPTutorial(true);
    // The win system waits for the prepared mark, not for the win condition, so no effect time has
    // to pass here.
    world.level->isWinPrepared(true);
    frame();

    EXPECT_TRUE(world.level->isPause());
    EXPECT_FALSE(world.ui->active);
    EXPECT_EQ(world.saved.stats->CompletedLevel(), 2);
    ASSERT_EQ(world.popups->wins.size(), 1u);
    const WinPopupPayload& win = *world.popups->wins[0];
    EXPECT_EQ(win.Level(), 2);
    EXPECT_EQ(win.Score(), 40);
    EXPECT_FLOAT_EQ(win.LevelTime(), 12.5f);
    EXPECT_EQ(win.LevelHP(), 7);
    EXPECT_FLOAT_EQ(win.SessionTime(), 100.0f);
    EXPECT_EQ(win.SessionHP(), 30);
    EXPECT_EQ(win.SessionScore(), 500);
    // The session statistic holds 4 win and 2 lose rewards; different numbers reveal the two being
    // swapped.
    EXPECT_EQ(win.WinRewardsShowed(), 4);
    EXPECT_EQ(win.LoseRewardsShowed(), 2);
    EXPECT_TRUE(win.IsTutorial());
    EXPECT_FALSE(win.IsTutorialCompleted());
    EXPECT_TRUE(win.NextLevelAction());
    ASSERT_TRUE(win.RestoreHealthReward()) << "the boat is not at full health";
    // The boat starts with 30 of 50 health, so there is something to restore; the offer is worth
    // 5.
    EXPECT_EQ(win.RestoreHealthReward()->Amount(), 5);
    ASSERT_TRUE(win.GoldRewardData());
    EXPECT_EQ(win.GoldRewardData()->Amount(), 2);

    const auto events = world.analytics->levelEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].get<std::string>("result_type"), "win");
    EXPECT_EQ(events[0].get<std::int32_t>("level"), 2);
    EXPECT_EQ(events[0].get<std::int32_t>("gold"), 40);
    EXPECT_EQ(events[0].get<std::int32_t>("hp_lost"), 7);
    EXPECT_EQ(events[0].get<std::int32_t>("black_cats"), 1);
    EXPECT_FLOAT_EQ(events[0].get<float>("level_time"), 12.5f);
    EXPECT_FLOAT_EQ(events[0].get<float>("difficulty"), world.levels[1]->LevelDifficulty());
    EXPECT_FALSE(configurationWasSet()) << "the level changes only when the player answers";
}

TEST_F(WinLoseTest, ATutorialCompletedByTheWinIsReportedOnceAndItsFlagCleared) {
    // The flag is static and outlives a single world, so the win has to clear it or each later win
    // would report the tutorial again.
    FinishTutorialSystem::TUTORIAL_FINISHED.setValue(true);
    start(1);
    world.level->isWinPrepared(true);
    frame();
    ASSERT_EQ(world.popups->wins.size(), 1u);
    EXPECT_TRUE(world.popups->wins[0]->IsTutorialCompleted());
    EXPECT_FALSE(FinishTutorialSystem::TUTORIAL_FINISHED.value());

    world.popups->wins[0]->NextLevelAction()();
    // Taken off before it is put on, so the second line is a real change whatever state the first
    // win left.
    world.level->isWinPrepared(false);
    world.level->isWinPrepared(true);
    frame();
    ASSERT_EQ(world.popups->wins.size(), 2u);
    EXPECT_FALSE(world.popups->wins[1]->IsTutorialCompleted()) << "the next win completed none";
}

TEST_F(WinLoseTest, NextLevelClearsTheWaterMovesOnResumesAndStartsArenaMusic) {
    struct Case {
        int won, next;
    };
    // Level 1 leads to 2, while level 3, the last of three, leads to itself. In the second row the
    // configuration is still set again, which is what starts the replay.
    for (const Case c : {Case{1, 2}, Case{ResultWorld::kLevelCount, ResultWorld::kLevelCount}}) {
        SCOPED_TRACE(c.won);
        world.handler->ClearContext();
        // The recorder keeps its entries across ClearContext; emptying it lets each case expect
        // exactly one piece of music.
        world.sound->music.clear();
        start(c.won);
        ElementEntity* cat = world.element();
        world.level->isWinPrepared(true);
        frame();
        world.popups->wins.back()->NextLevelAction()();

        EXPECT_TRUE(cat->isDispose());
        EXPECT_FALSE(world.boat->isDispose());
        EXPECT_TRUE(configurationWasSet());
        EXPECT_EQ(levelNumber(), c.next) << "past the last level the last one replays";
        EXPECT_FALSE(world.level->isPause());
        EXPECT_TRUE(world.ui->active);
        ASSERT_EQ(world.sound->music.size(), 1u);
        // With a start position of 0, rfind can match only at the beginning, so this tests the
        // prefix.
        EXPECT_EQ(world.sound->music[0].rfind("Music/", 0), 0u) << world.sound->music[0];
    }
}

TEST_F(WinLoseTest, ClearingTheWaterFreesTheSeatsOfTheAnimalsStillInTheBoat) {
    struct Case {
        const char* name;
        // The lambdas capture nothing and so convert to plain function pointers; they receive the
        // fixture as an argument to reach its members.
        void (*run)(WinLoseTest&);
    } cases[] = {
        {"next level", [](WinLoseTest& t) {
             t.world.level->isWinPrepared(true);
             t.frame();
             t.world.popups->wins.back()->NextLevelAction()();
         }},
        {"restart", [](WinLoseTest& t) {
             t.world.level->isLoseCondition(true);
             t.frame();
             t.world.popups->loses.back()->RestartLevelAction()();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.handler->ClearContext();
        start(3);
        // Links seat and animal in both directions by entity index, as both sides must be released
        // later. An enabled seat is also marked as being in use.
        auto seat = [&](ElementEntity* animal, bool enabled) {
            ElementEntity* s = world.handler->CreateElementEntity();
            s->isBoatSlot(true);
            s->isDisabledSlot(!enabled);
            s->isSlotInProcessing(enabled);
            s->AddControlledElementIndex(animal->index().Value);
            animal->AddControlledElementIndex(s->index().Value);
            return s;
        };
        ElementEntity* seated = world.element(ElementType::Cat);
        ElementEntity* onDisabledSeat = world.element(ElementType::Dog); // a disabled seat keeps its link
        ElementEntity* busy = seat(seated, true);
        ElementEntity* off = seat(onDisabledSeat, false);
        c.run(*this);

        for (ElementEntity* s : {busy, off}) {
            // Both seats lose their link, the disabled one included; a link left behind would name
            // an animal that is being disposed of.
            EXPECT_FALSE(s->hasControlledElementIndex());
            EXPECT_FALSE(s->isSlotInProcessing() || s->isSlotIsCompleted());
        }
        EXPECT_TRUE(busy->isWaitingSlot()) << "the seat takes the next level's animals";
        // A disabled seat is emptied but not opened, so it must not start waiting for animals.
        EXPECT_FALSE(off->isWaitingSlot());
        for (ElementEntity* e : {seated, onDisabledSeat}) {
            EXPECT_TRUE(e->isDispose());
            // The animal's half of the link has to go as well, although the animal itself is
            // already marked for disposal.
            EXPECT_FALSE(e->hasControlledElementIndex());
        }
    }
}

TEST_F(WinLoseTest, WinOffersMoveOnWithTheElementsLeftOnTheWater) {
    start(1);
    ElementEntity* cat = world.element();
    world.level->isWinPrepared(true);
    frame();
    const auto& offer = world.popups->wins.at(0)->RestoreHealthReward();
    ASSERT_TRUE(offer);
    offer->Action()();
    // The boat began with 30 and the offer adds 5. Accepting it also moves to the next level, but
    // unlike the plain next-level action it leaves the cat on the water.
    EXPECT_EQ(world.boat->health().Value, 35) << "the offer's own reward";
    EXPECT_FALSE(cat->isDispose());
    EXPECT_TRUE(configurationWasSet());
    EXPECT_EQ(levelNumber(), 2);
    EXPECT_FALSE(world.level->isPause());
}

TEST_F(WinLoseTest, AutoContinueMovesOnWithoutPopupAnalyticsOrSaving) {
    start(1);
    ElementEntity* cat = world.element();
    // With this flag the move to level 2 happens within the frame, with no popup to answer, so the
    // pause must not be left standing either.
    world.level->isAutoContinueWithoutWinPopup(true);
    world.level->isWinPrepared(true);
    frame();
    EXPECT_TRUE(world.popups->wins.empty());
    EXPECT_TRUE(world.analytics->levelEvents().empty());
    EXPECT_EQ(world.saved.stats->CompletedLevel(), 0);
    EXPECT_FALSE(cat->isDispose());
    EXPECT_EQ(levelNumber(), 2);
    EXPECT_FALSE(world.level->isPause());
}

TEST_F(WinLoseTest, MissingStatisticsGiveZeroFigures) {
    start(1);
    // Both statistics are gone before the outcomes are handled, so each figure taken from them
    // must fall back to zero while the popups still open.
    world.session->destroy();
    world.levelStatistic->destroy();
    world.level->isWinPrepared(true);
    // Sets the second outcome on the same level, so one frame covers the fallback of both systems.
    world.level->isLoseCondition(true);
    frame();
    ASSERT_EQ(world.popups->wins.size(), 1u);
    EXPECT_EQ(world.popups->wins[0]->Score(), 0);
    EXPECT_EQ(world.popups->wins[0]->SessionScore(), 0);
    EXPECT_FLOAT_EQ(world.popups->wins[0]->LevelTime(), 0.0f);
    ASSERT_EQ(world.popups->loses.size(), 1u);
    EXPECT_EQ(world.popups->loses[0]->Gold(), 0);
    EXPECT_EQ(world.popups->loses[0]->LevelHP(), 0);
}

TEST_F(WinLoseTest, ALossPausesReportsTheLevelsGoldAndOpensThePopup) {
    start(3, 0);
    // Changed from the initial 1, so the reported 2 shows that the live counter is read.
    world.levelStatistic->ReplaceBlackCatCatched(2);
    world.level->isLoseCondition(true);
    frame();

    EXPECT_TRUE(world.level->isPause());
    EXPECT_FALSE(world.ui->active);
    ASSERT_EQ(world.popups->loses.size(), 1u);
    const LosePopupPayload& lose = *world.popups->loses[0];
    EXPECT_EQ(lose.Level(), 3);
    // The level's own gold; the session's 500 would appear here if the wrong statistic were read.
    EXPECT_EQ(lose.Gold(), 40);
    EXPECT_EQ(lose.LevelHP(), 7);
    EXPECT_FLOAT_EQ(lose.LevelTime(), 12.5f);
    EXPECT_FALSE(lose.IsTutorial());
    EXPECT_TRUE(lose.RestartLevelAction());
    EXPECT_TRUE(lose.AdRewardData());
    EXPECT_FALSE(lose.PayRewardData()) << "500 gold is not enough for a repair";
    EXPECT_TRUE(lose.TutorialRewardData()) << "always offered";

    const auto events = world.analytics->levelEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].get<std::string>("result_type"), "lose");
    EXPECT_EQ(events[0].get<std::int32_t>("gold"), 40);
    EXPECT_EQ(events[0].get<std::int32_t>("black_cats"), 2);
    EXPECT_EQ(world.saved.stats->CompletedLevel(), 0) << "a loss saves nothing";
    EXPECT_FALSE(configurationWasSet());
}

TEST_F(WinLoseTest, PlainRestartRepairsABrokenBoatToOneHealthPoint) {
    struct Case {
        int health, after;
    };
    // The result is the larger of the present health and 1: -3 and 0 become 1, while 2 stays as it
    // is.
    for (const Case c : {Case{-3, 1}, Case{0, 1}, Case{2, 2}}) {
        SCOPED_TRACE(c.health);
        world.handler->ClearContext();
        start(2, c.health);
        ElementEntity* cat = world.element();
        // Set in every row, also with 2 health, so the flag has to be cleared whether or not the
        // health was raised.
        world.boat->isMakeBroken(true);
        world.level->isLoseCondition(true);
        frame();
        world.popups->loses.back()->RestartLevelAction()();

        EXPECT_EQ(world.boat->health().Value, c.after);
        EXPECT_FALSE(world.boat->isMakeBroken());
        EXPECT_TRUE(cat->isDispose());
        EXPECT_TRUE(configurationWasSet());
        EXPECT_EQ(levelNumber(), 2) << "the same level again";
        EXPECT_FALSE(world.level->isPause());
        EXPECT_TRUE(world.ui->active);
    }
}

TEST_F(WinLoseTest, LoseOffersClearTheWaterAndRestart) {
    start(1, -2, 1000);
    ElementEntity* cat = world.element();
    world.boat->isMakeBroken(true);
    world.level->isLoseCondition(true);
    frame();
    const auto& pay = world.popups->loses.at(0)->PayRewardData();
    ASSERT_TRUE(pay) << "more than 900 gold";
    pay->Action()();
    // Full health of 50 rather than the single point of a plain restart shows that the restart
    // does not undo or replace the paid repair.
    EXPECT_EQ(world.boat->health().Value, ResultWorld::kMaxHealth) << "the offer's own repair";
    // Lose offers clear the water as the plain restart does, whereas the win offer above keeps its
    // elements.
    EXPECT_TRUE(cat->isDispose());
    EXPECT_TRUE(configurationWasSet());
    EXPECT_EQ(levelNumber(), 1);
    EXPECT_FALSE(world.level->isPause());
}

TEST_F(WinLoseTest, TheGameStaysPausedWhileAnotherOutcomeHoldsIt) {
    start(1);
    world.level->isWinPrepared(true);
    world.level->isLoseCondition(true);
    frame();
    // Each system holds the pause under its own name, so answering one popup releases one of two
    // holds, and the level resumes after the second answer.
    world.popups->loses.at(0)->RestartLevelAction()();
    EXPECT_TRUE(world.level->isPause()) << "the win popup still holds the pause";
    world.popups->wins.at(0)->NextLevelAction()();
    EXPECT_FALSE(world.level->isPause());
}

TEST_F(WinLoseTest, WithoutOptionalServicesTheOutcomeStillHappens) {
    // A second world beside the fixture's own. bindOptional is not called on it, so Construct has
    // to cope with the services being absent.
    ResultWorld bare; // no popups, interface, sound or analytics
    WinSystem win{*bare.lazy};
    LoseSystem lose{*bare.lazy};
    bare.construct(win);
    bare.construct(lose);
    bare.startLevel(1);
    bare.level->isWinPrepared(true);
    win.execute();
    EXPECT_TRUE(bare.level->isPause());
    EXPECT_EQ(bare.saved.stats->CompletedLevel(), 1);
    // No popup exists to carry the action, so the method behind it is called directly; it also
    // gives back the pause of the win.
    win.NextLevel(*bare.level);
    EXPECT_EQ(bare.level->levelConfiguration().Value->level, 2);
    bare.level->isLoseCondition(true);
    lose.execute();
    // The win's pause was released above, so this one comes from the loss alone and RestartLevel
    // must be able to end it.
    EXPECT_TRUE(bare.level->isPause());
    lose.RestartLevel(*bare.level);
    EXPECT_FALSE(bare.level->isPause());
}

} // namespace
} // namespace game
