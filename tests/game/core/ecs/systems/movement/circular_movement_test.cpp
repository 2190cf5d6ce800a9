/*
 * Checks movement on a circle and on a widening spiral, one tick of 1/60 second at a time,
 * including the moment a spiral element becomes an orbiting one.
 */
#include "game/core/ecs/systems/movement/orbit_movement_system.h"
#include "game/core/ecs/systems/movement/spiral_movement_system.h"

#include "core/ecs/systems/movement/level_tick_fixture.h"

#include <cmath>

using namespace game;

namespace {

struct CircularMovementTest : game::testing::LevelTickFixture {
    OrbitMovementSystem orbit{lazy};
    SpiralMovementSystem spiral{lazy};
};

TEST_F(CircularMovementTest, OrbitCirclesItsCentreAtItsRadius) {
    ElementEntity* e = element();
    e->AddPosition({});
    // Centre, start angle, angular speed and radius: after one tick x is 1 + 2·cos 0.1, about
    // 2.99, and z is −1 + 2·sin 0.1, about −0.80.
    e->AddOrbitMovement({1, 0.5f, -1}, 0, 6, 2); // 6 rad/s: 0.1 rad per tick
    tick({&orbit});
    EXPECT_FLOAT_EQ(e->orbitMovement().angle, 0.1f);
    EXPECT_FLOAT_EQ(e->position().Value.x, 1 + 2 * std::cos(0.1f));
    EXPECT_FLOAT_EQ(e->position().Value.y, 0.5f);
    EXPECT_FLOAT_EQ(e->position().Value.z, -1 + 2 * std::sin(0.1f));
}

TEST_F(CircularMovementTest, SpiralWidensUntilItsTargetThenOrbitsThere) {
    ElementEntity* e = element();
    e->AddPosition({});
    // The radius starts at 1 and grows by 30/60, so it is 1.5 after the first tick and reaches 2
    // on the second, where the component is swapped.
    e->AddSpiralMovement({0, 0, 0}, 0, 6, 1, 30, 2); // radius +0.5 per tick, target 2
    tick({&spiral, &orbit});
    EXPECT_FLOAT_EQ(e->spiralMovement().radius, 1.5f);
    EXPECT_FLOAT_EQ(std::hypot(e->position().Value.x, e->position().Value.z), 1.5f);
    EXPECT_FALSE(e->hasOrbitMovement());
    tick({&spiral, &orbit});
    ASSERT_FALSE(e->hasSpiralMovement());
    ASSERT_TRUE(e->hasOrbitMovement());
    EXPECT_FLOAT_EQ(e->orbitMovement().orbitRadius, 2.0f);
    EXPECT_FLOAT_EQ(e->orbitMovement().angleSpeed, 6.0f);
    // Both systems keep running, so a spiral that went on growing would show as a radius above 2.
    for (int i = 0; i < 10; ++i)
        tick({&spiral, &orbit});
    EXPECT_FLOAT_EQ(std::hypot(e->position().Value.x, e->position().Value.z), 2.0f) << "it stays on that circle";
}

} // namespace
