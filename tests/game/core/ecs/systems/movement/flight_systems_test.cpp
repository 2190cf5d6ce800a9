/*
 * Checks how flightable elements climb, cruise and come down. Both systems run on every step, and
 * the in-flight flag decides which of them moves an element. Expected distances are per tick of
 * 1/60 second.
 */
#include "game/core/ecs/systems/movement/flying_system.h"
#include "game/core/ecs/systems/movement/landing_system.h"

#include "core/ecs/systems/movement/level_tick_fixture.h"

using namespace game;

namespace {

struct FlightSystemsTest : game::testing::LevelTickFixture {
    FlyingSystem flying{lazy};
    LandingSystem landing{lazy};

    // The heading {0, 1} points along +Z, so forward flight shows up in z and x stays put.
    ElementEntity* flyer(engine::Vector3 position, float velocity, bool inFlight) {
        ElementEntity* e = element();
        e->isIsFlightable(true);
        e->isInFlight(inFlight);
        e->AddPosition(position);
        e->AddVelocity(velocity);
        e->AddMovementDirection({0, 1});
        return e;
    }
    void step() { tick({&flying, &landing}); }
};

TEST_F(FlightSystemsTest, AFlyerClimbsAtTwiceItsSpeedAndLevelsOffAtTwo) {
    // At speed 3 one tick climbs 2·3/60 = 0.1 and moves 3/60 = 0.05 forward.
    ElementEntity* parrot = flyer({0, 1.0f, 0}, 3, true);
    step();
    EXPECT_FLOAT_EQ(parrot->position().Value.y, 1.1f);
    EXPECT_FLOAT_EQ(parrot->position().Value.z, 0.05f);
    EXPECT_EQ(parrot->position().Value.x, 0.0f);

    // Starts 0.01 below the ceiling, so a full climb of 0.1 would overshoot to 2.09 without the
    // cap. Forward motion goes on: 120 ticks of 0.05 make 6.
    ElementEntity* high = flyer({0, 1.99f, 0}, 3, true);
    for (int i = 0; i < 120; ++i) {
        step();
        ASSERT_LE(high->position().Value.y, FlyingSystem::kFlightHeight);
    }
    EXPECT_EQ(high->position().Value.y, 2.0f);
    EXPECT_NEAR(high->position().Value.z, 6.0f, 1e-3f) << "it keeps flying across the water";
}

TEST_F(FlightSystemsTest, AGroundedFlyerDropsASixthPerTickWithoutDrifting) {
    // 0.1 is less than one drop of 1/6, so a single step must end at exactly 0 and not below.
    ElementEntity* low = flyer({1, 0.1f, 2}, 3, false);
    ElementEntity* high = flyer({1, 2.0f, 2}, 3, false);
    step();
    EXPECT_EQ(low->position().Value, (engine::Vector3{1, 0, 2}));
    for (int i = 1; i < 12; ++i)
        step();
    // Twelve drops of the single-precision sixth leave 1.5e-7 of the two units; the thirteenth clamps to 0.
    EXPECT_NEAR(high->position().Value.y, 0.0f, 1e-6f);
    step();
    EXPECT_EQ(high->position().Value, (engine::Vector3{1, 0, 2}));
}

TEST_F(FlightSystemsTest, FlyerSwitchesGroupsWithInFlight) {
    // At speed 6 the first tick climbs 0.2 and moves 0.1 forward. Once grounded it drops 1/6 to
    // about 0.033, and z stays at 0.1.
    ElementEntity* parrot = flyer({0, 0, 0}, 6, true);
    step();
    const float climbed = parrot->position().Value.y;
    EXPECT_GT(climbed, 0.0f);
    parrot->isInFlight(false);
    step();
    EXPECT_LT(parrot->position().Value.y, climbed);
    EXPECT_FLOAT_EQ(parrot->position().Value.z, 0.1f) << "only flying moves it across the water";
}

} // namespace
