/*
 * Tests the two tick countdowns: lifetimes that end a behaviour entity and reloads that end on an
 * element, both with an optional follow-up action. A frame makes one tick, unless told to stay
 * quiet, and then runs both systems in turn. The tests check that a count moves only on a tick and
 * that an action may start a new countdown.
 */
#include "game/core/ecs/systems/behaviour/after_negative_reload_score_system.h"
#include "game/core/ecs/systems/behaviour/lifetime_action_system.h"

#include "core/ecs/systems/behaviour/behaviour_test_world.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

struct CountdownTest : ::testing::Test {
    systest::TestWorld world;
    LifetimeActionSystem lifetimes{*world.lazy};
    AfterNegativeReloadScoreSystem reloads{*world.lazy};

    void SetUp() override {
        world.makeLevel();
        frame(false); // the level's creation counts as a tick: start from a quiet frame
    }
    void frame(bool ticked = true) {
        if (ticked)
            world.tick();
        lifetimes.execute();
        reloads.execute();
    }
    GameEntity* timer(int ticks, int* runs) {
        GameEntity* t = world.behaviour(0, 0);
        t->AddTickLifetime(ticks);
        t->AddAfterLifetimeAction([runs] { ++*runs; });
        return t;
    }
};

TEST_F(CountdownTest, ALifetimeOfNEndsInTheNthTickThatSeesIt) {
    // The count drops by one per tick and ends at 0 or below: 3 goes 2, 1, end; 0 and -2 end in
    // the first tick, as 1 does.
    for (int ticks : {1, 3, 0, -2}) {
        int runs = 0;
        GameEntity* t = timer(ticks, &runs);
        const int expectedTicks = ticks < 1 ? 1 : ticks;
        for (int k = 1; k < expectedTicks; ++k) {
            frame();
            EXPECT_EQ(runs, 0) << ticks;
            EXPECT_EQ(t->tickLifetime().Value, ticks - k) << ticks;
        }
        // The quiet frame comes when just one tick is left, so a miscount would run the action at
        // once.
        frame(false);
        EXPECT_EQ(runs, 0) << "frames without a tick do not count";
        frame();
        EXPECT_EQ(runs, 1) << ticks;
        EXPECT_FALSE(t->isEnabled()) << "the timer entity is destroyed";
        frame();
        EXPECT_EQ(runs, 1) << "an action runs once";
    }
}

TEST_F(CountdownTest, ActionsMayStartNewTimersAndTimersWithoutActionJustEnd) {
    world.behaviour(0, 0)->AddTickLifetime(1);
    int secondRuns = 0;
    GameEntity* first = world.behaviour(0, 0);
    first->AddTickLifetime(1);
    // The new timer starts while the system is still working; it must keep its full 2 until the
    // next tick, and the two later frames then end it.
    first->AddAfterLifetimeAction([this, &secondRuns] { timer(2, &secondRuns); });
    frame();
    // Both ended and were destroyed (their pooled objects may already carry the new timer).
    auto& timers = world.contexts.game->getGroup(GameMatcher::TickLifetime());
    ASSERT_EQ(timers.count(), 1u);
    EXPECT_EQ(timers.getSingleEntity()->tickLifetime().Value, 2) << "only the timer the action started is left";
    EXPECT_EQ(world.contexts.game->count(), 2u) << "the level and the new timer";
    frame();
    frame();
    EXPECT_EQ(secondRuns, 1);
}

TEST_F(CountdownTest, AReloadEndsWithItsActionOnTheElement) {
    ElementEntity* shocked = world.element();
    shocked->isShock(true);
    shocked->AddScoreReload(2);
    ElementEntity* seen = nullptr;
    shocked->AddReloadCompleteAction([&seen](ElementEntity& e) {
        seen = &e;
        e.isShock(false);
    });
    ElementEntity* plain = world.element();
    plain->AddScoreReload(1);

    frame();
    EXPECT_EQ(shocked->scoreReload().Value, 1);
    EXPECT_TRUE(shocked->isShock());
    EXPECT_FALSE(plain->hasScoreReload()) << "a reload without an action just ends";
    frame(false);
    EXPECT_TRUE(shocked->hasScoreReload()) << "paused frames do not count";
    frame();
    EXPECT_EQ(seen, shocked);
    EXPECT_FALSE(shocked->isShock());
    EXPECT_FALSE(shocked->hasScoreReload());
    EXPECT_FALSE(shocked->hasReloadCompleteAction());
}

TEST_F(CountdownTest, AnActionMayStartTheNextReload) {
    ElementEntity* boat = world.element();
    int ends = 0;
    // The function refers to itself by reference, so it must stay alive as long as the boat may
    // run a copy.
    std::function<void(ElementEntity&)> again = [&](ElementEntity& e) {
        // The old reload must be off the element before its action runs, or clearing it afterwards
        // would drop the new pair. The counter stops the chain at the second run.
        if (++ends < 2) {
            e.AddScoreReload(1);
            e.AddReloadCompleteAction(again);
        }
    };
    boat->AddScoreReload(1);
    boat->AddReloadCompleteAction(again);
    frame();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(boat->hasReloadCompleteAction()) << "the new follow-up is kept";
    frame();
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(boat->hasScoreReload());
}

} // namespace
