/*
 * Runs the spawning systems together over whole frames and checks that ready spawners fill a
 * level's quota one element at a time. Spawning comes before reloading and the ready check, so a
 * spawner that gets ready at the end of one frame spawns in the next. The level's Tick is advanced
 * by hand ahead of the systems, and leaving it alone is what stands for a pause.
 */
#include "game/core/ecs/systems/spawner/check_ready_spawner_system.h"
#include "game/core/ecs/systems/spawner/complete_spawn_system.h"
#include "game/core/ecs/systems/spawner/prepare_needed_element_types.h"
#include "game/core/ecs/systems/spawner/reload_spawners_system.h"
#include "game/core/ecs/systems/spawner/spawn_element_system.h"
#include "game/core/elements/base_element_view.h"

#include "core/ecs/systems/spawner/spawn_demand_fixture.h"

using namespace game;

namespace {

/// The spawning systems in their order of the system list, frame by frame.
struct SpawningPipelineTest : game::testing::SpawnDemandFixture {
    PrepareNeededElementTypes prepare{lazy};
    SpawnElementSystem spawn{lazy};
    CompleteSpawnSystem complete{lazy};
    ReloadSpawnersSystem reload{lazy};
    CheckReadySpawnerSystem check{lazy};

    // These two systems take services from the container, so they must be constructed before the
    // first frame.
    SpawningPipelineTest() {
        prepare.Construct(container);
        spawn.Construct(container);
    }
    /// One frame; the level's Tick advances unless it is paused.
    void frame(bool paused = false) {
        if (!paused)
            level->ReplaceTick(level->tick().Value + 1);
        for (engine::ecs::IExecuteSystem* s :
             std::initializer_list<engine::ecs::IExecuteSystem*>{&prepare, &spawn, &complete, &reload, &check})
            s->execute();
    }
};

TEST_F(SpawningPipelineTest, ASpawnerRefillsTheQuotaOneElementPerReloadAtItsPoint) {
    addLevelElement(ElementType::Cat, 3);
    startLevel();
    readySpawner({2, 0, 3}, 10);
    frame();
    ASSERT_EQ(liveOf(ElementType::Cat), 1u);
    EXPECT_EQ(pendingOf(ElementType::Cat), 2u);
    for (ElementEntity* cat : GetEntitiesWithElementType(*contexts.element, ElementType::Cat)) {
        EXPECT_EQ(cat->position().Value, (engine::Vector3{2, 0, 3}));
        EXPECT_TRUE(cat->view().Value->IsShown()) << "shown in the frame it spawned";
    }
    int frames = 0;
    // The frame that spawned the first cat already counted 1, so ten more frames bring the count
    // to 11 and the eleventh spawns. The bound of 100 ends the loop if nothing appears.
    while (liveOf(ElementType::Cat) < 2 && frames < 100) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 11) << "ready once its count passes 10, spawning in the next frame";
    for (int i = 0; i < 100; ++i)
        frame();
    EXPECT_EQ(liveOf(ElementType::Cat), 3u);
    EXPECT_EQ(pendingOf(ElementType::Cat), 0u) << "the quota is met and nothing more is asked for";
}

TEST_F(SpawningPipelineTest, APausedLevelStillSpawnsWithReadySpawnersButDoesNotReload) {
    addLevelElement(ElementType::Cat, 2);
    startLevel();
    readySpawner({2, 0, 3}, 0);
    frame(true);
    EXPECT_EQ(liveOf(ElementType::Cat), 1u);
    for (int i = 0; i < 5; ++i)
        frame(true);
    EXPECT_EQ(liveOf(ElementType::Cat), 1u) << "without ticks the spawner never reloads";
    // With 0 needed ticks the first running frame brings the count to 1 and makes the spawner
    // ready; the second one spawns.
    frame();
    frame();
    EXPECT_EQ(liveOf(ElementType::Cat), 2u);
}

} // namespace
