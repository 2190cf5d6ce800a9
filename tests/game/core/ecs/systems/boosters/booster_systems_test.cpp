/*
 * Checks how a waiting booster gets onto the water and how the boat later takes it up. The
 * placement tests run the spawn system by hand over hand-made spawners, one execute standing for
 * one frame, and look at which booster was placed, where and in what state. The collection tests
 * place their boosters through the same spawn system, then run collection and activation in that
 * order after each Tick. Entities are shared within a test, so those left over from one case count
 * in the next unless they are destroyed or cleared.
 */
#include "game/core/camera/camera_holder_controller.h"
#include "game/core/ecs/systems/boosters/activate_booster_system.h"
#include "game/core/ecs/systems/boosters/collect_booster_system.h"
#include "game/core/ecs/systems/boosters/spawn_booster_system.h"
#include "game/core/elements/booster_view_controller.h"

#include "core/ecs/systems/boosters/booster_world.h"

#include <cmath>
#include <set>
#include <vector>

using namespace game;

namespace {

// The base class is built first, so `lazy` already resolves to the context handler when the system
// is made, and the container already has its bindings when it is passed to Construct.
struct SpawnBoosterTest : game::testing::BoosterWorld {
    SpawnBoosterSystem system{*lazy};

    SpawnBoosterTest() { system.Construct(container); }
};

TEST_F(SpawnBoosterTest, APlacedBoosterStartsAtRestWithItsRecordsPhysics) {
    // 1.5 scales the three speed limits: 5 × 1.5 = 7.5 for maxSpeed and 2 × 1.5 = 3 for the
    // current and base maximum. The starting velocity stays 0.
    startLevel()->AddBaseSpeedMultiplier(1.5f);
    configuration->levelElementSize = 0.7f;
    ElementEntity* spawner = readySpawner({3, 0, 4});
    spawner->ReplaceTick(42);
    ElementEntity* booster = waitingBooster(BoosterType::MAGNET);

    system.execute();

    ASSERT_TRUE(booster->isBooster());
    auto* view = dynamic_cast<BoosterViewController*>(booster->view().Value);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsShown()) << "shown only when the spawn completes";
    EXPECT_TRUE(booster->isSpawningInProgress());
    EXPECT_EQ(booster->spawnerIndex().Value, spawner->index().Value);
    EXPECT_EQ(booster->position().Value, (engine::Vector3{3, 0, 4}));
    EXPECT_EQ(booster->velocity().Value, 0.0f);
    EXPECT_EQ(booster->minimumSpeed().Value, 0.0f);
    EXPECT_FLOAT_EQ(booster->maxSpeed().Value, 1.5f * 5.0f);
    EXPECT_FLOAT_EQ(booster->currentMaxSpeed().Value, 1.5f * 2.0f);
    EXPECT_FLOAT_EQ(booster->baseMaxSpeed().Value, 1.5f * 2.0f);
    const engine::Vector2 direction = booster->movementDirection().Value;
    EXPECT_NEAR(std::hypot(direction.x, direction.y), 1.0f, 1e-5f);
    EXPECT_EQ(booster->mass().Value, 2.0f);
    EXPECT_EQ(booster->force().Value, (engine::Vector2{0, 0}));
    EXPECT_EQ(booster->friction().Value, 0.8f);
    // The element size scales the booster's own size: 0.5 × 0.7 = 0.35 is the float size, and the
    // collision radius is half of that, 0.175.
    EXPECT_FLOAT_EQ(booster->collisionRadius().Value, 0.5f * 0.7f * 0.5f);
    EXPECT_FLOAT_EQ(booster->floatSize().Value, 0.5f * 0.7f);
    EXPECT_EQ(booster->momentOfInertia().Value, 0.1f);
    EXPECT_EQ(booster->angularVelocity().Value, 0.0f);
    EXPECT_EQ(booster->velocityToFriction().Value, 1.5f);
    EXPECT_TRUE(booster->isCollisiable() && booster->isCollectable() && booster->isPullable() && booster->isMovable() &&
                booster->isCollisionWithAcceleration() && booster->isInWater());
    EXPECT_EQ(booster->boosterType().Value, BoosterType::MAGNET);
    EXPECT_FALSE(booster->hasElementType()) << "boosters stay out of the element speed rules";
    EXPECT_EQ(spawner->tick().Value, 0);
    EXPECT_FALSE(spawner->isSpawnerReady());
}

TEST_F(SpawnBoosterTest, OneBoosterPerFreeSpawnerOldestRequestFirst) {
    tuning->elementSpawnerBlocker = 1.0f;
    startLevel();
    ElementEntity* spawner = readySpawner({0, 0, 0});
    const std::vector<ElementEntity*> boosters{waitingBooster(BoosterType::HEALTH), waitingBooster(BoosterType::FLASH),
                                               waitingBooster(BoosterType::ARMOR)};
    // Each round runs the system three times: to place the next booster, to show that the spawner
    // is reloading, and to show that a ready spawner is refused while the last booster lies on it.
    // In the last round `placed` equals the list size, and the size test in front keeps the index
    // inside the list.
    for (std::size_t placed = 1; placed <= boosters.size(); ++placed) {
        system.execute();
        for (std::size_t i = 0; i < boosters.size(); ++i)
            EXPECT_EQ(boosters[i]->isBooster(), i < placed) << "frame " << placed << ", booster " << i;
        system.execute();
        EXPECT_FALSE(placed < boosters.size() && boosters[placed]->isBooster()) << "the spawner is reloading";

        spawner->isSpawnerReady(true);
        system.execute();
        EXPECT_FALSE(placed < boosters.size() && boosters[placed]->isBooster()) << "the last booster blocks the point";
        // Moving the booster 10 away frees the point. The ready flag set above has to outlive the
        // refused run, since the next round places its booster without setting it again.
        boosters[placed - 1]->ReplacePosition({10, 0, 0});
    }
}

TEST_F(SpawnBoosterTest, NothingIsPlacedWithoutALevelOrAReadySpawner) {
    ElementEntity* spawner = readySpawner({0, 0, 0});
    ElementEntity* booster = waitingBooster(BoosterType::HEALTH);
    system.execute();
    EXPECT_FALSE(booster->isBooster()) << "no level yet";
    startLevel();
    spawner->isSpawnerReady(false);
    system.execute();
    EXPECT_FALSE(booster->isBooster()) << "no ready spawner";
    spawner->isSpawnerReady(true);
    system.execute();
    EXPECT_TRUE(booster->isBooster());
}

TEST_F(SpawnBoosterTest, TheSpawnPointTestMatchesTheElementSpawners) {
    // The limits are strict, so exactly 2 for an element and exactly 3 for the boat are already
    // clear. The boat's 3 is not multiplied by the map scale of 2, or its case at 3 would be
    // blocked.
    tuning->elementSpawnerBlocker = 1.5f;
    tuning->boatSpawnerBlocker = 3.0f;
    configuration->levelElementSize = 0.5f;
    configuration->mapScale = 2.0f;
    configuration->additionalSpaceBetweenLevelElements = 0.5f; // element limit: 1.5 × 2 × 0.5 + 0.5 = 2
    startLevel();
    ElementEntity* spawner = readySpawner({0, 0, 0});

    enum class Kind { Element, Booster, Neither, Boat };
    struct Case {
        Kind kind;
        engine::Vector3 at;
        bool clear;
    };
    const Case cases[] = {
        {Kind::Element, {1.99f, 0, 0}, false},  {Kind::Element, {2, 0, 0}, true},
        {Kind::Element, {0, 1.5f, 1.5f}, true}, // all three axes count: 2.12 away
        {Kind::Booster, {0, 0, 1}, false},      {Kind::Neither, {0, 0, 0}, true},
        {Kind::Boat, {0, 0, 2.9f}, false},      {Kind::Boat, {0, 0, 3}, true},
    };
    for (const Case& c : cases) {
        ElementEntity* other = handler->CreateElementEntity();
        other->AddPosition(c.at);
        if (c.kind == Kind::Element)
            other->AddElementType(ElementType::Dog);
        if (c.kind == Kind::Booster)
            other->isBooster(true);
        if (c.kind == Kind::Boat)
            other->AddPlayerMarker("Player");
        EXPECT_EQ(system.CheckPostitions(*spawner, *configuration), c.clear)
            << static_cast<int>(c.kind) << " at " << c.at.x << "," << c.at.y << "," << c.at.z;
        other->destroy();
    }
}

TEST_F(SpawnBoosterTest, SpawnersAreTakenInRandomOrder) {
    std::set<std::int64_t> used;
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
        handler->ClearContext();
        random->reseed(seed);
        startLevel();
        readySpawner({-10, 0, 0});
        readySpawner({10, 0, 0});
        ElementEntity* booster = waitingBooster(BoosterType::HEALTH);
        system.execute();
        ASSERT_TRUE(booster->isBooster());
        used.insert(static_cast<std::int64_t>(booster->position().Value.x));
    }
    EXPECT_EQ(used.size(), 2u);
}

// The player buys a booster to sail to it: it goes where the camera shows it whole, with as much water around.
TEST_F(SpawnBoosterTest, OnlySpawnersOnScreenWithRoomForTheBoosterAreTaken) {
    auto camera = std::make_shared<CameraHolderController>(540, 960);
    container.bind<CameraHolderController>().to<IFollowCamera>().fromInstance(camera);
    // The fixture's system was constructed before a camera was bound, so a second one is built
    // from the container that now has it.
    SpawnBoosterSystem seeing{*lazy};
    seeing.Construct(container);
    configuration->levelElementSize = 2.0f; // boosterData's size 0.5: one unit of the booster and its margin
    startLevel();
    const float right = camera->GameCamera().visibleWorldWidth() * 0.5f;
    const float top = camera->GameCamera().visibleWorldHeight() * 0.5f;
    struct Case {
        engine::Vector3 at;
        bool placed;
    };
    // The margin of 1 is measured from the edges of the view: right - 1 still fits, right - 0.9
    // does not. The fourth case sits at the limit of two edges at once. World z is set against the
    // height of the view.
    const Case cases[] = {
        {{0, 0, 0}, true},
        {{right - 1.0f, 0, 0}, true},
        {{right - 0.9f, 0, 0}, false},
        {{-(right - 1.0f), 0, -(top - 1.0f)}, true},
        {{0, 0, top - 0.9f}, false},
        {{0, 0, -(top + 3.0f)}, false},
    };
    for (const Case& c : cases) {
        ElementEntity* spawner = readySpawner(c.at);
        ElementEntity* booster = waitingBooster(BoosterType::HEALTH);
        seeing.execute();
        EXPECT_EQ(booster->isBooster(), c.placed) << c.at.x << "," << c.at.z;
        // A refused booster left waiting would be the oldest request and take the next case's
        // spawner.
        booster->destroy();
        spawner->destroy();
    }

    // Off screen it waits, and goes there once the view comes to it.
    readySpawner({3.0f * right, 0, 0});
    ElementEntity* booster = waitingBooster(BoosterType::FLASH);
    seeing.execute();
    EXPECT_FALSE(booster->isBooster());
    camera->Camera().setCentre({3.0f * right, 0.0f});
    seeing.execute();
    EXPECT_TRUE(booster->isBooster());
}

struct CollectBoosterTest : game::testing::BoosterWorld {
    CollectBoosterSystem collect{*lazy};
    ActivateBoosterSystem activate{*lazy};
    SpawnBoosterSystem spawn{*lazy};
    ElementEntity* boat = nullptr;

    // The bare execute at the end uses up the collect system's trigger. Without it, a later run
    // with no new tick would still answer to the Tick that startLevel added, and the pause test
    // would see a collection.
    CollectBoosterTest() {
        spawn.Construct(container);
        startLevel();
        boat = handler->CreateElementEntity();
        boat->isCollector(true);
        boat->AddPosition({1, 0, 1});
        boat->AddRadiusCollector(2.0f);
        collect.execute(); // takes in the level's first Tick
    }
    /// A booster placed by the spawn system at `at`.
    ElementEntity* placedBooster(engine::Vector3 at) {
        // The spawner lives for this one placement only, so the next call has a single spawner to
        // pick and its booster ends up at the place asked for.
        ElementEntity* spawner = readySpawner(at);
        ElementEntity* booster = waitingBooster(BoosterType::FLASH);
        spawn.execute();
        spawner->destroy();
        return booster;
    }
    // Collection runs first, so the mark it puts on a booster is handled by the activation in the
    // same frame.
    void step() { tick({&collect, &activate}); }
};

TEST_F(CollectBoosterTest, OnlyBoostersStrictlyInsideTheRadiusAreCollected) {
    struct Case {
        engine::Vector3 offset;
        bool collected;
    };
    // The offsets count from the boat with its radius of 2. (0, 1.5, 1.5) is about 2.12 away, so
    // height counts as well; by x and z alone it would be 1.5 and inside.
    const Case cases[] = {
        {{2, 0, 0}, false}, {{1.999f, 0, 0}, true}, {{0, 0, -2}, false}, {{0, 1.5f, 1.5f}, false}, {{0, 0, 0}, true}};
    std::vector<ElementEntity*> boosters;
    for (const Case& c : cases)
        boosters.push_back(placedBooster(boat->position().Value + c.offset));
    step();
    for (std::size_t i = 0; i < boosters.size(); ++i)
        EXPECT_EQ(boosters[i]->isActivateBooster(), cases[i].collected) << "case " << i;
}

TEST_F(CollectBoosterTest, NothingIsCollectedWithoutACollectorOrWhilePaused) {
    ElementEntity* booster = placedBooster({1, 0, 1});
    collect.execute();
    EXPECT_FALSE(booster->isActivateBooster()) << "no tick: the game is paused";
    boat->isCollector(false);
    step();
    EXPECT_FALSE(booster->isActivateBooster()) << "no collector";
    boat->isCollector(true);
    step();
    EXPECT_TRUE(booster->isActivateBooster());
}

TEST_F(CollectBoosterTest, ACollectedBoosterFloatsOnForOneSecondThenIsDisposed) {
    ElementEntity* booster = placedBooster({1, 0, 1});
    BaseElementView* view = booster->view().Value;
    step();
    ASSERT_TRUE(booster->isActivateBooster());
    EXPECT_TRUE(view->HasPendingAnimation());
    // Time since collection goes 0.6, 0.9, 1.1. A timer restarted by the second step would run
    // until 1.6 and fail the last check.
    advance(0.6);
    step(); // still in reach: not collected again, so its timer is not restarted
    advance(0.3);
    EXPECT_FALSE(booster->isDispose());
    advance(0.2);
    EXPECT_TRUE(booster->isDispose());
    EXPECT_TRUE(booster->isEnabled()) << "the dispose system removes it";
}

TEST_F(CollectBoosterTest, ABoosterGoneBeforeItsViewsActionIsLeftAlone) {
    ElementEntity* booster = placedBooster({1, 0, 1});
    step();
    booster->destroy();
    // The delayed action was set up for a booster that no longer exists. It must not put its
    // dispose mark on the entity now living in the same place; 1.1 seconds is past the moment it
    // was due.
    ElementEntity* reused = handler->CreateElementEntity(); // takes the destroyed entity's place
    advance(1.1);
    EXPECT_FALSE(reused->isDispose());
}

TEST_F(CollectBoosterTest, ABoosterWithoutAViewIsDisposedAtOnce) {
    ElementEntity* booster = placedBooster({1, 0, 1});
    // With no view there is nothing to run a delayed action on, so the mark must come within the
    // step, with no time passing.
    booster->ReplaceView(nullptr);
    step();
    EXPECT_TRUE(booster->isDispose());
}

} // namespace
