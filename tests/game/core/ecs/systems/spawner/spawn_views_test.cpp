/*
 * Checks the two systems that act on an element's view: CompleteSpawnSystem shows it once and ends
 * the spawning state, and ChangeRadiusSystem copies the float size to its visual. Both must cope
 * with a view that arrives later than the data.
 */
#include "game/core/ecs/systems/spawner/change_radius_system.h"
#include "game/core/ecs/systems/spawner/complete_spawn_system.h"
#include "game/core/elements/base_element_view.h"
#include "game/core/elements/element_visual.h"

#include "core/ecs/systems/movement/level_tick_fixture.h"

using namespace game;

namespace {

struct SpawnViewsTest : game::testing::LevelTickFixture {
    BaseElementView view{"Cat", nullptr};
    // The view owns this child; the pointer only lets tests read its scale.
    ElementVisual* visual = &view.emplaceChild<ElementVisual>("cat");

    SpawnViewsTest() {
        view.SetVisual(visual);
        view.Hide();
    }
};

TEST_F(SpawnViewsTest, AViewIsShownInTheFrameItIsAttached) {
    CompleteSpawnSystem system(lazy);
    ElementEntity* e = element();
    e->isSpawningInProgress(true);
    system.execute();
    EXPECT_TRUE(e->isSpawningInProgress()) << "no view yet";
    e->AddView(&view);
    ElementEntity* second = element();
    BaseElementView otherView("Dog", nullptr);
    otherView.Hide();
    second->AddView(&otherView);
    second->isSpawningInProgress(true);
    system.execute();
    EXPECT_FALSE(e->isSpawningInProgress());
    EXPECT_FALSE(second->isSpawningInProgress());
    EXPECT_TRUE(view.IsShown());
    EXPECT_TRUE(otherView.IsShown());
    // Hiding the view by hand shows whether the system acts again once the spawning flag is gone.
    view.Hide();
    system.execute();
    EXPECT_FALSE(view.IsShown()) << "shown once, not every frame";
}

TEST_F(SpawnViewsTest, TheViewFollowsEveryChangeOfFloatSize) {
    ChangeRadiusSystem system(lazy);
    ElementEntity* e = element();
    e->AddFloatSize(0.7f);
    system.execute();
    EXPECT_EQ(visual->scale, (engine::Vector3{1, 1, 1})) << "nothing to size before the view is there";
    e->AddView(&view);
    system.execute();
    EXPECT_EQ(visual->scale, (engine::Vector3{0.7f, 0.7f, 0.7f}));
    EXPECT_EQ(view.scale, (engine::Vector3{1, 1, 1})) << "only the visual part is scaled";
    e->ReplaceFloatSize(1.4f);
    e->RemoveView(); // gone before the system's turn
    system.execute();
    EXPECT_EQ(visual->scale, (engine::Vector3{0.7f, 0.7f, 0.7f}));
    // The size does not change again here, so attaching the view alone must apply the 1.4 set
    // while it was away.
    e->AddView(&view);
    system.execute();
    EXPECT_EQ(visual->scale, (engine::Vector3{1.4f, 1.4f, 1.4f}));
}

} // namespace
