/*
 * Drives the reload system and the ready check by hand over spawner entities, and pins down when a
 * spawner becomes ready, when its own Tick component is removed and which entities the cap of 600
 * touches. Reload runs before the check within a tick, so readiness is judged on the count just
 * advanced. Entities stay alive within a test, so later figures build on ticks already spent.
 */
#include "game/core/ecs/systems/spawner/check_ready_spawner_system.h"
#include "game/core/ecs/systems/spawner/reload_spawners_system.h"

#include "core/ecs/systems/movement/level_tick_fixture.h"

using namespace game;

namespace {

struct SpawnerReloadTest : game::testing::LevelTickFixture {
    ReloadSpawnersSystem reload{lazy};
    CheckReadySpawnerSystem check{lazy};

    ElementEntity* spawner(std::int64_t neededTicks, std::int64_t startedTicks = 0) {
        ElementEntity* e = element();
        e->AddTick(startedTicks);
        e->AddSpawnPoint({});
        e->AddNeededTicks(neededTicks);
        e->isSpawner(true);
        return e;
    }
    /// Ticks until the spawner is ready (at most `limit`).
    int ticksUntilReady(ElementEntity* e, int limit = 2000) {
        // Gives 0 for a spawner that is ready already, and `limit` for one that never gets ready,
        // so a failure shows as a wrong number instead of an endless loop.
        int ticks = 0;
        while (!e->isSpawnerReady() && ticks < limit) {
            tick({&reload, &check});
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(SpawnerReloadTest, ReadyOneTickAfterItsReloadTimeAndNeverLaterThanSixHundred) {
    ElementEntity* quick = spawner(10);
    ElementEntity* slow = spawner(1000);
    EXPECT_EQ(ticksUntilReady(quick), 11) << "ready once the count is past NeededTicks";
    EXPECT_TRUE(quick->hasTick()) << "a ready spawner goes on counting up to 600";
    EXPECT_EQ(quick->tick().Value, 11);
    // Both spawners counted through the first 11 ticks, so the slow one needs 589 more to reach
    // the cap, far short of its own 1000.
    EXPECT_EQ(ticksUntilReady(slow), 600 - 11);
    EXPECT_FALSE(slow->hasTick()) << "at 600 it stops counting until it spawns";
    EXPECT_FALSE(quick->hasTick());
}

TEST_F(SpawnerReloadTest, StartedTicksCountAndOnlyLiveSpawnersAreCapped) {
    ElementEntity* started = spawner(100, 95);
    // 95 + 6 = 101, the first count above 100.
    EXPECT_EQ(ticksUntilReady(started), 6);
    ElementEntity* disposed = spawner(1000, 599);
    disposed->isDispose(true);
    ElementEntity* notASpawner = element();
    notASpawner->AddTick(700);
    tick({&reload, &check});
    EXPECT_TRUE(disposed->hasTick()) << "a disposed spawner is left to the disposal";
    EXPECT_EQ(disposed->tick().Value, 600);
    EXPECT_EQ(notASpawner->tick().Value, 700) << "only spawners count";
    notASpawner->ReplaceTick(800);
    check.execute();
    EXPECT_TRUE(notASpawner->hasTick());
}

TEST_F(SpawnerReloadTest, PausedLevelStopsTheCount) {
    ElementEntity* e = spawner(10);
    reload.execute();
    check.execute();
    EXPECT_EQ(e->tick().Value, 0);
}

} // namespace
