/*
 * Checks how the pool stores element views under a string key and hands them back. Each fixture
 * test makes cats under a scene node and puts them into the pool, which hides them and moves them
 * under its own node; a view taken back hangs under the spawn point and is still hidden. Put and
 * get must use the same key, and a separate test fixes the keys built from enum values.
 */
#include "game/core/elements/booster_view_controller.h"
#include "game/core/elements/cat_element_view.h"
#include "game/core/elements/pool_service.h"

#include "engine/core/node.h"
#include "engine/tasks/scheduler.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// The scheduler is declared first so that it is destroyed last, after the pool and the nodes whose
// cats were given its address.
struct PoolFixture : ::testing::Test {
    engine::tasks::Scheduler scheduler;
    engine::core::Node scene{"Scene"};
    engine::core::Node spawnPoint{"Spawn"};
    PoolService pool;

    CatElementView& makeCat(const char* name) { return scene.emplaceChild<CatElementView>(name, &scheduler, "cat"); }
};

TEST_F(PoolFixture, ViewsComeBackFirstInFirstOutPerKey) {
    CatElementView& first = makeCat("first");
    CatElementView& second = makeCat("second");
    pool.PutIntoPool("Cat", &first);
    pool.PutIntoPool("Cat", &second);
    EXPECT_EQ(pool.PooledCount("Cat"), 2u);

    BaseElementView* view = nullptr;
    EXPECT_FALSE(pool.TryGetFromPool("Dog", spawnPoint, view)) << "only cats are pooled";
    EXPECT_EQ(view, nullptr);
    ASSERT_TRUE(pool.TryGetFromPool("Cat", spawnPoint, view));
    EXPECT_EQ(view, &first) << "the view pooled first comes back first";
    ASSERT_TRUE(pool.TryGetFromPool("Cat", spawnPoint, view));
    EXPECT_EQ(view, &second);
    // view still points at second from the call before, so the null seen next proves that a failed
    // get overwrites it.
    EXPECT_FALSE(pool.TryGetFromPool("Cat", spawnPoint, view)) << "a drained queue yields nothing";
    EXPECT_EQ(view, nullptr);
}

TEST_F(PoolFixture, PooledViewsWaitHiddenUnderThePoolAndKeepTheirLocalTransform) {
    CatElementView& cat = makeCat("cat");
    cat.position = {1.0f, 0.0f, 2.0f};
    cat.rotationY = 45.0f;
    cat.ChangeSize(0.6f);
    // Moving the parent makes the cat's world position {11, 0, 12}, so a pool that kept world
    // instead of local position would fail the check below.
    scene.position = {10.0f, 0.0f, 10.0f};
    pool.PutIntoPool("Cat", &cat);

    EXPECT_FALSE(cat.IsShown());
    EXPECT_TRUE(cat.IsPooled());
    EXPECT_EQ(cat.parent(), &pool.PoolTransform());
    EXPECT_TRUE(scene.children().empty());
    EXPECT_EQ(cat.position, (engine::Vector3{1.0f, 0.0f, 2.0f})) << "local position kept";

    BaseElementView* view = nullptr;
    ASSERT_TRUE(pool.TryGetFromPool("Cat", spawnPoint, view));
    EXPECT_EQ(view->parent(), &spawnPoint);
    EXPECT_FALSE(view->IsShown()) << "a view taken from the pool stays hidden";
    EXPECT_FALSE(view->IsPooled());
    EXPECT_FLOAT_EQ(view->rotationY, 45.0f);
    EXPECT_FLOAT_EQ(view->Visual()->scale.x, 0.6f) << "it keeps the size it had";
}

TEST_F(PoolFixture, PuttingTheSameViewTwiceQueuesItOnce) {
    CatElementView& cat = makeCat("cat");
    pool.PutIntoPool("Cat", &cat);
    pool.PutIntoPool("Cat", &cat);
    pool.PutIntoPool("Cat", nullptr);
    EXPECT_EQ(pool.PooledCount("Cat"), 1u);
}

TEST_F(PoolFixture, PooledViewStillRunsItsPendingAction) {
    CatElementView& cat = makeCat("cat");
    bool ran = false;
    cat.PlayPositiveAnimation([&] { ran = true; });
    pool.PutIntoPool("Cat", &cat);
    // Sixty steps of 1/60 make one simulated second; if pooling cancelled the pending callback,
    // ran would stay false.
    for (int i = 0; i < 60; ++i)
        scheduler.tick(1.0 / 60.0, 1.0 / 60.0);
    EXPECT_TRUE(ran);
}

TEST(PoolKeys, AreMemberNamesOrDecimalValues) {
    EXPECT_EQ(PoolService::KeyOf(ElementType::Cat_PIRATE), "Cat_PIRATE");
    EXPECT_EQ(PoolService::KeyOf(ElementType::None), "None");
    EXPECT_EQ(PoolService::KeyOf(BoosterType::TIME_DELATION), "TIME_DELATION");
    // A value without an enumerator has no name to return, so its number becomes the key, sign
    // included.
    EXPECT_EQ(PoolService::KeyOf(static_cast<ElementType>(999)), "999");
    EXPECT_EQ(PoolService::KeyOf(static_cast<BoosterType>(-5)), "-5");
}

} // namespace
