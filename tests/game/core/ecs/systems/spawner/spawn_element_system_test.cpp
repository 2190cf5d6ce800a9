/*
 * Checks how SpawnElementSystem turns pending spawns into live elements at ready spawners. A test
 * fills the level list, calls startLevel, places spawners with readySpawner and pending types with
 * pending, then runs single frames. A successful spawn uses up the pending entity and the
 * spawner's readiness, and the new element's view stays hidden until CompleteSpawnSystem runs. The
 * tests also fix the blocking distances and the use of the shared random generator, because a
 * seeded run can be repeated only if the draws stay in step.
 */
#include "game/core/configuration/parrot_behaviour_configurer.h"
#include "game/core/ecs/systems/spawner/complete_spawn_system.h"
#include "game/core/ecs/systems/spawner/spawn_element_system.h"
#include "game/core/elements/base_element_view.h"

#include "core/ecs/systems/spawner/spawn_demand_fixture.h"
#include "param_names.h"

#include <cmath>
#include <set>

using namespace game;
using L = ElementComponentsLookup;

namespace {

struct SpawnElementSystemTest : game::testing::SpawnDemandFixture {
    SpawnElementSystem system{lazy};

    SpawnElementSystemTest() {
        system.Construct(container);
        tuning->baseMaxSpeed = 4;
        tuning->maxSpeed = 10;
        tuning->elementSpawnerBlocker = 1;
        // The boat's distance is used as it stands. Map scale, element size and additional space
        // enter only the limit between elements, so a boat exactly 3 away does not block.
        tuning->boatSpawnerBlocker = 3;
        configuration->levelElementSize = 0.5f;
        configuration->mapScale = 2;
        configuration->additionalSpaceBetweenLevelElements = 0.25f; // element limit 1 × 2 × 0.5 + 0.25 = 1.25
    }
};

// The inputs are chosen so that the results tell the factors apart. The starting impulse of 2 and
// the speed multiplier of 1.2 give the minimum speed 2.4, and the additional multiplier raises
// only the starting velocity. Size 1.5 times the level's element size 0.5 gives the float size
// 0.75, and the collision radius is half of that.
TEST_F(SpawnElementSystemTest, ASpawnedElementGetsExactlyItsPlaceSpeedsPhysicsAndFlags) {
    auto cat = addLevelElement(ElementType::Cat, 3, 2);
    auto physics = std::make_shared<ElementPhysicsConfiguration>();
    physics->mass = 2;
    physics->friction = 6;
    physics->size = 1.5f;
    physics->additionalMinimalSpeedMultiplier = 0.5f;
    cat->elementPhysicsConfiguration = physics;
    cat->score = 7;
    cat->attack = 3;
    cat->restoreHealth = 2;
    cat->isColiisiable = true;
    cat->isCollectable = true;
    cat->isPullable = true;
    cat->isMoveable = true;
    // This flag stays false, and the exact component set below has no entry for it.
    cat->collisionAccelerator = false;
    startLevel();
    level->AddBaseSpeedMultiplier(1.2f);
    level->AddBaseMaxSpeedMultiplier(3);
    ElementEntity* spawner = readySpawner({4, 0, -2});
    pending(ElementType::Cat);

    system.execute();
    ASSERT_EQ(liveOf(ElementType::Cat), 1u);
    ElementEntity* e = GetEntitiesWithElementType(*contexts.element, ElementType::Cat).front();
    EXPECT_EQ(e->spawnerIndex().Value, spawner->index().Value);
    EXPECT_EQ(e->position().Value, (engine::Vector3{4, 0, -2}));
    EXPECT_EQ(e->scoreAmount().Value, 7);
    EXPECT_FLOAT_EQ(e->velocity().Value, 3.6f) << "1.2 × (2 + 0.5 × 2)";
    EXPECT_FLOAT_EQ(e->minimumSpeed().Value, 2.4f);
    EXPECT_FLOAT_EQ(e->maxSpeed().Value, 33.0f) << "3 × (1 + 10)";
    EXPECT_FLOAT_EQ(e->currentMaxSpeed().Value, 6.0f) << "1.2 × (1 + 4)";
    EXPECT_FLOAT_EQ(e->baseMaxSpeed().Value, 6.0f);
    EXPECT_NEAR(e->movementDirection().Value.magnitude(), 1.0f, 1e-6f);
    EXPECT_EQ(e->mass().Value, 2.0f);
    EXPECT_EQ(e->force().Value, (engine::Vector2{0, 0}));
    EXPECT_EQ(e->friction().Value, 6.0f);
    EXPECT_FLOAT_EQ(e->collisionRadius().Value, 0.375f);
    EXPECT_FLOAT_EQ(e->floatSize().Value, 0.75f);
    EXPECT_FLOAT_EQ(e->momentOfInertia().Value, 0.1f);
    EXPECT_EQ(e->angularVelocity().Value, 0.0f);
    EXPECT_FLOAT_EQ(e->velocityToFriction().Value, 1.5f);
    EXPECT_EQ(e->damage().Value, 3);
    EXPECT_EQ(e->restoreHealth().Value, 2);
    EXPECT_EQ(e->state().Value, PetState::Idle);

    // Exactly these components: the factory's, the spawn's values and the flags the configuration sets.
    const std::set<int> expected{L::Index,
                                 L::Name,
                                 L::View,
                                 L::ElementType,
                                 L::ElementFactory,
                                 L::SpawningInProgress,
                                 L::SpawnerIndex,
                                 L::Position,
                                 L::ScoreAmount,
                                 L::Velocity,
                                 L::MinimumSpeed,
                                 L::MaxSpeed,
                                 L::CurrentMaxSpeed,
                                 L::BaseMaxSpeed,
                                 L::MovementDirection,
                                 L::Mass,
                                 L::Force,
                                 L::Friction,
                                 L::CollisionRadius,
                                 L::FloatSize,
                                 L::MomentOfInertia,
                                 L::AngularVelocity,
                                 L::VelocityToFriction,
                                 L::Damage,
                                 L::RestoreHealth,
                                 L::State,
                                 L::Collisiable,
                                 L::Collectable,
                                 L::Pullable,
                                 L::Movable,
                                 L::InWater};
    // Walking through all component indices catches a surplus component as well as a missing one.
    // A component added to or dropped from the spawn therefore has to be reflected in the expected
    // set.
    for (int i = 0; i < L::TotalComponents; ++i)
        EXPECT_EQ(e->hasComponent(i), expected.count(i) == 1) << ElementComponentsLookup::componentNames[i];

    // Spawning restarts the spawner's reload: its tick is back at 0 and it is no longer ready.
    EXPECT_EQ(spawner->tick().Value, 0);
    EXPECT_FALSE(spawner->isSpawnerReady());
    EXPECT_EQ(pendingOf(ElementType::Cat), 0u) << "the pending spawn is used up";
    EXPECT_FALSE(e->view().Value->IsShown()) << "the view waits for the spawn to complete";
    CompleteSpawnSystem complete(lazy);
    complete.execute();
    EXPECT_TRUE(e->view().Value->IsShown());
}

// Three cats are pending, but only two spawners are ready, so one cat is left over. The spawners
// stand far enough apart that fresh elements do not block the neighbours. No ticks advance in this
// test, so the second frame finds no spawner ready.
TEST_F(SpawnElementSystemTest, EachReadySpawnerMakesAtMostOneElementPerFrame) {
    addLevelElement(ElementType::Cat, 5);
    startLevel();
    readySpawner({-10, 0, 0});
    readySpawner({10, 0, 0});
    ElementEntity* reloading = readySpawner({0, 0, 10});
    reloading->isSpawnerReady(false);
    for (int i = 0; i < 3; ++i)
        pending(ElementType::Cat);
    system.execute();
    EXPECT_EQ(liveOf(ElementType::Cat), 2u);
    EXPECT_EQ(pendingOf(ElementType::Cat), 1u);
    system.execute();
    EXPECT_EQ(liveOf(ElementType::Cat), 2u) << "both have to reload first";
}

struct BlockCase {
    engine::Vector3 boat;    // boat position (spawner at the origin)
    engine::Vector3 element; // an element's position
    // Chooses how the second entity is marked: with the booster flag and no element type, or as a
    // Dog without the flag.
    bool booster;            // the element is a booster instead
    bool spawns;
};

void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << "boat " << c.boat.x << " " << c.boat.y << " " << c.boat.z << (c.booster ? " booster " : " element ") << c.element.x
        << " " << c.element.y << " " << c.element.z;
}

class SpawnPointTest : public SpawnElementSystemTest, public ::testing::WithParamInterface<BlockCase> {};

// Each case keeps one of the two entities well out of reach, at 5 for the element or 9 for the
// boat, so the other alone decides. The last booster lies about 0.87 away, inside the limit of
// 1.25.
TEST_P(SpawnPointTest, ElementsBoostersAndTheBoatBlockOnlyWhenStrictlyCloser) {
    addLevelElement(ElementType::Cat, 5);
    startLevel();
    ElementEntity* spawner = readySpawner({0, 0, 0});
    ElementEntity* boat = element();
    boat->AddPlayerMarker("Player");
    boat->AddPosition(GetParam().boat);
    ElementEntity* other = element();
    other->AddPosition(GetParam().element);
    if (GetParam().booster)
        other->isBooster(true);
    else
        other->AddElementType(ElementType::Dog);
    // Asking directly must leave the spawner ready, since the frame below still has to spawn in
    // the allowed cases. Both paths are held to the same answer.
    EXPECT_EQ(system.CheckPostitions(*spawner, *configuration), GetParam().spawns);
    pending(ElementType::Cat);
    system.execute();
    EXPECT_EQ(liveOf(ElementType::Cat), GetParam().spawns ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, SpawnPointTest,
    ::testing::Values(BlockCase{{3, 0, 0}, {0, 0, 5}, false, true},            // boat exactly at its blocker distance
                      BlockCase{{2.99f, 0, 0}, {0, 0, 5}, false, false},       // a little closer
                      BlockCase{{2, 2.5f, 0}, {0, 0, 5}, false, true},         // height counts: sqrt(4 + 6.25) > 3
                      BlockCase{{0, 0, 9}, {0, 0, 1.25f}, false, true},        // element exactly at 1.25
                      BlockCase{{0, 0, 9}, {1.2f, 0, 0}, false, false},        // element inside the limit
                      BlockCase{{0, 0, 9}, {0.5f, 0.5f, 0.5f}, true, false}), // boosters block too
    test_names::Printed{});

// A pending dog without a level entry can be drawn but not made. It takes the spawner's turn for
// that frame without using up its readiness; otherwise the cat could never appear, as no ticks
// advance here to reload the spawner.
TEST_F(SpawnElementSystemTest, APendingTypeTheLevelNoLongerPlacesStaysAndUsesUpASpawnersTurn) {
    addLevelElement(ElementType::Cat, 5);
    startLevel();
    readySpawner({0, 0, 0});
    pending(ElementType::Dog);
    for (int frame = 0; frame < 3; ++frame)
        system.execute();
    EXPECT_EQ(pendingOf(ElementType::Dog), 1u);
    EXPECT_EQ(liveOf(ElementType::Dog), 0u);

    pending(ElementType::Cat);
    // The draw order changes from frame to frame, so the cat may have to wait. The bound of 100
    // turns a spawner that stays blocked into a failed expectation instead of an endless loop.
    int framesUntilCat = 0;
    while (liveOf(ElementType::Cat) == 0 && framesUntilCat < 100) {
        system.execute();
        ++framesUntilCat;
    }
    EXPECT_EQ(liveOf(ElementType::Cat), 1u) << "the cat gets the spawner whenever it is drawn first";
    EXPECT_EQ(pendingOf(ElementType::Dog), 1u);
}

// Each half lacks exactly one condition: first the configuration, then a ready spawner. The
// pending cat must survive both frames so that it can still be spawned later.
TEST_F(SpawnElementSystemTest, NothingSpawnsWithoutALevelOrAReadySpawner) {
    addLevelElement(ElementType::Cat, 5);
    pending(ElementType::Cat);
    readySpawner({0, 0, 0});
    system.execute();
    EXPECT_EQ(liveOf(ElementType::Cat), 0u) << "no level configuration";
    startLevel();
    for (ElementEntity* s : contexts.element->getGroup(ElementMatcher::Spawner()).getEntities())
        s->isSpawnerReady(false);
    system.execute();
    EXPECT_EQ(liveOf(ElementType::Cat), 0u);
    EXPECT_EQ(pendingOf(ElementType::Cat), 1u);
}

// The parrot's configurer creates a second element entity for the behaviour. The parrot refers to
// it by index through specialIndex, not by pointer, so the test looks it up in the element
// context.
TEST_F(SpawnElementSystemTest, AParrotGetsItsBehaviourElementAtSpawn) {
    auto parrot = addLevelElement(ElementType::Parrot, 1);
    auto so = std::make_shared<ParrotSpecialBehaviourConfigurationSo>();
    so->parrotBehaviourConfigurer =
        std::make_shared<ParrotBehaviourConfigurer>(std::make_shared<ParrotConfiguration>());
    auto special = std::make_shared<ElementSpecialConfiguration>();
    special->behaviourConfigurationSo = so;
    parrot->elementSpecialConfiguration = special;
    startLevel();
    readySpawner({0, 0, 0});
    pending(ElementType::Parrot);
    system.execute();
    ASSERT_EQ(liveOf(ElementType::Parrot), 1u);
    ElementEntity* e = GetEntitiesWithElementType(*contexts.element, ElementType::Parrot).front();
    // Stops the test here if the link is absent, because the lines below read its value.
    ASSERT_TRUE(e->hasSpecialIndex());
    ElementEntity* behaviour = GetEntityWithIndex(*contexts.element, e->specialIndex().Value);
    ASSERT_NE(behaviour, nullptr);
    EXPECT_TRUE(behaviour->hasParrot());
    EXPECT_TRUE(e->isIsFlightable());
    EXPECT_TRUE(e->isInWater());
}

TEST_F(SpawnElementSystemTest, TheRunsGeneratorDecidesTheOrderAndTheHeading) {
    // One ready spawner and one cat and one dog pending: which comes first depends on the seed only.
    addLevelElement(ElementType::Cat, 5);
    addLevelElement(ElementType::Dog, 5);
    startLevel();
    // Builds the same small world from scratch for a seed and returns the type and heading of the
    // first element spawned.
    auto firstSpawn = [&](std::uint32_t seed) {
        // Leftovers would distort the next run: an element still at the origin would block the
        // spawner, and an older spawner could take a second pending entity.
        contexts.element->destroyAllEntities();
        for (GameEntity* p : contexts.game->getGroup(GameMatcher::NeededElementType()).getEntities())
            p->destroy();
        random->reseed(seed);
        readySpawner({0, 0, 0});
        pending(ElementType::Cat);
        pending(ElementType::Dog);
        system.execute();
        // One ready spawner makes one element, so if there is no cat it must be the dog.
        ElementEntity* e = liveOf(ElementType::Cat) == 1
                               ? GetEntitiesWithElementType(*contexts.element, ElementType::Cat).front()
                               : GetEntitiesWithElementType(*contexts.element, ElementType::Dog).front();
        return std::make_pair(e->elementType().Value, e->movementDirection().Value);
    };
    std::set<ElementType> firsts;
    // Running each seed twice must repeat both type and heading. Over the 16 seeds, cat and dog
    // must each come first at least once, which a fixed order would fail.
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
        const auto a = firstSpawn(seed);
        EXPECT_EQ(firstSpawn(seed), a) << "seed " << seed;
        firsts.insert(a.first);
    }
    EXPECT_EQ(firsts.size(), 2u) << "not the order of the list";
}

TEST_F(SpawnElementSystemTest, AFrameWithoutAFreeSpawnerStillTakesOneNumberPerPendingSpawnAndReadySpawner) {
    // The seeded run depends on the generator moving on the same way whether or not a spawner could take anything.
    addLevelElement(ElementType::Cat, 5);
    startLevel();
    for (int i = 0; i < 3; ++i)
        pending(ElementType::Cat);
    // Compares positions in the random sequence: a second generator with the same seed skips the
    // expected number of draws, and both must then give the same next value. The comparison itself
    // draws from the shared generator, so it has to be reseeded before the next frame is measured.
    auto expectNextDrawAfter = [&](std::size_t draws, const char* frame) {
        GameRandom reference(11);
        for (std::size_t i = 0; i < draws; ++i)
            (void)reference.Value();
        EXPECT_EQ(random->Value(), reference.Value()) << frame;
    };

    random->reseed(11);
    system.execute();
    // Three pending spawns and no ready spawner make 3 + 0 = 3 draws.
    expectNextDrawAfter(3, "no ready spawner");

    readySpawner({0, 0, 0});
    readySpawner({0, 0, 1});
    // The dog lies 0.5 from each spawner, within the limit of 1.25. Both still count as ready, so
    // the frame takes 3 + 2 = 5 draws although nothing spawns.
    onWater(ElementType::Dog, {0, 0, 0.5f}); // blocks both
    random->reseed(11);
    system.execute();
    EXPECT_EQ(liveOf(ElementType::Cat), 0u);
    expectNextDrawAfter(5, "two blocked spawners");
}

} // namespace
