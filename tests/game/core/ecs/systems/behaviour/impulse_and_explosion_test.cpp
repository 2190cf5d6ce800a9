/*
 * Drives the collision impulse and explosion systems through small worlds. A test makes
 * short-lived game entities with world.behaviour(sender, receiver), runs execute and cleanup, then
 * reads the outcome from the receiver's own components. The impulse cases each get a fresh world,
 * while the explosion tests share a fixture that binds the configuration and the random source
 * before the system is constructed. Ground headings are Vector2, so their y stands for the world's
 * Z.
 */
#include "game/core/ecs/systems/behaviour/explose_behaviour_system.h"
#include "game/core/ecs/systems/behaviour/impulse_collision_behaviour_system.h"

#include "core/ecs/systems/behaviour/behaviour_test_world.h"
#include "game/core/configuration/game_configuration_service.h"
#include "game/core/util/game_random.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;
using engine::Vector2;
using engine::Vector3;

namespace {

// The expected heading is the old velocity plus the impulse's ground part: (2, 0) + (0, 2) = (2,
// 2), normalized. Without acceleration the speed stays 2, even with an impulse height of 5. With
// it the speed is the length of the sum including height: (2, 1, 2) gives 3.
TEST(ImpulseCollisionBehaviour, TurnsSwimmersAndSpeedsUpOnlyAcceleratingOnes) {
    struct Case {
        const char* name;
        bool inWater, accelerates;
        Vector3 impulse;
        float maxSpeed; // 0: none
        float expectedSpeed;
        Vector2 expectedHeading;
    };
    // Receiver: speed 2 heading +X.
    const std::vector<Case> cases = {
        {"heading only", true, false, {0.0f, 5.0f, 2.0f}, 0.0f, 2.0f, Vector2{2.0f, 2.0f}.normalized()},
        {"accelerating: the sum with the impulse's height",
         true,
         true,
         {0.0f, 1.0f, 2.0f},
         0.0f,
         3.0f,
         Vector2{2.0f, 2.0f}.normalized()},
        {"accelerating stops at the element's top speed", true, true, {0.0f, 1.0f, 2.0f}, 2.5f, 2.5f,
         Vector2{2.0f, 2.0f}.normalized()},
        {"stopped dead: no heading", true, true, {-2.0f, 0.0f, 0.0f}, 0.0f, 0.0f, {0.0f, 0.0f}},
        {"out of the water nothing happens", false, true, {0.0f, 0.0f, 2.0f}, 0.0f, 2.0f, {1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        systest::TestWorld world;
        ImpulseCollisionBehaviourSystem system(*world.lazy);
        ElementEntity* receiver = world.swimmer({0.0f, 0.0f, 0.0f}, 0.5f, 2.0f, {1.0f, 0.0f});
        receiver->isInWater(c.inWater);
        receiver->isCollisionWithAcceleration(c.accelerates);
        // The component is added only for a positive limit, so the 0 cases also cover a receiver
        // given no MaxSpeed here.
        if (c.maxSpeed > 0.0f) receiver->AddMaxSpeed(c.maxSpeed);
        world.behaviour(99, receiver->index().Value)->AddCollisionImpulse(c.impulse);
        world.behaviour(99, 12345)->AddCollisionImpulse(c.impulse); // a receiver that is gone is skipped
        system.execute();
        system.cleanup();
        EXPECT_NEAR(receiver->velocity().Value, c.expectedSpeed, 1e-5f) << c.name;
        EXPECT_NEAR(receiver->movementDirection().Value.x, c.expectedHeading.x, 1e-5f) << c.name;
        EXPECT_NEAR(receiver->movementDirection().Value.y, c.expectedHeading.y, 1e-5f) << c.name;
        // Two entities were made, so the zero also covers the one whose receiver does not exist.
        EXPECT_EQ(world.contexts.game->count(), 0u) << c.name << ": impulse entities are destroyed";
    }
}

struct ExplosionTest : ::testing::Test {
    systest::TestWorld world;
    ExploseBehaviourSystem system;
    ElementEntity* boat = nullptr;

    void SetUp() override {
        auto config = std::make_shared<BasicGameConfiguration>();
        config->exploseForce = 12.0f;
        config->exploseDeltaSpeedIncrease = 2.0f;
        world.container.bind<GameConfigurationService>().fromInstance(
            std::make_shared<GameConfigurationService>(config));
        world.container.bind<GameRandom>().fromInstance(std::make_shared<GameRandom>(3));
        world.construct(system);
        boat = world.element();
        boat->AddPosition({0.0f, 0.0f, 0.0f});
    }
    // Makes a swimmer heading along +Z and an explosion entity from the boat to it. The boat
    // stands at the origin, so the position is also the direction of the throw before normalizing.
    ElementEntity* thrown(Vector3 position, float speed, float currentMax, float max) {
        ElementEntity* e = world.swimmer(position, 0.5f, speed, {0.0f, 1.0f});
        e->AddCurrentMaxSpeed(currentMax);
        e->AddMaxSpeed(max);
        world.behaviour(boat->index().Value, e->index().Value)->isExplose(true);
        return e;
    }
    void frame() {
        system.execute();
        system.cleanup();
    }
};

TEST_F(ExplosionTest, ThrowsElementsAwayFromTheBoat) {
    // Distance 5 from the boat gives the heading (3/5, 4/5). At speed 5 the configured force 12
    // applies, adding (7.2, 9.6) to the force already there.
    ElementEntity* fast = thrown({3.0f, 0.0f, 4.0f}, 5.0f, 6.0f, 10.0f);
    // At speed 1 the fixed force 40 replaces the configured 12. The current maximum would rise
    // from 6 to 6 + 2 = 8, but the limit of 7 cuts it.
    ElementEntity* slow = thrown({0.0f, 0.0f, -2.0f}, 1.0f, 6.0f, 7.0f);
    ElementEntity* slowAtCap = thrown({-2.0f, 0.0f, 0.0f}, 1.0f, 7.0f, 7.0f);
    fast->AddForce({1.0f, 1.0f});
    frame();
    EXPECT_NEAR(fast->movementDirection().Value.x, 0.6f, 1e-5f);
    EXPECT_NEAR(fast->movementDirection().Value.y, 0.8f, 1e-5f);
    EXPECT_NEAR(fast->force().Value.x, 1.0f + 12.0f * 0.6f, 1e-4f) << "added to the force gathered so far";
    EXPECT_NEAR(fast->force().Value.y, 1.0f + 12.0f * 0.8f, 1e-4f);
    // Only the slow element's current maximum is raised; the fast one keeps its 6.
    EXPECT_FLOAT_EQ(fast->currentMaxSpeed().Value, 6.0f);

    EXPECT_NEAR(slow->force().Value.y, -40.0f, 1e-4f) << "a nearly stopped element is hit with force 40";
    EXPECT_FLOAT_EQ(slow->currentMaxSpeed().Value, 7.0f) << "raised by the delta but not above MaxSpeed";
    EXPECT_FLOAT_EQ(slowAtCap->currentMaxSpeed().Value, 7.0f);
    EXPECT_NEAR(slowAtCap->force().Value.x, -40.0f, 1e-4f);
    EXPECT_EQ(world.contexts.game->count(), 0u) << "explosion entities last one frame";
}

TEST_F(ExplosionTest, AnElementOnTheBoatFliesOffInARandomButRepeatableDirection) {
    // Each call builds its own world, so the seed is the only thing that differs between throws
    // and no random state is carried over.
    auto directionFor = [](std::uint32_t seed) {
        systest::TestWorld world;
        ExploseBehaviourSystem system;
        auto config = std::make_shared<BasicGameConfiguration>();
        config->exploseForce = 12.0f;
        world.container.bind<GameConfigurationService>().fromInstance(
            std::make_shared<GameConfigurationService>(config));
        world.container.bind<GameRandom>().fromInstance(std::make_shared<GameRandom>(seed));
        world.construct(system);
        ElementEntity* boat = world.element();
        boat->AddPosition({1.0f, 0.0f, 1.0f});
        // Element and boat share one position, so their difference is zero and gives no direction
        // to normalize. The heading has to come from GameRandom.
        ElementEntity* e = world.swimmer({1.0f, 0.0f, 1.0f}, 0.5f, 5.0f);
        world.behaviour(boat->index().Value, e->index().Value)->isExplose(true);
        system.execute();
        return e->movementDirection().Value;
    };
    const Vector2 first = directionFor(21);
    // The random heading must be nonzero and at most one long; unit length is not required.
    EXPECT_GT(first.magnitude(), 0.0f);
    EXPECT_LE(first.magnitude(), 1.0f + 1e-5f);
    EXPECT_EQ(directionFor(21), first) << "the same seed gives the same throw";
    EXPECT_NE(directionFor(22), first);
}

} // namespace
